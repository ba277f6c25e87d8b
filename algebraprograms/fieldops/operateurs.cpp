// The vector-analysis operators: gradient and laplacian of a scalar function
// and of a vector, divergence of a vector and of an order-2 tensor, curl.
#include "algebre.h"
#include "fieldops.h"
#include "plateforme.h"
#include "programmes.h"

namespace {

// deriverpartielle looks for the byte \xEB in an operator to write the request as
// "operator[expression]:data" for forminput. The hex escape ends by itself here, since x, y and z
// are not hex digits.
const char* const DX = "\xEBx";
const char* const DY = "\xEBy";
const char* const DZ = "\xEBz";

void annoncer(const std::string& commande, const std::string& expression) {
    ecrireligne("calculer " + commande + "(" + piece(expression) + ")");
}

// The gradient and the laplacian of a scalar function: a ";" or a ","
// makes a vector or a list, no scalar.
void scalaire(const std::string& expression) {
    // The handlers go on as if the operand were scalar after this check, so they count on echouer
    // not returning.
    if (expression.find_first_of(";,") != std::string::npos) echouer(passcalaire(expression));
}

// The derivative by `operateur`, which the shared command text then holds.
std::string deriver(std::string& commande, const std::string& operateur, std::string& expression,
                    const std::string& donnee) {
    // The caller's command name is lost here, which is why each handler puts its own name back
    // before it returns. expression may change too: when no program answers it becomes its
    // evaluated form, and the next derivative of the same text starts from that.
    commande = operateur;
    std::string s1, s2;
    deriverpartielle(operateur, expression, donnee, s1, s2);
    return s2;
}

// The pieces of a vector datum already simplified.
std::vector<std::string> composantes(const std::string& v) {
    std::vector<std::string> c;
    for (int32_t i = 1, n = nombre(v); i <= n; ++i) c.push_back(composante(v, i));
    return c;
}

}  // namespace

int32_t calculergrad(std::string& commande, std::string& expression, const std::string& donnee,
                     std::string& resultat) {
    annoncer(commande, expression);
    scalaire(expression);
    expression = decoderexpr(evaluer(expression));
    std::string dx = deriver(commande, DX, expression, donnee);
    std::string dy = deriver(commande, DY, expression, donnee);
    std::string dz = deriver(commande, DZ, expression, donnee);
    // The head is "3;" whatever variables the expression holds; calculergradvect cuts exactly
    // these two characters off.
    resultat = "3;" + joindre({dx, dy, dz});
    commande = "Grad";
    return 0;
}

int32_t calculerdelta(std::string& commande, std::string& expression, const std::string& donnee,
                      std::string& resultat) {
    annoncer(commande, expression);
    scalaire(expression);
    std::string dxx = deriver(commande, "\xEBx2", expression, donnee);
    std::string dyy = deriver(commande, "\xEBy2", expression, donnee);
    std::string dzz = deriver(commande, "\xEBz2", expression, donnee);
    // The three answers are texts, so their sum is first written and then evaluated: second
    // derivatives 2, 2 and 0 give "2+2+0", hence 4.
    resultat = decoderexpr(evaluer(dxx + "+" + dyy + "+" + dzz));
    commande = "delta";
    return 0;
}

int32_t calculerdeltavect(std::string& commande, std::string& expression, const std::string& donnee,
                          std::string& resultat) {
    annoncer(commande, expression);
    // simplifierdonnee also rewrites expression in place, and the component readers below work on
    // that form. It answers 1 for a vector and 2 for a matrix.
    if (simplifierdonnee(expression) != 1)
        echouer({"erreur : l'argument du laplacien vectoriel doit \x88tre un vecteur",
                 "utilisez la syntaxe delta pour le laplacien d'une fonction \x85 valeurs scalaires"});
    int32_t n = nombre(expression);
    if (n > 3) echouer({"erreur : je ne calcule que le laplacien des vecteur de R2 ou R3"});
    std::vector<std::string> pieces;
    for (const std::string& piece : composantes(expression)) {
        // forminput is asked about the component as written, not its codes.
        std::string c = decoderexpr(piece), d;
        // c is a local text because calculerdelta may rewrite it. That call also leaves "delta" in
        // commande, so the first component is announced under the word received and the next ones
        // as delta.
        calculerdelta(commande, c, donnee, d);
        pieces.push_back(d);
    }
    resultat = texteentier(n) + ";" + joindre(pieces);
    commande = "Delta";
    return 0;
}

