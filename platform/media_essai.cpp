// Test backend of the media players: nothing plays; a play that waits moves
// the virtual clock by the file's length (0 when the file did not parse).
#include "appareils.h"
#include "interne.h"

namespace appareils {

void essaimediaattendre(Appareilmedia& a) {
    if (!a.lisible) return;
    interne::avancerhorloge(a.sequenceur ? a.dureeus / 1000u : dureewavms(a.wav));
}

}  // namespace appareils
