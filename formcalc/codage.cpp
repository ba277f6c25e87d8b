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
                refuser("*/ et /* n'ont pas de sens");
                return false;
            } else if ((c == '-' && suivant == '+') || (c == '+' && suivant == '-')) {
                sortie += '-';
                ++i;
            } else if (c == '-' && suivant == '-') {
                sortie += '+';
                ++i;
            } else if (c == suivant && c != '.') {
                // A doubled operator is one; two points are no number and
                // stay to be refused.
            } else {
                sortie += c;
            }
        } else {
            sortie += c;
        }
        if (profondeur < 0) {
            refuser("trop de parenth\x8ases fermantes \x85 la position " + std::to_string(i + 1));
            return false;
        }
    }
    if (profondeur != 0) {
        refuser("parenth\x8ases manquantes");
        return false;
    }
    return true;
}

const char* const PARENTHESES_MANQUANTES = "parenth\x8ases manquantes";
const char* const CROCHET_MANQUANT = "crochet droit manquant dans un nom de fonction g\x82n\x82rale";

// Bytes the calculator uses as its own codes: group and general symbols, and
// the differentials of letters while a total differential is formed.
bool octetreserve(unsigned char c) { return (c >= 1 && c <= 26) || indice(c) >= 0 || indicegeneral(c) >= 0; }

// An expression is written in printable ASCII: a control byte or a byte of
// the code page would be read as a letter by one operation and as a code or
// a separator by another.
bool octetetranger(unsigned char c) { return c < 32 || c >= 127; }

// The factor that begins at `debut`: up to an operator, ";" or a closing
// bracket outside the parentheses and brackets it opens.
std::string facteurdepuis(const std::string& texte, std::size_t debut) {
    int profondeur = 0;
    std::size_t fin = debut;
    for (; fin < texte.size(); ++fin) {
        const char c = texte[fin];
        if (c == '(' || c == '[') ++profondeur;
        if ((c == ')' || c == ']') && profondeur-- == 0) break;
        if (profondeur == 0 && dans(c, "+-*/;")) break;
    }
    return texte.substr(debut, fin - debut);
}

// A factor that begins like a number but is none (1x, 1.2.3, 1e4, 2(x+1)):
// the box of a list that is no product of numbers, captioned by the factor.
bool refusernombre(const std::string& facteur) {
    if (calcul.refus) return false;
    calcul.refus = 1;
    calcul.traceactive = 1;
    tracer(facteur, "pas un produit de nombre");
    return false;
}

// Whether the text between two positions holds nothing but signs.
bool vide(const std::string& texte, std::size_t debut, std::size_t fin) {
    for (std::size_t i = debut; i < fin; ++i)
        if (texte[i] != '+' && texte[i] != '-') return false;
    return true;
}

// The word that ends just before `fin` (the name of a bracket part).
std::string motavant(const std::string& texte, std::size_t fin) {
    std::size_t debut = fin;
    while (debut > 0 && !dans(texte[debut - 1], "+-*/.()[];")) --debut;
    return texte.substr(debut, fin - debut);
}

struct Ouvrant {
    char c;
    std::size_t position;
    std::string nom;         // of a bracket part
    int arguments = 1;       // of a bracket part, so far
    std::size_t debutargument = 0;
};

// A bracket part's argument that ends at `fin` must hold something.
bool argumentplein(const std::string& texte, const Ouvrant& o, std::size_t fin) {
    return !vide(texte, o.debutargument, fin) || refuserunefois("argument vide");
}

}  // namespace

bool verifiervariable(unsigned char v) {
    if (octetreserve(v))
        return refuserunefois("le caract\x8are de code " + std::to_string(v) +
                              " est r\x82serv\x82 au codage des fonctions et des parenth\x8ases");
    if (octetetranger(v))
        return refuserunefois("le caract\x8are de code " + std::to_string(v) + " n'a pas de sens dans une expression");
    return true;
}

