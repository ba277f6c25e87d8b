// Expression arithmetic: collection of like terms, sum, opposite, product and
// power of expressions, term and expression comparisons, and the class tests.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "algebre.h"

namespace {

// Computes on sums held as text: separerexpr cuts a sum into terms, analysermono turns each into
// numbers and letters, and ecriremono writes the outcome back. The operations lean on reduireexpr
// to merge like terms and on comparermono to decide what is alike. A sum that cancels comes out as
// an empty text, which stands for zero. Sum, opposite, product and power copy their operands first
// and assign the result last, so one string may be both.
const char* const POLYNOME_LONG = "erreur : polyn\x93me trop long dans un produit";

// Sum and product results end with this step: the identity letter is taken out
// of the terms that have letters around the collection of a non-commutative text.
void collecter(std::string& t) {
    if (testcommutatif(t) == 1) {
        reduireexpr(t);
    } else {
        ajouteridentite(t);
        reduireexpr(t);
        ajouteridentite(t);
    }
}

float valeurabsolue(const monome& m) { return std::fabs(m.numerateur / m.denominateur); }

// The bound lies below 2^63, about 9.2e18, so the casts to int64_t in simplifierfraction are
// defined; a NaN fails it.
bool entier(float f) { return std::fabs(f) < 4.0e18f && std::trunc(f) == f; }

// Divides both parts by their gcd, 8/12 becoming 2/3, since repeated additions multiply
// denominators and floats hold consecutive integers exactly only up to 2^24.
void simplifierfraction(monome& m) {
    if (!entier(m.numerateur) || !entier(m.denominateur)) return;
    int64_t n = static_cast<int64_t>(m.numerateur);
    int64_t d = static_cast<int64_t>(m.denominateur);
    if (n == 0 || d == 0) return;
    int64_t g = std::gcd(n < 0 ? -n : n, d < 0 ? -d : d);
    if (g > 1) {
        m.numerateur = static_cast<float>(n / g);
        m.denominateur = static_cast<float>(d / g);
    }
}

}  // namespace

// Returns 0 with the text between the key and the next ":", or 1 with the key itself as value, so
// a name without data stands for itself. In ":x=3:" the key x is found at 0, the "=" at 2 is
// skipped and "3" is returned.
int32_t chercherliste(char cle, const std::string& liste, std::string& valeur) {
    unsigned char c = static_cast<unsigned char>(cle);
    // Placeholder bytes are the keys of the group tables; every other key is
    // a name of the data table and must stand right before its "=".
    bool code = c >= 0xB4 && c <= 0xDF;
    std::string motif = std::string(":") + cle;
    if (!code) motif += '=';
    std::size_t p = liste.find(motif);
    if (p == std::string::npos) {
        valeur = std::string(1, cle);
        return 1;
    }
    std::size_t debut = p + 2;
    if (debut < liste.size() && liste[debut] == '=') ++debut;
    std::size_t fin = liste.find(':', debut);
    valeur = liste.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    return 0;
}

// Returns 1 with the text untouched when it holds a group, a list or an equation; otherwise terms
// keep the order of their first occurrence.
int32_t reduireexpr(std::string& texte) {
    if (texte.find_first_of("(=,[") != std::string::npos) return 1;
    listemonos l = separerexpr(texte);
    std::string sortie;
    for (int i = 1; i <= l.nbtermes; ++i) {
        if (l.termes[i].empty()) continue;
        monome m = analysermono(l.termes[i]);
        // The largest of the like terms added together.
        float grand = 0.0f;
        for (int j = i + 1; j <= l.nbtermes; ++j) {
            if (l.termes[j].empty()) continue;
            monome n = analysermono(l.termes[j]);
            if (comparermono(m, n) == 0) {
                // Stays 0 for a term that met no like term, so a tiny coefficient standing alone
                // is never taken for rounding error below.
                grand = std::max({grand, valeurabsolue(m), valeurabsolue(n)});
                // Cross-multiplied sum: 1/2 and 1/6 give 1*6 + 2*1 = 8 over 12, then 2/3.
                float num = m.numerateur * n.denominateur + m.denominateur * n.numerateur;
                float den = m.denominateur * n.denominateur;
                m.numerateur = num;
                m.denominateur = den;
                simplifierfraction(m);
                l.termes[j].clear();
            }
        }
        if (m.numerateur == 0.0f) continue;
        // Like terms that cancel leave at most the rounding error of their
        // floats: that is zero, not a coefficient.
        if (valeurabsolue(m) <= 4 * std::numeric_limits<float>::epsilon() * grand) continue;
        sortie += ecriremono(m);
    }
    texte = sortie;
    return 0;
}

int32_t ajouterexpr(const std::string& a, const std::string& b, std::string& resultat) {
    std::string r = a;
    reduireexpr(r);
    std::string s = b;
    reduireexpr(s);
    // A text without a sign is a term of the sum, not a factor of the last term.
    if (!r.empty() && !s.empty() && s[0] != '+' && s[0] != '-') r += '+';
    r += s;
    collecter(r);
    resultat = r;
    return 0;
}

int32_t moinsexpr(const std::string& a, std::string& resultat) {
    std::string r = a;
    if (reduireexpr(r) == 1) {
        // A text that is no plain sum of terms is negated as a whole.
        resultat = "-(" + r + ")";
        return 0;
    }
    listemonos l = separerexpr(r);
    std::string s;
    for (int i = 1; i <= l.nbtermes; ++i) {
        // The term may bring its own sign, as in "-+x"; normalisermono has to settle the pair.
        std::string t = "-" + l.termes[i];
        normalisermono(t);
        s += t;
    }
    collecter(s);
    resultat = s;
    return 0;
}

