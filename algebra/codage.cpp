// Placeholder coding: function, parenthesis and bracket groups become one
// byte each, recorded with their name and argument in the process-wide
// tables; decoding writes them back; the identity letter is tidied in results.
#include <limits>

#include "algebre.h"

namespace {

// Turns each group into a one-byte letter so that the term arithmetic can treat sin(x) like a
// variable. coderexpr replaces bracket groups, then parentheses through codergroupe, innermost
// first, so a recorded argument may itself hold codes; decoderexpr therefore unfolds level by
// level. coder picks a scalar code (0xB4 to 0xCB) or a vector code (0xCC to 0xDF), and the name
// and argument go into `listefon` and `listearg` of the shared `algebre` record. Those tables must
// still hold the entries when a text is decoded.
const char* const CROCHET = "erreur : il manque un crochet droit dans l'expression ";
const char* const TROP_SCALAIRES = "erreur : il y a plus de 23 parenth\x8Ases ou fonctions scalaires";
const char* const TROP_VECTEURS =
    "erreur : il y a plus de 19 parenth\x8Ases ou fonctions \x85 valeurs vectorielles";
const char* const ARGUMENTS_SCALAIRE = "erreur : liste d'arguments trop longue";
const char* const ARGUMENTS_VECTEUR = "erreur : liste d'argument trop longue";
const char* const FONCTIONS = "erreur : liste de fonctions trop longue";

bool estcode(unsigned char c) { return c >= 0xB4 && c <= 0xDF; }

// The name written just before position `ouvrant`, read leftwards.
std::size_t debutnom(const std::string& t, std::size_t ouvrant, const char* arret) {
    std::size_t d = ouvrant;
    // A derivative's order is part of its name: "δx2(".
    std::size_t k = d;
    while (k > 0 && t[k - 1] >= '0' && t[k - 1] <= '9') --k;
    // Digits normally end a name, so the order of a derivative needs this test first: one
    // character preceded by byte 0xEB before the digits. In "3*δx2(" the digits start at 4 and the
    // name at 2, giving "δx2".
    if (k < d && k >= 2 && static_cast<unsigned char>(t[k - 2]) == 0xEB &&
        std::string(arret).find(t[k - 1]) == std::string::npos &&
        !estcode(static_cast<unsigned char>(t[k - 1])))
        d = k - 2;
    // Stops at an operator, a digit or a code, so "2sin(" yields "sin"; a variable written against
    // the name, as in "xsin(", becomes part of it.
    while (d > 0) {
        char c = t[d - 1];
        if (std::string(arret).find(c) != std::string::npos || estcode(static_cast<unsigned char>(c)))
            break;
        --d;
    }
    return d;
}

// The power written after a closing ")" or "]"; its digits are taken off `reste`.
int32_t lirepuissance(std::string& reste) {
    // No digits means power 1; a sign here starts the next term and is left in `reste`.
    if (reste.empty() || reste[0] == '+' || reste[0] == '-') return 1;
    if (reste[0] == '0') {
        reste.erase(0, 1);
        return 0;
    }
    if (reste[0] < '1' || reste[0] > '9') return 1;
    int64_t p = 0;
    std::size_t i = 0;
    for (; i < reste.size() && reste[i] >= '0' && reste[i] <= '9'; ++i) {
        p = p * 10 + (reste[i] - '0');
        // Tested at each digit, so `p` is at most 2147483647 before the next multiplication and
        // cannot overflow 64 bits.
        if (p > std::numeric_limits<int32_t>::max()) echouerexposant();
    }
    reste.erase(0, i);
    return static_cast<int32_t>(p);
}

// A group is vectorial when its argument does not commute or its name starts with a capital, which
// includes the identity name "I".
bool vectoriel(const std::string& nom, const std::string& arg) {
    return testcommutatif(arg) == 0 || (!nom.empty() && nom[0] >= 'A' && nom[0] <= 'Z');
}

uint8_t coder(const std::string& nom, std::string& arg) {
    return vectoriel(nom, arg) ? codervecteur(nom, arg) : coderscalaire(nom, arg);
}

// Looks for an issued code with the same name and argument.
int chercherpaire(const std::string& nom, const std::string& arg, int dernier) {
    for (int c = 0xB4; c <= dernier; ++c) {
        std::string n, a;
        if (chercherliste(static_cast<char>(c), algebre.listefon, n) != 0) continue;
        if (chercherliste(static_cast<char>(c), algebre.listearg, a) != 0) continue;
        // Reusing the code makes equal groups the same letter, so that sin(x)+sin(x) collects into
        // one term. 0 is free to mean "none" because it is no code.
        if (n == nom && a == arg) return c;
    }
    return 0;
}

// The ":" closing an entry also opens the next one, so chercherliste can look for ":" and the
// code. The table is held to 510 bytes.
void enregistrernom(uint8_t code, const std::string& nom) {
    std::string entree = std::string(1, static_cast<char>(code)) + nom + ":";
    if (algebre.listefon.size() + entree.size() > 510) echouer({FONCTIONS});
    algebre.listefon += entree;
}

}  // namespace

