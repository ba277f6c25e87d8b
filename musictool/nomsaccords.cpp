// Chord names: an interval, a triad or a chord of four or five notes named
// from its intervals, with the degree of each note; labels, altered degrees
// and a degree put in the bass.
#include <array>

#include "outilmusique.h"

namespace {

// One known chord shape. The key holds the gaps in semitones between neighbouring notes, so it
// does not depend on the pitch: 60 64 67 has the gaps 4 and 3, hence the key "4 3 ", the name
// "majeur" and the degrees 1 3 5.
struct rangee {
    int32_t notes;           // the chord's note count
    // The key is compared as a whole text, so a new row must have the space after each number, the
    // last one included.
    const char* cle;         // the intervals as calculerintervalles writes them
    // A number before a slash tells which degree is at the bottom: "3/majeur" goes with the
    // degrees 3 5 1.
    const char* nom;         // code page 437
    // One degree for each note, in the order of the chord's notes; a row of fewer than five notes
    // leaves the other places at 0.
    std::array<uint8_t, 5> degres;
};

// Searched in this order; the first row with the key wins.
const rangee tableaccords[] = {
    // two notes
    {2, "1 ", "seconde b\x82" "mol", {1, 2}},
    {2, "2 ", "seconde", {1, 2}},
    {2, "3 ", "tierce mineure", {1, 3}},
    {2, "4 ", "tierce majeure", {1, 3}},
    {2, "5 ", "quarte", {1, 4}},
    {2, "6 ", "quinte diminu\x82" "e", {1, 5}},
    {2, "7 ", "quinte", {1, 5}},
    {2, "8 ", "quinte augment\x82" "e", {1, 5}},
    {2, "9 ", "sixte", {1, 6}},
    {2, "10 ", "septi\x8a" "me", {1, 7}},
    {2, "11 ", "septi\x8a" "me majeure", {1, 7}},
    {2, "12 ", "octave", {1, 8}},
    {2, "13 ", "neuvi\x8a" "me b\x82" "mol", {1, 9}},
    {2, "14 ", "neuvi\x8a" "me", {1, 9}},
    {2, "15 ", "neuvi\x8a" "me di\x8a" "se", {1, 9}},
    {2, "16 ", "onzi\x8a" "me b\x82" "mol", {1, 11}},
    {2, "17 ", "onzi\x8a" "me", {1, 11}},
    {2, "18 ", "onzi\x8a" "me di\x8a" "se", {1, 11}},
    {2, "19 ", "treizi\x8a" "me b\x82" "mol", {1, 13}},
    {2, "20 ", "treizi\x8a" "me", {1, 13}},
    {2, "21 ", "treizi\x8a" "me di\x8a" "se", {1, 13}},
    // three notes
    {3, "4 2 ", "quinte b\x82" "mol", {1, 3, 5}},
    {3, "3 3 ", "diminu\x82", {1, 3, 5}},
    {3, "6 3 ", "-3 septi\x8a" "me diminu\x82" "e", {1, 5, 7}},
    {3, "3 6 ", "-5 septi\x8a" "me diminu\x82" "e", {1, 3, 7}},
    {3, "6 9 ", "diminu\x82", {1, 5, 3}},
    {3, "4 4 ", "quinte augment\x82", {1, 3, 5}},
    {3, "3 4 ", "mineur", {1, 3, 5}},
    {3, "4 5 ", "3/mineur", {3, 5, 1}},
    {3, "5 3 ", "5/mineur", {5, 1, 3}},
    {3, "4 3 ", "majeur", {1, 3, 5}},
    {3, "3 5 ", "3/majeur", {3, 5, 1}},
    {3, "5 4 ", "5/majeur", {5, 1, 3}},
    {3, "7 9 ", "majeur", {1, 5, 3}},
    {3, "7 8 ", "mineur", {1, 5, 3}},
    {3, "8 7 ", "3/ majeur", {3, 1, 5}},
    {3, "9 7 ", "3/ mineur", {3, 1, 5}},
    {3, "9 5 ", "5/ majeur", {5, 3, 1}},
    {3, "8 9 ", "5/ mineur", {5, 3, 1}},
    {3, "3 7 ", "-5mineur 7", {1, 3, 7}},
    {3, "4 6 ", "-5majeur 7", {1, 3, 7}},
    {3, "7 3 ", "-3majeur 7", {1, 5, 7}},
    {3, "5 2 ", "4", {1, 4, 5}},
    {3, "3 8 ", "-5mineur 7 majeure", {1, 3, 7}},
    {3, "4 7 ", "-5majeur 7 majeure", {1, 3, 7}},
    {3, "2 5 ", "4/majeur 4", {4, 5, 1}},
    {3, "5 5 ", "5/majeur 4", {5, 1, 4}},
    {3, "2 4 ", "7/-5majeur 7", {7, 1, 3}},
    {3, "2 3 ", "7/-5mineur 7", {7, 1, 3}},
    {3, "1 4 ", "7/-5 majeur 7 majeure", {7, 1, 3}},
    {3, "1 3 ", "7/-5 mineur 7 majeur", {7, 1, 3}},
    {3, "2 7 ", "7/-3 majeur 7", {7, 1, 5}},
    {3, "1 7 ", "7/-3 majeur 7 majeure", {7, 1, 5}},
    {3, "3 2 ", "5/-3 majeur 7", {5, 7, 1}},
    {3, "4 1 ", "5/-3 majeur 7 majeure", {5, 7, 1}},
    // four notes
    {4, "3 3 3 ", "7 diminu\x82", {1, 3, 5, 7}},
    {4, "6 3 6 ", "7 diminu\x82" "e", {1, 5, 7, 3}},
    {4, "7 3 3 ", "5/-3 majeur 6 quinte b\x82" "mol", {1, 5, 6, 8}},
    {4, "3 4 5 ", "mineur", {1, 3, 5, 8}},
    {4, "4 3 5 ", "majeur", {1, 3, 5, 8}},
    {4, "4 3 3 ", "7", {1, 3, 5, 7}},
    {4, "4 3 4 ", "7 majeure", {1, 3, 5, 7}},
    {4, "3 4 3 ", "mineur 7", {1, 3, 5, 7}},
    {4, "3 4 4 ", "mineur 7 majeure", {1, 3, 5, 7}},
    {4, "3 3 4 ", "mineur 7 quinte b\x82" "mol", {1, 3, 5, 7}},
    {4, "4 2 4 ", "majeur 7 quinte b\x82" "mol", {1, 3, 5, 7}},
    {4, "10 6 3 ", "majeur 7", {1, 7, 3, 5}},
    {4, "10 5 4 ", "mineur 7", {1, 7, 3, 5}},
    {4, "11 5 3 ", "majeur 7 majeur", {1, 7, 3, 5}},
    {4, "11 4 4 ", "mineur 7 majeure", {1, 7, 3, 5}},
    {4, "10 6 2 ", "majeur 7 quinte b\x82" "mol", {1, 7, 3, 5}},
    {4, "10 5 3 ", "mineur 7 quinte b\x82" "mol", {1, 7, 3, 5}},
    {4, "4 5 3 ", "6", {1, 3, 6, 8}},
    {4, "3 6 3 ", "mineur 6", {1, 3, 6, 8}},
    {4, "4 5 5 ", "6 9", {1, 3, 6, 9}},
    {4, "7 3 4 ", "-3 majeur 9", {1, 5, 7, 9}},
    {4, "4 6 4 ", "-5 majeur 9", {1, 3, 7, 9}},
    {4, "3 7 4 ", "-5 mineur 9", {1, 3, 7, 9}},
    {4, "4 3 7 ", "-7 majeur 9", {1, 3, 5, 9}},
    {4, "3 4 7 ", "-7 mineur 9", {1, 3, 5, 9}},
    {4, "7 3 7 ", "-3 majeur 11", {1, 5, 7, 11}},
    {4, "7 3 11 ", "-3 majeur 13", {1, 5, 7, 13}},
    {4, "4 6 7 ", "-5 majeur 11", {1, 3, 7, 11}},
    {4, "3 7 7 ", "-5 mineur 11", {1, 3, 7, 11}},
    {4, "4 6 11 ", "-5 majeur 13", {1, 3, 7, 13}},
    {4, "3 7 11 ", "-5 mineur 13", {1, 3, 7, 13}},
    {4, "7 5 4 ", "majeur", {1, 5, 8, 3}},
    {4, "7 3 6 ", "7", {1, 5, 7, 3}},
    {4, "7 4 5 ", "7 majeure", {1, 5, 7, 3}},
    {4, "6 4 6 ", "majeur 7 quinte b\x82" "mol", {1, 5, 7, 3}},
    {4, "6 4 5 ", "mineur 7 quinte b\x82" "mol", {1, 5, 7, 3}},
    {4, "6 3 8 ", "7 diminu\x82" "e", {1, 5, 7, 3}},
    {4, "3 5 4 ", "3/majeur", {3, 5, 1, 10}},
    {4, "3 3 2 ", "3/ majeur 7", {3, 5, 7, 1}},
    {4, "4 3 2 ", "3/mineur 7", {3, 5, 7, 1}},
    {4, "3 4 1 ", "3/ majeur 7 majeure", {3, 5, 7, 1}},
    {4, "2 4 2 ", "3/ majeur 7 quinte b\x82" "mol", {3, 5, 7, 1}},
    {4, "4 4 1 ", "3/mineur 7 majeure", {3, 5, 7, 1}},
    {4, "3 4 2 ", "3/mineur 7 quinte b\x82" "mol", {3, 5, 7, 1}},
    {4, "5 3 2 ", "3/6 9", {3, 6, 1, 9}},
    {4, "6 3 2 ", "3/mineur 6 9", {3, 6, 1, 9}},
    {4, "5 4 3 ", "5/majeur", {5, 1, 3, 5}},
    {4, "5 3 4 ", "5/mineur", {5, 1, 3, 5}},
    {4, "3 2 4 ", "5/majeur 7", {5, 7, 1, 3}},
    {4, "3 2 3 ", "5/mineur 7", {5, 7, 1, 3}},
    {4, "4 1 4 ", "5/ majeur 7 majeure", {5, 7, 1, 3}},
    {4, "4 1 3 ", "5/mineur 7 majeure", {5, 7, 1, 3}},
    {4, "4 2 3 ", "5/mineur 7 quinte b\x82" "mol", {5, 7, 1, 3}},
    {4, "2 4 3 ", "7/ majeur 7", {7, 1, 3, 5}},
    {4, "2 3 4 ", "7/mineur 7", {7, 1, 3, 5}},
    {4, "1 4 3 ", "7/ majeur 7 majeure", {7, 1, 3, 5}},
    {4, "1 3 4 ", "7/mineur 7 majeure", {7, 1, 3, 5}},
    {4, "2 3 3 ", "7/mineur 7 quinte b\x82" "mol", {7, 1, 3, 5}},
    {4, "5 3 6 ", "7/ mineur 7 quinte b\x82" "mol", {7, 3, 5, 1}},
    // five notes
    {5, "4 5 5 5 ", "6 9", {1, 3, 6, 9, 5}},
    {5, "4 3 3 4 ", "9", {1, 3, 5, 7, 9}},
    {5, "3 4 3 4 ", "mineur 9", {1, 3, 5, 7, 9}},
    {5, "4 3 3 3 ", "9 b\x82" "mol", {1, 3, 5, 7, 9}},
    {5, "3 4 3 3 ", "mineur 9 b\x82" "mol", {1, 3, 5, 7, 9}},
    {5, "4 3 3 7 ", "11", {1, 3, 5, 7, 11}},
    {5, "4 3 3 8 ", "11 di\x8a" "se", {1, 3, 5, 7, 11}},
    {5, "3 4 3 7 ", "mineur 11", {1, 3, 5, 7, 11}},
    {5, "3 4 3 6 ", "mineur 11 b\x82" "mol", {1, 3, 5, 7, 11}},
    {5, "3 4 3 8 ", "mineur 11 di\x8a" "se", {1, 3, 5, 7, 11}},
    {5, "4 3 3 11 ", "13", {1, 3, 5, 7, 13}},
    {5, "4 3 3 10 ", "13 b\x82" "mol", {1, 3, 5, 7, 13}},
    {5, "4 3 3 12 ", "13 di\x8a" "se", {1, 3, 5, 7, 13}},
    {5, "3 4 3 11 ", "mineur 13", {1, 3, 5, 7, 13}},
    {5, "3 4 3 10 ", "mineur 13 b\x82" "mol", {1, 3, 5, 7, 13}},
    {5, "3 4 3 12 ", "mineur 13 di\x8a" "se", {1, 3, 5, 7, 13}},
    {5, "2 2 3 3 ", "majeur 9", {1, 9, 3, 5, 7}},
    {5, "3 1 3 3 ", "majeur 9 di\x8a" "se", {1, 9, 3, 5, 7}},
    {5, "1 3 3 3 ", "majeur 9 b\x82" "mol", {1, 9, 3, 5, 7}},
    {5, "2 1 4 3 ", "mineur 9", {1, 9, 3, 5, 7}},
    {5, "1 2 4 3 ", "mineur 9 bemol", {1, 9, 3, 5, 7}},
    {5, "4 1 2 3 ", "majeur 11", {1, 3, 11, 5, 7}},
    {5, "4 2 1 3 ", "majeur 11 di\x8a" "se", {1, 3, 11, 5, 7}},
    {5, "3 2 2 3 ", "mineur 11", {1, 3, 11, 5, 7}},
    {5, "3 3 1 3 ", "mineur 11 di\x8a" "se", {1, 3, 11, 5, 7}},
    {5, "4 3 2 1 ", "majeur 13", {1, 3, 5, 13, 7}},
    {5, "4 3 1 2 ", "majeur 13 b\x82" "mol", {1, 3, 5, 13, 7}},
    {5, "3 4 2 1 ", "mineur 13", {1, 3, 5, 13, 7}},
    {5, "3 4 1 2 ", "mineur 13 b\x82" "mol", {1, 3, 5, 13, 7}},
    {5, "3 3 2 4 ", "3/ majeur 7", {3, 5, 7, 1, 10}},
    {5, "4 3 2 3 ", "3/ mineur 7", {3, 5, 7, 1, 10}},
    {5, "3 4 1 4 ", "3/ majeur 7 majeure", {3, 5, 7, 1, 10}},
    {5, "4 4 1 3 ", "3/ mineur 7 majeure", {3, 5, 7, 1, 10}},
    {5, "3 4 2 4 ", "3/ mineur 7 quinte b\x82" "mol", {3, 5, 7, 1, 10}},
    {5, "4 2 2 3 ", "3/ majeur 7 quinte augment\x82" "e", {3, 5, 7, 1, 10}},
    {5, "2 4 2 4 ", "3/ majeur 7 quinte b\x82" "mol", {3, 5, 7, 1, 10}},
    {5, "3 3 2 2 ", "3/ majeur 9", {3, 5, 7, 1, 9}},
    {5, "3 3 2 1 ", "3/ majeur 9 b\x82" "mol", {3, 5, 7, 1, 9}},
    {5, "3 3 2 3 ", "3/ majeur 9 di\x8a" "se", {3, 5, 7, 1, 9}},
    {5, "4 3 2 2 ", "3/ mineur 9", {3, 5, 7, 1, 9}},
    {5, "3 3 2 5 ", "3/ majeur 11", {3, 5, 7, 1, 11}},
    {5, "3 3 2 6 ", "3/ majeur 11 di\x8a" "se", {3, 5, 7, 1, 11}},
    {5, "4 3 2 5 ", "3/ mineur 11", {3, 5, 7, 1, 11}},
    {5, "4 3 2 4 ", "3/ mineur 11 b\x82" "mol", {3, 5, 7, 1, 11}},
    {5, "3 3 2 9 ", "3/ majeur 13", {3, 5, 7, 1, 13}},
    {5, "3 3 2 8 ", "3/ majeur 13 b\x82" "mol", {3, 5, 7, 1, 13}},
    {5, "4 3 2 9 ", "3/ mineur 13", {3, 5, 7, 1, 13}},
    {5, "4 3 2 8 ", "3/ mineur 13 b\x82" "mol", {3, 5, 7, 1, 13}},
    {5, "3 2 2 2 ", "5/ majeur 9", {5, 7, 1, 9, 3}},
    {5, "3 2 3 1 ", "5/ majeur 9 di\x8a" "se", {5, 7, 1, 9, 3}},
    {5, "3 2 1 3 ", "5/ majeur 9 b\x82" "mol", {5, 7, 1, 9, 3}},
    {5, "3 2 2 1 ", "5/ mineur 9", {5, 7, 1, 9, 3}},
    {5, "3 2 1 2 ", "5/ mineur 9 b\x82" "mol", {5, 7, 1, 9, 3}},
    {5, "3 2 4 1 ", "5/ majeur 11", {5, 7, 1, 9, 11}},
    {5, "3 2 4 2 ", "5/ majeur 11 di\x8a" "se", {5, 7, 1, 9, 11}},
    {5, "3 2 3 2 ", "5/ mineur 11", {5, 7, 1, 9, 11}},
    {5, "3 2 3 3 ", "5/ mineur 11 diese", {5, 7, 1, 9, 11}},
    {5, "3 2 4 5 ", "5/ majeur 13", {5, 7, 1, 9, 13}},
    {5, "3 2 4 4 ", "5/ majeur 13 b\x82" "mol", {5, 7, 1, 9, 13}},
    {5, "3 2 3 6 ", "5/ mineur 13", {5, 7, 1, 9, 13}},
    {5, "3 2 3 5 ", "5/ mineur 13 b\x82" "mol", {5, 7, 1, 9, 13}},
    {5, "2 2 2 3 ", "7/ majeur 9", {7, 1, 9, 3, 5}},
    {5, "2 3 1 3 ", "7/ majeur 9 diese", {7, 1, 9, 3, 5}},
    {5, "2 1 3 3 ", "7/ majeur 9 b\x82" "mol", {7, 1, 9, 3, 5}},
    {5, "2 2 1 4 ", "7/ mineur 9", {7, 1, 9, 3, 5}},
    {5, "2 1 2 4 ", "7/ mineur 9 b\x82" "mol", {7, 1, 9, 3, 5}},
    {5, "2 4 1 2 ", "7/ majeur 11", {7, 1, 3, 11, 5}},
    {5, "2 4 2 1 ", "7/ majeur 11 diese", {7, 1, 3, 11, 5}},
    {5, "2 3 2 2 ", "7/ mineur 11", {7, 1, 3, 11, 5}},
    {5, "2 3 3 1 ", "7/ mineur 11 di\x8a" "se", {7, 1, 3, 11, 5}},
    {5, "2 4 3 2 ", "7/ majeur 13", {7, 1, 3, 5, 13}},
    {5, "2 4 3 1 ", "7/ majeur 13 b\x82" "mol", {7, 1, 3, 5, 13}},
    {5, "2 3 4 2 ", "7/ mineur 13", {7, 1, 3, 5, 13}},
    {5, "2 3 4 1 ", "7/ mineur 13 b\x82" "mol", {7, 1, 3, 5, 13}},
    {5, "10 4 3 3 ", "9/ majeur 9", {9, 1, 3, 5, 7}},
    {5, "9 4 3 3 ", "9/ majeur 9 di\x8a" "se", {9, 1, 3, 5, 7}},
    {5, "11 4 3 3 ", "9/ majeur 9 b\x82" "mol", {9, 1, 3, 5, 7}},
    {5, "10 3 4 3 ", "9/ mineur 9", {9, 1, 3, 5, 7}},
    {5, "11 3 4 3 ", "9/ mineur 9 b\x82" "mol", {9, 1, 3, 5, 7}},
    {5, "2 3 2 4 ", "11/ majeur 11", {11, 5, 7, 1, 3}},
    {5, "1 3 2 4 ", "11/ majeur 11 di\x8a" "se", {11, 5, 7, 1, 3}},
    {5, "2 3 2 3 ", "11/ mineur 11", {11, 5, 7, 1, 3}},
    {5, "1 3 2 3 ", "11/ mineur 11 di\x8a" "se", {11, 5, 7, 1, 3}},
    {5, "4 4 3 3 ", "13/ majeur 13 b\x82" "mol", {13, 1, 3, 5, 7}},
    {5, "3 3 4 3 ", "13/ mineur 13", {13, 1, 3, 5, 7}},
    {5, "4 3 4 3 ", "13/ mineur 13 b\x82" "mol", {13, 1, 3, 5, 7}},
};

// This name stays in two cases: the number of notes is out of range, or the number is right but no
// row has the key. The result of nommeraccord tells them apart, -1 for the first and the note
// count for the second.
const char* const nontraite = "non trait\x82";

// Slot 0 of a chord holds its note count and the notes start at slot 1. The byte is read as
// signed, so a value above 127 gives a negative count and the loops that run up to it do nothing.
int32_t compte(const listeaccord& accord) { return static_cast<int8_t>(accord[0]); }

// The degrees of a chord that nommeraccord names (2 to 5 notes), or false.
bool degresnommes(const listeaccord& accord, listeaccord& degres) {
    std::string nom;
    // The name is dropped. Having 2 to 5 notes is enough for true, even when no row has the key:
    // the degrees are then the default ones of nommeraccord. Both 0 (empty) and -1 (out of range)
    // give false.
    return nommeraccord(accord, degres, nom) > 0;
}

// The common part of the two label functions, which differ only by the note-naming functions they
// pass: nommer for one note, nommertout for the whole chord. The result is 0 for an empty chord, 1
// for a single note, and otherwise what nommertout returns. With no note or a single one, degres
// is not written, so the caller must not read it then.
int32_t libeller(const listeaccord& accord, listeaccord& degres, std::string& notes, std::string& libelle,
                 int32_t (*nommer)(int32_t, std::string&),
                 int32_t (*nommertout)(const listeaccord&, std::string&)) {
    notes.clear();
    libelle.clear();
    const int32_t n = compte(accord);
    if (n == 0) return 0;
    std::string nom;
    // A single note has no interval, hence no key to look up in the table, so its label is made
    // here.
    if (n == 1) {
        nommer(static_cast<int8_t>(accord[1]), nom);
        libelle = nom + " unison";
        notes = nom + ' ';
        return 1;
    }
    std::string nomaccord;
    // The result can be ignored because a refusal still leaves usable values: the name is the "not
    // handled" text and the degrees are all 0. No root is then found below, and the label is a
    // space followed by that text.
    nommeraccord(accord, degres, nomaccord);
    const int32_t k = nommertout(accord, notes);
    // The root is the last note of degree 1; a chord that could not be
    // looked up has none.
    std::string racine;
    // Five is the most degrees that nommeraccord fills, whatever the count says. With 64 67 72 the
    // degrees are 3 5 1, so the root is the third note, 72, and not the lowest one.
    for (int32_t i = 1; i <= n && i <= 5; ++i)
        if (degres[i] == 1) nommer(static_cast<int8_t>(accord[i]), racine);
    libelle = racine + ' ' + nomaccord;
    return k;
}

}  // namespace

