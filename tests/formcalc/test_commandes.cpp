// The entry function run in-process: the order of the result file and the
// result box.
#include "bancessai.h"
#include "outils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Runs a command with the result file linked to the journal: a box shown
// before the file is written is then cut away by the write, one shown after
// it stays behind the result.
std::string executeravecjournal(const std::string& commande, const std::string& expression) {
    const fs::path dossier = fs::path(essai::racine()) / "c" / "rq8" / "tirlune";
    fs::create_directories(dossier);
    std::ofstream(dossier / "phrnom.prv", std::ios::binary) << commande;
    std::ofstream(dossier / "exprentry.prv", std::ios::binary) << expression;
    std::ofstream(dossier / "varentry.prv", std::ios::binary) << "x";
    fs::remove(dossier / "phrresu.prv");
    fs::create_symlink(essai::journal(), dossier / "phrresu.prv");
    essai::vider();
    EXPECT_EQ(executercalcul(), 0);
    const std::string contenu = harnais::lirebrut(essai::journal());
    fs::remove(dossier / "phrresu.prv");
    return contenu;
}

}  // namespace

TEST_F(Calcul, SimplifierMontreSaBoiteAvantDEcrire) {
    EXPECT_EQ(executeravecjournal("simplifier", "x+1"), "+1+x");
}

TEST_F(Calcul, LesAutresCommandesEcriventAvantDeMontrer) {
    const std::string c = executeravecjournal("deriver", "x*x");
    EXPECT_EQ(c.substr(0, 3), "2*x");
    EXPECT_NE(c.find("\"titre\":\"deriver =\""), std::string::npos);
}