// Brings the argument to one form before the search, so that "+x" and "x" share a code; the
// caller's `arg` is changed too. Lists and matrix forms skip the collection, which would run
// across their separators.
uint8_t coderscalaire(const std::string& nom, std::string& arg) {
    if (arg.find_first_of(";,") == std::string::npos) reduireexpr(arg);
    oterplus(arg);
    if (int c = chercherpaire(nom, arg, algebre.codescalaire)) return static_cast<uint8_t>(c);
    // Reached only for a new pair, so repeated groups use up no code. 0xCB is the last scalar
    // code; the next byte belongs to the vectors.
    if (algebre.codescalaire >= 0xCB) echouer({TROP_SCALAIRES});
    ++algebre.codescalaire;
    uint8_t code = static_cast<uint8_t>(algebre.codescalaire);
    enregistrernom(code, nom);
    oterplus(arg);
    std::string entree = std::string(1, static_cast<char>(code)) + arg + ":";
    if (algebre.listearg.size() + entree.size() > 510) echouer({ARGUMENTS_SCALAIRE});
    algebre.listearg += entree;
    return code;
}

uint8_t codervecteur(const std::string& nom, std::string& arg) {
    if (arg.find_first_of(";,") == std::string::npos) reduireexpr(arg);
    oterplus(arg);
    if (int c = chercherpaire(nom, arg, algebre.codevecteur)) return static_cast<uint8_t>(c);
    if (algebre.codevecteur >= 0xDF) echouer({TROP_VECTEURS});
    ++algebre.codevecteur;
    uint8_t code = static_cast<uint8_t>(algebre.codevecteur);
    enregistrernom(code, nom);
    if (algebre.deuxplusvecteur) oterplus(arg);
    std::string entree = std::string(1, static_cast<char>(code)) + arg + ":";
    if (algebre.listearg.size() + entree.size() >= 510) echouer({ARGUMENTS_VECTEUR});
    algebre.listearg += entree;
    return code;
}

// Only power 0 changes anything: the group becomes I(1) or (1), which keeps its kind, scalar or
// not. The other powers are handed back for the caller to write.
int32_t lirecrochet(const std::string& texte, std::string& nom, std::string& arg,
                    int32_t puissance, std::string& resultat) {
    resultat = texte;
    if (puissance == 0) {
        nom = testcommutatif(arg) == 0 ? "I" : "";
        arg = "1";
        return 0;
    }
    return puissance;
}

