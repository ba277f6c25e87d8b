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
    if (etat == -2) signalererreur("division par z\x82ro");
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

// Prepares an argument of max or min as a number.
float valeurnumerique(std::string a) {
    if (a.find('.') == std::string::npos) {
        a += '.';
        calculernombre(a);
    }
    return lirenombre(a);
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
        const bool negatif = entier(a1) && a1[0] == '-' && a1.find_first_not_of("0", 1) != std::string::npos;
        if (a2 == "0" || a2.empty()) {
            if (negatif) {
                signalererreur("division par z\x82ro");
                return 0;
            }
            valeurgenerale(k, "0");
            return 1;
        }
        if (a1.find('.') != std::string::npos) {
            calcul.nomsymbgeneral[k] = "exp[" + a1 + "*log(" + a2 + ")]";
            return 0;
        }
        if (!entier(a1)) return 0;
        // Every factor of an expanded power takes at least one byte: an
        // exponent above the longest text cannot be expanded.
        const long d = a1.size() > 9 ? 1000000000L : std::strtol(a1.c_str(), nullptr, 10);
        if (d > static_cast<long>(LONGMAX) || d < -static_cast<long>(LONGMAX)) {
            signalererreur("expression trop longue");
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
        float v = valeurnumerique(a1);
        const float b = valeurnumerique(a2);
        if (nom == "max" ? b > v : b < v) v = b;
        if (n == 3) {
            const float c = valeurnumerique(a3);
            if (nom == "max" ? c >= v : c <= v) v = c;
        }
        valeurgenerale(k, ecrirenombre(v));
        return 1;
    }
    return 0;
}
