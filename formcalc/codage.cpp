// Typed input made ready for the engine: normalisation, then general names
// and parenthesised groups coded as one-byte symbols.
#include "formcalc.h"

#include <string_view>

namespace {

bool dans(char c, std::string_view ensemble) { return ensemble.find(c) != std::string_view::npos; }

bool pairedesignes(const std::string& t) {
    return t.find("+-") != std::string::npos || t.find("-+") != std::string::npos ||
           t.find("++") != std::string::npos || t.find("--") != std::string::npos;
}

// One pass of `normaliser`: false after an error (box shown).
bool passenormaliser(const std::string& texte, std::string& sortie) {
    sortie.clear();
    int profondeur = 0;
    const std::size_t n = texte.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = texte[i];
        const char suivant = i + 1 < n ? texte[i + 1] : '\0';
        if (c == '(') {
            ++profondeur;
            sortie += c;
        } else if (c == ')') {
            --profondeur;
            sortie += c;
        } else if (c == ' ') {
        } else if (dans(c, "+-*/.")) {
            if ((c == '/' && suivant == '*') || (c == '*' && suivant == '/')) {
                signalererreur("*/ et /* n'ont pas de sens");
                return false;
            } else if ((c == '-' && suivant == '+') || (c == '+' && suivant == '-')) {
                sortie += '-';
                ++i;
            } else if (c == '-' && suivant == '-') {
                sortie += '+';
                ++i;
            } else if (c == suivant) {
            } else {
                sortie += c;
            }
        } else {
            sortie += c;
        }
        if (profondeur < 0) {
            signalererreur("trop de parenth\x8ases fermantes \x85 la position " + std::to_string(i + 1));
            return false;
        }
    }
    if (profondeur != 0) {
        signalererreur("parenth\x8ases manquantes");
        return false;
    }
    return true;
}

}  // namespace

std::string sansblancs(const std::string& texte) {
    std::string r;
    for (char c : texte)
        if (c != ' ') r += c;
    return r;
}

int32_t normaliser(std::string& texte) {
    for (;;) {
        std::string sortie;
        if (!passenormaliser(texte, sortie)) return 0;
        texte = sortie;
        if (!pairedesignes(texte)) return 1;
    }
}

int32_t saisirsymbgeneral(std::string& texte) {
    std::string sortie;
    std::size_t i = 0;
    const std::size_t n = texte.size();
    while (i < n) {
        const char c = texte[i];
        if (dans(c, "+-*/.0123456789()")) {
            sortie += c;
            ++i;
            continue;
        }
        // A word: up to an operator, a point or a parenthesis; a bracket
        // part runs to the first "]".
        std::size_t j = i;
        std::size_t crochet = std::string::npos;
        while (j < n) {
            if (texte[j] == '[') {
                std::size_t ferme = texte.find(']', j + 1);
                if (ferme == std::string::npos) {
                    signalererreur("crochet droit manquant dans un nom de fonction g\x82n\x82rale");
                    return 0;
                }
                crochet = j;
                j = ferme + 1;
                break;
            }
            if (dans(texte[j], "+-*/.()")) break;
            ++j;
        }
        const std::string mot = texte.substr(i, j - i);
        const bool suiviparenthese = j < n && texte[j] == '(';
        int genre = 0;  // 1 bracketed, 2 named function, 3 general variable
        if (crochet != std::string::npos)
            genre = 1;
        else if (testnomgeneral(mot) && suiviparenthese)
            genre = 2;
        else if (testnomgeneral(mot))
            genre = 3;
        if (genre == 0) {
            sortie += mot;
            i = j;
            continue;
        }
        const int32_t k = calcul.nbsymbgeneral;
        if (k >= MAXSYMB) {
            signalererreur("trop de fonctions ou de parenth\x8ases");
            return 0;
        }
        calcul.appelgeneral[k] = (genre == 2);
        calcul.variablegeneral[k] = (genre == 3);
        calcul.evalgeneral[k] = 0;
        if (genre == 1) {
            calcul.argsymbgeneral[k] = texte.substr(crochet + 1, j - 1 - (crochet + 1));
            calcul.nomsymbgeneral[k] = std::string();
            simplifiersymbgeneral(k);
            calcul.nomsymbgeneral[k] = texte.substr(i, crochet - i);
        } else if (genre == 2) {
            calcul.nomsymbgeneral[k] = mot;
            calcul.argsymbgeneral[k].clear();
        } else {
            calcul.argsymbgeneral[k] = mot;
            calcul.nomsymbgeneral[k].clear();
        }
        int32_t octet = 179 + k;
        bool reutilise = false;
        if (k > 0) {
            int32_t egal = comparersymbgeneralpoly(k, sortie);
            if (egal != k) {
                octet = 179 + egal;
                reutilise = true;
            }
        }
        if (!reutilise) calcul.nbsymbgeneral = k + 1;
        sortie += static_cast<char>(octet);
        i = j;
    }
    texte = sortie;
    tracer(TITRE_RESULTAT, texte);
    return 1;
}

