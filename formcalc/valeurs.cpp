// Numeric values of calls with a decimal argument and of the general
// functions puis, max and min.
#include "formcalc.h"

#include <cmath>
#include <cstdlib>

int32_t calculersymb(int32_t k) {
    if (k < 0 || k >= MAXSYMB || calcul.echec[k]) return 0;
    std::string& arg = calcul.argsymb[k];
    if (arg.find('.') == std::string::npos) return 0;
    if (testnombre(arg) != 1) return 0;
    calculernombre(arg);
    const int32_t r = valarg(k);
    if (r == 1) return valfon(k);
    return r;
}

int32_t valarg(int32_t k) {
    if (k < 0 || k >= MAXSYMB) return 0;
    return calculernombre(calcul.argsymb[k]);
}

int32_t valeurfonction(const std::string& nom, double x, double& v) {
    v = 0.0;
    if (nom.empty())
        v = x;
    else if (nom == "sin")
        v = std::sin(x);
    else if (nom == "cos")
        v = std::cos(x);
    else if (nom == "tg")
        v = std::tan(x);
    else if (nom == "cotg") {
        const double t = std::tan(x);
        if (t == 0.0) return -2;
        v = 1.0 / t;
    } else if (nom == "arcsin")
        v = std::asin(x);
    else if (nom == "arccos")
        v = std::acos(x);
    else if (nom == "arctg")
        v = std::atan(x);
    else if (nom == "arccotg")
        v = M_PI / 2.0 - std::atan(x);
    else if (nom == "exp")
        v = std::exp(x);
    else if (nom == "sh")
        v = std::sinh(x);
    else if (nom == "ch")
        v = std::cosh(x);
    else if (nom == "th")
        v = std::tanh(x);
    else if (nom == "coth") {
        const double t = std::tanh(x);
        if (t == 0.0) return -2;
        v = 1.0 / t;
    } else if (nom == "racine")
        v = std::sqrt(x);
    else if (nom == "log10")
        v = std::log10(x);
    else if (nom == "log") {
        if (!(x > 0.0)) return -1;
        v = std::log(x);
    } else if (nom == "abs")
        v = std::fabs(x);
    else
        return 0;
    return 1;
}

int32_t valfon(int32_t k) {
    if (k < 0 || k >= MAXSYMB) return 0;
    std::string& arg = calcul.argsymb[k];
    std::string& nom = calcul.nomsymb[k];
    if (calculernombre(arg) == 0) return 0;
    const double x = static_cast<double>(lirenombre(arg));
    double v = 0.0;
    const int32_t etat = valeurfonction(nom, x, v);
    if (etat == -1) {
        arg = "erreur : argument <= 0";
        calcul.echec[k] = true;
        return 0;
    }
    int32_t r = etat == 1 ? 1 : 0;
    if (etat == -2) signalerdivisionparzero();
    const float valeur = static_cast<float>(v);
    if (r == 1 && !std::isfinite(valeur)) r = 0;
    if (r == 1) {
        arg = ecrirenombre(valeur);
        nom.clear();
    }
    tracer(TITRE_RESULTAT, arg);
    return r;
}

namespace {

void valeurgenerale(int32_t k, const std::string& valeur) {
    calcul.nomsymbgeneral[k].clear();
    calcul.argsymbgeneral[k] = valeur;
    calcul.evalgeneral[k] = 1;
}

bool entier(const std::string& t) {
    std::size_t p = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    return p < t.size() && t.find_first_not_of("0123456789", p) == std::string::npos;
}

// The value of an argument of max or min: the whole numeric text is
// computed (0.5+1/2 is 1, not its leading 0.5); false when it cannot be (a
// division by zero).
bool valeurnumerique(std::string a, float& valeur) {
    if (calculernombre(a) != 1) return false;
    valeur = lirenombre(a);
    return true;
}

// The numeric value of an exponent written as a number (signs, digits,
// points, the four operations); false when it holds anything else.
bool valeurexposant(const std::string& exposant, float& valeur) {
    std::string t = exposant;
    if (t.find_first_of("0123456789") == std::string::npos || !testnombre(t) || calculernombre(t) != 1) return false;
    valeur = lirenombre(t);
    return true;
}

// Whether the sign run before position i goes back to a "/".
bool apresdivision(const std::string& t, std::size_t i) {
    while (i > 0 && (t[i - 1] == '+' || t[i - 1] == '-')) --i;
    return i > 0 && t[i - 1] == '/';
}

// The general functions nested in an argument replaced by their values, the
// monomial that holds one multiplied or divided by it; false when one of them
// has no value (the argument is then left as it was).
bool valeursimbriquees(std::string& argument) {
    std::string a = argument;
    for (int tour = 0; tour < 4 * MAXSYMB; ++tour) {
        std::size_t position = std::string::npos;
        int32_t g = -1;
        for (std::size_t i = 0; i < a.size() && g < 0; ++i) {
            const int32_t j = indicegeneral(static_cast<unsigned char>(a[i]));
            if (j >= 0 && j < calcul.nbsymbgeneral && j < MAXSYMB) {
                g = j;
                position = i;
            }
        }
        if (g < 0) {
            argument = a;
            return true;
        }
        if (calculersymbgeneral(g) != 1) return false;
        const std::string valeur = calcul.argsymbgeneral[g];
        // The monomial around the symbol, with 1 in its place.
        std::string resultat;
        bool fait = false;
        std::size_t debut = 0;
        for (const std::string& m : decoupermonomes(a)) {
            const std::size_t fin = debut + m.size();
            if (fait || position < debut || position >= fin) {
                resultat += m;
                debut = fin;
                continue;
            }
            const std::size_t p = position - debut;
            std::string un = m.substr(0, p) + "1" + m.substr(p + 1);
            std::string v = valeur, produit;
            if (apresdivision(m, p)) {
                if (testmono(v) != 1 || argumentecrit(v) == "0" || diviserpoly(un, v, produit) != 1) return false;
            } else if (multiplierpoly(un, v, produit) != 1) {
                return false;
            }
            if (produit.empty()) return false;
            if (!resultat.empty() && produit[0] != '+' && produit[0] != '-') resultat += '+';
            resultat += produit;
            fait = true;
            debut = fin;
        }
        if (troplong(resultat)) return false;
        simplifiertoutpoly(resultat);
        a = resultat;
    }
    return false;
}

}  // namespace