int32_t multiplierexpr(const std::string& a, const std::string& b, std::string& resultat) {
    std::string ra = a, rb = b;
    reduireexpr(ra);
    reduireexpr(rb);
    listemonos la = separerexpr(ra), lb = separerexpr(rb);
    std::string r;
    for (int i = 1; i <= la.nbtermes; ++i)
        for (int j = 1; j <= lb.nbtermes; ++j) {
            std::string p = ecriremono(multipliermono(la.termes[i], lb.termes[j]));
            // The length is tested before collection, so a product can be refused even if its last
            // term would have cancelled. Collecting at each step keeps the running sum short.
            if (r.size() + p.size() > 253) echouer({POLYNOME_LONG});
            r += p;
            collecter(r);
        }
    resultat = r;
    return 0;
}

int32_t eleverexpr(const std::string& texte, int32_t n, std::string& resultat) {
    // -n must be an exponent too.
    if (n == std::numeric_limits<int32_t>::min()) echouerexposant();
    std::string t = texte;
    if (testcommutatif(t) == 0) {
        ajouteridentite(t);
        reduireexpr(t);
        ajouteridentite(t);
    }
    // A single term takes any exponent through elevermono; only real sums go on to the cases
    // below, where a negative power stays written as a quotient.
    if (testpoly(t) == 0) {
        resultat = ecriremono(elevermono(t, n));
        return 0;
    }
    if (n < 0) {
        resultat = "1/(" + t + ")" + texteentier(-static_cast<int64_t>(n));
    } else if (n == 0) {
        resultat = testcommutatif(t) == 0 ? "I" : "1";
    } else {
        std::string r = t;
        // A product that cancels to zero stays zero.
        for (int32_t i = 1; i < n && !r.empty(); ++i) multiplierexpr(r, t, r);
        resultat = r;
    }
    return 0;
}

// Orders by number of letters, then letter by letter with its exponent. Coefficients are ignored,
// so 0 means like terms. Letters compare as signed bytes, which puts group codes (0xB4 is -76)
// before ASCII letters.
int32_t comparermono(monome a, monome b) {
    if (a.nb < b.nb) return -1;
    if (a.nb > b.nb) return 1;
    for (int i = 1; i <= a.nb; ++i) {
        int8_t la = static_cast<int8_t>(a.lettres[i]);
        int8_t lb = static_cast<int8_t>(b.lettres[i]);
        if (la != lb) return la < lb ? -1 : 1;
        if (a.exposants[i] != b.exposants[i]) return a.exposants[i] < b.exposants[i] ? -1 : 1;
    }
    return 0;
}

int32_t comparerexpr(const std::string& a, std::string& ra, const std::string& b, std::string& rb) {
    if (a != b) return 1;
    reduireexpr(ra);
    reduireexpr(rb);
    return ra == rb ? 0 : 1;
}

// Selection sort, smallest term first, so a constant comes before the terms with letters. A single
// term or a text with parentheses returns 1 unchanged.
int32_t trierexpr(std::string& texte) {
    if (testpoly(texte) == 0 || testparenthese(texte) != 0) return 1;
    std::string t = texte;
    reduireexpr(t);
    listemonos l = separerexpr(t);
    std::vector<monome> m(static_cast<std::size_t>(l.nbtermes) + 1);
    std::vector<bool> libre(m.size(), true);
    for (int i = 1; i <= l.nbtermes; ++i) m[i] = analysermono(l.termes[i]);
    std::string sortie;
    for (int tour = 1; tour <= l.nbtermes; ++tour) {
        int choix = 0;
        for (int i = 1; i <= l.nbtermes; ++i) {
            if (!libre[i]) continue;
            if (choix == 0 || comparermono(m[i], m[choix]) <= 0) choix = i;
        }
        sortie += l.termes[choix];
        libre[choix] = false;
    }
    texte = sortie;
    return 0;
}

// 1 for one pair enclosing the whole text, "(x+1)"; -1 for other uses, "2*(x+1)" or "(a)(b)"; 0
// without "(".
int32_t testparenthese(const std::string& texte) {
    if (texte.find('(') == std::string::npos) return 0;
    if (texte.front() != '(' || texte.back() != ')' || texte.size() < 2) return -1;
    if (texte.substr(1, texte.size() - 2).find_first_of("()") != std::string::npos) return -1;
    return 1;
}

int32_t testpoly(const std::string& texte) {
    std::string t = texte;
    reduireexpr(t);
    // The search starts at 1 because a leading sign does not make a sum. Collection comes first,
    // so x-x+2 counts as one term.
    return t.size() > 1 && t.find_first_of("+-", 1) != std::string::npos ? 1 : 0;
}

int32_t testformel(const std::string& texte) {
    std::string t = texte;
    reduireexpr(t);
    return t.find_first_not_of("-+0123456789.") != std::string::npos ? 1 : 0;
}

std::string ajouterexpr(const std::string& a, const std::string& b) {
    std::string r;
    ajouterexpr(a, b, r);
    return r;
}

std::string moinsexpr(const std::string& a) {
    std::string r;
    moinsexpr(a, r);
    return r;
}

std::string multiplierexpr(const std::string& a, const std::string& b) {
    std::string r;
    multiplierexpr(a, b, r);
    return r;
}

std::string eleverexpr(const std::string& texte, int32_t n) {
    std::string r;
    eleverexpr(texte, n, r);
    return r;
}

std::string reduit(const std::string& texte) {
    std::string r = texte;
    reduireexpr(r);
    return r;
}
