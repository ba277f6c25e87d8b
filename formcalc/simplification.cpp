// Collection of like terms in a flat polynomial.
#include "formcalc.h"

#include <algorithm>

namespace {

bool seulementsignes(const std::string& t) { return t.find_first_not_of("+-") == std::string::npos; }

}  // namespace

std::vector<std::string> decoupermonomes(const std::string& texte) {
    std::vector<std::string> r;
    std::string cur;
    int profondeur = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        char c = texte[i];
        if (c == '(' || c == '[') ++profondeur;
        if ((c == ')' || c == ']') && profondeur > 0) --profondeur;
        // A sign after "*" or "/" belongs to the factor that follows, and one
        // inside parentheses or brackets to what they hold.
        if ((c == '+' || c == '-') && i > 0 && profondeur == 0 && texte[i - 1] != '*' && texte[i - 1] != '/' &&
            texte[i - 1] != '+' && texte[i - 1] != '-') {
            r.push_back(cur);
            cur.clear();
        }
        cur += c;
    }
    if (!cur.empty() || r.empty()) r.push_back(cur);
    return r;
}

int32_t simplifierpoly(std::string& texte) {
    if (texte.find_first_of("(];") != std::string::npos) return 0;
    // Signs in a row make one sign, also after "*" or "/" (x*--y is x*y). A
    // trailing operator has no factor after it: it is left out so that the
    // last term is kept.
    std::string t = pliersignes(texte);
    while (!t.empty() && (t.back() == '*' || t.back() == '/')) t.pop_back();
    t += '+';

    float decimal = 0.0f;
    std::string rationnel;
    std::vector<std::string> termes;

    std::string terme(1, t[0]);
    for (std::size_t i = 1; i < t.size(); ++i) {
        char c = t[i];
        if (c == '*' || c == '/') {
            terme += c;
            if (i + 1 < t.size()) terme += t[++i];
            continue;
        }
        if (c != '+' && c != '-') {
            terme += c;
            continue;
        }
        // Signs in a row make one sign.
        if (seulementsignes(terme)) {
            terme.assign(1, ((std::count(terme.begin(), terme.end(), '-') + (c == '-')) % 2) ? '-' : '+');
            continue;
        }
        // A lone sign closes the current term.
        std::string courant = terme;
        terme.assign(1, c);
        if (seulementsignes(courant)) continue;
        F f = fractionnormale(courant);
        if (courant == "0") continue;
        if (testnombre(courant)) {
            if (courant == "1/0") {
                signalerdivisionparzero();
                return 0;
            }
            decomposermono(courant);
            F g = fractionnormale(courant);
            if (courant.find('.') != std::string::npos) {
                const float q = lirenombre(g.numerateur) / lirenombre(g.denominateur);
                if (!tenable(q, lirenombre(g.numerateur) != 0.0f)) return 0;
                decimal += q;
            } else {
                std::string frac = g.numerateur;
                if (g.denominateur != "1") frac += "/" + g.denominateur;
                if (rationnel.empty()) {
                    rationnel = frac;
                } else {
                    std::string somme;
                    reduire(rationnel, frac, somme);
                    rationnel = somme;
                }
                if (rationnel.find('-') == std::string::npos && rationnel[0] != '+') rationnel = "+" + rationnel;
            }
            continue;
        }
        termes.push_back(courant);
    }

    std::string resultat;
    if (decimal != 0.0f) resultat = ecrirenombre(decimal);
    resultat += rationnel;

    if (termes.size() == 1) {
        const std::string& u = termes[0];
        if (u.compare(0, 3, "-1*") == 0)
            resultat += "-" + u.substr(3);
        else if (u.compare(0, 3, "+1*") == 0)
            resultat += (resultat.empty() ? "" : "+") + u.substr(3);
        else if (u.compare(0, 2, "1*") == 0)
            resultat += (resultat.empty() ? "" : "+") + u.substr(2);
        else
            resultat += (!resultat.empty() && u.find('-') == std::string::npos ? "+" : "") + u;
        return remettre(texte, resultat) ? 1 : 0;
    }

    // Order by letter parts (selection, the first of equals kept first).
    std::vector<F> records;
    for (std::string& u : termes) {
        std::string copie = u;
        records.push_back(fractionnormale(copie));
    }
    for (std::size_t s = 0; s + 1 < termes.size(); ++s) {
        std::size_t min = s;
        for (std::size_t k = s + 1; k < termes.size(); ++k)
            if (comparerfraction(records[k], records[min]) < 0) min = k;
        if (min != s) {
            std::swap(termes[s], termes[min]);
            std::swap(records[s], records[min]);
        }
    }

    // Merge runs of like terms into the last of each run.
    termes.emplace_back();
    for (std::size_t j = 0; j + 1 < termes.size(); ++j) {
        F g = fractionnormale(termes[j]);
        std::string suivant = termes[j + 1];
        F h = fractionnormale(suivant);
        if (comparerfraction(g, h) == 0) {
            ajouterfraction(g, h, termes[j + 1]);
            // Like terms that divide by a group of value 0 do not cancel: the
            // division by zero is said and the text stays as given.
            std::string somme = termes[j + 1];
            fractionnormale(somme);
            if (somme == "1/0") {
                signalerdivisionparzero();
                return 0;
            }
            continue;
        }
        const std::string& u = termes[j];
        if (u.find('-') == std::string::npos) resultat += '+';
        if (u.compare(0, 2, "1*") == 0)
            resultat += u.substr(2);
        else if (u.compare(0, 3, "-1*") == 0)
            resultat += "-" + u.substr(3);
        else
            resultat += u;
    }
    if (resultat.compare(0, 2, "1*") == 0) resultat.erase(0, 2);
    if (resultat.empty()) resultat = "0";
    return remettre(texte, resultat) ? 1 : 0;
}

int32_t simplifiertoutpoly(std::string& texte) {
    if (texte.empty()) {
        texte = "0";
        return 1;
    }
    if (texte.find_first_of("(];") != std::string::npos) return 0;
    for (int32_t passe = 1; passe <= 11; ++passe) {
        std::string avant = texte;
        simplifierpoly(texte);
        if (texte == avant) return passe;
    }
    tracer("remarque", "impossible de simplifier davantage");
    return 11;
}

int32_t reduirepoly(std::string& texte) {
    std::string copie;
    for (char c : texte) copie += c;
    texte = copie;
    tracer(TITRE_RESULTAT, texte);
    return 1;
}
