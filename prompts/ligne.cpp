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
    const int32_t ecrit = ecrirefichier(ligne, fichier);
    if (ecrit == 0) return 0;
    // The file keeps what it held either way.
    if (ecrit == 2)
        ecrireerreur("impossible d'\x82" "crire " + fichier + "\n");
    else
        ecrireerreur("impossible d'ouvrir " + fichier + " en \x82" "criture\n");
    return 1;
}
