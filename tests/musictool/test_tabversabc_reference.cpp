// Tablature written as ABC, checked against the outside reference: the ABC
// tune played by abc2midi (Debian package abcmidi) sounds the pitches, onsets
// and lengths that sorvane plays for the tablature, and read back into
// tablature it plays the same notes again. Skipped when abcmidi is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "abcmidi.h"
#include "banc.h"
#include "outilmusique.h"

using banc::Banc;

namespace {

std::string ecrireabc(const std::string& tablature) {
    Banc b(std::vector<std::string>(5000, "oui"));
    b.fichier("c/rq8/tirlune/prv.abc", "");
    b.fichier("c/air.tab", tablature + "\n");
    std::string chemin, source = "c:\\air.tab", abc, ligne;
    tab2abc("", "", chemin, source, abc, ligne);
    return harnais::lirebrut(b.essai.natif("c/rq8/tirlune/prv.abc"));
}

// One tablature line written as an ABC tune by the "!" form.
std::string ecrireabcligne(const std::string& tablature) {
    Banc b(std::vector<std::string>(5000, "oui"));
    b.fichier("c/rq8/tirlune/prv.abc", "");
    std::string chemin, source = tablature, abc, ligne;
    tab2abc("!", "1", chemin, source, abc, ligne);
    return harnais::lirebrut(b.essai.natif("c/rq8/tirlune/prv.abc"));
}

// The ABC tune converted back into tablature.
std::string relire(const std::string& abc) {
    Banc b(std::vector<std::string>(5000, "oui"));
    b.fichier("c/konet/prv.tab", "");
    b.fichier("c/air.abc", abc);
    std::string source = "c:\\air.abc", fictab, ligne, tab;
    abc2tab("X:", "1", source, fictab, ligne, tab);
    return harnais::lirebrut(b.essai.natif("c/konet/prv.tab"));
}

// The notes as they sound, in the order of their onsets and, at one onset,
// of their pitches. A pitch struck again while it sounds (a chord holding it
// twice) goes on sounding. abc2midi starts the notes of a chord 10 ticks
// apart: notes closer than `ecart` milliseconds start with the first.
std::vector<abcmidi::Note> sonnees(const std::vector<abcmidi::Note>& notes, double ecart) {
    std::vector<abcmidi::Note> r;
    for (const abcmidi::Note& n : notes) {
        auto tenue = std::find_if(r.rbegin(), r.rend(), [&](const abcmidi::Note& m) {
            return m.hauteur == n.hauteur && m.fin < 0;
        });
        if (tenue != r.rend()) tenue->fin = n.fin;
        else r.push_back(n);
    }
    std::stable_sort(r.begin(), r.end(), [](const abcmidi::Note& a, const abcmidi::Note& b) { return a.debut < b.debut; });
    double precedent = r.empty() ? 0 : r[0].debut;  // the previous note's own onset
    for (std::size_t i = 1; i < r.size(); ++i) {
        const double debut = r[i].debut;
        if (debut > precedent && debut - precedent <= ecart) r[i].debut = r[i - 1].debut;
        precedent = debut;
    }
    std::stable_sort(r.begin(), r.end(), [](const abcmidi::Note& a, const abcmidi::Note& b) {
        return a.debut != b.debut ? a.debut < b.debut : a.hauteur < b.hauteur;
    });
    return r;
}

void comparer(const std::vector<abcmidi::Note>& joues, const std::vector<abcmidi::Note>& reference, bool longueurs,
              const std::string& quoi, int tempo = 60) {
    // 10 ticks of 480 to the quarter, and a little more.
    const double accord = 1.2 * 1250.0 / tempo;
    const std::vector<abcmidi::Note> nous = sonnees(joues, 0.5), ref = sonnees(reference, accord);
    ASSERT_FALSE(ref.empty()) << quoi;
    ASSERT_EQ(nous.size(), ref.size()) << quoi;
    for (std::size_t i = 0; i < nous.size(); ++i) {
        EXPECT_EQ(nous[i].hauteur, ref[i].hauteur) << quoi << " note " << i;
        // Each length in whole milliseconds may round by one.
        const double marge = 2.0 + static_cast<double>(i);
        EXPECT_NEAR(nous[i].debut - nous[0].debut, ref[i].debut - ref[0].debut, marge) << quoi << " note " << i;
        // abc2midi starts every note one tick (2.1 ms at 60) after its time,
        // and ends a note tied within a chord one stagger early; the player's
        // duration codes are whole numbers (a thousandth at most).
        const bool dansaccord = std::count_if(nous.begin(), nous.end(), [&](const abcmidi::Note& n) {
            return n.debut == nous[i].debut;
        }) > 1;
        if (longueurs) {
            const double longueur = nous[i].fin - nous[i].debut;
            EXPECT_NEAR(longueur, ref[i].fin - ref[i].debut, 3.0 + longueur / 1000 + (dansaccord ? accord : 0))
                << quoi << " note " << i;
        }
    }
}

}  // namespace

