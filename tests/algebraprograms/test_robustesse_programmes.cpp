// Any operand given to anaops' and fieldops' operations ends either with a
// result or with the library's error: no crash, no overrun, no endless loop.
#include <random>

#include "../algebra/outils.h"
#include "anaops.h"
#include "bancessai.h"
#include "fieldops.h"

using essai::erreur;

namespace {

class RobustesseProgrammes : public essai::Algebre {
protected:
    harnais::Bancessai banc;  // a current folder without forminput
};

TEST_F(RobustesseProgrammes, OperandesAuHasard) {
    const std::string alphabet = "xyzaAB 0123456789..++--**//(()[],,;;==:\xB4\xCC\xEB\xE6";
    std::mt19937 gen(5102);
    auto texte = [&] {
        std::string t;
        int n = std::uniform_int_distribution<int>(0, 24)(gen);
        for (int i = 0; i < n; ++i)
            t += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(gen)];
        return t;
    };
    const std::vector<std::string> tetes = {"", "2;", "3;", "2;2;", "3;3;", "1;1;", "2;3;"};
    for (int tour = 0; tour < 400; ++tour) {
        const std::string a = tetes[tour % tetes.size()] + texte(), b = texte();
        const std::string mots[] = {"module", "min", "maxabs", "odu"};
        ::testing::internal::CaptureStdout();
        auto appel = [&](const std::function<void(std::string&)>& f) {
            initialiseralgebre();
            std::string r;
            erreur([&] { f(r); });
        };
        appel([&](std::string& r) { calculerpuissance(a + "," + b, b, r); });
        appel([&](std::string& r) { calculertaylor(a, "n=" + b, r); });
        appel([&](std::string& r) {
            std::string m = a;
            calculertrace(m, b, r);
        });
        appel([&](std::string& r) { calculerdet(a, b, r); });
        appel([&](std::string& r) { transposer(a, b, r); });
        appel([&](std::string& r) { calculerliste(mots[tour % 4], a, b, r); });
        using Gestionnaire = int32_t (*)(std::string&, std::string&, const std::string&, std::string&);
        for (Gestionnaire g : {calculergrad, calculerdelta, calculerdeltavect, calculergradvect, calculerdiv,
                               calculerdivtenseur, calculerrot})
            appel([&](std::string& r) {
                std::string commande = "x", e = a;
                g(commande, e, b, r);
            });
        appel([&](std::string& r) {
            std::string s;
            appliquercomposantes("\xEBx", a, b, r, s);
        });
        ::testing::internal::GetCapturedStdout();
    }
    SUCCEED();
}

}  // namespace
