// Random sums, products, powers and codings of the library checked by a
// computer algebra system (SymPy) when the machine has it.
#include <filesystem>
#include <random>
#include <sstream>

#include "bancessai.h"
#include "outils.h"
#include "sympy.h"

namespace fs = std::filesystem;
using essai::Algebre;
using essai::erreur;

namespace {

using essai::executer;
using essai::PYTHON;

// The generator starts from a fixed seed, so a failing case comes back on the next run. All draws
// share this one generator: adding, removing or moving a draw changes every case after it. The
// distributions belong to the standard library, so another implementation may draw other cases.
struct Hasard {
    std::mt19937 gen{17};
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    // Builds a sign, a coefficient that may be empty (meaning 1), then one to three letters
    // written without "*", as in "-1/2x3y". With noncommutatif set, about one letter in three is A
    // or B. The same letter may come twice.
    std::string terme(bool noncommutatif) {
        static const char* coefficients[] = {"", "2", "3", "1/2", "1/4", "0.5"};
        std::string t = entre(0, 1) ? "+" : "-";
        t += coefficients[entre(0, 5)];
        int n = entre(1, 3);
        for (int k = 0; k < n; ++k) {
            bool nc = noncommutatif && entre(0, 2) == 0;
            t += nc ? std::string(1, "AB"[entre(0, 1)]) : std::string(1, "xyz\xE1"[entre(0, 3)]);
            int e = entre(1, 3);
            if (e > 1) t += std::to_string(e);
        }
        return t;
    }
    // Every term brings its own sign, so one to three of them can be joined with nothing between.
    std::string expression(bool noncommutatif) {
        std::string e;
        for (int k = entre(1, 3); k > 0; --k) e += terme(noncommutatif);
        return e;
    }
};

using Sympy = Algebre;

TEST_F(Sympy, AccordAvecUnSystemeDeCalculFormel) {
    const harnais::Dossiertemporaire temporaire("oreille-sympy");
    const fs::path& dossier = temporaire.chemin;
    const std::string sortie = (dossier / "sortie.txt").string();
    if (!essai::sympypresent(sortie)) GTEST_SKIP() << "no SymPy for " << PYTHON;

    Hasard h;
    essai::Casverifier cas;
    auto ajouter = [&](const std::vector<std::string>& champs) { cas.ajouter(champs); };
    for (int tour = 0; tour < 150; ++tour) {
        // Even rounds use commutative letters only, odd rounds mix in A and B.
        bool nc = tour % 2 == 1;
        std::string a = h.expression(nc), b = h.expression(nc), r;
        // A case is recorded only when erreur brings back no line. What the library refuses, such
        // as a term that is too long, is therefore left out instead of failing here, and r is read
        // only after a success.
        if (erreur([&] { r = ajouterexpr(a, b); }).empty()) ajouter({"add", a, b, r});
        if (erreur([&] { r = moinsexpr(a); }).empty()) ajouter({"moins", a, r});
        if (erreur([&] { r = multiplierexpr(a, b); }).empty()) ajouter({"mul", a, b, r});
        int k = h.entre(0, 3);
        std::string c = reduit(a);
        // The power case records c as it stands after these calls, so SymPy is given the same base
        // that eleverexpr received.
        if (testcommutatif(c) == 0) {
            ajouteridentite(c);
            reduireexpr(c);
            ajouteridentite(c);
        }
        if (erreur([&] { r = eleverexpr(c, k); }).empty()) ajouter({"pow", c, std::to_string(k), r});
        std::string t = h.terme(nc);
        // Negative powers are tried on single terms only; sums above get 0 to 3.
        k = h.entre(-3, 4);
        if (erreur([&] { r = ecriremono(elevermono(t, k)); }).empty())
            ajouter({"mono", t, std::to_string(k), r});
        initialiseralgebre();
        std::string e = h.terme(false) + "(" + h.expression(false) + ")2" + h.terme(false);
        if (erreur([&] { r = decoderexpr(coderexpr(e)); }).empty()) ajouter({"code", e, r});
        // A datum put into a term: zero, numbers, one term or several terms,
        // before, between and after the other factors and groups.
        static const char* valeurs[] = {"0", "2", "-1", "a+b", "1-y", "2a", "a-b+1", "1/2", "z2", "-a-b"};
        static const char* groupes[] = {"", "*sin(x)", "*exp(y+x)", "*cos(z)", "/exp(y)"};
        std::string val = valeurs[h.entre(0, 9)];
        // The variable must not occur in its own value: "1-y" is given to x, the other values to
        // y.
        std::string var = val.find('y') == std::string::npos ? "y" : "x";
        std::string s = h.terme(nc) + groupes[h.entre(0, 4)] + h.terme(nc);
        initialiseralgebre();
        ::testing::internal::CaptureStdout();
        auto erreurs = erreur([&] {
            evaluer(var + "=" + val);
            r = decoderexpr(simplifierexpr(evaluer(s)));
        });
        ::testing::internal::GetCapturedStdout();
        if (erreurs.empty()) ajouter({"subst", s, var, val, r});
    }
    // A round adds at most seven cases, so 1050 in all. The floor catches a library that starts
    // refusing much of what it should compute, which would otherwise pass unnoticed.
    ASSERT_GT(cas.n, 600);
    essai::verifiercas(dossier, cas);
}

// Two signs side by side, small coefficients and groups of argument 0,
// checked coefficient by coefficient: none lost, none far off. The terms of
// one expression are never like terms (floats that cancel keep no small
// coefficient exactly).
TEST_F(Sympy, SignesEtPetitsCoefficients) {
    const harnais::Dossiertemporaire temporaire("oreille-sympy");
    if (!essai::sympypresent((temporaire.chemin / "sortie.txt").string())) GTEST_SKIP() << "no SymPy for " << PYTHON;
    Hasard h;
    h.gen.seed(2202);
    auto tire = [&](const std::vector<std::string>& choix) {
        return choix[static_cast<std::size_t>(h.entre(0, static_cast<int>(choix.size()) - 1))];
    };
    auto signe = [&] { return tire({"+", "-", "--", "-+", "+-", "++"}); };
    // Takes each letter at most once and in order, which is what keeps like terms out. The first
    // letter is never skipped, so the result is never empty.
    auto expression = [&](const std::string& lettres) {
        std::string e = h.entre(0, 1) ? signe() : "";
        bool premier = true;
        for (char l : lettres) {
            if (!premier && h.entre(0, 2) == 0) continue;
            if (!premier) e += signe();
            premier = false;
            e += tire({"", "2", "1/2", "0.0000006", "0.000001", "0.0001", "0.001", "1/2000000", "0.0000000123",
                       "1/3"});
            e += l;
            if (h.entre(0, 2) == 0) e += std::to_string(h.entre(2, 3));
        }
        return e;
    };
    essai::Casverifier cas;
    for (int tour = 0; tour < 150; ++tour) {
        // The two sums share no letter, so nothing merges or cancels in their sum or product
        // either.
        const std::string a = expression("xyz"), b = expression("uvw");
        std::string r;
        if (erreur([&] { r = ajouterexpr(a, b); }).empty()) cas.ajouter({"strict", "add", a, b, r});
        if (erreur([&] { r = moinsexpr(a); }).empty()) cas.ajouter({"strict", "moins", a, r});
        if (erreur([&] { r = multiplierexpr(a, b); }).empty()) cas.ajouter({"strict", "mul", a, b, r});
        const int k = h.entre(0, 3);
        // The recorded base is a itself, not its reduced form, so this case checks the reduction
        // as well as the power.
        if (erreur([&] { r = eleverexpr(reduit(a), k); }).empty())
            cas.ajouter({"strict", "pow", a, std::to_string(k), r});
        const std::string t = tire({"0.0000006", "0.001", "1/2", "0.0000000123", "-0.0001"}) + "x";
        const int n = h.entre(-3, 6);
        if (erreur([&] { r = ecriremono(elevermono(t, n)); }).empty())
            cas.ajouter({"strict", "mono", t, std::to_string(n), r});
        // Groups whose argument comes to 0, named or bare, in a term.
        initialiseralgebre();
        // The "*" binds the group to the last term of the first sum only: in "a+b*cos(x-x)" the b
        // stays, since cos(0) is 1, while "(y-y)" or "sin(2a-a-a)" makes it vanish and must leave
        // a untouched.
        const std::string e = expression("ab") + "*" + tire({"cos(x-x)", "(y-y)", "exp(z-z+0)", "sin(2a-a-a)", "(b-b)2"}) +
                              signe() + expression("c");
        if (erreur([&] { r = decoderexpr(coderexpr(e)); }).empty()) cas.ajouter({"strict", "code", e, r});
    }
    essai::verifiercas(temporaire.chemin, cas);
}

}  // namespace
