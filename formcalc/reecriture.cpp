// Symbol bytes written back into text, groups multiplied into their
// neighbours where that can be done.
#include "formcalc.h"

#include <array>
#include <string_view>

namespace {

bool dans(char c, std::string_view ensemble) { return ensemble.find(c) != std::string_view::npos; }

// Sign pairs folded when the result is copied out ("--" is "+", "+-" and
// "-+" are "-", "++" is "+"), so that no term is left with two signs.
std::string plier(const std::string& r) {
    std::string s;
    for (char c : r) {
        if ((c == '+' || c == '-') && !s.empty() && (s.back() == '+' || s.back() == '-')) {
            s.back() = (s.back() == c) ? '+' : '-';
            continue;
        }
        s += c;
    }
    return s;
}

// Text of group symbol k at this place of the monomial being written.
void ecriregroupe(int32_t k, std::string& r, char precedent, char avantprecedent, bool debut) {
    if (calculersymb(k) == 1) {
        r += calcul.argsymb[k];
        return;
    }
    const std::string& nom = calcul.nomsymb[k];
    const std::string& arg = calcul.argsymb[k];
    const bool mono = testmono(arg) == 1;
    if (r.empty() && nom.empty() && mono && debut) {
        r += arg;
    } else if (!nom.empty()) {
        r += nom + "(" + argumentecrit(arg) + ")";
    } else if (r.find('(') != std::string::npos || !mono ||
               ((precedent == '+' || precedent == '-') && (avantprecedent == '*' || avantprecedent == '/'))) {
        // A group that is the signed factor of a product or a quotient
        // keeps its parentheses as well.
        r += "(" + arg + ")";
    } else if (precedent != '*' && precedent != '/') {
        r += arg;
    } else {
        std::string gauche = r.substr(0, r.size() - 1);
        std::string droite = arg;
        std::string produit;
        const int32_t ok = precedent == '*' ? multiplierpoly(gauche, droite, produit)
                                            : diviserpoly(gauche, droite, produit);
        if (ok == 1 && !produit.empty()) {
            // The product stands for the whole monomial: it keeps its sign.
            if (produit[0] != '+' && produit[0] != '-' && !r.empty() && r[0] == '+') produit = "+" + produit;
            r = produit;
        }
        else
            r += "(" + arg + ")";
    }
}

int32_t remplacerbase(const std::string& texte, std::string& resu, bool generaux) {
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        const char p = i > 0 ? texte[i - 1] : '\0';
        const unsigned char u = static_cast<unsigned char>(c);
        if (generaux) {
            const int32_t g = indicegeneral(u);
            if (g >= 0 && g < calcul.nbsymbgeneral && g < MAXSYMB) {
                if (calculersymbgeneral(g) == 1)
                    r += "(" + calcul.argsymbgeneral[g] + ")";
                else
                    r += calcul.nomsymbgeneral[g];
                continue;
            }
        }
        const int32_t k = indice(u);
        if (dans(c, "+-*/.0123456789") || k < 0 || k >= calcul.nbsymb) {
            r += c;
            continue;
        }
        ecriregroupe(k, r, p, i > 1 ? texte[i - 2] : '\0', r.empty());
    }
    resu = plier(r);
    tracer(TITRE_RESULTAT, resu);
    return 1;
}

int32_t remplacerpolybase(std::string& texte, bool generaux) {
    if (testmono(texte) == 1) {
        std::string r;
        remplacerbase(texte, r, generaux);
        remettre(texte, r);
        return 1;
    }
    std::string resultat;
    for (const std::string& m : decoupermonomes(texte)) {
        std::string r;
        remplacerbase(m, r, generaux);
        // A monomial written without its sign is still a term of its own.
        if (!resultat.empty() && !r.empty() && r[0] != '+' && r[0] != '-') resultat += '+';
        resultat += r;
    }
    tracer(TITRE_RESULTAT, resultat);
    simplifiertoutpoly(resultat);
    remettre(texte, resultat);
    return 1;
}

