// The program's entry: reads the command word and the expression, runs the
// command, writes the result file and shows the result. A file that cannot
// be read or written, a line too long and a refused request are said in a
// box; nothing is then written and the status is 1.
#include "formcalc.h"

#include "parole.h"
#include "plateforme.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

const char* const FICHIER_NOM = "c:\\rq8\\tirlune\\phrnom.prv";
const char* const FICHIER_EXPRESSION = "c:\\rq8\\tirlune\\exprentry.prv";
const char* const FICHIER_VARIABLE = "c:\\rq8\\tirlune\\varentry.prv";
const char* const FICHIER_SUBSTITUTION = "c:\\rq8\\tirlune\\subentry.prv";
const char* const FICHIER_RESULTAT = "c:\\rq8\\tirlune\\phrresu.prv";

// Characters of a line as the prompt programs store it.
constexpr std::size_t LONGUEURLIGNE = 511;

// The first line of an input file, without its line end. False after the
// error box when the file cannot be read or its line is longer than a
// prompt stores (`troplong` is then the box text): a cut line is never
// worked on.
bool lireentree(const char* chemin, const char* troplong, std::string& t) {
    switch (lirelignebornee(t, chemin, LONGUEURLIGNE)) {
        case LIGNELUE:
            break;
        case LIGNETROPLONGUE:
            refuser(troplong);
            return false;
        default:
            refuser(std::string("impossible de lire ") + chemin);
            return false;
    }
    if (!t.empty() && t.back() == '\n') t.pop_back();
    if (!t.empty() && t.back() == '\r') t.pop_back();
    return true;
}

// The variable line of "deriver" and "integrer": its first character is the
// variable, a letter; the line is printable text.
bool lirevariable(std::string& variable) {
    if (!lireentree(FICHIER_VARIABLE, "nom de variable trop long", variable)) return false;
    if (!verifierligne(variable)) return false;
    return verifierlettre(variable.empty() ? 0 : static_cast<unsigned char>(variable[0]));
}

// Whether a write was made; after the error box, false: a file that cannot
// be opened is told from a writing that failed (a full disk).
bool ecrit(int resultat, const char* chemin) {
    if (resultat == ECRITURE_FAITE) return true;
    refuser(std::string(resultat == ECRITURE_NONOUVERTE ? "impossible d'ouvrir " : "impossible d'\x82" "crire ") +
            chemin);
    return false;
}

// Writes a result file; false after the error box when it cannot be written.
bool ecrire(const std::string& texte, const char* chemin) { return ecrit(remplacerfichier(chemin, texte), chemin); }

