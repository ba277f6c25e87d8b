// Linear systems: numbered equations and variables read from their lists,
// elimination of the variables one after the other, and the two passes that
// give the solution list.
#include <algorithm>

#include "algebre.h"
#include "plateforme.h"

namespace {

// The text of entry k (one digit) of a ":"-separated list; false when the
// list has no such entry. Numbers are single digits, so no entry outside
// 1 to 9 can be in a list.
bool entree(const std::string& liste, int32_t k, std::string& texte) {
    if (k < 1 || k > 9) return false;
    std::size_t p = liste.find(std::string(":") + static_cast<char>('0' + k));
    if (p == std::string::npos) return false;
    std::size_t fin = liste.find(':', p + 2);
    texte = liste.substr(p + 2, fin == std::string::npos ? std::string::npos : fin - p - 2);
    return true;
}

// A collected text with no letter: a number, possibly written as a fraction.
bool numerique(const std::string& t) {
    return t.find_first_not_of("+-0123456789./") == std::string::npos;
}

struct equation {
    std::string gauche, droite;
};

struct pivot {
    int32_t variable;  // index in the variables, from 1
    int32_t equation;  // index in the equations, from 1
};

}  // namespace

int32_t lireequation(const std::string& liste, std::string& gauche, std::string& droite,
                     int32_t k) {
    std::string e;
    if (!entree(liste, k, e))
        echouer({"l'\x82quation " + texteentier(k) + " n'est pas trouv\x82" "e"});
    std::size_t egal = e.find('=');
    gauche = e.substr(0, egal);
    droite = egal == std::string::npos ? "" : e.substr(egal + 1);
    if (droite.empty()) droite = "0";
    ecrireligne("\x82quation " + texteentier(k) + " : " + (gauche.empty() ? "0" : gauche) + " = " +
                droite);
    return 0;
}

int32_t lireinconnue(const std::string& liste, std::string& inconnue, int32_t k) {
    std::string v;
    if (!entree(liste, k, v))
        echouer({"la variable " + texteentier(k) + " n'est pas trouv\x82" "e"});
    reduireexpr(v);
    inconnue = v;
    ecrireligne("variable " + texteentier(k) + " : " + inconnue);
    return 0;
}

int32_t resoudresysteme(const std::string& systeme, std::string& resultat) {
    const int32_t nbinconnues = algebre.nbinconnues, nbequations = algebre.nbequations;
    std::vector<std::string> variables(1);
    for (int32_t k = 1; k <= nbinconnues; ++k) {
        variables.emplace_back();
        lireinconnue(algebre.listevar, variables.back(), k);
    }
    std::vector<equation> equations(1);
    for (int32_t k = 1; k <= nbequations; ++k) {
        equations.emplace_back();
        lireequation(systeme, equations.back().gauche, equations.back().droite, k);
    }
    ecrireligne("syst\x8Ame de " + texteentier(nbequations) + " \x82quations \x85 " +
                texteentier(nbinconnues) + " inconnues");

    // Elimination: the first equation solved for a variable is its pivot; the
    // later equations solved for it keep the difference of the two values.
    std::vector<pivot> pivots;
    std::vector<bool> utilisee(equations.size(), false);
    for (int32_t v = 1; v <= nbinconnues; ++v) {
        for (int32_t i = 1; i <= nbequations; ++i) {
            if (utilisee[i]) continue;
            std::string variable = variables[v], facteur;
            equation& ei = equations[i];
            if (factoriser(ei.gauche, variable, ei.droite, facteur) != 0) continue;
            utilisee[i] = true;
            pivots.push_back({v, i});
            for (int32_t j = i + 1; j <= nbequations; ++j) {
                if (utilisee[j]) continue;
                std::string autre = variables[v];
                equation& ej = equations[j];
                if (factoriser(ej.gauche, autre, ej.droite, facteur) != 0) continue;
                ej.gauche.clear();
                ej.droite = ajouterexpr(ej.droite, moinsexpr(ei.droite));
            }
        }
    }

    // The pivots, last first, give the variables' values; every other
    // equation is a condition on the data.
    std::reverse(pivots.begin(), pivots.end());
    algebre.listevar.clear();
    algebre.nbinconnues = 0;
    resultat.clear();
    int32_t k = 0;
    for (const pivot& p : pivots) {
        ++k;
        const std::string& variable = variables[p.variable];
        algebre.listevar += ":" + texteentier(k) + variable;
        ++algebre.nbinconnues;
        resultat += ":" + texteentier(k) + variable + "=" + equations[p.equation].droite;
    }
    for (int32_t i = 1; i <= nbequations; ++i) {
        if (utilisee[i]) continue;
        ++k;
        // Eliminating a variable leaves 0 = D; with no variable the equation
        // is still G = D.
        const equation& e = equations[i];
        std::string condition =
            e.gauche.empty() ? e.droite : ajouterexpr(e.gauche, moinsexpr(e.droite));
        resultat += ":" + texteentier(k) + condition + "=0";
        reduireexpr(condition);
        if (numerique(condition)) {
            monome m = analysermono(condition);
            if (m.numerateur != 0.0f) {
                ecrireligne("syst\x8Ame impossible");
                return 1;
            }
            // A redundant equation leaves a variable free only when there
            // are fewer pivots than variables.
            if (static_cast<int32_t>(pivots.size()) < nbinconnues)
                ecrireligne("syst\x8Ame ind\x82termin\x82");
        } else {
            ecrireligne("condition n\x82" "cessaire d'existence " + condition + " = 0");
        }
    }
    resultat += ":";
    algebre.listevar += ":";
    return 0;
}

int32_t resoudre(const std::string& systeme, std::string& resultat) {
    std::string premier, second;
    if (resoudresysteme(systeme, premier) != 0) {
        resultat = premier;
        return 1;
    }
    if (resoudresysteme(premier, second) != 0) {
        resultat = second;
        return 1;
    }
    resultat = ":";
    for (int32_t k = 1; k <= algebre.nbequations; ++k) {
        std::string gauche, droite;
        lireequation(second, gauche, droite, k);
        resultat += gauche + "=" + droite + ":";
    }
    return 0;
}
