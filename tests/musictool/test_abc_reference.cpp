// ABC converted into tablature and played by sorvane sounds what abc2midi
// (-CS -NGRA -NGUI: broken rhythm 2:1, no grace notes, no accompaniment)
// plays on its first channel: pitches, onsets and lengths of the notes among
// the first 100 entries. Skipped when abcmidi is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "abcmidi.h"
#include "banc.h"
#include "harnais.h"
#include "outilmusique.h"

namespace fs = std::filesystem;
using abcmidi::Note;

namespace {

const std::vector<std::string> options = {"-CS", "-NGRA", "-NGUI"};

struct Conversion {
    int32_t resultat = 0;
    std::string tablature;        // the file's text
    std::vector<int> entrees;     // pitches of the played list, 0 for a rest
    std::vector<Note> notes;      // the notes played
};

// Tune `numero` converted in-process, every box answered Yes, and the list
// the player reads from the file's first 2047 characters.
Conversion convertir(const std::string& abc, const std::string& numero) {
    banc::Banc b(std::vector<std::string>(20000, "oui"));
    b.fichier("c/konet/prv.tab", "");
    b.essai.poser("./air.abc", abc);
    std::string source = "air.abc", fictab, ligne, tab;
    Conversion c;
    c.resultat = abc2tab("X:", numero, source, fictab, ligne, tab);
    c.tablature = b.essai.lire("c/konet/prv.tab");
    listenotes h{};
    listedurees d{};
    ouvrirmidi();
    analysertab(c.tablature.substr(0, 2047), h, d);
    for (int i = 1; i <= d[0] && i <= 100; ++i) c.entrees.push_back(h[static_cast<std::size_t>(i)]);
    // Played as the player plays a tablature file: its first 2047 characters.
    b.oublier();
    jouertab(c.tablature.substr(0, 2047));
    std::map<int, std::size_t> ouvertes;
    for (const auto& l : b.journal()) {
        if (harnais::champ(l, "e") != "midi" || harnais::champ(l, "op") != "envoi") continue;
        unsigned st = 0, p = 0, v = 0;
        std::sscanf(harnais::champ(l, "octets").value_or("").c_str(), "%x %x %x", &st, &p, &v);
        const double t = std::stod(harnais::champ(l, "t").value_or("0"));
        if ((st & 0xF0) == 0x90 && v > 0) {
            ouvertes[static_cast<int>(p)] = c.notes.size();
            c.notes.push_back({static_cast<int>(p), t, -1});
        } else if ((st & 0xF0) == 0x80 && ouvertes.count(static_cast<int>(p))) {
            c.notes[ouvertes[static_cast<int>(p)]].fin = t;
            ouvertes.erase(static_cast<int>(p));
        }
    }
    return c;
}

// abc2midi starts the notes of a chord a few ticks apart: they start with the
// first while it sounds.
void accordsensemble(std::vector<Note>& notes) {
    double precedent = notes.empty() ? 0 : notes[0].debut;  // onset as abc2midi gives it
    for (std::size_t i = 1; i < notes.size(); ++i) {
        const double debut = notes[i].debut;
        if (debut - precedent < 30 && (notes[i - 1].fin < 0 || notes[i - 1].fin > debut)) notes[i].debut = notes[i - 1].debut;
        precedent = debut;
    }
}

// Compares the notes played with abc2midi's. Each note may be late or early by 1 ms per entry before it (whole milliseconds per note),
// by the tick abc2midi delays its notes and by the player's rounding of
// dotted codes.
// A note longer than the player's longest wait sounds that long (4000 ms at
// most), rests keeping the next onset; where a length has no note value of
// its own, the note may sound up to the share `raccourci` of it shorter, a
// rest filling the rest of its time.
void comparer(const std::string& nom, const std::string& abc, const std::string& numero, double raccourci = 0) {
    const Conversion c = convertir(abc, numero);
    ASSERT_GE(c.resultat, 1) << nom;
    std::vector<Note> ref = abcmidi::reference(abc, options, numero);
    if (ref.empty()) {
        EXPECT_TRUE(c.notes.empty()) << nom;
        return;
    }
    accordsensemble(ref);
    const std::vector<Note>& nous = c.notes;
    const bool complet = c.tablature.size() <= 2047 && c.entrees.size() < 100;
    if (complet) EXPECT_EQ(nous.size(), ref.size()) << nom;
    else EXPECT_LE(nous.size(), ref.size()) << nom;
    ASSERT_FALSE(nous.empty()) << nom;
    std::size_t entree = 0;  // entries up to the note
    for (std::size_t i = 0; i < std::min(nous.size(), ref.size()); ++i) {
        while (entree < c.entrees.size() && c.entrees[entree] == 0) ++entree;
        ++entree;
        // Dotted lengths are whole divisions of their codes: a little longer.
        const double marge = static_cast<double>(entree) + 2.5 + 0.001 * (nous[i].debut - nous[0].debut);
        EXPECT_EQ(nous[i].hauteur, ref[i].hauteur) << nom << " note " << i;
        EXPECT_NEAR(nous[i].debut - nous[0].debut, ref[i].debut - ref[0].debut, marge) << nom << " note " << i;
        // A pitch sounded twice at once is released once: both lists leave it open.
        if (nous[i].fin < 0 || ref[i].fin < 0)
            EXPECT_EQ(nous[i].fin < 0, ref[i].fin < 0) << nom << " note " << i;
        else
        {
            const double attendu = std::min(ref[i].fin - ref[i].debut, 4000.0);
            const double longueur = nous[i].fin - nous[i].debut;
            const double marge = 3.5 + 0.002 * longueur;
            EXPECT_LE(longueur, attendu + marge) << nom << " note " << i;
            EXPECT_GE(longueur, attendu * (1 - raccourci) - marge) << nom << " note " << i;
        }
        if (::testing::Test::HasFailure()) break;
    }
}

bool disponible() { return abcmidi::disponible("abc2midi") && abcmidi::disponible("mftext"); }

}  // namespace

