// Fraction records of monomials: sign normal form, split into coefficient
// lists and sorted letters, comparison of like terms, writing back.
#include "formcalc.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

bool estlettreascii(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The factors of a body "f1*f2/f3": each with the operator before it (' '
// for the first).
struct Facteur {
    char op;
    std::string texte;
};

std::vector<Facteur> facteurs(const std::string& corps) {
    std::vector<Facteur> r;
    char op = ' ';
    std::string cur;
    for (char c : corps) {
        if (c == '*' || c == '/') {
            r.push_back({op, cur});
            op = c;
            cur.clear();
        } else {
            cur += c;
        }
    }
    r.push_back({op, cur});
    return r;
}

// A letter factor: one character, or a word of ASCII letters (the product of
// its letters); any other word stays one factor.
std::vector<std::string> atomes(const std::string& facteur) {
    std::vector<std::string> r;
    if (facteur.size() == 1) {
        r.push_back(facteur);
        return r;
    }
    if (std::all_of(facteur.begin(), facteur.end(),
                    [](char c) { return estlettreascii(static_cast<unsigned char>(c)); })) {
        for (char c : facteur) r.emplace_back(1, c);
        return r;
    }
    r.push_back(facteur);
    return r;
}

// Division by zero through the symbols: whether a symbol stands for the value
// 0, or for an undefined value (a division by zero inside it). Each question
// looks at a symbol once; a symbol met again inside itself (a typed byte of
// its own code) counts as neither.
struct Examen {
    // 0 not looked at, 1 being looked at, 2 no, 3 yes.
    std::array<int8_t, MAXSYMB> nulgroupe{}, nulgeneral{}, indefinigroupe{}, indefinigeneral{};
    std::array<int8_t, MAXSYMB> valgroupe{}, valgeneral{};
    std::array<double, MAXSYMB> valeursgroupe{}, valeursgeneral{};

    bool nul(unsigned char c);
    bool indefini(unsigned char c);
    bool valeur(const std::string& texte, double& v);
    bool valeursymbole(unsigned char c, double& v);
    bool valeurgenerale(int32_t g, double& v);
    bool textenul(const std::string& texte);
    bool divise(const std::string& texte);
};

// A memo entry, answered by `question` unless already known.
template <class Question>
bool memo(int8_t& etat, Question question) {
    if (etat != 0) return etat == 3;
    etat = 1;
    const bool r = question();
    etat = r ? 3 : 2;
    return r;
}

bool numerique(const std::string& texte) {
    return texte.find_first_of("0123456789") != std::string::npos &&
           texte.find_first_not_of("+-.0123456789") == std::string::npos;
}

// The exponent and the base of a power's argument list.
bool exposantetbase(const std::string& liste, std::string& exposant, std::string& base) {
    const std::size_t pv = liste.find(';');
    if (pv == std::string::npos) return false;
    exposant = argumentecrit(liste.substr(0, pv));
    const std::size_t fin = liste.find(';', pv + 1);
    base = argumentecrit(liste.substr(pv + 1, fin == std::string::npos ? fin : fin - pv - 1));
    return !exposant.empty();
}

// A group's function at the value of its argument, when that value is known
// (a number, or 0): the state of `valeurfonction`, or 0 when not known.
int32_t valeurgroupe(Examen& e, int32_t k, double& v) {
    const std::string& arg = calcul.argsymb[k];
    if (numerique(arg)) return valeurfonction(calcul.nomsymb[k], static_cast<double>(lirenombre(arg)), v);
    if (e.textenul(arg)) return valeurfonction(calcul.nomsymb[k], 0.0, v);
    return 0;
}

// The value of a coded text whose factors are all numbers or symbols of
// known value (max[0;-1], sin(0.5), (2-2)); false when one is not known or
// a divisor is 0. Nothing is shown.
bool Examen::valeur(const std::string& texte, double& v) {
    const std::string t = pliersignes(texte);
    double somme = 0.0, produit = 0.0;
    char op = '+';
    std::size_t i = 0;
    if (t.empty()) return false;
    while (i < t.size()) {
        double signe = 1.0;
        if (t[i] == '+' || t[i] == '-') signe = t[i++] == '-' ? -1.0 : 1.0;
        double x = 0.0;
        if (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) {
            std::size_t j = i;
            while (j < t.size() && ((t[j] >= '0' && t[j] <= '9') || t[j] == '.')) ++j;
            if (!estnombre(t.substr(i, j - i))) return false;
            x = lirenombre(t, i);
            i = j;
        } else if (i < t.size() && static_cast<unsigned char>(t[i]) >= 128 &&
                   valeursymbole(static_cast<unsigned char>(t[i]), x)) {
            ++i;
        } else {
            return false;
        }
        x *= signe;
        if (op == '*') {
            produit *= x;
        } else if (op == '/') {
            if (x == 0.0) return false;
            produit /= x;
        } else {
            produit = op == '-' ? -x : x;
        }
        if (i == t.size()) break;
        op = t[i++];
        if (op == '+' || op == '-') somme += produit;
        if (op != '+' && op != '-' && op != '*' && op != '/') return false;
    }
    v = somme + produit;
    return std::isfinite(v);
}

bool Examen::valeursymbole(unsigned char c, double& v) {
    const int32_t k = indice(c);
    if (k >= 0 && k < calcul.nbsymb && k < MAXSYMB) {
        const bool connue = memo(valgroupe[k], [&] {
            double x = 0.0;
            return !calcul.echec[k] && valeur(calcul.argsymb[k], x) &&
                   valeurfonction(calcul.nomsymb[k], x, valeursgroupe[k]) == 1 && std::isfinite(valeursgroupe[k]);
        });
        v = valeursgroupe[k];
        return connue;
    }
    const int32_t g = indicegeneral(c);
    if (g < 0 || g >= calcul.nbsymbgeneral || g >= MAXSYMB) return false;
    const bool connue = memo(valgeneral[g], [&] { return valeurgenerale(g, valeursgeneral[g]); });
    v = valeursgeneral[g];
    return connue;
}

// The value of a general function whose arguments have known values: max,
// min, or a power defined at its base.
bool Examen::valeurgenerale(int32_t g, double& v) {
    if (calcul.evalgeneral[g] == 1) return valeur(argumentecrit(calcul.argsymbgeneral[g]), v);
    if (calcul.evalgeneral[g] != 0 || calcul.variablegeneral[g] || calcul.appelgeneral[g]) return false;
    const std::string& nom = calcul.nomsymbgeneral[g];
    std::string a[3];
    const int32_t n = separersymb(g, a[0], a[1], a[2]);
    double x[3] = {0.0, 0.0, 0.0};
    for (int32_t i = 0; i < n && i < 3; ++i)
        if (!valeur(argumentecrit(a[i]), x[i])) return false;
    if (nom == "max" || nom == "min") {
        v = x[0];
        for (int32_t i = 1; i < n && i < 3; ++i) v = nom == "max" ? std::max(v, x[i]) : std::min(v, x[i]);
        return true;
    }
    if (nom != "puis" || n != 2) return false;
    if (x[1] == 0.0 && x[0] < 0.0) return false;
    if (x[1] < 0.0 && std::floor(x[0]) != x[0]) return false;
    v = std::pow(x[1], x[0]);
    return std::isfinite(v);
}

bool Examen::nul(unsigned char c) {
    const int32_t k = indice(c);
    if (k >= 0 && k < calcul.nbsymb && k < MAXSYMB) {
        return memo(nulgroupe[k], [&] {
            double v = 0.0;
            if (calcul.echec[k]) return false;
            if (valeurgroupe(*this, k, v) == 1 && static_cast<float>(v) == 0.0f) return true;
            return valeursymbole(c, v) && static_cast<float>(v) == 0.0f;
        });
    }
    const int32_t g = indicegeneral(c);
    if (g < 0 || g >= calcul.nbsymbgeneral || g >= MAXSYMB) return false;
    return memo(nulgeneral[g], [&] {
        double v = 0.0;
        if (calcul.evalgeneral[g] == 0 && (calcul.nomsymbgeneral[g] == "max" || calcul.nomsymbgeneral[g] == "min"))
            return valeursymbole(c, v) && static_cast<float>(v) == 0.0f;
        if (calcul.evalgeneral[g] == 1) return argumentecrit(calcul.argsymbgeneral[g]) == "0";
        if (calcul.evalgeneral[g] != 0 || calcul.nomsymbgeneral[g] != "puis") return false;
        // A power of the base 0 with a positive exponent; a negative one
        // makes it undefined, and 0 to the power 0 is 1.
        std::string exposant, base;
        if (!exposantetbase(calcul.argsymbgeneral[g], exposant, base) || !textenul(base)) return false;
        const std::string e = pliersignes(exposant);
        const std::string corps = e[0] == '+' || e[0] == '-' ? e.substr(1) : e;
        return e[0] != '-' && estnombre(corps) && lirenombre(corps) > 0.0f;
    });
}

bool Examen::indefini(unsigned char c) {
    const int32_t k = indice(c);
    if (k >= 0 && k < calcul.nbsymb && k < MAXSYMB) {
        return memo(indefinigroupe[k], [&] {
            if (calcul.echec[k]) return false;
            double v = 0.0;
            // A pole (cotg(0)), or a division by zero inside the argument.
            return valeurgroupe(*this, k, v) == -2 || divise(calcul.argsymb[k]);
        });
    }
    const int32_t g = indicegeneral(c);
    if (g < 0 || g >= calcul.nbsymbgeneral || g >= MAXSYMB) return false;
    return memo(indefinigeneral[g], [&] {
        if (calcul.evalgeneral[g] == 2) return false;
        const std::string& liste = calcul.argsymbgeneral[g];
        std::string exposant, base;
        if (calcul.evalgeneral[g] == 0 && calcul.nomsymbgeneral[g] == "puis" &&
            exposantetbase(liste, exposant, base) && exposant[0] == '-') {
            double v = 0.0;
            if (textenul(base) || (valeur(base, v) && static_cast<float>(v) == 0.0f)) return true;
        }
        return divise(liste);
    });
}

// A value 0: the number 0, or one monomial with a factor of value 0 above the
// bar and no division by zero.
bool Examen::textenul(const std::string& texte) {
    const std::string t = argumentecrit(texte);
    if (t.empty() || testmono(t) != 1 || t.find_first_of("[];") != std::string::npos || divise(t)) return false;
    std::string corps;
    for (char c : t)
        if (c != '+' && c != '-') corps += c;
    for (const Facteur& f : facteurs(corps)) {
        if (f.op == '/') continue;
        if (estnombre(f.texte) && lirenombre(f.texte) == 0.0f) return true;
        if (f.texte.size() == 1 && nul(static_cast<unsigned char>(f.texte[0]))) return true;
    }
    return false;
}

// A number or a symbol of value 0 right after "/" (a sign between them
// allowed), or a symbol of undefined value anywhere.
bool Examen::divise(const std::string& texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texte[i]);
        std::size_t p = i;
        while (p > 0 && (texte[p - 1] == '+' || texte[p - 1] == '-')) --p;
        const bool diviseur = p > 0 && texte[p - 1] == '/';
        if (c >= 128) {
            if (indefini(c) || (diviseur && nul(c))) return true;
        } else if (diviseur && ((c >= '0' && c <= '9') || c == '.') && lirenombre(texte, i) == 0.0f) {
            return true;
        }
    }
    return false;
}

