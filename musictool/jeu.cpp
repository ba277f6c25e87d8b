// The plays the interpreter and the commands share: a tablature played once,
// the device test, the trace box.
#include "musique.h"
#include "outilmusique.h"
#include "plateforme.h"

namespace {
const char* const inutilisable = "votre environnement ne supporte pas ce midi mapper";
}

// The device is closed first, so that ouvrirmidi starts anew, and closed again on both ways out. A
// polyphonie of 0 after opening counts as an unusable device: the box is shown and the text is not
// analysed.
int32_t jouertab(const std::string& texte) {
    fermermidi();
    ouvrirmidi();
    if (musique.polyphonie == 0) {
        demanderquitter("", inutilisable);
        fermermidi();
        return 0;
    }
    listenotes hauteurs{};
    listedurees durees{};
    listemodes modes{};
    listemarques marques{};
    std::string annonce;
    analyserindi(texte, "", 1, 100, annonce, hauteurs, durees, modes, marques);
    fermermidi();
    return 0;
}

// The device is still open on return; executerarguments closes it after its last argument.
int32_t testermidi() {
    ouvrirmidi();
    if (musique.polyphonie == 0) demanderquitter("", inutilisable);
    return 0;
}

int32_t montrertrace(const std::string& texte, const std::string& titre) {
    if (musique.modetrace == 1) afficherboite(texte, titre, BOITE_OKINFO);
    return musique.modetrace;
}
