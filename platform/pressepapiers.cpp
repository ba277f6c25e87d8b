// Clipboard: the backend chosen by the mode, and the journal records.
#include "interne.h"
#include "plateforme.h"

namespace {

// Passes clipboard work to the test or the desktop backend, picked again through modeessai() at
// every call, and journals the operation whether it worked or not. The flag below is shared:
// reading, writing and clearing reach a backend only after a successful open, and closing just
// drops the flag.
bool ouvert = false;

void journaliserpp(const char* op, const std::string& texte, int resultat) {
    std::string champs = std::string("\"op\":\"") + op + "\",\"texte\":" + interne::jsonutf8(versutf8(texte, 1252));
    // A negative result marks an operation with no outcome to report, so the field is left out.
    if (resultat >= 0) champs += std::string(",\"resultat\":") + (resultat ? "true" : "false");
    interne::journaliser("pressepapiers", champs);
}

}  // namespace

bool pressepapiersouvrir() {
    ouvert = modeessai() ? interne::pressepapiersouvriressai() : interne::pressepapiersouvrirreel();
    journaliserpp("ouvrir", "", ouvert);
    return ouvert;
}

bool pressepapierslire(std::string& texte) {
    std::string lu;
    bool r = ouvert && (modeessai() ? interne::pressepapierslireessai(lu) : interne::pressepapierslirereel(lu));
    // On failure the caller's text stays as it was.
    if (r) texte = lu;
    journaliserpp("lire", lu, r);
    return r;
}

bool pressepapiersecrire(const std::string& texte) {
    bool r = ouvert && (modeessai() ? interne::pressepapiersecrireessai(texte) : interne::pressepapiersecrirereel(texte));
    journaliserpp("ecrire", texte, r);
    return r;
}

void pressepapiersvider() {
    if (ouvert) {
        if (modeessai()) interne::pressepapiersvideressai();
        else interne::pressepapiersviderreel();
    }
    journaliserpp("vider", "", -1);
}

void pressepapiersfermer() {
    ouvert = false;
    journaliserpp("fermer", "", -1);
}
