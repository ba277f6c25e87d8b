// The tablature parser: pitches, codes, bar lines and the state the text sets.
#include <gtest/gtest.h>

#include "banc.h"

using banc::Banc;

namespace {

struct Etat {
    int octa, tempo, dur, trans;
};

}  // namespace

TEST(Analysertab, NotationTable) {
    Banc b;
    struct Cas {
        std::string arma;      // key signature before the parse
        std::string texte;
        std::vector<int> hauteurs;
        std::vector<int32_t> codes;  // empty: not checked
        int barres;
        Etat apres;            // -1: not checked
    } cas[] = {
        {"", "o3 c d e f", {36, 38, 40, 41}, {4000, 4000, 4000, 4000}, 0, {3, 60, 4, 0}},
        {"", "C D E", {36, 38, 40}, {}, 0, {-1, -1, -1, -1}},
        {"", "o3 c > c > c > c > c > c", {36, 48, 60, 72, 84, 84}, {}, 0, {3, -1, -1, -1}},
        {"", "o0 < c", {0}, {}, 0, {0, -1, -1, -1}},
        {"", "o4 c | d", {48, 50}, {}, 1, {4, -1, -1, -1}},
        {"", "o4 > c | d", {60, 50}, {}, 1, {-1, -1, -1, -1}},
        {"", "o4 c\nd\r\ne", {48, 50, 52}, {}, 3, {-1, -1, -1, -1}},
        {"", "4c. 8d..", {36, 38}, {2666, 4571}, 0, {-1, -1, 8, -1}},
        {"", "c...", {36}, {1523}, 0, {-1, -1, -1, -1}},         // double dot, then a dot again
        {"", ". + c", {36}, {4000}, 0, {-1, -1, -1, -1}},        // nothing before the first note
        {"", "c+ d- e* f\xe1", {37, 37, 42, 39}, {}, 0, {-1, -1, -1, -1}},
        {"", "p+ p- p* p\xe1 p", {1, 255, 2, 254, 0}, {}, 0, {-1, -1, -1, -1}},
        {"", "16c", {36}, {16000}, 0, {-1, -1, 16, -1}},
        {"", "t120c", {36}, {4000}, 0, {-1, 120, -1, -1}},
        {"", "t5c", {36}, {4000}, 0, {-1, 60, 4, -1}},
        {"", "t300 c", {36}, {4000}, 0, {-1, 60, -1, -1}},
        {"", "t260c", {36}, {}, 0, {-1, 260, -1, -1}},
        {"", "t 90 c", {36}, {}, 0, {-1, 90, 4, -1}},           // " 9" consumed, "0" skipped
        {"", "t-50c", {36}, {50000}, 0, {-1, 60, 50, -1}},      // "-" consumed, 50 is a value
        {"", "ox c", {0}, {}, 0, {0, -1, -1, -1}},
        {"", "o9 c", {36}, {}, 0, {3, -1, -1, -1}},
        {"", "o", {}, {}, 0, {0, -1, -1, -1}},
        {"", "2c 8 d 64e 99f", {36, 38, 40, 41}, {2000, 8000, 64000, 99000}, 0, {-1, -1, 99, -1}},
        {"", "o3 t90 4c d e. 8f | g2 a b >c", {36, 38, 40, 41, 43, 45, 47, 48},
         {4000, 4000, 2666, 8000, 8000, 2000, 2000, 2000}, 1, {3, 90, 2, -1}},
        {"", "it2: c", {38}, {}, 0, {-1, -1, -1, 2}},
        {"", "io5: c | c", {36, 60}, {}, 1, {5, -1, -1, -1}},  // octave from the next bar line
        {"", "io12: c | c", {36, 36}, {}, 1, {3, -1, -1, -1}},
        {"", "m(c)[e]s", {36, 40}, {}, 0, {-1, -1, -1, -1}},   // no marks in this parser
        {"f+", "f g f0 f | f", {42, 43, 41, 41, 42}, {}, 1, {-1, -1, -1, -1}},
        {"f+", "F G", {42, 43}, {}, 0, {-1, -1, -1, -1}},
        {"b-e-", "b e a | b+ b | b", {46, 39, 45, 48, 48, 46}, {}, 2, {-1, -1, -1, -1}},
        {"", "c f ia f+: f", {36, 42, 42}, {}, 0, {-1, -1, -1, -1}},
        {"", "ia: c", {36}, {}, 0, {-1, -1, -1, -1}},
        {"", "o4 c 8 t100 ia f+: f", {48, 54}, {4000, 8000}, 0, {4, 100, 8, -1}},  // restarts from the settings at the start
        {"", "o5 ia b-: b", {70}, {}, 0, {5, -1, -1, -1}},
        {"c+", "ia: c", {36}, {}, 0, {-1, -1, -1, -1}},         // an empty signature in the text clears it
    };
    for (const auto& c : cas) {
        musique = etatmusique{};
        initmusique();
        musique.arma = c.arma;
        listenotes h{};
        listedurees d{};
        int r = analysertab(c.texte, h, d);
        EXPECT_EQ(banc::hauteurs(h), c.hauteurs) << c.texte;
        EXPECT_EQ(d[0], static_cast<int32_t>(c.hauteurs.size())) << c.texte;
        if (!c.codes.empty()) {
            EXPECT_EQ(banc::codes(d), c.codes) << c.texte;
        }
        EXPECT_EQ(r, c.barres) << c.texte;
        if (c.apres.octa >= 0) {
            EXPECT_EQ(musique.octa, c.apres.octa) << c.texte;
        }
        if (c.apres.tempo >= 0) {
            EXPECT_EQ(musique.tempo, c.apres.tempo) << c.texte;
        }
        if (c.apres.dur >= 0) {
            EXPECT_EQ(musique.dur, c.apres.dur) << c.texte;
        }
        if (c.apres.trans >= 0) {
            EXPECT_EQ(musique.trans, c.apres.trans) << c.texte;
        }
    }
}

