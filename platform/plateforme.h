// The suite's one window on the machine: files and paths, terminal, message
// boxes, timing, MIDI, WAV sound, media players, clipboard and program starts.
// Nothing outside this folder includes a system header for any of these.
//
// Every program calls `demarrerprogramme` first and ends through
// `quitterprogramme` (normal end) or `quitterimmediat` (at once).
// Every function also works before `demarrerprogramme` (library tests call
// them in-process): the settings are then read from the environment on first
// use, with code page 437 and no journal unless OREILLE_JOURNAL is set.
//
// Texts handed to and returned by these functions are bytes of the program's
// code page (1252 or 437), as the rest of the suite holds them; the layer
// converts only at the terminal, the journal and the file system's names.
//
// Environment, read once at start:
//   OREILLE_RACINE        folder holding one subfolder per drive letter (c/, d/)
//   OREILLE_LECTEUR       current drive for paths beginning with a backslash (c)
//   OREILLE_MODE          "essai" selects every test backend at once
//   OREILLE_JOURNAL       file receiving one JSON record per platform event
//   OREILLE_REPONSES      test mode: scripted box answers, one per line
//   OREILLE_MIDI          test mode: MIDI devices as their polyphony ("32,0")
//   OREILLE_PRESSEPAPIERS test mode: file standing for the clipboard, read and
//                         written ("-": locked)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- start, end

// Reads the environment, opens the journal (record "debut"), and returns the
// command-line arguments converted from UTF-8 to the program's code page;
// element 0 is the program's name. `pagecode` is 1252 or 437.
std::vector<std::string> demarrerprogramme(const char* nom, int pagecode, int argc, char** argv);

// Normal end: flushes the console, lets an asynchronous sound play to its end,
// writes the journal's "fin" record and ends the process with `statut`.
[[noreturn]] void quitterprogramme(int statut);

// Immediate end: stops an asynchronous sound, releases notes still sounding on
// an open MIDI output, writes "fin" and ends without running exit handlers.
[[noreturn]] void quitterimmediat(int statut);

// The program's name and code page given at start (437 before any start).
const std::string& nomprogramme();
int pagecodeprogramme();

// True in test mode (OREILLE_MODE=essai).
bool modeessai();

// ---------------------------------------------------------------- code pages

// Conversions between a code page (437 or 1252) and UTF-8. A character the
// code page lacks becomes '?'; a byte that is no part of valid UTF-8 is kept
// as it is (taken as a byte of the code page already).
std::string versutf8(const std::string& octets, int pagecode);
std::string verspagecode(const std::string& utf8, int pagecode);

// ---------------------------------------------------------------- paths, files

// Maps a name as the programs spell it ("c:\a\b", "\a\b", "a\b", "/native")
// to a native path: "c:" is <racine>/c, a leading backslash the current drive,
// a relative name the current folder; ".." never climbs above a drive's root.
// Each component that does not exist as given is matched ignoring ASCII case,
// as the suite's files were named on a case-blind file system; a missing final
// component (a file being created) keeps the case given, and an existing file
// matched ignoring case is the one replaced. `creation` is accepted for
// callers that create; both lookups are the same. Bytes of 0x80 and above are
// characters of the program's code page, stored as UTF-8 on disk.
std::string cheminnatif(const std::string& chemin, bool creation = false);

// Every file is opened without blocking and only when it is a regular file,
// links followed: a FIFO, a device, a folder or a terminal is refused, for
// reading and for writing, as a missing file is (false, nothing read or
// written).
//
// Whole-file reads. Text mode turns CR LF into LF when reading and writes the
// text as given; binary passes every byte. `maximum` bounds the bytes kept
// (after the CR LF turn in text mode): the first `maximum` of a longer file.
// False when the file cannot be opened.
bool lirefichiertexte(const std::string& chemin, std::string& contenu, std::size_t maximum);
bool lirefichierbinaire(const std::string& chemin, std::string& contenu, std::size_t maximum);
// The same, for a file that is of use only whole: one longer than `maximum`
// is refused as a file that cannot be opened.
bool lirefichiertexteentier(const std::string& chemin, std::string& contenu, std::size_t maximum);
bool lirefichierbinaireentier(const std::string& chemin, std::string& contenu, std::size_t maximum);
// A stretch of a text file as the text mode reads it (CR LF as LF, the byte
// 0x1A ending the file): `saut` characters skipped, then at most `maximum`
// kept, so that memory holds the stretch only. A file of more than
// `taillemax` bytes is refused.
bool lirepartietexte(const std::string& chemin, uint64_t saut, std::size_t maximum,
                     std::string& contenu, uint64_t taillemax = UINT64_MAX);
