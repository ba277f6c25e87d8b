// Pitches and lengths of sorvane's playing checked against an outside
// reference: the same melody written in ABC, converted by abc2midi and listed
// by mftext (Debian package abcmidi). Skipped when those are not installed.
#include <gtest/gtest.h>

#include "abcmidi.h"

using abcmidi::disponible;
using abcmidi::joue;
using abcmidi::reference;

TEST(Reference, MemesHauteursEtDureesQuAbc2midi) {
    if (!disponible("abc2midi") || !disponible("mftext")) GTEST_SKIP() << "abcmidi is not installed";
    const std::string entete = "X:1\nT:air\nM:4/4\nL:1/4\nQ:1/4=60\n";
    struct Cas {
        std::string tablature, abc;
    } cas[] = {
        {"o3 4c d e. 8f | g 2a 16b 4>c", "K:C\nC,, D,, E,,3/2 F,,/2 | G,,/2 A,,2 B,,/4 C,|]\n"},
        {"o4 ia f+c+: d e f g | a b >c d", "K:D\nD, E, F, G, | A, B, C D |]\n"},
        {"o3 8 p 12c d e 4f 8g. 16a 4b", "K:C\nz/2 (3C,,/2D,,/2E,,/2 F,, G,,3/4 A,,/4 B,, |]\n"},
        {"o4 ia b-: b b0 b | b c+ c", "K:F\nB, =B, B, | B, ^C, C, |]\n"},
        {"o2 t120 4c 2e 1g", "K:C\nC,,, E,,,2 G,,,4 |]\n"},
    };
    for (const auto& c : cas) {
        auto nous = joue(c.tablature);
        auto ref = reference(entete + c.abc);
        ASSERT_FALSE(ref.empty()) << c.abc;
        ASSERT_EQ(nous.size(), ref.size()) << c.tablature;
        // Tempo marks of the tablature scale every length alike.
        const double echelle = (nous.back().fin - nous.front().debut) / (ref.back().fin - ref.front().debut);
        for (std::size_t i = 0; i < nous.size(); ++i) {
            EXPECT_EQ(nous[i].hauteur, ref[i].hauteur) << c.tablature << " note " << i;
            EXPECT_NEAR(nous[i].debut - nous[0].debut, (ref[i].debut - ref[0].debut) * echelle, 4.0)
                << c.tablature << " note " << i;
            EXPECT_NEAR(nous[i].fin - nous[i].debut, (ref[i].fin - ref[i].debut) * echelle, 4.0)
                << c.tablature << " note " << i;
        }
    }
}
