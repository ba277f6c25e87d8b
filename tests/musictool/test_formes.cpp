// The "#" and "$" forms of sorvane end to end: a speech setting and the text
// spoken (then played), a melody or block chord from a chosen pitch.
#include <gtest/gtest.h>

#include "outils.h"

using namespace essaisorvane;

namespace {

// Each line is a time in milliseconds followed by an event. In MIDI terms 91 starts a note and 81
// releases it on the second channel, 7f being the full velocity. The pitches are hexadecimal: a is
// 2d (45), b is 2f (47) and c is 24 (36), each held for 1000 ms.
const V abcjoue = {"0 ouvrir 0",          "0 envoi 91 2d 7f",    "1000 envoi 81 2d 00", "1000 envoi 91 2f 7f",
                   "2000 envoi 81 2f 00", "2000 envoi 91 24 7f", "3000 envoi 81 24 00", "3000 fermer"};

// The first list is taken by value, so voix and abcjoue stay unchanged and can be reused by
// several cases. Calls nest to chain boxes, speech and music in the order they must appear.
V avec(V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(FormeVocale, ParleLeTexteAvantDeLeJouer) {
    // The sound files are named after character codes: 97, 98 and 99 for a, b and c, and 33 for
    // the exclamation mark. All carry time 0, since speaking does not advance the clock that
    // stamps the journal.
    const V voix = {"0 son \\rq8\\kolune\\97.wav", "0 son \\rq8\\kolune\\98.wav", "0 son \\rq8\\kolune\\99.wav"};
    struct Cas {
        const char* nom;
        Course course;
        V attendu;
    } cas[] = {
        {"#m5 lettre par lettre", {{"#m5", "abc"}}, avec(voix, abcjoue)},
        {"lettre inconnue: deux boites puis la parole", {{"#x1", "abc"}, {"oui", "oui"}},
         avec({"0 boite |la commande #x n'existe pas",
               "0 boite # suivi de i l m p s ou v puis d'un param\xc3\xa8tre|liste des commandes vocales"},
              avec(voix, abcjoue))},
        {"#i remet les reglages", {{"#p0", "x", "#i", "abc"}},
         avec({"0 ouvrir 0", "0 fermer"}, avec(voix, abcjoue))},
        {"#p0 ne parle pas", {{"#p0", "abc"}}, abcjoue},
        {"! n'est pas garde", {{"#l4", "!abc"}},
         {"0 son \\rq8\\kolune\\33.wav", "0 son \\rq8\\kolune\\97.wav", "0 son \\rq8\\kolune\\98.wav",
          "0 son \\rq8\\kolune\\99.wav", "0 ouvrir 0", "0 fermer"}},
        {"un texte vide rejoue le texte garde", {{"#m5", "c", "#p0", ""}},
         {"0 son \\rq8\\kolune\\99.wav", "0 ouvrir 0", "0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 fermer",
          "1000 ouvrir 0", "1000 envoi 91 24 7f", "2000 envoi 81 24 00", "2000 fermer"}},
    };
    // The whole summary is compared, so order counts as much as content: the boxes come first,
    // then the speech, and the MIDI output opens only after the last letter. Time runs on from one
    // argument to the next. In the empty text case the kept "c" plays from 0 to 1000 ms, and its
    // replay opens the output at 1000.
    for (const auto& c : cas) {
        auto r = sorvane(c.course);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(resume(r), c.attendu) << c.nom;
    }
    // #l0: the text is spoken, not played.
    auto r = sorvane({{"#l0", "abc"}});
    // This mirrors the "#p0" case, where the notes play and nothing is spoken.
    EXPECT_TRUE(notes(r).empty());
    // One sound for each of the three letters.
    EXPECT_EQ(lignes(r, "son").size(), 3u);
}

TEST(FormeTab, MelodieEtAccordDepuisUneHauteur) {
    // The number after "$a" or "$p" is the pitch of the first note, and the others follow by the
    // text's own intervals. For "$a60" with "c e g" the steps 4 and 3 give 60, 64 and 67, sent as
    // 3c, 40 and 43. For "$a50" with "8c 4<b 2>>d" the written pitches 36, 35 and 50 give steps of
    // -1 and 15, so 50, 49 and 64 are sent.
    struct Cas {
        const char* nom;
        Course course;
        // With "$p" the first note sounds alone for its duration, the others join it together, and
        // all are released after the second duration: 0, 1000 and 2000 ms for "c e g". A rest at
        // the head delays everything, while one inside the chord takes no time. With "$a" a rest
        // keeps its time but not its pitch: in "c p <<<c" the step is taken from 36 to 0, so 60 is
        // followed by 24, sent as 18. An altered rest does count: "p+" is pitch 1, 35 below c,
        // which gives 25, sent as 19.
        V attendu;
    } cas[] = {
        {"$a60", {{"$a60", "c e g"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 81 3c 00", "1000 envoi 91 40 7f", "2000 envoi 81 40 00",
          "2000 envoi 91 43 7f", "3000 envoi 81 43 00", "3000 fermer"}},
        {"$a garde le rythme et les intervalles", {{"$a50", "8c 4<b 2>>d"}},
         {"0 ouvrir 0", "0 envoi 91 32 7f", "500 envoi 81 32 00", "500 envoi 91 31 7f", "1500 envoi 81 31 00",
          "1500 envoi 91 40 7f", "3500 envoi 81 40 00", "3500 fermer"}},
        {"$p48", {{"$p48", "c e g"}},
         {"0 ouvrir 0", "0 envoi 91 30 7f", "1000 envoi 91 34 7f", "1000 envoi 91 37 7f", "2000 envoi 81 30 00",
          "2000 envoi 81 34 00", "2000 envoi 81 37 00", "2000 fermer"}},
        // One note: the second duration, never set, is the code 0 (1000 ms).
        {"$p48 une note", {{"$p48", "c"}}, {"0 ouvrir 0", "0 envoi 91 30 7f", "2000 envoi 81 30 00", "2000 fermer"}},
        // The device is opened before the parse: the text's tempo holds.
        {"tempo du texte", {{"$a60", "t120 c e"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "500 envoi 81 3c 00", "500 envoi 91 40 7f", "1000 envoi 81 40 00",
          "1000 fermer"}},
        {"lettre inconnue", {{"$z1", "x"}, {"oui", "oui"}},
         {"0 ouvrir 0", "0 boite la commande n'existe pas|$z",
          "0 boite $ suivi de a m ou p puis d'un parametre|liste des commandes sur les tablatures", "0 fermer"}},
        {"$m choisit l'appareil sans jouer", {{"$m1", "o3 c", "#", "o3 c"}, {}, {}, {}, "32,32"},
         {"0 ouvrir 1", "0 fermer", "0 ouvrir 1", "0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 fermer"}},
        // 200 is the pitch -56: no note is sent, its time passes.
        {"hauteur hors de MIDI", {{"$a200", "c"}}, {"0 ouvrir 0", "1000 fermer"}},
        // A rest stays a rest: the intervals join the notes around it.
        {"$a: silence entre deux notes", {{"$a60", "c p e"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 81 3c 00", "2000 envoi 91 40 7f", "3000 envoi 81 40 00",
          "3000 fermer"}},
        {"$a: silence en tete, la premiere note au depart", {{"$a60", "p 8c 2e"}},
         {"0 ouvrir 0", "1000 envoi 91 3c 7f", "1500 envoi 81 3c 00", "1500 envoi 91 40 7f",
          "3500 envoi 81 40 00", "3500 fermer"}},
        {"$a: que des silences", {{"$a60", "p 2p"}}, {"0 ouvrir 0", "3000 fermer"}},
        {"$p: silence en tete, l'accord apres lui", {{"$p60", "p c e"}},
         {"0 ouvrir 0", "1000 envoi 91 3c 7f", "1000 envoi 91 40 7f", "2000 envoi 81 3c 00", "2000 envoi 81 40 00",
          "2000 fermer"}},
        {"$p: silence dans l'accord", {{"$p48", "c p g"}},
         {"0 ouvrir 0", "0 envoi 91 30 7f", "1000 envoi 91 37 7f", "2000 envoi 81 30 00", "2000 envoi 81 37 00",
          "2000 fermer"}},
        // A rest is what the text writes as one: a note at pitch 0 (octave
        // 0, or a transposition down to it) sounds like any other.
        {"$a: une note a la hauteur 0", {{"$a60", "o0 c d e"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 81 3c 00", "1000 envoi 91 3e 7f", "2000 envoi 81 3e 00",
          "2000 envoi 91 40 7f", "3000 envoi 81 40 00", "3000 fermer"}},
        {"$p: une note a la hauteur 0", {{"$p60", "o0 c d e"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 91 3e 7f", "1000 envoi 91 40 7f", "2000 envoi 81 3c 00",
          "2000 envoi 81 3e 00", "2000 envoi 81 40 00", "2000 fermer"}},
        {"$a: l'octave 0 atteinte par <", {{"$a50", "<<<c d e f"}},
         {"0 ouvrir 0", "0 envoi 91 32 7f", "1000 envoi 81 32 00", "1000 envoi 91 34 7f", "2000 envoi 81 34 00",
          "2000 envoi 91 36 7f", "3000 envoi 81 36 00", "3000 envoi 91 37 7f", "4000 envoi 81 37 00", "4000 fermer"}},
        {"$a: un silence puis une note a la hauteur 0", {{"$a60", "c p <<<c"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 81 3c 00", "2000 envoi 91 18 7f", "3000 envoi 81 18 00",
          "3000 fermer"}},
        {"$a: une transposition jusqu'a la hauteur 0", {{"$a60", "c e it-36:c"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 81 3c 00", "1000 envoi 91 40 7f", "2000 envoi 81 40 00",
          "2000 envoi 91 18 7f", "3000 envoi 81 18 00", "3000 fermer"}},
        {"$p: la premiere note a la hauteur 0, un silence dans l'accord", {{"$p60", "o0 c p e"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 91 40 7f", "2000 envoi 81 3c 00", "2000 envoi 81 40 00",
          "2000 fermer"}},
        // An accidental makes a rest a note (pitch 1).
        {"$a: un silence altere est une note", {{"$a60", "c p+ e"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 81 3c 00", "1000 envoi 91 19 7f", "2000 envoi 81 19 00",
          "2000 envoi 91 40 7f", "3000 envoi 81 40 00", "3000 fermer"}},
        {"chaque texte suivant", {{"$a60", "c", "d"}},
         {"0 ouvrir 0", "0 envoi 91 3c 7f", "1000 envoi 81 3c 00", "1000 fermer", "1000 ouvrir 0",
          "1000 envoi 91 3c 7f", "2000 envoi 81 3c 00", "2000 fermer"}},
    };
    // Each case is a separate run, so no setting made by one, such as the device or the starting
    // pitch, is expected to reach the next. Within a run the starting pitch holds for later texts,
    // and each begins on it again: after "$a60", both "c" and "d" sound as 60.
    for (const auto& c : cas) {
        auto r = sorvane(c.course);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(resume(r), c.attendu) << c.nom;
    }
    // A text past 511 characters is cut there: 127 notes at most are played.
    std::string long_;
    // The text has 800 characters. The 511 that are kept still hold 255 whole "c " pairs, so it is
    // the limit on notes, not the cut, that brings the number played down to 127.
    for (int i = 0; i < 400; ++i) long_ += "c ";
    auto r = sorvane({{"$a60", long_}});
    EXPECT_EQ(r.statut, 0);
    // The list keeps its count in a byte that is read as signed elsewhere in these tests, and 127
    // is the largest such a byte can hold.
    EXPECT_EQ(notes(r).size(), 127u);
}
