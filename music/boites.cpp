// Yes/No/Cancel boxes and the block reader.
#include "musique.h"
#include "plateforme.h"

int32_t demander(const std::string& texte, const std::string& titre) {
    // Returns 0 without a box, which callers can tell from a reply.
    if (texte.empty() && titre.empty()) return 0;
    return afficherboite(texte, titre, BOITE_OUINONANNULER);
}

int32_t demanderquitter(const std::string& texte, const std::string& titre) {
    int32_t reponse = demander(texte, titre);
    // Cancel leaves the program; the other replies go back to the caller.
    if (reponse == REPONSE_ANNULER) quitterimmediat(0);
    return reponse;
}

// Blocks count from 1: block 2 starts at byte 2048, and block 0 or a negative one is read as block
// 1. A result of 0 means a failed read or a block past the end.
int32_t lirebloc(std::string& destination, int32_t bloc, const std::string& chemin) {
    constexpr int64_t taille = 2048;
    destination.clear();
    // In 64 bits, so that a huge block number lies past the end of any file.
    int64_t debut = (static_cast<int64_t>(bloc) - 1) * taille;
    if (debut < 0) debut = 0;
    std::string contenu;
    if (!lirefichiertexte(chemin, contenu, static_cast<std::size_t>(debut + taille))) {
        afficherboite(chemin, "impossible d'ouvrir en lecture", BOITE_OUINONANNULER);
        return 0;
    }
    if (static_cast<int64_t>(contenu.size()) <= debut) return 0;
    int32_t compte = 0;
    for (std::size_t i = static_cast<std::size_t>(debut); i < contenu.size() && compte < taille; ++i) {
        ++compte;
        // Zero bytes are counted but not copied, so the result can exceed the length of
        // destination.
        if (contenu[i] != '\0') destination += contenu[i];
    }
    return compte;
}