TEST(Tab2abcReference, LAbcSonneCommeLaTablature) {
    if (!abcmidi::disponible("abc2midi") || !abcmidi::disponible("mftext")) GTEST_SKIP() << "abcmidi is not installed";
    struct Cas {
        std::string tablature;
        bool longueurs;  // staccato shortens notes each its own way
        bool retour = true;  // a tablature can hold lengths that ABC into tablature splits
    } cas[] = {
        {"o4 t90 4c d e. 8f | g 2a 16b b 4>c", true},
        {"o5 iaf+c+: 8d e f g | a b >c d", true},
        {"o5 c+ c d | c e- e", true},
        {"o4 6c d e 3f 12g a b 2c", true},
        {"o5 ml c d e mn f ms g a mn b", false},
        {"o3 c > c > c | c < c", true},
        {"il1/8:\no6 <l4al8b> l4cl8d|", true},
        {"o5 iab-e-: b e a | b c+ c | e0 e", true},
        {"o5 c++ e--- f0 4c.. 16e", true},
        {"o5 8d... e", true, false},
        {"o4 icAir:ihAm: c ii41: d it2: e | inTitre: f", true},
        // Values a header field cannot take stay comments: the tune still plays.
        {"ik4:\nil1/3:\niq5:\nim5:\nixa:\no5 c d | e f", true},
        {"o5 c d ik4: e | il1/3: 8f g iq5: irverse 1: a b", true},
        {"ikDmix:\nil1/8:\nim6/8:\no5 f e d | c+ f0", true},
        // Notes and rests longer than the player's longest wait sound as it
        // plays them, at the tempo the tablature gives.
        {"o5 1c. 2d 1p.. e | 1f.. g", true},
        {"o4 t90 1c.. 2d | 1p.. e", true},
        {"o4 t75 1c.. d 1e", true},
        {"o5 ms 1c. d mn e", false, false},
    };
    for (const auto& c : cas) {
        const std::string abc = ecrireabc(c.tablature);
        const auto nous = abcmidi::joue(c.tablature);
        comparer(nous, abcmidi::reference(abc, {"-CS", "-NGRA", "-NGUI"}), c.longueurs, c.tablature + "\n" + abc);
        if (!c.retour) continue;
        // Back into tablature, the same notes again.
        const std::string retour = relire(abc);
        comparer(abcmidi::joue(retour), nous, true, c.tablature + "\n" + abc + "\n" + retour);
    }
}

// The ABC plays what the player plays where the two read a tablature
// differently: a line end of a file is a bar line for the player, a key
// signature applies from the first note, an indication inside a measure
// changes neither its octave nor its accidentals, and a chord sounds from its
// first note to its closing mark, across bar lines and line ends, a rest in it
// waiting while its notes sound.
TEST(Tab2abcReference, LAbcJoueCommeLeJoueur) {
    if (!abcmidi::disponible("abc2midi") || !abcmidi::disponible("mftext")) GTEST_SKIP() << "abcmidi is not installed";
    struct Cas {
        std::string tablature;
        bool fichier;  // written from a file, else by the single-line form
    } cas[] = {
        {"o4 4c+ d\nc e |", true},
        {"iaf+: o4 4f0 d\nf e |", true},
        {"o4 8c+ d\r\nc e |\n\nc+ c |", true},
        {"o4 > c d\nc e- |\ne", true},
        {"o4 4c > d ihAm: e f |", false},
        {"iaf+: o4 4f0 g icx: f g |", false},
        {"o4 4c d io5: e f | g", false},
        {"o4 4c+ d\nc e |", false},
        {"o4 4b e\niab-e-:\nb e |", true},
        {"o4 4b e iab-e-: b e | f c ia: b e", false},
        {"o4 c ia: d iaf+: f ia: f | f", false},
        {"o4 (4c e | g) d |", false},
        {"o4 (4c e\ng) d |", true},
        {"o4 (4c e\nipla: g ihC: a) d |", true},
        {"o4 4c+ (c | c) c", false},
        {"o4 (4c p e) d", false},
        {"o4 (p c e) d", false},
        {"o4 (c 8p e 8p. g) d", false},
        {"o4 (c e) (g) p+ c\n-", true},
        {"o4 (c c e) [e g e]", false},
        {"o4 (c e g", false},
        {"o0 c c- c+ o1 c- p* o4 d", false},
    };
    for (const auto& c : cas) {
        const std::string abc = c.fichier ? ecrireabc(c.tablature) : ecrireabcligne(c.tablature);
        comparer(abcmidi::joue(c.tablature), abcmidi::reference(abc, {"-CS", "-NGRA", "-NGUI"}), true,
                 c.tablature + "\n" + abc);
    }
}

