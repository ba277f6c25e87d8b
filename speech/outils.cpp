// Number reading shared by the settings and the bank index.
#include "outils.h"

#include <cstdint>

namespace outilsparole {

int32_t lirenombre(const std::string& texte, std::size_t debut) {
    std::size_t i = debut;
    auto blanc = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < texte.size() && blanc(texte[i])) ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    int64_t valeur = 0;
    constexpr int64_t plafond = int64_t{INT32_MAX} + 1;
    while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9') {
        if (valeur < plafond) valeur = valeur * 10 + (texte[i] - '0');
        ++i;
    }
    if (valeur > plafond) valeur = plafond;
    if (negatif) return static_cast<int32_t>(-valeur);
    return static_cast<int32_t>(valeur > INT32_MAX ? INT32_MAX : valeur);
}

std::string jusquanul(const std::string& texte) {
    const std::size_t nul = texte.find('\0');
    return nul == std::string::npos ? texte : texte.substr(0, nul);
}

}  // namespace outilsparole