bool symbolenul(unsigned char c) {
    Examen e;
    return e.nul(c);
}

bool symboleindefini(unsigned char c) {
    Examen e;
    return e.indefini(c);
}

// A factor that never cancels silently: a symbol of value 0 or undefined.
bool symbolesingulier(const std::string& facteur) {
    if (facteur.size() != 1 || static_cast<unsigned char>(facteur[0]) < 128) return false;
    Examen e;
    return e.nul(static_cast<unsigned char>(facteur[0])) || e.indefini(static_cast<unsigned char>(facteur[0]));
}

// Whether a text holds a symbol of value 0 or of undefined value.
bool tientsymbolenul(const std::string& texte) {
    Examen e;
    for (char c : texte) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 128 && (e.nul(u) || e.indefini(u))) return true;
    }
    return false;
}

F recordzero() {
    F f;
    f.numerateur = "0";
    f.denominateur = "1";
    return f;
}

F recorddivzero() {
    F f;
    f.numerateur = "1";
    f.denominateur = "0";
    return f;
}

}  // namespace

bool divisionparzero(const std::string& texte) {
    Examen e;
    return e.divise(texte);
}

bool valeurnulle(const std::string& texte) {
    Examen e;
    return e.textenul(texte);
}

int32_t signemono(std::string& texte) {
    // Signs in a row make one sign, after "*" or "/" as at the start.
    const std::string t = pliersignes(texte);
    int signe = (!t.empty() && t[0] == '-') ? -1 : 1;
    std::string corps;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '+' || c == '-') {
            if (c == '-' && i > 0 && (t[i - 1] == '*' || t[i - 1] == '/')) signe = -signe;
            continue;
        }
        corps += c;
    }
    // A number factor of value 0 makes the monomial zero; below the bar it
    // is a zero divisor. A lone 0 stays a factor, so that its reciprocal is
    // a division by zero. A zero divisor, a symbol of value 0 below the bar
    // or a symbol of undefined value wins over a zero factor: the division
    // by zero is never lost.
    bool zero = false, divzero = false, groupenul = false;
    const std::vector<Facteur> fs = facteurs(corps);
    for (const Facteur& f : fs) {
        const unsigned char u = f.texte.size() == 1 ? static_cast<unsigned char>(f.texte[0]) : 0;
        if (u >= 128 && ((f.op == '/' && symbolenul(u)) || symboleindefini(u))) groupenul = true;
        // Only a number written as one is 0 (0x is no number).
        if (fs.size() == 1 || !estnombre(f.texte) || lirenombre(f.texte) != 0.0f) continue;
        if (f.op == '/')
            divzero = true;
        else
            zero = true;
    }
    if (divzero || (zero && groupenul)) {
        texte = "1/0";
        return -2;
    }
    if (zero) {
        texte = "0";
        return 0;
    }
    if (corps.compare(0, 2, "1*") == 0) corps.erase(0, 2);
    texte = (signe > 0 ? "1*" : "-1*") + corps;
    return signe;
}

