#include "outils.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "harnais.h"
#include "plateforme.h"

namespace {

std::string cheminjournal() {
    static const std::string chemin = "/tmp/formcalc-unitaires-" + std::to_string(getpid()) + ".jsonl";
    return chemin;
}

// Test-mode boxes and a journal for this process, before any platform use.
const bool pret = [] {
    setenv("OREILLE_MODE", "essai", 1);
    setenv("OREILLE_JOURNAL", cheminjournal().c_str(), 1);
    return true;
}();

struct Nettoyage {
    ~Nettoyage() { std::remove(cheminjournal().c_str()); }
} nettoyage;

}  // namespace

namespace essai {

void vider() { std::ofstream(cheminjournal(), std::ios::trunc); }

std::vector<std::pair<std::string, std::string>> boites() {
    (void)pret;
    std::vector<std::pair<std::string, std::string>> r;
    std::ifstream f(cheminjournal());
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (harnais::champ(ligne, "e").value_or("") != "boite") continue;
        r.emplace_back(verspagecode(harnais::champ(ligne, "titre").value_or(""), 437),
                       verspagecode(harnais::champ(ligne, "texte").value_or(""), 437));
    }
    return r;
}

std::string cp(const char* utf8) { return verspagecode(utf8, 437); }

}  // namespace essai