// Small tunes, each showing one feature.
TEST(AbcReference, AirsDeReference) {
    if (!disponible()) GTEST_SKIP() << "abcmidi is not installed";
    struct Cas {
        const char* nom;
        std::string abc;
    } cas[] = {
        {"modes", "X:1\nM:4/4\nL:1/8\nQ:1/4=120\nK:Ador\nABcd efga|gedB A4|\nK:Dmix\nDEFG ABcd|c2A2 d4|\n"},
        {"cles et accidents", "X:1\nM:4/4\nL:1/8\nQ:1/4=100\nK:Dphr ^F\nDEFG ABcd|\nK:Bb\nBcde fgab|\nK:C ^f\ncdef gfed|\n"},
        {"rythme pointe", "X:1\nM:4/4\nL:1/16\nQ:1/4=100\nK:G\nG3A B2>c2 d4 e>f g2|g4<a4 b4 a>>g f<<e|c>d>e f12|\n"},
        {"triolets", "X:1\nM:6/8\nL:1/8\nQ:3/8=80\nK:D\n(3ABc (2de f3|(5abcde f3|(3:2:2A2B c4|\n"},
        {"unite par defaut", "X:1\nM:2/4\nQ:1/4=90\nK:F\nFGAB c2c2|d4 c4|\n"},
        {"longueurs", "X:1\nM:4/4\nL:1/8\nQ:1/4=72\nK:C\nc/ c// c3/ c/4 c3// d3/2 e7 f8|\n"},
        {"accidents de mesure", "X:1\nM:4/4\nL:1/4\nQ:1/4=100\nK:C\n^c c c' =c|_B B ^^F F|__E E c C|\n"},
        {"liaisons et silences", "X:1\nM:3/4\nL:1/8\nQ:1/4=110\nK:G\nd3-d3|B2-B z x2 A2|G6-|G2 z4|Z|A6|\n"},
        {"accords", "X:1\nM:4/4\nL:1/4\nQ:1/4=96\nK:C\n[CEG] [DF]2 [ce]/ [dg]/|[C2E]G [ce]>[df]|\n"},
        {"tempo nu et champs dans la ligne", "X:1\nM:4/4\nL:1/8\nQ:80\nK:D\ncdef [Q:1/4=120]gabc'|[L:1/4]c B [K:G]F E|\n"},
        {"sans tempo", "X:1\nM:3/4\nL:1/8\nK:Em\nE2 G2 B2|e4 d2|\n"},
        {"transposition et notes d'ornement", "X:1\nM:4/4\nL:1/8\nQ:1/4=120\n%%MIDI transpose -12\nK:C\n{g}c2 {ag}d2 e>f g2|\n"},
        {"octaves", "X:1\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC,, C, C c|c' c'' b'' B,,,|\n"},
    };
    for (const auto& c : cas) comparer(c.nom, c.abc, "1");
}

