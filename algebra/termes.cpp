// Terms: normal form, parsing into a `monome`, splitting an expression into
// its terms, products, quotients and powers of terms, and writing a term back.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "algebre.h"

namespace {

const char* const MONOME_LONG = "erreur : mon\x93me trop long";
const char* const MONOME_DIVISION = "erreur : division par 0 dans un mon\x93me";
const char* const MONOME_NEGATIF =
    "erreur : une puissance n\x82gative du mon\x93me nul n'est pas d\x82" "finie";
const char* const MONOME_PUISSANCE = "erreur : mon\x93me trop long dans un calcul de puissance";
const char* const MONOME_EXPOSANT = "erreur : exposant trop grand dans un mon\x93me";
const char* const MONOME_COEFFICIENT = "erreur : coefficient trop grand dans un mon\x93me";

bool dans(char c, const char* ensemble) {
    for (const char* p = ensemble; *p; ++p)
        if (*p == c) return true;
    return false;
}

// A double as a 32-bit float; beyond the float range the value is infinite.
float versfloat(double d) {
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

bool noncommutatif(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xCC && c <= 0xDF); }

// "%+f" of a float promoted to double.
std::string formatsigne(float f) {
    char tampon[128];
    double d = f;
    auto r = std::to_chars(tampon, tampon + sizeof tampon, d, std::chars_format::fixed, 6);
    std::string s(tampon, r.ptr);
    if (s[0] != '-') s.insert(s.begin(), '+');
    return s;
}

void ajouterlettre(monome& m, uint8_t lettre, int64_t exposant) {
    if (m.nb >= 39) echouer({MONOME_LONG});
    ++m.nb;
    m.lettres[m.nb] = lettre;
    m.exposants[m.nb] = static_cast<int32_t>(exposant);
}

// An exponent whose magnitude does not fit 32 bits, in either direction.
bool horsexposant(int64_t e) {
    return e > std::numeric_limits<int32_t>::max() || e < -std::numeric_limits<int32_t>::max();
}

int64_t ajouterexposants(int64_t a, int64_t b) {
    int64_t s = a + b;
    if (horsexposant(s)) echouerexposant();
    return s;
}

// Number of non-commutative letters that carry a non-zero exponent.
int nombrenoncommutatifs(const monome& m) {
    int n = 0;
    for (int i = 1; i <= m.nb; ++i)
        if (noncommutatif(m.lettres[i]) && m.exposants[i] != 0) ++n;
    return n;
}

}  // namespace

void echouerexposant() { echouer({MONOME_EXPOSANT}); }

std::string textenombre(float v) {
    char tampon[128];
    // A whole number is written exactly by six decimals.
    if (!std::isfinite(v) || std::trunc(v) == v) {
        std::snprintf(tampon, sizeof tampon, "%f", static_cast<double>(v));
        return tampon;
    }
    // Otherwise the fewest decimals that give the float back, so that no
    // value is written off by more than the float's own rounding, and at
    // least six, as "%f" writes them.
    auto r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed);
    std::string t(tampon, r.ptr);
    const std::size_t point = t.find('.');
    if (point == std::string::npos) t += '.';
    const std::size_t decimales = point == std::string::npos ? 0 : t.size() - point - 1;
    if (decimales < 6) t.append(6 - decimales, '0');
    return t;
}

int32_t testcommutatif(const std::string& texte) {
    for (unsigned char c : texte)
        if (noncommutatif(c)) return 0;
    return 1;
}

int32_t normalisermono(std::string& texte) {
    std::string t;
    for (unsigned char c : texte)
        if (c > 0x20) t += static_cast<char>(c);
    bool negatif = false;
    std::string travail;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '+') continue;
        if (c == '-') {
            negatif = !negatif;
            continue;
        }
        travail += c;
        bool fin = i + 1 >= t.size();
        char n = fin ? '\0' : t[i + 1];
        if (!dans(c, "0123456789.*/") && !fin && !dans(n, "-+0123456789.*/"))
            travail += '*';
        else if (dans(c, "0123456789.") && !fin && !dans(n, "0123456789.*/"))
            travail += '*';
    }
    std::string r = negatif ? "-" : "+";
    if (valeurnombre(travail) == 0.0) r += "1*";
    r += travail;
    if (r.find("*0*") != std::string::npos || r.find("*0/") != std::string::npos) r.clear();
    if (!r.empty() && testcommutatif(r) == 0 && r.find('I') == std::string::npos) r += "*I";
    texte = r;
    return 0;
}

namespace {

// Refuses a number or an exponent of a term in normal form that would be
// read only in part: a number with two points or none of its digits, an
// exponent with a point.
void verifiernombres(const std::string& t) {
    for (std::size_t i = 0; i < t.size();) {
        if (!dans(t[i], "0123456789.")) {
            ++i;
            continue;
        }
        std::size_t fin = t.find_first_not_of("0123456789.", i);
        if (fin == std::string::npos) fin = t.size();
        const std::string n = t.substr(i, fin - i);
        const bool exposant = i > 0 && !dans(t[i - 1], "+-*/");
        const std::size_t points = static_cast<std::size_t>(std::count(n.begin(), n.end(), '.'));
        if (exposant ? points > 0 : points > 1 || points == n.size())
            echouer({"erreur : " + n + " n'est pas " + (exposant ? "un exposant entier" : "un nombre") +
                     " dans le mon\x93me " + t});
        i = fin;
    }
}

}  // namespace

