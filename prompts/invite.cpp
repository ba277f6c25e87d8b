// The one-line prompt: one prompt, one typed line, one exchange file.
#include "saisie.h"

#include "plateforme.h"

int32_t inviter(const std::string& invite, const std::string& fichier) {
    ecrireligne(invite);
    std::string ligne;
    // Input ended before any character: the file keeps what it held.
    if (!lirelignesaisie(ligne)) return 0;
    return enregistrerligne(ligne, fichier);
}
