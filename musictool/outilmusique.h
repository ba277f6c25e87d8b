// The music command-line tool sorvane: its argument interpreter and the
// plays that the interpreter and the commands share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "musique.h"

// The interpreter's state for one run.
struct etatarguments {
    std::string argument;          // the current argument, at most 2047 characters
    int32_t modearguments = 0;     // 0 the "#" form, 1 the "$" form, 2 the "@" form
    std::string lettrevocale, valeurvocale;
    std::string lettretab, valeurtab;
    std::string nomcommande, valeurcommande;
    std::string selecteurabc, valeurabc;
    // From a "!" argument, for the next argument only: the mode "!" sends it
    // to the tablature conversions whatever its name; a value also writes it
    // as ABC.
    std::string modeconversion, valeurconversion;
    std::string reste;             // the text kept for playing
};

// The entry: usage boxes without arguments, else every argument from left to
// right. `arguments` holds the program's name first. Result 0.
int32_t executerarguments(const std::vector<std::string>& arguments);
// One argument of the walk.
void traiterargument(etatarguments& etat, const std::string& argument);
// Plays a tablature once, silently (notes 1 to 100), on a freshly opened output.
int32_t jouertab(const std::string& texte);
// Opens the output and reports an unusable device; the output stays open.
int32_t testermidi();
// Trace box, shown only when `modetrace` is 1.
int32_t montrertrace(const std::string& texte, const std::string& titre);

// ---------------------------------------------------------------- chord lists

// A chord: byte 0 the note count, then the pitches as signed bytes, a 0 after
// the last (the first 0 ends the list for the operations that scan it).
using listeaccord = std::array<uint8_t, 50>;

// The intervals between successive pitches of a pitch list (element 0 their
// count) and their text, each followed by a blank. Result: the count (0 for
// one note, whose text is "0 ", and for a count read as negative).
int32_t calculerintervalles(const listenotes& accord, listenotes& intervalles, std::string& texte);
// Notes more than 20 above the lowest come down by octaves into that range,
// then ascending without repeats into sortie, and back into accord. Result:
// the note count.
int32_t ordonneraccord(listeaccord& accord, listeaccord& sortie);
// The k-th note (from 1) moved by d semitones, then ordered into sortie.
int32_t alterernote(const listeaccord& accord, int32_t k, int32_t d, listeaccord& sortie);
// A pitch put in accord's first free place, then ordered.
int32_t ajouternote(listeaccord& accord, int32_t hauteur, listeaccord& sortie);
// The k-th note removed from accord, then ordered.
int32_t oternote(listeaccord& accord, int32_t k, listeaccord& sortie);
// The notes of both chords, ordered.
int32_t reuniraccords(const listeaccord& a, const listeaccord& b, listeaccord& sortie);
// The first n notes into bas, the others into haut; result: accord's count.
int32_t couperaccord(const listeaccord& accord, int32_t n, listeaccord& bas, listeaccord& haut);
// Every pitch moved by d, order kept.
int32_t transposeraccord(const listeaccord& accord, int32_t d, listeaccord& sortie);
// Byte 0 and the pitches of accord into sortie (destination first).
int32_t copieraccord(listeaccord& sortie, const listeaccord& accord);
// The next inversion: accord ordered, its lowest note up an octave, ordered.
int32_t renverseraccord(listeaccord& accord, listeaccord& sortie);
// Note names, each followed by a blank ('c e g '), into a chord from octave 3.
int32_t lireaccord(const std::string& texte, listeaccord& accord);
// The name of a pitch, black keys as sharps or flats; 1 (empty name) for a
// negative pitch.
int32_t notediese(int32_t hauteur, std::string& nom);
int32_t notebemol(int32_t hauteur, std::string& nom);
// The names of all notes, each followed by a blank.
int32_t nommernotes(const listeaccord& accord, std::string& texte);
int32_t nommernotesbemol(const listeaccord& accord, std::string& texte);
// The pitches in decimal, each followed by a blank, on standard output.
int32_t afficheraccord(const listeaccord& accord);

// ---------------------------------------------------------------- chord names

