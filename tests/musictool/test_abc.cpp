// ABC into tablature, in-process: lines at a fixed unit, header fields, keys,
// the simplifier, and whole files with their boxes.
#include <gtest/gtest.h>

#include <random>

#include "banc.h"
#include "outilmusique.h"

namespace {

using V = std::vector<std::string>;

// The bench with the tablature file's folder.
struct Banc : banc::Banc {
    explicit Banc(const V& reponses = {}) : banc::Banc(reponses) { fichier("c/konet/prv.tab", ""); }
};

// The boxes of the journal as "texte|titre".
V boites(const banc::Banc& b) {
    V v;
    for (const auto& l : b.resume())
        if (l.find(" boite ") != std::string::npos) v.push_back(l.substr(l.find(" boite ") + 7));
    return v;
}

V lignes(const std::string& texte) {
    V v;
    std::size_t debut = 0;
    for (std::size_t i; (i = texte.find('\n', debut)) != std::string::npos; debut = i + 1)
        v.push_back(texte.substr(debut, i - debut));
    if (debut < texte.size()) v.push_back(texte.substr(debut));
    return v;
}

struct Fichier {
    int32_t resultat;
    std::string tablature;  // prv.tab after the run
    V boites;
};

// Converts tune `numero` of an ABC text written to ./air.abc, every box
// answered Yes.
Fichier convertir(const std::string& abc, const std::string& numero = "1", const std::string& selecteur = "X:") {
    Banc b(V(200, "oui"));
    b.essai.poser("./air.abc", abc);
    std::string source = "air.abc", fictab, ligne, tab;
    Fichier f;
    f.resultat = abc2tab(selecteur, numero, source, fictab, ligne, tab);
    EXPECT_EQ(fictab, "c:\\konet\\prv.tab");
    f.tablature = b.essai.existe("c/konet/prv.tab") ? b.essai.lire("c/konet/prv.tab") : "(absent)";
    f.boites = boites(b);
    return f;
}

}  // namespace

TEST(Abc, LignesAUniteHuit) {
    banc::Banc b;
    struct Cas {
        std::string abc, brut, simplifie;
        int32_t barres;
    } cas[] = {
        {"C,D,E,F,|", "o6 <<l8c>><<l8d>><<l8e>><<l8f>>|", "o6 <<l8c><d><e><f>>|", 1},
        {"(3abc d2 z2|", "o6 l12al12bl12c l4d l4p|", "o6 l12abc l4d p|", 1},
        {"c>d c<d", "o6 l6cl12d l12cl6d", "o6 l6cl12d cl6d", 0},
        {"c>>d c>>>d", "o6 l8c..l32d l8c..l64pl64d", "o6 l8c..l32d l8c..l64pd", 0},
        {".c.d.e f|", "o6 l8 ms cl8dl8e  mn l8f|", "o6 l8 ms cde mn f|", 1},
        {"^c _d =e ^^f __g", "o6 l8c+ l8d- l8e0 l8f* l8g\xe1", "o6 l8c+ d- e0 f* g\xe1", 0},
        {"c3 c7 c/2 c/ c2/3 c3/2 c// c3//", "o6 l4c. l2c.. l16c l16c l12c l8c. l32c l16c.",
         "o6 l4c. l2c.. l16c c l12c l8c. l32c l16c.", 0},
        {"\"Am\"A2 !p! [ceg]", "o6 ihAm:<l4a> inp: (l8cl8el8g)", "o6 ihAm:<l4a> inp:(l8ceg)", 0},
        {"c2 z d2", "o6 l4c l8p l4d", "o6 l4c l8p l4d", 0},
        // Lengths no note value expresses: the longest that fits, then rests.
        {"c5 d", "o6 l3c..l24p l8d", "o6 l3c..l24p l8d", 0},
        {"c/5 d", "o6 l40c l8d", "o6 l40c l8d", 0},
        // A length past the player's longest wait (4000 ms at the tempo 60): the
        // longest note it sounds whole, then rests.
        {"c32", "o6 l1cl1pl1pl1p", "o6 l1cppp", 0},
        // Dots end with their rest.
        {"z3 c", "o6 l4p. l8c", "o6 l4p. l8c", 0},
        // Broken rhythm on whole groups; a group that took the second half starts no new pair.
        {"c2>d A/>B/ c>^d c>d'", "o6 l3cl12d <l12a><l24b> l6cl12d+ l6c>l12d+<", "o6 l3cl12d <al24b> l6cl12d+ l6c>l12d+<", 0},
        {"c>d>e", "o6 l6cl12dl8e", "o6 l6cl12dl8e", 0},
        {"[ce]>[df]", "o6 (l6cl6e)(l12dl12f)", "o6 (l6ce)(l12df)", 0},
        // Tuplets as ABC defines them; rests count.
        {"(3a2bc (2de (3:2:2fg z", "o6 l6al12bl12c l8d.l8e. l12fl12g l8p", "o6 l6al12bc l8d.e. l12fg l8p", 0},
        // An accidental carries through the bar, over octaves and into chords.
        {"^c c c' C [ce]|c", "o6 l8c+ l8c+ >l8c+< <l8c+> (l8c+l8e)|l8c", "o6 l8c+ c+ >c+< <c+> (c+e)|c", 1},
        // Ties join notes of one pitch, over bar lines; others are legato.
        {"c2-c2 d-|d c-d e", "o6 l2c l4d| l8cl8 ml d  mn l8e", "o6 l2c l4d| l8c ml d mn e", 1},
        // Octaves beyond the relative marks' reach.
        {"c'' B,,,,,,", "o6 o8l8co6 <<<<<<l8b>>>>>>", "o6 o8l8co6 <<<<<<b>>>>>>", 0},
        // Endings, repeats, grace notes, inline fields and decorations.
        {"|:[1 abc :|[2 abd|]", "o6 | l8al8bl8c | l8al8bl8d|", "o6 | l8abc | abd|", 3},
        {"{g}A2 [K:D]f [L:1/4]c", "o6 <l4a> iaf+c+:l8f il1/4:l4c", "o6 <l4a> iaf+c+:l8f il1/4:l4c", 0},
        {"+fermata+c +ce+2", "o6 infermata:l8c (l4cl4e)", "o6 infermata:l8c (l4ce)", 0},
        {"!trill!c d| \"Hill\"e", "o6 intrill:l8c l8d| ihHill:l8e", "o6 intrill:l8c d| ihHill:e", 1},
        {"\"a:b\"c", "o6 iha.b:l8c", "o6 iha.b:l8c", 0},
        {"Z c", "o6 l1p l8c", "o6 l1p l8c", 0},
        {"|", "|", "|", 1},
    };
    for (const auto& c : cas) {
        musique.unite = 8;
        std::string ligne = c.abc, tab;
        EXPECT_EQ(ligneabc2tab(ligne, tab), c.barres) << c.abc;
        EXPECT_EQ(tab, c.brut) << c.abc;
        simplifiertab(tab);
        EXPECT_EQ(tab, c.simplifie) << c.abc;
    }
}

