// The sound bank: index, samples file, lookup of a unit.
#include "banc.h"

using banc::Banc;
using banc::Unite;

namespace {

using Banque = Banc;

// An index of `n` units of one sample, each named by one byte.
std::string unitesde(int n, std::string* noms = nullptr) {
    std::string s;
    // Names start at 0x21, just above the blank, because a blank separates the names in the list
    // that lireindex builds.
    int octet = 0x21;
    for (int i = 1; i <= n; ++i, ++octet) {
        // Skipping the dot keeps a name from running into the one that opens ".wav". With that
        // gap, unit 200 is byte 0xE9 and unit 201 is 0xEA, so each name still fits one byte and
        // stays distinct.
        if (octet == '.') ++octet;
        // Size 45 is the 44-byte header plus one sample, the form the index uses for each unit.
        s += std::string(1, static_cast<char>(octet)) + ".wav45\n";
        if (noms) *noms += std::string(1, static_cast<char>(octet)) + " ";
    }
    return s;
}

TEST_F(Banque, LectureDeLIndex) {
    struct Cas {
        std::string nom;
        std::string index;
        int32_t resultat;
        std::string noms;
        std::vector<int32_t> tailles;  // element 0 the count
    };
    // The first 300-byte name fits after "a ", bringing the list to 303 characters with its blank.
    // The second would bring it to 604 and is refused.
    const std::string nomlong(300, 'n');
    // Sizes count the 44-byte header, so a.wav144 means 100 samples. The sum must stay under
    // 100000: 50044 + 49956 is refused, 50044 + 49955 = 99999 passes. After a refused size or name
    // the count keeps the units read so far, but a line without ".wav" puts it back to 0 while the
    // first name and size remain. Byte 0x1A ends the reading without an error.
    const std::vector<Cas> cas = {
        {"trois lignes", "a.wav144\nb.wav244\nc.wav1044\n", 3, "a b c ", {3, 144, 244, 1044}},
        {"sans fin de ligne", "a.wav144\nb.wav244\nc.wav1044", 3, "a b c ", {3, 144, 244, 1044}},
        {"CR LF", "a.wav144\r\nb.wav244\r\n", 2, "a b ", {2, 144, 244}},
        {"une seule ligne", "a.wav144", 1, "a ", {1, 144}},
        {"vide", "", 0, "", {0}},
        {"signe et blancs", "a.wav +144\n", 1, "a ", {1, 144}},
        {"en-tete seul", "a.wav44\n", 1, "a ", {1, 44}},
        {"ligne sans .wav", "a.wav144\nreadme\nb.wav244\n", -1, "a ", {0, 144}},
        {"ligne vide", "a.wav144\n\nb.wav244\n", -1, "a ", {0, 144}},
        {"somme atteint 100000", "a.wav50044\nb.wav49956\nc.wav100\n", -1, "a ", {1, 50044}},
        {"somme juste sous 100000", "a.wav50044\nb.wav49955\n", 2, "a b ", {2, 50044, 49955}},
        {"taille sous l'en-tete", "a.wav144\nb.wav10\n", -1, "a ", {1, 144}},
        {"taille negative", "a.wav144\nb.wav-500\n", -1, "a ", {1, 144}},
        {"nom avec un blanc", "a.wav144\nbon jour.wav1544\n", -1, "a ", {1, 144}},
        {"nom vide", "a.wav144\n.wav1544\n", -1, "a ", {1, 144}},
        {"nom trop long", "a.wav144\n" + nomlong + ".wav50\n" + nomlong + ".wav50\n", -1,
         "a " + nomlong + " ", {2, 144, 50}},
        {"octet 0x1A", "a.wav144\n\x1A" "b.wav244\n", 1, "a ", {1, 144}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        poser("./kitpho.ind", c.index);
        std::string noms = "ancien";
        std::array<int32_t, MAXUNITES + 1> tailles;
        // Stale values in both outputs show that lireindex clears them itself, including the slots
        // after the last unit.
        tailles.fill(7);
        EXPECT_EQ(lireindex(noms, "kitpho.ind", tailles), c.resultat);
        EXPECT_EQ(noms, c.noms);
        for (std::size_t k = 0; k < c.tailles.size(); ++k) EXPECT_EQ(tailles[k], c.tailles[k]) << k;
        // ASSERT stops at the first slot that still holds 7, rather than reporting the whole tail
        // of the array.
        for (std::size_t k = c.tailles.size(); k < tailles.size(); ++k) ASSERT_EQ(tailles[k], 0) << k;
    }
}

TEST_F(Banque, DeuxCentsUnitesAuPlus) {
    std::string attendus;
    poser("./kitpho.ind", unitesde(200, &attendus));
    std::string noms;
    std::array<int32_t, MAXUNITES + 1> tailles{};
    EXPECT_EQ(lireindex(noms, "kitpho.ind", tailles), 200);
    EXPECT_EQ(tailles[0], 200);
    EXPECT_EQ(tailles[200], 45);
    EXPECT_EQ(noms, attendus);

    // One unit too many changes the result to INDEXINVALIDE but leaves the first 200 listed, with
    // the count at 200.
    poser("./kitpho.ind", unitesde(201));
    EXPECT_EQ(lireindex(noms, "kitpho.ind", tailles), INDEXINVALIDE);
    EXPECT_EQ(tailles[0], 200);
    EXPECT_EQ(noms, attendus);
}

// A missing index has its own result, apart from that of a bad line, and still empties both
// outputs.
TEST_F(Banque, IndexAbsent) {
    std::string noms = "ancien";
    std::array<int32_t, MAXUNITES + 1> tailles;
    tailles.fill(7);
    EXPECT_EQ(lireindex(noms, "absent.ind", tailles), BANQUEIMPOSSIBLE);
    EXPECT_EQ(noms, "");
    EXPECT_EQ(tailles[0], 0);
    EXPECT_EQ(tailles[1], 0);
}

TEST_F(Banque, UniteTrouveeParSonNomExact) {
    // The samples lie end to end behind a single header: "a" at 44 to 143, "bon" at 144 to 343,
    // "c" at 344 to 1343.
    banque({{"a", 100, 0x11}, {"bon", 200, 0x12}, {"c", 1000, 0x13}});
    banquesonore b;
    ASSERT_EQ(chargerbanque("kit", b), 3);
    EXPECT_EQ(b.noms, "a bon c ");
    struct Cas {
        // The size extraireunite returns is the one in the index, header included, so 100 samples
        // give 144; 0 means the unit was not found.
        std::string mot;
        int32_t taille;
        std::string echantillons;
    };
    // "bo" and "bonjour" guard against matching by prefix, "BON" against ignoring case, and the
    // empty word against matching between two blanks of the list.
    const std::vector<Cas> cas = {
        {"a", 144, std::string(100, '\x11')},
        {"bon", 244, std::string(200, '\x12')},
        {"c", 1044, std::string(1000, '\x13')},
        {"bo", 0, ""},
        {"bonjour", 0, ""},
        {"BON", 0, ""},
        {"", 0, ""},
    };
    for (const Cas& c : cas) {
        std::string dst = "ancien";
        EXPECT_EQ(extraireunite(c.mot, b, dst), c.taille) << c.mot;
        EXPECT_EQ(dst, c.echantillons) << c.mot;
    }
    // The unit "bon" starts at bank offset 144 (44 + 100).
    EXPECT_EQ(b.echantillons[143], '\x11');
    EXPECT_EQ(b.echantillons[144], '\x12');
    EXPECT_EQ(b.echantillons[25], '\x00');  // sorvane's engine state: voice byte 0 until set
}

TEST_F(Banque, UnitesAvantUneLigneInvalideRestentUtilisables) {
    banque({{"a", 100, 0x11}, {"b", 50, 0x12}});
    // This must follow banque, which writes an index of its own. The samples of "b" are in the
    // bank, yet the unit is lost because reading stops at "readme"; "a" is still found by its
    // name.
    poser("./kitpho.ind", "a.wav144\nreadme\nb.wav94\n");
    banquesonore b;
    EXPECT_EQ(chargerbanque("kit", b), INDEXINVALIDE);
    std::string dst;
    EXPECT_EQ(extraireunite("a", b, dst), 144);
    EXPECT_EQ(extraireunite("b", b, dst), 0);
}

TEST_F(Banque, EchantillonsManquantsLusCommeSilence) {
    banque({{"a", 100, 0x11}});
    poser("./kitpho.ind", "a.wav144\nb.wav544\n");  // b announced, never stored
    banquesonore b;
    ASSERT_EQ(chargerbanque("kit", b), 2);
    std::string dst;
    EXPECT_EQ(extraireunite("b", b, dst), 544);
    // The 500 samples lie beyond the end of the stored data. They come back as 0x80, the middle
    // level of 8-bit unsigned sound, and the size is still the one announced.
    EXPECT_EQ(dst, std::string(500, '\x80'));
}

TEST_F(Banque, FichierDEchantillonsAbsent) {
    poser("./kitpho.ind", "a.wav144\n");
    banquesonore b;
    EXPECT_EQ(chargerbanque("kit", b), BANQUEIMPOSSIBLE);
    EXPECT_EQ(b.noms, "");  // the index is not read: every word goes to its voice file
    EXPECT_EQ(b.tailles[0], 0);
    std::string dst;
    EXPECT_EQ(extraireunite("a", b, dst), 0);
    EXPECT_EQ(boites(), std::vector<std::string>{"kitpho.wav | impossible d'ouvrir en lecture | ok"});
}

TEST_F(Banque, LeProfilDuLecteurChargeSesReglages) {
    banque({{"a", 100, 0x11}});
    poser("./kitdyna.ini", "ivoix=50\nimode=4\n");
    for (profilmoteur p : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        // The settings are global, so each profile starts from a fresh state; otherwise a value
        // loaded in one round could show in the next. The profile is set before the load, which
        // depends on it.
        parole = etatparole{};
        parole.profil = p;
        banquesonore b;
        EXPECT_EQ(chargerbanque("kit", b), 1);
        EXPECT_EQ(parole.reg.imode, p == PROFIL_READALOUD ? 4 : 0);
        // The voice byte of the settings goes into the bank's header.
        EXPECT_EQ(static_cast<unsigned char>(b.echantillons[25]), p == PROFIL_READALOUD ? 50 : 0);
    }
}

}  // namespace