// Looks the chord up by its intervals and returns its note count, 0 when it is empty, or -1 when
// it does not have 1 to 4 intervals. For 64 67 72 the gaps are 3 and 5, the key is "3 5 ", and the
// row gives "3/majeur" with the degrees 3 5 1.
int32_t nommeraccord(const listeaccord& accord, listeaccord& degres, std::string& nom) {
    // An empty chord leaves before anything is written: degres and nom keep what the caller had in
    // them, which is why altererdegre and placerbasse start from zeroed degrees.
    if (accord[0] == 0) return 0;
    nom = nontraite;
    // Degrees are never left as the caller's buffer held them.
    degres.fill(0);
    // calculerintervalles takes the wider list type, so the whole chord is copied into it, the
    // count in slot 0 included.
    listenotes liste{};
    for (std::size_t i = 0; i < accord.size(); ++i) liste[i] = accord[i];
    listenotes intervalles;
    std::string cle;
    const int32_t m = calculerintervalles(liste, intervalles, cle);
    // One to four intervals mean two to five notes. The tables below have four rows indexed by n -
    // 2, so this test also keeps that index between 0 and 3.
    if (m < 1 || m > 4) return -1;
    const int32_t n = m + 1;
    static const std::array<std::array<uint8_t, 5>, 4> parnombre = {{
        {1, 0, 0, 0, 0}, {1, 3, 5, 0, 0}, {1, 3, 5, 7, 0}, {1, 3, 5, 7, 9}}};
    // The degrees given when no row has the key, by number of notes. Two notes 22 semitones apart
    // are not in the table: they get the degrees 1 and 0, and the name stays the "not handled"
    // one. For three notes the third is taken as the root.
    static const std::array<std::array<uint8_t, 5>, 4> inconnus = {{
        {1, 0, 0, 0, 0}, {5, 7, 1, 0, 0}, {7, 1, 3, 5, 0}, {13, 1, 3, 5, 7}}};
    // Points to the default degrees until a matching row replaces them. Both tables are static, so
    // the pointer stays valid after the search.
    const std::array<uint8_t, 5>* choisis = &inconnus[n - 2];
    for (int32_t i = 0; i < n; ++i) degres[i + 1] = parnombre[n - 2][i];
    for (const rangee& r : tableaccords)
        if (r.notes == n && cle == r.cle) {
            nom = r.nom;
            choisis = &r.degres;
            break;
        }
    // The table counts from 0 and a chord from slot 1, hence the shift. Slot 0 of degres stays 0:
    // it is not a count, and callers walk the degrees with the count of the chord itself.
    for (int32_t i = 0; i < n; ++i) degres[i + 1] = (*choisis)[i];
    return n;
}

