// The MIDI device layer, the wait of a duration code and the list players.
#include <gtest/gtest.h>

#include <functional>

#include "banc.h"

using banc::Banc;
using V = std::vector<std::string>;

// The table follows 240000000 / (code * tempo) in ms, rounded down and cut at 4000: 2666 at tempo
// 60 gives 1500, while 1000 at tempo 30 would be 8000 and gives 4000. A code of 0 counts as 4000,
// a tempo of 0 as 60.
TEST(Attendre, DureesSelonLeTempo) {
    Banc b;
    struct Cas {
        uint32_t code;
        int32_t tempo;
        uint32_t ms;
    } cas[] = {
        {0, 60, 1000},     {4000, 0, 1000},   {1000, 30, 4000},  {4000, 60, 1000},
        {2666, 60, 1500},  {1000, 60, 4000},  {666, 60, 4000},   {8000, 120, 250},
        {64000, 60, 62},   {4571, 60, 875},   {48000, 60, 83},   {1, 60, 4000},
        {4000, -1, 0},     // a negative tempo reads as a huge unsigned one
        {0xFFFFFFFFu, 1, 0},
    };
    uint64_t avant = horloge();
    uint64_t total = 0;
    for (const auto& c : cas) {
        musique.tempo = c.tempo;
        EXPECT_EQ(attendre(c.code), c.ms) << c.code << " " << c.tempo;
        total += c.ms;
    }
    EXPECT_EQ(horloge() - avant, total);  // the waits are the clock's only movement
}

TEST(Messages, CompositionEtOctave) {
    Banc b;
    // The status is the low byte and the two data bytes sit above it. Arguments are cut to 8 bits:
    // 0x191 becomes 91, -1 becomes FF and 0x180 becomes 80.
    EXPECT_EQ(composermessage(0x91, 60, 127), 0x007F3C91u);
    EXPECT_EQ(composermessage(0x191, -1, 0x180), 0x0080FF91u);
    EXPECT_EQ(calculeroctave(48), 48);
    EXPECT_EQ(musique.octa, 4);
    // Division goes toward zero, so -3 falls in octave 0, not -1. 200 reads as -56 in signed 8
    // bits, and -56 / 12 gives -4.
    EXPECT_EQ(calculeroctave(-3), -3);
    EXPECT_EQ(musique.octa, 0);
    EXPECT_EQ(calculeroctave(200), -56);
    EXPECT_EQ(musique.octa, -4);
}

TEST(Messages, CanalVelociteEtHauteursHorsLimites) {
    Banc b;
    // The open comes before the settings below, because it would put them back to their defaults.
    ASSERT_GT(ouvrirmidi(), 0);
    musique.canal = 17;  // kept to its 4 bits: still a note on
    musique.vol = 300;
    EXPECT_EQ(enfoncernote(60), 0x007F3C91u);
    // A negative velocity goes out as 0, which MIDI treats as a note off.
    musique.vol = -4;
    enfoncernote(61);
    musique.canal = 0;
    musique.vol = 100;
    enfoncernote(200);   // no MIDI note: nothing sent
    relachernote(-3);
    musique.instru = 500;
    changerinstru(musique.instru);
    EXPECT_EQ(musique.vol, 100);
    EXPECT_EQ(musique.instru, 500);  // the state keeps what was set
    fermermidi();
    EXPECT_EQ(b.resume(), (V{"0 ouvrir 0", "0 envoi 91 3c 7f", "0 envoi 91 3d 00", "0 envoi c0 7f", "0 fermer"}));
}

