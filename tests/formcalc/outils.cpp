/*
 * Gives the calculator's unit tests a private journal and drive root, and reads back the boxes
 * shown. The environment is set during static initialisation, with paths that carry the process
 * id, so test processes running at once do not share files. A test empties the journal, runs
 * calculator code, then reads the boxes as code page 437 bytes, the form in which it also builds
 * its expected texts.
 */
#include "outils.h"

#include <cstdlib>
#include <filesystem>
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

std::string cheminracine() {
    static const std::string chemin = "/tmp/formcalc-unitaires-" + std::to_string(getpid()) + ".racine";
    return chemin;
}

// Test-mode boxes, a journal and a drive root for this process, before any
// platform use.
const bool pret = [] {
    setenv("OREILLE_MODE", "essai", 1);
    setenv("OREILLE_JOURNAL", cheminjournal().c_str(), 1);
    setenv("OREILLE_RACINE", cheminracine().c_str(), 1);
    return true;
}();

struct Nettoyage {
    // Both path strings were built while `pret` was initialised, before this object, so they are
    // still alive here. The error_code overload keeps a failed removal from throwing out of a
    // destructor.
    ~Nettoyage() {
        std::remove(cheminjournal().c_str());
        std::error_code ec;
        std::filesystem::remove_all(cheminracine(), ec);
    }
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

std::string racine() {
    (void)pret;
    return cheminracine();
}

std::string journal() { return cheminjournal(); }

}  // namespace essai
