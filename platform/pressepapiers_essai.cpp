// Test backend of the clipboard: the file named by OREILLE_PRESSEPAPIERS
// holds its text ("-": the clipboard cannot be opened; missing file: no text).
#include "interne.h"
#include "plateforme.h"

#include <unistd.h>

namespace interne {

bool pressepapiersouvriressai() { return reglagesplateforme().pressepapiers != "-"; }

bool pressepapierslireessai(std::string& texte) {
    const std::string& f = reglagesplateforme().pressepapiers;
    return !f.empty() && lirefichiernatif(f, texte);
}

void pressepapiersvideressai() {
    const std::string& f = reglagesplateforme().pressepapiers;
    if (!f.empty()) unlink(f.c_str());
}

}  // namespace interne
