// mono: the test dialogue in-process (typed words in, console lines out) and
// end to end through its standard input; random words end with a result or
// with the library's error.
#include <gtest/gtest.h>

#include <random>

#include "../algebra/lecteur.h"
#include "algebre.h"
#include "harnais.h"
#include "mono.h"
#include "plateforme.h"

using namespace lecteur;

namespace {

// What the console shows for lines of code page 437.
std::string console(const std::vector<std::string>& lignes) {
    std::string r;
    for (const auto& l : lignes) r += versutf8(l, 437) + "\n";
    return r;
}

struct Dialogue {
    int statut = -1;
    std::string sortie;  // UTF-8
};

// The dialogue given these words (code page 437), then the end of the input.
Dialogue dialoguer(const std::vector<std::string>& mots) {
    std::size_t k = 0;
    lecteurmot lire = [&](std::string& m) {
        if (k >= mots.size()) return false;
        m = mots[k++];
        return true;
    };
    Dialogue d;
    ::testing::internal::CaptureStdout();
    d.statut = executermono(lire);
    d.sortie = ::testing::internal::GetCapturedStdout();
    initialiseralgebre();
    return d;
}

const std::string MONOME = "2/6b3/\xE1" "BBA/-4*-2.5";

// The whole dialogue: the 2 × 2 matrix of rows a,b and c,d, the term that
// the prompt itself gives as its example, the sum and product of x+1 and
// x-1, and x+1 squared.
const std::vector<std::string> EXEMPLE = {
    "entrez une matrice d'ordre 2",
    "don 2;2;+a,+b,+c,+d listearg :\xB4" "2;2;+a,+b,+c,+d: listefon :\xB4:",
    "r\x82sultat de la construction de la matrice = 2;2;+a,+b,+c,+d",
    "entrez un indice de ligne",
    "entrez un indice de colonne",
    "op\x82rations sur les mon\x93mes g\x82n\x82ralis\x82s",
    "entrez un mon\x93me g\x82n\x82ralis\x82  exemple : 2/6b3/\xE1" "BBA/-4*-2.5",
    "monome normalis\x82=+2/6*b3/\xE1*B*B*A/4*2.5*I",
    "le mon\x93me entr\x82 est : +0.20833333b3/\xE1" "B2AI",
    "op\x82rations sur les polyn\x93mes g\x82n\x82ralis\x82s",
    "entrez un polyn\x93me g\x82n\x82ralis\x82",
    "entrez un 2i\x8Ame polynome",
    "somme=+2x",
    "produit=+x2-1",
    "entrez un exposant",
    "puissance=+x2+2x+1",
};

TEST(Mono, DialogueDeLExemple) {
    auto d = dialoguer({"2;2;a,b,c,d", "1", "2", MONOME, "x+1", "x-1", "2"});
    EXPECT_EQ(d.statut, 0);
    EXPECT_EQ(d.sortie, console(EXEMPLE));
}

TEST(Mono, Dialogues) {
    const std::string tropLong(256, 'x');
    struct Cas {
        std::vector<std::string> mots;
        int statut;
        std::vector<std::string> fin;  // the last lines printed
        bool alafin = true;            // false: printed anywhere
    };
    const std::vector<Cas> cas = {
        // an index outside the matrix ends the run with the library's lines
        {{"2;2;a,b,c,d", "3", "1"},
         1,
         {"entrez un indice de colonne",
          "erreur : la donn\x82" "e matricielle 2;2;+a,+b,+c,+d ne contient pas la ligne 3",
          "elle ne poss\x8A" "de que 2 lignes"}},
        {{"2;2;a,b,c,d", "1", "5"},
         1,
         {"erreur : la donn\x82" "e matricielle 2;2;+a,+b,+c,+d ne contient pas la colonne 5",
          "elle ne poss\x8A" "de que 2 colonnes"}},
        {{"x+y", "1", "1"},
         1,
         {"erreur : la donn\x82" "e +x+y n'est pas une donn\x82" "e matricielle",
          "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq o\x97 p est le nombre de lignes et q "
          "le nombre de colonnes",
          "exemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 est "
          "2x 2y 2z"}},
        // a word that is no number is the index 0; an exponent that is no
        // integer, or would be read in part, is refused
        {{"2;2;a,b,c,d", "un", "2x", "x", "x+1", "x-1", "deux"},
         1,
         {"somme=+2x", "produit=+x2-1", "entrez un exposant", "erreur : l'exposant deux n'est pas un nombre entier"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "x+1", "x-1", "--2"},
         1,
         {"entrez un exposant", "erreur : l'exposant --2 n'est pas un nombre entier"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "x+1", "x-1", "2.5"},
         1,
         {"entrez un exposant", "erreur : l'exposant 2.5 n'est pas un nombre entier"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "x+1", "x-1", "2e1"},
         1,
         {"entrez un exposant", "erreur : l'exposant 2e1 n'est pas un nombre entier"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "x+1", "x-1", "+2"},
         0,
         {"entrez un exposant", "puissance=+x2+2x+1"}},
        // "*" and "/" stand between two factors
        {{"2;2;a,b,c,d", "1", "1", "x**y"},
         1,
         {"erreur : l'op\x82rateur * de l'expression x**y n'est pas plac\x82 entre deux facteurs"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "x+1", "x/", "2"},
         1,
         {"entrez un 2i\x8Ame polynome", "erreur : l'op\x82rateur / de l'expression x/ n'est pas plac\x82 entre deux facteurs"}},
        {{"2;2;*a,b,c,d"}, 1, {"erreur : l'op\x82rateur * de l'expression 2;2;*a,b,c,d n'est pas plac\x82 entre deux facteurs"}},
        // a sign with no term after it
        {{"2;2;a,b,c,d", "1", "1", "x", "x+1", "x-", "2"},
         1,
         {"entrez un 2i\x8Ame polynome", "erreur : le signe - de l'expression x- n'est suivi d'aucun terme"}},
        // coefficients keep the digits their float needs
        {{"2;2;a,b,c,d", "1", "1", "x", "0.0000006x+1", "x-1", "1"},
         0,
         {"produit=+0.0000006x2+0.9999994x-1", "entrez un exposant", "puissance=+0.0000006x+1"}},
        // the power of the collected polynomial
        {{"2;2;a,b,c,d", "1", "1", "x", "x+x", "x", "2"},
         0,
         {"somme=+3x", "produit=+2x2", "entrez un exposant", "puissance=+4x2"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "A+B", "A-B", "2"},
         0,
         {"somme=+2A", "produit=+A2-AB+BA-B2", "entrez un exposant", "puissance=+A2+AB+BA+B2"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "x+1", "x", "-1"},
         0,
         {"entrez un exposant", "puissance=1/(+x+1)1"}},
        // the end of the input gives empty words
        {{"2;2;a,b,c,d"},
         0,
         {"monome normalis\x82=+1*", "le mon\x93me entr\x82 est : +0",
          "op\x82rations sur les polyn\x93mes g\x82n\x82ralis\x82s",
          "entrez un polyn\x93me g\x82n\x82ralis\x82", "entrez un 2i\x8Ame polynome", "somme=",
          "produit=", "entrez un exposant", "puissance=+1"}},
        {{},
         1,
         {"entrez un indice de colonne",
          "erreur : la donn\x82" "e  n'est pas une donn\x82" "e matricielle"},
         false},
        // the library's texts hold 255 characters
        {{"2;2;a,b,c,d", "1", "1", tropLong},
         1,
         {"entrez un mon\x93me g\x82n\x82ralis\x82  exemple : 2/6b3/\xE1" "BBA/-4*-2.5",
          "erreur : le texte entr\x82 d\x82passe 255 caract\x8Ares"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "x", "x", "2", "de trop"}, 0, {"puissance=+x2"}},
        // small coefficients keep their value, two signs side by side combine
        {{"2;2;a,b,c,d", "1", "1", "x", "0.0001x", "0.001y", "2"},
         0,
         {"somme=+1/10000x+0.001000y", "produit=+0.00000010000001xy", "entrez un exposant", "puissance=+0.00000001x2"}},
        {{"2;2;a,b,c,d", "1", "1", "x", "x--y", "-+y", "2"},
         0,
         {"somme=+x", "produit=-xy-y2", "entrez un exposant", "puissance=+x2+2xy+y2"}},
        // the bench's vector groups lose a second leading "+" as scalar ones do
        {{"f(++A;B)", "1", "1"},
         1,
         {"don f(++A;B) listearg :\xCC" "A;B: listefon :\xCC" "f:",
          "r\x82sultat de la construction de la matrice = f(++A;B)"},
         false},
    };
    for (const auto& c : cas) {
        auto d = dialoguer(c.mots);
        std::string mots;
        for (const auto& m : c.mots) mots += m.substr(0, 20) + " ";
        SCOPED_TRACE(mots);
        EXPECT_EQ(d.statut, c.statut);
        std::string fin = console(c.fin);
        if (!c.alafin) {
            EXPECT_NE(d.sortie.find(fin), std::string::npos) << d.sortie;
            continue;
        }
        ASSERT_GE(d.sortie.size(), fin.size()) << d.sortie;
        EXPECT_EQ(d.sortie.substr(d.sortie.size() - fin.size()), fin) << d.sortie;
    }
}

TEST(Mono, MotsQuiNeSontPasDesPolynomes) {
    // Characters that have no meaning in a polynomial as the bench reads it,
    // bytes of the group codes and exponents beyond 32 bits are refused with
    // one French line and status 1; letters of code page 437 stay letters.
    const std::vector<std::string> debut = {"2;2;a,b,c,d", "1", "1"};
    auto mots = [&](std::vector<std::string> suite) {
        std::vector<std::string> m = debut;
        m.insert(m.end(), suite.begin(), suite.end());
        return m;
    };
    auto hors = [](const std::string& c, const std::string& mot, const std::string& quoi) {
        return "erreur : le caract\x8Are " + c + " du texte entr\x82 " + mot + " ne fait pas partie d'un " + quoi;
    };
    const std::string polynome = "polyn\x93me", monome = "mon\x93me";
    const std::string exposant = "erreur : exposant trop grand dans un mon\x93me";
    struct CasM {
        std::vector<std::string> mots;
        int statut;
        std::string derniere;  // the last line printed
    };
    const std::vector<CasM> cas = {
        {mots({"2x", "sin(x)", "cos(x)", "2"}), 1, hors("(", "sin(x)", polynome)},
        {mots({"2x", "(x+1)", "(x-1)2", "2"}), 1, hors("(", "(x+1)", polynome)},
        {mots({"2x", "x+1", "a[1]", "2"}), 1, hors("[", "a[1]", polynome)},
        {mots({"2x", "x;y", "x", "2"}), 1, hors(";", "x;y", polynome)},
        {mots({"2x", "x", "a,b", "2"}), 1, hors(",", "a,b", polynome)},
        {mots({"2x", "x=1", "x", "2"}), 1, hors("=", "x=1", polynome)},
        {mots({"f(x)", "x", "x", "2"}), 1, hors("(", "f(x)", monome)},
        {mots({"2x", "x\xB4", "x", "2"}), 1,
         "erreur : le caract\x8Are de code 180 est r\x82serv\x82 au codage des fonctions et des parenth\x8Ases"},
        {{"2;2;a,\xDF,c,d"}, 1,
         "erreur : le caract\x8Are de code 223 est r\x82serv\x82 au codage des fonctions et des parenth\x8Ases"},
        {mots({"2x", "x+1", "x", "-99999999999"}), 1, exposant},
        {mots({"2x", "x+1", "x", "2147483648"}), 1, exposant},
        {mots({"2x", "x", "x", "-2147483648"}), 1, exposant},
        {mots({"2x", "x", "x", "-2147483647"}), 0, "puissance=+1/x2147483647"},
        {mots({"2x", "\x82+\xEB", "\xE6", "2"}), 0, "puissance=+\x82" "2+2\x82\xEB+\xEB" "2"},
        {mots({"\xE1\x85", "x", "x", "1"}), 0, "puissance=+x"},
    };
    for (const auto& c : cas) {
        auto d = dialoguer(c.mots);
        std::string fin = console({c.derniere});
        SCOPED_TRACE(c.mots.back());
        EXPECT_EQ(d.statut, c.statut);
        ASSERT_GE(d.sortie.size(), fin.size()) << d.sortie;
        EXPECT_EQ(d.sortie.substr(d.sortie.size() - fin.size()), fin) << d.sortie;
    }
}

// The sum, product and power lines checked by value at random points.
TEST(Mono, ValeursDesOperations) {
    std::mt19937 gen(4105);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    auto polynome = [&](bool nc) {
        static const char* coefficients[] = {"", "2", "3", "1/2", "1/4"};
        std::string p;
        for (int t = entre(1, 3); t > 0; --t) {
            p += entre(0, 1) ? "+" : "-";
            p += coefficients[entre(0, 4)];
            for (int l = entre(1, 2); l > 0; --l) {
                p += nc && entre(0, 2) == 0 ? "AB"[entre(0, 1)] : "xyz"[entre(0, 2)];
                if (int e = entre(1, 3); e > 1) p += std::to_string(e);
            }
        }
        return p;
    };
    auto ligne = [](const std::string& sortie, const std::string& debut) {
        std::size_t p = sortie.find("\n" + debut);
        if (p == std::string::npos) return std::string("?");
        p += debut.size() + 1;
        return sortie.substr(p, sortie.find('\n', p) - p);
    };
    int verifies = 0, refuses = 0;
    for (int tour = 0; tour < 100; ++tour) {
        bool nc = tour % 2 == 1;
        std::string p1 = polynome(nc), p2 = polynome(nc);
        int n = entre(0, 3);
        if (tour % 5 == 4) {
            // A character of groups, lists or data in a polynomial, or an
            // exponent beyond 32 bits: refused, never computed.
            std::string& p = entre(0, 1) ? p1 : p2;
            p.insert(static_cast<std::size_t>(entre(0, static_cast<int>(p.size()))), 1, "()[];,=:"[entre(0, 7)]);
            std::string e = entre(0, 1) ? std::to_string(n) : entre(0, 1) ? "2147483648" : "-99999999999";
            auto d = dialoguer({"2;2;a,b,c,d", "1", "1", "x", p1, p2, e});
            EXPECT_EQ(d.statut, 1) << p1 << " " << p2 << "\n" << d.sortie;
            EXPECT_EQ(d.sortie.find("somme="), std::string::npos) << p1 << " " << p2;
            ++refuses;
            continue;
        }
        auto d = dialoguer({"2;2;a,b,c,d", "1", "1", "x", p1, p2, std::to_string(n)});
        if (d.statut != 0) continue;  // a product beyond the library's length
        std::map<unsigned char, lecteur::Matrice> v;
        for (unsigned char c : std::string("xyz")) v[c] = lecteur::identite(entre(5, 20) / 10.0);
        for (unsigned char c : std::string("AB")) {
            lecteur::Matrice m = lecteur::identite();
            for (double& x : m) x += entre(-4, 4) / 10.0;
            v[c] = m;
        }
        auto a = lecteur::valeur(p1, v), b = lecteur::valeur(p2, v);
        auto somme = a + b, produit = a * b, puissance = lecteur::puissance(a, n);
        auto proche = [&](const std::string& texte, const lecteur::Matrice& attendu) {
            return lecteur::ecart(lecteur::valeur(texte, v), attendu) <=
                   1e-4 * (1 + lecteur::taille(attendu));
        };
        EXPECT_TRUE(proche(ligne(d.sortie, "somme="), somme)) << p1 << " + " << p2 << "\n" << d.sortie;
        EXPECT_TRUE(proche(ligne(d.sortie, "produit="), produit)) << p1 << " * " << p2;
        EXPECT_TRUE(proche(ligne(d.sortie, "puissance="), puissance)) << p1 << " ^ " << n;
        ++verifies;
    }
    EXPECT_GT(verifies, 60);
    EXPECT_EQ(refuses, 20);
}

TEST(Mono, MotsAuHasard) {
    const std::string alphabet = "xyzAB I0123456789..++--**//(()[],;=:\xB4\xCC\xE1\xEB";
    std::mt19937 gen(1050);
    for (int tour = 0; tour < 600; ++tour) {
        std::vector<std::string> mots;
        for (int k = std::uniform_int_distribution<int>(0, 8)(gen); k > 0; --k) {
            std::string m;
            for (int n = std::uniform_int_distribution<int>(0, 14)(gen); n > 0; --n)
                m += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(gen)];
            mots.push_back(m);
        }
        auto d = dialoguer(mots);
        EXPECT_TRUE(d.statut == 0 || d.statut == 1);
    }
}

