// A temporary drive root and test-mode settings for in-process tests.
#pragma once

#include "interne.h"
#include "plateforme.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

class EnvironnementEssai : public ::testing::Test {
protected:
    std::filesystem::path base, racine, journal, reponses;
    std::filesystem::path ancien;

    void SetUp() override {
        char modele[] = "/tmp/oreille-plateforme-XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        base = modele;
        racine = base / "racine";
        journal = base / "journal.jsonl";
        reponses = base / "reponses.txt";
        std::filesystem::create_directories(racine / "c");
        std::filesystem::create_directories(base / "courant");
        ancien = std::filesystem::current_path();
        std::filesystem::current_path(base / "courant");
        setenv("OREILLE_RACINE", racine.c_str(), 1);
        setenv("OREILLE_LECTEUR", "D", 1);
        setenv("OREILLE_MODE", "essai", 1);
        setenv("OREILLE_JOURNAL", journal.c_str(), 1);
        setenv("OREILLE_REPONSES", reponses.c_str(), 1);
        interne::relirereglages();
        interne::remettrehorloge();
    }

    void TearDown() override {
        std::filesystem::current_path(ancien);
        for (const char* v : {"OREILLE_RACINE", "OREILLE_LECTEUR", "OREILLE_MODE", "OREILLE_JOURNAL",
                              "OREILLE_REPONSES", "OREILLE_PRESSEPAPIERS"})
            unsetenv(v);
        interne::relirereglages();
        std::filesystem::remove_all(base);
    }

    static void poser(const std::filesystem::path& p, const std::string& octets) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream f(p, std::ios::binary);
        f << octets;
    }

    static std::string lire(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        return o.str();
    }

    std::vector<std::string> lignesjournal() const {
        std::vector<std::string> r;
        std::istringstream s(lire(journal));
        for (std::string l; std::getline(s, l);) r.push_back(l);
        return r;
    }
};
