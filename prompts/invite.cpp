// The one-line prompt: one prompt, one typed line, one exchange file.
#include "saisie.h"

#include "plateforme.h"

int32_t inviter(const std::string& invite, const std::string& fichier) {
    ecrireligne(invite);
    return saisirligne(fichier);
}
