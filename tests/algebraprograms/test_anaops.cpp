// anaops end to end: the request in "\rq8\ent.prv", the result in
// "\rq8\sort.prv", the console lines and the exit status.
#include <gtest/gtest.h>

#include "harnais.h"
#include "syntaxes.h"

namespace {

// Runs the real program on one request at a time and compares the exit status, the console text
// and the result file with a table row. A known old text is planted in the result file before each
// run, so a refusal, which must leave that text alone, can be told from a run that wrote
// something. Status 0 does not mean that a calculation was done: an unknown command or a formal
// operand also ends with 0, and its operand becomes the result. Requests and result files hold
// code page 437 bytes, while console text is compared as UTF-8, so the two kinds of literal must
// not be mixed.
const std::string PRECEDENT = "resultat precedent";

// The request is planted byte for byte, with no line end added, so a row that needs one writes it
// itself, as "module:3,4\r\n" does. Each call starts from a new harness case, so no row inherits
// the result file of the row before.
harnais::Resultat lancer(const std::string& requete) {
    harnais::Cas cas;
    cas.programme = "anaops";
    cas.fichiers["c/rq8/ent.prv"] = requete;
    cas.fichiers["c/rq8/sort.prv"] = PRECEDENT;
    return harnais::executer(cas);
}

// The word is echoed as typed, capitals included. The text goes with status 0 and with the operand
// as result: "xyz:a" prints this and leaves "a" in the result file.
std::string inconnue(const std::string& mot) {
    return "l'application " + mot + " n'est pas disponible\n"
           "liste des applications de plusieurs variables accessibles par les symboles d'activation "
           "! $ £ :\n"
           "p puissance formelle exemple $p:sin(x)+a,2 donne le développement de (sin(x)+a)2\n"
           "taylor:f(x):n=ordre; donne le développement de taylor de f(x) à l'ordre n>=0\n"
           "trace det Transpo module min max minabs maxabs\n"
           "vous pouvez de plus définir des opérateurs de la forme $opera où opera est une "
           "expression qui doit contenir au moins un symbole - + * / δ ou µ\n"
           "par exemple $a+2δx2 opère sur les entrées (scalaires ou) tensorielles en s'appliquant à "
           "toutes les composantes\n"
           "je conserve l'entrée comme résultat courant pour vous permettre d'entrer une application "
           "disponible\n";
}

// Expected for "p:2;x,y,2", where the operand is a vector. Although the text starts with "erreur",
// the status is 0 and the whole operand "2;x,y,2" replaces the previous result.
const std::string PUISSANCE =
    "erreur : la syntaxe de la fonction puissance est p(arg,expo) où arg est un argument formel qui "
    "peut contenir des fonctions, des symboles, des nombres... et expo est une puissance entière "
    "positive ou négative\n"
    "par exemple $p:sin(x)+δx(cos(x)),2 permet de calculer (sin(x)+δx(cos(x)))2\n"
    "entrez une expression correcte\n";

// Also an error text with status 0. Here only the function is kept: "taylor:sin(x):n=-1" leaves
// "sin(x)" in the result file, without the order.
const std::string TAYLOR =
    "erreur : la syntaxe de la commande $taylor est $taylor:f(x):n=ordre; où ordre désigne l'ordre "
    "du développement\n"
    "f(x) est une fonction de x qui peut contenir des symboles autres que b\n"
    "le développement est donné sous la forme f(x)+(b-x)/fact(1)δx[f(x)]+...\n"
    "entrez une donnée correcte\n";

// The rows fill these fields by position, so a field added or moved here shifts the meaning of
// both long tables below.
struct Cas {
    std::string requete;   // bytes of code page 437
    int statut;
    std::string sortie;    // console, UTF-8
    std::string resultat;  // bytes of "\rq8\sort.prv" (the previous one after status 1)
};

// Each request: its status, console lines and result file.
void verifier(const std::vector<Cas>& cas) {
    // The request is attached to each check because one test walks a whole table: without it a
    // failure would not tell which row broke. The checks are EXPECT, so the remaining rows still
    // run. The error stream is not compared here.
    for (const auto& c : cas) {
        auto r = lancer(c.requete);
        EXPECT_EQ(r.statut, c.statut) << c.requete;
        EXPECT_EQ(r.sortie, c.sortie) << c.requete;
        // A missing file is turned into the text "<absent>", which no row expects, so its absence
        // shows as an ordinary mismatch instead of reading an empty optional.
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
    }
}

// Covers each family of commands with its normal answer and its refusals. Letter case counts for
// some words only: "P" works like "p", while "MODULE" is reported as unknown.
TEST(Anaops, Requetes) {
    // Values to check by hand: the module of 1,2,2,4 is the root of 1+4+4+16 = 25, hence 5; the
    // trace with sin(1) and cos(0) is 0.841471+1 = 1.841471; the determinant of 1..8,10 is
    // 1*(50-48)-2*(40-42)+3*(32-35) = 2+4-9 = -3. The head "2;" or "2;2;" of a numeric list is not
    // counted among its elements. "abs:3,-4" gives 3, the first element, and no sum or extremum.
    const std::vector<Cas> cas = {
        // modulus and extrema
        {"module:3,4", 0, "calculer module(3,4)\n", "5.000000"},
        {"module:2;3,4", 0, "calculer module(3,4)\n", "5.000000"},
        {"module:2;2;1,2,2,4", 0, "calculer module(1,2,2,4)\n", "5.000000"},
        {"min:3,-1,2", 0, "calculer min(3,-1,2)\n", "-1.000000"},
        {"max:3,-1,2", 0, "calculer max(3,-1,2)\n", "3.000000"},
        {"maxabs:3,-7,2", 0, "calculer maxabs(3,-7,2)\n", "7.000000"},
        {"minabs:-2,5", 0, "calculer minabs(-2,5)\n", "2.000000"},
        {"abs:3,-4", 0, "calculer abs(3,-4)\n", "3.000000"},
        {"max:5,+-4", 0, "calculer max(5,-4)\n", "5.000000"},
        {"min:5,+-4", 0, "calculer min(5,-4)\n", "-4.000000"},
        {"module:3,4\r\n", 0, "calculer module(3,4)\n", "5.000000"},
        {"MODULE:3,4", 0, inconnue("MODULE"), "3,4"},
        {"module:a,b", 0,
         "je ne calcule pas le module de a,b car l'argument n'est pas numérique\n"
         "je conserve l'entrée comme résultat courant, pour vous permettre de saisir des données "
         "numériques pour les symboles formels, si vous le souhaitez\n",
         "a,b"},
        {"module:3" + std::string(60, '9') + ",1", 1,
         "calculer module(3" + std::string(60, '9') + ",1)\nerreur : le calcul de module(3" +
             std::string(60, '9') + ",1) ne donne pas un nombre fini\n",
         PRECEDENT},
        // formal power
        {"p:sin(x),2", 0, "", "+sin(x)2"},
        {"p:sin(x)+a,2", 0, "", "+sin(x)2+2a*sin(x)+a2"},
        {"P:a+b,-1", 0, "", "1/(+a+b)1"},
        {"p:x,0", 0, "", "+1"},
        {"p:x,2000000000", 0, "", "+x2000000000"},
        {"p:x,k", 0,
         "puissance formelle\n"
         "vous pouvez effectuer le calcul en donnant une valeur numérique à l'exposant k\n"
         "je conserve l'entrée pour vous permettre de substituer des données si vous le désirez\n",
         "x,k"},
        {"p:x", 0, "", "x"},
        {"p:2;x,y,2", 0, PUISSANCE, "2;x,y,2"},
        // Taylor expansion
        {"taylor:sin(x):n=0", 0, "", "sin(x)"},
        {"taylor:sin(x):n=1", 0, "", "sin(x)+(b-x)1/fact(1)\xEBx1[sin(x)]"},
        {"taylor:f:n=2;", 0, "", "f+(b-x)1/fact(1)\xEBx1[f]+(b-x)2/fact(2)\xEBx2[f]"},
        {"taylor:sin(x)", 0, TAYLOR, "sin(x)"},
        {"taylor:sin(x):n=-1", 0, TAYLOR, "sin(x)"},
        {"taylor:sin(x):n=2000000000", 1,
         "erreur : le développement de taylor de sin(x) à l'ordre 2000000000 est trop long\n",
         PRECEDENT},
        // transpose, trace, determinant
        {"Transpo:2;3;a,b,c,d,e,f", 0, "", "3;2;+a,+d,+b,+e,+c,+f"},
        {"transposer:1;1;x,", 0, "", "1;1;+x,"},
        {"Transpo:1;2;sin(x),0", 0, "", "2;1;+sin(x),0"},
        {"trace:2;2;a,b,c,d", 0, "", "+a+d"},
        {"tr:2;2;sin(1),b,c,cos(0)", 0,
         "calculer sin(1)\nrésultat sin(1) = 0.841471\ncalculer cos(0)\nrésultat cos(0) = 1\n",
         "+1.841471"},
        {"trace:2;3;a,b,c,d,e,f", 1, "erreur :l'argument doit être une matrice carrée\n", PRECEDENT},
        {"trace:2;a,b", 1, "erreur : l'argument doit être une matrice\n", PRECEDENT},
        {"det:2;2;a,b,c,d", 0, "", "+ad-bc"},
        {"det:1;1;a,", 0, "", "+a"},
        {"det:3;3;1,2,3,4,5,6,7,8,10", 0, "", "-3"},
        {"det:3;3;a,0,0,b,cos(t),-sin(t),c,sin(t),cos(t)", 0, "", "+a*cos(t)2+a*sin(t)2"},
        {"det:2;3;a,b,c,d,e,f", 1, "erreur : l'argument doit être une matrice carrée\n", PRECEDENT},
        {"det:4;4;1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", 1,
         "je ne calcule que les déterminants des matrice 2 2 ou 3 3\n", PRECEDENT},
        // command words
        {":x+y", 0, "", "x+y"},
        {"xyz:a", 0, inconnue("xyz"), "a"},
        {"det:2;x,y", 1,
         "erreur : la donnée 2;x,y n'est pas une donnée matricielle\n"
         "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq où p est le nombre de lignes et q le "
         "nombre de colonnes\n"
         "exemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 est 2x "
         "2y 2z\n",
         PRECEDENT},
    };
    // The loop is written out instead of calling the shared checker because it also requires an
    // empty error stream.
    for (const auto& c : cas) {
        auto r = lancer(c.requete);
        EXPECT_EQ(r.statut, c.statut) << c.requete;
        EXPECT_EQ(r.sortie, c.sortie) << c.requete;
        // Holds for the rows with status 1 too: their messages belong to the console text, not to
        // the error stream.
        EXPECT_EQ(r.erreurs, "") << c.requete;
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
    }
}

// The greatest exponent accepted is 2147483647, in both directions. -2147483648 would fit a signed
// 32-bit integer but its opposite would not, so it is refused like 2147483648.
TEST(Anaops, ExposantsAuxBornesEtOperandesRefusees) {
    // An exponent that 32 bits cannot hold, or a power whose exponent or
    // coefficient they cannot, is refused alike in both directions.
    const std::string exposant = "erreur : exposant trop grand dans un monôme\n";
    // 180 is the decimal value of the byte \xB4 used in the request "p:sin(\xB4),2". Other bytes
    // above 127, such as \x82 and \xEB, are accepted as symbols.
    const std::string code =
        "erreur : le caractère de code 180 est réservé au codage des fonctions et des parenthèses\n";
    const std::string matrice =
        "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq où p est le nombre de lignes et q le nombre "
        "de colonnes\nexemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 "
        "est 2x 2y 2z\n";
    // The limit applies to the exponent of the result, not just to the one typed: x2 to the power
    // 1073741824 needs 2*1073741824 = 2147483648, one too many. With 2x to the power 2147483647
    // the exponent fits and the coefficient is what fails. The literals "\x82" "2" are cut in two
    // because a hexadecimal escape swallows every hexadecimal digit that follows; joined, the 2
    // would become part of the escape.
    const std::vector<Cas> cas = {
        {"p:x,2147483647", 0, "", "+x2147483647"},
        {"p:x,-2147483647", 0, "", "+1/x2147483647"},
        {"p:x+1,-2147483647", 0, "", "1/(+x+1)2147483647"},
        {"p:1/2x,-3", 0, "", "+8/x3"},
        {"p:x,2147483648", 1, exposant, PRECEDENT},
        {"p:x,-2147483648", 1, exposant, PRECEDENT},
        {"p:x,99999999999", 1, exposant, PRECEDENT},
        {"p:x,-99999999999", 1, exposant, PRECEDENT},
        {"p:x+1,-2147483648", 1, exposant, PRECEDENT},
        {"p:x2,1073741824", 1, exposant, PRECEDENT},
        {"p:2x,-2147483647", 1, exposant, PRECEDENT},
        {"p:2x,-200", 1, exposant, PRECEDENT},
        {"p:2x,2147483647", 1, "erreur : coefficient trop grand dans un monôme\n", PRECEDENT},
        // a ";" inside an element, a byte of the group codes
        {"det:2;2;a;b,c,d,e", 1, "erreur : la donnée 2;2;a;b,c,d,e n'est pas une donnée matricielle\n" + matrice,
         PRECEDENT},
        {"Transpo:2;2;a,b,c,d;e", 1,
         "erreur : la donnée 2;2;a,b,c,d;e n'est pas une donnée matricielle\n" + matrice, PRECEDENT},
        {"p:sin(\xB4),2", 1, code, PRECEDENT},
        {"p:\x82+\xEB,2", 0, "", "+\x82" "2+2\x82\xEB+\xEB" "2"},
    };
    // The rows that succeed and those that are refused go through the same checks; a refused one
    // must still show the planted text.
    verifier(cas);
}

// Guards against reading just the start of a number text: "2.5" must not pass as 2, nor "1+2" as
// 1.
TEST(Anaops, NombresEtSignesLusEnEntier) {
    // A number text is read whole or refused: an exponent that is no integer,
    // a list element that is no number; two signs side by side combine; small
    // values keep their value; a line longer than 255 characters is refused.
    auto exposant = [](const std::string& e) {
        // The quoted exponent is everything after the first comma: "p:x+1,1,2" complains about
        // "1,2", and "p:x+1," about an empty text.
        return "erreur : l'exposant " + e + " de la puissance formelle n'est pas un nombre entier\n";
    };
    // Quotes the faulty element and the whole list. An empty element counts as faulty, so "-1,,-2"
    // is refused with nothing between "l'élément" and "de la liste".
    auto element = [](const std::string& e, const std::string& liste) {
        return "erreur : l'élément " + e + " de la liste " + liste + " n'est pas un nombre\n";
    };
    const std::string& vecteur = SYNTAXE_VECTEUR;
    const std::string& matrice = SYNTAXE_MATRICE;
    // Built to the exact limit: "p:" and 125 times "a+" make 2+250 = 252 characters. Adding "b,2"
    // gives 255, which is accepted; adding "b,23" gives 256, which is refused.
    std::string somme = "p:";
    for (int i = 0; i < 125; ++i) somme += "a+";
    const std::string trop = somme + "b,23";
    // In "det:2;2;a,-+b,--c,d" the signs combine to -b and +c, so ad-(-b)(c) gives ad+bc. One half
    // to the power 30 is about 9.313226e-10, which six decimals would show as 0. A comma after the
    // last matrix element is allowed, but a fifth element under the head "2;2;" is not. At the
    // full 255 characters the sum is 125a+b, whose square is 15625a2+250ab+b2.
    const std::vector<Cas> cas = {
        {"p:x,0.5", 1, exposant("0.5"), PRECEDENT},
        {"p:x+1,2.5", 1, exposant("2.5"), PRECEDENT},
        {"p:x+1,", 1, exposant(""), PRECEDENT},
        {"p:x+1,--2", 1, exposant("--2"), PRECEDENT},
        {"p:x+1,1,2", 1, exposant("1,2"), PRECEDENT},
        {"p:x+1,+2", 0, "", "+x2+2x+1"},
        {"p:x,-1", 0, "", "+1/x"},
        {"min:7,1+2", 1, element("1+2", "7,1+2"), PRECEDENT},
        {"max:-1,,-2", 1, element("", "-1,,-2"), PRECEDENT},
        {"max:1,2.3.4", 1, element("2.3.4", "1,2.3.4"), PRECEDENT},
        {"module:", 1, element("", ""), PRECEDENT},
        {"max:9,4;5", 1, "erreur : la donnée 9,4;5 n'est pas une donnée vectorielle\n" + vecteur, PRECEDENT},
        {"max:3;1,2", 1, "erreur : la donnée 3;1,2 n'est pas une donnée vectorielle\n" + vecteur, PRECEDENT},
        {"module:1;-5,", 0, "calculer module(-5,)\n", "5.000000"},
        {"max:0.0000001,-1", 0, "calculer max(0.0000001,-1)\n", "0.0000001"},
        {"taylor:f:n=2.5", 0, TAYLOR, "f"},
        {"taylor:f:n=", 0, TAYLOR, "f"},
        {"taylor:f:n=1 ;", 0, "", "f+(b-x)1/fact(1)\xEBx1[f]"},
        {"det:2;2;a--b,0,0,1", 0, "", "+a+b"},
        {"det:2;2;a,-+b,--c,d", 0, "", "+ad+bc"},
        {"p:1/2x,30", 0, "", "+0.0000000009313226x30"},
        {"p:0.0000006x,1", 0, "", "+0.0000006x"},
        {"det:2;2;0.001x,0,0,0.0001y", 0, "", "+0.00000010000001xy"},
        {"p:cos(a-a)x,1", 0, "", "+x*cos(0)"},
        {"det:2;2;x*(a-a),1,0,1", 0, "", "0"},
        {"module:3,4\rsecond", 0, "calculer module(3,4)\n", "5.000000"},
        // Counts of rows and columns are whole numbers; elements beyond them
        // are refused; a sign needs a term after it.
        {"det:2;2.7;a,b,c,d,e,f", 1, "erreur : la donnée 2;2.7;a,b,c,d,e,f n'est pas une donnée matricielle\n" +
                                        matrice, PRECEDENT},
        {"Transpo:2;1e1;a,b", 1, "erreur : la donnée 2;1e1;a,b n'est pas une donnée matricielle\n" + matrice,
         PRECEDENT},
        {"trace:2x;2;a,b,c,d", 1, "erreur : la donnée 2x;2;a,b,c,d n'est pas une donnée matricielle\n" + matrice,
         PRECEDENT},
        {"trace:2;2;a,b,c,d,e", 1, "erreur : la donnée 2;2;a,b,c,d,e n'est pas une donnée matricielle\n" + matrice,
         PRECEDENT},
        {"trace:2;2;a,b,c,d,", 0, "", "+a+d"},
        {"p:x-,2", 1, "erreur : le signe - de l'expression x-,2 n'est suivi d'aucun terme\n", PRECEDENT},
        {"det:2;2;a,b,c,-", 1, "erreur : le signe - de l'expression 2;2;a,b,c,- n'est suivi d'aucun terme\n",
         PRECEDENT},
        {trop, 1, "erreur : la requête de \\rq8\\ent.prv dépasse 255 caractères\n", PRECEDENT},
        {somme + "b,2", 0, "", "+15625a2+250ab+b2"},  // 255 characters
    };
    verifier(cas);
}

}  // namespace
