// The in-process test bench: a temporary drive root and current folder with
// the test-mode settings, and the byte helpers the test folders share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace harnais {

// Raw bytes of a file; empty when it cannot be read.
std::string lirebrut(const std::filesystem::path& chemin);
// Writes raw bytes, making the missing folders first.
void ecrirebrut(const std::filesystem::path& chemin, const std::string& octets);
// The lines of a file, as std::getline cuts them.
std::vector<std::string> lirelignes(const std::filesystem::path& chemin);

// FNV-1a 64 in lower-case hex, as the journal identifies sound samples.
std::string fnv1a(const std::string& octets);

// The 44-byte header of 8-bit unsigned mono PCM announcing `n` samples.
std::string entetewav8(uint32_t taux, uint32_t n);
// A whole 8-bit mono WAV image of these samples.
std::string wav8(const std::string& echantillons, uint32_t taux = 10240);

// A fresh folder "/tmp/<prefixe>-XXXXXX", removed with all it holds on
// destruction.
struct Dossiertemporaire {
    std::filesystem::path chemin;

    explicit Dossiertemporaire(const std::string& prefixe);
    ~Dossiertemporaire();
    Dossiertemporaire(const Dossiertemporaire&) = delete;
    Dossiertemporaire& operator=(const Dossiertemporaire&) = delete;
};

struct Reglagesbanc {
    std::string prefixe = "oreille-essai";   // name of the temporary folder
    std::string lecteur = "c";               // OREILLE_LECTEUR
    std::vector<std::string> dossiers = {"c"};  // made under the drive root
    std::optional<std::string> midi;         // OREILLE_MIDI, untouched when none
};

// Test mode for the tests' own process: `base` holds the drive root
// ("racine"), the current folder ("courant", made current), the journal and
// the box answers. The destructor brings back the former current folder and
// variables, rereads the settings and removes `base`.
struct Bancessai {
    std::filesystem::path base, racine, courant, journal, reponses;

    explicit Bancessai(const Reglagesbanc& reglages = {});
    ~Bancessai();
    Bancessai(const Bancessai&) = delete;
    Bancessai& operator=(const Bancessai&) = delete;

    // A file under the drive root ("c/rq8/x") or the current folder ("./x").
    std::filesystem::path natif(const std::string& nom) const;
    void poser(const std::string& nom, const std::string& octets) const;
    std::string lire(const std::string& nom) const;
    bool existe(const std::string& nom) const;
    // The box answers, one a line.
    void repondre(const std::vector<std::string>& reponses) const;
    std::vector<std::string> lignesjournal() const;
    // The journal records whose "e" is `evenement`.
    std::vector<std::string> enregistrements(const std::string& evenement) const;
    // Forgets what the journal holds so far.
    void oublierjournal() const;

private:
    Dossiertemporaire dossier;
    std::filesystem::path ancien;
    std::map<std::string, std::optional<std::string>> variables;
};

}  // namespace harnais
