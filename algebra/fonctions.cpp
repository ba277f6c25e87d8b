// Elementary functions of a numeric group argument, and the table of inverse
// functions.
#include <cmath>
#include <cstdio>

#include "algebre.h"
#include "plateforme.h"

namespace {

// A value as the console prints it by default: six significant digits at most.
std::string court(double x) {
    // Used for messages alone, as in 1234567 shown as 1.23457e+06; the value kept by calculerfon
    // is written by textenombre.
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%g", x);
    return tampon;
}

[[noreturn]] void horslimites(const std::string& appel) {
    echouer({"erreur : le calcul de " + appel + " ne donne pas un nombre fini"});
}

// The value of the function `nom` at x, or the error that refuses it.
double valeurfonction(const std::string& nom, double x, const std::string& arg,
                      const std::string& appel) {
    // A group without a name, or under the identity I, is worth its argument.
    if (nom.empty() || nom == "I") return x;
    if (nom == "racine") {
        if (x < 0) echouer({"erreur : racine imaginaire"});
        return std::sqrt(x);
    }
    if (nom == "signe") {
        if (x == 0) echouer({"erreur : le signe de 0 n'est pas d\x82" "fini"});
        return x < 0 ? -1.0 : 1.0;
    }
    // Reads the argument's text up to the point, so it truncates toward zero: "-2.7" gives -2, not
    // -3.
    if (nom == "entiere") return valeurentiere(arg);
    if (nom == "sin") return std::sin(x);
    if (nom == "cos") return std::cos(x);
    if (nom == "tg") return std::sin(x) / std::cos(x);
    if (nom == "cotg") {
        if (x == 0) echouer({"erreur : la cotangente de 0 n'est pas d\x82" "finie"});
        return std::cos(x) / std::sin(x);
    }
    if (nom == "sh") return std::sinh(x);
    if (nom == "ch") return std::cosh(x);
    if (nom == "th") return std::sinh(x) / std::cosh(x);
    if (nom == "coth") {
        if (x == 0)
            echouer({"erreur : la cotangente hyperbolique de 0 n'est pas d\x82" "finie"});
        return std::cosh(x) / std::sinh(x);
    }
    if (nom == "argsh") return std::log(x + std::sqrt(x * x + 1));
    if (nom == "argch") {
        if (x < 1) echouer({"erreur : l'argument de argch doit \x88tre < \x85 1"});
        return std::log(x + std::sqrt(x * x - 1));
    }
    if (nom == "argth") {
        if (x <= -1 || x >= 1)
            echouer({"erreur : l'argument de argth doit \x88tre compris entre -1 et 1"});
        return 0.5 * std::log((1 + x) / (1 - x));
    }
    if (nom == "fact") {
        if (x < 0)
            echouer({"erreur : je ne sais pas calculer la factorielle d'un nombre n\x82gatif"});
        // 35! no longer fits a 32-bit float.
        if (x >= 35) horslimites(appel);
        double f = 1;
        // For 0 and 1 the loop does not run and the result is 1.
        for (int n = 2; n <= static_cast<int>(x); ++n) f *= n;
        return f;
    }
    if (nom == "exp") return std::exp(x);
    if (nom == "log") {
        if (x <= 0) echouer({"erreur : log imaginaire"});
        return std::log(x);
    }
    if (nom == "abs") return std::fabs(x);
    if (nom == "arcsin") {
        if (x < -1 || x > 1)
            echouer({"erreur : l'argument de la fonction arcsin doit \x88tre compris entre -1 et 1"});
        return std::asin(x);
    }
    if (nom == "arccos") {
        if (x < -1 || x > 1)
            echouer({"erreur : l'argument de la fonction arccos doit \x88tre compris entre -1 et 1"});
        return std::acos(x);
    }
    if (nom == "arctg") return std::atan(x);
    if (nom == "\xEB") return 0;  // the derivative of a number
    // Reached by a name that matched none of the tests above. echouer throws, so no value needs to
    // be returned here.
    echouer({"erreur : la fonction " + nom + " n'est pas trait\x82" "e",
             "liste des fonctions disponibles :", "abs signe entiere racine exp log fact",
             "sin cos tg cotg arcsin arccos arctg", "sh ch th coth argsh argch argth"});
}

}  // namespace

