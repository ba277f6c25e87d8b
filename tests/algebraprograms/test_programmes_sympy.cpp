// anaops' and fieldops' results on random operands checked by value with a
// computer algebra system (SymPy) when the machine has it. fieldops runs
// without forminput: its derivatives stay written as "δx(f)", which the
// checker reads as derivatives, so the order and signs of every piece are
// checked.
#include <random>
#include <sstream>

#include "../algebra/outils.h"
#include "../algebra/sympy.h"
#include "anaops.h"
#include "bancessai.h"
#include "fieldops.h"

using essai::erreur;

namespace {

struct Hasard {
    std::mt19937 gen{5104};
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    // A term without sign.
    std::string terme() {
        static const char* coefficients[] = {"", "2", "3", "1/2"};
        static const char* fonctions[] = {"sin(x)", "cos(y)", "exp(z)", "sin(x+y)", "a"};
        std::string t = coefficients[entre(0, 3)];
        if (t.empty()) t = "1";
        if (entre(0, 3) == 0) return t + "*" + fonctions[entre(0, 4)];
        for (int k = entre(1, 2); k > 0; --k) {
            t += "xyz"[entre(0, 2)];
            if (entre(0, 1)) t += std::to_string(entre(2, 3));
        }
        return t;
    }
    std::string expression() {
        std::string e = (entre(0, 2) ? "" : "-") + terme();
        if (entre(0, 1)) e += (entre(0, 1) ? "+" : "-") + terme();
        return e;
    }
    // The pieces of a vector or matrix; a single one keeps its ",".
    std::string liste(int n) {
        std::string l;
        for (int i = 0; i < n; ++i) l += (i ? "," : "") + expression();
        return n == 1 ? l + "," : l;
    }
};

class ProgrammesSympy : public essai::Algebre {
protected:
    harnais::Bancessai banc;  // a current folder without forminput
};

TEST_F(ProgrammesSympy, AccordAvecUnSystemeDeCalculFormel) {
    const std::string sortie = (banc.base / "sortie.txt").string();
    if (!essai::sympypresent(sortie)) GTEST_SKIP() << "no SymPy for " << essai::PYTHON;
    Hasard h;
    std::ostringstream cas;
    int n = 0;
    auto essayer = [&](const std::string& op, const std::string& operande, const std::string& ordre,
                       const std::function<void(std::string&)>& f) {
        initialiseralgebre();
        std::string r;
        ::testing::internal::CaptureStdout();
        auto e = erreur([&] { f(r); });
        ::testing::internal::GetCapturedStdout();
        if (!e.empty()) return;
        cas << op << "\t" << operande << (ordre.empty() ? "" : "\t" + ordre) << "\t" << r << "\n";
        ++n;
    };
    for (int tour = 0; tour < 40; ++tour) {
        int p = h.entre(1, 3), q = h.entre(1, 3), d = h.entre(2, 3);
        std::string carree = std::to_string(p) + ";" + std::to_string(p) + ";" + h.liste(p * p);
        std::string m = std::to_string(p) + ";" + std::to_string(q) + ";" + h.liste(p * q);
        std::string e = h.expression();
        std::string v = std::to_string(d) + ";" + h.liste(d);
        std::string v3 = "3;" + h.liste(3);
        std::string k = std::to_string(h.entre(0, 3));
        essayer("det", carree, "", [&](std::string& r) { calculerdet(carree, "", r); });
        essayer("trace", carree, "", [&](std::string& r) {
            std::string c = carree;
            calculertrace(c, "", r);
            r = decoderexpr(r);
        });
        essayer("transpose", m, "", [&](std::string& r) { transposer(m, "", r); });
        essayer("pow", e, k, [&](std::string& r) { calculerpuissance(e + "," + k, "", r); });
        essayer("taylor", e, k, [&](std::string& r) { calculertaylor(e, "n=" + k, r); });
        std::string commande;
        essayer("grad", e, "", [&](std::string& r) {
            std::string x = e;
            calculergrad(commande, x, "", r);
        });
        essayer("lap", e, "", [&](std::string& r) {
            std::string x = e;
            calculerdelta(commande, x, "", r);
        });
        essayer("div", v, "", [&](std::string& r) {
            std::string x = v;
            calculerdiv(commande, x, "", r);
        });
        essayer("rot", v3, "", [&](std::string& r) {
            std::string x = v3;
            calculerrot(commande, x, "", r);
        });
        essayer("gradv", v, "", [&](std::string& r) {
            std::string x = v;
            calculergradvect(commande, x, "", r);
        });
        essayer("lapv", v, "", [&](std::string& r) {
            std::string x = v;
            calculerdeltavect(commande, x, "", r);
        });
        essayer("divt", m, "", [&](std::string& r) {
            std::string x = m;
            calculerdivtenseur(commande, x, "", r);
        });
    }
    ASSERT_GT(n, 350);
    const std::string fichier = (banc.base / "cas.txt").string();
    harnais::ecrirebrut(fichier, cas.str());
    int statut = essai::executer({essai::PYTHON, essai::verificateursympy(), fichier}, sortie);
    const std::string rapport = harnais::lirebrut(sortie);
    EXPECT_EQ(statut, 0) << rapport;
    EXPECT_NE(rapport.find(std::to_string(n) + " passed, 0 failed"), std::string::npos) << rapport;
}

}  // namespace
