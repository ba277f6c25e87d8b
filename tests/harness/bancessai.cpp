/*
 * Turns the running test process into one that works in test mode, inside a temporary folder, and
 * turns it back afterwards. The constructor saves the current folder and the variables before
 * changing them, then has the settings reread; the destructor undoes this in turn. Files named by
 * a test go through natif and the raw byte functions, while the journal is read back line by line
 * and filtered with champ. Folder and environment belong to the whole process, so benches that
 * overlap must be nested, the last one made going first.
 */
#include "bancessai.h"

#include "harnais.h"
#include "interne.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace harnais {

std::string lirebrut(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream o;
    // An empty or unreadable file inserts nothing, and str() then gives an empty string.
    o << f.rdbuf();
    return o.str();
}

void ecrirebrut(const fs::path& chemin, const std::string& octets) {
    if (chemin.has_parent_path()) fs::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << octets;
}

std::vector<std::string> lirelignes(const fs::path& chemin) {
    std::vector<std::string> r;
    std::ifstream f(chemin, std::ios::binary);
    for (std::string l; std::getline(f, l);) r.push_back(l);
    return r;
}

std::string fnv1a(const std::string& octets) {
    uint64_t h = 0xcbf29ce484222325ull;
    // The byte must be unsigned: a negative char would be sign-extended and change the upper bits
    // of h.
    for (unsigned char c : octets) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    static const char chiffres[] = "0123456789abcdef";
    std::string r(16, '0');
    // Filled from the right, lowest four bits first, so leading zeros remain and the length stays
    // 16.
    for (int k = 15; k >= 0; --k, h >>= 4) r[static_cast<std::size_t>(k)] = chiffres[h & 0xF];
    return r;
}

std::string entetewav8(uint32_t taux, uint32_t n) {
    std::string h = "RIFF";
    // Lowest byte first, as RIFF stores numbers: 10240 is 2800 hex and gives 00 28 00 00.
    auto mot32 = [&h](uint32_t v) {
        for (int k = 0; k < 4; ++k) h += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    mot32(n + 36);
    h += "WAVEfmt ";
    mot32(16);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    h += std::string("\x01\x00\x01\x00", 4);
    mot32(taux);
    mot32(taux);
    h += std::string("\x01\x00\x08\x00", 4);
    h += "data";
    mot32(n);
    return h;
}

std::string wav8(const std::string& echantillons, uint32_t taux) {
    return entetewav8(taux, static_cast<uint32_t>(echantillons.size())) + echantillons;
}

namespace {

// A variable the constructor sets must be in this list, or its test value outlives the bench.
const char* const VARIABLES[] = {"OREILLE_MODE",    "OREILLE_RACINE", "OREILLE_LECTEUR",      "OREILLE_JOURNAL",
                                 "OREILLE_REPONSES", "OREILLE_MIDI",   "OREILLE_PRESSEPAPIERS"};

}  // namespace

Dossiertemporaire::Dossiertemporaire(const std::string& prefixe) {
    std::string modele = "/tmp/" + prefixe + "-XXXXXX";
    // mkdtemp writes the final name over the X's, hence the writable string.
    if (!mkdtemp(modele.data())) throw std::runtime_error("no temporary folder " + modele);
    chemin = modele;
}

Dossiertemporaire::~Dossiertemporaire() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code e;
    fs::remove_all(chemin, e);
}

Bancessai::Bancessai(const Reglagesbanc& reglages) : dossier(reglages.prefixe) {
    base = dossier.chemin;
    racine = base / "racine";
    courant = base / "courant";
    journal = base / "journal.jsonl";
    reponses = base / "reponses.txt";
    for (const auto& d : reglages.dossiers) fs::create_directories(racine / d);
    fs::create_directories(courant);
    ancien = fs::current_path();
    fs::current_path(courant);
    for (const char* v : VARIABLES) {
        const char* valeur = std::getenv(v);
        variables[v] = valeur ? std::optional<std::string>(valeur) : std::nullopt;
    }
    setenv("OREILLE_RACINE", racine.c_str(), 1);
    setenv("OREILLE_LECTEUR", reglages.lecteur.c_str(), 1);
    setenv("OREILLE_MODE", "essai", 1);
    setenv("OREILLE_JOURNAL", journal.c_str(), 1);
    setenv("OREILLE_REPONSES", reponses.c_str(), 1);
    if (reglages.midi) setenv("OREILLE_MIDI", reglages.midi->c_str(), 1);
    interne::relirereglages();
    interne::remettrehorloge();
}

// The body leaves the temporary folder first; the member dossier is destroyed after it and removes
// the folder.
Bancessai::~Bancessai() {
    std::error_code e;
    fs::current_path(ancien, e);
    for (const auto& [nom, valeur] : variables) {
        if (valeur)
            setenv(nom.c_str(), valeur->c_str(), 1);
        else
            unsetenv(nom.c_str());
    }
    interne::relirereglages();
}

fs::path Bancessai::natif(const std::string& nom) const {
    if (nom.rfind("./", 0) == 0) return courant / nom.substr(2);
    return racine / nom;
}

void Bancessai::poser(const std::string& nom, const std::string& octets) const { ecrirebrut(natif(nom), octets); }

std::string Bancessai::lire(const std::string& nom) const { return lirebrut(natif(nom)); }

bool Bancessai::existe(const std::string& nom) const { return fs::exists(natif(nom)); }

void Bancessai::repondre(const std::vector<std::string>& lignes) const {
    std::string t;
    for (const auto& x : lignes) t += x + "\n";
    ecrirebrut(reponses, t);
}

std::vector<std::string> Bancessai::lignesjournal() const { return lirelignes(journal); }

std::vector<std::string> Bancessai::enregistrements(const std::string& evenement) const {
    std::vector<std::string> r;
    for (const auto& l : lignesjournal())
        if (champ(l, "e") == evenement) r.push_back(l);
    return r;
}

void Bancessai::oublierjournal() const {
    // Closed before removal, because an open file that is removed goes on taking writes that no
    // path leads to.
    interne::fermerjournal();
    fs::remove(journal);
}

}  // namespace harnais