int32_t calculersymbgeneral(int32_t k) {
    if (k < 0 || k >= MAXSYMB) return 0;
    if (calcul.evalgeneral[k] != 0) return calcul.evalgeneral[k] == 1 ? 1 : 0;
    const std::string nom = calcul.nomsymbgeneral[k];
    std::string a1, a2, a3;
    const int32_t n = separersymb(k, a1, a2, a3);
    // From here the symbol stands for its own text unless a value is set.
    const std::string texte = textegeneral(k);
    calcul.nomsymbgeneral[k] = texte;
    calcul.argsymbgeneral[k].clear();
    calcul.evalgeneral[k] = 2;
    if (calcul.variablegeneral[k] || calcul.appelgeneral[k]) return 0;
    if (!valeursimbriquees(a1) || !valeursimbriquees(a2) || !valeursimbriquees(a3)) return 0;
    a1 = argumentecrit(a1);
    a2 = argumentecrit(a2);
    a3 = argumentecrit(a3);
    // Arguments that still hold groups in parentheses are left as text.
    if ((a1 + a2 + a3).find('(') != std::string::npos) return 0;
    if (nom == "puis") {
        if (a1.empty() || a2 == "1") {
            valeurgenerale(k, "1");
            return 1;
        }
        if (a2 == "0" || a2.empty() || valeurnulle(a2)) {
            // 0 to a positive power is 0, to the power 0 is 1, and to a
            // negative power divides by zero; to an unknown power it stays.
            float exposant = 0.0f;
            if (!valeurexposant(a1, exposant)) return 0;
            if (exposant < 0.0f) {
                signalerdivisionparzero();
                return 0;
            }
            valeurgenerale(k, exposant == 0.0f ? "1" : "0");
            return 1;
        }
        if (a1.find('.') != std::string::npos) {
            calcul.nomsymbgeneral[k] = "exp[" + a1 + "*log(" + a2 + ")]";
            return 0;
        }
        if (!entier(a1) || !exposantborne(a1)) return 0;
        // Every factor of an expanded power takes at least one byte: an
        // exponent above the longest text cannot be expanded.
        const long d = std::strtol(a1.c_str(), nullptr, 10);
        if (d > static_cast<long>(LONGMAX) || d < -static_cast<long>(LONGMAX)) {
            refuserunefois("expression trop longue");
            return 0;
        }
        if (d == 0) {
            valeurgenerale(k, "1");
            return 1;
        }
        std::string e;
        if (d < 0) {
            if (testmono(a2) != 1) return 0;
            unsur(a2, e);
            for (long i = 1; i < -d; ++i) {
                std::string q;
                if (diviserpoly(e, a2, q) != 1 || q.empty()) return 0;
                e = q;
            }
        } else {
            e = a2;
            for (long i = 1; i < d; ++i) {
                std::string q;
                std::string b = a2;
                if (multiplierpoly(e, b, q) != 1 || q.empty()) return 0;
                e = q;
            }
        }
        valeurgenerale(k, e);
        return 1;
    }
    if (nom == "max" || nom == "min") {
        if (!testnombre(a1) || !testnombre(a2) || !testnombre(a3)) return 0;
        if (n == 1) {
            valeurgenerale(k, a1);
            return 1;
        }
        float v = 0.0f, b = 0.0f, c = 0.0f;
        if (!valeurnumerique(a1, v) || !valeurnumerique(a2, b) || (n == 3 && !valeurnumerique(a3, c))) return 0;
        if (nom == "max" ? b > v : b < v) v = b;
        if (n == 3 && (nom == "max" ? c >= v : c <= v)) v = c;
        valeurgenerale(k, ecrirenombre(v));
        return 1;
    }
    return 0;
}