// Replaces one group, the last one opened. `texte` is copied before `resultat` is assigned, so
// coderexpr can pass the same string for both and loop until no "(" is left.
int32_t codergroupe(const std::string& texte, std::string& nom, std::string& arg,
                    int32_t& puissance, std::string& resultat) {
    std::string r = texte;
    verifierparentheses(r);
    // After the last "(" there is no further opening, so the first ")" that follows closes it.
    // `fermant` is used untested: the balance has to be settled by verifierparentheses just above.
    std::size_t ouvrant = r.rfind('(');
    if (ouvrant == std::string::npos) {
        nom.clear();
        arg = r;
        resultat = r;
        return 0;
    }
    std::size_t d = debutnom(r, ouvrant, "+-*/()0123456789;,");
    nom = r.substr(d, ouvrant - d);
    std::string prefixe = r.substr(0, d);
    std::size_t fermant = r.find(')', ouvrant);
    arg = r.substr(ouvrant + 1, fermant - ouvrant - 1);
    std::string suffixe = r.substr(fermant + 1);
    puissance = lirepuissance(suffixe);
    if (nom.empty() || nom == "I") {
        // A bare group is expanded at once.
        std::string a = arg;
        if (reduireexpr(a) == 0) {
            // The power is worked into the argument, (x+1)2 being recorded as its expanded square,
            // hence the reset to 1. A list is refused by reduireexpr and keeps its power.
            arg = eleverexpr(a, puissance);
            puissance = 1;
            if (reduit(arg).empty()) {
                // One that comes to 0 is the factor 0 of its term.
                const bool avant =
                    !prefixe.empty() && std::string("*/+-([,;=").find(prefixe.back()) == std::string::npos;
                const bool apres =
                    !suffixe.empty() && std::string("*/+-)],;=").find(suffixe[0]) == std::string::npos;
                // The added "*" keep the 0 a separate factor: "3(x-x)y" becomes "3*0*y", not
                // "30y".
                resultat = prefixe + (avant ? "*0" : "0") + (apres ? "*" : "") + suffixe;
                return 0;
            }
        }
    }
    uint8_t code = coder(nom, arg);
    resultat = prefixe + static_cast<char>(code) + texteentier(puissance) + suffixe;
    return 0;
}

int32_t coderexpr(const std::string& texte, std::string& resultat) {
    std::string r = texte;
    bool crochets = false;
    // Each pass turns the innermost bracket group into one byte, so the loop ends. Parentheses
    // inside it are coded first, leaving an argument that reduireexpr can collect.
    while (r.find('[') != std::string::npos) {
        crochets = true;
        std::size_t ouvrant = r.rfind('[');
        std::size_t d = debutnom(r, ouvrant, "+-*/()[]0123456789;,");
        std::string nom = r.substr(d, ouvrant - d);
        std::string prefixe = r.substr(0, d);
        std::size_t fermant = r.find(']', ouvrant);
        if (fermant == std::string::npos) echouer({CROCHET + texte});
        std::string arg = r.substr(ouvrant + 1, fermant - ouvrant - 1);
        std::string suffixe = r.substr(fermant + 1);
        int32_t puissance = lirepuissance(suffixe);
        while (arg.find('(') != std::string::npos) {
            std::string n, a;
            int32_t p = 1;
            codergroupe(arg, n, a, p, arg);
        }
        if (arg.find(',') == std::string::npos) reduireexpr(arg);
        std::string copie;
        int32_t p = lirecrochet(r, nom, arg, puissance, copie);
        uint8_t code = coder(nom, arg);
        // Power 0 was already folded into the group by lirecrochet and 1 is implied, so only
        // larger powers are written.
        r = prefixe + static_cast<char>(code) + (p > 1 ? texteentier(p) : "") + suffixe;
    }
    // Parenthesis groups left in the text, innermost first.
    while (r.find('(') != std::string::npos) {
        std::string n, a;
        int32_t p = 1;
        codergroupe(r, n, a, p, r);
    }
    if (r.find(',') == std::string::npos) {
        reduireexpr(r);
    } else if (!crochets) {
        // A list becomes one unnamed group.
        std::string nom, arg = r, copie;
        lirecrochet(r, nom, arg, 1, copie);
        r = std::string(1, static_cast<char>(coder(nom, arg)));
    }
    ajouteridentite(r);
    resultat = r;
    return 0;
}

