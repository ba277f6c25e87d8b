// Scale tables and the pitch-list writer.
#include <gtest/gtest.h>

#include "banc.h"

using banc::Banc;

// The getters return 0 for a good key and for a bad one, so an unchanged destination is the sign
// that the key was refused. Keys run from 0 to 11 and are read from musique.ton.
TEST(Gammes, CleHorsLimitesLaisseLaDestination) {
    Banc b;
    int32_t (*getters[])(std::string&) = {gammemajeure,   gammenaturelle,    gammeharmonique,  gammemelodique,
                                          gammeparton,    gammebluesmineure, gammebluesmajeure};
    musique.ton = 0;
    std::string t;
    EXPECT_EQ(gammemajeure(t), 0);
    EXPECT_EQ(t, "o3 c d e f g a b >cd e f g a b >cde f g a b >c");
    for (int8_t ton : {int8_t{12}, int8_t{-1}, int8_t{127}}) {
        musique.ton = ton;
        for (auto g : getters) {
            std::string d = "avant";
            EXPECT_EQ(g(d), 0);
            EXPECT_EQ(d, "avant");
        }
    }
}

// Every row, parsed, starts on its key and climbs its family's steps.
TEST(Gammes, ChaqueLigneSuitLesIntervallesDeSaFamille) {
    Banc b;
    struct Famille {
        const char* nom;
        int32_t (*getter)(std::string&);
        std::vector<int> degres;  // semitones above the tonic within an octave
    } familles[] = {
        {"majeure", gammemajeure, {0, 2, 4, 5, 7, 9, 11}},
        {"naturelle", gammenaturelle, {0, 2, 3, 5, 7, 8, 10}},
        {"harmonique", gammeharmonique, {0, 2, 3, 5, 7, 8, 11}},
        {"melodique", gammemelodique, {0, 2, 3, 5, 7, 9, 11}},
        {"parton", gammeparton, {0, 2, 4, 6, 8, 10}},
        {"bluesmineure", gammebluesmineure, {0, 3, 5, 6, 7, 10}},
        {"bluesmajeure", gammebluesmajeure, {0, 3, 4, 7, 9}},
    };
    for (const auto& f : familles) {
        for (int ton = 0; ton < 12; ++ton) {
            musique = etatmusique{};
            // initmusique sets ton to 0, so the key has to be assigned after it and before the
            // getter runs.
            initmusique();
            musique.ton = static_cast<int8_t>(ton);
            std::string texte;
            f.getter(texte);
            ASSERT_FALSE(texte.empty());
            ASSERT_LE(texte.size(), 53u);
            listenotes h{};
            listedurees d{};
            analysertab(texte, h, d);
            std::vector<int> obtenu = banc::hauteurs(h), attendu;
            // The expected row is grown to the length of the parsed one. For the major family with
            // ton = 2, i = 8 gives 36 + 2 + 12 * 1 + 2 = 52.
            for (std::size_t i = 0; attendu.size() < obtenu.size(); ++i)
                attendu.push_back(36 + ton + 12 * static_cast<int>(i / f.degres.size()) +
                                  f.degres[i % f.degres.size()]);
            EXPECT_EQ(obtenu, attendu) << f.nom << " " << ton << ": " << texte;
            // The comparison above takes its length from the row itself, so a short or empty row
            // would match. Two octaves and the closing tonic are the least: 15 notes for the major
            // family.
            EXPECT_GE(obtenu.size(), 2 * f.degres.size() + 1) << f.nom << " " << ton;
        }
    }
}

TEST(Ecriretab, NotesEtOctaves) {
    Banc b;
    struct Cas {
        std::vector<int> hauteurs;
        int octa, ton;
        std::string attendu;
    } cas[] = {
        {{36, 40, 43}, 3, 0, "ceg"},
        {{36, 40, 43}, 4, 0, "<ceg"},
        {{37, 49}, 3, 0, "c+>c+"},
        {{37, 49}, 3, 1, "d->d-"},
        {{}, 3, 0, ""},
        {{0}, 3, 0, "<<<c"},
        {{38, 42, 44, 46}, 3, 5, "dg-a-b-"},
        {{60, 24, 71}, 3, 7, ">>c<<<c>>>b"},
        {{200}, 3, 0, "<<<<<<<"},  // a negative pitch has no name
    };
    // Octave marks count from the previous note, the first from musique.octa: from 3, pitch 60
    // (octave 5) gives >>, 24 (octave 2) gives <<< and 71 (octave 5) gives >>>. The key chooses
    // the spelling: 37 is c+ with ton 0 and d- with ton 1. Pitch 200 reads as -56 in signed 8
    // bits, octave -4, hence seven < marks.
    for (const auto& c : cas) {
        listenotes l{};
        l[0] = static_cast<uint8_t>(c.hauteurs.size());
        for (std::size_t i = 0; i < c.hauteurs.size(); ++i) l[i + 1] = static_cast<uint8_t>(c.hauteurs[i]);
        musique.octa = static_cast<int8_t>(c.octa);
        musique.ton = static_cast<int8_t>(c.ton);
        std::string t = "x";
        EXPECT_EQ(ecriretab(l, t), 0);
        EXPECT_EQ(t, c.attendu);
        // The octave is followed while writing, but the state must come out as it went in.
        EXPECT_EQ(musique.octa, c.octa);
    }
}
