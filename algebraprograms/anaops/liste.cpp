// Modulus and extrema of a numeric list, vector or matrix.
#include <cmath>
#include <cstdio>

#include "algebre.h"
#include "anaops.h"
#include "plateforme.h"

namespace {

// A number of the list: its signs folded into one ("+-4" is -4).
float nombreliste(const std::string& t, std::size_t debut) {
    bool negatif = false;
    std::size_t i = debut;
    for (; i < t.size() && (t[i] == '+' || t[i] == '-'); ++i)
        if (t[i] == '-') negatif = !negatif;
    float v = static_cast<float>(valeurnombre(t, i));
    return negatif ? -v : v;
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
    float v = nombreliste(t, 0);
    if (absolu) v = std::fabs(v);
    float s = v * v;
    for (std::size_t virgule = t.find(','); virgule != std::string::npos; virgule = t.find(',', virgule + 1)) {
        float w = nombreliste(t, virgule + 1);
        if (commande == "module")
            s += w * w;
        else if (commande == "min")
            v = w < v ? w : v;
        else if (commande == "max")
            v = w > v ? w : v;
        else if (commande == "minabs")
            v = std::fabs(v) > std::fabs(w) ? std::fabs(w) : v;
        else if (commande == "maxabs")
            v = std::fabs(v) < std::fabs(w) ? std::fabs(w) : v;
    }
    if (commande == "module") v = std::sqrt(s);
    if (!std::isfinite(v)) echouer({"erreur : le calcul de " + appel + " ne donne pas un nombre fini"});
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%f", static_cast<double>(v));
    resultat = tampon;
    return 0;
}