// Evaluates nom(arg) to the power p when the argument is a number. It returns the exponent still
// to be carried: 0 for a zero power, p for a formal argument, 1 once the number is computed with
// its power included. A formal argument leaves `nom` and `op` alone and `resultat` equal to
// `cumul`.
int32_t calculerfon(const std::string& cumul, std::string& op, std::string& nom,
                    std::string& arg, int32_t p, std::string& resultat) {
    resultat = cumul;
    if (arg.empty()) arg = "0";
    std::string appel = nom + "(" + arg + ")" + (p != 1 ? texteentier(p) : "");
    if (!nom.empty()) ecrireligne("calculer " + appel);
    if (p == 0) {
        nom = testcommutatif(arg) == 0 ? "I" : "";
        arg = "1";
        resultat = "1";
        return 0;
    }
    if (testformel(arg) == 1) return p;
    // Values are narrowed to 32-bit floats at each stage, and the isfinite test after each one
    // stops an infinity or a NaN before it is written into the expression.
    float x = static_cast<float>(valeurnombre(arg));
    if (!std::isfinite(x)) horslimites(appel);
    x = static_cast<float>(valeurfonction(nom, x, arg, appel));
    if (!std::isfinite(x)) horslimites(appel);
    if (!nom.empty()) ecrireligne("r\x82sultat " + nom + "(" + arg + ") = " + court(x));
    // The power applies to the function's value, not to its argument: racine(4) with p = 3 gives
    // 2, then 8.
    if (p > 1) {
        x = static_cast<float>(std::pow(static_cast<double>(x), p));
        if (!std::isfinite(x)) horslimites(appel);
        ecrireligne(nom + "(" + arg + ") puissance " + texteentier(p) + " = " + court(x));
    }
    // A negative value moves its sign into the operator: "-" with -3 becomes "+" with 3. With any
    // other operator, such as "*", the number keeps its sign.
    if ((op == "-" || op == "+") && x < 0) {
        op = op == "-" ? "+" : "-";
        x = -x;
    }
    // The name is cleared after the messages that quote it. From here on the group is a plain
    // number, held in both `arg` and `resultat`.
    nom.clear();
    arg = textenombre(x);
    resultat = arg;
    return 1;
}

// Returns 0 with the inverse's name, or 1 with `inverse` untouched.
int32_t chercherinverse(const std::string& nom, std::string& inverse) {
    const std::string& liste = algebre.listeinv;
    // Entries run between ":" marks; one matches when it is the name followed
    // by an inverse whose own entry leads back to the name.
    std::size_t debut = liste.find(':');
    while (debut != std::string::npos) {
        std::size_t fin = liste.find(':', debut + 1);
        // An entry without its closing ":" is ignored.
        if (fin == std::string::npos) break;
        std::string entree = liste.substr(debut + 1, fin - debut - 1);
        if (!nom.empty() && entree.size() > nom.size() && entree.compare(0, nom.size(), nom) == 0) {
            std::string reste = entree.substr(nom.size());
            // A shared beginning is not enough to match. In a list ":sinarcsin:arcsinsin:", "sin"
            // leaves "arcsin" and ":arcsinsin:" exists, so it is accepted; "ar" leaves "csinsin"
            // and ":csinsinar:" does not exist.
            if (liste.find(":" + reste + nom + ":") != std::string::npos) {
                inverse = reste;
                return 0;
            }
        }
        // The closing mark of this entry serves as the opening mark of the next, so the search
        // resumes on it and not after it.
        debut = fin;
    }
    return 1;
}

// Read as nom(gauche) = droite, the relation is rewritten with the inverse: sin(x) = y becomes
// arcsin(y) = x. A function without an inverse is not an exception here: a line is printed, 1 is
// returned and the three texts keep their values.
int32_t inverserfon(std::string& nom, std::string& gauche, std::string& droite) {
    std::string inverse;
    if (chercherinverse(nom, inverse) != 0) {
        ecrireligne("la fonction " + nom + " n'a pas d'inverse trait\x82" "e");
        return 1;
    }
    nom = inverse;
    std::swap(gauche, droite);
    return 0;
}