// The same for a stretch that follows the `saut` characters already read: a
// file that no longer holds them (it shrank or was replaced while it was
// read) fails as a file that cannot be opened does.
bool lirepartiesuivante(const std::string& chemin, uint64_t saut, std::size_t maximum,
                        std::string& contenu, uint64_t taillemax = UINT64_MAX);
// Replacing writes: the file holds either its old content or the whole new
// one, never a part (a full disk leaves the old file and gives false).
bool ecrirefichiertexte(const std::string& chemin, const std::string& contenu);
bool ecrirefichierbinaire(const std::string& chemin, const std::string& contenu);
// The same replacing write, telling how it failed: ECRITURE_NONOUVERTE when
// the file cannot be opened for writing, ECRITURE_ECHOUEE when it could be
// and the writing itself failed (a full disk); the old file is kept in both.
enum : int { ECRITURE_FAITE = 0, ECRITURE_NONOUVERTE = 1, ECRITURE_ECHOUEE = 2 };
int remplacerfichier(const std::string& chemin, const std::string& contenu);
// Replaces files that belong together: afterwards either every one holds its
// new content or every one is as it was (or still missing). The result as
// above, for the first file that failed, whose index goes to `echec`.
struct Remplacement {
    std::string chemin;
    std::string contenu;
};
int remplacerfichiers(const std::vector<Remplacement>& fichiers, std::size_t* echec = nullptr);
// Whether a replacing write of `chemin` would get as far as writing (the
// result as above), found without creating or changing any file.
int ecriturepossible(const std::string& chemin);
// Appends to a file, creating it when missing.
bool ajouterfichierbinaire(const std::string& chemin, const std::string& contenu);
// True for a regular file (links followed), the only kind that opens.
bool fichierexiste(const std::string& chemin);
bool supprimerfichier(const std::string& chemin);

// ---------------------------------------------------------------- console

// Writes a text (no line end added) or a line (line end added) to standard
// output, converted to UTF-8, and flushes. Control characters other than line
// end and tab are shown visibly on a terminal.
void ecrireconsole(const std::string& texte);
void ecrireligne(const std::string& ligne);
// The same on standard error.
void ecrireerreur(const std::string& texte);
// True once a text written to standard output was lost (a full disk under a
// redirected output).
bool sortieechouee();
// The same, saying it: once a text written to standard output was lost,
// writes "erreur : impossible d'écrire sur la sortie standard" on standard
// error and gives true; else false, nothing written.
bool signalersortieperdue();

// Reads one line of standard input, converted to the code page, without its
// LF and a CR before it. At most `maximum` characters are taken: for a line
// that goes on past them, `troplongue` is set, `ligne` holds the first
// `maximum` and reading stops (the rest stays unread, so an endless input is
// never waited to its end). False when the input ends before any character.
bool lireligne(std::string& ligne, std::size_t maximum, bool& troplongue);
// Word reader (skips blanks, stops at a blank or line end) and integer reader
// over the same standard input. False at end of input or, for the integer,
// when no number stands there (nothing is consumed then but blanks).
bool liremot(std::string& mot);
bool lireentier(int32_t& valeur);
// One key without echo: its byte in the code page, or -1 at end of input.
int liretouche();
// Clears the screen, only when standard output is a terminal.
void effacerecran();

// ---------------------------------------------------------------- message boxes

enum : int {
    BOITE_OUINONANNULER = 0,  // Yes/No/Cancel, no icon: returns 6, 7 or 2
    BOITE_OK = 1,             // OK: returns 1
    BOITE_OKINFO = 2,         // OK with the information icon: returns 1
};
enum : int { REPONSE_OK = 1, REPONSE_ANNULER = 2, REPONSE_OUI = 6, REPONSE_NON = 7 };

// Shows a box with its text and caption and returns the button chosen.
int afficherboite(const std::string& texte, const std::string& titre, int boutons);

// ---------------------------------------------------------------- timing

// Blocks for `ms` milliseconds (test mode: advances the virtual clock).
void attendrems(uint32_t ms);
// Milliseconds on the process's clock (virtual in test mode).
uint64_t horloge();

// ---------------------------------------------------------------- MIDI output

// Number of MIDI output devices.
uint32_t midinombre();
// Simultaneous notes of device `id` (0 for a plain port or an unknown id).
int32_t midipolyphonie(uint32_t id);
// Opens device `id`: a handle (>= 0), or -1 when it cannot be opened.
int32_t midiouvrir(uint32_t id);
// Sends a short message (status | d1 << 8 | d2 << 16). A message to a handle
// that is not open is lost; one with a data byte above 127 is refused.
void midienvoyer(int32_t poignee, uint32_t message);
// Closes the handle (nothing when it is not open).
void midifermer(int32_t poignee);
// Text of a MIDI error code (at most 512 characters).
std::string miditexteerreur(uint32_t code);

