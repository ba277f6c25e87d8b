// Spelling, transcoding and removing control characters.
#include "banc.h"

namespace {

struct Preparation : ::testing::Test {
    void SetUp() override { parole = etatparole{}; parole.reg.listesep = listesepdefaut(); }
    void TearDown() override { parole = etatparole{}; }
};

TEST_F(Preparation, Epeler) {
    struct Cas {
        std::string texte, resultat;
    };
    const std::vector<Cas> cas = {
        {"a b", " a b\x82 "},
        {"B", " grand b\x82 "},
        {"ab", " ab "},
        {"l", " \x8Al "},
        {"x+y", " ics+y "},
        {"h j k q w z", " ach ji ka cu double v\x82 zaid "},
        {"f m n r s", " \x8A" "f \x8Am \x8An \x8Ar \x8As "},
        {"c d g p t v", " c\x82 d\x82 g\x82 p\x82 t\x82 v\x82 "},
        {"e i o u y 1", " e i o u y 1 "},
        {"l'homme", " l'homme "},       // the apostrophe is no separator
        {"(t)", " (t\x82) "},
        {"", "  "},
        {"a  b", " a  b\x82 "},
    };
    for (const Cas& c : cas) {
        std::string texte = c.texte;
        std::string r = "ancien";
        EXPECT_EQ(epeler(texte, r), 0);
        EXPECT_EQ(r, c.resultat) << c.texte;
        EXPECT_EQ(texte, " " + c.texte + " ");
    }
}

TEST_F(Preparation, EpelerSuitLesSeparateursReglés) {
    parole.reg.listesep = "-";
    std::string texte = "a-b c";
    std::string r;
    epeler(texte, r);
    EXPECT_EQ(r, " a-b c ");  // the blank is no separator here
    texte = "-b-";
    epeler(texte, r);
    EXPECT_EQ(r, " -b\x82- ");
}

TEST_F(Preparation, Transcoder) {
    struct Cas {
        std::string listea, listeb, texte, resultat;
        int32_t longueur;
    };
    const std::vector<Cas> cas = {
        {"ab", "xy", "abc", "xyc", 3},
        {"ab", "y", "abc", "yc", 3},           // a has no counterpart and is dropped
        {"", "xy", "abc", "abc", 3},
        {"ab", "", "abc", "c", 3},
        {"ab", "uvxy", "ba", "yx", 2},         // aligned from the ends
        {"aa", "xy", "a", "x", 1},             // the first occurrence decides
        {"\x82\x8A", "\xE9\xE8", "b\x82 \x8Al", "b\xE9 \xE8l", 5},
        {"ab", "xy", "", "", 0},
    };
    for (const Cas& c : cas) {
        std::string texte = c.texte;
        EXPECT_EQ(transcoder(c.listea, c.listeb, texte), c.longueur) << c.texte;
        EXPECT_EQ(texte, c.resultat) << c.listea << "/" << c.listeb;
    }
    std::string car;
    EXPECT_EQ(transcodercar("ab", "xy", car), 0);
    car = "z";
    EXPECT_EQ(transcodercar("ab", "xy", car), 0);
    EXPECT_EQ(car, "z");
    car = "b";
    EXPECT_EQ(transcodercar("ab", "xy", car), 1);
    EXPECT_EQ(car, "y");
}

TEST_F(Preparation, Nettoyer) {
    struct Cas {
        std::string texte, resultat;
    };
    const std::vector<Cas> cas = {
        {"a\tb", "ab "},
        {"\r\nx\x1F\x7F\x80", "x\x7F\x80 "},
        {"", " "},
    };
    for (const Cas& c : cas) {
        std::string texte = c.texte;
        EXPECT_EQ(nettoyertexte(texte), 0);
        EXPECT_EQ(texte, c.resultat);
    }
}

}  // namespace