TEST(Ouvrirmidi, AppareilsEtRemiseADefaut) {
    struct Cas {
        // One number per device, separated by commas: how many notes it can sound at once.
        std::string appareils;
        // Index of the device to open, from 0. The result is index + 1, so device 0 gives 1 and a
        // positive result means an open output.
        int32_t mapper;
        int32_t resultat;
        int32_t polyphonie;
        bool remis;
    } cas[] = {
        {"32", 0, 1, 32, true},
        {"32,0,16", 2, 3, 16, true},
        {"32,0", 1, -1, 0, false},     // no simultaneous notes: unusable, nothing reset
        {"", 0, -1, 0, false},         // no device at all
        {"32", 3, -1, 0, false},       // beyond the last device
        {"32", -1, -1, 0, false},
    };
    for (const auto& c : cas) {
        Banc b({}, c.appareils);
        // Values that differ from the defaults, so that a reset can be told from an untouched
        // state.
        musique.mapper = c.mapper;
        musique.tempo = 90;
        musique.canal = 5;
        musique.arma = "f+";
        EXPECT_EQ(ouvrirmidi(), c.resultat) << c.appareils << " " << c.mapper;
        EXPECT_EQ(musique.polyphonie, c.polyphonie) << c.appareils << " " << c.mapper;
        EXPECT_EQ(musique.tempo, c.remis ? 60 : 90) << c.appareils;
        EXPECT_EQ(musique.canal, c.remis ? 1 : 5) << c.appareils;
        EXPECT_EQ(musique.arma, c.remis ? "" : "f+") << c.appareils;
        if (c.remis) {
            // Opening leaves mesure at 0, where initmusique alone gives 1000.
            EXPECT_EQ(musique.mesure, 0);
            EXPECT_EQ(musique.octa, 3);
        }
    }
}

TEST(Ouvrirmidi, UneSortieOuverteEstFermeeAvant) {
    Banc b;
    ouvrirmidi();
    ouvrirmidi();
    enfoncernote(36);
    fermermidi();
    fermermidi();
    // The second open closes the first output, while the second close finds nothing open and logs
    // nothing.
    EXPECT_EQ(b.resume(), (V{"0 ouvrir 0", "0 fermer", "0 ouvrir 0", "0 envoi 91 24 7f", "0 fermer"}));
}

TEST(Ouvrirmidi, UneNoteApresFermetureRouvreSansRemiseADefaut) {
    Banc b;
    ouvrirmidi();
    musique.instru = 5;
    musique.tempo = 120;
    fermermidi();
    changerinstru(7);  // lost, as any other message to a closed output
    jouerliste(0, banc::notes({36}), banc::durees({4000}));
    fermermidi();
    // changerinstru neither reopens the output nor changes musique.instru, so the note that
    // reopens it sends program 5, not 7. Tempo 120 survives as well: code 4000 lasts 500 ms.
    EXPECT_EQ(b.resume(), (V{"0 ouvrir 0", "0 fermer", "0 perdu c1 07", "0 ouvrir 0", "0 envoi c1 05",
                             "0 envoi 91 24 7f", "500 envoi 81 24 00", "500 fermer"}));
    // No device at all: the note is lost, no open is tried.
    Banc aucun({}, "");
    enfoncernote(36);
    EXPECT_EQ(aucun.resume(), V{"0 perdu 91 24 7f"});
}

