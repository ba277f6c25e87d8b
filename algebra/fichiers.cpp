// The algebra programs' one-line file reader and writer.
#include "algebre.h"
#include "plateforme.h"

namespace {
// The characters a line may hold.
const std::size_t LIGNE_MAXIMUM = 255;
}  // namespace

int32_t lirepremiereligne(std::string& tampon, const std::string& chemin, defautligne& defaut) {
    defaut = defautligne::aucun;
    std::string contenu;
    // One character more than a line holds tells a longer line.
    if (!lirefichiertexte(chemin, contenu, LIGNE_MAXIMUM + 1)) {
        ecrireerreur("impossible d'ouvrir " + chemin + " en lecture\n");
        return 1;
    }
    // A CR alone ends the line as LF and CR LF do; the line end is kept as LF.
    const std::size_t fin = contenu.find_first_of("\r\n");
    const bool finvue = fin != std::string::npos;
    if (finvue) contenu = contenu.substr(0, fin) + "\n";
    // The text ends at a NUL byte, as a C buffer would.
    const std::size_t nul = contenu.find('\0');
    if (nul != std::string::npos) {
        contenu.resize(nul);
        defaut = defautligne::nul;
    }
    if (!finvue && contenu.size() > LIGNE_MAXIMUM) {
        contenu.resize(LIGNE_MAXIMUM);
        defaut = defautligne::troplongue;
    }
    if (!contenu.empty()) tampon = contenu;
    return 0;
}

int32_t lirepremiereligne(std::string& tampon, const std::string& chemin) {
    defautligne defaut = defautligne::aucun;
    return lirepremiereligne(tampon, chemin, defaut);
}

int32_t lirelignecomplete(std::string& tampon, const std::string& chemin, const std::string& quoi) {
    defautligne defaut = defautligne::aucun;
    std::string ligne;
    if (lirepremiereligne(ligne, chemin, defaut) != 0) return 1;
    // A line cut to what a line holds, or at a NUL as a C text would be, is
    // another line.
    if (defaut == defautligne::troplongue)
        echouer({"erreur : " + quoi + " d\x82passe " + texteentier(LIGNE_MAXIMUM) + " caract\x8Ares"});
    if (defaut == defautligne::nul)
        echouer({"erreur : " + quoi + " contient le caract\x8Are de code 0"});
    tampon = ligne;
    return 0;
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

int32_t verifierconsole() { return signalersortieperdue() ? 1 : 0; }
