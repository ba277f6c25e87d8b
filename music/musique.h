// Music text and MIDI playback of sorvane: message boxes and block reader,
// the music state, the tablature parsers, the MIDI device layer and players,
// the scale tables and the announcing player.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "parole.h"

// ---------------------------------------------------------------- lists

// A pitch list: byte 0 the note count (read as a signed byte), bytes 1..n the
// pitches (12 x octave + semitone + transposition, 8 bits; 0 is a rest).
using listenotes = std::array<uint8_t, 2048>;
// A duration list: element 0 the count, then duration codes (value x 1000).
using listedurees = std::array<int32_t, 2048>;
// Articulation per note: 0 normal, 1 legato, 2 staccato, 3 tenu.
using listemodes = std::array<uint8_t, 2048>;
// Mark per note: 0 none, an ornament letter, or a chord bracket.
using listemarques = std::array<uint8_t, 2048>;

// ---------------------------------------------------------------- state

struct etatmusique {
    int32_t modetrace = 0;
    int32_t mapper = 0;         // index of the MIDI output device to open
    int32_t sortiemidi = -1;    // open output handle, -1 when closed
    int32_t dur = 0;            // current note value
    int8_t octa = 0;            // current default octave
    int8_t voix = 0;
    int32_t mesuredeb = 0, mesurefin = 0;
    int32_t rep = 0;
    int8_t ton = 0;             // key, semitones above c
    int8_t trans = 0;           // transposition added to parsed pitches
    int8_t deg = 0;
    int32_t tempo = 0;          // quarter notes per minute
    int32_t mesure = 0;         // bar lines found by the last reading parse
    int32_t num = 0, den = 0;   // time signature (stored only)
    int32_t polyphonie = 0;     // 0 marks an unusable device
    int32_t canal = 0;
    int32_t vol = 0;
    int32_t instru = 0;
    std::string arma;           // key signature, at most 79 characters
    std::string fictab;         // current tablature file, at most 79
    std::string indi;           // reading options, at most 79
    std::string info;           // harmony information, at most 2047
    std::string tabcourante;    // current tablature, at most 2047
    listenotes gamme{};
    listenotes accord{};
    listedurees rythme{};
    std::array<int32_t, 2048> mesures{};
    int32_t unite = 0;          // ABC unit note as a note value
};

// The process's one music state.
extern etatmusique musique;

// Limits of the state's text fields.
constexpr std::size_t LONGUEURCOURTE = 79;
constexpr std::size_t LONGUEURTEXTE = 2047;

// Text cut to `maximum` bytes.
std::string couper(const std::string& texte, std::size_t maximum);

// Bytes A-Z lowered; every other byte kept.
std::string minuscules(const std::string& texte);

// ---------------------------------------------------------------- boxes, blocks

// Yes/No/Cancel box (texte, titre): 0 when both are empty (nothing shown),
// else 6, 7 or 2.
int32_t demander(const std::string& texte, const std::string& titre);
// The same box; Cancel ends the whole process at once with status 0.
int32_t demanderquitter(const std::string& texte, const std::string& titre);
// Block `bloc` (2048 characters from (bloc - 1) x 2048) of a text file into
// `destination`; the count of characters read (a NUL counts but is not kept).
// A file that cannot be opened shows a box and gives 0.
int32_t lirebloc(std::string& destination, int32_t bloc, const std::string& chemin);

// ---------------------------------------------------------------- defaults, settings

int32_t initmusique();
// Reads "\konet\mididyna.ini" into the state; `texte` receives its first
// 2048 characters. Result: code of the last key found, 0 when none.
int32_t liremididyna(std::string& texte, std::string& reste);

// ---------------------------------------------------------------- tablature

// Parses a tablature into pitches and durations; result: bar lines, 8 bits.
// Semitones of a note letter above c ("c" 0 ... "b" 11), -1 for no letter.
int32_t demiton(char c);
int32_t analysertab(const std::string& texte, listenotes& hauteurs, listedurees& durees);
// The same parse; `silences` tells, for each entry in order, whether the text
// wrote it as a rest ("p" without an accidental): a note can sound at pitch 0
// too.
int32_t analysertab(const std::string& texte, listenotes& hauteurs, listedurees& durees,
                    std::vector<bool>& silences);
// Applies one indication (letter, text) and gives its label.
int32_t traiterindication(const std::string& lettre, std::string& texte, std::string& libelle);
// Writes the key signature's accidentals into a text, and takes its
// key-signature indications out. For the reading parse (`lecture`) an "m" and
// the character after it (its articulation and ornament marks) are copied
// unchanged, and so are the key-signature indications, for the reading to
// show them where they stand.
int32_t appliquerarmature(const std::string& texte, std::string& resultat, bool lecture = false);

