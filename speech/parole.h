// Speech output engine and the helpers every program shares.
//
// The engine turns a line of French text (code page 1252 bytes) into speech by
// playing the units of a sound bank and voice files, or records what it would
// say into one WAV file with a text index. It is built into two programs whose
// small differences are a run-time profile held in `parole.profil`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- shared helpers

// Copies `nb` characters of `texte` from the 1-based position `debut` into
// `destination` (fewer when the text ends first; empty when `debut` or `nb` is
// below 1 or the text is shorter than `debut`). The text ends at its first NUL.
// Result 0 when all `nb` were copied, 1 otherwise.
uint8_t souschaine(std::string& destination, const std::string& texte, int32_t debut, int32_t nb);

// The signed decimal number at `debut` of a text, read as atol reads it:
// leading blanks and a sign allowed, 0 when no digit follows, held within the
// 32-bit range.
int32_t lirenombreentier(const std::string& texte, std::size_t debut = 0);

// Reads the first line of a text file into `tampon`: at most 510 characters,
// the line end kept when it fits. Result 0 when the file opened (an empty file
// leaves `tampon` as it was), 1 when it cannot be opened (`tampon` untouched).
int32_t lirefichier(std::string& tampon, const std::string& chemin);

// Reads the first line of a text file whole or not at all: at most `limite`
// characters before its line end (kept). LIGNELUE with the line in `tampon`
// (empty for an empty file); otherwise `tampon` is untouched: LIGNEILLISIBLE
// when the file cannot be opened, LIGNETROPLONGUE when the line goes on past
// `limite` characters, LIGNEAVECNUL when a NUL byte stands in it.
enum : int32_t { LIGNELUE = 0, LIGNEILLISIBLE = 1, LIGNETROPLONGUE = 2, LIGNEAVECNUL = 3 };
int32_t lirelignebornee(std::string& tampon, const std::string& chemin, std::size_t limite);

// Replaces the file with `texte`, nothing added. Result 0, 1 when the file
// cannot be opened for writing, 2 when it was opened and the write failed (a
// full disk); the old file is kept whole on failure.
int32_t ecrirefichier(const std::string& texte, const std::string& chemin);

// ---------------------------------------------------------------- settings

// The speech settings of the process. Every string holds at most
// LONGUEURCHAMP characters (set them through `fixerchamp`).
struct reglages {
    int32_t isel = 0;    // input selection: 0 keyboard, 1 file, 2 console output
    int32_t imode = 0;   // text mode
    int32_t ivoix = 0;   // voice byte, written into bytes 25 and 29 of WAV headers
    int32_t iparle = 0;  // speaking mode
    int32_t ilang = 0;   // voice slot
    int32_t ipos = 0;    // reader: start column within the page
    int32_t iligne = 0;  // reader: current line
    int32_t ipage = 0;   // reader: current page
    std::string listeind;  // marks of link records: opening, start, end
    std::string listesep;  // separator characters
    std::string chembase;  // base directory of the voice files
    std::string chemvoix;  // voice directory (set by `choisirvoix`)
    std::string ficlec;    // the reader's document
};

constexpr std::size_t LONGUEURCHAMP = 79;

// Which program the engine is built into.
enum profilmoteur : uint8_t {
    PROFIL_SORVANE = 0,
    PROFIL_READALOUD = 1,
};

// The engine's state: one per process.
struct etatparole {
    profilmoteur profil = PROFIL_SORVANE;
    reglages reg;
    // Command line of the outside phoneme generator, and how long to wait for
    // its reply file.
    std::string generateur = "sayplan.exe";
    uint32_t delaigenerateurms = 10000;
};

extern etatparole parole;

// Stores `valeur` into a settings string, cut to LONGUEURCHAMP characters.
void fixerchamp(std::string& champ, const std::string& valeur);

// The default separator list (67 characters).
std::string listesepdefaut();

// Sets the music tool's defaults; result 1.
int32_t initreglages();

// Sets the reader's defaults, then reads page 1 of the settings file `chemin`
// and applies it. Result 1 when the page held at least one character, else 0.
int32_t chargerreglages(const std::string& chemin);

// Applies a settings text; `reste` receives what of the text remains to be
// spoken. Result: 0 no key, 1 a path key other than "ficlec=" or a number key
// "isel=" to "ilang=", 2 "iligne=", 3 "ipos=" or "ipage=", 4 "ficlec=".
int32_t lirereglages(const std::string& texte, std::string& reste);

// Sets `chemvoix` from `chembase` and the voice slot; result 0.
int32_t choisirvoix(int32_t ilang);

// ---------------------------------------------------------------- sound bank

constexpr int32_t TAILLEBANQUE = 100000;   // bytes of the bank and sound buffers
constexpr int32_t MAXUNITES = 200;
constexpr int32_t MAXNOMS = 511;           // characters of names with their blanks
constexpr int32_t BANQUEIMPOSSIBLE = -2;   // a bank file cannot be opened
constexpr int32_t INDEXINVALIDE = -1;      // malformed or too large index

