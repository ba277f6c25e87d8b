// Predicates over coded texts: symbol bytes present, equal symbols, general
// names and calls.
#include "formcalc.h"

#include <string_view>

// Maps bytes of a coded text to table entries, 128 to 137 for symbols 0 to 9 and 179 to 198 for
// general symbols 0 to 19, and gives -1 for other bytes. The presence tests and the searches for
// an equal symbol build on this mapping and on the counts in `calcul`. The two tests at the end
// read plain characters only.
int32_t indice(unsigned char c) { return (c >= 128 && c <= 137) ? c - 128 : -1; }

int32_t indicegeneral(unsigned char c) { return (c >= 179 && c <= 198) ? c - 179 : -1; }

int32_t testsymbpoly(const std::string& texte) {
    for (char c : texte) {
        const int32_t k = indice(static_cast<unsigned char>(c));
        if (k >= 0 && k <= calcul.nbsymb) return 1;
    }
    return 0;
}

int32_t testsymbgeneralpoly(const std::string& texte) {
    for (char c : texte) {
        const int32_t k = indicegeneral(static_cast<unsigned char>(c));
        if (k >= 0 && k <= calcul.nbsymbgeneral) return 1;
    }
    return 0;
}

// Gives the index of a symbol in the text that equals symbol i, or i itself when none is found.
int32_t comparersymbpoly(int32_t i, const std::string& texte) {
    std::string travail = texte;
    for (int32_t balayage = 1; balayage <= 10; ++balayage) {
        for (char c : travail) {
            const int32_t j = indice(static_cast<unsigned char>(c));
            // Entries below `plancher` are passed over, which keeps a replacement being coded in
            // `substituer` apart from the expression's symbols.
            if (j < 0 || j > calcul.nbsymb || j == i || j >= MAXSYMB || j < calcul.plancher) continue;
            if (comparersymb(i, j) == 1) return j;
        }
        if (balayage == 10) break;
        const std::string avant = travail;
        remplacerpoly(travail);
        // An unchanged text would only repeat the same scan.
        if (testsymbpoly(travail) == 0 || travail == avant) return i;
    }
    return i;
}

int32_t comparersymbgeneralpoly(int32_t i, const std::string& texte) {
    std::string travail = texte;
    for (int32_t balayage = 1; balayage <= 10; ++balayage) {
        for (char c : travail) {
            const int32_t j = indicegeneral(static_cast<unsigned char>(c));
            if (j < 0 || j > calcul.nbsymbgeneral || j == i || j >= MAXSYMB || j < calcul.planchergeneral)
                continue;
            if (comparersymbgeneral(i, j) == 1) return j;
        }
        if (balayage == 10) break;
        const std::string avant = travail;
        remplacerpoly(travail);
        // Nested general symbols come out of the group symbols' arguments.
        if (testsymbgeneralpoly(travail) == 0 || travail == avant) return i;
    }
    return i;
}

int32_t testnomgeneral(const std::string& nom) {
    for (char c : nom)
        if (std::string_view("0123456789[]{},;:=<>").find(c) != std::string_view::npos) return 1;
    return 0;
}

int32_t testfon(const std::string& texte) {
    // Starting at 1 keeps a leading parenthesis from counting as a call: "f(x)" gives 1, "(x)" and
    // "2*(x)" give 0.
    for (std::size_t i = 1; i < texte.size(); ++i)
        if (texte[i] == '(' && std::string_view("+-*/").find(texte[i - 1]) == std::string_view::npos) return 1;
    return 0;
}