TEST(Abc, PreparationDesGroupes) {
    struct Cas {
        std::string abc, prepare;
    } cas[] = {
        {"(3abc d2 z2|", "a2/3b2/3c2/3 d2 z2|"},
        {"c>d c<d", "c4/3d2/3 c2/3d4/3"},
        {"c>>d", "c7/4d1/4"},
        {"c2>d  e", "c8/3d2/3 e"},
        {"[ce]>[df]2", "[ce]4/3[df]4/3"},
        {"+ce+ +trill+c {ga}d", "[ce] !trill!c d"},
        {"(c d)", "(c d)"},
    };
    for (const auto& c : cas) {
        std::string ligne = c.abc;
        preparerligneabc(ligne);
        EXPECT_EQ(ligne, c.prepare) << c.abc;
    }
}

TEST(Abc, ChampsDEntete) {
    banc::Banc b;
    struct Cas {
        std::string lettre, valeur, tab;
    } cas[] = {
        {"T", "Test", "icTest:"},
        {"T", "a: b", "ica. b:"},
        {"N", "see: a bad edit", "icsee. a bad edit:"},
        {"M", "6/8", "im6/8:"},
        {"X", "1", "in1:"},
        {"W", "la la", "ipla la:"},
        {"w", "la la", "ipla la:"},
        {"I", "octave=1", "it12:"},
        {"V", "2 clef=bass", "ic2 clef=bass:"},
        {"Z", "abc", ""},
        {"m", "~g2 = gag", ""},
        // Tempo: the quarter-note rate; a comment when none can be read.
        {"Q", "1/4=120", "t120"},
        {"Q", "3/8=120", "t180"},
        {"Q", "1/8=400", "t200"},
        {"Q", "1/4 = 100", "t100"},
        {"Q", "80", "t80"},
        {"Q", "\"Allegro\" 1/4=140", "t140"},
        {"Q", "1/=120", "t120"},
        // Out of the player's range: halved or doubled into it.
        {"Q", "1/4=300", "t150"},
        {"Q", "1/4=30", "t60"},
        {"Q", "1/2=120", "t120"},
        {"Q", "3/8=77", "t231"},
        {"Q", "1/4=241", "t121"},
        {"Q", "1/4=0", "ic1/4=0:"},
        {"Q", "Allegro", "icAllegro:"},
        // Keys with modes and explicit accidentals.
        {"K", "D", "iaf+c+:"},
        {"K", "C", "ia:"},
        {"K", "Am", "ia:"},
        {"K", "Bbm", "iab-e-a-d-g-:"},
        {"K", "F#", "iaf+c+g+d+a+e+:"},
        {"K", "Ador", "iaf+:"},
        {"K", "Dmix", "iaf+:"},
        {"K", "G major", "iaf+:"},
        {"K", "Gmaj", "iaf+:"},
        {"K", "E minor", "iaf+:"},
        {"K", "Dphr ^F", "iab-e-f+:"},
        {"K", "C^f^c^a", "ia:"},
        {"K", "C ^f ^c", "iaf+c+:"},
        {"K", "D exp ^f", "iaf+:"},
        {"K", "none ^f", "iaf+:"},
        {"K", "D =c", "iaf+c0:"},
        {"K", "D clef=bass", "iaf+c+:"},
        {"K", "Bloc", "ia:"},
        {"K", "Flyd", "ia:"},
        {"K", "none", "ia:"},
        {"K", "", "ia:"},
    };
    for (const auto& c : cas) {
        std::string tab = "reste";
        champabc2tab(c.lettre, c.valeur, tab);
        EXPECT_EQ(tab, c.tab) << c.lettre << ":" << c.valeur;
    }
    // The unit: the number after "/", or the number alone; none at 0 or below.
    const std::pair<std::string, int32_t> unites[] = {{"1/8", 8}, {"1/16", 16}, {"1", 1}, {"1/0", 1}, {"-8", 1}, {"0", 1}};
    musique.unite = 4;
    for (const auto& [valeur, attendu] : unites) {
        std::string tab;
        champabc2tab("L", valeur, tab);
        EXPECT_EQ(tab, "il" + valeur + ":");
        EXPECT_EQ(musique.unite, attendu) << valeur;
    }
}

