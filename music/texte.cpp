// Small text helpers of the music code: cuts, lower-casing of A-Z only.
#include "musique.h"

std::string couper(const std::string& texte, std::size_t maximum) {
    return texte.size() > maximum ? texte.substr(0, maximum) : texte;
}

std::string minuscules(const std::string& texte) {
    std::string r = texte;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}
