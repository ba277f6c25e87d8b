// Runs a built program of the suite in test mode, in a fresh drive root and
// current folder, and gathers what it did: status, output, files, journal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace harnais {

// A file of another kind than a plain one, laid out before a run.
struct Special {
    enum Genre { TUBE, DOSSIER, LIEN, CREUX } genre = TUBE;
    std::string cible;        // LIEN: the link's target, as written
    std::uint64_t taille = 0; // CREUX: a sparse file of that many zero bytes
};

struct Cas {
    std::string programme;               // name in the programs' folder
    std::vector<std::string> arguments;  // as typed in a UTF-8 shell
    std::string entree;                  // standard input bytes
    // A native file opened as standard input instead of `entree`
    // ("/dev/zero"), and one opened as standard output ("/dev/full"); the
    // output is then not gathered.
    std::string entreenative, sortienative;
    std::vector<std::string> reponses;   // box answers ("oui", "non", "annuler"...)
    // Files laid out before the run: "c/rq8/x.prv" under the drive root,
    // "./x" in the current folder; contents are raw bytes.
    std::map<std::string, std::string> fichiers;
    std::string midi = "32";                       // OREILLE_MIDI
    std::optional<std::string> pressepapiers;      // clipboard text; none: no file
    std::map<std::string, std::string> environnement;  // extra variables (they win)
    int delaisecondes = 30;                        // killed after that
    // Address space the program may take, in bytes (0: no limit). Not set
    // under AddressSanitizer, whose shadow memory needs far more.
    std::size_t limitememoire = 0;
    // A full disk: every write of the program fails once its file is open
    // (a file-size limit of 0, SIGXFSZ ignored).
    bool disqueplein = false;
    // Current folder of the run: empty for a fresh folder beside the drive
    // root, else a folder under the root ("c/rq8/tirlune"), made if missing.
    std::string dossiercourant;
    // FIFOs (with no other end open), folders, symbolic links and sparse
    // files, named as `fichiers` and laid out after them (one replaces a file
    // of the same name).
    std::map<std::string, Special> speciaux;
};

struct Resultat {
    int statut = -1;           // exit status, or -1 when killed or crashed
    std::string sortie;        // standard output bytes (UTF-8)
    std::string erreurs;       // standard error bytes
    std::vector<std::string> journal;  // raw JSON lines
    std::string racine;        // native drive root
    std::string dossier;       // native current folder
    long memoiremaxko = 0;     // largest resident memory of the run, in KiB
    // The run's temporary folder goes with the last copy of its result
    // (kept when OREILLE_GARDER is set, to look at after a failure).
    std::shared_ptr<void> nettoyage;

    // Bytes of a file after the run ("c/..." under the root, "./x" in the
    // current folder); none when missing.
    std::optional<std::string> fichier(const std::string& nom) const;
    // The journal records whose "e" is `evenement`.
    std::vector<std::string> evenements(const std::string& evenement) const;
};

Resultat executer(const Cas& cas);

// True when the suite is built with AddressSanitizer.
bool sousasan();

// Native folder where the suite's programs are built.
std::string dossierprogrammes();

// The variables of this process but the suite's own (OREILLE_...), as
// "NOM=valeur", for programs a test starts by hand.
std::vector<std::string> environnementsansoreille();
// The argv/envp form of texts: their pointers, then a null one.
std::vector<char*> pointeurs(std::vector<std::string>& textes);

// Value of a key of a flat JSON record: strings unescaped, numbers, true and
// false as written, arrays as their raw text. None when the key is absent.
std::optional<std::string> champ(const std::string& enregistrement, const std::string& cle);

}  // namespace harnais
