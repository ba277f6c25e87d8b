// What the platform layer's own files share: the journal, the clock, the
// settings read at start, and the hooks the exit paths call. Not for use
// outside platform/ (tests excepted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
// Reads the environment again and forgets what was derived from it (the
// journal's file, the box answers read so far). For tests that change the
// environment in-process.
void relirereglages();

// Appends one record {"p":..,"t":..,"e":evenement,<champs>} to the journal.
// `champs` is a JSON fragment without the leading comma (may be empty).
void journaliser(const char* evenement, const std::string& champs);
// A JSON string (quotes included) of a text in the program's code page.
std::string jsontexte(const std::string& octets);
// A JSON string of a text already in UTF-8 (invalid sequences become U+FFFD).
std::string jsonutf8(const std::string& utf8);
// Closes the journal's file (the next record opens it again).
void fermerjournal();

// Advances the virtual clock (test mode).
void avancerhorloge(uint64_t ms);
// Sets the process clock back to 0 (at start).
void remettrehorloge();

// Hooks of the device files for the two exit paths.
void sonfinnormale();      // lets an asynchronous sound play to its end
void sonfinimmediate();    // stops an asynchronous sound
void midifinimmediate();   // releases notes still sounding on open outputs

// ---------------------------------------------------------------- code pages

// The Unicode code point of a code page byte.
uint32_t pointcode(unsigned char octet, int pagecode);
// The code page byte of a code point, or -1 when the code page lacks it.
int octetpagecode(uint32_t point, int pagecode);
// Appends the UTF-8 form of a code point.
void ajouterutf8(std::string& sortie, uint32_t point);
// Decodes one UTF-8 character at `position` of `texte` (advancing it); -1 for
// an invalid or cut sequence (the position then moves by one byte).
int32_t lireutf8(const std::string& texte, std::size_t& position);
// A code page text made fit for a terminal: UTF-8, with control characters
// other than line end (LF, or CR LF) and tab shown visibly ("^[", "<9B>").
std::string pourterminal(const std::string& octets, int pagecode);

// Reads a file named by its native path (the environment's files), bypassing
// the mapping of the suite's names: at most its first 16 MiB.
bool lirefichiernatif(const std::string& natif, std::string& contenu);
// The replacing write of `remplacerfichier` on a native path.
int remplacerfichiernatif(const std::string& natif, const std::string& contenu);

// ---------------------------------------------------------------- boxes

// The two box backends: the answer chosen.
int boiteessai(int boutons);
int boiteterminal(const std::string& texte, const std::string& titre, int boutons);

// ---------------------------------------------------------------- clipboard

// The backends of the clipboard functions.
bool pressepapiersouvriressai();
bool pressepapierslireessai(std::string& texte);
bool pressepapiersecrireessai(const std::string& texte);
void pressepapiersvideressai();
bool pressepapiersouvrirreel();
bool pressepapierslirereel(std::string& texte);
bool pressepapiersecrirereel(const std::string& texte);
void pressepapiersviderreel();

// ---------------------------------------------------------------- processes

// The native file of a program named as the suite names it, or empty when it
// cannot be found.
std::string trouverprogramme(const std::string& nom);
// The folder holding the suite's programs (that of the running program).
std::string dossierprogrammes();

// Starts `argv` (native strings; argv[0] the file run) detached from this
// process: it survives its starter and leaves no zombie. True when it started.
bool lancerdetache(const std::vector<std::string>& argv);
// Runs `argv` and waits: its exit status, or -1 when it could not be started
// or ended by a signal.
int32_t executerattendre(const std::vector<std::string>& argv);
// Runs `argv` with `entree` on its standard input and collects at most
// `maximum` bytes of its standard output; killed after `limitems`. Its exit
// status, or -1 (not started, killed, or signal).
int32_t executercapture(const std::vector<std::string>& argv, const std::string& entree,
                        std::string& sortie, std::size_t maximum, uint32_t limitems);

// Writes every byte of `octets` to the descriptor (short writes resumed);
// false when a write fails.
bool ecriretout(int fd, const std::string& octets);

}  // namespace interne