namespace {

// Enters one factor (after "*" when `dessus`, else after "/") into a record;
// true when it cancels a symbol of value 0 (0/0) or of undefined value.
bool entrerfacteur(F& f, const std::string& facteur, bool dessus) {
    if (facteur.empty()) return false;
    std::string& liste = dessus ? f.numerateur : f.denominateur;
    std::string& autre = dessus ? f.denominateur : f.numerateur;
    std::vector<std::string>& lettres = dessus ? f.lettresnum : f.lettresden;
    std::vector<std::string>& autres = dessus ? f.lettresden : f.lettresnum;
    if (commencenombre(facteur)) {
        const std::string motif = "*" + facteur + "*";
        if (autre.find(motif) != std::string::npos)
            otercoefde(autre, motif);
        else
            inserercoef(liste, facteur);
        return false;
    }
    bool nul = false;
    for (const std::string& a : atomes(facteur)) {
        if (oterde(autres, a))
            nul = nul || symbolesingulier(a);
        else
            insererlettre(lettres, a);
    }
    return nul;
}

// Splits a text already in sign normal form into a record with lists;
// `nul` tells whether a symbol of value 0 cancelled itself.
F separer(const std::string& texte, int32_t signe, bool& nul) {
    F f;
    f.numerateur = signe == 1 ? "1*" : "-1*";
    f.denominateur = "1*";
    nul = false;
    std::vector<Facteur> fs = facteurs(texte);
    for (std::size_t k = 1; k < fs.size(); ++k) nul = entrerfacteur(f, fs[k].texte, fs[k].op == '*') || nul;
    return f;
}

}  // namespace

