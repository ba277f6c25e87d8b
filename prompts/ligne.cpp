// Reading the typed line and storing it in the exchange file.
#include "saisie.h"

#include "parole.h"
#include "plateforme.h"

bool lirelignesaisie(std::string& ligne) {
    ligne.clear();
    if (!lireligne(ligne, LONGUEURSAISIE)) return false;
    // The line is a C text: a NUL typed in it ends it.
    const std::size_t nul = ligne.find('\0');
    if (nul != std::string::npos) ligne.resize(nul);
    return true;
}

int32_t enregistrerligne(const std::string& ligne, const std::string& fichier) {
    if (ecrirefichier(ligne, fichier) == 0) return 0;
    ecrireerreur("impossible d'ouvrir " + fichier + " en \x82" "criture\n");
    return 1;
}