TEST(Joueurs, SequencesEtTemps) {
    struct Cas {
        const char* nom;
        std::function<void()> jouer;
        V attendu;
    };
    const auto d3 = banc::durees({4000, 4000, 4000});
    // Intervals add up from the base note: 60, 64, 67. plaqueraccord waits the first duration
    // after the base note, sounds the intervals together and releases the chord after the second,
    // 1000 + 500 = 1500 ms; the third has no effect. jouerliste adds its first argument to the
    // pitches, 36 + 12 = 0x30, but 0 stays a rest, and a pitch out of range is not sent yet still
    // takes its time.
    std::vector<Cas> cas = {
        {"intervalles", [&] { jouerintervalles(60, banc::notes({4, 3}), d3); },
         {"0 envoi 91 3c 7f", "1000 envoi 81 3c 00", "1000 envoi 91 40 7f", "2000 envoi 81 40 00",
          "2000 envoi 91 43 7f", "3000 envoi 81 43 00"}},
        {"intervalles sans intervalle", [&] { jouerintervalles(60, banc::notes({}), d3); },
         {"0 envoi 91 3c 7f", "1000 envoi 81 3c 00"}},
        {"accord plaque", [&] { plaqueraccord(48, banc::notes({4, 3}), banc::durees({4000, 8000, 4000})); },
         {"0 envoi 91 30 7f", "1000 envoi 91 34 7f", "1000 envoi 91 37 7f", "1500 envoi 81 30 00",
          "1500 envoi 81 34 00", "1500 envoi 81 37 00"}},
        {"accord sans intervalle", [&] { plaqueraccord(48, banc::notes({}), banc::durees({4000, 2000})); },
         {"0 envoi 91 30 7f", "3000 envoi 81 30 00"}},
        {"liste avec silence", [&] { jouerliste(12, banc::notes({36, 0, 38}), d3); },
         {"0 envoi 91 30 7f", "1000 envoi 81 30 00", "2000 envoi 91 32 7f", "3000 envoi 81 32 00"}},
        {"liste vide", [&] { jouerliste(0, banc::notes({}), d3); }, {}},
        {"compte 128", [&] {
             auto l = banc::notes({36});
             // 128 is the first count that does not fit in signed 8 bits; nothing plays although
             // slot 1 holds a note.
             l[0] = 0x80;
             jouerliste(0, l, d3);
         }, {}},
        {"hauteur hors limites", [&] { jouerliste(0, banc::notes({36, 130, 38}), d3); },
         {"0 envoi 91 24 7f", "1000 envoi 81 24 00", "2000 envoi 91 26 7f", "3000 envoi 81 26 00"}},
    };
    for (const auto& c : cas) {
        Banc b;
        ouvrirmidi();
        b.oublier();
        c.jouer();
        V r = b.resume();
        EXPECT_EQ(r, c.attendu) << c.nom;
    }
}

TEST(Listes, AccordsEtSommes) {
    Banc b;
    listenotes a{};
    EXPECT_EQ(construireaccord(0, 1, musique.gamme, banc::notes({1, 3, 5}), a), 3);
    EXPECT_EQ(banc::hauteurs(a), (std::vector<int>{36, 40, 43}));
    // From degree 5 the pattern asks for degrees 5, 7 and 9. The scale ends at 8, so 9 is degree 2
    // an octave up, 38 + 12 = 50, plus the transposition of 12.
    construireaccord(12, 5, musique.gamme, banc::notes({1, 3, 5}), a);
    EXPECT_EQ(banc::hauteurs(a), (std::vector<int>{55, 59, 50 + 12}));  // past the scale: its d an octave up
    // Before the scale: its notes an octave down (b d f), however far, in 8
    // bits as every pitch.
    construireaccord(0, 0, musique.gamme, banc::notes({1, 3, 5}), a);
    EXPECT_EQ(banc::hauteurs(a), (std::vector<int>{35, 38, 41}));
    // The first degree is -120 + 1 - 1 = -120; 18 octaves of 7 degrees bring it to 6, pitch 45.
    // The second is -120 - 100 - 1 = -221, and 32 octaves bring it to 3, pitch 40.
    construireaccord(0, -120, musique.gamme, banc::notes({1, -100}), a);
    EXPECT_EQ(banc::hauteurs(a), (std::vector<int>{(45 - 18 * 12) & 0xFF, (40 - 32 * 12) & 0xFF}));
    listenotes s{};
    // Slots are added one by one in 8 bits: 250 + 10 = 260 becomes 4.
    EXPECT_EQ(ajouterlistes(banc::notes({1, 250}), banc::notes({2, 10}), s), 2);
    EXPECT_EQ(banc::hauteurs(s), (std::vector<int>{3, 4}));
}

TEST(Affichererreurmidi, TroisBoites) {
    Banc b;
    EXPECT_EQ(affichererreurmidi(5, "ouverture"), 5);
    affichererreurmidi(0, "x");
    affichererreurmidi(2, "y");
    auto r = b.resume();
    // A call shows three boxes, even for code 0. The first has the caller's string as its title
    // and the third depends on the code, hence indexes 2, 5 and 8.
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[0], "0 boite |ouverture");
    EXPECT_EQ(r[2], "0 boite |invalid handle");
    EXPECT_EQ(r[5], "0 boite |0 pas d'erreur\n");
    EXPECT_EQ(r[8], "0 boite |2 erreur\n");
}