// The French name of a chord of 2 to 5 notes (code page 437) and the degree
// of each note in degres[1..n]; "non trait\x82" with default degrees when its
// intervals are not in the table. Result: the count, 0 for an empty list
// (nothing touched), -1 for one note or more than five.
int32_t nommeraccord(const listeaccord& accord, listeaccord& degres, std::string& nom);
// The note names and the label "root name"; result: the note count.
int32_t libelleraccord(const listeaccord& accord, listeaccord& degres, std::string& notes,
                       std::string& libelle);
int32_t libelleraccordbemol(const listeaccord& accord, listeaccord& degres, std::string& notes,
                            std::string& libelle);
// The notes of one degree moved by d semitones, ordered into sortie.
int32_t altererdegre(const listeaccord& accord, int32_t degre, int32_t d, listeaccord& sortie);
// The notes of one degree put in the bass, ordered into sortie.
int32_t placerbasse(const listeaccord& accord, int32_t degre, listeaccord& sortie);

// ---------------------------------------------------------------- tablature files and ABC

// Drops line ends and puts every indication ("i" ... ":") on a line of its
// own. Result 0.
int32_t isolerindications(std::string& texte);
// Mode "'": the tablature line `source` as ABC in `texte` (then the box "dans
// extraire"); any other mode: the file `source` read as one tablature text of
// at most 2047 characters. Result 0, or 1 when the file cannot be opened.
int32_t extrairetab(const std::string& mode, std::string& source, std::string& tampon, std::string& texte);
// Writes a tablature file, or with mode "!" one tablature line, as an ABC
// tune into "c:\rq8\tirlune\prv.abc". Result: the last line's bar count, or
// -1 (said in a box) when the source cannot be read, a line cannot be
// converted whole (the file then as it was, `abc` empty) or the file cannot
// be written.
int32_t tab2abc(const std::string& mode, const std::string& valeur, std::string& cheminabc,
                std::string& source, std::string& abc, std::string& ligne);
// One tablature line as ABC (tab lower-cased outside its indication texts).
// Result: the bar lines, or -1 after an error box.
int32_t codenotetab(std::string& tab, std::string& abc);
// The ABC key of a tablature key signature; empty when it is none of the 15.
int32_t armature2ton(std::string& cle, const std::string& armature);
// Drops every line end that another line end follows.
int32_t compacterlignes(std::string& texte);

// ---------------------------------------------------------------- ABC into tablature

// One tune of an ABC file (selecteur "X:" and its number; any other selecteur
// takes tune 1), or the one ABC line `source` (selecteur "'"), into the file
// "c:\konet\prv.tab", each line shown in a box before and after; the file
// is written once the tablature is whole, and a tune that is not there, or a
// line that gives nothing, leaves it as it was. `fictab` names that file
// afterwards (emptied after one line); `ligne` and `tab` keep the last line
// handled. Result: 1 + the bar lines of the tune, the bar lines of a music
// line, 1 for another line, -1 when the source cannot be read, holds no such
// tune, holds a line or gives a tablature line longer than 2047 characters
// (nothing written), or the tablature file cannot be written (each said in
// a box).
int32_t abc2tab(const std::string& selecteur, const std::string& numero, std::string& source,
                std::string& fictab, std::string& ligne, std::string& tab);
// With selecteur "'" the ABC line `source` converted into `texte` (shown);
// otherwise the first 2047 characters of the file `source`, whole lines, as
// they stand. Result 0, or 1 when the file cannot be opened or the line or
// its tablature passes 2047 characters (said in a box, `texte` empty).
int32_t extraireabc(const std::string& selecteur, std::string& source, std::string& tampon, std::string& texte);
// One ABC music line into tablature at the unit `musique.unite`, after
// `preparerligneabc` rewrote it in place. Result: its bar lines, or -1 (`tab`
// empty) when its tablature is far beyond a line's bounds.
int32_t ligneabc2tab(std::string& ligne, std::string& tab);
// Broken rhythms and tuplets written out as lengths, grace notes dropped,
// "+" chords as "[...]".
int32_t preparerligneabc(std::string& ligne);
// One header field (letter, value) into one indication or tempo mark.
int32_t champabc2tab(const std::string& lettre, const std::string& valeur, std::string& tab);
// The same, the value of "K:" read as a tablature key signature, "W" in
// capitals only.
int32_t champabc2tabbis(const std::string& lettre, const std::string& valeur, std::string& tab);
// A "%%MIDI" directive (the text after "%%MIDI ") into one indication.
int32_t midiabc2tab(const std::string& directive, std::string& tab);
// An ABC key (tonic, mode, explicit accidentals) as a key signature "f+c+".
int32_t ton2armature(const std::string& cle, std::string& armature);
// Repeated lengths and octave marks that cancel out dropped, blanks compacted.
int32_t simplifiertab(std::string& tab);
// A blank before a blank or after a ":" dropped.
int32_t compacterblancs(std::string& texte);
// Characters 1 to 31 dropped.
int32_t otercontroles(std::string& texte);

