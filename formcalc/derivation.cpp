// Derivative with respect to one variable and total differential, by the
// product rule applied one factor per pass.
//
// The factors already differentiated are marked beside the text (one flag
// per byte), never by changing the bytes, so that any typed character stays
// what it is. In a total differential the differential of a letter x is kept
// as the byte x - 96 until `ecriremarques` writes it as X.
#include "formcalc.h"

#include <array>
#include <string_view>

namespace {

const char DELTA = '\xEB';

bool dans(char c, std::string_view ensemble) { return c != '\0' && ensemble.find(c) != std::string_view::npos; }

bool signe(const std::string& t) { return !t.empty() && (t[0] == '+' || t[0] == '-'); }

// Symbols whose argument is being derived.
std::array<bool, MAXSYMB> encours{}, encoursgeneral{};

// The term of one pass: the text around the factor marked in this pass.
struct Terme {
    std::string avant, apres;
    bool marque = false;
    unsigned char facteur = 0;
};

// Marks the next factor of the carry and builds the pass's term, the marks
// of earlier passes written as their factors again.
Terme passe(const std::string& porteur, std::vector<bool>& marques) {
    Terme t;
    std::string* cible = &t.avant;
    std::vector<bool> nouvelles = marques;
    bool drapeau = true;
    for (std::size_t i = 0; i < porteur.size(); ++i) {
        const char c = porteur[i];
        if (marques[i]) {
            *cible += c;
            continue;
        }
        if (dans(c, "+-*/0123456789.") || !drapeau) {
            *cible += c;
            if (c == '+' || c == '-') drapeau = true;
            continue;
        }
        nouvelles[i] = true;
        drapeau = false;
        const char prec = i > 0 ? porteur[i - 1] : '\0';
        if (t.marque) {
            *cible += c;
        } else if (i == 0 || prec == '+' || prec == '-' || prec == '*') {
            t.marque = true;
            t.facteur = static_cast<unsigned char>(c);
            cible = &t.apres;
        } else if (prec == '/') {
            t.avant += std::string("-") + c + "/" + c + "*";
            t.marque = true;
            t.facteur = static_cast<unsigned char>(c);
            cible = &t.apres;
        } else {
            *cible += c;
        }
    }
    marques = nouvelles;
    return t;
}

// Whether every factor of the carry has been differentiated: any byte, a
// letter of the code page included, is a factor until it is marked.
bool toutmarque(const std::string& porteur, const std::vector<bool>& marques) {
    for (std::size_t i = 0; i < porteur.size(); ++i)
        if (!marques[i] && !dans(porteur[i], "+-*/0123456789.")) return false;
    return true;
}

// A new general symbol; -1 (after the box) when the table is full.
int32_t nouveaugeneral(const std::string& nom, const std::string& liste, bool variable) {
    for (int32_t j = 0; j < calcul.nbsymbgeneral && j < MAXSYMB; ++j) {
        if (calcul.nomsymbgeneral[j] == nom && calcul.argsymbgeneral[j] == liste &&
            calcul.variablegeneral[j] == variable && !calcul.appelgeneral[j] && calcul.evalgeneral[j] == 0)
            return j;
    }
    if (calcul.nbsymbgeneral >= MAXSYMB) {
        refuserunefois("trop de fonctions ou de parenth\x8ases");
        return -1;
    }
    const int32_t k = calcul.nbsymbgeneral++;
    calcul.nomsymbgeneral[k] = nom;
    calcul.argsymbgeneral[k] = liste;
    calcul.variablegeneral[k] = variable;
    calcul.appelgeneral[k] = false;
    calcul.evalgeneral[k] = 0;
    return k;
}

// A group symbol for the derivative of the function of group symbol i.
int32_t creerderivee(int32_t i) {
    tracer("", "");
    const std::string& nom = calcul.nomsymb[i];
    std::string derive;
    if (nom == "exp")
        derive = "exp";
    else if (nom == "log")
        derive = "1/";
    else if (nom == "ch")
        derive = "sh";
    else if (nom == "sh")
        derive = "ch";
    else if (nom == "sin")
        derive = "cos";
    else if (nom == "cos")
        derive = "-sin";
    else
        derive = std::string(1, DELTA) + nom;
    for (int32_t j = 0; j < calcul.nbsymb && j < MAXSYMB; ++j) {
        if (calcul.nomsymb[j] == derive && calcul.argsymb[j] == calcul.argsymb[i] && !calcul.echec[j]) {
            tracer(TITRE_RESULTAT, derive);
            return j;
        }
    }
    if (calcul.nbsymb >= MAXSYMB) {
        refuserunefois("trop de fonctions ou de parenth\x8ases");
        return -1;
    }
    const int32_t k = calcul.nbsymb++;
    calcul.nomsymb[k] = derive;
    calcul.argsymb[k] = calcul.argsymb[i];
    calcul.echec[k] = false;
    tracer(TITRE_RESULTAT, derive);
    return k;
}

// q times the term built around the replaced mark.
std::string combiner(const std::string& q, const std::string& avant, const std::string& milieu,
                     const std::string& apres) {
    // A term's sign and a negative factor make one sign: a sign pair would
    // cut the monomial in two.
    std::string corps = avant;
    if (!corps.empty() && signe(milieu) && (corps.back() == '+' || corps.back() == '-')) {
        corps.back() = corps.back() == milieu[0] ? '+' : '-';
        corps += milieu.substr(1);
    } else {
        corps += milieu;
    }
    corps += apres;
    const std::string qq = argumentecrit(q);
    if (qq == "1") return corps;
    if (testmono(q) == 1) return q + "*" + corps;
    std::string suite = corps;
    if (!suite.empty() && suite[0] == '+') suite.erase(0, 1);
    return "(" + q + ")*" + suite;
}

// The derivative (`total` false, with respect to v) or the differential of
// the factor marked in a term; empty when it is 0.
std::string deriverfacteur(unsigned char v, const Terme& t, bool total) {
    if (!t.marque) return std::string();
    const unsigned char f = t.facteur;
    if (!total && f == v) return t.avant + "1" + t.apres;
    if (total && f >= 'a' && f <= 'z') return t.avant + static_cast<char>(f - 96) + t.apres;
    const int32_t k = indice(f);
    if (k >= 0 && k < calcul.nbsymb) {
        if (!total && testvarisymb(v, k) != 1) return std::string();
        // A group that holds its own byte (a typed character of the same
        // code) is not derived again inside itself.
        if (encours[k]) return std::string();
        std::string q = calcul.argsymb[k];
        encours[k] = true;
        if (total)
            difftotal(q);
        else
            deriverpoly(v, q);
        encours[k] = false;
        if (q == "0") return std::string();
        if (calcul.nomsymb[k].empty()) return combiner(q, t.avant, "1", t.apres);
        const int32_t d = creerderivee(k);
        if (d < 0) return std::string();
        return combiner(q, t.avant, std::string(1, static_cast<char>(128 + d)), t.apres);
    }
    const int32_t g = indicegeneral(f);
    if (g >= 0 && g < calcul.nbsymbgeneral && g < MAXSYMB) {
        if (!total && testvarigeneral(v, g) != 1) return std::string();
        if (calcul.variablegeneral[g]) {
            if (!total) return std::string();
            const int32_t d = nouveaugeneral(std::string(), std::string(1, DELTA) + calcul.argsymbgeneral[g], true);
            if (d < 0) return std::string();
            return t.avant + static_cast<char>(179 + d) + t.apres;
        }
        std::string a1, a2, a3;
        const int32_t n = separersymb(g, a1, a2, a3);
        std::string exposant = argumentecrit(a1);
        if (calcul.nomsymbgeneral[g] == "puis" && n == 2 && !exposant.empty() && testnombre(exposant) &&
            exposantborne(exposant) && calculernombre(exposant) == 1 && !encoursgeneral[g]) {
            // The power rule: n*puis[n-1;u] times the derivative of u.
            std::string moinsun = exposant + "-1";
            calculernombre(moinsun);
            std::string q = a2;
            encoursgeneral[g] = true;
            if (total)
                difftotal(q);
            else
                deriverpoly(v, q);
            encoursgeneral[g] = false;
            if (q == "0" || exposant == "0") return std::string();
            std::string milieu = exposant;
            if (moinsun != "0") {
                const int32_t d = nouveaugeneral("puis", moinsun + ";" + a2, false);
                if (d < 0) return std::string();
                milieu += "*" + std::string(1, static_cast<char>(179 + d));
            }
            return combiner(q, t.avant, milieu, t.apres);
        }
        const int32_t d = nouveaugeneral(std::string(1, DELTA) + calcul.nomsymbgeneral[g], calcul.argsymbgeneral[g],
                                         false);
        if (d < 0) return std::string();
        return t.avant + static_cast<char>(179 + d) + t.apres;
    }
    return std::string();
}

// Whether a text depends on v, through every level of the symbols it holds;
// each symbol is looked through once.
struct Visites {
    std::array<bool, MAXSYMB> groupes{}, generaux{};
};

bool dependde(unsigned char v, const std::string& texte, Visites& vus);

bool dependgroupe(unsigned char v, int32_t i, Visites& vus) {
    if (i < 0 || i >= MAXSYMB || i >= calcul.nbsymb || vus.groupes[i]) return false;
    vus.groupes[i] = true;
    return dependde(v, calcul.argsymb[i], vus);
}

bool dependgeneral(unsigned char v, int32_t k, Visites& vus) {
    if (k < 0 || k >= MAXSYMB || k >= calcul.nbsymbgeneral || vus.generaux[k]) return false;
    vus.generaux[k] = true;
    if (calcul.variablegeneral[k] || calcul.evalgeneral[k] != 0) return false;
    return dependde(v, calcul.argsymbgeneral[k], vus);
}

bool dependde(unsigned char v, const std::string& texte, Visites& vus) {
    for (char c : texte) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == v) return true;
        if (dependgroupe(v, indice(u), vus)) return true;
        if (dependgeneral(v, indicegeneral(u), vus)) return true;
    }
    return false;
}

