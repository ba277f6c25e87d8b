// The algebra programs' one-line file reader and writer.
#include "algebre.h"
#include "plateforme.h"

namespace {
// The characters a line may hold.
const std::size_t LIGNE_MAXIMUM = 255;
}  // namespace

int32_t lirepremiereligne(std::string& tampon, const std::string& chemin, bool& troplongue) {
    troplongue = false;
    std::string contenu;
    // One character more than a line holds tells a longer line.
    if (!lirefichiertexte(chemin, contenu, LIGNE_MAXIMUM + 1)) {
        ecrireerreur("impossible d'ouvrir " + chemin + " en lecture\n");
        return 1;
    }
    // The text ends at a NUL byte, as a C buffer would.
    std::size_t nul = contenu.find('\0');
    if (nul != std::string::npos) contenu.resize(nul);
    if (contenu.empty()) return 0;
    // A CR alone ends the line as LF and CR LF do; the line end is kept as LF.
    std::size_t fin = contenu.find_first_of("\r\n");
    if (fin == std::string::npos) {
        tampon = contenu.substr(0, LIGNE_MAXIMUM);
        troplongue = contenu.size() > LIGNE_MAXIMUM;
        return 0;
    }
    tampon = contenu.substr(0, fin) + "\n";
    return 0;
}

int32_t lirepremiereligne(std::string& tampon, const std::string& chemin) {
    bool troplongue = false;
    return lirepremiereligne(tampon, chemin, troplongue);
}

int32_t ecriretexte(const std::string& texte, const std::string& chemin) {
    const int ecrit = remplacerfichier(chemin, texte);
    if (ecrit == ECRITURE_FAITE) return 0;
    // A file that opened and could not be written (a full disk) is no file
    // that cannot be opened.
    ecrireerreur(ecrit == ECRITURE_ECHOUEE ? "impossible d'\x82" "crire " + chemin + "\n"
                                           : "impossible d'ouvrir " + chemin + " en \x82" "criture\n");
    return 1;
}

int32_t verifierconsole() {
    if (!sortieechouee()) return 0;
    ecrireerreur("erreur : impossible d'\x82" "crire sur la sortie standard\n");
    return 1;
}