bool verifierlettre(unsigned char v) {
    if ((v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z')) return true;
    return refuserunefois("la variable doit \x88tre une lettre");
}

bool verifierligne(const std::string& ligne) {
    for (char c : ligne)
        if (!verifiervariable(static_cast<unsigned char>(c))) return false;
    return true;
}

bool verifierexpression(const std::string& texte) {
    if (calcul.refus) return false;
    // The empty expression (signs alone) stands for 0.
    if (texte.find_first_not_of("+-") == std::string::npos) return true;
    std::vector<Ouvrant> pile;
    bool mot = false;  // inside a word: a name or a general variable
    const std::size_t n = texte.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = texte[i];
        const unsigned char u = static_cast<unsigned char>(c);
        const char p = i > 0 ? texte[i - 1] : '\0';
        const char s = i + 1 < n ? texte[i + 1] : '\0';
        if (!verifiervariable(u)) return false;
        if (c == '(' || c == '[') {
            Ouvrant o{c, i, std::string(), 1, 0};
            if (c == '[') {
                o.nom = motavant(texte, i);
                o.debutargument = i + 1;
            }
            pile.push_back(o);
            mot = false;
            continue;
        }
        if (c == ')' || c == ']' || (c == ';' && !pile.empty() && pile.back().c == '[')) {
            if (pile.empty() && c == ')')
                return refuserunefois("trop de parenth\x8ases fermantes \x85 la position " + std::to_string(i + 1));
            if (pile.empty()) return refuserunefois("crochet gauche manquant dans un nom de fonction g\x82n\x82rale");
            Ouvrant& o = pile.back();
            if (c == ')' && o.c != '(') return refuserunefois(CROCHET_MANQUANT);
            if (c == ']' && o.c != '[') return refuserunefois(PARENTHESES_MANQUANTES);
            if (c == ')' && vide(texte, o.position + 1, i)) return refuserunefois("argument vide");
            if (c != ')' && !argumentplein(texte, o, i)) return false;
            if (c == ';') {
                ++o.arguments;
                o.debutargument = i + 1;
                mot = false;
                continue;
            }
            if (c == ']' && o.arguments > 3) return refuserunefois("trop d'arguments");
            if (c == ']' && o.nom == "puis" && o.arguments != 2)
                return refuserunefois("puis demande deux arguments : l'exposant et la base");
            pile.pop_back();
            // What follows a group or a bracket part is an operator or a
            // closing, never a factor written against it.
            if (s != '\0' && !dans(s, "+-*/)];"))
                return refuserunefois("op\x82rateur manquant \x85 la position " + std::to_string(i + 2));
            mot = false;
            continue;
        }
        if (dans(c, "+-*/")) {
            if ((c == '*' && s == '/') || (c == '/' && s == '*')) return refuserunefois("*/ et /* n'ont pas de sens");
            if ((c == '*' || c == '/') && (p == '\0' || dans(p, "([;+-")))
                return refuserunefois(std::string("terme manquant avant ") + c);
            if (s == '\0' || dans(s, ")];")) return refuserunefois(std::string("terme manquant apr\x8as ") + c);
            mot = false;
            continue;
        }
        if (!mot && (dans(c, "0123456789."))) {
            // A number: digits with at most one point, then an operator or a
            // closing.
            std::size_t j = i;
            while (j < n && dans(texte[j], "0123456789.")) ++j;
            if (!estnombre(texte.substr(i, j - i)) || (j < n && !dans(texte[j], "+-*/)];")))
                return refusernombre(facteurdepuis(texte, i));
            i = j - 1;
            continue;
        }
        // A point ends a word: a number written against a name (x.5).
        if (c == '.') return refusernombre(facteurdepuis(texte, i - (i > 0 ? motavant(texte, i).size() : 0)));
        mot = true;
    }
    if (!pile.empty()) return refuserunefois(pile.back().c == '(' ? PARENTHESES_MANQUANTES : CROCHET_MANQUANT);
    return true;
}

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

namespace {

// The "]" that closes the "[" at `ouvre`, or npos.
std::size_t crochetfermant(const std::string& texte, std::size_t ouvre) {
    int profondeur = 0;
    for (std::size_t i = ouvre; i < texte.size(); ++i) {
        if (texte[i] == '[') ++profondeur;
        if (texte[i] == ']' && --profondeur == 0) return i;
    }
    return std::string::npos;
}

// The arguments of a bracket part: split at each ";" that stands outside the
// parentheses and brackets of the arguments themselves.
std::vector<std::string> arguments(const std::string& liste) {
    std::vector<std::string> r(1);
    int profondeur = 0;
    for (char c : liste) {
        if (c == '(' || c == '[') ++profondeur;
        if ((c == ')' || c == ']') && profondeur > 0) --profondeur;
        if (c == ';' && profondeur == 0)
            r.emplace_back();
        else
            r.back() += c;
    }
    return r;
}

int32_t codergeneraux(std::string& texte) {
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
        // part runs to the "]" that closes it.
        std::size_t j = i;
        std::size_t crochet = std::string::npos;
        while (j < n) {
            if (texte[j] == '[') {
                const std::size_t ferme = crochetfermant(texte, j);
                if (ferme == std::string::npos) {
                    refuserunefois(CROCHET_MANQUANT);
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
        // General names inside the brackets are coded first, each argument
        // on its own, so that they take the entries before this one.
        std::string liste;
        if (genre == 1) {
            const std::vector<std::string> args = arguments(texte.substr(crochet + 1, j - 1 - (crochet + 1)));
            for (std::size_t a = 0; a < args.size(); ++a) {
                std::string arg = args[a];
                if (codergeneraux(arg) == 0) return 0;
                if (a > 0) liste += ';';
                liste += arg;
            }
        }
        const int32_t k = calcul.nbsymbgeneral;
        if (k >= MAXSYMB) {
            // Names left uncoded would be read as products of letters.
            refuserunefois("trop de fonctions ou de parenth\x8ases");
            return 0;
        }
        calcul.appelgeneral[k] = (genre == 2);
        calcul.variablegeneral[k] = (genre == 3);
        calcul.evalgeneral[k] = 0;
        if (genre == 1) {
            calcul.argsymbgeneral[k] = liste;
            calcul.nomsymbgeneral[k] = std::string();
            simplifiersymbgeneral(k);
            calcul.nomsymbgeneral[k] = texte.substr(i, crochet - i);
            std::string a1, a2, a3;
            if (calcul.nomsymbgeneral[k] == "puis" && separersymb(k, a1, a2, a3) >= 2 && !exposantborne(a1))
                return 0;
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

}  // namespace

int32_t saisirsymbgeneral(std::string& texte) {
    // A text that is no expression is not coded: the request is refused.
    if (!verifierexpression(texte)) return 0;
    return codergeneraux(texte);
}

int32_t saisirsymb(std::string& texte) {
    if (texte.find('(') == std::string::npos) {
        simplifiertoutpoly(texte);
        return 1;
    }
    if (texte.find(')') == std::string::npos) {
        refuserunefois(PARENTHESES_MANQUANTES);
        return 0;
    }
    if (texte[0] != '+' && texte[0] != '-') {
        if (!remettre(texte, "+" + texte)) return 0;
    }
    for (;;) {
        const int32_t i = calcul.nbsymb;
        if (i >= MAXSYMB) {
            // Groups left in parentheses would be taken as products.
            refuserunefois("trop de fonctions ou de parenth\x8ases");
            return 0;
        }
        const std::size_t ferme = texte.find(')');
        const std::size_t ouvre = texte.rfind('(', ferme);
        if (ouvre == std::string::npos) {
            refuserunefois(PARENTHESES_MANQUANTES);
            return 0;
        }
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
