// The outside phoneme generator: request file, start, reply file.
#include "parole.h"
#include "plateforme.h"

int32_t phonetiser(std::string& texte) {
    const std::string demande = "phr.prv";
    const std::string reponse = "phr.pho";
    // A request that could not be written (its box says so) is not handed
    // over: the generator would answer an older one. The text is then spoken
    // as prepared, as when the generator cannot be started.
    if (ecrirebinaire(texte, static_cast<int32_t>(texte.size()), demande) != 0) return 0;
    // A reply left by an earlier run must never be taken for this one.
    supprimerfichier(reponse);
    if (lancerprogramme(parole.generateur) <= 31) return 0;
    constexpr uint32_t pas = 20;
    const uint64_t debut = horloge();
    std::string precedent;
    bool vu = false;
    for (;;) {
        std::string contenu;
        if (lirefichiertexte(reponse, contenu, 4096)) {
            // The reply is taken once the generator has ended its line, or
            // once it has stopped growing.
            if (contenu.find('\n') != std::string::npos || (vu && contenu == precedent && !contenu.empty())) break;
            vu = true;
            precedent = contenu;
        }
        if (horloge() - debut >= parole.delaigenerateurms) break;
        attendrems(pas);
    }
    lirefichier(texte, reponse);
    return 0;
}
