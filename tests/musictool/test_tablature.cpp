// Tablature files read as one text, and tablature lines and files written as
// ABC, in-process with scripted box answers.
#include <gtest/gtest.h>

#include <random>

#include "banc.h"
#include "outilmusique.h"

using banc::Banc;

namespace {

using V = std::vector<std::string>;

// Enough Yes answers for every box of a test.
V oui(std::size_t n = 200) { return V(n, "oui"); }

}  // namespace

TEST(Isolerindications, LignesEtIndications) {
    struct Cas {
        std::string avant, apres;
    } cas[] = {
        {"o4 ia f+:c d e\n", "o4 \nia f+:\nc d e"},
        {"c d e\n", "c d e"},
        {"Ic bien:c", "\nic bien:\nc"},
        {"c : d", "c :\n d"},
        // An "i" inside an indication is its text.
        {"iciii:", "\niciii:\n"},
        {"ic sans fin", "\nic sans fin"},
    };
    for (const auto& c : cas) {
        std::string t = c.avant;
        EXPECT_EQ(isolerindications(t), 0);
        EXPECT_EQ(t, c.apres) << c.avant;
    }
}

TEST(Extrairetab, FichierEnUnTexte) {
    struct Cas {
        std::string contenu, texte;
    } cas[] = {
        {"c d e\nf g a\n", "c d ef g a"},
        {"ia f+:\n", "\nia f+:\n"},
        {"", ""},
        {"c d\r\ne f\r\n", "c de f"},
    };
    for (const auto& c : cas) {
        Banc b;
        b.fichier("c/air.tab", c.contenu);
        std::string source = "c:\\air.tab", tampon = "x", texte = "y";
        EXPECT_EQ(extrairetab("", source, tampon, texte), 0);
        EXPECT_EQ(texte, c.texte);
        EXPECT_EQ(tampon, "");
        EXPECT_EQ(source, "c:\\air.tab");
        EXPECT_TRUE(b.resume().empty());
    }
}

TEST(Extrairetab, TropGrandGardeLesLignesEntieres) {
    Banc b(oui());
    // 100 lines of 29 characters and a line end: 2900 characters in all.
    std::string contenu;
    for (int i = 0; i < 100; ++i) contenu += std::string(29, 'c') + "\n";
    b.fichier("c/long.tab", contenu);
    std::string source = "c:\\long.tab", tampon, texte;
    EXPECT_EQ(extrairetab("", source, tampon, texte), 0);
    EXPECT_EQ(texte, std::string(29 * 70, 'c'));
    EXPECT_EQ(b.resume(), V{"0 boite erreur : tablature trop grande|c:\\long.tab"});
}

TEST(Extrairetab, LigneTropLongueRefusee) {
    Banc b(oui());
    b.fichier("c/long.tab", "c d\n" + std::string(3000, 'd') + "\n");
    std::string source = "c:\\long.tab", tampon, texte;
    // A line past 2047 characters is not read in pieces: nothing is shown.
    EXPECT_EQ(extrairetab("", source, tampon, texte), 1);
    EXPECT_EQ(texte, "");
    EXPECT_EQ(b.resume(), V{"0 boite erreur : tablature trop grande|c:\\long.tab"});
}

TEST(Extrairetab, FichierAbsent) {
    Banc b(oui());
    std::string source = "c:\\absent.tab", tampon, texte = "ancien";
    EXPECT_EQ(extrairetab("", source, tampon, texte), 1);
    EXPECT_EQ(texte, "");
    EXPECT_EQ(b.resume(), V{"0 boite c:\\absent.tab|impossible d'ouvrir le fichier en lecture"});
}

TEST(Extrairetab, UneLigneEnAbc) {
    Banc b(oui());
    std::string source = "o6 8c d ia f+:", tampon = "x", texte;
    EXPECT_EQ(extrairetab("'", source, tampon, texte), 0);
    EXPECT_EQ(texte, " c/2 d/2\nK:G\n");
    EXPECT_EQ(source, "");
    EXPECT_EQ(tampon, "");
    EXPECT_EQ(b.resume(), (V{"0 boite |/2", "0 boite |/2", "0 boite dans extraire| c/2 d/2\nK:G\n"}));

    // A line the converter rejects still returns 0 with what it wrote.
    Banc b2(oui());
    source = "o6 c ia f+";
    EXPECT_EQ(extrairetab("'", source, tampon, texte), 0);
    EXPECT_EQ(texte, " c ");
}