// The second form reads "K:" as a key signature and takes "W" only.
TEST(Abc, ChampsSecondeForme) {
    struct Cas {
        std::string lettre, valeur, tab;
    } cas[] = {
        {"K", "f+c+", "iaD:"}, {"K", "", "iaC:"}, {"K", "D", "ia:"}, {"W", "la", "ipla:"}, {"w", "la", ""},
        {"T", "a:b", "ica.b:"}, {"Q", "1/4=120", "t120"},
    };
    for (const auto& c : cas) {
        std::string tab = "reste";
        champabc2tabbis(c.lettre, c.valeur, tab);
        EXPECT_EQ(tab, c.tab) << c.lettre << ":" << c.valeur;
    }
}

TEST(Abc, DirectivesMidi) {
    struct Cas {
        std::string directive, tab;
    } cas[] = {
        {"program 41", "ii41:"},  {"transpose -12", "it-12:"}, {"translate 3", "it3:"},
        {"program", "ii0:"},      {"", "ic:"},                  {"ratio 2 1", "icratio 2 1:"},
        {"gchord f:z", "icgchord f.z:"},
    };
    for (const auto& c : cas) {
        std::string tab;
        midiabc2tab(c.directive, tab);
        EXPECT_EQ(tab, c.tab) << c.directive;
    }
}

TEST(Abc, SimplificationHorsIndications) {
    struct Cas {
        std::string avant, apres;
    } cas[] = {
        {"ihHill:l8c l8d", "ihHill:l8c d"},
        {"intrill:l8c  l8d", "intrill:l8c d"},
        {"l8 ml cl8d", "l8 ml cd"},
        {"in<:l8c<l8d>", "in<:l8c<d>"},
        {"<l4a><l8b> > <", "<l4al8b> "},
        {"l4c|<l4a>|<l4b>", "l4c|<a>|<b>"},
        {"t120 l4c l4c", "t120 l4c c"},
        {"o6 l4c: l4d", "o6 l4c:d"},
    };
    for (const auto& c : cas) {
        std::string t = c.avant;
        simplifiertab(t);
        EXPECT_EQ(t, c.apres) << c.avant;
    }
}

TEST(Abc, BlancsEtControles) {
    std::string t = "a  b:  c   d";
    compacterblancs(t);
    EXPECT_EQ(t, "a b:c d");
    t = "a\tb\r\n\x1f" "c\x80";
    otercontroles(t);
    EXPECT_EQ(t, "abc\x80");
}

TEST(Abc, FichierDExemple) {
    auto f = convertir("X:1\nT:Test\nM:6/8\nL:1/8\nQ:3/8=120\nK:D\n%%MIDI program 41\nA2B c2d|\nX:2\nT:Autre\nabc|\n");
    EXPECT_EQ(f.resultat, 2);
    const V attendu = {"in1:", "icTest:", "im6/8:", "il1/8:", "t180", "iaf+c+:", "ii41:", "o6 <l4al8b> l4cl8d|"};
    EXPECT_EQ(lignes(f.tablature), attendu);
    const V abc = {"X:1", "T:Test", "M:6/8", "L:1/8", "Q:3/8=120", "K:D", "%%MIDI program 41", "A2B c2d|"};
    V boites;
    for (std::size_t i = 0; i < abc.size(); ++i) {
        boites.push_back("ligne tablaabc|" + abc[i] + "\n");
        boites.push_back("ligne tabla|" + attendu[i] + "\n");
    }
    EXPECT_EQ(f.boites, boites);
}

