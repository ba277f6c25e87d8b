// Numbers held as texts: reading, evaluating, products of coefficient lists,
// decomposition into small primes and exact sums of fractions.
#include "formcalc.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool estchiffre(char c) { return c >= '0' && c <= '9'; }

// A list whose factors are not all numbers: the box is captioned by the list
// and no result is given. A request already refused says nothing more.
void refuserliste(const std::string& liste) {
    if (calcul.refus) return;
    calcul.refus = 1;
    calcul.traceactive = 1;
    tracer(liste, "pas un produit de nombre");
}

// Whether a text begins like a number, a sign allowed in front.
bool debutnombre(const std::string& texte) {
    const bool signe = !texte.empty() && (texte[0] == '+' || texte[0] == '-');
    return commencenombre(signe ? texte.substr(1) : texte);
}

// A number with an optional sign in front.
bool estnombresigne(const std::string& texte) {
    const bool signe = !texte.empty() && (texte[0] == '+' || texte[0] == '-');
    return estnombre(signe ? texte.substr(1) : texte);
}

}  // namespace

std::string pliersignes(const std::string& texte) {
    std::string r;
    r.reserve(texte.size());
    for (char c : texte) {
        if ((c == '+' || c == '-') && !r.empty() && (r.back() == '+' || r.back() == '-')) {
            r.back() = r.back() == c ? '+' : '-';
            continue;
        }
        r += c;
    }
    return r;
}

bool estnombre(const std::string& texte) {
    bool chiffre = false, point = false;
    for (char c : texte) {
        if (estchiffre(c))
            chiffre = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return chiffre;
}

float lirenombre(const std::string& texte, std::size_t debut) {
    // Sign, digits and one point, read in place without a copy.
    const char* const base = texte.data();
    std::size_t i = debut;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
    const std::size_t premier = i;
    bool chiffres = false, point = false;
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (estchiffre(c)) {
            chiffres = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!chiffres) return 0.0f;
    double v = 0.0;
    bool petit = false;
    if (std::from_chars(base + premier, base + i, v, std::chars_format::fixed).ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: too large when a digit other than 0
        // stands before the point, else too small to be held.
        v = 0.0;
        for (std::size_t k = premier; k < i && texte[k] != '.'; ++k)
            if (texte[k] != '0') v = HUGE_VAL;
        petit = v == 0.0;
    }
    const float f = static_cast<float>(negatif ? -v : v);
    tenable(f, petit || v != 0.0);
    return f;
}

bool tenable(float valeur, bool nonnul) {
    if (!nonnul || std::fabs(valeur) >= FLT_MIN) return true;
    // A value the calculator holds only as 0 or without its precision.
    refuserunefois("je ne calcule pas des valeurs aussi proches de 0");
    return false;
}

// Past 2^24 a float no longer holds every whole number: a value computed
// there would be written rounded, so it is refused.
bool entiertenable(float valeur) {
    if (std::fabs(valeur) <= 16777216.0f) return true;
    refuserunefois(VALEUR_TROP_GRANDE);
    return false;
}

bool commencenombre(const std::string& texte) {
    return !texte.empty() && (estchiffre(texte[0]) || texte[0] == '.');
}

std::string ecrirenombre(float valeur) {
    if (valeur == 0.0f) valeur = 0.0f;  // no "-0"
    // Six decimals, as "%f" writes them, then the trailing zeros removed; a
    // value below 0.1 keeps six significant digits, so that it is never
    // written 0 nor rounded far off.
    int decimales = 6;
    if (valeur != 0.0f && std::fabs(valeur) < 0.1f)
        decimales = 5 - static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(valeur)))));
    char tampon[128];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, static_cast<double>(valeur),
                                 std::chars_format::fixed, decimales);
    const char* fin = r.ptr;
    if (r.ec != std::errc()) {
        std::snprintf(tampon, sizeof tampon, "%f", static_cast<double>(valeur));
        fin = tampon + std::strlen(tampon);
    }
    while (fin > tampon && fin[-1] == '0') --fin;
    if (fin > tampon && fin[-1] == '.') --fin;
    return std::string(tampon, static_cast<std::size_t>(fin - tampon));
}

