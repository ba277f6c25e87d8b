// Chord names, labels, altered degrees and the bass, in-process.
#include <gtest/gtest.h>

#include "outilmusique.h"

namespace {

using N = std::vector<int>;

// Builds the layout the chord functions take: the count at index 0, the pitches from index 1,
// zeros after them. {36, 40, 43} becomes 3, 36, 40, 43, 0 and so on. The copy stops at index 49.
listeaccord accord(const N& notes) {
    listeaccord l{};
    l[0] = static_cast<uint8_t>(notes.size());
    for (std::size_t i = 0; i < notes.size() && i < 49; ++i) l[i + 1] = static_cast<uint8_t>(notes[i]);
    return l;
}

// Reverses accord(), trusting the count at index 0. Bytes are read as signed, so a pitch pushed
// below zero shows as negative, and a count byte above 127 gives an empty list.
N notes(const listeaccord& l) {
    N r;
    for (int i = 1; i <= static_cast<int8_t>(l[0]); ++i) r.push_back(static_cast<int8_t>(l[i]));
    return r;
}

// The caller supplies n because the degrees are compared from index 1 on, and index 0 is not
// consulted as a count.
N degres(const listeaccord& d, int n) {
    N r;
    for (int i = 1; i <= n; ++i) r.push_back(d[i]);
    return r;
}

// Byte 0x82 is an accented e in DOS code pages 437 and 850, so these names must be compared as
// bytes and not as UTF-8.
const std::string nontraite = "non trait\x82";

}  // namespace

// Degrees follow the order of the input notes, not the order of the chord. For {40, 43, 48} the
// root is 48, so the degrees are 3, 5, 1 and the name carries the prefix "3/" for the third in the
// bass. A chord of two to five notes that has no name still returns its note count.
TEST(NomsAccords, NomEtDegres) {
    struct Cas {
        N hauteurs;
        int resultat;
        std::string nom;
        N degres;
    } cas[] = {
        {{36, 40, 43}, 3, "majeur", {1, 3, 5}},
        {{40, 43, 48}, 3, "3/majeur", {3, 5, 1}},
        {{36, 38, 40, 41}, 4, nontraite, {7, 1, 3, 5}},
        {{36, 40, 43, 46, 50}, 5, "9", {1, 3, 5, 7, 9}},
        {{36, 40, 46, 50, 55}, 5, nontraite, {13, 1, 3, 5, 7}},
        {{36, 39, 43, 46, 49}, 5, "mineur 9 b\x82mol", {1, 3, 5, 7, 9}},
        {{36, 37}, 2, "seconde b\x82mol", {1, 2}},
        {{36, 57}, 2, "treizi\x8ame di\x8ase", {1, 13}},
        {{36, 42, 45}, 3, "-3 septi\x8ame diminu\x82" "e", {1, 5, 7}},
        {{36, 42, 45, 53}, 4, "7 diminu\x82" "e", {1, 5, 7, 3}},
        {{36, 38, 41, 42, 45}, 5, "7/ majeur 9 diese", {7, 1, 9, 3, 5}},
        {{36, 40, 44, 47, 50}, 5, "13/ majeur 13 b\x82mol", {13, 1, 3, 5, 7}},
        // Equal pitches and a descending pair are not in the table; the
        // second degree of a pair starts cleared, never as the buffer held it.
        {{36, 36}, 2, nontraite, {1, 0}},
        {{43, 36}, 2, nontraite, {1, 0}},
        {{36, 43, 40}, 3, nontraite, {5, 7, 1}},
    };
    for (const auto& c : cas) {
        listeaccord d;
        // The filler makes any entry that the call leaves unwritten visible.
        d.fill(0x55);
        std::string nom = "ancien";
        EXPECT_EQ(nommeraccord(accord(c.hauteurs), d, nom), c.resultat);
        EXPECT_EQ(nom, c.nom);
        EXPECT_EQ(degres(d, c.resultat), c.degres);
        // The entry after the last degree must be cleared: with three notes, d[4] goes from 0x55
        // to 0.
        EXPECT_EQ(d[c.resultat + 1], 0);
    }
}

