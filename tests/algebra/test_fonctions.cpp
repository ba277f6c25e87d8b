// Elementary functions of numeric arguments and the table of inverses.
#include <cmath>
#include <cstdio>

#include "outils.h"
#include "plateforme.h"

using essai::Algebre;
using essai::erreur;

namespace {

using Fonctions = Algebre;

// What the console shows for lines of code page 437.
std::string console(const std::vector<std::string>& lignes) {
    std::string r;
    for (const auto& l : lignes) r += versutf8(l, 437) + "\n";
    return r;
}

TEST_F(Fonctions, ValeursEtLignesAffichees) {
    // calculerfon changes op, nom and arg in place, hence the "apres" fields. The return value is
    // the power still to be applied: sin(1) with power 2 is squared inside the call and gives 1,
    // whereas sin(x) with power 3 is left alone and gives 3. Once a value is computed, nom is
    // emptied and both arg and resultat hold the value.
    struct Cas {
        std::string nom, arg;
        int32_t p;
        std::string op;
        int32_t retour;
        std::string nomapres, argapres, opapres, resultat;
        std::vector<std::string> lignes;
    };
    // The sign of a value depends on the operator: signe(-3) after "*" stays -1, but after "+" it
    // becomes 1 and the operator turns into "-". An empty name returns the argument itself, and an
    // empty argument counts as 0. Decimals are cut towards zero, so fact(5.7) is 5! = 120 and
    // entiere(-2.7) is -2, not -3. fact(34), about 2.95e38, still fits below the float maximum of
    // about 3.40e38. The printed line shows six significant digits, while the text carried on has
    // more.
    const std::vector<Cas> cas = {
        {"sin", "1", 1, "*", 1, "", "0.84147096", "*", "0.84147096",
         {"calculer sin(1)", "r\x82sultat sin(1) = 0.841471"}},
        {"sin", "1", 2, "*", 1, "", "0.7080734", "*", "0.7080734",
         {"calculer sin(1)2", "r\x82sultat sin(1) = 0.841471", "sin(1) puissance 2 = 0.708073"}},
        // A fraction is not evaluated; neither is a symbol.
        {"sin", "0.5", 1, "*", 1, "sin", "0.5", "*", "CUMUL", {"calculer sin(0.5)"}},
        {"sin", "x", 3, "*", 3, "sin", "x", "*", "CUMUL", {"calculer sin(x)3"}},
        {"", "3", 1, "*", 1, "", "3.000000", "*", "3.000000", {}},
        {"sin", "", 1, "*", 1, "", "0.000000", "*", "0.000000",
         {"calculer sin(0)", "r\x82sultat sin(0) = 0"}},
        // Power 0: the value 1, "I" for a non-commutative argument.
        {"cos", "2", 0, "*", 0, "", "1", "*", "1", {"calculer cos(2)0"}},
        {"cos", "A", 0, "*", 0, "I", "1", "*", "1", {"calculer cos(A)0"}},
        {"signe", "-3", 1, "*", 1, "", "-1.000000", "*", "-1.000000",
         {"calculer signe(-3)", "r\x82sultat signe(-3) = -1"}},
        {"signe", "-3", 1, "+", 1, "", "1.000000", "-", "1.000000",
         {"calculer signe(-3)", "r\x82sultat signe(-3) = -1"}},
        {"signe", "-3", 1, "-", 1, "", "1.000000", "+", "1.000000",
         {"calculer signe(-3)", "r\x82sultat signe(-3) = -1"}},
        {"fact", "5.7", 1, "*", 1, "", "120.000000", "*", "120.000000",
         {"calculer fact(5.7)", "r\x82sultat fact(5.7) = 120"}},
        {"fact", "0", 1, "*", 1, "", "1.000000", "*", "1.000000",
         {"calculer fact(0)", "r\x82sultat fact(0) = 1"}},
        {"fact", "34", 1, "*", 1, "", "295232802714123683509689008391628783616.000000", "*",
         "295232802714123683509689008391628783616.000000",
         {"calculer fact(34)", "r\x82sultat fact(34) = 2.95233e+38"}},
        {"argch", "1", 1, "*", 1, "", "0.000000", "*", "0.000000",
         {"calculer argch(1)", "r\x82sultat argch(1) = 0"}},
        {"entiere", "-2.7", 1, "*", 1, "", "-2.000000", "*", "-2.000000",
         {"calculer entiere(-2.7)", "r\x82sultat entiere(-2.7) = -2"}},
        {"\xEB", "4", 1, "*", 1, "", "0.000000", "*", "0.000000",
         {"calculer \xEB(4)", "r\x82sultat \xEB(4) = 0"}},
        {"log", "2", 1, "*", 1, "", "0.6931472", "*", "0.6931472",
         {"calculer log(2)", "r\x82sultat log(2) = 0.693147"}},
    };
    for (const auto& c : cas) {
        // Working copies, since the call writes to these arguments and the table is const.
        std::string op = c.op, nom = c.nom, arg = c.arg, resultat;
        ::testing::internal::CaptureStdout();
        // "CUMUL" stands for the result accumulated so far. It comes back unchanged when the
        // function is not evaluated, which tells that outcome apart from a computed value.
        int32_t r = calculerfon("CUMUL", op, nom, arg, c.p, resultat);
        std::string sortie = ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(c.nom + "(" + c.arg + ")");
        EXPECT_EQ(r, c.retour);
        EXPECT_EQ(nom, c.nomapres);
        EXPECT_EQ(arg, c.argapres);
        EXPECT_EQ(op, c.opapres);
        EXPECT_EQ(resultat, c.resultat);
        EXPECT_EQ(sortie, console(c.lignes));
    }
}

TEST_F(Fonctions, ValeursDeChaqueFonction) {
    // Each function against the C library, through a float as the library keeps it.
    struct Cas {
        std::string nom;
        double x, attendu;
    };
    // The refusal of fractions seen with sin(0.5) does not hold for every function: th, argth,
    // arcsin and arccos are computed here at 0.3, and abs at -2.5.
    const std::vector<Cas> cas = {
        {"racine", 2, std::sqrt(2.0)}, {"cos", 1, std::cos(1.0)},
        {"tg", 1, std::tan(1.0)},      {"cotg", 1, 1 / std::tan(1.0)},
        {"sh", 1, std::sinh(1.0)},     {"ch", 1, std::cosh(1.0)},
        {"th", 0.3, std::tanh(0.3)}, {"coth", 2, 1 / std::tanh(2.0)},
        {"argsh", 2, std::asinh(2.0)}, {"argch", 2, std::acosh(2.0)},
        {"argth", 0.3, std::atanh(0.3)}, {"exp", 1, std::exp(1.0)},
        {"abs", -2.5, 2.5},            {"arcsin", 0.3, std::asin(0.3)},
        {"arccos", 0.3, std::acos(0.3)}, {"arctg", 2, std::atan(2.0)},
    };
    for (const auto& c : cas) {
        std::string op = "*", nom = c.nom, arg, resultat;
        char t[32];
        // "%g" writes the argument without trailing zeros, so 1 becomes "1" and is read as a whole
        // number, not as "1.000000".
        std::snprintf(t, sizeof t, "%g", c.x);
        arg = t;
        ::testing::internal::CaptureStdout();
        ASSERT_EQ(calculerfon("", op, nom, arg, 1, resultat), 1) << c.nom;
        ::testing::internal::GetCapturedStdout();
        // The return value 1 does not prove an evaluation, because an untouched call with power 1
        // returns it too. This comparison does: an untouched result would be the empty text, read
        // as 0, and no expected value is 0. The tolerance leaves room for float rounding, about
        // 2.4e-7 for numbers between 2 and 4.
        EXPECT_NEAR(valeurnombre(resultat), std::fabs(c.attendu), 1e-6) << c.nom;
    }
}

TEST_F(Fonctions, ArgumentsRefusesEtValeursNonFinies) {
    struct Cas {
        std::string nom, arg;
        int32_t p;
        std::vector<std::string> lignes;
    };
    // Bounds are tested at or just past the edge: argth refuses 1 itself, and argch refuses 0.9
    // where 1 was accepted above. The overflow limit is that of a float: 35! is about 1.03e40 and
    // exp(89) about 4.5e38, both over 3.40e38. It applies after the power as well: exp(40) is
    // about 2.35e17 and fits, but its cube does not, and the message then names the power.
    // Literals are split after \x82 where the next letter, "e" or "f", would be read as a hex
    // digit.
    const std::vector<Cas> cas = {
        {"argth", "1", 1, {"erreur : l'argument de argth doit \x88tre compris entre -1 et 1"}},
        {"log", "0", 1, {"erreur : log imaginaire"}},
        {"racine", "-1", 1, {"erreur : racine imaginaire"}},
        {"signe", "0", 1, {"erreur : le signe de 0 n'est pas d\x82" "fini"}},
        {"cotg", "0", 1, {"erreur : la cotangente de 0 n'est pas d\x82" "finie"}},
        {"coth", "0", 1, {"erreur : la cotangente hyperbolique de 0 n'est pas d\x82" "finie"}},
        {"argch", "0.9", 1, {"erreur : l'argument de argch doit \x88tre < \x85 1"}},
        {"fact", "-1", 1, {"erreur : je ne sais pas calculer la factorielle d'un nombre n\x82gatif"}},
        {"arcsin", "2", 1,
         {"erreur : l'argument de la fonction arcsin doit \x88tre compris entre -1 et 1"}},
        {"arccos", "-2", 1,
         {"erreur : l'argument de la fonction arccos doit \x88tre compris entre -1 et 1"}},
        {"tan", "1", 1,
         {"erreur : la fonction tan n'est pas trait\x82" "e", "liste des fonctions disponibles :",
          "abs signe entiere racine exp log fact", "sin cos tg cotg arcsin arccos arctg",
          "sh ch th coth argsh argch argth"}},
        // Never the letters "inf": a value beyond a float is an error.
        {"fact", "35", 1, {"erreur : le calcul de fact(35) ne donne pas un nombre fini"}},
        {"fact", "2000000000", 1,
         {"erreur : le calcul de fact(2000000000) ne donne pas un nombre fini"}},
        {"exp", "89", 1, {"erreur : le calcul de exp(89) ne donne pas un nombre fini"}},
        {"sh", "100", 1, {"erreur : le calcul de sh(100) ne donne pas un nombre fini"}},
        {"exp", "40", 3, {"erreur : le calcul de exp(40)3 ne donne pas un nombre fini"}},
    };
    for (const auto& c : cas) {
        std::string op = "*", nom = c.nom, arg = c.arg, resultat;
        ::testing::internal::CaptureStdout();
        // op, nom and arg are copies here too; what counts is the list of error lines, which must
        // match in full, the four lines for an unknown name included.
        auto lignes = erreur([&] { calculerfon("", op, nom, arg, c.p, resultat); });
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(lignes, c.lignes) << c.nom << "(" << c.arg << ")";
    }
}

TEST_F(Fonctions, TableDesInverses) {
    // An entry is a name directly followed by its inverse, with ":" around the pair and nothing
    // between the two. Each pair is entered in both directions, so a new function needs two
    // entries.
    algebre.listeinv =
        ":sinarcsin:cosarccos:shargsh:chargch:tgarctg:cotgarccotg:thargth:cothargcoth:explog:"
        "logexp:arcsinsin:arccoscos:argshsh:argchch:arctgtg:arccotgcotg:argthth:argcothcoth:";
    struct Cas {
        std::string nom;
        int32_t retour;
        std::string inverse;
    };
    // The missing separator is what makes prefixes delicate: ":co" does begin the entry
    // ":cosarccos:", but what follows, "sarccos", is not an inverse, so the answer must be 1 with
    // the output left empty.
    const std::vector<Cas> cas = {
        {"sin", 0, "arcsin"}, {"cos", 0, "arccos"}, {"th", 0, "argth"},   {"coth", 0, "argcoth"},
        {"exp", 0, "log"},    {"log", 0, "exp"},    {"argch", 0, "ch"},   {"arccotg", 0, "cotg"},
        // Whole names only: a prefix of an entry is no name.
        {"co", 1, ""},        {"s", 1, ""},         {"e", 1, ""},         {"arc", 1, ""},
        {"sqrt", 1, ""},      {"", 1, ""},
    };
    for (const auto& c : cas) {
        std::string inverse;
        EXPECT_EQ(chercherinverse(c.nom, inverse), c.retour) << c.nom;
        EXPECT_EQ(inverse, c.inverse) << c.nom;

        std::string nom = c.nom, gauche = "2x+1", droite = "a+b2";
        ::testing::internal::CaptureStdout();
        // The equation nom(gauche) = droite is turned round: sin(2x+1) = a+b2 becomes arcsin(a+b2)
        // = 2x+1. The sides swap so that the function stays on the left.
        int32_t r = inverserfon(nom, gauche, droite);
        std::string sortie = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, c.retour) << c.nom;
        if (c.retour == 0) {
            EXPECT_EQ(nom, c.inverse);
            EXPECT_EQ(gauche, "a+b2");
            EXPECT_EQ(droite, "2x+1");
            EXPECT_EQ(sortie, "");
        } else {
            EXPECT_EQ(nom, c.nom);
            EXPECT_EQ(gauche, "2x+1");
            // A missing inverse is reported on standard output and by the return value 1, not
            // raised as a library error, so the call needs no erreur around it.
            EXPECT_EQ(sortie, console({"la fonction " + c.nom + " n'a pas d'inverse trait\x82" "e"}));
        }
    }
}

}  // namespace