// Voices, tempi, long notes and tied chords.
TEST(AbcReference, VoixTempiEtLiaisons) {
    if (!disponible()) GTEST_SKIP() << "abcmidi is not installed";
    struct Cas {
        const char* nom;
        std::string abc;
        double raccourci = 0;
    } cas[] = {
        // Only the first voice sounds, however its lines or sections are marked.
        {"voix en ligne", "X:1\nM:4/4\nL:1/4\nQ:1/4=100\nK:C\n[V:1] c d e f|\n[V:2] C, D, E, F,|\n[V:1] g a b c'|\n"
                          "[V:2] G, A, B, C|\n[V:1] c' b a g|\n"},
        {"voix declarees apres la cle", "X:1\nM:3/4\nL:1/8\nQ:1/4=90\nK:G\nV:1\nV:2 clef=bass\n[V:1] d2 B2 G2|\n"
                                        "[V:2] G,6|\n[V:1] c2 A2 F2|[V:2] D,6|\n[V:1] G6|\n"},
        {"voix nommees", "X:1\nL:1/8\nQ:1/4=120\nV:T\nV:B\nK:D\nV:T\nABcd|\nV:B\nD,4|[V:T]efga|\n[V:B]A,4|\n[V:T]b4|\n"},
        // Tempi out of the player's range, brought into it with their lengths.
        {"tempo rapide", "X:1\nM:4/4\nL:1/8\nQ:1/2=120\nK:C\ncdef gabc'|c'bag f3/e/ d2|\n"},
        {"tempo en croches pointees", "X:1\nM:6/8\nL:1/8\nQ:3/8=160\nK:G\nGAB cde|d3 B>AG|\n"},
        {"tempo lent", "X:1\nM:4/4\nL:1/4\nQ:1/4=30\nK:C\nc d/e/ f|g e|\n"},
        // Changes of tempo by 5/3, 5/4, 6/5 and 3/4, and a header with two
        // tempi. A length no value writes sounds as the longest value that
        // leaves a rest some value writes: a sixteenth after the change by 5/4
        // (5/64 of a whole) sounds as "l16", a fifth shorter, then "l64p".
        {"changements de tempo",
         "X:1\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\ncdef g2 (3abc'|\nQ:1/4=72\nc'bag f>ed2|\nQ:1/4=96\ncdef g/a/b c'2|\n"
         "Q:1/4=100\nc'bag fedc|[Q:1/4=160]cdef g3/a/ b2|\n", 0.2},
        {"deux tempos d'en-tete", "X:1\nL:1/8\nQ:1/4=100\nQ:1/4=60\nK:C\ncdef g2a2|\n"},
        // Notes longer than the player's longest wait.
        {"notes longues", "X:1\nM:4/4\nL:1/4\nQ:1/4=60\nK:C\nc d6 e|f8 g|[ce]5 z|\n"},
        // Tied chords sound once, over bar lines and with ties inside them.
        {"accords lies", "X:1\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n[CEG]4-[CEG]4|[DF]3-[DF] [FA]4-|[FA]4 [C-E-]2[CE]2|\n"},
    };
    for (const auto& c : cas) comparer(c.nom, c.abc, "1", c.raccourci);
}