int32_t calculergradvect(std::string& commande, std::string& expression, const std::string& donnee,
                         std::string& resultat) {
    annoncer(commande, expression);
    if (simplifierdonnee(expression) != 1)
        echouer({"erreur : je ne calcule que le gradient d'une fonction scalaire ou d'un  vecteur de R2 "
                 "ou de R3"});
    int32_t n = nombre(expression);
    if (n > 3) echouer({"erreur : je ne calcule que le gradient des vecteurs de R2 ou de R3"});
    std::string lignesgradient;
    for (std::string c : composantes(expression)) {
        std::string g;
        calculergrad(commande, c, donnee, g);
        if (!lignesgradient.empty()) lignesgradient += ',';
        // g reads "3;a,b,c", and dropping its head leaves one row of the matrix. Two components
        // thus give "2;3;a,b,c,d,e,f", where row i is the gradient of component i.
        lignesgradient += g.substr(2);
    }
    resultat = texteentier(n) + ";3;" + lignesgradient;
    commande = "Grad";
    return 0;
}

int32_t calculerdiv(std::string& commande, std::string& expression, const std::string& donnee,
                    std::string& resultat) {
    annoncer(commande, expression);
    if (simplifierdonnee(expression) != 1) {
        // The text is classified again only to choose the message: 2 is a tensor, and other
        // answers are reported as a scalar.
        if (simplifierdonnee(expression) == 2)
            echouer({"erreur : utilisez la syntaxe Div pour calculer la divergence d'un tenseur "
                     "d'ordre 2"});
        echouer({"erreur : la divergence d'un scalaire n'est pas d\x82" "finie"});
    }
    if (nombre(expression) > 3)
        echouer({"erreur : je ne calcule que la divergence des vecteurs de R2 ou de R3"});
    commande.clear();
    const char* const operateurs[] = {DX, DY, DZ};
    std::string somme;
    int i = 0;
    for (const std::string& c : composantes(expression)) {
        // The operator is written into the text itself because the call below passes an empty one:
        // for "2;a,b" the two requests hold \xEBx[a] and \xEBy[b]. The check on nombre above keeps
        // i within the three entries of operateurs.
        std::string e = std::string(operateurs[i++]) + "[" + piece(decoderexpr(evaluer(c))) + "]";
        std::string s1, s2;
        // When no program answers, an empty operator leaves just the evaluated text in brackets,
        // which can still stand as a term of the sum.
        deriverpartielle("", e, donnee, s1, s2);
        if (!somme.empty()) somme += '+';
        somme += s2;
    }
    resultat = decoderexpr(evaluer(somme));
    commande = "div";
    return 0;
}

int32_t calculerdivtenseur(std::string& commande, std::string& expression, const std::string& donnee,
                           std::string& resultat) {
    annoncer(commande, expression);
    if (simplifierdonnee(expression) != 2)
        echouer({"utilisez la syntaxe div pour calculer la divergence d'un vecteur"});
    int32_t p = lignes(expression), q = colonnes(expression);
    if (p > 3 || q > 3)
        echouer({"erreur : je ne calcule que la divergence des tenseurs d'ordre 2 de dimensions "
                 "inf\x82rieures \x85 3"});
    std::vector<std::string> pieces;
    for (int32_t i = 1; i <= p; ++i) {
        std::vector<std::string> ligne;
        for (int32_t j = 1; j <= q; ++j) ligne.push_back(element(expression, i, j));
        // Row i is written again as a vector of q components, so the derivatives run along the
        // columns: a tensor with rows a,b and c,d gives the divergence of (a,b), then that of
        // (c,d). The text is local because calculerdiv rewrites its argument.
        std::string vecteur = texteentier(q) + ";" + joindre(ligne), d;
        calculerdiv(commande, vecteur, donnee, d);
        pieces.push_back(d);
    }
    resultat = texteentier(p) + ";" + joindre(pieces);
    commande = "Div";
    return 0;
}

int32_t calculerrot(std::string& commande, std::string& expression, const std::string& donnee,
                    std::string& resultat) {
    annoncer(commande, expression);
    if (simplifierdonnee(expression) != 1 || nombre(expression) != 3)
        echouer({"erreur : l'argument du rotationnel doit \x88tre un vecteur de R3"});
    std::string p = decoderexpr(evaluer(composante(expression, 1)));
    std::string q = decoderexpr(evaluer(composante(expression, 2)));
    std::string r = decoderexpr(evaluer(composante(expression, 3)));
    // op1 A - op2 B.
    auto difference = [&](const char* op1, std::string& a, const char* op2, std::string& b) {
        // deriver returns written text; evaluer brings it to the form that moinsexpr and
        // ajouterexpr work on, and the difference is decoded only at the end.
        std::string da = evaluer(deriver(commande, op1, a, donnee));
        std::string db = evaluer(deriver(commande, op2, b, donnee));
        return decoderexpr(ajouterexpr(da, moinsexpr(db)));
    };
    // For the vector (-y, x, 0), c1 and c2 are 0 and c3 is 1 - (-1) = 2.
    std::string c1 = difference(DY, r, DZ, q);
    std::string c2 = difference(DZ, p, DX, r);
    std::string c3 = difference(DX, q, DY, p);
    resultat = "3;" + joindre({c1, c2, c3});
    commande = "Rot";
    return 0;
}