int32_t testnombre(const std::string& texte) {
    for (char c : texte)
        if (std::string_view("+-*/.0123456789").find(c) == std::string_view::npos) return 0;
    return 1;
}

int32_t otezeros(std::string& texte) {
    if (texte.find('.') == std::string::npos) return 0;
    texte += '0';
    while (!texte.empty() && texte.back() == '0') texte.pop_back();
    if (!texte.empty() && texte.back() == '.') {
        texte.pop_back();
        return 0;
    }
    return 1;
}

namespace {

// Whether every number between the operators of a numeric text (signs
// folded) is written as one: digits with at most one point.
bool nombresbienecrits(const std::string& t) {
    std::string nombre;
    for (std::size_t i = 0; i <= t.size(); ++i) {
        const char c = i < t.size() ? t[i] : '+';
        if (c == '+' || c == '-' || c == '*' || c == '/') {
            if (!nombre.empty() && !estnombre(nombre)) return false;
            nombre.clear();
        } else {
            nombre += c;
        }
    }
    return true;
}

}  // namespace

int32_t calculernombre(std::string& texte) {
    if (!testnombre(texte)) return 0;
    const std::string t = pliersignes(texte);
    if (!nombresbienecrits(t)) {
        refuserliste(texte);
        return 0;
    }
    float p = lirenombre(t, 0);
    float s = 0.0f;
    for (std::size_t i = 1; i < t.size(); ++i) {
        char c = t[i];
        if (c == '+' || c == '-') {
            s += p;
            if (!entiertenable(s)) return 0;
            p = lirenombre(t, i);
        } else if (c == '*' || c == '/') {
            float x = lirenombre(t, i + 1);
            ++i;
            if (x == 0.0f) {
                if (c == '/') {
                    signalerdivisionparzero();
                    return 0;
                }
                p = 0.0f;
            } else {
                const bool nonnul = p != 0.0f;
                p = (c == '*') ? p * x : p / x;
                if (!tenable(p, nonnul) || !entiertenable(p)) return 0;
            }
        }
    }
    s += p;
    if (!std::isfinite(s) || !entiertenable(s)) return 0;
    texte = ecrirenombre(s);
    return 1;
}

int32_t produitnombres(std::string& liste) {
    // The factors between the "*": the first one, with its sign, and each
    // after a "*" but the closing one. A factor that begins like a number is
    // one as a whole (1x, 1.2.3 and 1e4 are no numbers); one that begins
    // with any other character reads as 0.
    std::vector<std::string> facteurs;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t etoile = liste.find('*', debut);
        if (etoile == std::string::npos) {
            if (debut < liste.size() || facteurs.empty()) facteurs.push_back(liste.substr(debut));
            break;
        }
        facteurs.push_back(liste.substr(debut, etoile - debut));
        debut = etoile + 1;
    }
    for (std::size_t k = 0; k < facteurs.size(); ++k) {
        const std::string& f = facteurs[k];
        const bool nombre = k == 0 || debutnombre(f);
        const std::string reste = nombre || f.empty() ? f : f.substr(1);
        if ((nombre && !f.empty() && !estnombresigne(f)) ||
            reste.find_first_not_of("0123456789+-.") != std::string::npos) {
            refuserliste(liste);
            return 0;
        }
    }
    float p = lirenombre(facteurs[0]);
    for (std::size_t k = 1; k < facteurs.size(); ++k) {
        const float x = debutnombre(facteurs[k]) ? lirenombre(facteurs[k]) : 0.0f;
        if (x == 0.0f) {
            liste = "0*";
            return 0;
        }
        if (std::fabs(p) > 1000000.0f || !std::isfinite(p * x)) {
            refuserunefois(VALEUR_TROP_GRANDE);
            return 0;
        }
        const bool nonnul = p != 0.0f;
        p *= x;
        if (!tenable(p, nonnul)) return 0;
        if (!entiertenable(p)) return 0;
    }
    liste = ecrirenombre(p);
    return 1;
}