int32_t libelleraccord(const listeaccord& accord, listeaccord& degres, std::string& notes,
                       std::string& libelle) {
    return libeller(accord, degres, notes, libelle, notediese, nommernotes);
}

// The chord's name and degrees come from the same table as in libelleraccord; only the spelling of
// the root and of the notes can differ.
int32_t libelleraccordbemol(const listeaccord& accord, listeaccord& degres, std::string& notes,
                            std::string& libelle) {
    return libeller(accord, degres, notes, libelle, notebemol, nommernotesbemol);
}

// Moves the notes that have the given degree by d semitones and leaves the others. With 60 64 67,
// degree 3 and d = -1, the second note becomes 63, which turns the major triad into the minor one.
// The sum is stored in a byte, so the moved note must stay within its range.
int32_t altererdegre(const listeaccord& accord, int32_t degre, int32_t d, listeaccord& sortie) {
    listeaccord degres{};
    // A chord without degrees is copied as it is.
    if (!degresnommes(accord, degres)) return copieraccord(sortie, accord);
    listeaccord travail = accord;
    // The degrees were found before any change and share their indexes with travail, so a moved
    // note does not affect the choice of the next. A degree held twice moves twice: in 5 1 3 5
    // both fifths are altered.
    for (int32_t i = 1; i <= compte(accord); ++i)
        if (degres[i] == degre) travail[i] = static_cast<uint8_t>(travail[i] + d);
    return ordonneraccord(travail, sortie);
}