TEST(Abc, ChoixEtFinDuMorceau) {
    const std::string abc =
        "% header\n\nX:10\nT:Dix\nK:C\nC|\n\nX:1\nT:Un\nK:G\n|:GABc dedB:|\nK:C % 0 sharps\n%%MIDI transpose -12\n"
        "\nThis tune is from Ireland\nX:3\nT:Trois\n";
    struct Cas {
        std::string numero, selecteur;
        int32_t resultat;
        V tablature;
    } cas[] = {
        // "X:1" never selects "X:10"; the tune ends at its first empty line.
        {"1", "X:", 3, {"in1:", "icUn:", "iaf+:", "t120 o6 |<l8g><l8a><l8b>l8c l8dl8el8d<l8b>|", "ia:ic% 0 sharps:", "it-12:"}},
        {"10", "X:", 2, {"in10:", "icDix:", "ia:", "t120 o6 <l8c>|"}},
        {"3", "X:", 1, {"in3:", "icTrois:"}},
        // No tune 7: the file stays as it was.
        {"7", "X:", -1, {}},
        {"", "T:", 3, {"in1:", "icUn:", "iaf+:", "t120 o6 |<l8g><l8a><l8b>l8c l8dl8el8d<l8b>|", "ia:ic% 0 sharps:", "it-12:"}},
    };
    for (const auto& c : cas) {
        auto f = convertir(abc, c.numero, c.selecteur);
        EXPECT_EQ(f.resultat, c.resultat) << c.numero;
        V attendu = c.tablature;
        for (auto& l : attendu) simplifiertab(l);
        EXPECT_EQ(lignes(f.tablature), attendu) << c.numero;
    }
}

