// Reading the typed line and storing it in the exchange file.
#include "saisie.h"

#include "parole.h"
#include "plateforme.h"

int32_t lirelignesaisie(std::string& ligne) {
    ligne.clear();
    bool troplongue = false;
    if (!lireligne(ligne, LONGUEURSAISIE, troplongue)) return FINSAISIE;
    // A line stored cut, or ended at a NUL as a C text would be, is not the
    // line typed.
    if (troplongue) {
        ecrireerreur("erreur : la ligne entr\x82" "e d\x82passe " + std::to_string(LONGUEURSAISIE) +
                     " caract\x8Ares\n");
        return REFUSSAISIE;
    }
    if (ligne.find('\0') != std::string::npos) {
        ecrireerreur("erreur : la ligne entr\x82" "e contient le caract\x8Are de code 0\n");
        return REFUSSAISIE;
    }
    return LIGNESAISIE;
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

int32_t saisirligne(const std::string& fichier) {
    // A prompt that did not reach the user asks for nothing.
    if (signalersortieperdue()) return 1;
    std::string ligne;
    switch (lirelignesaisie(ligne)) {
        case FINSAISIE: return 0;  // the file keeps what it held
        case REFUSSAISIE: return 1;
        default: return enregistrerligne(ligne, fichier);
    }
}