namespace {

F fractionnormalecalculee(std::string& texte) {
    const std::string original = texte;
    int32_t signe = signemono(texte);
    if (signe == 0) return recordzero();
    if (signe == -2) return recorddivzero();
    for (const Facteur& x : facteurs(texte)) {
        if (x.op == '*' && estnombre(x.texte) && lirenombre(x.texte) == 0.0f) {
            texte = "0";
            return recordzero();
        }
    }
    bool nul = false;
    F f = separer(texte, signe, nul);
    if (nul) {
        texte = "1/0";
        return recorddivzero();
    }
    if (produitnombres(f.numerateur) == 0 || produitnombres(f.denominateur) == 0) {
        // A list that is no product of numbers: the monomial stays as given,
        // as one factor of its own, so that nothing of it is lost.
        std::string corps = original;
        while (!corps.empty() && corps[0] == '+') corps.erase(0, 1);
        F g;
        g.numerateur = "1";
        g.denominateur = "1";
        if (!corps.empty() && corps[0] == '-') {
            g.numerateur = "-1";
            corps.erase(0, 1);
        }
        g.lettresnum.push_back(corps);
        texte = g.numerateur == "-1" ? "-" + corps : corps;
        return g;
    }
    ecrirefraction(f, texte);
    return f;
}

// Records of the monomials already split, with their written forms: the
// simplification splits the same monomials again at every pass. A split
// depends on its text alone; one that shows a box is never kept, so that
// every box is shown as often as before.
struct Fractionconnue {
    F f;
    std::string ecrit;
};
std::unordered_map<std::string, Fractionconnue> fractionsconnues;
constexpr std::size_t MAXCONNUES = 4096;

}  // namespace