// End to end: the words typed on standard input (UTF-8, as a terminal
// sends them), the lines on standard output.
harnais::Resultat taper(const std::string& entree) {
    harnais::Cas cas;
    cas.programme = "mono";
    cas.entree = entree;
    return harnais::executer(cas);
}

TEST(Mono, DeBoutEnBout) {
    auto r = taper("2;2;a,b,c,d\n1\n2\n2/6b3/\xC3\x9F" "BBA/-4*-2.5\nx+1\nx-1\n2\n");
    EXPECT_EQ(r.statut, 0);
    // no screen clearing when the output is no terminal
    EXPECT_EQ(r.sortie, console(EXEMPLE));
    EXPECT_EQ(r.erreurs, "");

    // words are separated by blanks as well as by line ends
    r = taper("  2;2;a,b,c,d 3\t1\n");
    EXPECT_EQ(r.statut, 1);
    const std::string fin = console({"erreur : la donn\x82" "e matricielle 2;2;+a,+b,+c,+d ne contient pas la ligne 3",
                                     "elle ne poss\x8A" "de que 2 lignes"});
    ASSERT_GE(r.sortie.size(), fin.size());
    EXPECT_EQ(r.sortie.substr(r.sortie.size() - fin.size()), fin);

    r = taper("");
    EXPECT_EQ(r.statut, 1);
}

