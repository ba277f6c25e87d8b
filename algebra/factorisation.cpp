// Solving an equation linear in one variable for that variable, with a left
// coefficient and a right factor around it when the coefficients do not
// commute.
#include "algebre.h"
#include "plateforme.h"

namespace {

const char* const VARIABLE_COEFFICIENT =
    "erreur : une variable \x85 factoriser doit \x88tre un mon\x93me de coefficient 1";

// The variable's operator and letters ("*x", "/x", "*X*I"), or the error when
// its coefficient is not 1 (the zero term has the coefficient 0).
std::string operateurvariable(const std::string& inconnue) {
    std::string v = ecriremono(analysermono(inconnue));
    reduireexpr(v);
    normalisermono(v);
    bool unite = v.size() > 3 && v[0] == '+' && v[1] == '1' && (v[2] == '*' || v[2] == '/');
    if (!unite) echouer({VARIABLE_COEFFICIENT});
    return v.substr(2);
}

// G⁻¹ as a term: a single term inverted, a longer expression coded as one
// unnamed group whose reciprocal is taken.
std::string inverse(const std::string& g) {
    if (testpoly(g) == 0) return eleverexpr(g, -1);
    std::string arg = g;
    uint8_t code = testcommutatif(g) == 1 ? coderscalaire("", arg) : codervecteur("", arg);
    return std::string("+1/") + static_cast<char>(code);
}

}  // namespace

int32_t factoriser(std::string& gauche, std::string& inconnue, std::string& droite,
                   std::string& facteur) {
    const std::string u = operateurvariable(inconnue);
    const bool variablecommutative = testcommutatif(u) == 1;
    normaliserexpr(gauche);
    normaliserexpr(droite);
    std::string d = ajouterexpr(gauche, moinsexpr(droite));
    normaliserexpr(d);

    // The equation is G·u·F + R = 0.
    std::string g, f, r;
    bool noncommutatifvu = false;
    listemonos termes = separerexpr(d);
    for (int i = 1; i <= termes.nbtermes; ++i) {
        const std::string& t = termes.termes[i];
        std::size_t p = t.find(u);
        std::size_t apres = p == std::string::npos ? p : p + u.size();
        if (p == std::string::npos || (apres < t.size() && t[apres] >= '0' && t[apres] <= '9')) {
            r += t;
            continue;
        }
        std::string avant = t.substr(0, p), suite = t.substr(apres), gaucheterme, droiteterme;
        if (testcommutatif(suite) == 1) {
            gaucheterme = avant + suite;
        } else if (testcommutatif(avant) == 1) {
            droiteterme = avant + suite;
            f += droiteterme;
        } else {
            // The right factor starts again from this term.
            droiteterme = "1" + suite;
            f = droiteterme;
            gaucheterme = avant;
        }
        if (!variablecommutative && !gaucheterme.empty() && testcommutatif(gaucheterme) == 1)
            gaucheterme += "I";
        g += gaucheterme;
        bool gauchenc = testcommutatif(gaucheterme) == 0;
        if (noncommutatifvu && (gauchenc || gaucheterme.empty()) && testcommutatif(f) == 0)
            echouer({"impossible de factoriser " + inconnue + " dans l'expression courante " + t});
        if (gauchenc || testcommutatif(droiteterme) == 0) noncommutatifvu = true;
    }

    // A commutative variable commutes with its coefficients: terms with a
    // left coefficient and terms with a right factor add up to one factor.
    if (variablecommutative && !g.empty() && !f.empty()) {
        f += g;
        g.clear();
    }
    reduireexpr(g);
    facteur = g;
    if (g.empty() && f.empty()) {
        inconnue = reduit("1" + u);
        gauche.clear();
        droite = reduit(r);
        return 1;
    }
    if (!f.empty()) {
        reduireexpr(f);
        ecrireligne("facteur \x85 droite " + f);
    }

    std::string v = moinsexpr(r);
    if (!g.empty()) v = multiplierexpr(inverse(g), v);
    if (!f.empty()) v = multiplierexpr(v, inverse(f));
    reduireexpr(v);
    droite = v.empty() ? "0" : v;
    gauche = reduit("1" + u);
    inconnue = gauche;
    return 0;
}