monome analysermono(const std::string& texte) {
    std::string t = texte;
    normalisermono(t);
    if (t.size() > 40) echouer({MONOME_LONG});
    verifiernombres(t);
    monome m;
    m.numerateur = versfloat(valeurnombre(t));
    m.denominateur = 1.0f;
    m.nb = 0;
    std::size_t j = 0;
    while (j < t.size()) {
        char op = t[j];
        if (op != '*' && op != '/') {
            ++j;
            continue;
        }
        bool fin = j + 1 >= t.size();
        if (fin || dans(t[j + 1], "-+0123456789.")) {
            double v = fin ? 0.0 : valeurnombre(t, j + 1);
            if (op == '*')
                m.numerateur = versfloat(static_cast<double>(m.numerateur) * v);
            else
                m.denominateur = versfloat(static_cast<double>(m.denominateur) * v);
        } else {
            uint8_t lettre = static_cast<uint8_t>(t[j + 1]);
            int indice = 0;
            if (!noncommutatif(lettre))
                for (int i = 1; i <= m.nb; ++i)
                    if (m.lettres[i] == lettre) indice = i;
            if (indice == 0) {
                ajouterlettre(m, lettre, 0);
                indice = m.nb;
            }
            int64_t e = 1;
            if (j + 2 < t.size() && t[j + 2] != '*' && t[j + 2] != '/') e = valeurexposant(t, j + 2);
            m.exposants[indice] = static_cast<int32_t>(
                ajouterexposants(m.exposants[indice], op == '*' ? e : -e));
        }
        j += 2;
    }
    if (m.numerateur == 0.0f) {
        m.nb = 0;
        return m;
    }
    // Letters whose exponent came to 0 go.
    monome r = m;
    r.nb = 0;
    for (int i = 1; i <= m.nb; ++i)
        if (m.exposants[i] != 0) ajouterlettre(r, m.lettres[i], m.exposants[i]);
    m = r;
    if (m.denominateur == 0.0f) echouer({MONOME_DIVISION});
    if (m.nb > 1) {
        monome o = m;
        o.nb = 0;
        // Commutative letters first, by ascending unsigned byte value.
        int place = 0;
        for (;;) {
            int choix = 0;
            for (int i = 1; i <= m.nb; ++i) {
                uint8_t c = m.lettres[i];
                if (noncommutatif(c) || c <= place) continue;
                if (choix == 0 || c < m.lettres[choix]) choix = i;
            }
            if (choix == 0) break;
            ajouterlettre(o, m.lettres[choix], m.exposants[choix]);
            place = m.lettres[choix];
        }
        // Then the non-commutative ones in their order, adjacent repeats merged.
        int precedent = 0;
        for (int i = 1; i <= m.nb; ++i) {
            uint8_t c = m.lettres[i];
            if (!noncommutatif(c)) continue;
            if (precedent != 0 && o.lettres[precedent] == c) {
                o.exposants[precedent] = static_cast<int32_t>(
                    ajouterexposants(o.exposants[precedent], m.exposants[i]));
            } else {
                ajouterlettre(o, c, m.exposants[i]);
                precedent = o.nb;
            }
        }
        m = o;
    }
    return m;
}

listemonos separerexpr(const std::string& texte) {
    listemonos l;
    std::string morceau;
    auto ranger = [&]() {
        ++l.nbtermes;
        l.termes.push_back(morceau);
    };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char c = texte[i];
        if ((c == '+' || c == '-') && i > 0) {
            // The character before the sign, blanks passed over.
            std::size_t k = i;
            while (k > 0 && static_cast<unsigned char>(texte[k - 1]) <= 0x20) --k;
            char avant = k > 0 ? texte[k - 1] : '\0';
            // Signs side by side belong to one term, whose sign they fold into.
            if (k > 0 && !dans(avant, "*/+-")) {
                ranger();
                morceau.clear();
            }
        }
        morceau += c;
    }
    if (!morceau.empty()) ranger();
    return l;
}

int32_t normaliserexpr(std::string& texte) {
    listemonos l = separerexpr(texte);
    std::string r;
    for (int i = 1; i <= l.nbtermes; ++i) {
        std::string t = l.termes[i];
        normalisermono(t);
        r += t;
    }
    texte = r;
    return 0;
}

monome multipliermono(const std::string& a, const std::string& b) {
    return analysermono(a + "*" + b);
}

monome divisermono(const std::string& a, const std::string& b) {
    std::string t = "1*" + b;
    normalisermono(t);
    for (char& c : t) {
        if (c == '*')
            c = '/';
        else if (c == '/')
            c = '*';
    }
    return analysermono(a + "*" + t);
}

