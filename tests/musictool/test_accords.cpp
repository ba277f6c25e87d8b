// The chord-list operations, in-process, as tables of cases.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "outilmusique.h"

namespace {

using N = std::vector<int>;

// Slot 0 holds the count and the pitches start at slot 1. The loop stops after 49 pitches, but the
// count is written as given, so callers must keep to 49 or fewer for the two to agree. The value
// initialisation leaves zeros after the last pitch.
listeaccord accord(const N& notes) {
    listeaccord l{};
    l[0] = static_cast<uint8_t>(notes.size());
    for (std::size_t i = 0; i < notes.size() && i < 49; ++i) l[i + 1] = static_cast<uint8_t>(notes[i]);
    return l;
}

// The pitches of a list as its count says, read as signed.
N notes(const listeaccord& l) {
    N r;
    // The signed read matters twice: a count byte of 128 or more turns negative and yields no
    // pitches, and a pitch byte above 127 comes back negative.
    for (int i = 1; i <= static_cast<int8_t>(l[0]); ++i) r.push_back(static_cast<int8_t>(l[i]));
    return r;
}

}  // namespace

TEST(Accords, Intervalles) {
    struct Cas {
        N hauteurs;
        N intervalles;
        std::string texte;
        int resultat;
    } cas[] = {
        {{36, 40, 43}, {4, 3}, "4 3 ", 2},
        {{36}, {}, "0 ", 0},
        {{}, {}, "", 0},
        {{40, 38, 36}, {-2, -2}, "-2 -2 ", 2},
        {{0, 36, 0}, {36, -36}, "36 -36 ", 2},  // rests take part like any pitch
        {{120, 10}, {-110}, "-110 ", 1},
    };
    // Each case starts from a dirty output: 0x55 in every slot and an old text. A result that was
    // merely left alone, or a text appended to instead of replaced, therefore fails. A lone note
    // gives no interval, yet its text is "0 " and not empty.
    for (const auto& c : cas) {
        listenotes a{};
        a[0] = static_cast<uint8_t>(c.hauteurs.size());
        for (std::size_t i = 0; i < c.hauteurs.size(); ++i) a[i + 1] = static_cast<uint8_t>(c.hauteurs[i]);
        listenotes iv;
        iv.fill(0x55);
        std::string texte = "ancien";
        EXPECT_EQ(calculerintervalles(a, iv, texte), c.resultat);
        EXPECT_EQ(texte, c.texte);
        EXPECT_EQ(static_cast<int8_t>(iv[0]), static_cast<int>(c.intervalles.size()));
        for (std::size_t i = 0; i < c.intervalles.size(); ++i)
            EXPECT_EQ(static_cast<int8_t>(iv[i + 1]), c.intervalles[i]);
        // A zero must follow the last interval, even when there is none: for {36} both slot 0 and
        // slot 1 are 0.
        EXPECT_EQ(iv[c.intervalles.size() + 1], 0);
    }
    // A count of 128 or more: no interval and a count of 0, so that a block
    // chord of it starts no note it would not release.
    listenotes a{};
    // As a signed byte 200 reads as -56, so the list counts as having no notes although 200 slots
    // are filled.
    a[0] = 200;
    for (int i = 1; i <= 200; ++i) a[i] = 36;
    listenotes iv{};
    std::string texte;
    EXPECT_EQ(calculerintervalles(a, iv, texte), 0);
    EXPECT_EQ(iv[0], 0);
    EXPECT_EQ(texte, "");
    // 127 notes: 126 intervals, the text as long as it needs.
    a[0] = 127;
    // Odd places hold 0 and even ones 127, so the intervals alternate between 127 and -127, the
    // widest two pitches from 0 to 127 can give. There are 63 of each; "127 " takes 4 characters
    // and "-127 " takes 5, hence 252 + 315 = 567.
    for (int i = 1; i <= 127; ++i) a[i] = static_cast<uint8_t>(i % 2 ? 0 : 127);
    EXPECT_EQ(calculerintervalles(a, iv, texte), 126);
    EXPECT_EQ(iv[0], 126);
    EXPECT_EQ(texte.size(), 63u * 4 + 63u * 5);
}

