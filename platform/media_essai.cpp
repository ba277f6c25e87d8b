// Test backend of the media players: nothing plays; a play that waits moves
// the virtual clock by the length of what it plays.
#include "appareils.h"
#include "interne.h"

namespace appareils {

void essaimediaattendre(Appareilmedia& a, uint64_t debutus) {
    uint64_t fin = a.finus;
    if (a.lisible) {
        const uint64_t duree = dureemediaus(a);
        if (fin > duree) fin = duree;
    } else if (fin == UINT64_MAX) {
        return;
    }
    if (fin > debutus) interne::avancerhorloge((fin - debutus) / 1000u);
}

}  // namespace appareils