monome elevermono(const std::string& texte, int32_t n) {
    if (horsexposant(n)) echouerexposant();
    std::string t = texte;
    normalisermono(t);
    if (n < 0) {
        monome m = analysermono(t);
        if (m.numerateur == 0.0f) echouer({MONOME_NEGATIF});
        t = ecriremono(m);
        normalisermono(t);
        std::string inverse = "1*" + t;
        for (char& c : inverse) {
            if (c == '*')
                c = '/';
            else if (c == '/')
                c = '*';
        }
        // The non-commutative factors are taken in reverse order.
        std::size_t premier = std::string::npos;
        for (std::size_t i = 1; i < inverse.size(); ++i)
            if (noncommutatif(static_cast<unsigned char>(inverse[i])) &&
                (inverse[i - 1] == '*' || inverse[i - 1] == '/')) {
                premier = i - 1;
                break;
            }
        if (premier != std::string::npos) {
            std::vector<std::string> facteurs;
            for (std::size_t i = premier; i < inverse.size(); ++i) {
                if (inverse[i] == '*' || inverse[i] == '/') facteurs.emplace_back();
                facteurs.back() += inverse[i];
            }
            std::string fin;
            for (auto it = facteurs.rbegin(); it != facteurs.rend(); ++it) fin += *it;
            inverse = inverse.substr(0, premier) + fin;
        }
        t = inverse;
    } else if (n == 0) {
        t = testcommutatif(t) == 0 ? "I" : "1";
    }
    std::string u = t;
    if (u.size() > 39) echouer({MONOME_PUISSANCE});
    int64_t k = n < 0 ? -static_cast<int64_t>(n) : n;
    if (k < 2) return analysermono(t);
    if (t.empty()) return monome{};
    monome base = analysermono(u);
    if (testcommutatif(t) == 1 || nombrenoncommutatifs(base) <= 1) {
        // A term that commutes with itself: exponents times k, coefficient to the k.
        monome m = base;
        for (int i = 1; i <= m.nb; ++i) {
            int64_t e = static_cast<int64_t>(m.exposants[i]) * k;
            if (horsexposant(e)) echouerexposant();
            m.exposants[i] = static_cast<int32_t>(e);
        }
        if (base.numerateur == 0.0f) return monome{};
        m.numerateur = versfloat(std::pow(static_cast<double>(m.numerateur), static_cast<double>(k)));
        m.denominateur =
            versfloat(std::pow(static_cast<double>(m.denominateur), static_cast<double>(k)));
        // A power that takes a coefficient other than 0 to 0 cannot be written.
        if (m.numerateur == 0.0f || !std::isfinite(m.denominateur) ||
            (std::isfinite(m.numerateur) && m.numerateur / m.denominateur == 0.0f))
            echouerexposant();
        return analysermono(ecriremono(m));
    }
    // Non-commutative products grow at every step, so the length limit ends
    // the loop within a few rounds.
    for (int64_t i = 1; i < k; ++i) {
        if (t.size() + 1 + u.size() > 39) echouer({MONOME_PUISSANCE});
        t = ecriremono(analysermono(t + "*" + u));
    }
    return analysermono(t);
}

int32_t ecriremono(monome m, std::string& texte) {
    float v = m.numerateur / m.denominateur;
    if (!std::isfinite(v)) echouer({MONOME_COEFFICIENT});
    int premier = 0;
    for (int i = 1; i <= m.nb; ++i)
        if (m.exposants[i] != 0) {
            premier = i;
            break;
        }
    std::string r;
    // A reciprocal is written 1/n only when the float's inverse is that
    // whole number and six decimals would not write it 0; every other
    // coefficient in the decimals it needs.
    const float inverse = m.denominateur / m.numerateur;
    if (v == 0.0f) {
        r = "+0";
    } else if (std::trunc(v) == v) {
        if (std::fabs(v) != 1.0f) {
            std::string p = formatsigne(v);
            r = p.substr(0, p.size() - 7);
        } else {
            r = v < 0 ? "-" : "+";
            if (premier == 0 || m.exposants[premier] < 0) r += '1';
        }
    } else if (std::isfinite(inverse) && std::trunc(inverse) == inverse &&
               formatsigne(std::fabs(v)) != "+0.000000") {
        r = std::string(inverse < 0 ? "-" : "+") + "1/" + texteentier(static_cast<int64_t>(std::fabs(inverse)));
    } else {
        r = (v < 0 ? "" : "+") + textenombre(v);
    }
    for (int i = 1; i <= m.nb; ++i) {
        int64_t e = m.exposants[i];
        if (e < 0) r += '/';
        if (e == 0) continue;
        r += static_cast<char>(m.lettres[i]);
        int64_t a = e < 0 ? -e : e;
        if (a != 1) r += texteentier(a);
    }
    texte = r;
    return 0;
}

std::string ecriremono(const monome& m) {
    std::string t;
    ecriremono(m, t);
    return t;
}