F fractionnormale(std::string& texte) {
    // A symbol's value may change during the run: a text that holds a
    // symbol of value 0 or of undefined value is split afresh.
    if (calcul.traceactive != 0 || tientsymbolenul(texte)) return fractionnormalecalculee(texte);
    const auto it = fractionsconnues.find(texte);
    if (it != fractionsconnues.end()) {
        texte = it->second.ecrit;
        return it->second.f;
    }
    std::string cle = texte;
    F f = fractionnormalecalculee(texte);
    if (calcul.traceactive == 0) {
        if (fractionsconnues.size() >= MAXCONNUES) fractionsconnues.clear();
        fractionsconnues.emplace(std::move(cle), Fractionconnue{f, texte});
    }
    return f;
}

F fraction(std::string& texte) {
    int32_t signe = signemono(texte);
    if (signe == 0 || texte == "1*0" || texte == "-1*0") return recordzero();
    bool nul = false;
    F f = separer(texte, signe == 1 ? 1 : -1, nul);
    tracer(TITRE_RESULTAT, texte);
    return f;
}

int32_t comparer(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x < y) return -1;
        if (x > y) return 1;
    }
    if (a.size() < b.size()) return -1;
    if (a.size() > b.size()) return 1;
    return 0;
}

namespace {

int32_t comparerlettres(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int32_t c = comparer(a[i], b[i]);
        if (c != 0) return c;
    }
    if (a.size() < b.size()) return -1;
    if (a.size() > b.size()) return 1;
    return 0;
}

}  // namespace

