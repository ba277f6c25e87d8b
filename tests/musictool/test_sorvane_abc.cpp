// sorvane converting ABC arguments end to end: the tune's boxes, the
// tablature file, the bar count and the "'" forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "outils.h"

using namespace essaisorvane;

namespace {

const std::string air =
    "X:1\nT:Test\nM:6/8\nL:1/8\nQ:3/8=120\nK:D\n%%MIDI program 41\nA2B c2d|\nX:2\nT:Deux\nK:G\nGAB|\n";

const std::string tablature = "in1:\nicTest:\nim6/8:\nil1/8:\nt180\niaf+c+:\nii41:\no6 <l4al8b> l4cl8d|\n";

// The boxes of a run, as "texte|titre".
V boites(const harnais::Resultat& r) {
    V v;
    for (const auto& l : lignes(r, " boite ")) v.push_back(l.substr(l.find(" boite ") + 7));
    return v;
}

}  // namespace

TEST(SorvaneAbc, UnMorceauDUnFichier) {
    auto r = sorvane({{"air.abc"}, V(18, "oui"), std::nullopt, {{"./air.abc", air}}});
    EXPECT_EQ(r.statut, 0);
    const V abc = {"X:1", "T:Test", "M:6/8", "L:1/8", "Q:3/8=120", "K:D", "%%MIDI program 41", "A2B c2d|"};
    const V tab = {"in1:", "icTest:", "im6/8:", "il1/8:", "t180", "iaf+c+:", "ii41:", "o6 <l4al8b> l4cl8d|"};
    V attendu;
    for (std::size_t i = 0; i < abc.size(); ++i) {
        attendu.push_back("ligne tablaabc|" + abc[i] + "\n");
        attendu.push_back("ligne tabla|" + tab[i] + "\n");
    }
    attendu.push_back("nombre de mesure 2|A2B c2d|");
    attendu.push_back("c:\\konet\\prv.tab|t240 o4l4o6 <l4al8b> l4cl8d|\n");
    EXPECT_EQ(boites(r), attendu);
    EXPECT_EQ(r.fichier("c/konet/prv.tab"), tablature);
    // The emptied argument then plays nothing.
    EXPECT_TRUE(notes(r).empty());
}

TEST(SorvaneAbc, FormesEtEchecs) {
    struct Cas {
        const char* nom;
        V arguments;
        V reponses;
        V boites;
        std::optional<std::string> fichier;  // prv.tab afterwards
    } cas[] = {
        // Cancel on the first box ends the program; the file is as it was.
        {"annuler", {"air.abc"}, {"annuler"}, {"ligne tablaabc|X:1\n"}, "o3 c\n"},
        // A missing source leaves the tablature file as it was.
        {"source absente", {"absent.abc"}, V(3, "oui"),
         {"absent.abc|impossible d'ouvrir le fichier en lecture", "nombre de mesure -1|", "c:\\konet\\prv.tab|t240 o4l4"},
         "o3 c\n"},
        // 'X:2 chooses the second tune.
        {"'X:2", {"'X:2", "air.abc"}, V(10, "oui"),
         {"ligne tablaabc|X:2\n", "ligne tabla|in2:\n", "ligne tablaabc|T:Deux\n", "ligne tabla|icDeux:\n",
          "ligne tablaabc|K:G\n", "ligne tabla|iaf+:\n", "ligne tablaabc|GAB|\n", "ligne tabla|t120 o6 <l8gab>|\n",
          "nombre de mesure 2|GAB|", "c:\\konet\\prv.tab|t240 o4l4t120 o6 <l8gab>|\n"},
         "in2:\nicDeux:\niaf+:\nt120 o6 <l8gab>|\n"},
        // ' makes every later argument an ABC line, converted and shown.
        {"' et des lignes", {"'", "c d e", "[CE]2"}, V(4, "oui"),
         {"dans extraire|o6 l4c l4d l4e", "|o6 l4c l4d l4e", "dans extraire|o6 (<l2c><l2e>)", "|o6 (<l2c><l2e>)"},
         "o3 c\n"},
        // 'X: without a number shows the file's text.
        {"'X: sans numero", {"'X:", "air.abc"}, V(1, "oui"), {"|" + air}, "o3 c\n"},
        // prv.abc is the writer's file.
        {"prv.abc", {"PRV.ABC"}, V(7, "oui"),
         {"ligne tablaabc|X:1\n", "ligne tabla|in1:\n", "ligne tablaabc|abc\n", "ligne tabla|t120 o6 l8abc\n",
          "nombre de mesure 1|abc", "c:\\konet\\prv.tab|t240 o4l4t120 o6 l8abc\n"},
         "in1:\nt120 o6 l8abc\n"},
    };
    for (const auto& c : cas) {
        auto r = sorvane({c.arguments, c.reponses, std::nullopt,
                          {{"./air.abc", air}, {"c/konet/prv.tab", "o3 c\n"}, {"c/rq8/tirlune/prv.abc", "X:1\nabc\n"}}});
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(boites(r), c.boites) << c.nom;
        EXPECT_EQ(r.fichier("c/konet/prv.tab"), c.fichier) << c.nom;
    }
}