// Tunes without a tempo, rhythms that run over line ends, the first voice's
// clef, octave and transposition, the key's transposition and metres whose
// numerator is a sum.
TEST(AbcReference, TempoParDefautRythmesEtVoix) {
    if (!disponible()) GTEST_SKIP() << "abcmidi is not installed";
    struct Cas {
        const char* nom;
        std::string abc;
    } cas[] = {
        {"sans tempo, puis un tempo", "X:1\nM:3/4\nL:1/8\nK:G\nGAB cde|d6|\nQ:1/4=80\nB2 A2 G2|\n"},
        {"tempo dans la ligne", "X:1\nL:1/8\nK:D\nDEF [Q:3/8=40]GAB|c4|\n"},
        {"triolet sur deux lignes", "X:1\nL:1/8\nQ:1/4=100\nK:C\n(3ab\nc d|(5cd\ne\nfg a2|\n"},
        {"rythme pointe sur deux lignes", "X:1\nL:1/8\nQ:1/4=100\nK:C\nc>\nd e2|f2\n<g2 a|B>>|\nK:G\nc d|\n"},
        {"rythme pointe et voix", "X:1\nL:1/8\nQ:1/4=90\nV:1\nV:2\nK:C\nV:1\nc>\nV:2\nC D\nV:1\nd e|[V:1]f<[V:2]C>D|\n[V:1]g a|\n"},
        {"cle -8 de la voix", "X:1\nL:1/4\nQ:1/4=100\nV:1 clef=treble-8\nK:C\nc d e f|\n"},
        {"cle +8 et octave de la voix", "X:1\nL:1/4\nQ:1/4=100\nV:1 name=\"A\" clef=bass+8\nK:F\nF G A B|\nV:1 octave=-1\nc d|\n"},
        {"octave de la voix", "X:1\nL:1/4\nQ:1/4=100\nV:1 octave=1\nK:C\nc d e f|\n"},
        {"transposition de la cle", "X:1\nL:1/4\nQ:1/4=100\nK:C transpose=2\nc d e f|\n"},
        {"transposition de la voix", "X:1\nL:1/4\nQ:1/4=100\n%%MIDI transpose -5\nV:1 transpose=2\nK:Bb\nB c d e|\n"},
        {"deuxieme voix ignoree", "X:1\nL:1/4\nQ:1/4=100\nV:1 clef=treble-8\nV:2 octave=2 transpose=3\nK:C\nV:1\nc d|\nV:2\nc d|\n"},
        {"chiffrage somme", "X:1\nM:(2+3)/8\nK:C\nc d e f g|a2 g3|\n"},
        // The unit from the header's metre only; odd metre texts read as
        // abc2midi reads them (the rest after the denominator left, numbers
        // apart added, no "/" a denominator of 1).
        {"chiffrage du corps", "X:1\nK:C\nM:2/4\ncdef|g2 Z|\n"},
        {"chiffrage d'en-tete puis du corps", "X:1\nM:2/4\nK:C\nM:4/4\ncdef|Z|g|\n"},
        {"deux chiffrages", "X:1\nM:3/4 3/8\nK:C\ncdef|Z|g|\n"},
        {"deux chiffrages, le court d'abord", "X:1\nM:3/8 3/4\nK:C\ncdef|Z|g|\n"},
        {"nombres separes", "X:1\nM:1 1/8\nK:C\ncdef|Z|g|\n"},
        {"sans denominateur", "X:1\nM:2\nL:1/4\nK:C\nc d|Z|e|\n"},
        {"chiffrage illisible", "X:1\nM:2/4\nM:3//4\nK:C\ncdef|Z|g|\n"},
        {"C puis un chiffrage", "X:1\nM:C 2/4\nK:C\ncdef|Z|g|\n"},
        // Long lines that fit once simplified sound whole.
        {"ligne de 2047 caracteres", "X:1\nL:1/8\nK:C\n" + std::string(2029, '~') + " c3/2 d>e (3fga b|\n"},
    };
    for (const auto& c : cas) comparer(c.nom, c.abc, "1");
}

