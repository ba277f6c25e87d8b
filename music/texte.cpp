// Small text helpers of the music code: numbers as atol reads them, cuts,
// lower-casing of A-Z only.
#include "musique.h"

int32_t lirenombre(const std::string& texte, std::size_t debut) {
    std::size_t i = debut;
    auto blanc = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < texte.size() && blanc(texte[i])) ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
    int64_t valeur = 0;
    while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9') {
        // Held at the 32-bit limits, as a 32-bit atol saturates.
        if (valeur <= INT32_MAX) valeur = valeur * 10 + (texte[i] - '0');
        ++i;
    }
    if (negatif) valeur = -valeur;
    if (valeur > INT32_MAX) valeur = INT32_MAX;
    if (valeur < INT32_MIN) valeur = INT32_MIN;
    return static_cast<int32_t>(valeur);
}

std::string couper(const std::string& texte, std::size_t maximum) {
    return texte.size() > maximum ? texte.substr(0, maximum) : texte;
}

std::string minuscules(const std::string& texte) {
    std::string r = texte;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}
