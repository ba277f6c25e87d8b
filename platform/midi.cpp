// MIDI output: handles, the lost and refused messages, the journal, and the
// notes still sounding on each handle (released at an immediate exit). The
// backend is the ALSA sequencer, or the test devices in test mode.
#include <bitset>
#include <cstdio>
#include <map>

#include "appareils.h"
#include "interne.h"
#include "plateforme.h"

namespace {

// What the program holds for one open output. midiouvrir fills it and stores it under its handle;
// envoyer then keeps `notes` in step with what is sent, so that midifinimmediate knows which notes
// to release.
struct Poigneemidi {
    uint32_t appareil = 0;
    appareils::Destinationmidi destination;
    std::bitset<16 * 128> notes;  // channel * 128 + pitch
};

struct Etatmidi {
    std::map<int32_t, Poigneemidi> ouvertes;
    int32_t prochaine = 1;  // handles are never given twice
};

// Allocated at first use and never deleted, so the open handles can still be read while the
// process is ending.
Etatmidi& etat() {
    static Etatmidi* e = new Etatmidi;
    return *e;
}

// The four characters of `t` hold a space, two digits and the closing null. The bytes 0x90, 0x3C,
// 0x40 give "90 3c 40"; no bytes give an empty text.
std::string hex(const uint8_t* octets, std::size_t n) {
    std::string texte;
    char t[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(t, sizeof t, i ? " %02x" : "%02x", octets[i]);
        texte += t;
    }
    return texte;
}

void journaloctets(const char* op, int32_t poignee, const uint8_t* octets, std::size_t n) {
    interne::journaliser("midi", std::string("\"op\":\"") + op + "\",\"octets\":\"" +
                                     hex(octets, n) + "\",\"poignee\":" + std::to_string(poignee));
}

// Sends through the backend (nothing in test mode) and journals it.
void envoyer(int32_t numero, Poigneemidi& p, const uint8_t* octets, std::size_t n) {
    if (!modeessai()) appareils::alsamidienvoyer(p.destination, octets, n);
    const uint8_t type = octets[0] & 0xF0;
    if (type == 0x90 || type == 0x80) {
        // Only note messages reach this point, and they have three bytes, so reading octets[1] and
        // octets[2] is within bounds. 92 3c 40 sets bit 2 * 128 + 60 = 316, and 92 3c 00 clears
        // it, since a note-on of velocity 0 is a release. A pitch above 127 would land in the next
        // channel's bits; midienvoyer refuses it beforehand.
        const std::size_t note = (octets[0] & 0x0Fu) * 128u + octets[1];
        p.notes.set(note, type == 0x90 && octets[2] > 0);
    }
    journaloctets("envoi", numero, octets, n);
}

}  // namespace

uint32_t midinombre() {
    if (modeessai()) return static_cast<uint32_t>(appareils::essaimidiappareils().size());
    return appareils::alsamidinombre();
}

int32_t midipolyphonie(uint32_t id) {
    if (!modeessai()) return appareils::alsamidipolyphonie(id);
    const std::vector<int32_t> liste = appareils::essaimidiappareils();
    // With "32,0", id 0 gives 32 and id 1 gives 0; id 2 is past the list and gives 0 too.
    return id < liste.size() ? liste[id] : 0;
}

int32_t midiouvrir(uint32_t id) {
    Poigneemidi p;
    p.appareil = id;
    uint32_t resultat;
    if (modeessai())
        resultat = id < appareils::essaimidiappareils().size() ? 0 : 2;
    else
        resultat = appareils::alsamidiouvrir(id, p.destination);
    // Stays -1 when the open fails. The journal record below is written in both cases, with the
    // code that miditexteerreur can put into words.
    int32_t numero = -1;
    if (resultat == 0) {
        Etatmidi& e = etat();
        numero = e.prochaine;
        if (e.prochaine < INT32_MAX) ++e.prochaine;
        e.ouvertes[numero] = p;
    }
    interne::journaliser("midi", "\"op\":\"ouvrir\",\"id\":" + std::to_string(id) +
                                     ",\"resultat\":" + std::to_string(resultat) +
                                     ",\"poignee\":" + std::to_string(numero));
    return numero;
}