// Puts the note of the given degree at the bottom, one or two octaves lower, and gives its slot to
// the former first note. With 60 64 67 and degree 3, 64 goes down to 52 and the chord becomes 52
// 60 67, which the table names "3/ majeur". A chord without that degree keeps its notes.
int32_t placerbasse(const listeaccord& accord, int32_t degre, listeaccord& sortie) {
    listeaccord degres{};
    // The degrees are read only once they are known to be filled. A chord that already has this
    // degree in its first slot is copied, not lowered again.
    if (!degresnommes(accord, degres) || degres[1] == degre) return copieraccord(sortie, accord);
    listeaccord travail = accord;
    // Taken from the chord received, because the loop overwrites the first slot of travail.
    const int32_t premiere = static_cast<int8_t>(accord[1]);
    for (int32_t i = 2; i <= compte(accord); ++i) {
        if (degres[i] != degre) continue;
        int32_t basse = static_cast<int8_t>(travail[i]) - 12;
        // One octave may not be enough in a spread chord: in 60 67 76 the third falls to 64, still
        // above 60, so it goes down again to 52.
        if (basse > premiere) basse -= 12;
        travail[i] = travail[1];
        travail[1] = static_cast<uint8_t>(basse);
    }
    // The exchange can break the rising order: 60 67 76 has become 52 67 60 by now, so the chord
    // goes through ordonneraccord before it is returned.
    return ordonneraccord(travail, sortie);
}