TEST(Abc, UniteParDefautVoixEtTexte) {
    struct Cas {
        std::string abc;
        V tablature;
    } cas[] = {
        // Without L: an eighth, a sixteenth below 3/4; "L:0" is ignored.
        {"X:1\nM:4/4\nK:C\ncd|\n", {"in1:", "im4/4:", "ia:", "t120 o6 l8cd|"}},
        {"X:1\nM:2/4\nK:C\ncd|\n", {"in1:", "im2/4:", "ia:", "t120 o6 l16cd|"}},
        {"X:1\nM:C|\nL:0\nK:C\ncd|\n", {"in1:", "imC|:", "il0:", "ia:", "t120 o6 l8cd|"}},
        // A metre whose numerator is a sum counts as the sum, bracketed or not.
        {"X:1\nM:(2+3)/8\nK:C\ncd|\n", {"in1:", "im(2+3)/8:", "ia:", "t120 o6 l16cd|"}},
        {"X:1\nM:( 3 + 2 + 2 ) / 8\nK:C\ncd|\n", {"in1:", "im( 3 + 2 + 2 ) / 8:", "ia:", "t120 o6 l8cd|"}},
        {"X:1\nM:2+2/8\nK:C\ncd|\n", {"in1:", "im2+2/8:", "ia:", "t120 o6 l16cd|"}},
        // The unit comes from the header's metre; one in the body changes no length.
        {"X:1\nK:C\nM:2/4\ncd|\n", {"in1:", "ia:", "im2/4:", "t120 o6 l8cd|"}},
        {"X:1\nM:2/4\nK:C\nM:4/4\ncd|\n", {"in1:", "im2/4:", "ia:", "im4/4:", "t120 o6 l16cd|"}},
        // A metre is read up to its denominator: what follows is no part of it;
        // numbers apart add up; without "/" the denominator is 1; a metre that
        // cannot be read keeps the one in force.
        {"X:1\nM:3/4 3/8\nK:C\ncd|\n", {"in1:", "im3/4 3/8:", "ia:", "t120 o6 l8cd|"}},
        {"X:1\nM:3/8 3/4\nK:C\ncd|\n", {"in1:", "im3/8 3/4:", "ia:", "t120 o6 l16cd|"}},
        {"X:1\nM:C 2/4\nK:C\ncd|\n", {"in1:", "imC 2/4:", "ia:", "t120 o6 l8cd|"}},
        {"X:1\nM:1 1/8\nK:C\ncd|\n", {"in1:", "im1 1/8:", "ia:", "t120 o6 l16cd|"}},
        {"X:1\nM:2/4\nM:2/\nK:C\ncd|\n", {"in1:", "im2/4:", "im2/:", "ia:", "t120 o6 l16cd|"}},
        {"X:1\nM:2\nL:1/4\nK:C\nZ|c|\n", {"in1:", "im2:", "il1/4:", "ia:", "t120 o6 l1p..l4p|c|"}},
        // Only the first voice sounds; "V:" is a comment.
        {"X:1\nL:1/4\nV:1\nV:2\nK:C\nV:1\ncd|\nV:2\nCD|\nV:1\nef|\n",
         {"in1:", "il1/4:", "ic1:", "ic2:", "ia:", "ic1:", "t120 o6 l4cd|", "ic2:", "ic1:", "o6 l4ef|"}},
        {"X:1\nL:1/4\nK:C\ncd|[V:2]CD|\n", {"in1:", "il1/4:", "ia:", "t120 o6 l4cd|ic2:"}},
        // Inline marks: every section of the first voice, on any line.
        {"X:1\nL:1/4\nK:C\n[V:1] c d|\n[V:2] C D|\n[V:1] e f|\n",
         {"in1:", "il1/4:", "ia:", "t120 o6 ic1:l4c d|", "ic2:", "o6 ic1:l4e f|"}},
        {"X:1\nL:1/4\nK:C\nV:1\nV:2\n[V:1] c d [V:2] C D|% fin\n[V:1] e f|\n",
         {"in1:", "il1/4:", "ia:", "ic1:", "ic2:", "t120 o6 ic1:l4c d ic2:", "o6 ic1:l4e f|"}},
        // The first voice is the first one marked when no music stands before it.
        {"X:1\nL:1/4\nK:C\n[V:T] c d|\n[V:B] C D|\n[V:T] e f|\n",
         {"in1:", "il1/4:", "ia:", "t120 o6 icT:l4c d|", "icB:", "o6 icT:l4e f|"}},
        // One tempo for the whole text: later rates scale the lengths.
        {"X:1\nL:1/8\nQ:1/4=60\nK:C\nc[Q:1/4=120]c|\nQ:1/4=180\nc|\nQ:1/4=300\nc|\n",
         {"in1:", "il1/8:", "t60", "ia:", "o6 l8cicQ.1/4=120:l16c|", "icQ.1/4=180:", "o6 l24c|", "icQ.1/4=300:", "o6 l40c|"}},
        // Without a tempo the tune plays at 120, also before its first "Q:".
        {"X:1\nL:1/8\nK:C\nc|\nQ:1/4=120\nc|\n", {"in1:", "il1/8:", "ia:", "t120 o6 l8c|", "icQ.1/4=120:", "o6 l8c|"}},
        {"X:1\nL:1/8\nK:C\nc|\nQ:1/4=60\nc|\n", {"in1:", "il1/8:", "ia:", "t120 o6 l8c|", "icQ.1/4=60:", "o6 l4c|"}},
        {"X:1\nL:1/8\nK:C\n[Q:1/4=80]c|\n", {"in1:", "il1/8:", "ia:", "t120 o6 icQ.1/4=80:l8c.|"}},
        {"X:1\nL:1/8\nQ:Allegro\nK:C\nc|\n", {"in1:", "il1/8:", "icAllegro:", "ia:", "t120 o6 l8c|"}},
        // The header's last tempo is the tune's; a length no value writes is
        // the longest value that leaves a rest some value writes, then that rest.
        {"X:1\nL:1/8\nQ:1/4=100\nQ:1/4=80\nK:C\nc d|\nQ:1/4=48\ncd d2|\n",
         {"in1:", "il1/8:", "t100", "t80", "ia:", "o6 l8c d|", "icQ.1/4=48:", "o6 l9c..l72pl9d..l72p l4d.l24p|"}},
        // Tied chords sound once.
        {"X:1\nL:1/8\nK:C\n[CEG]4-[CEG]4|[C-E-]2[CE]2 [ce]-|[ec] [ce]-[cf]|\n",
         {"in1:", "il1/8:", "ia:", "t120 o6 (<l1ceg>)|(<l2ce>) (l4ce)| (l8ce)(cf)|"}},
        // A "%" comment keeps what stands before it.
        {"X:1\nL:1/4\nK:C\ncd|% fin\n", {"in1:", "il1/4:", "ia:", "t120 o6 l4cd|ic% fin:"}},
        // A tune (6/8) of five in the time of three.
        {"X:1\nM:6/8\nL:1/8\nK:C\n(5cdefg a|\n", {"in1:", "im6/8:", "il1/8:", "ia:", "t120 o6 l20c.d.e.f.g. l8a|"}},
    };
    for (const auto& c : cas) {
        auto f = convertir(c.abc);
        EXPECT_EQ(lignes(f.tablature), c.tablature) << c.abc;
    }
}