void midienvoyer(int32_t poignee, uint32_t message) {
    // The lowest byte is the status: 0x00403C90 becomes 90 3c 40.
    const uint8_t octets[3] = {static_cast<uint8_t>(message & 0xFF),
                               static_cast<uint8_t>(message >> 8 & 0xFF),
                               static_cast<uint8_t>(message >> 16 & 0xFF)};
    // The status decides how many bytes count. For 0xC0 there is one data byte, so n is 2 and the
    // third byte is neither checked, sent nor journaled.
    const int nd = appareils::octetsdonnees(octets[0]);
    // A status that cannot stand in a short message shows all three bytes.
    const std::size_t n = nd < 0 ? 3 : static_cast<std::size_t>(1 + nd);
    Etatmidi& e = etat();
    auto it = e.ouvertes.find(poignee);
    // The handle is looked up before the bytes are judged, so a malformed message to a closed
    // handle is journaled as "perdu", not as "refus".
    if (it == e.ouvertes.end()) {
        journaloctets("perdu", poignee, octets, n);
        return;
    }
    bool valide = nd >= 0;
    for (std::size_t i = 1; i < n; ++i)
        if (octets[i] > 127) valide = false;
    if (!valide) {
        journaloctets("refus", poignee, octets, n);
        return;
    }
    envoyer(poignee, it->second, octets, n);
}

void midifermer(int32_t poignee) {
    Etatmidi& e = etat();
    auto it = e.ouvertes.find(poignee);
    const bool ouverte = it != e.ouvertes.end();
    if (ouverte) {
        // Must come before the erase, because the destination lives in the map entry.
        if (!modeessai()) appareils::alsamidifermer(it->second.destination);
        e.ouvertes.erase(it);
    }
    interne::journaliser("midi", std::string("\"op\":\"fermer\",\"poignee\":") +
                                     std::to_string(poignee) + ",\"resultat\":" +
                                     (ouverte ? "0" : "5"));
}

std::string miditexteerreur(uint32_t code) {
    switch (code) {
        case 0: return "pas d'erreur";
        case 1: return "erreur non precisee";
        case 2: return "numero de peripherique MIDI hors limites";
        case 3: return "pilote non active";
        case 4: return "peripherique MIDI deja utilise";
        case 5: return "invalid handle";
        case 6: return "aucun pilote MIDI installe";
        case 7: return "memoire insuffisante";
        case 8: return "fonction non prise en charge";
        case 11: return "parametre invalide";
        case 64: return "en-tete de donnees non prepare";
        case 65: return "des donnees sont encore en cours de lecture";
        case 66: return "aucune configuration MIDI";
        case 67: return "peripherique MIDI occupe";
        case 68: return "message MIDI invalide";
        case 69: return "sortie MIDI inexistante";
        default: return "erreur MIDI inconnue";
    }
}

namespace interne {

// Releases each note still marked as sounding by sending a note-off through envoyer, which also
// clears its bit and journals it. The handles stay open and the map is not changed, so the loop's
// iterators hold; a second call finds no notes left.
void midifinimmediate() {
    Etatmidi& e = etat();
    for (auto& [numero, p] : e.ouvertes) {
        for (std::size_t note = 0; note < p.notes.size(); ++note) {
            if (!p.notes.test(note)) continue;
            // Undoes the index made in envoyer: bit 316 gives 0x80 | 2 = 0x82 and pitch 60. The
            // division binds tighter than the bitwise or.
            const uint8_t octets[3] = {static_cast<uint8_t>(0x80 | note / 128),
                                       static_cast<uint8_t>(note % 128), 0};
            envoyer(numero, p, octets, 3);
        }
    }
}

}  // namespace interne