// The result -1 marks a list whose size cannot be looked up, here one or six notes. It differs
// from a lookup that finds no name, which returns the count with the same text.
TEST(NomsAccords, ListesSansNom) {
    listeaccord d;
    d.fill(0x55);
    std::string nom = "ancien";
    // An empty list touches nothing.
    EXPECT_EQ(nommeraccord(accord({}), d, nom), 0);
    EXPECT_EQ(nom, "ancien");
    EXPECT_EQ(d[1], 0x55);
    for (const N& h : {N{36}, N{36, 38, 40, 41, 43, 45}}) {
        EXPECT_EQ(nommeraccord(accord(h), d, nom), -1);
        EXPECT_EQ(nom, nontraite);
        EXPECT_EQ(degres(d, 6), N(6, 0));
    }
}

// The root printed first is the note whose degree is 1: {36, 38, 40, 41} has degrees 7, 1, 3, 5,
// so its label starts with d. The result is the note count even for one or six notes, where
// nommeraccord() gives -1.
TEST(NomsAccords, Libelles) {
    struct Cas {
        N hauteurs;
        bool bemol;
        std::string notes, libelle;
        int resultat;
    } cas[] = {
        {{36, 40, 43}, false, "c e g ", "c majeur", 3},
        {{40, 43, 48}, false, "e g c ", "c 3/majeur", 3},
        {{36, 38, 40, 41}, false, "c d e f ", "d " + nontraite, 4},
        {{37, 41, 44}, true, "d- f a- ", "d- majeur", 3},
        {{37, 41, 44}, false, "c+ f g+ ", "c+ majeur", 3},
        {{37}, true, "d- ", "d- unison", 1},
        {{}, false, "", "", 0},
        // A pair not in the table is rooted on its first note.
        {{38, 38}, false, "d d ", "d " + nontraite, 2},
        // Six notes cannot be looked up: no root.
        {{36, 38, 40, 41, 43, 45}, false, "c d e f g a ", " " + nontraite, 6},
    };
    for (const auto& c : cas) {
        listeaccord d;
        d.fill(1);
        // Both strings start non-empty to prove that they are replaced, not appended to, even by
        // an empty list.
        std::string n = "x", l = "y";
        const int r = c.bemol ? libelleraccordbemol(accord(c.hauteurs), d, n, l)
                              : libelleraccord(accord(c.hauteurs), d, n, l);
        EXPECT_EQ(r, c.resultat);
        EXPECT_EQ(n, c.notes);
        EXPECT_EQ(l, c.libelle);
    }
}

// The field d is the shift in semitones and matters only when basse is false. Degree 5 with -1
// turns 43 into 42. Placing degree 5 in the bass lowers 43 by an octave to 31 and moves it to the
// front, so the output stays in ascending order. Degree 1 is already lowest and nothing moves.
TEST(NomsAccords, DegreAltereEtBasse) {
    struct Cas {
        N hauteurs;
        bool basse;
        int degre, d;
        N sortie;
    } cas[] = {
        {{36, 40, 43}, false, 5, -1, {36, 40, 42}},
        {{36, 40, 43}, false, 3, -1, {36, 39, 43}},
        {{36, 40, 43, 46}, false, 7, 1, {36, 40, 43, 47}},
        {{36, 40, 43}, true, 5, 0, {31, 36, 40}},
        {{36, 40, 43}, true, 3, 0, {28, 36, 43}},
        {{36, 40, 43}, true, 1, 0, {36, 40, 43}},
        // A wide chord's note goes two octaves down when one is not enough.
        {{36, 43, 52}, true, 3, 0, {28, 36, 43}},
        // Lists without degrees are copied unchanged.
        {{36}, false, 1, 5, {36}},
        {{36}, true, 1, 0, {36}},
        {{36, 38, 40, 41, 43, 45}, false, 1, 5, {36, 38, 40, 41, 43, 45}},
        {{36, 38, 40, 41, 43, 45}, true, 3, 0, {36, 38, 40, 41, 43, 45}},
    };
    for (const auto& c : cas) {
        listeaccord s{};
        const int r = c.basse ? placerbasse(accord(c.hauteurs), c.degre, s)
                              : altererdegre(accord(c.hauteurs), c.degre, c.d, s);
        EXPECT_EQ(notes(s), c.sortie);
        // The returned count must agree with the one stored at index 0, which notes() has just
        // used.
        EXPECT_EQ(r, static_cast<int>(c.sortie.size()));
    }
}