// Parses a tablature with reading options and plays the range debut..fin
// (notes, or measures when options hold "m"). Result: the No or Cancel answer
// that stopped it, or the announcing player's result.
int32_t analyserindi(const std::string& texte, const std::string& options, int32_t debut,
                     int32_t fin, std::string& annonce, listenotes& hauteurs,
                     listedurees& durees, listemodes& modes, listemarques& marques);

// Counts, as the reading parse reads the text, the notes up to the end of
// each measure into `mesures` (element m for measure m, element 0 is 0, 0
// past the last measure), without playing and leaving the music state as it
// was. The measures run to the last one that holds a note or an indication
// whose letter is in `options` (a last measure without a closing bar line
// included). Result: the number of measures; `notes` the number of notes.
int32_t compterunites(const std::string& texte, std::array<int32_t, 2048>& mesures,
                      int32_t& notes, const std::string& options = "");

// Plays `tabcourante` on the device that "\konet\midiinit.dev" names, as
// `indi` asks: empty, notes `mesuredeb` to `mesurefin` silently; a single
// blank, the measure-by-measure navigation; option letters, unit by unit
// with announcements. The output stays open. Result 0.
int32_t jouertabcourante();

// ---------------------------------------------------------------- MIDI output

// Opens device `mapper`: the number of devices, or -1 when unusable.
int32_t ouvrirmidi();
// Closes the output when it is open.
void fermermidi();
uint32_t composermessage(int32_t statut, int32_t d1, int32_t d2);
int32_t calculeroctave(int32_t hauteur);
uint32_t enfoncernote(int32_t hauteur);
uint32_t relachernote(int32_t hauteur);
uint32_t changerinstru(int32_t instru);
// Blocks for the length of a duration code at the current tempo.
uint32_t attendre(uint32_t code);
int32_t jouerintervalles(int32_t depart, const listenotes& intervalles, const listedurees& durees);
int32_t plaqueraccord(int32_t depart, const listenotes& intervalles, const listedurees& durees);
int32_t jouerliste(int32_t base, const listenotes& hauteurs, const listedurees& durees);
// Step `index` (1-based, any value) of a scale that goes on by octaves past
// either end of its list: past its last note, note i + n is note i an octave
// up (n the notes of its top octave); before its first, note i - m is note i
// an octave down (m the notes of its bottom octave). Result: the note of the
// list to take (0 for an empty list); `octaves` the octaves to add to it.
int32_t placerdanslagamme(const listenotes& gamme, int32_t index, int32_t& octaves);
// A chord of scale steps from degree `degre`, the scale going on by octaves.
int32_t construireaccord(int32_t base, int32_t degre, const listenotes& gamme,
                         const listenotes& intervalles, listenotes& accord);
int32_t ajouterlistes(const listenotes& a, const listenotes& b, listenotes& somme);
int32_t affichererreurmidi(uint32_t code, const std::string& contexte);

// ---------------------------------------------------------------- dictionary

// The rest of the first line of the dictionary `chemin` that holds `cle`,
// its line end included, into `resultat`; result its length, 0 when no line
// holds it (a missing dictionary shows a box that Cancel ends the program
// with).
int32_t chercherdic(const std::string& cle, std::string& resultat, const std::string& chemin);
// Takes the groups "[...]" and "{...}" out of `texte`; each blank-separated
// word of a group is looked up as "[word]": its key goes to `cles` ("[w]" or
// "{w}" as the group was written), its translation to `traductions` ("(t)"
// for a bracket group, t for a brace group). Result 0.
int32_t traduiretab(std::string& texte, std::string& cles, std::string& traductions,
                    const std::string& chemin);

// ---------------------------------------------------------------- scales

// Each copies the scale text of key `ton` (0..11) into destination; any other
// key leaves it unchanged. Result 0.
int32_t gammemajeure(std::string& destination);
int32_t gammenaturelle(std::string& destination);
int32_t gammeharmonique(std::string& destination);
int32_t gammemelodique(std::string& destination);
int32_t gammeparton(std::string& destination);
int32_t gammebluesmineure(std::string& destination);
int32_t gammebluesmajeure(std::string& destination);
// Writes a pitch list as tablature, octave steps relative to `octa`.
int32_t ecriretab(const listenotes& hauteurs, std::string& texte);

// ---------------------------------------------------------------- announcing player

int32_t jouerannonce(int32_t base, const std::string& options, const listenotes& hauteurs,
                     const listedurees& durees, const listemodes& modes,
                     const listemarques& marques);
int32_t annoncermode(int32_t mode);
int32_t annoncermarque(int32_t marque);
int32_t annoncernote(int32_t hauteur, int32_t code);
int32_t annoncervaleur(int32_t code);
