// The in-process bench: what it sets up, what it gives back, and the byte
// helpers the test folders share.
#include "bancessai.h"
#include "harnais.h"
#include "interne.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Keeps an unset variable apart from one set to an empty text.
std::optional<std::string> variable(const char* nom) {
    const char* v = std::getenv(nom);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(Bancessai, PoseEtRendTout) {
    // One variable is set and one unset beforehand, so that both ways of restoring are seen at the
    // end.
    setenv("OREILLE_MIDI", "5", 1);
    unsetenv("OREILLE_LECTEUR");
    const auto mode = variable("OREILLE_MODE");
    const fs::path avant = fs::current_path();
    fs::path base;
    {
        // The values follow the order of the fields in Reglagesbanc: prefix, reader, folders, then
        // the MIDI setting, which replaces the 5 set above.
        harnais::Bancessai b({"oreille-banc", "D", {"c/rq8", "d/konet"}, "32,0"});
        // Copied out, since the bench is gone by the time the folder's absence is checked.
        base = b.base;
        EXPECT_TRUE(fs::is_directory(b.racine / "c" / "rq8"));
        EXPECT_TRUE(fs::is_directory(b.racine / "d" / "konet"));
        // The current folder is reported with links resolved, so the expected path has to be
        // resolved too.
        EXPECT_EQ(fs::current_path(), fs::canonical(b.courant));
        EXPECT_EQ(variable("OREILLE_MODE"), "essai");
        EXPECT_EQ(variable("OREILLE_RACINE"), b.racine.string());
        EXPECT_EQ(variable("OREILLE_LECTEUR"), "D");
        EXPECT_EQ(variable("OREILLE_MIDI"), "32,0");
        EXPECT_TRUE(interne::reglagesplateforme().essai);
        EXPECT_EQ(interne::reglagesplateforme().journal, b.journal.string());

        b.poser("./x.txt", "un");
        // The length 5 carries the zero byte and the line end through, which shows that nothing is
        // cut or translated.
        b.poser("c/rq8/tirlune/y.prv", std::string("a\0b\r\n", 5));
        EXPECT_EQ(harnais::lirebrut(b.courant / "x.txt"), "un");
        EXPECT_EQ(b.lire("c/rq8/tirlune/y.prv"), std::string("a\0b\r\n", 5));
        EXPECT_TRUE(b.existe("./x.txt"));
        EXPECT_FALSE(b.existe("c/absent"));
        // A missing file reads as empty; only existe tells it from a file that is really empty.
        EXPECT_EQ(b.lire("c/absent"), "");

        b.repondre({"oui", "annuler"});
        EXPECT_EQ(harnais::lirebrut(b.reponses), "oui\nannuler\n");

        interne::journaliser("essai", "\"n\":1");
        interne::journaliser("autre", "\"n\":2");
        interne::journaliser("essai", "\"n\":3");
        ASSERT_EQ(b.lignesjournal().size(), 3u);
        const auto essais = b.enregistrements("essai");
        ASSERT_EQ(essais.size(), 2u);
        // Records keep their order, so the second one kept is the third one written.
        EXPECT_EQ(harnais::champ(essais[1], "n"), "3");
        b.oublierjournal();
        EXPECT_TRUE(b.lignesjournal().empty());
        interne::journaliser("essai", "\"n\":4");
        // One record and not four: the journal starts afresh after being forgotten.
        EXPECT_EQ(b.lignesjournal().size(), 1u);
    }
    EXPECT_EQ(fs::current_path(), avant);
    EXPECT_FALSE(fs::exists(base));
    EXPECT_EQ(variable("OREILLE_MIDI"), "5");
    EXPECT_EQ(variable("OREILLE_LECTEUR"), std::nullopt);
    EXPECT_EQ(variable("OREILLE_MODE"), mode);
    // The settings were read again after the variables came back, so they follow the mode the
    // process had before.
    EXPECT_EQ(interne::reglagesplateforme().essai, mode == "essai");
    // Takes back the value set at the top, which later tests in this process would otherwise see.
    unsetenv("OREILLE_MIDI");
}

TEST(Bancessai, DossierTemporaireEnleveAvecSonContenu) {
    fs::path chemin;
    {
        harnais::Dossiertemporaire d("oreille-banc");
        chemin = d.chemin;
        EXPECT_TRUE(fs::is_directory(chemin));
        // The folders a and b do not exist yet, so this also shows that ecrirebrut makes them and
        // that a whole tree is removed.
        harnais::ecrirebrut(chemin / "a" / "b" / "c.txt", "x");
        EXPECT_EQ(harnais::lirelignes(chemin / "a" / "b" / "c.txt"), std::vector<std::string>{"x"});
    }
    EXPECT_FALSE(fs::exists(chemin));
}

TEST(Bancessai, Empreintes) {
    struct Cas {
        std::string octets, empreinte;
    };
    // With no byte to mix in, the empty text gives the starting value itself.
    const std::vector<Cas> cas = {
        {"", "cbf29ce484222325"},
        {"a", "af63dc4c8601ec8c"},
        {"foobar", "85944171f73967e8"},
    };
    for (const auto& c : cas) EXPECT_EQ(harnais::fnv1a(c.octets), c.empreinte) << c.octets;
}

TEST(Bancessai, ImageWav8) {
    const std::string image = harnais::wav8("abc", 11025);
    // 27 hex is 39, the 36 header bytes counted plus 3 samples, and 11025 is 2B11 hex, stored as
    // 11 2B. The lengths 24 and 23 make 47 bytes, the header of 44 and the samples.
    const std::string attendu = std::string("RIFF\x27\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24) +
                                std::string("\x11\x2b\0\0\x11\x2b\0\0\x01\0\x08\0data\x03\0\0\0abc", 23);
    EXPECT_EQ(image, attendu);
    // The sample rate sits at offset 24.
    EXPECT_EQ(harnais::entetewav8(10240, 0).substr(24, 4), std::string("\0\x28\0\0", 4));
    EXPECT_EQ(harnais::entetewav8(10240, 0).size(), 44u);
    EXPECT_EQ(harnais::wav8("").size(), 44u);
}

}  // namespace