// Tuplets and broken rhythms that run over a line end go on in the next
// music line, over fields, comments, free text and other voices' lines; a
// tuplet or a multi-measure rest ends a broken rhythm, and one with nothing
// after it in the tune changes nothing.
TEST(Abc, RythmesAuBoutDeLigne) {
    struct Cas {
        std::string corps;  // after "X:1", "L:1/8", "K:C"
        V musique;          // the music lines written
    } cas[] = {
        {"(3ab\nc d|\n", {"t120 o6 l12ab", "o6 l12c l8d|"}},
        {"(5ab\nc\nde f|\n", {"t120 o6 l20ab", "o6 l20c", "o6 l20de l8f|"}},
        {"c>\nd e2|\n", {"t120 o6 l6c", "o6 l12d l4e|"}},
        // The sign at the start of the next line.
        {"c2\n<d2 e|\n", {"t120 o6 l6c", "o6 l3d l8e|"}},
        {"c>|\nK:G\nw:la\n|d e|\n", {"t120 o6 l6c|", "o6 |l12d l8e|"}},
        {"c>\n%%begintext\nd e\n%%endtext\nd e|\n", {"t120 o6 l6c", "o6 l12d l8e|"}},
        {"c>|d e|\n", {"t120 o6 l6c|l12d l8e|"}},
        {"c>\n(3def|\n", {"t120 o6 l8c", "o6 l12def|"}},
        {"c>\nZ|d|\n", {"t120 o6 l8c", "o6 l1p|l8d|"}},
        {"c d>\n", {"t120 o6 l8c d"}},
        {"c>d>\ne f|\n", {"t120 o6 l6cl12d", "o6 l8e f|"}},
        {"V:1\nc>\nV:2\nC D\nV:1\nd e|\n", {"t120 o6 l6c", "o6 l12d l8e|"}},
        {"[V:1]c>[V:2]C>D|\n[V:1]d e|\n", {"t120 o6 ic1:l6cic2:", "o6 ic1:l12d l8e|"}},
    };
    for (const auto& c : cas) {
        auto f = convertir("X:1\nL:1/8\nK:C\n" + c.corps);
        V musique;
        for (const auto& l : lignes(f.tablature))
            if (l.find("o6 ") != std::string::npos) musique.push_back(l);
        EXPECT_EQ(musique, c.musique) << c.corps;
    }
}

// The converted voice's clef sign, "octave=" and "transpose=", the key's
// "transpose=" and "%%MIDI transpose", as abc2midi applies them.
TEST(Abc, OctavesEtTranspositions) {
    struct Cas {
        std::string abc;  // after "X:1", "L:1/4"
        V tablature;      // the lines after "il1/4:"
    } cas[] = {
        {"V:1 clef=treble-8\nK:C\nc d|\n", {"ic1 clef=treble-8:", "ia:", "t120 o6 <l4cd>|"}},
        {"V:1 octave=1\nK:C\nc d|\n", {"ic1 octave=1:", "ia:", "t120 o6 >l4cd<|"}},
        {"K:C transpose=2\nc d|\n", {"ia:it2:", "t120 o6 l4c d|"}},
        {"V:1 transpose=2\nK:C\nc d|\n", {"ic1 transpose=2:it2:", "ia:", "t120 o6 l4c d|"}},
        // The voice's transposition adds to the tune's.
        {"%%MIDI transpose -12\nV:1 transpose=2\nK:C\nc|\n", {"it-12:", "ic1 transpose=2:it-10:", "ia:", "t120 o6 l4c|"}},
        // "octave=" wins over the clef; the voice's octave over the key's.
        {"V:1 octave=1 clef=treble-8\nK:C octave=2\nc|\n", {"ic1 octave=1 clef=treble-8:", "ia:", "t120 o6 >l4c<|"}},
        // A later field of the voice changes them; another voice's do not.
        {"K:C\nc|\nV:1 clef=bass+8\nc|\nV:1 clef=bass\nc|\n",
         {"ia:", "t120 o6 l4c|", "ic1 clef=bass+8:", "o6 >l4c<|", "ic1 clef=bass:", "o6 l4c|"}},
        {"V:1 clef=treble-8\nV:2 clef=treble+15 transpose=5\nK:C\nV:2\nc|\nV:1\nc|\n",
         {"ic1 clef=treble-8:", "ic2 clef=treble+15 transpose=5:", "ia:", "ic2:", "ic1:", "t120 o6 <l4c>|"}},
        {"K:C\nc|\nV:1 transpose=-3\nc|[V:1 transpose=0]c|\n",
         {"ia:", "t120 o6 l4c|", "ic1 transpose=-3:it-3:", "o6 l4c|ic1 transpose=0:it0:c|"}},
        // A voice's clef sign counts at its field's end only.
        {"V:1 clef=treble+8 name=x\nK:C\nc|\n", {"ic1 clef=treble+8 name=x:", "ia:", "t120 o6 l4c|"}},
        // The header key's octave stays; signs in the body follow each other.
        {"K:C treble-8\nc|[K:treble+8]c|\n", {"ia:", "t120 o6 <l4c>|ia:<c>|"}},
        {"K:C\nc|[K:treble-8]c|[K:treble+8]c|\n", {"ia:", "t120 o6 l4c|ia:<c>|ia:>c<|"}},
    };
    for (const auto& c : cas) {
        auto f = convertir("X:1\nL:1/4\n" + c.abc);
        V l = lignes(f.tablature);
        ASSERT_GE(l.size(), 2u) << c.abc;
        EXPECT_EQ(V(l.begin() + 2, l.end()), c.tablature) << c.abc;
    }
}

