// The help that sorvane's last usage box names: the README installed with
// the programs, found from the program's own folder whatever prefix the
// install was given; for a program that has none beside it, the README of
// the sources it was built from.
#include "bancessai.h"
#include "harnais.h"
#include "plateforme.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(Aide, ReadmeTrouveDepuisLeDossierDuProgramme) {
    harnais::Bancessai banc;
    // sorvane copied as an install under some prefix lays it out.
    const fs::path prefixe = banc.base / "prefixe";
    fs::create_directories(prefixe / "bin");
    fs::copy_file(fs::path(harnais::dossierprogrammes()) / "sorvane", prefixe / "bin" / "sorvane");
    const fs::path installe = prefixe / "share" / "doc" / "oreille" / "README.md";
    const char* variable = std::getenv("OREILLE_SOURCES");
    const fs::path sources = variable ? fs::path(variable) : fs::path(__FILE__).parent_path().parent_path().parent_path();

    struct Cas {
        std::string nom;
        bool readme;  // a README installed under the prefix
        std::string aide;
    };
    const std::vector<Cas> table = {
        {"installe", true, "file://" + installe.string()},
        {"sans README installe", false, "file://" + (sources / "README.md").string()},
    };
    for (const Cas& c : table) {
        fs::remove(installe);
        if (c.readme) harnais::ecrirebrut(installe, "# oreille\n");
        banc.repondre(std::vector<std::string>(10, "oui"));
        banc.oublierjournal();
        EXPECT_EQ(executerprogramme("\"" + (prefixe / "bin" / "sorvane").string() + "\""), 0) << c.nom;
        const auto boites = banc.enregistrements("boite");
        ASSERT_EQ(boites.size(), 10u) << c.nom;
        EXPECT_EQ(harnais::champ(boites.back(), "texte"), "aide en ligne :") << c.nom;
        EXPECT_EQ(harnais::champ(boites.back(), "titre"), c.aide) << c.nom;
    }
}

}  // namespace
