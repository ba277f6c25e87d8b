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