// The product rule over one monomial: up to 10 passes.
int32_t regleproduit(unsigned char v, std::string& texte, bool total) {
    std::string porteur = texte;
    std::vector<bool> marques(porteur.size(), false);
    std::string somme;
    for (int32_t n = 1;; ++n) {
        if (n == 11) {
            // The terms made so far are no derivative: no result is given.
            if (!calcul.refus) {
                calcul.refus = 1;
                calcul.traceactive = 1;
                tracer("remarque", "je ne calcule pas la d\x82riv\x82" "e d'un produit de plus de 10 facteurs");
            }
            texte = somme;
            return 0;
        }
        const Terme t = passe(porteur, marques);
        std::string terme = deriverfacteur(v, t, total);
        if (total && n == 1) {
            somme = terme;
            if (toutmarque(porteur, marques)) break;
            continue;
        }
        if (!terme.empty()) {
            if (!total) simplifiertoutpoly(terme);
            if (!signe(terme)) somme += '+';
            somme += terme;
            if (troplong(somme)) {
                texte = "0";
                return 0;
            }
            simplifiertoutpoly(somme);
        }
        if (toutmarque(porteur, marques)) break;
    }
    texte = somme;
    tracer(TITRE_RESULTAT, texte);
    return 1;
}

// Whether an argument of a symbol is being derived (a chain rule).
bool imbrique() {
    for (int32_t k = 0; k < MAXSYMB; ++k)
        if (encours[k] || encoursgeneral[k]) return true;
    return false;
}