TEST(Accords, OperationsDeListes) {
    using Op = std::function<int(listeaccord&, listeaccord&)>;
    // Each operation is wrapped in a lambda with one shape, input then output, because the
    // functions order their arguments differently: copieraccord takes its output first. Ordering
    // sorts, drops duplicates and lowers notes by octaves until the chord spans at most 20
    // semitones: 76 over 48 spans 28 and becomes 64, while 79 over 60 spans 19 and stays. In 60 72
    // 84 the 84 falls onto 72 and vanishes as a duplicate. A position outside the list changes no
    // note, but the output is still ordered; transposing and copying keep the given order.
    struct Cas {
        const char* nom;
        N entree;
        Op op;
        N sortie;
        int resultat;
    } cas[] = {
        {"ordonner", {43, 36, 40, 36}, [](auto& a, auto& s) { return ordonneraccord(a, s); }, {36, 40, 43}, 3},
        {"ordonner deja en ordre", {60, 64, 67, 79}, [](auto& a, auto& s) { return ordonneraccord(a, s); },
         {60, 64, 67, 79}, 4},
        {"ordonner 48 76", {48, 76}, [](auto& a, auto& s) { return ordonneraccord(a, s); }, {48, 64}, 2},
        {"ordonner 60 72 84", {60, 72, 84}, [](auto& a, auto& s) { return ordonneraccord(a, s); }, {60, 72}, 2},
        {"ordonner 36 84", {36, 84}, [](auto& a, auto& s) { return ordonneraccord(a, s); }, {36, 48}, 2},
        {"ordonner vide", {}, [](auto& a, auto& s) { return ordonneraccord(a, s); }, {}, 0},
        {"oter la 2e", {36, 40, 43}, [](auto& a, auto& s) { return oternote(a, 2, s); }, {36, 43}, 2},
        {"oter hors liste", {36, 40, 43}, [](auto& a, auto& s) { return oternote(a, 4, s); }, {36, 40, 43}, 3},
        {"oter l'indice 0", {43, 40, 36}, [](auto& a, auto& s) { return oternote(a, 0, s); }, {36, 40, 43}, 3},
        {"ajouter", {36, 43}, [](auto& a, auto& s) { return ajouternote(a, 40, s); }, {36, 40, 43}, 3},
        {"alterer la 3e", {36, 40, 43}, [](auto& a, auto& s) { return alterernote(a, 3, -1, s); }, {36, 40, 42}, 3},
        {"alterer hors liste", {43, 36}, [](auto& a, auto& s) { return alterernote(a, -1, 5, s); }, {36, 43}, 2},
        {"reunir", {36, 40}, [](auto& a, auto& s) { return reuniraccords(a, accord({40, 43}), s); }, {36, 40, 43}, 3},
        {"transposer", {36, 43, 40}, [](auto& a, auto& s) { return transposeraccord(a, 5, s); }, {41, 48, 45}, 3},
        {"copier", {36, 43, 40}, [](auto& a, auto& s) { return copieraccord(s, a); }, {36, 43, 40}, 3},
        {"renverser", {36, 40, 43}, [](auto& a, auto& s) { return renverseraccord(a, s); }, {40, 43, 48}, 3},
        {"renverser vide", {}, [](auto& a, auto& s) { return renverseraccord(a, s); }, {}, 0},
    };
    for (const auto& c : cas) {
        // The list is built anew for each case because ordering also writes to its input.
        listeaccord a = accord(c.entree);
        listeaccord s{};
        s.fill(0x33);
        EXPECT_EQ(c.op(a, s), c.resultat) << c.nom;
        EXPECT_EQ(notes(s), c.sortie) << c.nom;
    }
    // A full list takes no more notes: the output is the list ordered.
    N pleine;
    // The list is 49 down to 1. Every note above 21 is more than 20 semitones over the lowest and
    // drops by octaves onto a pitch already there, 22 onto 10 and 49 onto 13, which leaves 1 to
    // 21.
    for (int i = 0; i < 49; ++i) pleine.push_back(49 - i);
    listeaccord a = accord(pleine), s{};
    ajouternote(a, 100, s);
    EXPECT_EQ(notes(s).size(), 21u);
    EXPECT_EQ(notes(s).front(), 1);
    EXPECT_EQ(notes(s).back(), 21);
}

TEST(Accords, OrdonnerTermineEtNAllongeJamais) {
    // The fixed seed makes mt19937 give the same 500 lists on each run, so a failure can be
    // repeated.
    std::mt19937 alea(11);
    for (int essai = 0; essai < 500; ++essai) {
        N entree;
        // From 1 to 49 notes: the upper bound is what accord can store, and the lower one gives
        // ordering at least one note to return, which front and back need further down.
        const int n = 1 + static_cast<int>(alea() % 49);
        for (int i = 0; i < n; ++i) entree.push_back(1 + static_cast<int>(alea() % 127));
        listeaccord a = accord(entree), s{};
        const int r = ordonneraccord(a, s);
        const N sortie = notes(s);
        ASSERT_EQ(static_cast<int>(sortie.size()), r);
        ASSERT_LE(r, n);
        // Strictly rising pitches prove both the sorting and the absence of duplicates.
        for (std::size_t i = 1; i < sortie.size(); ++i) ASSERT_LT(sortie[i - 1], sortie[i]);
        ASSERT_LE(sortie.back() - sortie.front(), 20);
        ASSERT_EQ(a, s);  // written back into the input
    }
    // Notes 100 semitones apart.
    listeaccord a = accord({20, 120, 20, 120}), s{};
    // The 120 comes down seven octaves, 120 - 84 = 36, which is 16 above the 20; one octave less
    // would leave 48, still 28 above.
    EXPECT_EQ(ordonneraccord(a, s), 2);
    EXPECT_EQ(notes(s), (N{20, 36}));
}