// Which entries the text wrote as rests, whatever their pitch: a note can
// sound at 0, an accidental makes a rest a note, and the restart a key
// signature asks for counts each entry once.
TEST(Analysertab, SilencesEcrits) {
    Banc b;
    struct Cas {
        std::string texte;
        std::vector<int> hauteurs;
        std::vector<bool> silences;
    } cas[] = {
        {"c p o0 c", {36, 0, 0}, {false, true, false}},
        {"p+ p p-+", {1, 0, 0}, {false, true, false}},
        {"it-36: c p", {0, 0}, {false, true}},
        {"p c ia f+: p f", {0, 36, 0, 42}, {true, false, true, false}},
        {"", {}, {}},
    };
    for (const auto& c : cas) {
        musique = etatmusique{};
        initmusique();
        listenotes h{};
        listedurees d{};
        std::vector<bool> silences = {true, true, true, true, true, true};
        analysertab(c.texte, h, d, silences);
        EXPECT_EQ(banc::hauteurs(h), c.hauteurs) << c.texte;
        EXPECT_EQ(silences, c.silences) << c.texte;
    }
}

TEST(Analysertab, ArmatureDansLeTexteEtRelance) {
    Banc b;
    listenotes h{};
    listedurees d{};
    analysertab("c f ia f+: f", h, d);
    EXPECT_EQ(musique.arma, " f+");
    // A signature already set is taken out of the text by the pass.
    musique.arma = "b-";
    std::string r;
    appliquerarmature("b ia e-: e b | e", r);
    EXPECT_EQ(r, "b-  e- b | e- ");  // b is no longer flat after the new signature
    EXPECT_EQ(musique.arma, " e-");
    // The reading parse keeps the key signatures where they stand, to show
    // them there.
    musique.arma = "b-";
    appliquerarmature("b ia e-: e b | e", r, true);
    EXPECT_EQ(r, "b- ia e-: e- b | e- ");
    EXPECT_EQ(musique.arma, " e-");
    // The reading parse keeps "m" and its character as they are.
    musique.arma = "a-";
    appliquerarmature("c ma d", r);
    EXPECT_EQ(r, "c ma- d ");
    appliquerarmature("c ma d", r, true);
    EXPECT_EQ(r, "c ma d ");
}