int32_t comparerfraction(const F& f1, const F& f2) {
    int32_t c = comparerlettres(f1.lettresnum, f2.lettresnum);
    if (c != 0) return c;
    return comparerlettres(f1.lettresden, f2.lettresden);
}

int32_t insererlettre(std::vector<std::string>& lettres, const std::string& c) {
    if (c.empty()) return 0;
    auto it = std::find_if(lettres.begin(), lettres.end(),
                           [&](const std::string& l) { return comparer(l, c) >= 0; });
    lettres.insert(it, c);
    return 1;
}

int32_t oterde(std::vector<std::string>& lettres, const std::string& c) {
    auto it = std::find(lettres.begin(), lettres.end(), c);
    if (it == lettres.end()) return 0;
    lettres.erase(it);
    std::string t;
    for (const std::string& l : lettres) t += l;
    tracer(TITRE_RESULTAT, t);
    return 1;
}

int32_t inserercoef(std::string& liste, const std::string& coef) {
    if (coef.empty()) return 1;
    float v = lirenombre(coef);
    // A factor that only begins like 1 (1x, 1e4) stays, to be refused as no
    // number by the product of the list.
    if (v == 1.0f && estnombre(coef)) return 0;
    if (v < 1.0f) {
        liste = coef + "*" + liste;
        return 0;
    }
    for (std::size_t i = 1; i < liste.size(); ++i) {
        if (liste[i] == '*' && i + 1 < liste.size() && lirenombre(liste, i + 1) >= v) {
            liste.insert(i + 1, coef + "*");
            return 0;
        }
    }
    liste += coef + "*";
    return 1;
}

int32_t otercoefde(std::string& liste, const std::string& motif) {
    std::size_t p = liste.find(motif);
    if (p == std::string::npos) return 0;
    liste.replace(p, motif.size(), "*");
    tracer(TITRE_RESULTAT, liste);
    return 1;
}

int32_t ecrirefraction(F& f, std::string& texte) {
    calculernombre(f.numerateur);
    calculernombre(f.denominateur);
    const bool nzero = lirenombre(f.numerateur) == 0.0f, dzero = lirenombre(f.denominateur) == 0.0f;
    if (nzero && dzero) {
        texte = "0/0";
        return 0;
    }
    if (dzero) {
        texte = "1/0";
        return 0;
    }
    if (nzero) {
        texte = "0";
        return 0;
    }
    texte = f.numerateur;
    if (f.denominateur != "1") texte += "/" + f.denominateur;
    texte += lettresproduit(f.lettresnum) + lettresquotient(f.lettresden);
    return 1;
}

std::string lettresproduit(const std::vector<std::string>& lettres) {
    std::string r;
    for (const std::string& l : lettres) r += "*" + l;
    return r;
}

std::string lettresquotient(const std::vector<std::string>& lettres) {
    std::string r;
    for (const std::string& l : lettres) r += "/" + l;
    return r;
}

int32_t testmono(const std::string& texte) {
    if (texte.find_first_of("()") != std::string::npos) return 0;
    // A sign belongs to the monomial when the signs before it run back to the
    // start or to "*" or "/".
    char avant = '\0';
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c != '+' && c != '-') {
            avant = c;
            continue;
        }
        if (avant != '\0' && avant != '*' && avant != '/') return 0;
    }
    return 1;
}

int32_t multiplier(const std::string& a, const std::string& b, std::string& resu) {
    resu = a + "*" + b;
    return 1;
}

int32_t unsur(const std::string& a, std::string& resu) {
    std::string t = a;
    signemono(t);
    for (char& c : t) {
        if (c == '*')
            c = '/';
        else if (c == '/')
            c = '*';
    }
    resu = t;
    return 1;
}

int32_t diviser(const std::string& a, const std::string& b, std::string& resu) {
    std::string r;
    unsur(b, r);
    return multiplier(a, r, resu);
}
