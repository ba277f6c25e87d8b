// Modulus and extrema of a numeric list, vector or matrix.
#include <cmath>
#include <limits>
#include <vector>

#include "algebre.h"
#include "anaops.h"
#include "plateforme.h"

namespace {

bool chiffres(const std::string& t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

// A number of the list: its signs folded into one ("+-4" is -4), then digits
// with at most one point.
bool nombreliste(const std::string& t, float& v) {
    bool negatif = false;
    std::size_t i = 0;
    for (; i < t.size() && (t[i] == '+' || t[i] == '-'); ++i)
        if (t[i] == '-') negatif = !negatif;
    const std::string n = t.substr(i);
    if (n.find_first_of("0123456789") == std::string::npos || n.find_first_not_of("0123456789.") != std::string::npos ||
        n.find('.') != n.rfind('.'))
        return false;
    v = static_cast<float>(valeurnombre(n));
    if (negatif) v = -v;
    return true;
}

// The numbers of a list, of a vector "n;..." or of a matrix "p;q;...": every
// element a number and as many as the head announces, else the run ends.
std::vector<float> nombres(const std::string& liste) {
    std::vector<std::string> parties{""};
    for (char c : liste) {
        if (c == ';')
            parties.emplace_back();
        else
            parties.back() += c;
    }
    if (parties.size() > 3) echouer(pasmatrice(liste));
    std::size_t attendus = 0;
    if (parties.size() > 1) {
        attendus = 1;
        for (std::size_t k = 0; k + 1 < parties.size(); ++k) {
            const int32_t n = chiffres(parties[k]) ? valeurentiere(parties[k]) : 0;
            if (n < 1) echouer(parties.size() == 2 ? pasvecteur(liste) : pasmatrice(liste));
            attendus *= static_cast<std::size_t>(n);
        }
    }
    std::vector<std::string> elements{""};
    for (char c : parties.back()) {
        if (c == ',')
            elements.emplace_back();
        else
            elements.back() += c;
    }
    // A single element keeps a "," after it.
    if (elements.size() == 2 && elements[1].empty()) elements.pop_back();
    if (attendus != 0 && elements.size() != attendus)
        echouer(parties.size() == 2 ? pasvecteur(liste) : pasmatrice(liste));
    std::vector<float> r;
    for (const std::string& e : elements) {
        float v = 0;
        if (!nombreliste(e, v))
            echouer({"erreur : l'\x82l\x82ment " + e + " de la liste " + liste + " n'est pas un nombre"});
        r.push_back(v);
    }
    return r;
}

}  // namespace

int32_t testnonnumerique(const std::string& texte) {
    return texte.find_first_not_of("+-0123456789.,;") == std::string::npos ? 0 : 1;
}

int32_t calculerliste(const std::string& commande, const std::string& liste, const std::string&,
                      std::string& resultat) {
    if (testnonnumerique(liste) == 1) {
        ecrireligne("je ne calcule pas le " + commande + " de " + liste +
                    " car l'argument n'est pas num\x82rique");
        ecrireligne("je conserve l'entr\x82" "e comme r\x82sultat courant, pour vous permettre de "
                    "saisir des donn\x82" "es num\x82riques pour les symboles formels, si vous le "
                    "souhaitez");
        resultat = liste;
        return 0;
    }
    const std::vector<float> valeurs = nombres(liste);
    // The head of a vector or matrix is dropped.
    std::string t = liste;
    for (int k = 0; k < 2; ++k) {
        std::size_t pv = t.find(';');
        if (pv != std::string::npos) t = t.substr(pv + 1);
    }
    for (std::size_t p; (p = t.find("+-")) != std::string::npos;) t.replace(p, 2, "-");
    const std::string appel = commande + "(" + t + ")";
    ecrireligne("calculer " + appel);
    const bool absolu = commande == "minabs" || commande == "maxabs";
    float v = valeurs[0];
    if (absolu) v = std::fabs(v);
    // The squares are summed in double: a float square of a very small or
    // very large element would lose it.
    double s = static_cast<double>(v) * v;
    for (std::size_t k = 1; k < valeurs.size(); ++k) {
        const float w = valeurs[k];
        if (commande == "module")
            s += static_cast<double>(w) * w;
        else if (commande == "min")
            v = w < v ? w : v;
        else if (commande == "max")
            v = w > v ? w : v;
        else if (commande == "minabs")
            v = std::fabs(v) > std::fabs(w) ? std::fabs(w) : v;
        else if (commande == "maxabs")
            v = std::fabs(v) < std::fabs(w) ? std::fabs(w) : v;
    }
    if (commande == "module") {
        const double r = std::sqrt(s);
        v = r > std::numeric_limits<float>::max() ? std::numeric_limits<float>::infinity() : static_cast<float>(r);
    }
    if (!std::isfinite(v)) echouer({"erreur : le calcul de " + appel + " ne donne pas un nombre fini"});
    resultat = textenombre(v);
    return 0;
}
