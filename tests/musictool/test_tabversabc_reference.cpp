// Tablature written as ABC, checked against the outside reference: the ABC
// tune played by abc2midi (Debian package abcmidi) sounds the pitches, onsets
// and lengths that sorvane plays for the tablature, and read back into
// tablature it plays the same notes again. Skipped when abcmidi is missing.
#include <gtest/gtest.h>

#include "abcmidi.h"
#include "banc.h"
#include "outilmusique.h"

using banc::Banc;

namespace {

std::string ecrireabc(const std::string& tablature) {
    Banc b(std::vector<std::string>(5000, "oui"));
    b.fichier("c/rq8/tirlune/prv.abc", "");
    b.fichier("c/air.tab", tablature + "\n");
    std::string chemin, source = "c:\\air.tab", abc, ligne;
    tab2abc("", "", chemin, source, abc, ligne);
    return harnais::lirebrut(b.essai.natif("c/rq8/tirlune/prv.abc"));
}

// The ABC tune converted back into tablature.
std::string relire(const std::string& abc) {
    Banc b(std::vector<std::string>(5000, "oui"));
    b.fichier("c/konet/prv.tab", "");
    b.fichier("c/air.abc", abc);
    std::string source = "c:\\air.abc", fictab, ligne, tab;
    abc2tab("X:", "1", source, fictab, ligne, tab);
    return harnais::lirebrut(b.essai.natif("c/konet/prv.tab"));
}

void comparer(const std::vector<abcmidi::Note>& nous, const std::vector<abcmidi::Note>& ref, bool longueurs,
              const std::string& quoi) {
    ASSERT_FALSE(ref.empty()) << quoi;
    ASSERT_EQ(nous.size(), ref.size()) << quoi;
    for (std::size_t i = 0; i < nous.size(); ++i) {
        EXPECT_EQ(nous[i].hauteur, ref[i].hauteur) << quoi << " note " << i;
        // Each length in whole milliseconds may round by one.
        const double marge = 2.0 + static_cast<double>(i);
        EXPECT_NEAR(nous[i].debut - nous[0].debut, ref[i].debut - ref[0].debut, marge) << quoi << " note " << i;
        // abc2midi starts every note one tick (2.1 ms at 60) after its time.
        if (longueurs) {
            EXPECT_NEAR(nous[i].fin - nous[i].debut, ref[i].fin - ref[i].debut, 3.0) << quoi << " note " << i;
        }
    }
}

}  // namespace

TEST(Tab2abcReference, LAbcSonneCommeLaTablature) {
    if (!abcmidi::disponible("abc2midi") || !abcmidi::disponible("mftext")) GTEST_SKIP() << "abcmidi is not installed";
    struct Cas {
        std::string tablature;
        bool longueurs;  // staccato shortens notes each its own way
        bool retour = true;  // a tablature can hold lengths that ABC into tablature splits
    } cas[] = {
        {"o4 t90 4c d e. 8f | g 2a 16b b 4>c", true},
        {"o5 iaf+c+: 8d e f g | a b >c d", true},
        {"o5 c+ c d | c e- e", true},
        {"o4 6c d e 3f 12g a b 2c", true},
        {"o5 ml c d e mn f ms g a mn b", false},
        {"o3 c > c > c | c < c", true},
        {"il1/8:\no6 <l4al8b> l4cl8d|", true},
        {"o5 iab-e-: b e a | b c+ c | e0 e", true},
        {"o5 c++ e--- f0 4c.. 16e", true},
        {"o5 8d... e", true, false},
        {"o4 icAir:ihAm: c ii41: d it2: e | inTitre: f", true},
        // Values a header field cannot take stay comments: the tune still plays.
        {"ik4:\nil1/3:\niq5:\nim5:\nixa:\no5 c d | e f", true},
        {"o5 c d ik4: e | il1/3: 8f g iq5: irverse 1: a b", true},
        {"ikDmix:\nil1/8:\nim6/8:\no5 f e d | c+ f0", true},
        // Notes and rests longer than the player's longest wait sound as it
        // plays them, at the tempo the tablature gives.
        {"o5 1c. 2d 1p.. e | 1f.. g", true},
        {"o4 t90 1c.. 2d | 1p.. e", true},
        {"o4 t75 1c.. d 1e", true},
        {"o5 ms 1c. d mn e", false, false},
    };
    for (const auto& c : cas) {
        const std::string abc = ecrireabc(c.tablature);
        const auto nous = abcmidi::joue(c.tablature);
        comparer(nous, abcmidi::reference(abc, {"-CS", "-NGRA", "-NGUI"}), c.longueurs, c.tablature + "\n" + abc);
        if (!c.retour) continue;
        // Back into tablature, the same notes again.
        const std::string retour = relire(abc);
        comparer(abcmidi::joue(retour), nous, true, c.tablature + "\n" + abc + "\n" + retour);
    }
}

