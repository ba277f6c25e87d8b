// Taylor expansion written as a text: f+(b-x)1/fact(1)δx1[f]+...
#include "algebre.h"
#include "anaops.h"
#include "plateforme.h"

int32_t calculertaylor(const std::string& fonction, const std::string& donnee, std::string& resultat) {
    std::size_t ordre = donnee.find("n=");
    // A negative order is no order either, nor a text that is no whole
    // number up to its ";" ("n=2.5", "n=").
    int32_t n = -1;
    if (ordre != std::string::npos) {
        std::size_t chiffres = 0;
        n = valeurentiere(donnee, ordre + 2, &chiffres);
        std::size_t apres = donnee.find_first_of("0123456789", ordre + 2);
        if (apres != std::string::npos) apres = donnee.find_first_not_of("0123456789", apres);
        if (apres != std::string::npos) apres = donnee.find_first_not_of(' ', apres);
        if (chiffres == 0 || (apres != std::string::npos && donnee[apres] != ';')) n = -1;
    }
    if (n < 0) {
        ecrireligne("erreur : la syntaxe de la commande $taylor est $taylor:f(x):n=ordre; o\x97 ordre "
                    "d\x82signe l'ordre du d\x82veloppement");
        ecrireligne("f(x) est une fonction de x qui peut contenir des symboles autres que b");
        ecrireligne("le d\x82veloppement est donn\x82 sous la forme f(x)+(b-x)/fact(1)\xEBx[f(x)]+...");
        ecrireligne("entrez une donn\x82" "e correcte");
        resultat = fonction;
        return 0;
    }
    std::string r = fonction;
    for (int32_t i = 1; i <= n; ++i) {
        std::string k = texteentier(i);
        r += "+(b-x)" + k + "/fact(" + k + ")\xEBx" + k + "[" + fonction + "]";
        // No request line holds more; the terms would only pile up.
        if (r.size() > 255)
            echouer({"erreur : le d\x82veloppement de taylor de " + fonction + " \x85 l'ordre " +
                     texteentier(n) + " est trop long"});
    }
    resultat = r;
    return 0;
}
