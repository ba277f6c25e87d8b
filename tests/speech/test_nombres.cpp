// Numbers read out in French words, in both builds of the engine.
#include "banc.h"

namespace {

// These tests do without the bench: they need just a fresh state with the default separators. The
// state is cleared again afterwards so that nothing reaches other tests; the profile is set by
// enmots().
struct Profil : ::testing::Test {
    void SetUp() override { parole = etatparole{}; parole.reg.listesep = listesepdefaut(); }
    void TearDown() override { parole = etatparole{}; }
};

using NombresEnMots = Profil;

// r starts as "ancien" to show that the call replaces old content instead of adding to it.
// resultat may be null when a test compares the text alone.
std::string enmots(const std::string& texte, profilmoteur p, int32_t* resultat = nullptr) {
    parole.profil = p;
    std::string r = "ancien";
    const int32_t e = nombreenmots("", texte, r);
    if (resultat) *resultat = e;
    return r;
}

TEST_F(NombresEnMots, DeuxProfils) {
    struct Cas {
        std::string texte, sorvane, readaloud;
    };
    // Numbers are read in groups of three digits: 1001000 gives "un million", then "mille" without
    // "un", and a group of zeros adds nothing. Some digits stay figures, such as the 2 of 217 and
    // the 1 of 81. Leading zeros are given one by one. The point becomes a comma in "3.5" but
    // stays in "x.y".
    const std::vector<Cas> cas = {
        {"12", " douze ", " douze"},
        {"21", " vingt et un  ", " vingt et un "},
        {"80", " quatre_vingt ", " quatre_vingt"},
        {"81", " quatre_vingt 1  ", " quatre_vingt 1 "},
        {"99", " quatre_vingt dix_neuf  ", " quatre_vingt dix_neuf "},
        {"100", " cent  ", " cent "},
        {"1000", " mille  ", " mille "},
        {"2000", " deux  mille  ", " deux  mille "},
        {"1000000", " un  million  ", " un  million "},
        {"1001000", " un  million  mille  ", " un  million  mille "},
        {"1000001000", " un  milliard  mille  ", " un  milliard  mille "},
        {"007", " 0 0 sept  ", " 0 0 sept "},
        {"0", " 0", " 0"},
        {"00,", " 0 0,", " 0 0,"},
        {"3.5", " trois  , cinq  ", " trois  , cinq "},
        {"x.y", "x.y", "x.y"},
        {"fin.", "fin.", "fin."},
        {"1,", " un  ,", " un  ,"},
        // The reader's build keeps a number apart from what follows it.
        {"12,", " douze ,", " douze ,"},
        {"20h", " vingt h", " vingt h"},
        {"12 ans", " douze  ans", " douze ans"},
        {"71 91 70", " soixante et onze   quatre_vingt onze   soixante dix ",
         " soixante et onze  quatre_vingt onze  soixante dix"},
        {"217", "2 cent  dix_sept  ", "2 cent  dix_sept "},
        {"101", " cent  un  ", " cent  un "},
        {"61", " soixante et un  ", " soixante et un "},
        {"1001", " mille  un  ", " mille  un "},
        {"999999999999", "9 cent  quatre_vingt dix_neuf  milliard 9 cent  quatre_vingt dix_neuf  million 9 cent  "
                         "quatre_vingt dix_neuf  mille 9 cent  quatre_vingt dix_neuf  ",
         "9 cent  quatre_vingt dix_neuf  milliard 9 cent  quatre_vingt dix_neuf  million 9 cent  "
         "quatre_vingt dix_neuf  mille 9 cent  quatre_vingt dix_neuf "},
        {"\xE9t\xE9 2", "\xE9t\xE9  deux  ", "\xE9t\xE9  deux "},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(enmots(c.texte, PROFIL_SORVANE), c.sorvane) << c.texte;
        EXPECT_EQ(enmots(c.texte, PROFIL_READALOUD), c.readaloud) << c.texte;
    }
}

TEST_F(NombresEnMots, TreizeChiffresLaissentLeTexte) {
    // Four groups, up to "milliard", hold twelve digits. One longer number leaves the whole text
    // as it was, so the 12 in the second text stays in figures too.
    for (const std::string texte : {"1234567890123", "a 12 b 0001234567890123 c", "9999999999999999999999"}) {
        int32_t e = 0;
        EXPECT_EQ(enmots(texte, PROFIL_SORVANE, &e), texte);
        EXPECT_EQ(e, 1);
    }
}

TEST_F(NombresEnMots, GardeDe490Caracteres) {
    // Once the result holds more than 490 characters, the character there is
    // the last one handled; the result never passes 511 characters.
    const std::string texte = std::string(491, 'a') + "bc";
    // The result already holds 491 characters when "b" comes, so "b" is still copied and "c" is
    // dropped.
    EXPECT_EQ(enmots(texte, PROFIL_SORVANE), std::string(491, 'a') + "b");
    const std::string nombres = std::string(490, 'a') + " 777777777777 1";
    const std::string r = enmots(nombres, PROFIL_SORVANE);
    EXPECT_EQ(r.size(), LONGUEURPREPAREE);
    // The space and "7 cent  s" are the 10 characters after the first 490; the rest of the
    // number's words are cut at the limit.
    EXPECT_EQ(r.substr(0, 500), std::string(490, 'a') + " 7 cent  s");
    // Nothing after the number at the guard is handled.
    EXPECT_EQ(r.find(" un "), std::string::npos);
}

TEST(Groupes, MotsDUnGroupe) {
    struct Cas {
        std::string groupe, mots;
    };
    // Short groups and leading zeros are accepted: "1" and "001" give the same words, and "000"
    // empties the old content. The double space in " cent  dix" comes from "cent" ending with a
    // space and "dix" starting with one.
    const std::vector<Cas> cas = {
        {"1", " un "},          {"001", " un "},        {"0", ""},           {"000", ""},
        {"10", " dix"},         {"17", " dix_sept "},   {"70", " soixante dix"}, {"77", " soixante dix_sept "},
        {"80", " quatre_vingt"}, {"82", " quatre_vingt deux "}, {"90", " quatre_vingt dix"},
        {"31", " trente et un "}, {"100", " cent "},    {"110", " cent  dix"}, {"300", "3 cent "},
        {"011", " onze"},
    };
    for (const Cas& c : cas) {
        std::string r = "ancien";
        EXPECT_EQ(groupeenmots(c.groupe, r), 0);
        EXPECT_EQ(r, c.mots) << c.groupe;
    }
}

}  // namespace
