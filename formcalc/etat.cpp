// Process-wide state of the calculator and its two box operations.
#include "formcalc.h"

#include "plateforme.h"

etatcalcul calcul;

const char* const TITRE_RESULTAT = "r\x82sultat";
const char* const VALEUR_TROP_GRANDE = "je ne calcule pas des valeurs sup\x82rieures \x85 1000000";

void reinitialisercalcul() { calcul = etatcalcul{}; }

namespace {

// Set while a written text is examined on the side: nothing is shown.
bool muet = false;

}  // namespace

int32_t tracer(const std::string& titre, const std::string& texte) {
    if (calcul.traceactive == 0 || muet) return 0;
    afficherboite(texte, titre, BOITE_OKINFO);
    return 1;
}

int32_t afficher(const std::string& titre, const std::string& texte) {
    afficherboite(texte, titre, BOITE_OKINFO);
    return 1;
}

namespace {

void montrererreur(const std::string& texte) {
    calcul.traceactive = 1;
    tracer("erreur", texte);
}

}  // namespace

void signalererreur(const std::string& texte) {
    if (!calcul.refus) montrererreur(texte);
}

void signalerdivisionparzero() {
    calcul.divisionzero = 1;
    signalererreur("division par z\x82ro");
}

void verifierdivisions(const std::string& texte) {
    if (!calcul.divisionzero && divisionparzero(texte)) signalerdivisionparzero();
}

void verifierdivisionsecrites(const std::string& texte) {
    if (calcul.divisionzero || calcul.refus) return;
    // Coded afresh in tables of its own, silently, then the run's state back.
    const etatcalcul garde = calcul;
    calcul = etatcalcul{};
    muet = true;
    std::string code = texte;
    const bool divise = saisirsymbgeneral(code) == 1 && saisirsymb(code) == 1 && !calcul.refus &&
                        divisionparzero(code);
    muet = false;
    calcul = garde;
    if (divise) signalerdivisionparzero();
}

void refuser(const std::string& texte) {
    calcul.refus = 1;
    montrererreur(texte);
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