TEST(Mono, LignesTapeesBornees) {
    // The typed lines are read bounded and split at blanks: a word longer
    // than the library's 255 characters, or a line longer than 4095, is
    // refused with its French line, never used cut.
    std::string mots = "2;2;a,b,c,d";
    while (mots.size() <= 4095) mots += " 1";
    struct Cas {
        std::string entree;
        int statut;
        std::string derniere;  // the last line printed
    };
    const std::vector<Cas> cas = {
        {"2;2;a,b,c,d 1 2 x x+1 x-1 2\n", 0, "puissance=+x2+2x+1"},
        {"2;2;a,b,c,d\r\n1\r\n2\r\nx\r\nx+1\r\nx-1\r\n2\r\n", 0, "puissance=+x2+2x+1"},
        {"2;2;a,b,c,d\n1\n1\n" + std::string(256, 'x') + "\n", 1, "erreur : le texte entr\x82 d\x82passe 255 caract\x8Ares"},
        {"2;2;a,b,c,d\n1\n1\nx " + std::string(300, 'y') + " z\n", 1,
         "erreur : le texte entr\x82 d\x82passe 255 caract\x8Ares"},
        {mots + "\n", 1, "erreur : la ligne entr\x82" "e d\x82passe 4095 caract\x8Ares"},
        {"\n\n   \n2;2;a,b,c,d\n\n1 1\n", 0, "puissance=+1"},
    };
    for (const auto& c : cas) {
        auto r = taper(c.entree);
        SCOPED_TRACE(c.entree.substr(0, 40));
        EXPECT_EQ(r.statut, c.statut);
        const std::string fin = console({c.derniere});
        ASSERT_GE(r.sortie.size(), fin.size()) << r.sortie;
        EXPECT_EQ(r.sortie.substr(r.sortie.size() - fin.size()), fin) << r.sortie;
    }
    // A word of 64 MB is refused in 32 MB of address space: the line is
    // never kept whole.
    harnais::Cas enorme;
    enorme.programme = "mono";
    enorme.entree = "2;2;a,b,c,d\n1\n1\n" + std::string(std::size_t{64} << 20, 'x') + "\n";
    enorme.limitememoire = std::size_t{32} << 20;
    auto r = harnais::executer(enorme);
    EXPECT_EQ(r.statut, 1);
    const std::string fin = console({"erreur : la ligne entr\x82" "e d\x82passe 4095 caract\x8Ares"});
    ASSERT_GE(r.sortie.size(), fin.size()) << r.sortie;
    EXPECT_EQ(r.sortie.substr(r.sortie.size() - fin.size()), fin);
    EXPECT_EQ(r.erreurs, "");
}

TEST(Mono, LignesAuHasardDeBoutEnBout) {
    const std::string alphabet = "xyzAB I0123456789.+-*/()[],;=:\n\xC3\x9F\xCE\xB4";
    std::mt19937 gen(1051);
    for (int tour = 0; tour < 12; ++tour) {
        std::string entree;
        for (int n = std::uniform_int_distribution<int>(0, 80)(gen); n > 0; --n)
            entree += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(gen)];
        auto r = taper(entree);
        EXPECT_TRUE(r.statut == 0 || r.statut == 1) << entree;
        EXPECT_EQ(r.erreurs, "") << entree;
    }
}

}  // namespace