int32_t remplacertoutbase(std::string& texte, bool generaux) {
    for (int32_t n = 1; n <= 9; ++n) {
        if (testsymbpoly(texte) || testsymbgeneralpoly(texte))
            remplacerpolybase(texte, generaux);
        else
            return n;
    }
    tracer("remarque", "je ne remplace pas plus de 10 symboles");
    return 10;
}

}  // namespace

std::string argumentecrit(const std::string& argument) {
    if (!argument.empty() && argument[0] == '+') return argument.substr(1);
    return argument;
}

namespace {
// General symbols being written, so that an entry that holds its own byte
// (a typed character of the same code) is not expanded without end.
std::array<bool, MAXSYMB> enecriture{};
}  // namespace

std::string textegeneral(int32_t k) {
    if (k < 0 || k >= MAXSYMB) return std::string();
    if (enecriture[k]) return calcul.nomsymbgeneral[k];
    struct Garde {
        int32_t k;
        explicit Garde(int32_t i) : k(i) { enecriture[k] = true; }
        ~Garde() { enecriture[k] = false; }
    } garde(k);
    if (calcul.evalgeneral[k] == 1) return "(" + calcul.argsymbgeneral[k] + ")";
    if (calcul.evalgeneral[k] == 2) return calcul.nomsymbgeneral[k];
    if (calcul.variablegeneral[k]) return calcul.argsymbgeneral[k];
    if (calcul.appelgeneral[k]) return calcul.nomsymbgeneral[k];
    // Each argument with its own symbols written back.
    std::string liste;
    const std::string& a = calcul.argsymbgeneral[k];
    std::size_t debut = 0;
    for (;;) {
        const std::size_t pv = a.find(';', debut);
        std::string arg = a.substr(debut, pv == std::string::npos ? std::string::npos : pv - debut);
        if (testsymbpoly(arg) || testsymbgeneralpoly(arg)) ecrireenclair(arg);
        liste += argumentecrit(arg);
        if (pv == std::string::npos) break;
        liste += ';';
        debut = pv + 1;
    }
    return calcul.nomsymbgeneral[k] + "[" + liste + "]";
}

namespace {

bool symbolegeneralenusage(const std::string& texte) {
    for (char c : texte) {
        const int32_t g = indicegeneral(static_cast<unsigned char>(c));
        if (g >= 0 && g < calcul.nbsymbgeneral && g < MAXSYMB) return true;
    }
    return false;
}

bool symboleenusage(const std::string& texte) {
    for (char c : texte) {
        const int32_t k = indice(static_cast<unsigned char>(c));
        if (k >= 0 && k < calcul.nbsymb) return true;
    }
    return false;
}

}  // namespace

void ecrireenclair(std::string& texte) {
    static int profondeur = 0;
    if (profondeur > 2 * MAXSYMB) return;
    ++profondeur;
    // Groups may hold general names and general names groups: both are
    // written back, level by level, until none is left.
    for (int tour = 0; tour < 4 * MAXSYMB; ++tour) {
        const bool generaux = symbolegeneralenusage(texte);
        const bool groupes = symboleenusage(texte);
        if (!generaux && !groupes) break;
        if (generaux) {
            std::string r;
            for (char c : texte) {
                const int32_t g = indicegeneral(static_cast<unsigned char>(c));
                if (g >= 0 && g < calcul.nbsymbgeneral && g < MAXSYMB)
                    r += textegeneral(g);
                else
                    r += c;
            }
            if (!remettre(texte, r)) break;
        }
        if (groupes) remplacerpoly(texte);
    }
    --profondeur;
}

int32_t remplacer(const std::string& texte, std::string& resu) { return remplacerbase(texte, resu, false); }

int32_t remplacersymbgeneral(const std::string& texte, std::string& resu) {
    return remplacerbase(texte, resu, true);
}

int32_t remplacerpoly(std::string& texte) { return remplacerpolybase(texte, false); }

int32_t remplacergeneralpoly(std::string& texte) { return remplacerpolybase(texte, true); }

int32_t remplacertoutpoly(std::string& texte) { return remplacertoutbase(texte, false); }

int32_t remplacertoutgeneralpoly(std::string& texte) { return remplacertoutbase(texte, true); }