int32_t decoderexpr(const std::string& texte, std::string& resultat) {
    std::string courant = texte;
    // Each pass writes back one level of groups, and groups nest at most as
    // deep as there are codes. Bytes that came in with a request and were
    // recorded inside arguments may refer to their own group: the passes and
    // the text's growth are bounded, so decoding always ends.
    const int passes = 0xDF - 0xB4 + 2;
    const std::size_t taillemaximale = 100000;
    // There are 44 codes, so the bound comes to 45 passes.
    for (int passe = 1;; ++passe) {
        std::string r;
        for (std::size_t i = 0; i < courant.size() && r.size() <= taillemaximale; ++i) {
            char c = courant[i];
            std::string nom;
            if (!estcode(static_cast<unsigned char>(c)) ||
                chercherliste(c, algebre.listefon, nom) != 0) {
                r += c;
                continue;
            }
            std::string arg;
            chercherliste(c, algebre.listearg, arg);
            // A letter or another code just before needs an explicit "*", or it would be read back
            // as part of the name; "x" before a coded sin(x) gives "x*sin(x)".
            if (i > 0 && std::string("0123456789.-+*,/:;)]([").find(courant[i - 1]) == std::string::npos)
                r += '*';
            r += nom;
            // A group of argument 0 holds the 0 it was given.
            if (arg.empty()) arg = "0";
            bool liste = arg.find(',') != std::string::npos;
            if (liste && nom.empty())
                r += arg;
            else if (liste)
                r += "[" + arg + "]";
            else
                r += "(" + arg + ")";
        }
        // Inner groups come out one level per pass; a byte no table knows stays.
        if (r.size() > taillemaximale) break;
        // Unchanged text means only bytes without an entry remain, which further passes could not
        // resolve.
        bool fini = testdecode(r) == 1 || r == courant || passe >= passes;
        courant = r;
        if (fini) break;
    }
    resultat = courant;
    return 0;
}

int32_t verifiercodes(const std::string& texte) {
    for (unsigned char c : texte)
        if (estcode(c))
            echouer({"erreur : le caract\x8Are de code " + texteentier(c) +
                     " est r\x82serv\x82 au codage des fonctions et des parenth\x8Ases"});
    return 0;
}

int32_t testdecode(const std::string& texte) {
    for (unsigned char c : texte)
        if (estcode(c)) return 0;
    return 1;
}

int32_t oteridentite(std::string& texte) {
    std::string t = texte;
    reduireexpr(t);
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c != 'I') {
            r += c;
            continue;
        }
        if (i == 0 || t[i - 1] == '+' || t[i - 1] == '-' || t[i - 1] == '*' || t[i - 1] == '/')
            r += '1';
        std::size_t j = i + 1;
        if (j < t.size() && t[j] != '+' && t[j] != '-') {
            std::size_t k = j;
            int64_t v = 0;
            // Ten digits cover any 32-bit exponent and cannot overflow `v`.
            while (k < t.size() && k - j < 10 && t[k] >= '0' && t[k] <= '9') {
                v = v * 10 + (t[k] - '0');
                ++k;
            }
            if (v != 0) i = k - 1;
        }
    }
    texte = r;
    return 0;
}

int32_t ajouteridentite(std::string& texte) {
    if (testparenthese(texte) != 0 || testcommutatif(texte) == 1) return 1;
    listemonos l = separerexpr(texte);
    std::string r;
    for (int i = 1; i <= l.nbtermes; ++i) {
        std::string t = l.termes[i];
        oteridentite(t);
        if (t.empty()) continue;  // a term that cancelled adds nothing
        if (testformel(t) == 0) t += "*I";
        r += t;
    }
    texte = r;
    return 0;
}

// Removes a coefficient of exactly 1 after a sign: "+1*x" becomes "+x" and "-1(x)" becomes "-(x)".
// "+11*x" is kept because the character after the first 1 is neither "*" nor "(".
int32_t oterunites(std::string& texte) {
    std::string r;
    const std::string& t = texte;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if ((t[i] == '+' || t[i] == '-') && i + 2 < t.size() && t[i + 1] == '1') {
            if (t[i + 2] == '*') {
                r += t[i];
                i += 2;
                continue;
            }
            if (t[i + 2] == '(') {
                r += t[i];
                i += 1;
                continue;
            }
        }
        r += t[i];
    }
    texte = r;
    return 0;
}

// Still records the groups it meets in the shared tables, so each new group uses up a code.
std::string coderexpr(const std::string& texte) {
    std::string r;
    coderexpr(texte, r);
    return r;
}

std::string decoderexpr(const std::string& texte) {
    std::string r;
    decoderexpr(texte, r);
    return r;
}
