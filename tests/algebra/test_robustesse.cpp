// Any text given to the library ends either with a result or with the
// library's error: no crash, no overrun, no endless loop.
#include <random>

#include "outils.h"

using essai::Algebre;
using essai::erreur;

namespace {

using Robustesse = Algebre;

TEST_F(Robustesse, TextesAuHasard) {
    const std::string alphabet = "xyzAB I0123456789..++--**//(()[],;=:\xB4\xB5\xCC\xEB\n";
    std::mt19937 gen(4101);
    auto texte = [&] {
        std::string t;
        int n = std::uniform_int_distribution<int>(0, 30)(gen);
        for (int i = 0; i < n; ++i)
            t += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(gen)];
        return t;
    };
    ::testing::internal::CaptureStdout();
    for (int tour = 0; tour < 3000; ++tour) {
        initialiseralgebre();
        const std::string a = texte(), b = texte();
        const int n = std::uniform_int_distribution<int>(-3, 5)(gen);
        erreur([&] { evaluer(a); });
        erreur([&] { decoderexpr(coderexpr(a)); });
        erreur([&] {
            std::string d = a;
            simplifierdonnee(d);
        });
        erreur([&] { ajouterexpr(a, b); });
        erreur([&] { moinsexpr(a); });
        // The data of one text put into the coded other (its evaluations print);
        // slow under the sanitizers, so one round in four.
        if (tour % 4 == 0) erreur([&] {
            evaluer("x=" + b);
            simplifierexpr(coderexpr(a));
        });
        erreur([&] { multiplierexpr(a, b); });
        erreur([&] { eleverexpr(reduit(a), n); });
        erreur([&] { ecriremono(elevermono(a, n)); });
        erreur([&] {
            std::string t = a;
            trierexpr(t);
        });
        erreur([&] {
            std::string c;
            lirecomposante(a, n, c);
            lireelement(a, n, n + 1, c);
        });
    }
    ::testing::internal::GetCapturedStdout();
    SUCCEED();
}

}  // namespace