TEST(Codenotetab, LignesEnAbc) {
    struct Cas {
        std::string tab, abc;
        int barres;
    } cas[] = {
        // The ABC notes sound the tablature's pitches: octave 3 is two
        // octaves below ABC's capitals.
        {"o3 4c d e |", " C,, D,, E,, |", 1},
        {"o6 8c 8d 2e.", " c/2 d/2 e3", 0},
        {"8c 8d 2e.", "C,,/2 D,,/2 E,,3", 0},
        // Lengths that no power of 2 divides are one-note tuplets.
        {"o6 4c. 4d.. 12e 16f 1g 3a 5b", " c3/2 d7/4 (3:2:1e/2 f/4 g4 (3:2:1a2 (5:4:1b", 0},
        {"o6 6c 3d 5e", " (3:2:1c (3:2:1d2 (5:4:1e", 0},
        {"o6 p 8p.", " z z3/4", 0},
        // Accidentals: as written, and as the bar carries them in ABC.
        {"o6 c+ d- e0 f* g\xe1", " ^c _d =e ^^f __g", 0},
        {"o6 c+ c | c", " ^c =c | c", 1},
        {"o6 c+.d", " ^c3/2d", 0},
        {"o6 c++ e---", " ^^c ^c", 0},
        // Octaves: "o", ">" and "<" from the base, back to it at each bar line.
        {"o4 > c | d", "  C | D,", 1},
        // (c at octave 0 is the pitch 0, which the player takes for a rest.)
        {"o2 c o8 c o0 c >>>>>>>>c", " C,,,  c''  z c'", 0},
        // Chords sound for their first note's length.
        {"o6 (4c 8e g) [4c e] {d f}", " [ceg] [ce] [df]", 0},
        {"o6 ms c d mn e", "  .c .d  e", 0},
        {"o6 ml c d mn e ms f", "  (c d)  e  .f", 0},
        // Other letters are no music.
        {"o6 c xz:hjknqrsuvwy d", " c  d", 0},
        {"o6 c mx d mt e", " c  d  e", 0},
        {"t120c", "Q:1/4=120\nC,,", 0},
        {"t5c", "C,,", 0},
        {"t300 c", " C,,", 0},
        {"t20 c", " C,,", 0},
        {"iaf+c+:", "K:D\n", 0},
        {"ia f+c+:", "K:D\n", 0},
        {"ia f+b-:", "K:C\n% f+b-\n", 0},
        {"it120:", "Q:1/4=120\n", 0},
        {"it12:", "%%MIDI transpose 12\n", 0},
        {"ii41:", "%%MIDI program 41\n", 0},
        {"icBach:ihAm:ipLa la:", "C:Bach\n\"Am\"\nW:La la\n", 0},
        {"inTitre: irA: io4: io:", "T:Titre\nP:A\nO:octave=4\nO:\n", 0},
        {"imC: iq90: ix2: iz?:", "M:C\nQ:90\nX:2\n%?\n", 0},
        // A key signature sets the notes' accidentals in both notations.
        {"o6 iaf+: f f0 f | f", "K:G\n f =f f | f", 1},
        {"o6 c f iab-e-: b e a | b", " c f\nK:Bb\n b e a | b", 1},
    };
    for (const auto& c : cas) {
        Banc b(oui());
        std::string tab = c.tab, abc = "ancien";
        EXPECT_EQ(codenotetab(tab, abc), c.barres) << c.tab;
        EXPECT_EQ(abc, c.abc) << c.tab;
    }
}

TEST(Codenotetab, CasseEtBoites) {
    Banc b(oui());
    std::string tab = "O6 8C iNLe Titre: D", abc;
    EXPECT_EQ(codenotetab(tab, abc), 0);
    EXPECT_EQ(tab, "o6 8c inLe Titre: d");
    EXPECT_EQ(abc, " c/2\nT:Le Titre\n d/2");
    // A box per note shows its length; a note without length shows none.
    EXPECT_EQ(b.resume(), (V{"0 boite |/2", "0 boite |/2"}));
}