// A loaded sound bank: the samples file (TAILLEBANQUE bytes, header first),
// the unit names each followed by a blank, and the sizes (element 0 the count,
// then each unit's size, its 44-byte header included).
struct banquesonore {
    std::string echantillons = std::string(TAILLEBANQUE, '\x80');
    std::string noms;
    std::array<int32_t, MAXUNITES + 1> tailles{};
};

// Loads "<prefixe>pho.wav" and "<prefixe>pho.ind" (in the reader's profile it
// first loads the settings file "<prefixe>dyna.ini"). Result: BANQUEIMPOSSIBLE,
// INDEXINVALIDE or the number of units.
int32_t chargerbanque(const std::string& prefixe, banquesonore& banque);

// Reads a bank index: BANQUEIMPOSSIBLE, INDEXINVALIDE, or the number of units.
int32_t lireindex(std::string& noms, const std::string& chemin,
                  std::array<int32_t, MAXUNITES + 1>& tailles);

// The size (header included) of the unit named `mot`, 0 when there is none;
// `dst` receives its samples.
int32_t extraireunite(const std::string& mot, const banquesonore& banque, std::string& dst);

// Builds in `dst` (a TAILLEBANQUE-byte buffer whose first 44 bytes hold a WAV
// header) the image of total size `n` from the samples `src`; returns n as used.
int32_t construirewav(std::string& dst, const std::string& src, int32_t n);

// Loads a file (at most 99999 bytes) into the start of `son`; the voice byte
// goes into bytes 25 and 29 of a ".wav". Returns the bytes read, 0 (with a box)
// when it cannot be opened.
int32_t lireson(const std::string& chemin, std::string& son);

// Appends the first `n` samples of `src` to the recording of length `acc` and
// a record to `index`; returns the new length.
int32_t ajouterson(std::string& enreg, int32_t acc, const std::string& src, int32_t n,
                   const std::string& mot, std::string& index);

// Copies at most `n` samples from the 1-based position `debut` of `data`
// (holding `count` samples) into `dst`; returns the number copied.
int32_t copierson(std::string& dst, int32_t capacite, const std::string& data, int32_t count,
                  int32_t debut, int32_t n);

// Replaces a binary file with `n` bytes of `buf`; 0, or 1 with a box that
// says whether the file could not be opened or the write failed.
int32_t ecrirebinaire(const std::string& buf, int32_t n, const std::string& chemin);
// Replaces files that belong together, all or none; 0, or 1 with that box
// for the file that failed.
struct Remplacement;
int32_t ecrireensemble(const std::vector<Remplacement>& fichiers);

// The file size a WAV header announces; 1 when inconsistent, 0 when unreadable.
int32_t testerwav(const std::string& chemin);

// Sizes of the unit files "<name>.wav" named in `noms`, and the bank index
// written from them.
int32_t indexerwav(const std::string& noms, std::array<int32_t, MAXUNITES + 1>& tailles);
int32_t ecrireindex(const std::string& noms, const std::string& chemin,
                    std::array<int32_t, MAXUNITES + 1>& tailles);

// ---------------------------------------------------------------- text preparation

// Every number of `texte` in French words. Result 1 (and `resultat` = texte)
// when a number has 13 digits or more. Once the result holds more than
// GARDENOMBRES characters, the rest of the text is left out.
constexpr std::size_t GARDENOMBRES = 490;
int32_t nombreenmots(const std::string& inutilise, const std::string& texte, std::string& resultat);
// The words of a group of one to three digits; result 0.
int32_t groupeenmots(const std::string& groupe, std::string& resultat);
// Spells the isolated letters; `texte` becomes itself between two blanks.
int32_t epeler(std::string& texte, std::string& resultat);
// Replaces a one-character text by its counterpart; 1 when found in `listea`.
int32_t transcodercar(const std::string& listea, const std::string& listeb, std::string& car);
// Replaces every character of `texte` found in `listea`; returns its former length.
int32_t transcoder(const std::string& listea, const std::string& listeb, std::string& texte);
// Removes the bytes 1 to 31 and appends a blank; result 0.
int32_t nettoyertexte(std::string& texte);

constexpr std::size_t LONGUEURPREPAREE = 511;  // characters of a prepared text

// Prepares a text by the text mode `imode`: 4 numbers in words and the
// separators set apart by blanks, 5 and 6 the code of every character, 1 and 2
// numbers in words and isolated letters spelled, 0 and below a blank added,
// any other mode the text as it is (the phoneme generator is not called).
// `prepare` holds at most LONGUEURPREPAREE characters; the result is false
// when some of the text did not fit and was cut.
bool preparertexte(const std::string& texte, std::string& prepare);

