// Process-wide state of the calculator and its two box operations.
#include "formcalc.h"

#include "plateforme.h"

etatcalcul calcul;

const char* const TITRE_RESULTAT = "r\x82sultat";

void reinitialisercalcul() { calcul = etatcalcul{}; }

int32_t tracer(const std::string& titre, const std::string& texte) {
    if (calcul.traceactive == 0) return 0;
    afficherboite(texte, titre, BOITE_OKINFO);
    return 1;
}

int32_t afficher(const std::string& titre, const std::string& texte) {
    afficherboite(texte, titre, BOITE_OKINFO);
    return 1;
}

void signalererreur(const std::string& texte) {
    calcul.traceactive = 1;
    tracer("erreur", texte);
}

void refuser(const std::string& texte) {
    calcul.refus = 1;
    signalererreur(texte);
}

bool refuserunefois(const std::string& texte) {
    if (!calcul.refus) refuser(texte);
    return false;
}

// A text past the limit cannot be computed further: what would be made of
// what is left is no result.
bool troplong(const std::string& texte) {
    if (texte.size() <= LONGMAX) return false;
    refuserunefois("expression trop longue");
    return true;
}

bool remettre(std::string& texte, const std::string& nouveau) {
    if (troplong(nouveau)) return false;
    texte = nouveau;
    return true;
}
