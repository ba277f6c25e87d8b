// Defaults of the music state and the settings file.
#include <gtest/gtest.h>

#include <functional>

#include "banc.h"

using banc::Banc;

// Stray values go in first to show that initmusique writes these fields itself. Slot 40 lies past
// the short default lists, so the loops at the end catch a fill that stops early.
TEST(Initmusique, Defauts) {
    Banc b;
    musique.ton = 5;
    musique.rythme[40] = 1;
    musique.gamme[40] = 1;
    musique.info = "x";
    EXPECT_EQ(initmusique(), 0);
    EXPECT_EQ(musique.canal, 1);
    EXPECT_EQ(musique.vol, 127);
    EXPECT_EQ(musique.instru, 0);
    EXPECT_EQ(musique.dur, 4);
    EXPECT_EQ(musique.trans, 0);
    EXPECT_EQ(musique.rep, 0);
    EXPECT_EQ(musique.ton, 0);
    EXPECT_EQ(musique.deg, 1);
    EXPECT_EQ(musique.tempo, 60);
    EXPECT_EQ(musique.octa, 3);
    EXPECT_EQ(musique.voix, 0);
    EXPECT_EQ(musique.mesuredeb, 1);
    EXPECT_EQ(musique.mesurefin, 1000);
    EXPECT_EQ(musique.mesure, 1000);
    EXPECT_EQ(musique.fictab, "\\konet\\prv.tab");
    EXPECT_EQ(musique.arma, "");
    EXPECT_EQ(musique.indi, "");
    EXPECT_EQ(musique.info, "");
    EXPECT_EQ(musique.tabcourante, "o3 c d e f g a b >c\n");
    // Slot 0 of a list is its count and the pitches follow from slot 1; o3 c is 12 * 3 = 36, so c
    // e g reads 36, 40, 43.
    EXPECT_EQ(banc::hauteurs(musique.accord), (std::vector<int>{36, 40, 43}));
    EXPECT_EQ(banc::hauteurs(musique.gamme), (std::vector<int>{36, 38, 40, 41, 43, 45, 47, 48}));
    EXPECT_EQ(musique.rythme[0], 8);
    // The scale uses slots 1 to 8 and the rest holds 36, a playable c. The rhythm repeats 4000,
    // which lasts 1000 ms at tempo 60.
    for (int i = 9; i < 2048; ++i) ASSERT_EQ(musique.gamme[i], 36) << i;
    for (int i = 1; i < 2048; ++i) ASSERT_EQ(musique.rythme[i], 4000) << i;
    // The program change goes to the closed output and is lost.
    EXPECT_EQ(b.resume(), std::vector<std::string>{"0 perdu c1 00"});
}

TEST(Liremididyna, ClesEtBornes) {
    struct Cas {
        std::string fichier;
        int32_t code;
        std::function<void()> verifier;
    };
    // Out-of-range values are not treated alike: vol=200 and vol=-5 both end at 127, while text
    // that is not a number reads as 0. When a key is repeated the first one counts, so tempo=90
    // then tempo=120 leaves 90.
    std::vector<Cas> cas = {
        {"vol=200\n", 1, [] { EXPECT_EQ(musique.vol, 127); }},
        {"vol=-5\n", 1, [] { EXPECT_EQ(musique.vol, 127); }},
        {"vol=90\n", 1, [] { EXPECT_EQ(musique.vol, 90); }},
        {"vol=abc\n", 1, [] { EXPECT_EQ(musique.vol, 0); }},
        {"mesuredeb=0\nmesurefin=0\n", 1, [] {
             EXPECT_EQ(musique.mesuredeb, 1);
             EXPECT_EQ(musique.mesurefin, 1);
         }},
        {"mesuredeb=-4 mesurefin=-3", 1, [] {
             // A zero end is raised to 1 in the case above, but a negative end is kept; the start
             // is brought up to 1 either way.
             EXPECT_EQ(musique.mesuredeb, 1);
             EXPECT_EQ(musique.mesurefin, -3);
         }},
        {"mesuredeb=5\n", 1, [] {
             EXPECT_EQ(musique.mesuredeb, 5);
             EXPECT_EQ(musique.mesure, 1000);  // "mesure=" is not inside "mesuredeb="
         }},
        {"octa=300\ntrans=-2\n", 1, [] {
             // The octave is kept in 8 bits: 300 - 256 = 44.
             EXPECT_EQ(musique.octa, 44);
             EXPECT_EQ(musique.trans, -2);
         }},
        {"tempo=90\ntempo=120\n", 1, [] { EXPECT_EQ(musique.tempo, 90); }},
        {"indi=\narma=f+", 4, [] {
             EXPECT_EQ(musique.indi, "");
             EXPECT_EQ(musique.arma, "f+");
         }},
        {"xx fictab=c:\\t\\a.tab\r\ndur=8", 1, [] {
             // A key is found even in the middle of a line, and the path stops before the carriage
             // return.
             EXPECT_EQ(musique.fictab, "c:\\t\\a.tab");
             EXPECT_EQ(musique.dur, 8);
         }},
        {"arma=" + std::string(100, 'f') + "\n", 1, [] { EXPECT_EQ(musique.arma, std::string(79, 'f')); }},
        {"num=6\n", 2, [] { EXPECT_EQ(musique.num, 6); }},
        {"den=8\nnum=6\n", 3, [] { EXPECT_EQ(musique.den, 8); }},
        {"instru=12 canal=3", 3, [] {
             EXPECT_EQ(musique.instru, 12);
             EXPECT_EQ(musique.canal, 3);
         }},
        {"rien ici\n", 0, [] {
             EXPECT_EQ(musique.vol, 127);
             EXPECT_EQ(musique.tempo, 60);
             EXPECT_EQ(musique.fictab, "\\konet\\prv.tab");
         }},
    };
    for (const auto& c : cas) {
        Banc b;
        b.fichier("c/konet/mididyna.ini", c.fichier);
        std::string texte, reste;
        EXPECT_EQ(liremididyna(texte, reste), c.code) << c.fichier;
        std::string attendu = c.fichier;
        // The text comes back with CR LF pairs as a lone LF; erasing one character at p removes
        // the CR.
        for (std::size_t p; (p = attendu.find("\r\n")) != std::string::npos;) attendu.erase(p, 1);
        EXPECT_EQ(texte, attendu);
        c.verifier();
        // One program change for the instrument, whatever the file held.
        auto r = b.resume();
        ASSERT_EQ(r.size(), 1u) << c.fichier;
        // The channel digit and the program number depend on the file, so they are left out of the
        // comparison.
        EXPECT_EQ(r[0].substr(0, 9), "0 perdu c") << c.fichier;
    }
}

TEST(Liremididyna, FichierAbsent) {
    Banc b;
    std::string texte = "x", reste;
    EXPECT_EQ(liremididyna(texte, reste), 0);
    EXPECT_EQ(texte, "");
    EXPECT_EQ(musique.tempo, 60);
    // A failed open leaves one box and no program change, unlike a file that was read.
    EXPECT_EQ(b.resume(), std::vector<std::string>{"0 boite \\konet\\mididyna.ini|impossible d'ouvrir en lecture"});
}
