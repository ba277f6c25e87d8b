// Formal power of an expression.
#include "algebre.h"
#include "anaops.h"
#include "plateforme.h"

// Cuts the operand at its first comma into base and exponent, so "sin(x)+a,2" raises sin(x)+a to
// the power 2. The second operand is not used. An operand that can't be raised yet is handed back
// unchanged with status 0, which keeps it as the current result.
int32_t calculerpuissance(const std::string& operande, const std::string&, std::string& resultat) {
    // A ";" marks a vector or matrix, which has no formal power here.
    if (operande.find(';') != std::string::npos) {
        ecrireligne("erreur : la syntaxe de la fonction puissance est p(arg,expo) o\x97 arg est un "
                    "argument formel qui peut contenir des fonctions, des symboles, des nombres... et "
                    "expo est une puissance enti\x8Are positive ou n\x82gative");
        ecrireligne("par exemple $p:sin(x)+\xEBx(cos(x)),2 permet de calculer (sin(x)+\xEBx(cos(x)))2");
        ecrireligne("entrez une expression correcte");
        resultat = operande;
        return 0;
    }
    std::size_t virgule = operande.find(',');
    // Without an exponent the operand is returned as it is, with no message.
    if (virgule == std::string::npos) {
        resultat = operande;
        return 0;
    }
    std::string base = operande.substr(0, virgule);
    std::string exposant = operande.substr(virgule + 1);
    // A symbolic exponent such as "n" is kept for a later substitution. "2.5" passes this test,
    // since it holds only numeric characters, and is stopped by the integer check below.
    if (testnonnumerique(exposant) == 1) {
        ecrireligne("puissance formelle");
        ecrireligne("vous pouvez effectuer le calcul en donnant une valeur num\x82rique \x85 l'exposant " +
                    exposant);
        ecrireligne("je conserve l'entr\x82" "e pour vous permettre de substituer des donn\x82" "es si "
                    "vous le d\x82sirez");
        resultat = operande;
        return 0;
    }
    // The exponent is an integer: a sign and digits, nothing read in part.
    if (!textentier(exposant))
        echouer({"erreur : l'exposant " + exposant + " de la puissance formelle n'est pas un nombre entier"});
    resultat = decoderexpr(eleverexpr(evaluer(base), valeurexposant(exposant)));
    return 0;
}
