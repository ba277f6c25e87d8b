// Test backend of the clipboard: the file named by OREILLE_PRESSEPAPIERS
// holds its text ("-": the clipboard cannot be opened; missing file: no text;
// no file named: nothing can be written).
#include "interne.h"
#include "plateforme.h"

#include <unistd.h>

namespace interne {

bool pressepapiersouvriressai() { return reglagesplateforme().pressepapiers != "-"; }

bool pressepapierslireessai(std::string& texte) {
    const std::string& f = reglagesplateforme().pressepapiers;
    return !f.empty() && lirefichiernatif(f, texte);
}

bool pressepapiersecrireessai(const std::string& texte) {
    const std::string& f = reglagesplateforme().pressepapiers;
    // Replaced as any file is: a full disk keeps the old text.
    return !f.empty() && remplacerfichiernatif(f, texte) == ECRITURE_FAITE;
}

void pressepapiersvideressai() {
    const std::string& f = reglagesplateforme().pressepapiers;
    if (!f.empty()) unlink(f.c_str());
}

}  // namespace interne