int32_t saisirsymb(std::string& texte) {
    if (texte.find('(') == std::string::npos) {
        simplifiertoutpoly(texte);
        return 1;
    }
    if (texte.find(')') == std::string::npos) return 0;
    if (texte[0] != '+' && texte[0] != '-') {
        if (!remettre(texte, "+" + texte)) return 0;
    }
    for (;;) {
        const int32_t i = calcul.nbsymb;
        if (i >= MAXSYMB) {
            signalererreur("trop de fonctions ou de parenth\x8ases");
            return 0;
        }
        const std::size_t ferme = texte.find(')');
        const std::size_t ouvre = texte.rfind('(', ferme);
        if (ouvre == std::string::npos) return 0;
        const std::string argument = texte.substr(ouvre + 1, ferme - ouvre - 1);
        const std::string reste = texte.substr(ferme + 1);
        std::size_t debutnom = ouvre;
        while (debutnom > 0 && !dans(texte[debutnom - 1], "+-*/.0123456789(")) --debutnom;
        const std::string prefixe = texte.substr(0, debutnom);
        // A general symbol of a named function (log10) lends its name.
        std::string nom;
        for (std::size_t p = debutnom; p < ouvre; ++p) {
            const int32_t g = indicegeneral(static_cast<unsigned char>(texte[p]));
            if (g >= 0 && g < calcul.nbsymbgeneral && g < MAXSYMB && calcul.appelgeneral[g])
                nom += calcul.nomsymbgeneral[g];
            else
                nom += texte[p];
        }
        calcul.nomsymb[i] = nom;
        calcul.argsymb[i] = argument;
        calcul.echec[i] = false;
        calculersymb(i);
        if (!calcul.echec[i]) simplifiertoutpoly(calcul.argsymb[i]);
        int32_t octet = 128 + i;
        bool reutilise = false;
        if (i > 0) {
            const int32_t egal = comparersymbpoly(i, texte);
            if (egal != i) {
                octet = 128 + egal;
                reutilise = true;
            }
        }
        texte = prefixe + static_cast<char>(octet) + reste;
        if (!reutilise) calcul.nbsymb = i + 1;
        if (texte.find(')') == std::string::npos) return 1;
        tracer(TITRE_RESULTAT, texte);
    }
}

int32_t comparersymb(int32_t i, int32_t j) {
    if (i < 0 || j < 0 || i >= MAXSYMB || j >= MAXSYMB) return 0;
    if (!calcul.echec[i]) simplifierpoly(calcul.argsymb[i]);
    if (!calcul.echec[j]) simplifierpoly(calcul.argsymb[j]);
    return calcul.nomsymb[i] == calcul.nomsymb[j] && calcul.argsymb[i] == calcul.argsymb[j] &&
                   calcul.echec[i] == calcul.echec[j]
               ? 1
               : 0;
}

int32_t comparersymbgeneral(int32_t i, int32_t j) {
    if (i < 0 || j < 0 || i >= MAXSYMB || j >= MAXSYMB) return 0;
    simplifiersymbgeneral(i);
    simplifiersymbgeneral(j);
    return calcul.nomsymbgeneral[i] == calcul.nomsymbgeneral[j] &&
                   calcul.argsymbgeneral[i] == calcul.argsymbgeneral[j] &&
                   calcul.appelgeneral[i] == calcul.appelgeneral[j] &&
                   calcul.variablegeneral[i] == calcul.variablegeneral[j]
               ? 1
               : 0;
}

int32_t moinsarg(int32_t i) {
    if (i < 0 || i >= MAXSYMB) return 0;
    std::string& a = calcul.argsymb[i];
    std::string r = (a.empty() || (a[0] != '+' && a[0] != '-')) ? "-" : "";
    for (char c : a) r += c == '+' ? '-' : (c == '-' ? '+' : c);
    a = r;
    tracer(TITRE_RESULTAT, a);
    return 1;
}
