// Solving an equation linear in one variable: the texts given back, the
// lines printed, the refusals, and the value of the solution put back into
// the equation at random points.
#include <random>

#include "lecteur.h"
#include "outils.h"
#include "plateforme.h"

using essai::Algebre;
using essai::erreur;
using essai::montrer;
using namespace lecteur;

namespace {

using Factorisation = Algebre;

std::string console(const std::vector<std::string>& lignes) {
    std::string r;
    for (const auto& l : lignes) r += versutf8(l, 437) + "\n";
    return r;
}

TEST_F(Factorisation, TextesRendusEtLignes) {
    struct Cas {
        std::string gauche, variable, droite;
        int32_t retour;
        std::string gaucheapres, variableapres, droiteapres, facteur;
        std::vector<std::string> lignes;
    };
    const std::vector<Cas> cas = {
        {"2x+3", "x", "7", 0, "+x", "+x", "+2", "+2", {}},
        {"a*x", "x", "b", 0, "+x", "+x", "+1/ab", "+a", {}},
        {"3xy-y", "x", "0", 0, "+x", "+x", "+1/3", "+3y", {}},
        // A commutative variable between non-commutative letters: their
        // product is a right factor.
        {"A*x*B", "x", "C", 0, "+x", "+x", "+C/B/AI", "", {"facteur \x85 droite +ABI"}},
        // Terms with a left coefficient and terms with a right factor make
        // one factor when the variable commutes.
        {"2x+x*A", "x", "C", 0, "+x", "+x", "+C/\xCCI", "", {"facteur \x85 droite +AI+2"}},
        // A non-commutative variable: its coefficients stand on its left.
        {"A*X", "X", "C", 0, "+XI", "+XI", "+1/ACI", "+AI", {}},
        {"2X", "X", "C", 0, "+XI", "+XI", "+1/2CI", "+2I", {}},
        {"A*X+B*X", "X", "C", 0, "+XI", "+XI", "+1/\xCC" "CI", "+AI+BI", {}},
        {"x", "1/x", "2", 1, "", "+1/x", "+x-2", "", {}},
        {"1/x+1", "1/x", "3", 0, "+1/x", "+1/x", "+2", "+1", {}},
        // The variable does not occur: 0 = left side - right side.
        {"2y", "x", "1", 1, "", "+x", "+2y-1", "", {}},
        {"0", "x", "0", 1, "", "+x", "", "", {}},
        // A power of the variable is no occurrence of it.
        {"x2+x", "x", "2", 0, "+x", "+x", "-x2+2", "+1", {}},
        // Zero when nothing is left on the right.
        {"5x", "x", "0", 0, "+x", "+x", "0", "+5", {}},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        std::string gauche = c.gauche, variable = c.variable, droite = c.droite, facteur = "AVANT";
        ::testing::internal::CaptureStdout();
        int32_t r = -1;
        auto e = erreur([&] { r = factoriser(gauche, variable, droite, facteur); });
        std::string sortie = ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(c.gauche + " = " + c.droite + " for " + c.variable);
        ASSERT_TRUE(e.empty()) << e[0];
        EXPECT_EQ(r, c.retour);
        EXPECT_EQ(montrer(gauche), montrer(c.gaucheapres));
        EXPECT_EQ(montrer(variable), montrer(c.variableapres));
        EXPECT_EQ(montrer(droite), montrer(c.droiteapres));
        EXPECT_EQ(montrer(facteur), montrer(c.facteur));
        EXPECT_EQ(sortie, console(c.lignes));
    }
}

TEST_F(Factorisation, Refus) {
    const std::string coefficient =
        "erreur : une variable \x85 factoriser doit \x88tre un mon\x93me de coefficient 1";
    struct Cas {
        std::string gauche, variable;
        std::vector<std::string> lignes;
    };
    const std::vector<Cas> cas = {
        {"2x", "2x", {coefficient}},
        {"x", "-x", {coefficient}},
        {"x", "3", {coefficient}},
        {"x", "", {coefficient}},
        {"x", "0*x", {coefficient}},
        // A second right factor is refused.
        {"x*A+x*B", "x", {"impossible de factoriser x dans l'expression courante +1*x*B*I"}},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        std::string gauche = c.gauche, variable = c.variable, droite = "C", facteur;
        ::testing::internal::CaptureStdout();
        auto lignes = erreur([&] { factoriser(gauche, variable, droite, facteur); });
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(lignes, c.lignes) << c.gauche << " for " << c.variable;
    }
}

// left(value) = c at random points: c is given the value of the left side at a
// chosen value of the variable, which the solution must give back.
TEST_F(Factorisation, LaSolutionVerifieLEquation) {
    struct Cas {
        std::string gauche, variable, droite;
    };
    const std::vector<Cas> cas = {
        {"2x+3", "x", "c"},     {"a*x-b*x+y", "x", "c"}, {"1/2x+3xy", "x", "c"},
        {"A*x*B", "x", "C"},    {"2x+x*A+B", "x", "C"},  {"A*x+3x", "x", "C"},
        {"A*X+2X", "X", "C"},   {"A*B*X-X", "X", "C"},   {"A*X+B*X+B", "X", "C"},
        {"a*X", "X", "C"},      {"x+y", "y", "c"},       {"3/x+1", "1/x", "c"},
    };
    std::mt19937 gen(4107);
    auto reel = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    for (const auto& c : cas) {
        initialiseralgebre();
        std::string gauche = c.gauche, variable = c.variable, droite = c.droite, facteur;
        ::testing::internal::CaptureStdout();
        int32_t r = -1;
        auto e = erreur([&] { r = factoriser(gauche, variable, droite, facteur); });
        ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(e.empty()) << c.gauche << ": " << e[0];
        ASSERT_EQ(r, 0) << c.gauche;
        const std::string valeurtexte = decoderexpr(droite);
        const unsigned char lettre = static_cast<unsigned char>(c.variable.back());
        const bool matricielle = lettre >= 'A' && lettre <= 'Z';
        for (int point = 0; point < 5; ++point) {
            std::map<unsigned char, Matrice> v;
            for (unsigned char l : std::string("abxy")) v[l] = identite(reel(0.5, 2.0));
            for (unsigned char l : std::string("ABX")) {
                Matrice m = identite();
                for (double& x : m) x += reel(-0.4, 0.4);
                v[l] = m;
            }
            if (!matricielle) v[lettre] = identite(reel(0.5, 2.0));
            const Matrice attendu = v[lettre];
            // The variable of "1/x" is x⁻¹.
            const std::string gauchevaleur = c.variable == "1/x" ? "3x+1" : c.gauche;
            v[static_cast<unsigned char>(c.droite[0])] = valeur(gauchevaleur, v);
            v.erase(lettre);
            Matrice obtenu = valeur(valeurtexte, v);
            EXPECT_LE(ecart(obtenu, attendu), 1e-4 * (1 + taille(attendu)))
                << c.gauche << " = " << c.droite << " gives " << montrer(valeurtexte);
        }
    }
}

}  // namespace
