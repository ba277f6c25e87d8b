// Any typed line: every command ends, writes a bounded result and shows it.
#include "bancessai.h"
#include "outils.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;


// Runs the whole path from request files to result file on 400 generated inputs. What an
// expression should give is not checked, only what must hold for any input: a box is shown, the
// status matches calcul.refus, and a result file exists exactly when the request was not refused.
TEST_F(Calcul, EntreesQuelconques) {
    const fs::path dossier = fs::path(essai::racine()) / "c" / "rq8" / "tirlune";
    fs::create_directories(dossier);
    const std::vector<std::string> commandes = {"deriver",  "differencier", "integrer",  "calculer",
                                                "substituer", "effectuer",  "simplifier"};
    const std::string morceaux[] = {"x", "y", "a", "2", "0", "0.5", ".", "+", "-", "*", "/", "(", ")",
                                    "[", "]", ";", "sin(", "log(", "puis[", "max[", "x1", "X", " ",
                                    "\x80", "\xB3", "\xEB", "\xA0", "1000000", "99999999999", "exp(",
                                    "log10(", "ch(", "=", "{", ",", "\x01"};
    // The seed is fixed and the standard defines mt19937's output, so every run draws the same
    // inputs. An extra draw, or a changed list of pieces, alters the later cases.
    std::mt19937 alea(12345);
    for (int essai = 0; essai < 400; ++essai) {
        std::string expression;
        const int n = 1 + static_cast<int>(alea() % 40);
        for (int k = 0; k < n; ++k) expression += morceaux[alea() % std::size(morceaux)];
        // This holds for 8 rounds, 0 to 350, and since 50 modulo 7 is 1, they reach all seven
        // commands.
        if (essai % 50 == 0) {
            expression.clear();
            for (int k = 0; k < 100; ++k) expression += "+(x*y)";  // 600 bytes, more groups than entries
        }
        const std::string commande = commandes[static_cast<std::size_t>(essai) % commandes.size()];
        std::ofstream(dossier / "phrnom.prv", std::ios::binary) << commande;
        // Random texts have at most 40 pieces of 11 bytes, 440 in all, so the cut only shortens
        // the repeated groups, to exactly 85. Each temporary stream closes at its semicolon,
        // before the run reads the file.
        std::ofstream(dossier / "exprentry.prv", std::ios::binary) << expression.substr(0, 510);
        std::ofstream(dossier / "varentry.prv", std::ios::binary) << morceaux[alea() % std::size(morceaux)];
        std::ofstream(dossier / "subentry.prv", std::ios::binary)
            << "x=" << morceaux[alea() % std::size(morceaux)] << morceaux[alea() % std::size(morceaux)];
        // A result left by an earlier round would falsify the existence checks below.
        fs::remove(dossier / "phrresu.prv");
        essai::vider();
        const int32_t statut = executercalcul();
        EXPECT_FALSE(essai::boites().empty());
        // A refused request (its box shown) writes no result and gives 1.
        EXPECT_EQ(statut, calcul.refus ? 1 : 0) << commande << " " << expression;
        if (calcul.refus) {
            EXPECT_FALSE(fs::exists(dossier / "phrresu.prv")) << commande << " " << expression;
            continue;
        }
        ASSERT_TRUE(fs::exists(dossier / "phrresu.prv")) << commande << " " << expression;
        EXPECT_LE(harnais::lirebrut(dossier / "phrresu.prv").size(), LONGMAX) << commande << " " << expression;
    }
}
