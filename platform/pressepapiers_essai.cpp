// Test backend of the clipboard: the file named by OREILLE_PRESSEPAPIERS
// holds its text ("-": the clipboard cannot be opened; missing file: no text;
// no file named: nothing can be written).
#include "interne.h"
#include "plateforme.h"

#include <cstdio>
#include <unistd.h>

namespace interne {

bool pressepapiersouvriressai() { return reglagesplateforme().pressepapiers != "-"; }

bool pressepapierslireessai(std::string& texte) {
    const std::string& f = reglagesplateforme().pressepapiers;
    return !f.empty() && lirefichiernatif(f, texte);
}

bool pressepapiersecrireessai(const std::string& texte) {
    const std::string& f = reglagesplateforme().pressepapiers;
    if (f.empty()) return false;
    std::FILE* fichier = std::fopen(f.c_str(), "wb");
    if (!fichier) return false;
    const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), fichier) == texte.size();
    return std::fclose(fichier) == 0 && ecrit;
}

void pressepapiersvideressai() {
    const std::string& f = reglagesplateforme().pressepapiers;
    if (!f.empty()) unlink(f.c_str());
}

}  // namespace interne