TEST(Analysertab, IndicationsEtProgrammes) {
    Banc b;
    listenotes h{};
    listedurees d{};
    musique.tempo = 60;
    analysertab("ii5: c iv200: im6/8:", h, d);
    EXPECT_EQ(musique.instru, 5);
    EXPECT_EQ(musique.vol, 200);
    EXPECT_EQ(musique.num, 6);
    EXPECT_EQ(musique.den, 8);
    analysertab("im:", h, d);
    EXPECT_EQ(musique.num, 4);
    EXPECT_EQ(musique.den, 4);
    // Before the restart the instrument indication is met twice.
    analysertab("ii7: c ia f+: f", h, d);
    EXPECT_EQ(b.resume(), (std::vector<std::string>{"0 perdu c1 05", "0 perdu c1 07", "0 perdu c1 07"}));
}

TEST(Traiterindication, LibellesEtTextes) {
    Banc b;
    struct Cas {
        std::string lettre, texte, textapres, libelle;
    } cas[] = {
        {"c", "x", "x", "conseil"},
        {"d", "x", "x", "doigt\xe9"},
        {"h", "x", "x", "harmonie"},
        {"p", "x", "x", "paroles"},
        {"r", "x", "x", "reprise"},
        {"n", "p", "piamo", "nuance"},
        {"n", "pp", "pianissimo", "nuance"},
        {"n", "f", "fort\xe9", "nuance"},
        {"n", "ff", "fortissimo", "nuance"},
        {"n", "<", "diminuendo", "nuance"},
        {"n", ">", "crechendo", "nuance"},
        {"n", " p", " p", "nuance"},
        {"o", "4", "4", "octave"},
        {"t", "-3", "-3", "transposition"},
        {"v", "80", "80", "volume"},
        {"z", "x", "x", "indication non trait\xe9" "e"},
        {"", "", "", "indication non trait\xe9" "e"},
        {"a", "g+", "g+", "inchang\xe9"},
    };
    for (const auto& c : cas) {
        std::string texte = c.texte, libelle = "inchang\xe9";
        EXPECT_EQ(traiterindication(c.lettre, texte, libelle), 0);
        EXPECT_EQ(texte, c.textapres) << c.lettre << c.texte;
        EXPECT_EQ(libelle, c.libelle) << c.lettre << c.texte;
    }
    EXPECT_EQ(musique.arma, "g+");
    EXPECT_EQ(musique.octa, 4);
    EXPECT_EQ(musique.trans, -3);
    EXPECT_EQ(musique.vol, 80);
    std::string longue(100, 'f'), l;
    traiterindication("a", longue, l);
    EXPECT_EQ(musique.arma.size(), 79u);
}

TEST(Analysertab, ListesLonguesEtValeursExtremes) {
    Banc b;
    listenotes h{};
    listedurees d{};
    std::string cent(200, 'c');
    analysertab(cent, h, d);
    EXPECT_EQ(h[0], 127);  // held at 127 so that the first 127 notes play
    EXPECT_EQ(d[0], 200);
    std::string tout(3000, 'c');
    analysertab(tout, h, d);
    EXPECT_EQ(d[0], 2047);
    // A settings signature that adds notes cannot overrun the lists.
    musique.arma = "cd";
    analysertab(std::string(2047, 'c'), h, d);
    EXPECT_EQ(d[0], 2047);
    musique.arma.clear();
    // A huge value wraps in 32 bits, with defined behaviour.
    musique.dur = 0;
    musique.octa = 3;
    analysertab("99c o8 b it100: c", h, d);
    EXPECT_EQ(d[1], 99000);
    EXPECT_EQ(h[2], 107);
    EXPECT_EQ(h[3], static_cast<uint8_t>(96 + 100));
    musique.trans = 0;
    musique.dur = 2000000;
    analysertab("c.", h, d);
    EXPECT_EQ(d[1], static_cast<int32_t>(static_cast<uint32_t>(2000000000u) * 2u / 3u));
}