TEST(Abc, EchecsDeFichiers) {
    // A missing source leaves the tablature file as it was.
    {
        Banc b(V(5, "oui"));
        b.fichier("c/konet/prv.tab", "o3 c d e\n");
        std::string source = "absent.abc", fictab, ligne, tab;
        EXPECT_EQ(abc2tab("X:", "1", source, fictab, ligne, tab), -1);
        EXPECT_EQ(boites(b), (V{"absent.abc|impossible d'ouvrir le fichier en lecture"}));
        EXPECT_EQ(b.essai.lire("c/konet/prv.tab"), "o3 c d e\n");
        std::string tampon, texte = "x";
        EXPECT_EQ(extraireabc("X:", source, tampon, texte), 1);
        EXPECT_EQ(texte, "");
    }
    // The output cannot be opened: its folder is a file. The conversion
    // is shown, then the failed write.
    {
        banc::Banc b(V(5, "oui"));
        b.fichier("c/konet", "pas un dossier");
        b.essai.poser("./air.abc", "X:1\nabc\n");
        std::string source = "air.abc", fictab, ligne, tab;
        EXPECT_EQ(abc2tab("X:", "1", source, fictab, ligne, tab), -1);
        EXPECT_EQ(boites(b), (V{"ligne tablaabc|X:1\n", "ligne tabla|in1:\n", "ligne tablaabc|abc\n",
                                "ligne tabla|t120 o6 l8abc\n",
                                "c:\\konet\\prv.tab|impossible d'ouvrir le fichier en \xc3\xa9" "criture"}));
    }
}

// Long lines: converted whole when the ABC line and its simplified
// tablature each fit 2047 characters with the line end, else the tune is
// refused with its box and the tablature file kept; never a cut conversion.
TEST(Abc, LignesLongues) {
    const auto fois = [](const std::string& t, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += t;
        return r;
    };
    const std::string refus = "erreur : tablature trop grande|air.abc";
    struct Cas {
        const char* nom;
        std::string ligne;  // after "X:1", "L:1/8", "K:C"
        std::size_t notes;  // notes and rests written, 0 when refused
    } cas[] = {
        // Simplified, the tablature fits where the notes as written would not.
        {"700 notes basses", fois("C", 700) + "|", 700},
        {"170 triolets", fois("(3cde ", 170), 510},
        // A line of 2047 characters, which its rhythms lengthen when prepared.
        {"2047 caracteres", std::string(2029, '~') + " c3/2 d>e (3fga b|", 7},
        {"2048 caracteres", std::string(2030, '~') + " c3/2 d>e (3fga b|", 0},
        {"3000 caracteres", fois("cdef ", 600), 0},
        // The simplified tablature is longer than a line.
        {"tablature trop grande", fois("c2d ", 500), 0},
        {"700 notes deux octaves plus bas", fois("C,", 700) + "|", 0},
        // A field's indication fits with its line end, or does not.
        {"titre de 2043", "T:" + std::string(2043, 't') + "\nc", 1},
        {"titre de 2044", "T:" + std::string(2044, 't') + "\nc", 0},
    };
    for (const auto& c : cas) {
        Banc b(V(200, "oui"));
        b.fichier("c/konet/prv.tab", "o3 c\n");
        b.essai.poser("./air.abc", "X:1\nL:1/8\nK:C\n" + c.ligne + "\nabc\n");
        std::string source = "air.abc", fictab, ligne, tab;
        const int32_t r = abc2tab("X:", "1", source, fictab, ligne, tab);
        const std::string fichier = b.essai.lire("c/konet/prv.tab");
        const V v = boites(b);
        const auto dits = std::count(v.begin(), v.end(), refus);
        if (c.notes == 0) {
            EXPECT_EQ(r, -1) << c.nom;
            EXPECT_EQ(fichier, "o3 c\n") << c.nom;
            EXPECT_EQ(dits, 1) << c.nom;
            EXPECT_EQ(tab, "") << c.nom;
            continue;
        }
        EXPECT_GE(r, 1) << c.nom;
        EXPECT_EQ(dits, 0) << c.nom;
        const V l = lignes(fichier);
        ASSERT_GE(l.size(), 2u) << c.nom;
        EXPECT_EQ(l.back(), "o6 l8abc") << c.nom;
        std::size_t notes = 0;
        for (std::size_t k = 3; k + 1 < l.size(); ++k) {
            EXPECT_LE(l[k].size() + 1, 2047u) << c.nom;
            listenotes h{};
            listedurees d{};
            analysertab(l[k], h, d);
            notes += static_cast<std::size_t>(d[0]);
        }
        EXPECT_EQ(notes, c.notes) << c.nom;
    }
}

