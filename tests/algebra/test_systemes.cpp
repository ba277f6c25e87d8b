// Linear systems: the two passes of the elimination, the verdicts on the
// conditions, the missing equations and variables, random systems checked by
// putting the solution back into them, and random texts.
#include <random>
#include <stdexcept>

#include "lecteur.h"
#include "outils.h"
#include "plateforme.h"

using essai::Algebre;
using essai::erreur;
using essai::montrer;
using namespace lecteur;

namespace {

using Systemes = Algebre;

// Expected lines are written in code page 437 and converted here, because the captured output is
// UTF-8: "\x82" becomes "\xC3\xA9". Each line gets the newline that the printed one has.
std::string console(const std::vector<std::string>& lignes) {
    std::string r;
    for (const auto& l : lignes) r += versutf8(l, 437) + "\n";
    return r;
}

// retour stays at -1 when resoudre stops on an error, which tells that apart from the values 0 and
// 1 it returns. erreur is empty after a success.
struct Resolution {
    int32_t retour = -1;
    std::string resultat, sortie;
    std::vector<std::string> erreur;
};

// The variables and both counts reach resoudre through the global algebre, not as arguments. They
// must be set after initialiseralgebre, which would otherwise reset them.
Resolution resoudreavec(const std::string& systeme, const std::string& variables, int32_t equations,
                        int32_t inconnues) {
    initialiseralgebre();
    algebre.listevar = variables;
    algebre.nbequations = equations;
    algebre.nbinconnues = inconnues;
    Resolution r;
    ::testing::internal::CaptureStdout();
    // erreur turns a failure into lines, so control always comes back here and the capture below
    // is closed before the next test.
    r.erreur = erreur([&] { r.retour = resoudre(systeme, r.resultat); });
    r.sortie = ::testing::internal::GetCapturedStdout();
    return r;
}

TEST_F(Systemes, DeuxPassesEtLeursLignes) {
    // The digit after each colon is the number of the entry, not a coefficient: ":2x-y=1" is
    // equation 2, x-y = 1. The first pass gives x = -y+3 and y = 1; the second starts from y and
    // puts 1 into the other equation, which gives x = 2.
    auto r = resoudreavec(":1x+y=3:2x-y=1:", ":1x:2y:", 2, 2);
    EXPECT_EQ(r.retour, 0);
    EXPECT_EQ(r.resultat, ":+x=+2:+y=+1:");
    EXPECT_EQ(r.sortie, console({
                            "variable 1 : +x",
                            "variable 2 : +y",
                            "\x82quation 1 : x+y = 3",
                            "\x82quation 2 : x-y = 1",
                            "syst\x8Ame de 2 \x82quations \x85 2 inconnues",
                            // the second pass takes the pivots last first
                            "variable 1 : +y",
                            "variable 2 : +x",
                            "\x82quation 1 : +y = +1",
                            "\x82quation 2 : +x = -y+3",
                            "syst\x8Ame de 2 \x82quations \x85 2 inconnues",
                            "\x82quation 1 : +x = +2",
                            "\x82quation 2 : +y = +1",
                        }));
    // Solving rewrites the list of variables in normal form, with signs, and leaves it in its
    // first order although the second pass ran backwards.
    EXPECT_EQ(algebre.listevar, ":1+x:2+y:");
    EXPECT_EQ(algebre.nbinconnues, 2);
}

TEST_F(Systemes, SolutionsEtConditions) {
    struct Cas {
        std::string systeme, variables;
        int32_t equations, inconnues, retour;
        std::string resultat;
        std::vector<std::string> verdicts;  // lines other than the equations and variables
    };
    // Entries start with their number, so ":22x+2y=6" is equation 2, 2x+2y = 6. In the impossible
    // systems the numbers are still in the result: "2+1=0" is equation 2 reading +1 = 0, from 4-3.
    // Results are compared as text, so the last digits of the rounding count too: 5/3 is expected
    // as 1.6666666.
    const std::vector<Cas> cas = {
        // the pivot of x is the second equation: each value goes with its variable
        {":1y=2:2x+y=3:", ":1x:2y:", 2, 2, 0, ":+x=+1:+y=+2:", {}},
        {":1x+y+z=6:2x-y=0:3y-z=-1:", ":1x:2y:3z:", 3, 3, 0, ":+x=+1.6666666:+y=+1.6666666:+z=+2.6666667:",
         {}},
        {":1x+y=a:2x-y=b:", ":1x:2y:", 2, 2, 0, ":+x=+1/2a+1/2b:+y=-1/2b+1/2a:", {}},
        // an equation without "=" or right side is equal to 0
        {":1x-2:2x+y=:", ":1x:2y:", 2, 2, 0, ":+x=+2:+y=-2:", {}},
        // a redundant equation: silent when every variable has its pivot
        {":1x+y=3:2x-y=1:3x=2:", ":1x:2y:", 3, 2, 0, ":+x=+2:+y=+1:=0:", {}},
        // a variable left free
        {":1x+y=3:22x+2y=6:", ":1x:2y:", 2, 2, 0, ":+x=-y+3:=0:",
         {"syst\x8Ame ind\x82termin\x82"}},
        {":1x+y=3:2x+y=a:", ":1x:2y:", 2, 2, 0, ":+x=-y+3:-a+3=0:",
         {"condition n\x82" "cessaire d'existence +a-3 = 0",
          "condition n\x82" "cessaire d'existence -a+3 = 0"}},
        // every value other than 0 is impossible, fractions too; the first
        // pass ends there
        {":1x+y=3:2x+y=4:", ":1x:2y:", 2, 2, 1, ":1+x=-y+3:2+1=0", {"syst\x8Ame impossible"}},
        {":1x+y=3:2x+y=3.4:", ":1x:2y:", 2, 2, 1, ":1+x=-y+3:2+0.4000001=0", {"syst\x8Ame impossible"}},
        {":1x+y=3:22x+2y=7:", ":1x:2y:", 2, 2, 1, ":1+x=-y+3:2+1/2=0", {"syst\x8Ame impossible"}},
        // no variable: the equations are conditions as they stand
        {":13=3:", ":", 1, 0, 0, ":0=0:", {}},
        {":1x=3:", ":", 1, 0, 0, ":+x-3=0:",
         {"condition n\x82" "cessaire d'existence +x-3 = 0",
          "condition n\x82" "cessaire d'existence +x-3 = 0"}},
        {":", ":", 0, 0, 0, ":", {}},
    };
    for (const auto& c : cas) {
        auto r = resoudreavec(c.systeme, c.variables, c.equations, c.inconnues);
        SCOPED_TRACE(c.systeme);
        // This must stop the test, since the message and the checks below have no meaning after an
        // error.
        ASSERT_TRUE(r.erreur.empty()) << r.erreur[0];
        EXPECT_EQ(r.retour, c.retour);
        EXPECT_EQ(r.resultat, c.resultat);
        // the verdicts among the printed lines
        std::string verdicts;
        std::size_t d = 0;
        for (std::size_t f; (f = r.sortie.find('\n', d)) != std::string::npos; d = f + 1) {
            // The newline is kept in l, because console ends each expected line with one.
            std::string l = r.sortie.substr(d, f - d + 1);
            // The prefixes are in UTF-8 like the output. The "de " in the last one matters:
            // without it the verdicts on an undetermined or impossible system would be dropped
            // along with the line that gives the size.
            if (l.rfind("variable ", 0) != 0 && l.rfind("\xC3\xA9quation ", 0) != 0 &&
                l.rfind("syst\xC3\xA8me de ", 0) != 0)
                verdicts += l;
        }
        EXPECT_EQ(verdicts, console(c.verdicts));
    }
}

TEST_F(Systemes, EquationOuVariableAbsente) {
    struct Cas {
        std::string systeme, variables;
        int32_t equations, inconnues;
        std::vector<std::string> lignes;
    };
    // The counts decide which numbers are looked for, so a count of 2 with one entry names entry 2
    // as absent. In the last row ":12x:" is variable 1 with the text "2x", refused for its
    // coefficient 2. Error lines stay in code page 437 here, unlike the captured output. An empty
    // list means that the system is solved without error.
    const std::vector<Cas> cas = {
        {":1x+y=3:", ":1x:2y:", 2, 2, {"l'\x82quation 2 n'est pas trouv\x82" "e"}},
        {":1x+y=3:2x-y=1:", ":1x:", 2, 2, {"la variable 2 n'est pas trouv\x82" "e"}},
        {"", ":1x:", 1, 1, {"l'\x82quation 1 n'est pas trouv\x82" "e"}},
        // numbers are single digits: a tenth equation or variable is in no list
        {":1x=1:2x=1:3x=1:4x=1:5x=1:6x=1:7x=1:8x=1:9x=1:10x=1:", ":1x:", 10, 1,
         {"l'\x82quation 10 n'est pas trouv\x82" "e"}},
        {":1x=1:", ":1x:2x:3x:4x:5x:6x:7x:8x:9x:10x:", 1, 10, {"la variable 10 n'est pas trouv\x82" "e"}},
        {":1x+y=3:", ":1x:", 1, 1, {}},
        {":1x+y=3:", ":12x:", 1, 1,
         {"erreur : une variable \x85 factoriser doit \x88tre un mon\x93me de coefficient 1"}},
    };
    for (const auto& c : cas) {
        auto r = resoudreavec(c.systeme, c.variables, c.equations, c.inconnues);
        EXPECT_EQ(r.erreur, c.lignes) << c.systeme << " with " << c.variables;
    }
}

// Systems of 2 or 3 equations with integer coefficients and letters on the
// right: the values found, put back into the equations at random points,
// give the right sides.
TEST_F(Systemes, SolutionsRemisesDansLesEquations) {
    std::mt19937 gen(41070);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    auto reel = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    const std::string noms = "xyz", seconds = "abc";
    int verifies = 0;
    for (int tour = 0; tour < 60; ++tour) {
        const int n = entre(2, 3);
        std::vector<std::vector<int>> m(n, std::vector<int>(n));
        for (auto& ligne : m)
            for (int& x : ligne) x = entre(-3, 3);
        // The expansion along the first row is done on integers no larger than 3, so the value is
        // exact and can be compared with 0.
        double det = n == 2 ? m[0][0] * m[1][1] - m[0][1] * m[1][0]
                            : m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                                  m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                                  m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        // A singular system leaves a free variable or a condition, not one value for each
        // variable, so it cannot be put through the checks below.
        if (det == 0) continue;
        std::string systeme = ":", variables = ":";
        for (int i = 0; i < n; ++i) {
            systeme += std::to_string(i + 1);
            // Zero coefficients are left out. A row cannot be all zeros once the determinant is
            // not 0, so the left side is never empty. Negative numbers bring their own sign, which
            // gives entries like ":1+2x-1y=a+1:".
            for (int j = 0; j < n; ++j)
                if (m[i][j] != 0)
                    systeme += (m[i][j] > 0 ? "+" : "") + std::to_string(m[i][j]) + noms[j];
            systeme += std::string("=") + seconds[i] + (entre(0, 1) ? "+1" : "") + ":";
            variables += std::to_string(i + 1) + noms[i] + ":";
        }
        auto r = resoudreavec(systeme, variables, n, n);
        SCOPED_TRACE(systeme);
        ASSERT_TRUE(r.erreur.empty()) << r.erreur[0];
        ASSERT_EQ(r.retour, 0);
        // ":+x=...:+y=...:" in some order of the variables
        std::map<unsigned char, std::string> valeurs;
        // Starts after the opening colon. Each piece has the form "+x=...": the letter is at 1,
        // the "=" at 2 and the value from 3 on. The map makes the order of the pieces irrelevant.
        std::size_t d = 1;
        for (std::size_t f; (f = r.resultat.find(':', d)) != std::string::npos; d = f + 1) {
            std::string e = r.resultat.substr(d, f - d);
            ASSERT_EQ(e.substr(0, 1), "+") << r.resultat;
            ASSERT_EQ(e[2], '=') << r.resultat;
            valeurs[static_cast<unsigned char>(e[1])] = decoderexpr(e.substr(3));
        }
        ASSERT_EQ(valeurs.size(), static_cast<std::size_t>(n)) << r.resultat;
        for (int point = 0; point < 3; ++point) {
            std::map<unsigned char, Matrice> v;
            for (unsigned char l : seconds) v[l] = identite(reel(-2.0, 2.0));
            std::map<unsigned char, Matrice> solution = v;
            try {
                // The values are computed from v, which holds only a, b and c. An x, y or z left
                // in a solution is then not found and ends in the catch, instead of taking a value
                // already put into solution.
                for (const auto& [lettre, texte] : valeurs) solution[lettre] = valeur(texte, v);
            } catch (const std::out_of_range&) {
                FAIL() << "a variable is left in " << r.resultat;
            }
            for (int i = 0; i < n; ++i) {
                // Skips the colon and the one digit of the number. Colons occur only between
                // entries, so the search cannot stop inside an equation.
                std::size_t debut = systeme.find(":" + std::to_string(i + 1)) + 2;
                std::size_t egal = systeme.find('=', debut), fin = systeme.find(':', egal);
                Matrice gauche = valeur(systeme.substr(debut, egal - debut), solution);
                Matrice droite = valeur(systeme.substr(egal + 1, fin - egal - 1), v);
                // The bound grows with the right side and stays at 1e-3 or more when that side is
                // near 0, as the solution is written with rounded coefficients.
                EXPECT_LE(ecart(gauche, droite), 1e-3 * (1 + taille(droite))) << montrer(r.resultat);
            }
        }
        ++verifies;
    }
    // Singular draws are skipped, so this makes sure that enough systems were really solved.
    EXPECT_GT(verifies, 40);
}

// No result is compared: the test holds if each call returns or stops with an error that erreur
// catches, without a crash or an endless loop.
TEST_F(Systemes, TextesAuHasard) {
    // The operators and the point are doubled to come up more often, which favours texts like
    // "x--" or "1..2".
    const std::string alphabet = "xyzaAB I0123456789..++--**//()=::;,\xB4\xCC";
    std::mt19937 gen(4171);
    auto texte = [&](int longueur) {
        std::string t;
        int n = std::uniform_int_distribution<int>(0, longueur)(gen);
        for (int i = 0; i < n; ++i)
            t += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(gen)];
        return t;
    };
    for (int tour = 0; tour < 1500; ++tour) {
        const int32_t equations = std::uniform_int_distribution<int>(0, 4)(gen);
        const int32_t inconnues = std::uniform_int_distribution<int>(0, 3)(gen);
        std::string systeme = ":";
        // The random text may itself hold colons and digits, so the list can have more entries
        // than the count says, or numbers that come twice.
        for (int k = 1; k <= equations; ++k) systeme += std::to_string(k) + texte(12) + ":";
        std::string variables = ":";
        for (int k = 1; k <= inconnues; ++k) variables += std::to_string(k) + texte(3) + ":";
        resoudreavec(systeme, variables, equations, inconnues);
        initialiseralgebre();
        std::string gauche = texte(20), variable = texte(3), droite = texte(10), facteur;
        ::testing::internal::CaptureStdout();
        // The error lines are dropped on purpose, as most random texts may well be refused.
        erreur([&] { factoriser(gauche, variable, droite, facteur); });
        ::testing::internal::GetCapturedStdout();
    }
    SUCCEED();
}

}  // namespace