TEST(Codenotetab, Erreurs) {
    Banc b(oui());
    std::string tab = "o6 c ia f+", abc;
    EXPECT_EQ(codenotetab(tab, abc), -1);
    EXPECT_EQ(abc, " c ");
    EXPECT_EQ(b.resume(),
              V{"0 boite erreur codenotetab :|une indication doit se terminer par le signe deux-points"});

    Banc b2(oui());
    tab = "o6 " + std::string(3000, 'c');
    EXPECT_EQ(codenotetab(tab, abc), -1);
    EXPECT_LT(abc.size(), 2048u);
    EXPECT_EQ(abc.substr(0, 4), " ccc");
    EXPECT_EQ(b2.resume().back(), "0 boite erreur codenotetab :|tablature trop grande");
}

TEST(Armature2ton, Tonalites) {
    struct Cas {
        std::string armature, cle;
    } cas[] = {
        {"", "C"}, {"f+", "G"}, {"F+C+", "D"}, {"f+c+g+d+a+e+b+", "C#"}, {"b-e-", "Bb"},
        {"b-e-a-d-g-c-f-", "Cb"}, {" f+ c+ ", "D"}, {"c+f+", ""}, {"x", ""},
    };
    for (const auto& c : cas) {
        std::string cle = "ancienne";
        EXPECT_EQ(armature2ton(cle, c.armature), 0);
        EXPECT_EQ(cle, c.cle) << c.armature;
    }
}

TEST(Compacterlignes, FinsDeLigneDoublees) {
    std::string t = "\n\na\n\n\nb\n";
    EXPECT_EQ(compacterlignes(t), 0);
    EXPECT_EQ(t, "\na\nb\n");
}

namespace {

std::string prvabc(const Banc& b) { return harnais::lirebrut(b.essai.natif("c/rq8/tirlune/prv.abc")); }

}  // namespace

TEST(Tab2abc, FichierEnAbc) {
    Banc b(oui());
    b.fichier("c/rq8/tirlune/prv.abc", "ancien");
    b.fichier("c/air.tab", "in1:\nicTest:\nim6/8:\nil1/8:\nt180\niaf+c+:\nii41:\no6 <l4al8b> l4cl8d|\n");
    std::string chemin, source = "c:\\air.tab", abc, ligne;
    EXPECT_EQ(tab2abc("", "", chemin, source, abc, ligne), 1);
    EXPECT_EQ(chemin, "c:\\rq8\\tirlune\\prv.abc");
    EXPECT_EQ(prvabc(b), "X:1\nT:1\nC:Test\nM:6/8\nL:1/8\nQ:1/4=180\nK:D\n%%MIDI program 41\n A2B c2d|\n");
    EXPECT_EQ(abc, " A2B c2d|\n");
    // Each line: its box, the boxes of its notes' lengths, the box of its ABC.
    const V boites = b.resume();
    ASSERT_EQ(boites.size(), 18u);
    EXPECT_EQ(boites[0], "0 boite ligne tabla|in1:\n");
    EXPECT_EQ(boites[1], "0 boite ligne tablaabc|X:1\nT:1\n");
    EXPECT_EQ(V(boites.end() - 4, boites.end()), (V{"0 boite ligne tabla|o6 <l4al8b> l4cl8d|\n", "0 boite |2",
                                                     "0 boite |2", "0 boite ligne tablaabc| A2B c2d|\n"}));
}

TEST(Tab2abc, EnteteEtLignesDuCorps) {
    struct Cas {
        std::string tab, abc;
    } cas[] = {
        // A tune number of the tablature opens the header; the rest follows.
        {"ix3:\nc\n", "X:3\nL:1/4\nM:4/4\nQ:1/4=60\nK:C\nC,,\n"},
        // No empty or blank line inside the tune.
        {"o6 c\n\n \t \nd\n", "X:1\nL:1/4\nM:4/4\nQ:1/4=60\nK:C\n c\nd\n"},
        // Fields a tune body does not take stay as comments there.
        {"o6 c\nicBach:\nix2:\nivvol:\nio4:\n", "X:1\nL:1/4\nM:4/4\nQ:1/4=60\nK:C\n c\n%C:Bach\n%X:2\n%V:vol\n%O:octave=4\n"},
        // A header without music still ends with its key.
        {"inTitre:\n", "X:1\nT:Titre\nL:1/4\nM:4/4\nQ:1/4=60\nK:C\n"},
        // An unreadable unit stays a comment; the lengths keep the quarter.
        {"il3/8:\no6 8c\n", "X:1\n%L:3/8\nL:1/4\nM:4/4\nQ:1/4=60\nK:C\n c/2\n"},
        {"", ""},
    };
    for (const auto& c : cas) {
        Banc b(oui());
        b.fichier("c/rq8/tirlune/prv.abc", "ancien");
        b.fichier("c/air.tab", c.tab);
        std::string chemin, source = "c:\\air.tab", abc, ligne;
        tab2abc("", "", chemin, source, abc, ligne);
        EXPECT_EQ(prvabc(b), c.abc) << c.tab;
    }
}