int32_t decomposer(std::string& nombre) {
    if (nombre.find('.') != std::string::npos || nombre.find('-') != std::string::npos) return 0;
    if (nombre.find("*0") != std::string::npos) {
        nombre = "0";
        return 1;
    }
    // A whole number read from the start, kept only while it fits 32 bits.
    std::size_t i = 0;
    if (i < nombre.size() && nombre[i] == '+') ++i;
    uint64_t a = 0;
    for (; i < nombre.size() && estchiffre(nombre[i]); ++i) {
        a = a * 10 + static_cast<uint64_t>(nombre[i] - '0');
        if (a > 0xFFFFFFFFull) return 0;
    }
    if (a == 0) return 0;
    std::string facteurs;
    auto diviser = [&](uint64_t d) {
        while (a % d == 0) {
            a /= d;
            facteurs += std::to_string(d) + "*";
        }
    };
    diviser(2);
    if (a > 2) diviser(3);
    if (a > 4) diviser(5);
    if (a > 6) diviser(7);
    if (a > 10) diviser(11);
    if (a != 1)
        nombre = facteurs + std::to_string(a);
    else
        nombre = facteurs.empty() ? std::string() : facteurs.substr(0, facteurs.size() - 1);
    tracer(TITRE_RESULTAT, nombre);
    return 1;
}

int32_t decomposermono(std::string& texte) {
    if (signemono(texte) == 0) return 1;
    std::string r;
    std::size_t i = 0;
    while (i < texte.size()) {
        char c = texte[i];
        if (c == '*' || c == '/') {
            std::size_t fin = texte.find_first_of("*/", i + 1);
            if (fin == std::string::npos) fin = texte.size();
            std::string facteur = texte.substr(i + 1, fin - i - 1);
            float v = lirenombre(facteur);
            bool entier = commencenombre(facteur) && testnombre(facteur) && v != 0.0f &&
                          std::floor(v) == v && v < 4294967296.0f;
            if (entier) {
                std::string d = facteur;
                if (decomposer(d) == 0 || d.empty()) d = "1";
                if (c == '*') {
                    r += "*" + d;
                } else {
                    std::string inverse;
                    unsur(d, inverse);
                    r += "*" + inverse;
                }
                i = fin;
                continue;
            }
        }
        r += c;
        ++i;
    }
    texte = r;
    tracer(TITRE_RESULTAT, texte);
    return 1;
}

int32_t reduire(const std::string& a, const std::string& b, std::string& resu) {
    const bool azero = lirenombre(a) == 0.0f, bzero = lirenombre(b) == 0.0f;
    if (azero && bzero) {
        resu = "0";
        return 1;
    }
    if (azero) {
        resu = b;
        return 1;
    }
    if (bzero) {
        resu = a;
        return 1;
    }
    auto couper = [](const std::string& t, std::string& n, std::string& d) {
        std::size_t barre = t.find('/');
        if (barre == std::string::npos) {
            n = t;
            d = "1";
        } else {
            n = t.substr(0, barre);
            d = t.substr(barre + 1);
        }
    };
    std::string na, da, nb, db;
    couper(a, na, da);
    couper(b, nb, db);
    std::string s = na + "*" + db + "+" + nb + "*" + da;
    calculernombre(s);
    if (lirenombre(s) == 0.0f) {
        resu = "0";
        return 1;
    }
    std::string d = da + "*" + db;
    produitnombres(d);
    std::string q = s + "/" + d;
    decomposermono(q);
    F f = fractionnormale(q);
    if (d != "1")
        resu = f.numerateur + "/" + f.denominateur;
    else
        resu = f.numerateur;
    tracer(TITRE_RESULTAT, resu);
    return 1;
}

int32_t ajouterfraction(const F& f1, const F& f2, std::string& resu) {
    std::string somme;
    reduire(f1.numerateur + "/" + f1.denominateur, f2.numerateur + "/" + f2.denominateur, somme);
    resu = somme + lettresproduit(f1.lettresnum) + lettresquotient(f1.lettresden);
    if (resu.compare(0, 2, "1*") == 0) resu.erase(0, 2);
    return 1;
}
