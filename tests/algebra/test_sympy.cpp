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

struct Hasard {
    std::mt19937 gen{17};
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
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
        bool nc = tour % 2 == 1;
        std::string a = h.expression(nc), b = h.expression(nc), r;
        if (erreur([&] { r = ajouterexpr(a, b); }).empty()) ajouter({"add", a, b, r});
        if (erreur([&] { r = moinsexpr(a); }).empty()) ajouter({"moins", a, r});
        if (erreur([&] { r = multiplierexpr(a, b); }).empty()) ajouter({"mul", a, b, r});
        int k = h.entre(0, 3);
        std::string c = reduit(a);
        if (testcommutatif(c) == 0) {
            ajouteridentite(c);
            reduireexpr(c);
            ajouteridentite(c);
        }
        if (erreur([&] { r = eleverexpr(c, k); }).empty()) ajouter({"pow", c, std::to_string(k), r});
        std::string t = h.terme(nc);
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
    ASSERT_GT(cas.n, 600);
    essai::verifiercas(dossier, cas);
}

}  // namespace