// Random tablatures, one line or a file, holding indications, key
// signatures, octave shifts, chords (rests in them, open across bar lines and
// line ends) and line ends: the ABC sounds as sorvane plays the tablature.
TEST(Tab2abcReference, TablaturesAuHasard) {
    if (!abcmidi::disponible("abc2midi") || !abcmidi::disponible("mftext")) GTEST_SKIP() << "abcmidi is not installed";
    std::mt19937 aleas(20270214);
    auto hasard = [&](std::size_t n) { return static_cast<std::size_t>(aleas() % n); };
    auto parmi = [&](std::initializer_list<const char*> l) { return std::string(l.begin()[hasard(l.size())]); };
    const auto armature = [&] {
        return parmi({"f+", "f+c+", "f+c+g+", "f+c+g+d+", "b-", "b-e-", "b-e-a-", "b-e-a-d-", "", " f+", "c+f+"});
    };
    for (int essai = 0; essai < 60; ++essai) {
        const bool fichier = essai % 2 == 0;
        std::string t = "o" + std::to_string(3 + hasard(3)) + " ";
        if (hasard(3) == 0) t += "ia" + armature() + ": ";
        int accord = 0;  // notes before the chord may close
        for (int notes = 0; notes < 12 + static_cast<int>(hasard(20));) {
            const std::size_t x = hasard(100);
            if (x < 40) {
                if (hasard(5) == 0) t += parmi({"1", "2", "4", "8", "16", "6"});
                t += "cdefgabCDEFGAB"[hasard(14)];
                if (hasard(3) == 0) t += parmi({"+", "-", "0", "*", "++"});
                if (hasard(12) == 0) t += parmi({".", ".."});
                t += " ";
                ++notes;
                if (accord > 0 && --accord == 0) t += parmi({")", "]", "}"}) + " ";
            } else if (x < 46) {
                t += parmi({"p ", "p ", "p+ "});
                ++notes;
            } else if (x < 54) {
                t += "| ";
            } else if (x < 62) {
                t += fichier || hasard(4) == 0 ? parmi({"\n", "\n", "\n\n", "\r\n"}) : "| ";
            } else if (x < 64) {
                t += parmi({"+", "-", "\n+", "."});
            } else if (x < 68) {
                t += parmi({"> ", "< ", ">"});
            } else if (x < 70) {
                t += "o" + std::to_string(3 + hasard(3)) + " ";
            } else if (x < 78) {
                switch (hasard(6)) {
                case 0: case 1: t += "ia" + armature() + ": "; break;
                case 2: t += "io" + std::to_string(2 + hasard(5)) + ": "; break;
                case 3: t += "ih" + parmi({"Am", "G7", "C"}) + ": "; break;
                case 4: t += "icbien: "; break;
                default: t += "iptra la: "; break;
                }
            } else if (x < 84) {
                if (accord == 0) accord = 1 + static_cast<int>(hasard(4));
                t += parmi({"(", "[", "{"});
            } else {
                t += " ";
            }
        }
        const std::string abc = fichier ? ecrireabc(t) : ecrireabcligne(t);
        comparer(abcmidi::joue(t), abcmidi::reference(abc, {"-CS", "-NGRA", "-NGUI"}), true,
                 (fichier ? "fichier:\n" : "ligne:\n") + t + "\n" + abc);
        if (HasFailure()) break;
    }
}