// The result of a command: written, then shown (status 0), or neither when
// the request was refused or the file cannot be written (status 1).
int32_t rendre(const char* titre, const std::string& expression) {
    if (calcul.refus || !ecrire(expression, FICHIER_RESULTAT)) return 1;
    afficher(titre, expression);
    return 0;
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

int32_t deriver(std::string& expression) {
    std::string variable;
    if (!lirevariable(variable)) return 1;
    const unsigned char v = variable.empty() ? 0 : static_cast<unsigned char>(variable[0]);
    preparer(expression);
    deriverpoly(v, expression);
    ecrireenclair(expression);
    return rendre("deriver =", expression);
}

int32_t differencier(std::string& expression) {
    // The differential of x is written X: a capital typed in the expression
    // would be read as a differential.
    if (expression.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
        refuser("les majuscules sont r\x82serv\x82" "es aux diff\x82rentielles");
        return 1;
    }
    preparer(expression);
    difftotal(expression);
    ecrireenclair(expression);
    ecriremarques(expression);
    return rendre("differencier =", expression);
}

// The derivative becomes the current expression and the expression read is
// the answer (a constant is a primitive of 0). The two files go together: a
// failure of either leaves both as they were.
int32_t integrer(std::string& expression) {
    std::string variable;
    if (!lirevariable(variable)) return 1;
    const unsigned char v = variable.empty() ? 0 : static_cast<unsigned char>(variable[0]);
    const std::string reponse = expression;
    preparer(expression);
    deriverpoly(v, expression);
    ecrireenclair(expression);
    if (calcul.refus) return 1;
    const char* const chemins[] = {FICHIER_EXPRESSION, FICHIER_RESULTAT};
    std::size_t echec = 0;
    const int r = remplacerfichiers({{chemins[0], expression}, {chemins[1], reponse}}, &echec);
    if (!ecrit(r, chemins[echec])) return 1;
    afficher("calculer une primitive de " + expression + " par rapport a " + variable, "");
    afficher("resultat :", reponse);
    return 0;
}

int32_t calculer(std::string& expression) {
    saisirsymbgeneral(expression);
    saisirsymb(expression);
    simplifierpuis(expression);
    simplifiertoutpoly(expression);
    verifierdivisions(expression);
    remplacergeneralpoly(expression);
    remplacertoutgeneralpoly(expression);
    ecrireenclair(expression);
    verifierdivisionsecrites(expression);
    return rendre("calculer =", expression);
}

// A substitution line without "=" does nothing (status 0); otherwise it is
// one letter, "=" and an expression, or the request is refused.
int32_t substituerligne(std::string& expression) {
    std::string ligne;
    if (!lireentree(FICHIER_SUBSTITUTION, "expression trop longue", ligne)) return 1;
    if (!verifierligne(ligne)) return 1;
    ligne = sansblancs(ligne);
    const std::size_t egal = ligne.find('=');
    if (egal == std::string::npos) return 0;
    if (egal != 1 || ligne.find('=', egal + 1) != std::string::npos) {
        refuser("une substitution s'\x82" "crit : une lettre, = et une expression");
        return 1;
    }
    const unsigned char v = static_cast<unsigned char>(ligne[0]);
    if (!verifierlettre(v)) return 1;
    std::string remplacement = ligne.substr(egal + 1);
    // The value is an expression of letters, numbers, operators and
    // brackets: a general variable's punctuation ("b,c", "x<y") would be
    // taken apart by the replacement.
    const std::size_t etranger = remplacement.find_first_not_of(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-*/.()[];");
    if (etranger != std::string::npos) {
        refuser("une substitution s'\x82" "crit : une lettre, = et une expression");
        return 1;
    }
    substituer(v, remplacement, expression);
    if (expression.find_first_of(";)]") == std::string::npos) effectuerpoly(expression);
    ecrireenclair(expression);
    verifierdivisionsecrites(expression);
    return rendre("substituer =", expression);
}

int32_t effectuer(std::string& expression) {
    saisirsymbgeneral(expression);
    saisirsymb(expression);
    simplifiertoutpoly(expression);
    reduirepoly(expression);
    verifierdivisions(expression);
    if (testsymbpoly(expression)) {
        remplacerpoly(expression);
        effectuerpoly(expression);
        remplacertoutpoly(expression);
    }
    ecrireenclair(expression);
    verifierdivisionsecrites(expression);
    return rendre("effectuer =", expression);
}

// The only command that shows its result before writing it.
int32_t simplifier(std::string& expression) {
    // Groups are not simplified here, but one that divides by zero is said.
    verifierexpression(expression);
    verifierdivisionsecrites(expression);
    simplifiertoutpoly(expression);
    if (calcul.refus) return 1;
    afficher("simplifier=", expression);
    return ecrire(expression, FICHIER_RESULTAT) ? 0 : 1;
}

using Commande = int32_t (*)(std::string&);

}  // namespace

int32_t executercalcul() {
    reinitialisercalcul();
    // A command line that cannot be read is said; one too long or holding a
    // NUL is no command word, as any other word, and nothing is done.
    std::string mot;
    const int32_t lu = lirelignebornee(mot, FICHIER_NOM, LONGUEURLIGNE);
    if (lu == LIGNEILLISIBLE) {
        refuser(std::string("impossible de lire ") + FICHIER_NOM);
        return 1;
    }
    if (lu != LIGNELUE) return 0;
    const std::pair<const char*, Commande> commandes[] = {
        {"deriver", deriver},     {"differencier", differencier}, {"integrer", integrer},
        {"calculer", calculer},   {"substituer", substituerligne}, {"effectuer", effectuer},
        {"simplifier", simplifier},
    };
    const auto c = std::find_if(std::begin(commandes), std::end(commandes),
                                [&](const auto& e) { return memenom(mot, e.first); });
    if (c == std::end(commandes)) return 0;

    std::string ligne;
    if (!lireentree(FICHIER_EXPRESSION, "expression trop longue", ligne)) return 1;
    std::string expression = sansblancs(ligne);
    if (expression.empty() || (expression[0] != '+' && expression[0] != '-')) expression = "+" + expression;
    return c->second(expression);
}
