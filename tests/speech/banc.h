// A test drive root, a current folder and the journal of what the engine
// played and showed, with small WAV banks and voice files made on the spot.
#pragma once

#include "bancessai.h"
#include "harnais.h"
#include "interne.h"
#include "parole.h"
#include "plateforme.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace banc {

// The canonical header of 8-bit unsigned mono PCM; at 10240 samples per
// second byte 25 holds 40, so the voice byte written over it shows.
inline std::string entete(uint32_t taux, uint32_t n) { return harnais::entetewav8(taux, n); }

using harnais::wav8;

inline uint32_t lire32(const std::string& s, std::size_t p) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<unsigned char>(s[p + k])) << (8 * k);
    return v;
}

// The description of a sound played from memory: its samples.
inline std::string memoire(const std::string& echantillons) {
    return "memoire " + std::to_string(echantillons.size()) + " " + harnais::fnv1a(echantillons);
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
    std::optional<harnais::Bancessai> essai;
    std::filesystem::path base, racine, courant, journal, reponses;

    void SetUp() override {
        essai.emplace(harnais::Reglagesbanc{"oreille-parole", "c", {"c/rq8"}, std::nullopt});
        base = essai->base;
        racine = essai->racine;
        courant = essai->courant;
        journal = essai->journal;
        reponses = essai->reponses;
        parole = etatparole{};
    }

    void TearDown() override {
        arreterson();
        essai.reset();
        parole = etatparole{};
    }

    // A file under the drive root ("c/rq8/x") or the current folder ("./x").
    std::filesystem::path natif(const std::string& nom) const { return essai->natif(nom); }
    void poser(const std::string& nom, const std::string& octets) const { essai->poser(nom, octets); }
    std::string lire(const std::string& nom) const { return essai->lire(nom); }
    bool existe(const std::string& nom) const { return essai->existe(nom); }

    void repondre(const std::vector<std::string>& r) const { essai->repondre(r); }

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
        return essai->enregistrements(evenement);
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
    void oublierjournal() const { essai->oublierjournal(); }
};

}  // namespace banc