TEST(Accords, Couper) {
    struct Cas {
        N entree;
        int n;
        N bas, haut;
        int resultat;
    } cas[] = {
        {{36, 40, 43, 47}, 1, {36}, {40, 43, 47}, 4},
        {{36, 40, 43, 47}, 4, {36, 40, 43, 47}, {}, 4},
        {{36, 40, 43, 47}, 0, {}, {36, 40, 43, 47}, 4},
        {{36, 40, 43}, 9, {36, 40, 43}, {}, 3},  // past the chord: whole below
        {{}, 1, {}, {}, 0},
    };
    // The cut number counts notes from the bottom: the first n go to bas, the rest to haut, and
    // the result is the size of the whole chord. Both outputs start full of 9, so the zero after
    // each last note must have been written by the call, also for a half that stays empty.
    for (const auto& c : cas) {
        listeaccord bas, haut;
        bas.fill(9);
        haut.fill(9);
        EXPECT_EQ(couperaccord(accord(c.entree), c.n, bas, haut), c.resultat);
        EXPECT_EQ(notes(bas), c.bas);
        EXPECT_EQ(notes(haut), c.haut);
        EXPECT_EQ(bas[c.bas.size() + 1], 0);
        EXPECT_EQ(haut[c.haut.size() + 1], 0);
    }
}

TEST(Accords, LireEtNommer) {
    struct Lecture {
        std::string texte;
        N notes;
    } lectures[] = {
        {"c e g ", {36, 40, 43}},
        {"g e c ", {43, 52, 48}},  // each pitch is raised once at most
        {"c+ e- f* b\xe1 ", {37, 39, 43, 45}},
        {"c e g", {36, 40}},  // a name without its blank is no note
        {"", {}},
    };
    // A name lower than the pitch before it goes up one octave: in "g e c " the e moves from 40 to
    // 52, then c from 36 to 48, which is still under 52. The marks shift by one or two semitones:
    // f is 41 and "f*" gives 43, b is 47 and its 0xe1 mark gives 45.
    for (const auto& l : lectures) {
        listeaccord a;
        a.fill(7);
        EXPECT_EQ(lireaccord(l.texte, a), static_cast<int>(l.notes.size())) << l.texte;
        EXPECT_EQ(notes(a), l.notes) << l.texte;
        EXPECT_EQ(a[l.notes.size() + 1], 0) << l.texte;
    }
    // More blanks than places: the list holds 49 notes.
    listeaccord a;
    // Each blank closes a place even with no name before it, so 300 of them would overfill the
    // list without the limit.
    EXPECT_EQ(lireaccord(std::string(300, ' '), a), 49);

    struct Nom {
        int hauteur;
        const char *diese, *bemol;
        int resultat;
    } noms[] = {{36, "c", "c", 0}, {37, "c+", "d-", 0}, {42, "f+", "g-", 0}, {70, "a+", "b-", 0},
                {59, "b", "b", 0}, {0, "c", "c", 0},    {-1, "", "", 1}};
    // The name depends only on the pitch within its octave: 0 and 36 are both "c", and 70 = 5 * 12
    // + 10 is "a+" or "b-". The starting "x" shows that a negative pitch empties the text as well
    // as returning 1.
    for (const auto& n : noms) {
        std::string d = "x", b = "x";
        EXPECT_EQ(notediese(n.hauteur, d), n.resultat);
        EXPECT_EQ(notebemol(n.hauteur, b), n.resultat);
        EXPECT_EQ(d, n.diese) << n.hauteur;
        EXPECT_EQ(b, n.bemol) << n.hauteur;
    }
    std::string texte;
    EXPECT_EQ(nommernotes(accord({37, 42}), texte), 2);
    EXPECT_EQ(texte, "c+ f+ ");
    // The same text is passed again without being cleared, so the flat names must replace the
    // sharp ones.
    EXPECT_EQ(nommernotesbemol(accord({37, 42}), texte), 2);
    EXPECT_EQ(texte, "d- g- ");
}
