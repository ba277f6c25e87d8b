// Recorded results of a few thousand random requests over the seven command
// words (made by oracle.py --enregistrer): every result stays the same, byte
// for byte, with the same error and remark boxes.
#include "bancessai.h"
#include "outils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> champs(const std::string& ligne) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t tab = ligne.find('\t', debut);
        r.push_back(ligne.substr(debut, tab == std::string::npos ? std::string::npos : tab - debut));
        if (tab == std::string::npos) return r;
        debut = tab + 1;
    }
}

// The error and remark boxes, each once, in the order first shown.
std::string remarques() {
    std::vector<std::string> vues;
    std::string r;
    for (const auto& b : essai::boites()) {
        if (b.first != "erreur" && b.first != "remarque") continue;
        const std::string t = b.first + ":" + b.second;
        if (std::find(vues.begin(), vues.end(), t) != vues.end()) continue;
        vues.push_back(t);
        if (!r.empty()) r += '|';
        r += t;
    }
    return r;
}

}  // namespace

TEST_F(Calcul, LesResultatsEnregistresNeChangentPas) {
    const char* sources = std::getenv("OREILLE_SOURCES");
    ASSERT_NE(sources, nullptr);
    const std::string contenu = harnais::lirebrut(fs::path(sources) / "tests" / "formcalc" / "temoins.txt");
    const fs::path dossier = fs::path(essai::racine()) / "c" / "rq8" / "tirlune";
    fs::create_directories(dossier);
    std::istringstream lignes(contenu);
    std::string ligne;
    int n = 0, differents = 0;
    while (std::getline(lignes, ligne)) {
        const std::vector<std::string> c = champs(ligne);
        ASSERT_EQ(c.size(), 7u) << ligne;
        std::ofstream(dossier / "phrnom.prv", std::ios::binary) << c[0];
        std::ofstream(dossier / "exprentry.prv", std::ios::binary) << c[1];
        std::ofstream(dossier / "varentry.prv", std::ios::binary) << c[2];
        std::ofstream(dossier / "subentry.prv", std::ios::binary) << c[3];
        fs::remove(dossier / "phrresu.prv");
        essai::vider();
        executercalcul();
        ++n;
        const std::string resultat = harnais::lirebrut(dossier / "phrresu.prv");
        const std::string exercice = c[0] == "integrer" ? harnais::lirebrut(dossier / "exprentry.prv") : "";
        const std::string boites = remarques();
        if (resultat != c[4] || exercice != c[5] || boites != c[6]) {
            // A few differences are shown in full; the count says the rest.
            if (++differents <= 20) {
                ADD_FAILURE() << c[0] << " " << c[1] << " [" << c[2] << c[3] << "]\n  got      " << resultat << " "
                              << exercice << " " << boites << "\n  recorded " << c[4] << " " << c[5] << " " << c[6];
            }
        }
    }
    EXPECT_EQ(differents, 0) << "of " << n << " requests";
    EXPECT_GT(n, 2000);
}
