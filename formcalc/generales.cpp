// General functions name[a;b;c]: argument lists and the folding of powers.
#include "formcalc.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

int32_t separersymb(int32_t i, std::string& arg1, std::string& arg2, std::string& arg3) {
    arg1.clear();
    arg2.clear();
    arg3.clear();
    if (i < 0 || i >= MAXSYMB) return 1;
    // A ";" inside the parentheses or brackets of an argument belongs to it.
    const std::string& liste = calcul.argsymbgeneral[i];
    std::vector<std::string> args(1);
    int profondeur = 0;
    for (char c : liste) {
        if (c == '(' || c == '[') ++profondeur;
        if ((c == ')' || c == ']') && profondeur > 0) --profondeur;
        if (c != ';' || profondeur > 0) {
            args.back() += c;
        } else if (args.size() == 3) {
            // A fourth argument would be dropped: nothing is computed.
            refuserunefois("trop d'arguments");
            break;
        } else {
            args.emplace_back();
        }
    }
    arg1 = args[0];
    if (args.size() > 1) arg2 = args[1];
    if (args.size() > 2) arg3 = args[2];
    return static_cast<int32_t>(args.size());
}

int32_t simplifiersymbgeneral(int32_t i) {
    if (i < 0 || i >= MAXSYMB) return 1;
    // A general variable is a word of its own, and a named function such as
    // log10 has its argument in the group that follows it.
    if (calcul.variablegeneral[i] || calcul.appelgeneral[i]) return 1;
    std::string a[3];
    const int32_t n = separersymb(i, a[0], a[1], a[2]);
    std::string liste;
    for (int32_t k = 0; k < n; ++k) {
        saisirsymb(a[k]);
        simplifiertoutpoly(a[k]);
        if (k > 0) liste += ';';
        liste += a[k];
    }
    remettre(calcul.argsymbgeneral[i], liste);
    tracer(TITRE_RESULTAT, calcul.argsymbgeneral[i]);
    return 1;
}

bool exposantborne(const std::string& exposant) {
    const std::string e = pliersignes(argumentecrit(exposant));
    const std::string corps = !e.empty() && (e[0] == '+' || e[0] == '-') ? e.substr(1) : e;
    if (!estnombre(corps) || !(std::fabs(lirenombre(corps)) > 1000000.0f)) return true;
    return refuserunefois(VALEUR_TROP_GRANDE);
}

namespace {

// Index of the power symbol that byte c stands for, or -1.
int32_t puissance(unsigned char c) {
    const int32_t k = indicegeneral(c);
    if (k < 0 || k >= calcul.nbsymbgeneral || k >= MAXSYMB) return -1;
    if (calcul.nomsymbgeneral[k] != "puis" || calcul.evalgeneral[k] != 0) return -1;
    return k;
}

// Exponent and base of power k; false when the exponent is no whole number.
bool exposantbase(int32_t k, long long& exposant, std::string& base) {
    std::string a1, a2, a3;
    if (separersymb(k, a1, a2, a3) < 2) return false;
    std::string e = argumentecrit(a1);
    std::size_t p = (!e.empty() && (e[0] == '-' || e[0] == '+')) ? 1 : 0;
    if (p >= e.size() || e.size() > 12 || e.find_first_not_of("0123456789", p) != std::string::npos) return false;
    exposant = std::strtoll(e.c_str(), nullptr, 10);
    base = a2;
    return true;
}

}  // namespace

int32_t simplifierpuis(std::string& texte) {
    std::string t = texte;
    std::string nouveau;
    std::size_t p = 0;
    while (p < t.size()) {
        const int32_t k = puissance(static_cast<unsigned char>(t[p]));
        long long exposant = 0;
        std::string base;
        if (k < 0 || !exposantbase(k, exposant, base)) {
            nouveau += t[p];
            ++p;
            continue;
        }
        // The character before the power is already copied: a quotient
        // becomes a product by the opposite power; a power written against a
        // factor is multiplied by it; a term's sign stays.
        const char c = p > 0 ? t[p - 1] : '\0';
        bool plie = false;
        if (c == '/') {
            exposant = -exposant;
            nouveau.back() = '*';
            plie = true;
        } else if (c != '\0' && c != '*' && c != '+' && c != '-') {
            nouveau += '*';
        }
        // Powers of the same base in the rest of the same monomial.
        std::string milieu;
        std::size_t q = p + 1;
        while (q < t.size()) {
            const char d = t[q];
            if ((d == '+' || d == '-') && t[q - 1] != '*' && t[q - 1] != '/') break;
            if ((d == '*' || d == '/') && q + 1 < t.size()) {
                const int32_t k2 = puissance(static_cast<unsigned char>(t[q + 1]));
                long long e2 = 0;
                std::string b2;
                if (k2 >= 0 && exposantbase(k2, e2, b2) && b2 == base) {
                    exposant += (d == '*') ? e2 : -e2;
                    plie = true;
                    q += 2;
                    continue;
                }
            }
            milieu += d;
            ++q;
        }
        int32_t cible = k;
        if (plie) {
            // The symbol may stand elsewhere with its own exponent: the
            // folded power then gets an entry of its own.
            const char octet = static_cast<char>(179 + k);
            bool ailleurs = t.find(octet) != t.rfind(octet);
            for (int32_t j = 0; j < calcul.nbsymb && j < MAXSYMB; ++j)
                ailleurs = ailleurs || calcul.argsymb[j].find(octet) != std::string::npos;
            for (int32_t j = 0; j < calcul.nbsymbgeneral && j < MAXSYMB; ++j)
                ailleurs = ailleurs || calcul.argsymbgeneral[j].find(octet) != std::string::npos;
            if (ailleurs) {
                if (calcul.nbsymbgeneral >= MAXSYMB) {
                    // No entry is free: the power stays as written, which
                    // keeps its value.
                    if (c == '/') nouveau.back() = '/';
                    nouveau += t[p];
                    ++p;
                    continue;
                }
                cible = calcul.nbsymbgeneral++;
                calcul.nomsymbgeneral[cible] = "puis";
                calcul.appelgeneral[cible] = false;
                calcul.variablegeneral[cible] = false;
                calcul.evalgeneral[cible] = 0;
            }
            calcul.argsymbgeneral[cible] = std::to_string(exposant) + ";" + base;
        }
        nouveau += static_cast<char>(179 + cible);
        t = nouveau + milieu + t.substr(q);
        p = nouveau.size();
    }
    texte = nouveau;
    tracer(TITRE_RESULTAT, texte);
    return 1;
}
