// Mapping of the suite's path names ("c:\a\b", "\a\b", "a\b", "/native") to
// native paths under the drive root, with the case-insensitive lookup the
// suite's files were named under.
#include "interne.h"
#include "plateforme.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

bool existe(const std::string& chemin) {
    struct stat st{};
    return lstat(chemin.c_str(), &st) == 0;
}

char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool egalsanscasse(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (minuscule(a[i]) != minuscule(b[i])) return false;
    return true;
}

// The entry of `dossier` named `nom` ignoring ASCII case (the first in byte
// order when several match), or empty.
std::string chercherentree(const std::string& dossier, const std::string& nom) {
    DIR* d = opendir(dossier.empty() ? "." : dossier.c_str());
    if (!d) return "";
    std::vector<std::string> trouves;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        if (egalsanscasse(n, nom)) trouves.push_back(n);
    }
    closedir(d);
    if (trouves.empty()) return "";
    return *std::min_element(trouves.begin(), trouves.end());
}

std::string joindre(const std::string& base, const std::string& nom) {
    if (base.empty()) return nom;
    if (base.back() == '/') return base + nom;
    return base + "/" + nom;
}

}  // namespace

std::string cheminnatif(const std::string& chemin, bool creation) {
    const auto& reglages = interne::reglagesplateforme();
    std::string base;       // native folder the components hang from
    std::string reste;      // the components, separated by \ or /
    bool relatif = false;   // else ".." stops at the drive's root
    if (chemin.size() >= 2 && chemin[1] == ':' &&
        ((chemin[0] >= 'a' && chemin[0] <= 'z') || (chemin[0] >= 'A' && chemin[0] <= 'Z'))) {
        base = joindre(reglages.racine, std::string(1, minuscule(chemin[0])));
        reste = chemin.substr(2);
    } else if (!chemin.empty() && chemin[0] == '\\') {
        base = joindre(reglages.racine, std::string(1, reglages.lecteur));
        reste = chemin;
    } else if (!chemin.empty() && chemin[0] == '/') {
        // A native path stays as it is; only its characters become UTF-8.
        return versutf8(chemin, pagecodeprogramme());
    } else {
        reste = chemin;
        relatif = true;
    }

    std::vector<std::string> composants;
    std::size_t i = 0;
    while (i <= reste.size()) {
        std::size_t fin = reste.find_first_of("\\/", i);
        if (fin == std::string::npos) fin = reste.size();
        std::string c = reste.substr(i, fin - i);
        i = fin + 1;
        if (c.empty() || c == ".") continue;
        if (c == "..") {
            if (!composants.empty() && composants.back() != "..") {
                composants.pop_back();
            } else if (relatif) {
                composants.push_back(c);
            }
            // Above a drive's root, ".." stays at the root.
            continue;
        }
        composants.push_back(versutf8(c, pagecodeprogramme()));
    }
    if (relatif && composants.empty()) return chemin.empty() ? std::string() : std::string(".");

    // Each component as given when it exists, else the entry matching it
    // ignoring case; once one is missing, the rest are taken as given.
    std::string resultat = base;
    bool cherche = true;
    for (std::size_t k = 0; k < composants.size(); ++k) {
        const std::string& c = composants[k];
        std::string exact = joindre(resultat, c);
        if (cherche && c != ".." && !existe(exact)) {
            std::string trouve = chercherentree(resultat, c);
            if (!trouve.empty()) {
                resultat = joindre(resultat, trouve);
                continue;
            }
            // A file being created keeps the case given; so does any missing name.
            cherche = false;
        }
        resultat = exact;
    }
    (void)creation;
    return resultat;
}
