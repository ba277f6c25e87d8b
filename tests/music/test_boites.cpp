// Boxes and the block reader.
#include <gtest/gtest.h>

#include "banc.h"

using banc::Banc;

// Blocks are numbered from 1 and hold 2048 bytes of the file, so block n starts at byte (n - 1) *
// 2048. For the 5000-byte file, block 3 starts at 4096 and holds the last 904.
TEST(Lirebloc, BlocsEtFinsDeLigne) {
    Banc b;
    std::string cinqmille;
    // The 26-letter cycle does not divide 2048, so each block starts on another letter ('a', 'u',
    // 'o') and a wrong offset shows.
    for (int i = 0; i < 5000; ++i) cinqmille += static_cast<char>('a' + i % 26);
    const std::string exact(2048, 'x');
    b.fichier("c/f/dix.txt", "0123456789");
    b.fichier("c/f/exact.txt", exact);
    b.fichier("c/f/long.txt", cinqmille);
    b.fichier("c/f/crlf.txt", "ab\r\ncd\r\n\r");
    // The explicit length keeps the bytes after the NUL, where a plain literal would stop at "a".
    b.fichier("c/f/nul.txt", std::string("a\0b\xff", 4));
    struct Cas {
        const char* chemin;
        // 1048577 is the first block whose offset, 1048576 * 2048 = 2^31, no longer fits in an
        // int32_t.
        int32_t bloc;
        std::string attendu;
        // Counted after CR LF becomes LF: the 9 bytes of crlf.txt give 7, the lone CR at the end
        // being kept.
        int32_t compte;
    } cas[] = {
        {"c:\\f\\dix.txt", 1, "0123456789", 10},
        {"c:\\f\\dix.txt", 2, "", 0},
        {"c:\\f\\dix.txt", 0, "0123456789", 10},           // below 1: from the start
        {"c:\\f\\dix.txt", INT32_MIN, "0123456789", 10},
        {"c:\\f\\dix.txt", INT32_MAX, "", 0},              // far past the end, no wrap
        {"c:\\f\\dix.txt", 1048577, "", 0},
        {"c:\\f\\exact.txt", 1, exact, 2048},
        {"c:\\f\\exact.txt", 2, "", 0},
        {"c:\\f\\long.txt", 1, cinqmille.substr(0, 2048), 2048},
        {"c:\\f\\long.txt", 2, cinqmille.substr(2048, 2048), 2048},
        {"c:\\f\\long.txt", 3, cinqmille.substr(4096), 904},
        {"c:\\f\\crlf.txt", 1, "ab\ncd\n\r", 7},
        {"c:\\f\\nul.txt", 1, "ab\xff", 4},                 // a NUL counts, adds nothing
    };
    for (const auto& c : cas) {
        // Old text shows that the call replaces the destination, even when it returns 0.
        std::string dest = "ancien";
        EXPECT_EQ(lirebloc(dest, c.bloc, c.chemin), c.compte) << c.chemin << " " << c.bloc;
        EXPECT_EQ(dest, c.attendu) << c.chemin << " " << c.bloc;
    }
    EXPECT_TRUE(b.resume().empty());  // no box for a readable file
}

TEST(Lirebloc, FichierAbsentMontreUneBoiteSansQuitter) {
    // Cancel is the answer that would end the process if this box came from demanderquitter.
    Banc b({"annuler"});
    std::string dest = "ancien";
    EXPECT_EQ(lirebloc(dest, 1, "\\konet\\absent.ini"), 0);
    EXPECT_EQ(dest, "");
    EXPECT_EQ(b.resume(), std::vector<std::string>{"0 boite \\konet\\absent.ini|impossible d'ouvrir en lecture"});
}

TEST(Demander, ReponsesEtBoitesVides) {
    Banc b({"oui", "non", "annuler"});
    // With both texts empty no box is shown and no answer is used up, so "oui" goes to the next
    // call.
    EXPECT_EQ(demander("", ""), 0);
    EXPECT_EQ(demander("", "titre"), 6);
    EXPECT_EQ(demander("texte", ""), 7);
    EXPECT_EQ(demander("t", "u"), 2);
    EXPECT_EQ(demanderquitter("", ""), 0);
    EXPECT_EQ(b.resume(), (std::vector<std::string>{"0 boite |titre", "0 boite texte|", "0 boite t|u"}));
}

// Cancel is left out here because it would end the test process itself; the next test runs it in a
// child program.
TEST(Demanderquitter, OuiEtNonRendentLaReponse) {
    Banc b({"oui", "non"});
    EXPECT_EQ(demanderquitter("a", "b"), 6);
    EXPECT_EQ(demanderquitter("a", "b"), 7);
}

TEST(Demanderquitter, AnnulerTermineLeProgrammeAussitot) {
    struct Cas {
        std::vector<std::string> reponses;
        // 3 is the program's own status once it has gone past the box; Cancel ends it with 0
        // before that.
        int statut;
        std::string sortie;
        std::size_t boites;
    } cas[] = {
        {{"annuler"}, 0, "", 1},
        {{"oui"}, 3, "6\n", 2},
        {{"non"}, 3, "7\n", 2},
    };
    for (const auto& c : cas) {
        harnais::Cas run;
        run.programme = "essaimusique";
        run.arguments = {"quitter", "le texte", "le titre"};
        run.reponses = c.reponses;
        auto r = harnais::executer(run);
        EXPECT_EQ(r.statut, c.statut) << c.reponses[0];
        EXPECT_EQ(r.sortie, c.sortie) << c.reponses[0];
        auto boites = r.evenements("boite");
        // Stops the test here on a wrong count, since boites[0] is read next.
        ASSERT_EQ(boites.size(), c.boites) << c.reponses[0];
        EXPECT_EQ(harnais::champ(boites[0], "texte"), "le texte");
        EXPECT_EQ(harnais::champ(boites[0], "titre"), "le titre");
        // After Cancel nothing else happens: no MIDI at all.
        EXPECT_EQ(r.evenements("midi").empty(), c.statut == 0) << c.reponses[0];
        auto fin = r.evenements("fin");
        ASSERT_EQ(fin.size(), 1u);
        EXPECT_EQ(harnais::champ(fin[0], "statut"), std::to_string(c.statut));
    }
}
