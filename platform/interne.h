// What the platform layer's own files share: the journal, the clock, the
// settings read at start, and the hooks the exit paths call. Not for use
// outside platform/ (tests excepted).
#pragma once

#include <cstdint>
#include <string>

namespace interne {

// Settings read once at start from the environment.
struct Reglagesplateforme {
    std::string racine;        // OREILLE_RACINE (native folder)
    char lecteur = 'c';        // OREILLE_LECTEUR
    bool essai = false;        // OREILLE_MODE=essai
    std::string journal;       // OREILLE_JOURNAL (empty: none)
    std::string reponses;      // OREILLE_REPONSES
    std::string midi = "32";   // OREILLE_MIDI
    bool midifixe = false;     // OREILLE_MIDI was set
    std::string pressepapiers; // OREILLE_PRESSEPAPIERS
};
const Reglagesplateforme& reglagesplateforme();

// Appends one record {"p":..,"t":..,"e":evenement,<champs>} to the journal.
// `champs` is a JSON fragment without the leading comma (may be empty).
void journaliser(const char* evenement, const std::string& champs);
// A JSON string (quotes included) of a text in the program's code page.
std::string jsontexte(const std::string& octets);
// A JSON string of a text already in UTF-8.
std::string jsonutf8(const std::string& utf8);

// Advances the virtual clock (test mode).
void avancerhorloge(uint64_t ms);

// Hooks of the device files for the two exit paths.
void sonfinnormale();      // lets an asynchronous sound play to its end
void sonfinimmediate();    // stops an asynchronous sound
void midifinimmediate();   // releases notes still sounding on open outputs

}  // namespace interne