// Header fields from indications: a value the field cannot take is a comment.
TEST(Tab2abc, ValeursDesChamps) {
    struct Cas {
        std::string tab, abc;
    } cas[] = {
        {"ik4:", "%K:4\n"},
        {"ik:", "%K:\n"},
        {"ikfoo:", "%K:foo\n"},
        {"ikGfoo:", "%K:Gfoo\n"},
        {"ikDmix:", "K:Dmix\n"},
        {"ikG minor:", "K:G minor\n"},
        {"ikBb ^c:", "K:Bb ^c\n"},
        {"iknone:", "K:none\n"},
        {"iq5:", "%Q:5\n"},
        {"iqabc:", "%Q:abc\n"},
        {"iq\"Allegro\":", "%Q:\"Allegro\"\n"},
        {"iq1/4=300:", "%Q:1/4=300\n"},
        {"iq1/3=90:", "%Q:1/3=90\n"},
        {"iq90:", "Q:90\n"},
        {"iq3/8=60:", "Q:3/8=60\n"},
        {"iq\"Allegro\" 1/4=120:", "Q:\"Allegro\" 1/4=120\n"},
        {"it300:", "%Q:1/4=300\n"},
        {"it120:", "Q:1/4=120\n"},
        {"il1/3:", "%L:1/3\n"},
        {"il2/8:", "%L:2/8\n"},
        {"il1/16:", "L:1/16\n"},
        {"im5:", "%M:5\n"},
        {"im3/0:", "%M:3/0\n"},
        {"im(2+3)/8:", "M:(2+3)/8\n"},
        {"imC|:", "M:C|\n"},
        {"ixa:", "%X:a\n"},
        {"ix 3:", "X: 3\n"},
        {"iv:", "%V:\n"},
        {"ivT1:", "V:T1\n"},
        {"irverse 1:", "%P:verse 1\n"},
        {"irA:", "P:A\n"},
    };
    for (const auto& c : cas) {
        Banc b(std::vector<std::string>(20, "oui"));
        std::string tab = c.tab, abc;
        codenotetab(tab, abc);
        EXPECT_EQ(abc, c.abc) << c.tab;
    }
    // A unit the field cannot take leaves the lengths in quarters.
    Banc b(std::vector<std::string>(20, "oui"));
    std::string tab = "il1/3:o6 8c", abc;
    musique.unite = 4;
    codenotetab(tab, abc);
    EXPECT_EQ(abc, "%L:1/3\n c/2");
}

// A note or rest longer than the player's longest wait is written as long as
// the player sounds it: 4000 ms at the tempo of the tablature.
TEST(Tab2abc, NotesPlusLonguesQueLAttente) {
    struct Cas {
        std::string tab, abc;
    } cas[] = {
        {"o6 1c. 2d 1p.. 1e", " c4 d2 z4 e4"},
        {"o6 t90 1c.. 1d. 1e", "Q:1/4=90\n c6 d6 e4"},
        {"o6 t75 1c. 1d", "Q:1/4=75\n c5 d4"},
        {"o6 (1c. e) 2g", " [c4e4] g2"},
        // A staccato note waits 8/7 of its code, then 8 times it.
        {"o6 ms 1c. 2d", "  .c19/4 .d2"},
    };
    for (const auto& c : cas) {
        Banc b(std::vector<std::string>(20, "oui"));
        std::string tab = c.tab, abc;
        musique.unite = 4;
        codenotetab(tab, abc);
        EXPECT_EQ(abc, c.abc) << c.tab;
    }
}

// The writer's boxes speak code page 1252, as the rest of sorvane.
TEST(Tab2abc, FichierAbcImpossibleAEcrire) {
    // A file, or one line after "!": the box, and nothing converted.
    const std::string modes[] = {"", "!"};
    for (const std::string& mode : modes) {
        Banc b(std::vector<std::string>(20, "oui"));
        b.fichier("c/rq8/tirlune", "pas un dossier");
        b.fichier("c/air.tab", "o6 c\n");
        std::string chemin, source = mode.empty() ? "c:\\air.tab" : "o6 c", abc, ligne;
        EXPECT_EQ(tab2abc(mode, "", chemin, source, abc, ligne), -1);
        std::vector<std::string> boites = b.resume();
        if (!mode.empty()) boites.erase(boites.begin());  // the line shown first
        EXPECT_EQ(boites, std::vector<std::string>{"0 boite c:\\rq8\\tirlune\\prv.abc|impossible d'ouvrir le fichier en \xc3\xa9"
                                                   "criture"})
            << mode;
    }
}