// ---------------------------------------------------------------- "#" and "$" forms

// Applies a "#" letter and value to the speech settings, then speaks the text
// (a text arguments's buffer, which the speaking may prepare in place) and
// keeps it in `reste` (emptied for a text beginning with "!").
int32_t executervocale(const std::string& lettre, const std::string& valeur, std::string& texte,
                       std::string& reste);
// Plays a text's melody ("a") or block chord ("p") from the pitch `valeur`,
// or notes a device change ("m"), on a freshly opened output.
int32_t executertab(const std::string& lettre, const std::string& valeur, const std::string& texte,
                    std::string& reste);

// ---------------------------------------------------------------- file arguments

// Replaces a file with a text; when the write fails, the file keeps its
// content and a box says so, with the file's name: "impossible d'ouvrir le
// fichier en \xe9criture" when it cannot be opened, "impossible d'\xe9crire
// le fichier" when the writing failed. True when written.
bool ecrireavecboite(const std::string& texte, const std::string& chemin);
// Whether that write could be made, found without creating or changing any
// file; the same box when it could not.
bool ecriturepossibleavecboite(const std::string& chemin);
// Starts a program, plays a ".mid" or ".wav" file, or offers a ".tab" file
// for playing, and then empties the argument; any other argument is left as
// it is. Result 0.
int32_t executerfichier(std::string& argument);
// Plays a MIDI file on the sequencer with boxes to pause, resume, restart and
// stop: 0 once stopped, else the error code of the step that failed (after
// its box).
int32_t jouermidmci(const std::string& chemin);
// Plays a wave file with boxes to pause, resume and stop (".wav" is added to
// a name without it): 0 once stopped, 1 when it did not open or play.
int32_t jouerwavmci(const std::string& chemin);

// ---------------------------------------------------------------- "@" commands

// Runs the "@" command `nom` (characters 2 to 5 of the argument; `valeur` its
// characters 6 to 8): a parameter's box, a command of the table, or the help
// boxes. `texte` and `reste` are not used.
int32_t executercommande(const std::string& nom, const std::string& valeur, const std::string& texte,
                         std::string& reste);
// The measure navigation and reading-option commands ("ojt", "ojp", "ojm",
// "op", "os", "oia", "oic", "oid", "oih", "oim", "oin", "oip"); `nom` in
// lower case.
int32_t executernavigation(const std::string& nom);

// Reads the clipboard's text, cut to 2046 characters and followed by a line
// end, into `texte` and shows it; `texte` stays as it was when the clipboard
// holds no text ("erreur.wav" sounds when it cannot be opened).
void lirepressepapier(std::string& texte);

// The commands, each without arguments.
void en();
void er();
void ste();
void sta();
void pat();
void pac();
void pam();
void pd();
void pm();
void pt();
void pi();
void pvl();
void pvo();
void ptr();
void pb();
void ht();
void hd();
void hrep();
void hg();
void hj();
void ha();
void hre();
void hc();
void hja();
void hry();
void hp();

// What the commands share: the confirmation sound "\konet\edition.wav", the
// base pitch 12 x voix + trans, and the chooser.
extern const char* const legendechoix;  // "oui=saisie non=suivant annuler=quitter"
void jouerconfirmation();
int32_t basehauteur();

struct choix {
    const char* nom;
    int32_t valeur;
};
struct reponsechoix {
    int32_t indice;   // the name answered
    int32_t reponse;  // its answer
};
// Offers the names in turn in `demander` boxes (caption the name, text the
// legend; `dernierelegende` for the last name when given). Yes or Cancel ends
// at that name; No goes on, and at the last name ends, or with `boucle`
// starts again at the first.
reponsechoix choisir(const std::vector<choix>& noms, const char* legende,
                     const char* dernierelegende = nullptr, bool boucle = false);
