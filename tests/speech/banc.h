// A test drive root, a current folder and the journal of what the engine
// played and showed, with small WAV banks and voice files made on the spot.
#pragma once

#include "harnais.h"
#include "interne.h"
#include "parole.h"
#include "plateforme.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace banc {

// The canonical header of 8-bit unsigned mono PCM; at 10240 samples per
// second byte 25 holds 40, so the voice byte written over it shows.
inline std::string entete(uint32_t taux, uint32_t n) {
    std::string h = "RIFF";
    auto mot32 = [&h](uint32_t v) {
        for (int k = 0; k < 4; ++k) h += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    mot32(n + 36);
    h += "WAVEfmt ";
    mot32(16);
    h += std::string("\x01\x00\x01\x00", 4);
    mot32(taux);
    mot32(taux);
    h += std::string("\x01\x00\x08\x00", 4);
    h += "data";
    mot32(n);
    return h;
}

inline std::string wav8(const std::string& echantillons, uint32_t taux = 10240) {
    return entete(taux, static_cast<uint32_t>(echantillons.size())) + echantillons;
}

inline uint32_t lire32(const std::string& s, std::size_t p) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[p + k])) << (8 * k);
    return v;
}

// FNV-1a 64 in hex, as the journal gives the samples of a sound.
inline std::string fnv(const std::string& octets) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : octets) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    static const char chiffres[] = "0123456789abcdef";
    std::string r(16, '0');
    for (int k = 15; k >= 0; --k, h >>= 4) r[k] = chiffres[h & 0xF];
    return r;
}

// The description of a sound played from memory: its samples.
inline std::string memoire(const std::string& echantillons) {
    return "memoire " + std::to_string(echantillons.size()) + " " + fnv(echantillons);
}
// A run of `n` samples of one byte.
inline std::string memoire(int n, unsigned char octet) {
    return memoire(std::string(static_cast<std::size_t>(n), static_cast<char>(octet)));
}
// A file played by its name ("fichier+" waits for the end).
inline std::string fichier(const std::string& chemin, bool attente = true) {
    return std::string(attente ? "fichier+ " : "fichier- ") + chemin;
}

struct Unite {
    std::string nom;
    int echantillons;
    unsigned char octet;
};

class Banc : public ::testing::Test {
protected:
    std::filesystem::path base, racine, courant, journal, reponses;
    std::filesystem::path ancien;

    void SetUp() override {
        char modele[] = "/tmp/oreille-parole-XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        base = modele;
        racine = base / "racine";
        courant = base / "courant";
        journal = base / "journal.jsonl";
        reponses = base / "reponses.txt";
        std::filesystem::create_directories(racine / "c" / "rq8");
        std::filesystem::create_directories(courant);
        ancien = std::filesystem::current_path();
        std::filesystem::current_path(courant);
        setenv("OREILLE_RACINE", racine.c_str(), 1);
        setenv("OREILLE_LECTEUR", "c", 1);
        setenv("OREILLE_MODE", "essai", 1);
        setenv("OREILLE_JOURNAL", journal.c_str(), 1);
        setenv("OREILLE_REPONSES", reponses.c_str(), 1);
        interne::relirereglages();
        interne::remettrehorloge();
        parole = etatparole{};
    }

    void TearDown() override {
        arreterson();
        std::filesystem::current_path(ancien);
        for (const char* v : {"OREILLE_RACINE", "OREILLE_LECTEUR", "OREILLE_MODE", "OREILLE_JOURNAL",
                              "OREILLE_REPONSES"})
            unsetenv(v);
        interne::relirereglages();
        std::filesystem::remove_all(base);
        parole = etatparole{};
    }

    // A file under the drive root ("c/rq8/x") or the current folder ("./x").
    std::filesystem::path natif(const std::string& nom) const {
        if (nom.rfind("./", 0) == 0) return courant / nom.substr(2);
        return racine / nom;
    }
    void poser(const std::string& nom, const std::string& octets) const {
        const auto p = natif(nom);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << octets;
    }
    std::string lire(const std::string& nom) const {
        std::ifstream f(natif(nom), std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        return o.str();
    }
    bool existe(const std::string& nom) const { return std::filesystem::exists(natif(nom)); }

    void repondre(const std::vector<std::string>& r) const {
        std::string t;
        for (const auto& x : r) t += x + "\n";
        std::ofstream(reponses, std::ios::binary) << t;
    }

    // A bank "kitpho.wav"/"kitpho.ind" in the current folder, each unit made
    // of its own byte; `fin` ends each index line.
    void banque(const std::vector<Unite>& unites, const std::string& fin = "\r\n") const {
        std::string echantillons, index;
        for (const auto& u : unites) {
            echantillons += std::string(static_cast<std::size_t>(u.echantillons), static_cast<char>(u.octet));
            index += u.nom + ".wav" + std::to_string(u.echantillons + 44) + fin;
        }
        poser("./kitpho.wav", wav8(echantillons));
        poser("./kitpho.ind", index);
    }
    // A voice file of `n` samples of one byte.
    void voix(const std::string& nom, int n, unsigned char octet, uint32_t taux = 10240) const {
        poser(nom, wav8(std::string(static_cast<std::size_t>(n), static_cast<char>(octet)), taux));
    }

    std::vector<std::string> enregistrements(const std::string& evenement) const {
        std::vector<std::string> r;
        std::ifstream f(journal);
        for (std::string l; std::getline(f, l);)
            if (harnais::champ(l, "e") == evenement) r.push_back(l);
        return r;
    }
    // The sounds in order: "memoire N fnv", "fichier+ path", "echec ..." and "arret".
    std::vector<std::string> sons() const {
        std::vector<std::string> r;
        for (const auto& l : enregistrements("son")) {
            const std::string op = harnais::champ(l, "op").value_or("");
            if (op == "arret") {
                r.push_back("arret");
                continue;
            }
            const std::string source = harnais::champ(l, "source").value_or("");
            const bool attente = harnais::champ(l, "attente") == "true";
            std::string d;
            if (source == "memoire")
                d = "memoire " + harnais::champ(l, "octets").value_or("?") + " " + harnais::champ(l, "fnv").value_or("?");
            else
                d = fichier(harnais::champ(l, "chemin").value_or(""), attente);
            r.push_back(op == "jouer" ? d : op + " " + d);
        }
        return r;
    }
    // The paths of the files played by their name, in order.
    std::vector<std::string> fichiersjoues() const {
        std::vector<std::string> r;
        for (const auto& l : enregistrements("son"))
            if (harnais::champ(l, "source") == "fichier") r.push_back(harnais::champ(l, "chemin").value_or(""));
        return r;
    }
    // The boxes in order: "texte | titre | boutons".
    std::vector<std::string> boites() const {
        std::vector<std::string> r;
        for (const auto& l : enregistrements("boite"))
            r.push_back(harnais::champ(l, "texte").value_or("") + " | " + harnais::champ(l, "titre").value_or("") +
                        " | " + harnais::champ(l, "boutons").value_or("") +
                        (harnais::champ(l, "icone").value_or("").empty() ? "" : " " + *harnais::champ(l, "icone")));
        return r;
    }
    void oublierjournal() const { std::filesystem::remove(journal); interne::fermerjournal(); }
};

}  // namespace banc