TEST(Abc, UneLigne) {
    std::string alternees;
    for (int i = 0; i < 500; ++i) alternees += "c2d ";
    struct Cas {
        std::string ligne;
        int32_t resultat;
        std::string tab;
        V boites;
    } cas[] = {
        {"c d e", 0, "o6 l4c d e\n", {"ligne tablaabc|c d e", "ligne tabla|o6 l4c d e\n"}},
        {"c d|e|", 2, "o6 l4c d|e|\n", {"ligne tablaabc|c d|e|", "ligne tabla|o6 l4c d|e|\n"}},
        // A field: the unit stays 4; "K: G" is still read.
        {"K: G", 1, "iaf+:\n", {"ligne tablaabc|K: G", "ligne tabla|iaf+:\n"}},
        {"Z:abc", 1, "", {"ligne tablaabc|Z:abc", "erreur abc2tab :|"}},
        // A tablature longer than a line is refused and nothing is written.
        {alternees, -1, "", {"ligne tablaabc|" + alternees, "erreur : tablature trop grande|" + alternees}},
    };
    for (const auto& c : cas) {
        Banc b(V(5, "oui"));
        std::string source = c.ligne, fictab = "x", ligne, tab;
        EXPECT_EQ(abc2tab("'", "", source, fictab, ligne, tab), c.resultat) << c.ligne;
        EXPECT_EQ(tab, c.tab) << c.ligne;
        EXPECT_EQ(fictab, "");
        EXPECT_EQ(b.essai.lire("c/konet/prv.tab"), c.tab) << c.ligne;
        EXPECT_EQ(boites(b), c.boites) << c.ligne;
    }
    // A line longer than a line's bounds: refused before any conversion.
    Banc b(V(5, "oui"));
    b.fichier("c/konet/prv.tab", "o3 c\n");
    std::string source(2048, 'c'), fictab = "x", ligne, tab;
    EXPECT_EQ(abc2tab("'", "", source, fictab, ligne, tab), -1);
    EXPECT_EQ(b.essai.lire("c/konet/prv.tab"), "o3 c\n");
    EXPECT_EQ(boites(b), V{"erreur : tablature trop grande|" + std::string(2048, 'c')});
}

TEST(Abc, Extraire) {
    {
        banc::Banc b(V(5, "oui"));
        musique.unite = 16;
        std::string source = "C2 [ce]", tampon = "x", texte;
        EXPECT_EQ(extraireabc("'", source, tampon, texte), 0);
        EXPECT_EQ(texte, "o6 <l2c> (l4cl4e)");
        EXPECT_EQ(musique.unite, 4);
        EXPECT_EQ(source, "");
        EXPECT_EQ(tampon, "");
        EXPECT_EQ(boites(b), (V{"dans extraire|o6 <l2c> (l4cl4e)"}));
    }
    // A line, or its tablature, beyond a line's bounds: refused, nothing shown.
    for (const std::string& ligne : {std::string(2048, 'c'), std::string(700, 'c') + "2d"}) {
        banc::Banc b(V(5, "oui"));
        std::string source = ligne, tampon, texte = "x";
        EXPECT_EQ(extraireabc("'", source, tampon, texte), 1);
        EXPECT_EQ(texte, "");
        EXPECT_EQ(boites(b), (V{"erreur : tablature trop grande|" + ligne}));
    }
    {
        // The raw text, whole lines while they fit in 2047 characters.
        Banc b(V(5, "oui"));
        const std::string ligne(1000, 'a');
        b.essai.poser("./long.abc", "X:1\r\n" + ligne + "\n" + ligne + "\n" + ligne + "\n");
        std::string source = "long.abc", tampon, texte;
        EXPECT_EQ(extraireabc("X:", source, tampon, texte), 0);
        EXPECT_EQ(texte, "X:1\n" + ligne + "\n" + ligne + "\n");
        EXPECT_EQ(boites(b), (V{"erreur : tablature trop grande|long.abc"}));
    }
}

// Random ABC texts: no crash, every line bounded, every indication closed and
// free of inner ":".
TEST(Abc, TextesAuHasard) {
    Banc b(V(100000, "oui"));
    std::mt19937 hasard(12);
    const std::string alphabet = "abcdefgABCDEFGzxZX,'/123456789<>()[]{}+!\"^_=-.|: %KLMQVXTw\n\n\n";
    for (int n = 0; n < 300; ++n) {
        std::string abc = "X:1\n";
        const int longueur = static_cast<int>(hasard() % 400);
        for (int i = 0; i < longueur; ++i)
            abc += hasard() % 12 == 0 ? static_cast<char>(hasard() % 256) : alphabet[hasard() % alphabet.size()];
        b.essai.poser("./h.abc", abc);
        std::string source = "h.abc", fictab, ligne, tab;
        abc2tab("X:", "1", source, fictab, ligne, tab);
        for (const auto& l : lignes(b.essai.lire("c/konet/prv.tab"))) {
            EXPECT_LE(l.size() + 1, 2047u);
            for (std::size_t i = 0; i < l.size();) {
                if (l[i] == 'i') {
                    const auto f = l.find(':', i);
                    ASSERT_NE(f, std::string::npos) << l;
                    i = f + 1;
                } else {
                    ++i;
                }
            }
        }
        musique.unite = static_cast<int32_t>(hasard() % 40) - 4;
        std::string une = abc.substr(0, 300);
        ligneabc2tab(une, tab);
        simplifiertab(tab);
        b.oublier();
    }
}
