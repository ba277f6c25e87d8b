// An expression put in place of a one-character variable.
#include "formcalc.h"

namespace {

// Every v of `texte` replaced by the coded replacement.
std::string remplacerv(unsigned char v, const std::string& remplacement, const std::string& texte) {
    const bool commencev = !remplacement.empty() && static_cast<unsigned char>(remplacement[0]) == v;
    std::string r;
    for (char c : texte) {
        if (static_cast<unsigned char>(c) == v && !commencev)
            r += remplacement;
        else
            r += c;
    }
    return r;
}

// A group's argument that holds the replacement: written back and simplified.
void achever(std::string& argument) {
    remplacertoutpoly(argument);
    simplifiertoutpoly(argument);
}

}  // namespace

int32_t substituer(unsigned char v, std::string& remplacement, std::string& texte) {
    tracer("", "");
    // The replacement is read as the expression is: blanks dropped, nothing
    // read as 0, a text that is no expression refused.
    remplacement = sansblancs(remplacement);
    if (verifiervariable(v) && remplacement.find_first_not_of("+-") == std::string::npos)
        refuser("rien \x85 substituer");
    verifierexpression(remplacement);
    calcul.nbsymb = 0;
    calcul.nbsymbgeneral = 0;
    saisirsymbgeneral(texte);
    saisirsymb(texte);
    simplifiertoutpoly(texte);
    // The replacement is coded as one group after the expression's own
    // symbols, and shares none of their entries.
    const int32_t propres = calcul.nbsymb;
    const int32_t propresgeneraux = calcul.nbsymbgeneral;
    calcul.plancher = propres;
    calcul.planchergeneral = propresgeneraux;
    std::string code = "(" + remplacement + ")";
    saisirsymbgeneral(code);
    saisirsymb(code);
    simplifiertoutpoly(code);
    calcul.plancher = 0;
    calcul.planchergeneral = 0;
    remplacement = code;
    remettre(texte, remplacerv(v, remplacement, texte));

    calcul.symbolespropres = propres;
    calcul.generauxpropres = propresgeneraux;
    // Groups first: the argument lists of general functions write back the
    // groups nested in them, which must already hold the replacement.
    substituersymb(v, remplacement);
    substituersymbgeneral(v, remplacement);
    for (int32_t i = 0; i < propres && i < MAXSYMB; ++i)
        if (!calcul.echec[i] && testsymbgeneralpoly(calcul.argsymb[i])) achever(calcul.argsymb[i]);
    calcul.symbolespropres = -1;
    calcul.generauxpropres = -1;

    verifierdivisions(texte);
    simplifierpuis(texte);
    remplacertoutgeneralpoly(texte);
    remplacertoutpoly(texte);
    simplifiertoutpoly(texte);
    tracer(TITRE_RESULTAT, texte);
    return 1;
}

int32_t substituersymb(unsigned char v, std::string& remplacement) {
    if (calcul.nbsymb == 0) return 1;
    tracer("", "");
    simplifiertoutpoly(remplacement);
    const int32_t limite = calcul.symbolespropres >= 0 ? calcul.symbolespropres : calcul.nbsymb - 1;
    for (int32_t i = 0; i < limite && i < MAXSYMB; ++i) {
        if (calcul.echec[i]) continue;
        std::string arg = remplacerv(v, remplacement, calcul.argsymb[i]);
        if (troplong(arg)) continue;
        // An argument that holds general functions is finished once they
        // hold the replacement too (`substituer`): before, a power that the
        // replacement makes undefined (puis[-3;x] with x=0) would vanish
        // beside a factor 0.
        if (!testsymbgeneralpoly(arg)) achever(arg);
        remettre(calcul.argsymb[i], arg);
    }
    const int32_t dernier = calcul.nbsymb - 1;
    tracer(TITRE_RESULTAT, dernier < MAXSYMB ? calcul.argsymb[dernier] : std::string());
    return 1;
}

int32_t substituersymbgeneral(unsigned char v, std::string& remplacement) {
    if (calcul.nbsymbgeneral == 0) return 1;
    simplifiertoutpoly(remplacement);
    const int32_t limite = calcul.generauxpropres >= 0 ? calcul.generauxpropres : calcul.nbsymbgeneral;
    for (int32_t i = 0; i < limite && i < MAXSYMB; ++i) {
        // A general variable is a name of its own, not the variable v.
        if (calcul.variablegeneral[i]) continue;
        // Each argument on its own: written back as one text, the list would
        // multiply a group of the base into the exponent before it.
        std::string a[3];
        const int32_t n = separersymb(i, a[0], a[1], a[2]);
        std::string liste;
        for (int32_t k = 0; k < n; ++k) {
            std::string arg = remplacerv(v, remplacement, a[k]);
            if (!troplong(arg)) {
                remplacertoutpoly(arg);
                simplifiertoutpoly(arg);
                a[k] = arg;
            }
            if (k > 0) liste += ';';
            liste += a[k];
        }
        remettre(calcul.argsymbgeneral[i], liste);
    }
    tracer(TITRE_RESULTAT, "");
    return 1;
}
