// Pages of a text file and lines of a text.
#include "parole.h"
#include "plateforme.h"

int32_t lirepage(std::string& dst, int32_t page, const std::string& chemin) {
    dst.clear();
    // Computed in 64 bits: a page far past the end is simply empty.
    const uint64_t saut = page > 1 ? (static_cast<uint64_t>(page) - 1) * TAILLEPAGE : 0;
    std::string contenu;
    if (!lirepartietexte(chemin, saut, TAILLEPAGE, contenu)) {
        afficherboite(chemin, "impossible d'ouvrir en lecture", BOITE_OUINONANNULER);
        return 0;
    }
    for (const char c : contenu)
        if (c != '\0') dst += c;  // a NUL counts as taken but adds nothing
    return static_cast<int32_t>(contenu.size());
}

int32_t lireligne(std::string& dst, int32_t n, const std::string& texte) {
    dst.clear();
    int32_t fins = 0;
    int32_t position = 0;
    for (const char c : texte) {
        if (c == '\0') break;
        ++position;
        const bool dedans = fins == n - 1;
        const auto octet = static_cast<unsigned char>(c);
        if (octet >= 1 && octet <= 31) {
            ++fins;
        } else if (dedans) {
            dst += c;
        }
        if (fins == n) return position;
    }
    return position + 1;
}