// ---------------------------------------------------------------- WAV sound

// Plays a WAV file, or a WAV image in memory; with `attente` false the sound
// plays beside the program until its end, the next sound or `arreterson`.
// False when the file cannot be read (one of more than 256 MiB is not) or is
// no playable WAV.
bool jouerson(const std::string& chemin, bool attente);
bool jouersonmemoire(const std::string& donnees, bool attente);
void arreterson();

// ---------------------------------------------------------------- media players

// A player of a ".mid" file (type "sequencer") or ".wav" file ("waveaudio").
// Each returns 0 on success or a nonzero error code, `mediaouvrir` a device
// number above 0 (0 when the open fails) and `mediaport` the output port (-1
// when there is none); these two give their error code (0 on success) through
// `erreur` when it is not null. Positions are milliseconds from the start.
// A ".mid" file of more than 16 MiB, or a ".wav" file of more than 256 MiB,
// does not open, as a missing file does not.
int32_t mediaouvrir(const std::string& type, const std::string& chemin, int32_t* erreur = nullptr);
int32_t mediaport(int32_t appareil, int32_t* erreur = nullptr);
// Plays from where the player stands to the end of the file.
int32_t mediajouer(int32_t appareil, bool attente);
// Plays from `debutms` to `finms` (at most the end of the file); a resume
// after a pause goes on to `finms`. A stretch that ends before it starts, or
// starts past the end of the file, is refused.
int32_t mediajouerplage(int32_t appareil, uint32_t debutms, uint32_t finms, bool attente);
int32_t mediapause(int32_t appareil);
int32_t mediareprendre(int32_t appareil);
int32_t mediarevenir(int32_t appareil);       // seek to the start
int32_t mediafermer(int32_t appareil);
// Text of a media error code.
std::string mediatexteerreur(int32_t code);

// ---------------------------------------------------------------- clipboard

// Real use: the desktop's clipboard tools (wl-paste/wl-copy under Wayland,
// xclip or xsel under X); without them it cannot be opened. Test mode: the
// file of OREILLE_PRESSEPAPIERS (missing: no text; emptying removes it;
// writing replaces it).
bool pressepapiersouvrir();
// The clipboard's text (code page 1252, CR LF line ends); false when none or
// when the clipboard is not open.
bool pressepapierslire(std::string& texte);
// Puts a text (code page 1252) on the clipboard in place of what it held
// (real use: through wl-copy, xclip or xsel, LF line ends; test mode: the
// file's bytes). False when the clipboard is not open or cannot be written.
bool pressepapiersecrire(const std::string& texte);
void pressepapiersvider();
void pressepapiersfermer();

// ---------------------------------------------------------------- program starts

// Splits a command line by the Windows rules (blanks separate, double quotes
// group, backslashes before a quote).
std::vector<std::string> decouperlignecommande(const std::string& ligne);

// A program named with a folder ("c:\rq8\tirlune\ferlanc.exe") is found
// through the path mapping; a bare name in the suite's own program folder,
// then along PATH. Each place is tried with the name as written, then without
// an ".exe", ".com" or ".bat" ending.
//
// Starts a program without waiting, never through a shell; it runs detached
// (it outlives its starter, leaves no zombie). A prompt program (saisir,
// tabentry, subentry, exprentry, varentry) gets a terminal window of its own
// (x-terminal-emulator -e) where a display exists, else it runs on this
// terminal and is waited for. Result above 31 (33) on success; 2 when the
// program cannot be found, 0 when it cannot be started. Test mode: journaled,
// not run, 33.
int32_t lancerprogramme(const std::string& lignecommande);
// Runs a program and waits for its end (in test mode too): its exit status,
// or -1 when it cannot be found or started, or ends by a signal.
int32_t executerprogramme(const std::string& lignecommande);
// True when the program named would be found by the two calls above.
bool programmetrouvable(const std::string& nom);
// The folders of the system's program search path, in its order, each as a
// path of the program's code page ending with a separator; only absolute
// folders.
std::vector<std::string> dossiersrecherche();
// The folder of the running program's own file, in the same form (files
// installed beside the programs are found from it); empty when unknown.
std::string dossierprogramme();

// Opens a document (or folder) with the desktop's opener: the name is mapped
// as file names are, and the native path goes to xdg-open as its one
// argument, never through a shell; not waited for. Journaled as a start whose
// argv is the opener and the native path. Result above 31 (33) on success; 2
// when no such file or folder exists, 0 when the opener cannot be found or
// started. Test mode: journaled, not run.
int32_t ouvrirdocument(const std::string& chemin);
