// The reading parse (options, range, marks) and the announcing player.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "banc.h"

using banc::Banc;
using V = std::vector<std::string>;

namespace {

// Holds the four parallel lists of a reading: pitches, durations, modes and marks, with the count
// in slot 0 and note i in slot i. Tests reuse one object for several readings, so a parse must not
// leave marks of the previous one behind.
struct Lecture {
    listenotes h{};
    listedurees d{};
    listemodes m{};
    listemarques k{};
    std::string annonce;
    int32_t jouer(const std::string& texte, const std::string& options, int32_t debut, int32_t fin) {
        return analyserindi(texte, options, debut, fin, annonce, h, d, m, k);
    }
};

std::vector<std::string> oui(int n) { return std::vector<std::string>(n, "oui"); }

}  // namespace

// An expected line is the clock in milliseconds, then the event. In "1000 envoi 81 24 00" the
// bytes are note off on channel 1, pitch 0x24 = 36 and velocity 0; 91 is the note on. A box is
// logged as text|title, and either side may be empty.
TEST(Jouerannonce, AnnoncesSonsEtArrets) {
    // Chord notes are held and released together: those of (c e g) start at 0 and end at 1000. A
    // rest inside lets time pass without a release, so (c p e) starts e at 1000 and ends both
    // notes at 2000. A chord left open, or cut by the range, is released when the reading ends.
    // Staccato sounds 7/8 of the length, 875 of 1000 ms, and the next note keeps its time.
    struct Cas {
        const char* nom;
        std::string texte, options;
        int32_t debut, fin;
        // Answers to the boxes, in the order they come up. A No to a note's name does not silence
        // that note: it takes effect before the next one, so c still sounds and d does not. A No
        // to the end of a chord works the same way, but a later Yes, such as the one to the
        // staccato box, replaces it and the reading goes on.
        std::vector<std::string> reponses;
        // 0 when no box was shown, otherwise the last answer given, in the Windows values: 6 for
        // Yes, 7 for No, 2 for Cancel.
        int32_t resultat;
        // The value box comes up at the first note and again when the value changes. In "c 8d p"
        // the rest has the same value as d, so it gets its own name and no second croche.
        V attendu;
    } cas[] = {
        {"sans option", "o3 c d e f", "", 1, 100, {}, 0,
         {"0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 envoi 91 26 7f", "2000 envoi 81 26 00",
          "2000 envoi 91 28 7f", "3000 envoi 81 28 00", "3000 envoi 91 29 7f", "4000 envoi 81 29 00"}},
        {"conseil puis annonces", "icbien:c d", "c", 1, 100, oui(10), 6,
         {"0 boite bien|conseil", "0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "1000 envoi 81 24 00",
          "1000 boite ré|", "1000 envoi 91 26 7f", "2000 envoi 81 26 00"}},
        {"valeur qui change", "c 8d p", "x", 1, 100, oui(10), 6,
         {"0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 boite |croche",
          "1000 boite ré|", "1000 envoi 91 26 7f", "1500 envoi 81 26 00", "1500 boite demi soupir|"}},
        {"non a la premiere annonce", "c d", "x", 1, 100, {"non"}, 7, {"0 boite |noire"}},
        {"annuler a la premiere annonce", "c d", "x", 1, 100, {"annuler"}, 2, {"0 boite |noire"}},
        {"non au nom de la note", "c d", "x", 1, 100, {"oui", "non"}, 7,
         {"0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "1000 envoi 81 24 00"}},
        {"mesure 2", "c d|e f|g", "m", 2, 2, oui(10), 6,
         {"0 boite mesure 2 |e f", "0 boite |noire", "0 boite mi|", "0 envoi 91 28 7f", "1000 envoi 81 28 00",
          "1000 boite fa|", "1000 envoi 91 29 7f", "2000 envoi 81 29 00"}},
        {"staccato", "ms c d", "", 1, 100, {}, 0,
         {"0 envoi 91 24 7f", "875 envoi 81 24 00", "1000 envoi 91 26 7f", "1875 envoi 81 26 00"}},
        {"tenu sonne comme normal", "mt c ml d", "", 1, 100, {}, 0,
         {"0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 envoi 91 26 7f", "2000 envoi 81 26 00"}},
        {"accord", "(c e g) d", "", 1, 100, {}, 0,
         {"0 envoi 91 24 7f", "0 envoi 91 28 7f", "0 envoi 91 2b 7f", "1000 envoi 81 24 00",
          "1000 envoi 81 28 00", "1000 envoi 81 2b 00", "1000 envoi 91 26 7f", "2000 envoi 81 26 00"}},
        {"accord jamais ferme", "(c e g", "", 1, 100, {}, 0,
         {"0 envoi 91 24 7f", "0 envoi 91 28 7f", "0 envoi 91 2b 7f", "1000 envoi 81 24 00",
          "1000 envoi 81 28 00", "1000 envoi 81 2b 00"}},
        {"silence dans un accord", "(c p e)", "", 1, 100, {}, 0,
         {"0 envoi 91 24 7f", "1000 envoi 91 28 7f", "2000 envoi 81 24 00", "2000 envoi 81 28 00"}},
        {"accord staccato", "ms (c e)", "", 1, 100, {}, 0,
         {"0 envoi 91 24 7f", "0 envoi 91 28 7f", "875 envoi 81 24 00", "875 envoi 81 28 00"}},
        {"accord coupe par le domaine", "(c e g) d", "", 1, 2, {}, 0,
         {"0 envoi 91 24 7f", "0 envoi 91 28 7f", "1000 envoi 81 24 00", "1000 envoi 81 28 00"}},
        {"accord annonce", "(c e g)", "x", 1, 100, oui(10), 6,
         {"0 boite |début", "0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "0 boite mi|",
          "0 envoi 91 28 7f", "0 boite sol|", "0 envoi 91 2b 7f", "1000 envoi 81 24 00", "1000 envoi 81 28 00",
          "1000 envoi 81 2b 00", "1000 boite |fin"}},
        {"non a fin arrete a la note suivante", "(c e) g", "x", 1, 100, {"oui", "oui", "oui", "oui", "non"}, 7,
         {"0 boite |début", "0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "0 boite mi|",
          "0 envoi 91 28 7f", "1000 envoi 81 24 00", "1000 envoi 81 28 00", "1000 boite |fin"}},
        {"oui a l'articulation apres non a fin", "(c e) ms g", "x", 1, 100,
         {"oui", "oui", "oui", "oui", "non", "oui", "oui"}, 6,
         {"0 boite |début", "0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "0 boite mi|",
          "0 envoi 91 28 7f", "1000 envoi 81 24 00", "1000 envoi 81 28 00", "1000 boite |fin",
          "1000 boite staccato|mode", "1000 boite sol|", "1000 envoi 91 2b 7f", "1875 envoi 81 2b 00"}},
        {"non pendant un accord le termine", "(c e g)", "x", 1, 100, {"oui", "oui", "oui", "non"}, 7,
         {"0 boite |début", "0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "0 boite mi|",
          "0 envoi 91 28 7f", "1000 envoi 81 24 00", "1000 envoi 81 28 00"}},
        {"indication sans lettre sans option", "c i", "", 1, 100, {}, 0,
         {"0 envoi 91 24 7f", "1000 envoi 81 24 00"}},
        {"indication sans lettre avec option, apres sa note", "c i", "x", 1, 100, {"oui", "oui", "non"}, 7,
         {"0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "1000 envoi 81 24 00",
          "1000 boite |indication non traitée"}},
        {"indication hors mesures", "c | icloin: d", "c", 1, 1, oui(10), 6,
         {"0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "1000 envoi 81 24 00"}},
        // The restart that the key signature asks for shows nothing again:
        // the first answer holds.
        {"indication montree une fois malgre la relance", "icbien: c ia f+: f", "c", 1, 100, {"non", "oui", "oui"}, 7,
         {"0 boite bien|conseil"}},
        // A key signature is shown where it stands, once, even the one that
        // starts the reading again; one without text shows nothing.
        {"armature lue", "c ia f+: f", "a", 1, 100, oui(10), 6,
         {"0 boite  f+|", "0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "1000 envoi 81 24 00",
          "1000 boite fa dièse|", "1000 envoi 91 2a 7f", "2000 envoi 81 2a 00"}},
        {"deux armatures lues", "iaf+: f | ia b-: b ia: c", "a", 1, 100, oui(10), 6,
         {"0 boite f+|", "0 boite  b-|", "0 boite |noire", "0 boite sol bémol|", "0 envoi 91 2a 7f",
          "1000 envoi 81 2a 00", "1000 boite si bémol|", "1000 envoi 91 2e 7f", "2000 envoi 81 2e 00",
          "2000 boite do|", "2000 envoi 91 24 7f", "3000 envoi 81 24 00"}},
        {"armature sans option a", "c ia f+: f", "c", 1, 100, oui(10), 6,
         {"0 boite |noire", "0 boite do|", "0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 boite fa dièse|",
          "1000 envoi 91 2a 7f", "2000 envoi 81 2a 00"}},
        // The first No or Cancel to a box of the reading holds: no later box
        // of the unit is shown, nothing plays.
        {"annuler a une indication puis oui", "ic x: c d|e", "cm", 1, 1, {"annuler", "oui"}, 2,
         {"0 boite  x|conseil"}},
        {"non a une indication puis oui", "ic x: c d|e", "cm", 1, 1, {"non", "oui"}, 7, {"0 boite  x|conseil"}},
        {"oui a l'indication, non a la mesure", "ic x: c d|e", "cm", 1, 1, {"oui", "non"}, 7,
         {"0 boite  x|conseil", "0 boite mesure 1 | c d"}},
        {"annuler a la premiere de deux indications", "ic x: ic y: c", "c", 1, 1, {"annuler", "oui"}, 2,
         {"0 boite  x|conseil"}},
        {"debut apres la fin", "c d", "", 5, 10, {}, 0, {}},
        {"debut sous 1", "c d", "", -5, 1, {}, 0, {"0 envoi 91 24 7f", "1000 envoi 81 24 00"}},
        {"fin negative", "c d", "", 1, -3, {}, 0, {}},
    };
    for (const auto& c : cas) {
        Banc b(c.reponses);
        // Opening resets the state, which gives the cases channel 1 and tempo 60, and logs an
        // event of its own; oublier drops that event so the expected lines begin with the reading.
        ouvrirmidi();
        b.oublier();
        Lecture l;
        EXPECT_EQ(l.jouer(c.texte, c.options, c.debut, c.fin), c.resultat) << c.nom;
        EXPECT_EQ(b.resume(), c.attendu) << c.nom;
    }
}

TEST(Analyserindi, ListesMarquesEtMesure) {
    Banc b;
    Lecture l;
    l.jouer("(c e g) ms c d", "", 1, 100);
    EXPECT_EQ(banc::hauteurs(l.h), (std::vector<int>{36, 40, 43, 36, 38}));
    // The brackets sit on the first and last note of the chord and the middle one stays 0. The
    // staccato applies from note 4 on and does not reach back into the chord.
    EXPECT_EQ(l.k[1], '(');
    EXPECT_EQ(l.k[2], 0);
    EXPECT_EQ(l.k[3], ')');
    EXPECT_EQ(l.m[3], 0);
    EXPECT_EQ(l.m[4], 2);
    EXPECT_EQ(l.m[5], 2);
    EXPECT_EQ(l.m[0], 5);
    EXPECT_EQ(l.k[0], 5);
    // Ornaments: on the note before the last one read; read before the second
    // note, dropped; never over a chord bracket.
    for (const char* texte : {"c mv d e", "mv c d e"}) {
        l.jouer(texte, "", 1, 100);
        EXPECT_EQ(l.k[1], 0) << texte;
        EXPECT_EQ(l.k[2], 0) << texte;
        EXPECT_EQ(l.k[3], 0) << texte;
    }
    // Two notes have been read when mv comes, so the mark goes to note 1. In the loop above one
    // note or none has been read, and there is no note before it to carry the mark. Below, three
    // notes before ma put it on note 2.
    l.jouer("c d mv e", "", 1, 100);
    EXPECT_EQ(l.k[1], 'v');
    l.jouer("c d e ma", "", 1, 100);
    EXPECT_EQ(l.k[2], 'a');
    l.jouer("(c e) mp", "", 1, 100);
    EXPECT_EQ(l.k[1], '(');
    EXPECT_EQ(l.k[2], ')');
    // A range of notes moves the four lists to the front.
    l.jouer("c ms d e (f", "", 2, 4);
    // Notes 2 to 4 become slots 1 to 3: d brings its staccato to m[1], f its bracket to k[3], and
    // the count drops to 3.
    EXPECT_EQ(banc::hauteurs(l.h), (std::vector<int>{38, 40, 41}));
    EXPECT_EQ(l.m[1], 2);
    EXPECT_EQ(l.k[3], '(');
    EXPECT_EQ(l.d[0], 3);
    // The bar lines of the text are kept in `mesure`.
    l.jouer("c|d|e\nf", "", 1, 1);
    // The range asks for one note, yet the count covers the whole text.
    EXPECT_EQ(musique.mesure, 3);
    // Measures past the last bar line: the text after it is played.
    Banc b2;
    // Two bar lines make three measures: 3 is g alone, 2 to 9 stops at the end of the text, and 5
    // lies past it and gives an empty list. A closing bar line takes nothing from measure 1.
    l.jouer("c d|e f|g", "m", 3, 3);
    EXPECT_EQ(banc::hauteurs(l.h), (std::vector<int>{43}));
    l.jouer("c d|e f|g", "m", 2, 9);
    EXPECT_EQ(banc::hauteurs(l.h), (std::vector<int>{40, 41, 43}));
    l.jouer("c d|e f|g", "m", 5, 5);
    EXPECT_EQ(banc::hauteurs(l.h), (std::vector<int>{}));
    l.jouer("c d|e f|", "m", 1, 1);
    EXPECT_EQ(banc::hauteurs(l.h), (std::vector<int>{36, 38}));
}

// Without "m" the range counts notes: an indication is shown with the note
// it stands before, and one that closes the text with the last note; with
// "m" it is shown with its measure.
TEST(Analyserindi, IndicationsAvecLaNoteQuiSuit) {
    // In the first text c d e f are notes 1 to 4, so icA: goes with note 1 and icB: with note 4.
    // Ranges 2..2 and 3..3 show neither, though both notes share a measure with icA:. With "m",
    // 2..2 is the second measure and shows b.
    struct Cas {
        std::string texte, options;
        int32_t debut, fin;
        V conseils;
    } cas[] = {
        {"icA: c d e | icB: f", "c", 1, 1, {"a"}},
        {"icA: c d e | icB: f", "c", 2, 2, {}},
        {"icA: c d e | icB: f", "c", 3, 3, {}},
        {"icA: c d e | icB: f", "c", 4, 4, {"b"}},
        {"icA: c d e | icB: f", "c", 2, 4, {"b"}},
        {"icA: c d e | icB: f", "c", 1, 100, {"a", "b"}},
        {"c icA: icB: d", "c", 2, 2, {"a", "b"}},
        {"c d icZ:", "c", 2, 2, {"z"}},
        {"c d icZ:", "c", 1, 1, {}},
        {"c d icY: icZ:", "c", 1, 2, {"y", "z"}},
        {"icZ:", "c", 1, 1, {"z"}},
        {"icA: c d e | icB: f", "cm", 2, 2, {"b"}},
        {"icA: c d e | icB: f", "cm", 1, 1, {"a"}},
    };
    for (const auto& c : cas) {
        // Enough Yes answers that no No ends the reading before the later indications.
        Banc b(oui(20));
        Lecture l;
        l.jouer(c.texte, c.options, c.debut, c.fin);
        V conseils;
        // Keeps the boxes titled conseil and cuts out their text. In "0 boite a|conseil", " boite
        // " is found at 1, the text starts at 1 + 7 = 8 and its length is 17 - 8 - 1 - 7 = 1,
        // which leaves "a". The reading puts the text in lower case, hence a for icA:.
        for (const auto& ligne : b.resume())
            if (ligne.size() > 8 && ligne.substr(ligne.size() - 8) == "|conseil")
                conseils.push_back(ligne.substr(ligne.find(" boite ") + 7, ligne.size() - 8 - ligne.find(" boite ") - 7));
        EXPECT_EQ(conseils, c.conseils) << c.texte << " " << c.options << " " << c.debut << ".." << c.fin;
    }
}

TEST(Analyserindi, LongueListeEtEcho) {
    Banc b;
    ouvrirmidi();
    b.oublier();
    Lecture l;
    EXPECT_EQ(l.jouer(std::string(200, 'c'), "", 1, 1000), 0);
    auto r = b.resume();
    // The pitch list stops at 127 notes, the largest count that fits in signed 8 bits; the other
    // 73 are dropped and the call still returns 0.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& s) { return s.find("envoi 91") != std::string::npos; }), 127);
    // The echo of the notes in range (option n).
    l.jouer("c d. 8e t100 ia:", "n", 1, 3);
    // 8e is split into 8 and e, while the dot and the empty ia: leave nothing but spaces.
    EXPECT_EQ(l.annonce, "c d  8 e t100  ");
    l.jouer("c d e", "n", 2, 2);
    EXPECT_EQ(l.annonce, "d ");
    // A number of 2047 digits, far beyond 32 bits and with no note after it, puts the length limit
    // of the echo to the test.
    l.jouer(std::string(2047, '9'), "n", 0, 5);
    EXPECT_LE(l.annonce.size(), 2047u);
    // Tempo marks of the reading parse stop at 239.
    musique.tempo = 60;
    l.jouer("t240", "", 1, 1);
    // t240 is ignored, not lowered to 239, so the 60 set above stays.
    EXPECT_EQ(musique.tempo, 60);
    l.jouer("t239", "", 1, 1);
    EXPECT_EQ(musique.tempo, 239);
}

// An announcer shows one box and returns its answer, or shows none and returns 0. The key
// signature decides the spelling: pitch 37 is do dièse with f+ and ré bémol with b-e-. Pitch 0 is
// a rest, named by its duration.
TEST(Annonces, NomsDeNotesEtDeSilences) {
    struct Cas {
        std::string arma;
        std::function<int32_t()> appel;
        std::string attendu;  // "texte|titre", empty: no box
    };
    // A larger code is a shorter value: 4000 is a quarter note and 32000 is eight times shorter. A
    // dot divides the code by 1.5 and drops the fraction, so 4000 gives 2666 and 64000 gives
    // 42666; a triplet multiplies it by 1.5, so 32000 gives 48000. A code that matches no name,
    // such as 4571, shows no box.
    std::vector<Cas> cas = {
        {"f+", [] { return annoncernote(37, 4000); }, "do dièse|"},
        {"b-e-", [] { return annoncernote(37, 4000); }, "ré bémol|"},
        {"", [] { return annoncernote(46, 4000); }, "si bémol|"},
        {"", [] { return annoncernote(200, 4000); }, ""},
        {"", [] { return annoncernote(0, 16000); }, "quart de  soupir|"},
        {"", [] { return annoncernote(0, 2666); }, "|soupir pointée"},
        {"", [] { return annoncernote(0, 3000); }, ""},
        {"", [] { return annoncervaleur(32000); }, "triple croche|"},
        {"", [] { return annoncervaleur(48000); }, "triolet de triplecroche|"},
        {"", [] { return annoncervaleur(42666); }, "|quadruple croche pointée"},
        {"", [] { return annoncervaleur(4571); }, ""},
        {"", [] { return annoncermode(3); }, "tenu|mode"},
        {"", [] { return annoncermode(4); }, ""},
        {"", [] { return annoncermarque('e'); }, "|forté"},
        {"", [] { return annoncermarque('{'); }, "|début"},
        {"", [] { return annoncermarque('x'); }, ""},
        {"", [] { return annoncermarque(0); }, ""},
    };
    for (const auto& c : cas) {
        // No gives 7, which cannot be mistaken for the 0 of a missing box.
        Banc b({"non"});
        musique.arma = c.arma;
        int32_t r = c.appel();
        auto j = b.resume();
        if (c.attendu.empty()) {
            EXPECT_EQ(r, 0);
            // The streamed j.front() is evaluated just when the expectation fails, thus when j has
            // an entry; on an empty list it would be undefined.
            EXPECT_TRUE(j.empty()) << j.front();
        } else {
            EXPECT_EQ(r, 7);
            EXPECT_EQ(j, V{"0 boite " + c.attendu});
        }
    }
}

// Any text, key signature and range is read without fault and within the
// lists' limits.
TEST(Analyserindi, TextesQuelconques) {
    // One bench serves the 300 trials, and the loop does not reset the state between them.
    Banc b(std::vector<std::string>(50, "oui"));
    ouvrirmidi();
    const std::string alphabet = "abcdefgpABCGio0123456789tm+-*.|<>()[]{}:/ \n\r\xe1\xff";
    // The fixed seed gives the same texts on each run, so a failing trial can be repeated.
    uint32_t graine = 12345;
    auto hasard = [&](uint32_t n) {
        // Unsigned arithmetic wraps by definition here. The low 8 bits are dropped because they
        // repeat after short periods in such a generator. n must not be 0.
        graine = graine * 1103515245u + 12345u;
        return (graine >> 8) % n;
    };
    const std::string armatures[] = {"", "f+", "b-e-", "cd", "g", "a\xe1"};
    const std::string options[] = {"", "m", "n", "cmn", "x"};
    for (int essai = 0; essai < 300; ++essai) {
        std::string texte;
        std::size_t longueur = hasard(120);
        // About one character in ten is an arbitrary byte, NUL included; the others come from the
        // alphabet above. A length of 0 is possible.
        for (std::size_t i = 0; i < longueur; ++i)
            texte += hasard(10) == 0 ? static_cast<char>(hasard(256)) : alphabet[hasard(alphabet.size())];
        musique.arma = armatures[hasard(6)];
        musique.octa = static_cast<int8_t>(hasard(256));
        musique.trans = static_cast<int8_t>(hasard(256));
        // One time in four the duration lies between -100 and -1, reached from the top of the
        // unsigned range; otherwise it is 0 to 99. The tempo runs from -10 to 289, so zero and
        // negative values occur.
        musique.dur = static_cast<int32_t>(hasard(4) == 0 ? 0xFFFFFFFFu - hasard(100) : hasard(100));
        musique.tempo = static_cast<int32_t>(hasard(300)) - 10;
        listenotes h{};
        listedurees d{};
        analysertab(texte, h, d);
        ASSERT_GE(d[0], 0);
        // The two lists have separate limits: 2047 durations but 127 notes.
        ASSERT_LE(d[0], 2047);
        ASSERT_LE(h[0], 127);
        Lecture l;
        // The start runs from -2 to 5 and the end from -2 to 9, which includes reversed ranges and
        // ranges below 1.
        int32_t debut = static_cast<int32_t>(hasard(8)) - 2, fin = static_cast<int32_t>(hasard(12)) - 2;
        l.jouer(texte, options[hasard(5)], debut, fin);
        ASSERT_LE(l.h[0], 127);
        ASSERT_GE(l.d[0], 0);
        ASSERT_LE(l.annonce.size(), 2047u);
    }
}