// Header fields from indications: a value the field cannot take is a comment.
TEST(Tab2abc, ValeursDesChamps) {
    struct Cas {
        std::string tab, abc;
    } cas[] = {
        {"ik4:", "%K:4\n"},
        {"ik:", "%K:\n"},
        {"ikfoo:", "%K:foo\n"},
        {"ikGfoo:", "%K:Gfoo\n"},
        {"ikDmix:", "K:Dmix\n"},
        {"ikG minor:", "K:G minor\n"},
        {"ikBb ^c:", "K:Bb ^c\n"},
        {"iknone:", "K:none\n"},
        {"iq5:", "%Q:5\n"},
        {"iqabc:", "%Q:abc\n"},
        {"iq\"Allegro\":", "%Q:\"Allegro\"\n"},
        {"iq1/4=300:", "%Q:1/4=300\n"},
        {"iq1/3=90:", "%Q:1/3=90\n"},
        {"iq90:", "Q:90\n"},
        {"iq3/8=60:", "Q:3/8=60\n"},
        {"iq\"Allegro\" 1/4=120:", "Q:\"Allegro\" 1/4=120\n"},
        {"it300:", "%Q:1/4=300\n"},
        {"it120:", "Q:1/4=120\n"},
        {"il1/3:", "%L:1/3\n"},
        {"il2/8:", "%L:2/8\n"},
        {"il1/16:", "L:1/16\n"},
        {"im5:", "%M:5\n"},
        {"im3/0:", "%M:3/0\n"},
        {"im(2+3)/8:", "M:(2+3)/8\n"},
        {"imC|:", "M:C|\n"},
        {"ixa:", "%X:a\n"},
        {"ix 3:", "X: 3\n"},
        {"iv:", "%V:\n"},
        {"ivT1:", "V:T1\n"},
        {"irverse 1:", "%P:verse 1\n"},
        {"irA:", "P:A\n"},
    };
    for (const auto& c : cas) {
        Banc b(std::vector<std::string>(20, "oui"));
        std::string tab = c.tab, abc;
        codenotetab(tab, abc);
        EXPECT_EQ(abc, c.abc) << c.tab;
    }
    // A unit the field cannot take leaves the lengths in quarters.
    Banc b(std::vector<std::string>(20, "oui"));
    std::string tab = "il1/3:o6 8c", abc;
    musique.unite = 4;
    codenotetab(tab, abc);
    EXPECT_EQ(abc, "%L:1/3\n c/2");
}

// A note or rest longer than the player's longest wait is written as long as
// the player sounds it: 4000 ms at the tempo of the tablature.
TEST(Tab2abc, NotesPlusLonguesQueLAttente) {
    struct Cas {
        std::string tab, abc;
    } cas[] = {
        {"o6 1c. 2d 1p.. 1e", " c4 d2 z4 e4"},
        {"o6 t90 1c.. 1d. 1e", "Q:1/4=90\n c6 d6 e4"},
        {"o6 t75 1c. 1d", "Q:1/4=75\n c5 d4"},
        {"o6 (1c. e) 2g", " [c4e4] g2"},
        // A staccato note waits 8/7 of its code, then 8 times it.
        {"o6 ms 1c. 2d", "  .c19/4 .d2"},
    };
    for (const auto& c : cas) {
        Banc b(std::vector<std::string>(20, "oui"));
        std::string tab = c.tab, abc;
        musique.unite = 4;
        codenotetab(tab, abc);
        EXPECT_EQ(abc, c.abc) << c.tab;
    }
}

// The writer's boxes speak code page 1252, as the rest of sorvane.
TEST(Tab2abc, FichierAbcImpossibleAEcrire) {
    Banc b(std::vector<std::string>(20, "oui"));
    b.fichier("c/rq8/tirlune", "pas un dossier");
    b.fichier("c/air.tab", "o6 c\n");
    std::string chemin, source = "c:\\air.tab", abc, ligne;
    EXPECT_EQ(tab2abc("", "", chemin, source, abc, ligne), -1);
    EXPECT_EQ(b.resume(), std::vector<std::string>{
                              "0 boite c:\\rq8\\tirlune\\prv.abc|impossible d'ouvrir le fichier en \xc3\xa9" "criture"});
}
