// Test backend of the WAV sound: nothing is played; a sound played to its
// end moves the virtual clock by its length, and one played without waiting
// ends on the virtual clock too.
#include "appareils.h"
#include "interne.h"
#include "plateforme.h"

namespace appareils {

namespace {

struct Sonessai {
    bool actif = false;  // a sound started without waiting may still play
    uint64_t fin = 0;    // its end on the virtual clock
};

Sonessai& etat() {
    static Sonessai* s = new Sonessai;
    return *s;
}

}  // namespace

void essaisonjouer(const Infowav& info, bool attente) {
    Sonessai& s = etat();
    s.actif = false;
    const uint64_t duree = dureewavms(info);
    if (attente) {
        interne::avancerhorloge(duree);
    } else {
        s.actif = true;
        s.fin = horloge() + duree;
    }
}

void essaisonarreter() { etat().actif = false; }

void essaisonattendrefin() {
    Sonessai& s = etat();
    if (s.actif && horloge() < s.fin) interne::avancerhorloge(s.fin - horloge());
    s.actif = false;
}

}  // namespace appareils