TEST(Tab2abc, UneLigne) {
    Banc b(oui());
    b.fichier("c/rq8/tirlune/prv.abc", "ancien");
    std::string chemin = "inchang\xe9", source = "o6 c d | iaf+:", abc, ligne;
    EXPECT_EQ(tab2abc("!", "", chemin, source, abc, ligne), 1);
    // The player applies the key signature from the first note.
    EXPECT_EQ(prvabc(b), "X:1\nL:1/4\nM:4/4\nQ:1/4=60\nK:G\n c d |\nK:G\n");
    EXPECT_EQ(source, "");
    EXPECT_EQ(chemin, "inchang\xe9");
    EXPECT_EQ(ligne, "o6 c d | \niaf+:\n");
    EXPECT_EQ(b.resume().front(), "0 boite o6 c d | \niaf+:\n|codenotetab");
}

TEST(Tab2abc, SourceAbsenteNeTouchePasLeFichier) {
    Banc b(oui());
    b.fichier("c/rq8/tirlune/prv.abc", "ancien");
    std::string chemin, source = "c:\\absent.tab", abc, ligne;
    EXPECT_EQ(tab2abc("", "", chemin, source, abc, ligne), -1);
    EXPECT_EQ(prvabc(b), "ancien");
    EXPECT_EQ(b.resume(), V{"0 boite c:\\absent.tab|impossible d'ouvrir le fichier en lecture"});
}

TEST(Tablature, TextesAuHasard) {
    Banc b(V(300000, "oui"));
    b.fichier("c/rq8/tirlune/prv.abc", "");
    std::mt19937 aleas(20261218);
    auto hasard = [&](std::size_t n) { return static_cast<std::size_t>(aleas() % n); };
    const std::string alphabet = "abcdefgpABCDEFG<>+-*.01234567899 |otmlsnvihkqrxwzI:;()[]{}\"\n\r\xe1\t";
    for (int essai = 0; essai < 120; ++essai) {
        std::string t;
        const std::size_t longueur = hasard(10) == 0 ? 2000 + hasard(1500) : hasard(200);
        for (std::size_t i = 0; i < longueur; ++i)
            t += hasard(12) == 0 ? static_cast<char>(1 + hasard(255)) : alphabet[hasard(alphabet.size())];

        std::string tab = t, abc;
        const int r = codenotetab(tab, abc);
        EXPECT_GE(r, -1);
        EXPECT_LT(abc.size(), 2048u);
        std::string source = t, tampon, texte;
        EXPECT_EQ(extrairetab("'", source, tampon, texte), 0);
        EXPECT_LT(texte.size(), 2048u);

        b.fichier("c/hasard.tab", t);
        source = "c:\\hasard.tab";
        EXPECT_EQ(extrairetab("", source, tampon, texte), 0);
        EXPECT_LT(texte.size(), 2048u);
        std::string chemin, ligne;
        tab2abc("", "", chemin, source, abc, ligne);
        // The tune never holds an empty or blank line, which would end it.
        const std::string sortie = prvabc(b);
        std::size_t debut = 0;
        while (debut < sortie.size()) {
            const std::size_t fin = std::min(sortie.find('\n', debut), sortie.size());
            const std::string l = sortie.substr(debut, fin - debut);
            EXPECT_NE(l.find_first_not_of(" \t"), std::string::npos) << "[" << t << "]";
            debut = fin + 1;
        }
    }
}