// Every tune of the examples Debian's abcmidi and abcm2ps ship converts
// within the tablature's bounds; those without repeat signs sound as
// abc2midi plays them.
TEST(AbcReference, ExemplesDebian) {
    std::vector<fs::path> fichiers;
    for (const char* dossier : {"/usr/share/doc/abcmidi/examples", "/usr/share/doc/abcm2ps/examples"}) {
        std::error_code e;
        for (const auto& f : fs::directory_iterator(dossier, e))
            if (f.path().extension() == ".abc") fichiers.push_back(f.path());
    }
    if (fichiers.empty()) GTEST_SKIP() << "the ABC examples are not installed";
    std::sort(fichiers.begin(), fichiers.end());
    const bool reference = disponible();
    // Tunes abc2midi plays with what the tablature has no form for.
    const std::map<std::string, std::string> horscomparaison = {
        {"demo.abc X:5", "a part order (P:(AB)3) that abc2midi plays three times"},
        {"demo.abc X:12", "R:Hornpipe, for which abc2midi plays pairs of eighths as broken rhythm"},
        {"demo.abc X:8", "ties across line ends, which join notes in abc2midi and not in the tablature"},
        {"detune.abc X:2", "%%MIDI directives that play the tune on other channels"},
        {"drums.abc X:1", "a drum pattern played by abc2midi on the first channel"},
        {"temperament.abc X:1", "temperament directives that abc2midi plays as pitch bends over several notes"},
        {"temperament.abc X:2", "temperament directives that abc2midi plays as pitch bends over several notes"},
        {"newfeatures.abc X:4", "the trill T, which abc2midi plays as several notes"},
        {"sample.abc X:4", "ornaments (~, M, R, T) and the fermata H, which abc2midi plays"},
        {"sample2.abc X:5", "ornaments and the fermata, which abc2midi plays"},
        {"sample2.abc X:6", "decorations abc2midi plays (!breath!, !invertedfermata!, !turn!...)"},
        {"sample2.abc X:7", "ornaments and the fermata, which abc2midi plays"},
        {"sample2.abc X:8", "ornaments and the fermata, which abc2midi plays"},
        {"sample3.abc X:4", "voice overlays (&), which abc2midi plays together"},
        {"sample4.abc X:2", "dashed ties and ornaments, which abc2midi plays"},
        {"sample5.abc X:1", "tempo and metre texts abc2midi reads otherwise (Q:\"...\", M:c. C=4/4); not analysed further"},
        {"sample5.abc X:3", "several voices on shared staves; not analysed further"},
        {"voices.abc X:1", "a tied chord of 5/8 at the tempo 128, which no note value writes: it sounds 6% shorter"},
        {"voices.abc X:2", "chords whose notes abc2midi starts 10 ticks (38 ms) apart at its slow tempo"},
    };
    for (const auto& f : fichiers) {
        std::string abc;
        {
            std::ifstream in(f, std::ios::binary);
            abc.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // The tunes, and whether each holds repeat signs or several voices.
        std::vector<std::string> numeros;
        std::map<std::string, std::string> ecartes;
        std::istringstream s(abc);
        std::string numero;
        for (std::string l; std::getline(s, l);) {
            if (l.rfind("X:", 0) == 0) {
                numero = l.substr(2);
                numero.erase(0, numero.find_first_not_of(' '));
                numero = numero.substr(0, numero.find_first_of(" \r"));
                numeros.push_back(numero);
                continue;
            }
            if (numero.empty() || ecartes.count(numero)) continue;
            if (l.find_first_not_of(" \r\t") == std::string::npos) numero.clear();
            else if (l.size() > 1 && std::isalpha(static_cast<unsigned char>(l[0])) && l[1] == ':') continue;
            else if (l.find("|:") != std::string::npos || l.find(":|") != std::string::npos ||
                     l.find("::") != std::string::npos || l.find("[1") != std::string::npos || l.find("|1") != std::string::npos)
                ecartes[numero] = "repeat signs";
        }
        for (const auto& n : numeros) {
            const Conversion c = convertir(abc, n);
            const std::string nom = f.filename().string() + " X:" + n;
            EXPECT_GE(c.resultat, 1) << nom;
            std::istringstream t(c.tablature);
            for (std::string l; std::getline(t, l);) {
                EXPECT_LE(l.size() + 1, 2047u) << nom;
                int ouverts = 0;
                for (std::size_t i = 0; i < l.size(); ++i) {
                    if (l[i] == 'i') {
                        const auto fin = l.find(':', i);
                        ASSERT_NE(fin, std::string::npos) << nom << ": " << l;
                        i = fin;
                    } else if (l[i] == '(') {
                        EXPECT_EQ(ouverts++, 0) << nom << ": " << l;
                    } else if (l[i] == ')') {
                        EXPECT_EQ(--ouverts, 0) << nom << ": " << l;
                    }
                }
                EXPECT_EQ(ouverts, 0) << nom << ": " << l;
            }
            if (!reference) continue;
            if (!ecartes.count(n) && horscomparaison.count(nom)) ecartes[n] = horscomparaison.at(nom);
            if (ecartes.count(n)) {
                std::cout << "left out " << nom << ": " << ecartes[n] << "\n";
                continue;
            }
            std::cout << "compared " << nom << "\n";
            comparer(nom, abc, n);
        }
    }
}