// A monomial that divides by zero has no derivative: the box says so, and a
// derivative that would lose the division (its factors free of the
// variable, or a zero divisor derived away) keeps the monomial as it stands.
// Inside a symbol's argument nothing is kept: the monomial that holds the
// symbol is itself one that divides by zero.
int32_t deriverindefini(unsigned char v, std::string& texte, bool total) {
    if (imbrique() || !divisionparzero(texte)) return regleproduit(v, texte, total);
    signalerdivisionparzero();
    const std::string monome = texte;
    const int32_t r = regleproduit(v, texte, total);
    if (!divisionparzero(texte)) texte = monome;
    return r;
}

}  // namespace

int32_t testvarisymb(unsigned char v, int32_t i) {
    Visites vus;
    return dependgroupe(v, i, vus) ? 1 : 0;
}

int32_t testvarigeneral(unsigned char v, int32_t k) {
    Visites vus;
    return dependgeneral(v, k, vus) ? 1 : 0;
}

int32_t deriverfon(int32_t i) {
    if (i < 0 || i >= MAXSYMB) return 0;
    return creerderivee(i) >= 0 ? 1 : 0;
}

int32_t derivermono(unsigned char v, std::string& texte) {
    tracer("", "");
    if (testnombre(texte) == 1) {
        texte = "0";
        return 1;
    }
    return deriverindefini(v, texte, false);
}

int32_t deriverpoly(unsigned char v, std::string& texte) {
    // A variable typed as a byte of the symbol codes would be taken for a
    // group or a general function.
    if (!verifiervariable(v)) return 0;
    simplifiertoutpoly(texte);
    if (testnombre(texte) == 1) {
        texte = "0";
        return 1;
    }
    std::string t = texte;
    if (t.size() == 1 || signe(t)) t = "+1*" + t;
    std::string somme;
    for (std::string m : decoupermonomes(t)) {
        derivermono(v, m);
        if (!m.empty() && !signe(m)) somme += '+';
        somme += m;
        if (troplong(somme)) return 0;
        simplifiertoutpoly(somme);
    }
    if (somme.empty()) somme = "0";
    texte = somme;
    tracer(TITRE_RESULTAT, texte);
    return 1;
}

int32_t difftotalmono(std::string& texte) {
    tracer("", "");
    if (testnombre(texte) == 1) {
        texte = "0";
        return 1;
    }
    if (texte.size() == 1 && !divisionparzero(texte)) {
        Terme t;
        t.marque = true;
        t.facteur = static_cast<unsigned char>(texte[0]);
        texte = deriverfacteur(0, t, true);
        if (texte.empty()) texte = "0";
        return 1;
    }
    if (!signe(texte)) texte = "+1*" + texte;
    return deriverindefini(0, texte, true);
}

int32_t difftotal(std::string& texte) {
    tracer("", "");
    simplifiertoutpoly(texte);
    if (testnombre(texte) == 1) {
        texte = "0";
        return 1;
    }
    if (texte.size() == 1) {
        // A differential of 0 comes back empty from the product rule.
        difftotalmono(texte);
        if (texte.empty()) texte = "0";
        return 1;
    }
    std::string somme;
    for (std::string m : decoupermonomes(texte)) {
        difftotalmono(m);
        // A result written without its sign is still a term of its own.
        if (!somme.empty() && !m.empty() && !signe(m)) somme += '+';
        somme += m;
        if (troplong(somme)) return 0;
        simplifiertoutpoly(somme);
    }
    if (somme.empty()) somme = "0";
    texte = somme;
    tracer(TITRE_RESULTAT, texte);
    return 1;
}

void ecriremarques(std::string& texte) {
    for (char& c : texte) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 1 && u <= 26) c = static_cast<char>('A' + u - 1);
    }
}