// Cuts a text into pieces, in order and together the whole text, that each
// fit the prepared text whole: as many whole words as fit, each with the
// blank that ends it (a marked piece, from the byte 0xB3 to the next "#",
// stays within one word); a word that alone does not fit is cut where the
// limit falls. So a number is cut inside its digits only when it alone does
// not fit.
std::vector<std::string> decoupertexte(const std::string& texte);

// ---------------------------------------------------------------- speaking

// Speaks a text with the current settings (the music tool's entry): loads the
// bank, transcodes, and hands the text to the bank or per-file speakers.
int32_t parler(std::string& texte);
// The bank speaker: prepares `texte` by the text mode and speaks or records it.
// The music tool's build prepares at most one working text and cuts the rest;
// the reader's walks a longer text in pieces (`decoupertexte`), so that every
// word is said, until a recording is full. `texte` is left as prepared.
int32_t parlertexte(std::string& texte, const banquesonore& banque, std::string& son);
// Hands the text to the phoneme generator and takes its reply.
int32_t phonetiser(std::string& texte);

// Per-file speakers.
int32_t parlerfichiers(const std::string& texte);
int32_t parlermots(const std::string& texte);
int32_t parlercodes(const std::string& texte);
int32_t parlerrubriques(const std::string& texte);
// Plays one voice file as the speaking mode says; `son` is the caller's buffer.
int32_t jouerwav(const std::string& chemin, std::string& son);

// ---------------------------------------------------------------- pages and lines

constexpr int32_t TAILLEPAGE = 2000;

// Page `page` (2000 characters) of a text file; returns the characters taken.
int32_t lirepage(std::string& dst, int32_t page, const std::string& chemin);
// Line `n` of `texte`, every byte 1 to 31 ending a line; returns the position
// of the byte that ended it, or the length + 1.
int32_t lireligne(std::string& dst, int32_t n, const std::string& texte);

// ---------------------------------------------------------------- settings command line

// True when a line names a program: its first word (after leading blanks,
// before the line end) ends with ".exe", ".com" or ".bat" in any case, and
// the line holds no "://".
bool estprogramme(const std::string& ligne);

// Interprets one command line: a path key takes the whole rest of the line
// (result 1, 4 for "ficlec="); a program is started (its line less the line
// end), a line holding ".wri", ".doc", ".txt", ".mid" or ".wav" is opened as a
// document (result 1 whether or not it started); else each number key found
// is checked, stored (an unaccepted value replaced by its default) and its
// value said by `parlermots`. Result: 1 for a number key "isel=" to "ilang=",
// then 3 "ipos=", 2 "iligne=", 3 "ipage=", the last found deciding; 0 none.
int32_t executerligne(const std::string& ligne);

// ---------------------------------------------------------------- link records

// A link record: the opening mark 0x9C, a name, "#", a start, "~", an end,
// and optionally "!" and a target. Positions are milliseconds of the media file.

// Turns the first complete anchor '<a href="target">name</a>' of `texte` into
// a record appended to `liens`; `texte` becomes what follows "</a>". Returns
// the length of `liens`, 0 (nothing changed) when there is no complete anchor.
int32_t lirehref(std::string& texte, std::string& liens);

// Takes the first record out of `texte`: `nom`, `debut` and `fin`; `texte`
// keeps what follows the end mark's "~". 1 when another record follows, else
// 0 (also when the record is incomplete).
int32_t lirelien(std::string& texte, std::string& nom, uint32_t& debut, uint32_t& fin);

// Looks up the record that `cle` (the opening mark, a name and "#") begins in
// `index`. 1 with its name and positions; 0 when the index does not hold the
// key (name empty, positions 0) or the record lacks its "#" or "~".
int32_t chercherlien(const std::string& cle, const std::string& index, std::string& nom, uint32_t& debut,
                     uint32_t& fin);

// Takes out the piece that follows the first `marque` of `texte`, up to the
// next mark of `listeind`; `texte` keeps the rest from that mark on. Returns
// the piece's length.
int32_t couperlien(std::string& texte, char marque, std::string& morceau);

// Plays a ".mid" (sequencer) or ".wav" (wave) file: mode 2 waits for the end,
// modes 1 and 3 play with the pause/restart/stop dialogue; from `debut` to
// `fin` when either is not 0, else the whole file. 0, or the media error code
// of the step that failed (after its box).
int32_t jouermci(const std::string& chemin, uint32_t debut, uint32_t fin, int32_t mode);

// Plays, for each name of the blank-separated `noms`, the stretch of its
// record in `index`, from its start + `avance` to its end - `recul`, waiting
// (mode 2); modes 1 and 3 play the whole file with the dialogue. A name the
// index does not hold plays nothing. 0, or the media error code.
int32_t jouermciindex(const std::string& noms, const std::string& chemin, const std::string& index,
                      uint32_t avance, uint32_t recul, int32_t mode);

// Performs a link's action: "!" plays a ".wav" or ".mid" target with the
// dialogue or opens a document (a program is refused; a failure shows its
// box); "?" asks "analyse ?". Result 0.
int32_t activerlien(const std::string& action, const std::string& cible);
