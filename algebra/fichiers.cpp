// The algebra programs' one-line file reader and writer.
#include "algebre.h"
#include "plateforme.h"

int32_t lirepremiereligne(std::string& tampon, const std::string& chemin) {
    std::string contenu;
    if (!lirefichiertexte(chemin, contenu, 255)) {
        ecrireerreur("impossible d'ouvrir " + chemin + " en lecture\n");
        return 1;
    }
    // The text ends at a NUL byte, as a C buffer would.
    std::size_t nul = contenu.find('\0');
    if (nul != std::string::npos) contenu.resize(nul);
    if (contenu.empty()) return 0;
    std::size_t fin = contenu.find('\n');
    tampon = fin == std::string::npos ? contenu : contenu.substr(0, fin + 1);
    return 0;
}

int32_t ecriretexte(const std::string& texte, const std::string& chemin) {
    if (!ecrirefichiertexte(chemin, texte)) {
        ecrireerreur("impossible d'ouvrir " + chemin + " en \x82" "criture\n");
        return 1;
    }
    return 0;
}
