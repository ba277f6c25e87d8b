// The program's entry: reads the command word and the expression, runs the
// command, writes the result file and shows the result.
#include "formcalc.h"

#include "parole.h"

#include <algorithm>

namespace {

const char* const FICHIER_NOM = "c:\\rq8\\tirlune\\phrnom.prv";
const char* const FICHIER_EXPRESSION = "c:\\rq8\\tirlune\\exprentry.prv";
const char* const FICHIER_VARIABLE = "c:\\rq8\\tirlune\\varentry.prv";
const char* const FICHIER_SUBSTITUTION = "c:\\rq8\\tirlune\\subentry.prv";
const char* const FICHIER_RESULTAT = "c:\\rq8\\tirlune\\phrresu.prv";

// The first line of a file, without its line end (empty when unreadable).
std::string lireligne(const char* chemin) {
    std::string t;
    lirefichier(t, chemin);
    if (!t.empty() && t.back() == '\n') t.pop_back();
    if (!t.empty() && t.back() == '\r') t.pop_back();
    return t;
}

bool memenom(const std::string& mot, const char* commande) {
    const std::string c = commande;
    if (mot.size() != c.size()) return false;
    for (std::size_t i = 0; i < c.size(); ++i) {
        char m = mot[i];
        if (m >= 'A' && m <= 'Z') m = static_cast<char>(m - 'A' + 'a');
        if (m != c[i]) return false;
    }
    return true;
}

// Normalisation and coding, as the derivative commands run them.
void preparer(std::string& expression) {
    normaliser(expression);
    tracer("info", "");
    saisirsymbgeneral(expression);
    saisirsymb(expression);
}

void deriver(std::string& expression) {
    const std::string variable = lireligne(FICHIER_VARIABLE);
    const unsigned char v = variable.empty() ? 0 : static_cast<unsigned char>(variable[0]);
    preparer(expression);
    deriverpoly(v, expression);
    ecrireenclair(expression);
    if (calcul.refus) return;
    ecrirefichier(expression, FICHIER_RESULTAT);
    afficher("deriver =", expression);
}

void differencier(std::string& expression) {
    preparer(expression);
    difftotal(expression);
    ecrireenclair(expression);
    ecriremarques(expression);
    if (calcul.refus) return;
    ecrirefichier(expression, FICHIER_RESULTAT);
    afficher("differencier =", expression);
}

void integrer(std::string& expression) {
    const std::string variable = lireligne(FICHIER_VARIABLE);
    const unsigned char v = variable.empty() ? 0 : static_cast<unsigned char>(variable[0]);
    std::string reponse = expression;
    preparer(expression);
    deriverpoly(v, expression);
    ecrireenclair(expression);
    if (calcul.refus) return;
    ecrirefichier(expression, FICHIER_EXPRESSION);
    if (expression == "0") reponse = variable;
    ecrirefichier(reponse, FICHIER_RESULTAT);
    afficher("calculer une primitive de " + expression + " par rapport a " + variable, "");
    afficher("resultat :", reponse);
}

void calculer(std::string& expression) {
    saisirsymbgeneral(expression);
    saisirsymb(expression);
    simplifierpuis(expression);
    simplifiertoutpoly(expression);
    remplacergeneralpoly(expression);
    remplacertoutgeneralpoly(expression);
    ecrireenclair(expression);
    if (calcul.refus) return;
    ecrirefichier(expression, FICHIER_RESULTAT);
    afficher("calculer =", expression);
}

// False when the substitution line holds no variable: nothing is done.
bool substituerligne(std::string& expression) {
    const std::string ligne = lireligne(FICHIER_SUBSTITUTION);
    const std::size_t egal = ligne.find('=');
    if (egal == std::string::npos || egal == 0) return false;
    const unsigned char v = static_cast<unsigned char>(ligne[0]);
    std::string remplacement = ligne.substr(egal + 1);
    substituer(v, remplacement, expression);
    if (expression.find_first_of(";)]") == std::string::npos) effectuerpoly(expression);
    ecrireenclair(expression);
    if (calcul.refus) return true;
    ecrirefichier(expression, FICHIER_RESULTAT);
    afficher("substituer =", expression);
    return true;
}

void effectuer(std::string& expression) {
    saisirsymbgeneral(expression);
    saisirsymb(expression);
    simplifiertoutpoly(expression);
    reduirepoly(expression);
    if (testsymbpoly(expression)) {
        remplacerpoly(expression);
        effectuerpoly(expression);
        remplacertoutpoly(expression);
    }
    ecrireenclair(expression);
    if (calcul.refus) return;
    ecrirefichier(expression, FICHIER_RESULTAT);
    afficher("effectuer =", expression);
}

void simplifier(std::string& expression) {
    verifierexpression(expression);
    simplifiertoutpoly(expression);
    if (calcul.refus) return;
    afficher("simplifier=", expression);
    ecrirefichier(expression, FICHIER_RESULTAT);
}

}  // namespace

int32_t executercalcul() {
    reinitialisercalcul();
    std::string commande;
    lirefichier(commande, FICHIER_NOM);
    std::string expression = sansblancs(lireligne(FICHIER_EXPRESSION));
    if (expression.empty() || (expression[0] != '+' && expression[0] != '-')) expression = "+" + expression;

    if (memenom(commande, "deriver"))
        deriver(expression);
    else if (memenom(commande, "differencier"))
        differencier(expression);
    else if (memenom(commande, "integrer"))
        integrer(expression);
    else if (memenom(commande, "calculer"))
        calculer(expression);
    else if (memenom(commande, "substituer"))
        substituerligne(expression);
    else if (memenom(commande, "effectuer"))
        effectuer(expression);
    else if (memenom(commande, "simplifier"))
        simplifier(expression);
    return 0;
}
