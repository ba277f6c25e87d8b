// The MIDI device layer: opening the output named by `mapper`, the three
// short messages, and the timed wait of a duration code.
#include <algorithm>
#include <cstdio>

#include "musique.h"
#include "plateforme.h"

namespace {

// Opens device `mapper` (past the last device, the one after it) into the
// state; false when it cannot be opened.
bool ouvrirappareil(uint32_t& n) {
    n = midinombre();
    uint32_t id = 0;
    int32_t voix = 0;
    for (id = 0; id < n; ++id) {
        voix = midipolyphonie(id);
        if (musique.mapper >= 0 && id == static_cast<uint32_t>(musique.mapper)) break;
    }
    musique.sortiemidi = midiouvrir(id);
    if (musique.sortiemidi < 0) {
        musique.sortiemidi = -1;
        musique.polyphonie = 0;
        return false;
    }
    musique.polyphonie = voix;
    return true;
}

}  // namespace

int32_t ouvrirmidi() {
    // A handle still open is closed first: a second open of one device fails.
    fermermidi();
    uint32_t n = 0;
    if (!ouvrirappareil(n)) return -1;
    if (musique.polyphonie == 0) return -1;
    musique.canal = 1;
    musique.vol = 127;
    musique.instru = 0;
    musique.dur = 4;
    musique.trans = 0;
    musique.tempo = 60;
    musique.octa = 3;
    musique.mesure = 0;
    musique.arma.clear();
    return static_cast<int32_t>(n);
}

void fermermidi() {
    if (musique.sortiemidi >= 0) midifermer(musique.sortiemidi);
    musique.sortiemidi = -1;
}

uint32_t composermessage(int32_t statut, int32_t d1, int32_t d2) {
    return (static_cast<uint32_t>(statut) & 0xFFu) | ((static_cast<uint32_t>(d1) & 0xFFu) << 8) |
           ((static_cast<uint32_t>(d2) & 0xFFu) << 16);
}

namespace {

// The channel is kept to its 4 bits so that no other message kind is formed.
int32_t statut(int32_t type) { return type + (musique.canal & 0x0F); }

int32_t borne7(int32_t v) { return std::clamp(v, 0, 127); }

// A pitch outside 0..127 is no MIDI note: nothing is sent for it.
bool hauteurvalide(int32_t hauteur) { return (static_cast<uint32_t>(hauteur) & 0xFFu) <= 127; }

}  // namespace

int32_t calculeroctave(int32_t hauteur) {
    int32_t h = static_cast<int8_t>(static_cast<uint8_t>(hauteur));
    musique.octa = static_cast<int8_t>(h / 12);
    return h;
}

uint32_t enfoncernote(int32_t hauteur) {
    // A note played after a play closed the output opens it again as it was
    // left, with the current instrument, instead of being lost.
    uint32_t n = 0;
    if (musique.sortiemidi < 0 && hauteurvalide(hauteur) && midinombre() > 0 && ouvrirappareil(n))
        changerinstru(musique.instru);
    uint32_t m = composermessage(statut(0x90), hauteur, borne7(musique.vol));
    if (hauteurvalide(hauteur)) midienvoyer(musique.sortiemidi, m);
    return m;
}

uint32_t relachernote(int32_t hauteur) {
    uint32_t m = composermessage(statut(0x80), hauteur, 0);
    if (hauteurvalide(hauteur)) midienvoyer(musique.sortiemidi, m);
    return m;
}

uint32_t changerinstru(int32_t instru) {
    uint32_t m = composermessage(statut(0xC0), borne7(instru), 0);
    midienvoyer(musique.sortiemidi, m);
    return m;
}

uint32_t attendre(uint32_t code) {
    uint32_t ms = 1000;
    if (code != 0 && musique.tempo != 0) {
        ms = (240000000u / code) / static_cast<uint32_t>(musique.tempo);
        if (ms > 4000) ms = 4000;
    }
    attendrems(ms);
    return ms;
}

int32_t affichererreurmidi(uint32_t code, const std::string& contexte) {
    afficherboite("", contexte, BOITE_OUINONANNULER);
    afficherboite("", couper(miditexteerreur(code), 512), BOITE_OUINONANNULER);
    char message[64];
    if (code == 0)
        std::snprintf(message, sizeof message, "%u pas d'erreur\n", code);
    else if (code == 5)
        std::snprintf(message, sizeof message, "invalid handle");
    else
        std::snprintf(message, sizeof message, "%u erreur\n", code);
    afficherboite("", message, BOITE_OUINONANNULER);
    return static_cast<int32_t>(code);
}