// A tune that is not there, and a conversion ended in one of its boxes,
// leave the tablature file as it was (its hash before and after): the
// missing tune is said, and no bar count of 1 is announced for it.
TEST(SorvaneAbc, MorceauIntrouvableOuConversionAnnulee) {
    const std::string avant = "o4 c e g|\r\nic fin:\n";
    const auto repete = [](const std::string& t, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += t;
        return r;
    };
    const std::string trop = "erreur : tablature trop grande|x.abc";
    struct Cas {
        const char* nom;
        V arguments;
        std::string abc;  // ./x.abc
        V reponses;
        std::string dite;  // a box shown, "" for none
    } cas[] = {
        {"numero absent", {"'X:3", "x.abc"}, air, V(5, "oui"), "x.abc|morceau X:3 introuvable"},
        {"numero prefixe", {"'X:1", "x.abc"}, "X:10\nK:C\nc|\n", V(5, "oui"), "x.abc|morceau X:1 introuvable"},
        {"fichier vide", {"x.abc"}, "", V(5, "oui"), "x.abc|morceau X:1 introuvable"},
        {"sans X:", {"x.abc"}, "T:Air\nK:C\ncde|\n", V(5, "oui"), "x.abc|morceau X:1 introuvable"},
        // Cancel in the box of the third line's tablature, or of the second
        // line's ABC.
        {"annuler au milieu", {"x.abc"}, air, {"oui", "oui", "oui", "oui", "oui", "annuler"}, ""},
        {"annuler a la deuxieme ligne", {"'X:2", "x.abc"}, air, {"oui", "oui", "annuler"}, ""},
        // A line longer than 2047 characters, or whose tablature does not fit
        // a line: the tune is refused, never cut.
        {"ligne trop longue", {"x.abc"}, "X:1\nL:1/8\nK:C\ncde|\n" + repete("cdef ", 600) + "\n", V(20, "oui"),
         trop},
        {"tablature trop grande", {"x.abc"}, "X:1\nL:1/8\nK:C\n" + repete("(3cde c2d ", 200) + "\n", V(20, "oui"),
         trop},
        {"une ligne trop grande", {"'", repete("c2d ", 500)}, "", V(20, "oui"),
         "erreur : tablature trop grande|" + repete("c2d ", 500)},
    };
    for (const auto& c : cas) {
        auto r = sorvane({c.arguments, c.reponses, std::nullopt, {{"./x.abc", c.abc}, {"c/konet/prv.tab", avant}}});
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(harnais::fnv1a(r.fichier("c/konet/prv.tab").value_or("")), harnais::fnv1a(avant)) << c.nom;
        const V b = boites(r);
        if (!c.dite.empty()) {
            EXPECT_NE(std::find(b.begin(), b.end(), c.dite), b.end()) << c.nom;
        }
        for (const auto& l : b) EXPECT_NE(l.rfind("nombre de mesure 1|", 0), 0u) << c.nom;
    }
}
