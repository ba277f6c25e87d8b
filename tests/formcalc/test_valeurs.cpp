// Numeric values of calls and of the general functions.
#include "outils.h"

namespace {
// Fills slot k directly, without going through the parsing of a text. The count is raised to cover
// k and is not lowered, so slots can be set in any order.
void groupe(int32_t k, const std::string& nom, const std::string& arg) {
    calcul.nomsymb[k] = nom;
    calcul.argsymb[k] = arg;
    if (calcul.nbsymb <= k) calcul.nbsymb = k + 1;
}
// Same as groupe for the general functions: the name and the list between brackets, its arguments
// separated by semicolons.
void general(int32_t k, const std::string& nom, const std::string& liste) {
    calcul.nomsymbgeneral[k] = nom;
    calcul.argsymbgeneral[k] = liste;
    if (calcul.nbsymbgeneral <= k) calcul.nbsymbgeneral = k + 1;
}
}  // namespace

TEST_F(Calcul, ValeursDesFonctions) {
    struct Cas {
        std::string nom, arg;
        int32_t resultat;
        std::string attendu;
    };
    // A value is computed only from a number written with a decimal point: sin of 0.5 gives
    // 0.479426, rounded to six decimals, while sin of 2 stays a call. An empty name just tidies
    // its number, 2.50 to 2.5. The tidying also happens when no value comes out, so racine of -1.0
    // keeps its name and leaves -1.
    const std::vector<Cas> cas = {
        {"sin", "0.5", 1, "0.479426"},  {"", "2.50", 1, "2.5"},        {"cos", "0.0", 1, "1"},
        {"tg", "0.5", 1, "0.546302"},   {"cotg", "0.5", 1, "1.830488"}, {"arcsin", "0.5", 1, "0.523599"},
        {"arccos", "0.5", 1, "1.047198"}, {"arctg", "1.0", 1, "0.785398"}, {"exp", "1.0", 1, "2.718282"},
        {"sh", "1.0", 1, "1.175201"},   {"ch", "1.0", 1, "1.543081"},  {"th", "1.0", 1, "0.761594"},
        {"coth", "1.0", 1, "1.313035"}, {"racine", "2.0", 1, "1.414214"}, {"log10", "100.0", 1, "2"},
        {"log", "1.0", 1, "0"},         {"abs", "-2.5", 1, "2.5"},     {"arccotg", "1.0", 1, "0.785398"},
        {"arccotg", "0.0", 1, "1.570796"},
        // Not evaluated: no point, not a number, unknown name, no finite value.
        {"sin", "2", 0, "2"},           {"sin", "x.5", 0, "x.5"},      {"f", "0.5", 0, "0.5"},
        {"racine", "-1.0", 0, "-1"},    {"exp", "100.0", 0, "100"},    {"arcsin", "2.0", 0, "2"},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        groupe(0, c.nom, c.arg);
        EXPECT_EQ(calculersymb(0), c.resultat) << c.nom << "(" << c.arg << ")";
        EXPECT_EQ(calcul.argsymb[0], c.attendu) << c.nom << "(" << c.arg << ")";
        // The name tells the two outcomes apart: it is emptied once the slot holds a plain value,
        // and kept while the call still has to be written with its name.
        EXPECT_EQ(calcul.nomsymb[0].empty(), c.resultat == 1) << c.nom;
    }
}

TEST_F(Calcul, LogarithmeHorsDomaineEtDiviseurNul) {
    groupe(0, "log", "0.0");
    EXPECT_EQ(calculersymb(0), 0);
    // The message takes the place of the argument while the name log stays, which is why the call
    // is still written as log(...) further down.
    EXPECT_EQ(calcul.argsymb[0], "erreur : argument <= 0");
    EXPECT_EQ(calcul.traceactive, 0);
    std::string r;
    // The byte 80 hex is the code of symbol 0, so the expansion writes that slot's name around its
    // argument.
    remplacer("+" + std::string(1, '\x80'), r);
    EXPECT_EQ(r, "+log(erreur : argument <= 0)");

    // The cotangent of 0 reports through an error box. Slot 1 is used so that the logarithm in
    // slot 0 is left as it is.
    groupe(1, "cotg", "0.0");
    EXPECT_EQ(calculersymb(1), 0);
    EXPECT_EQ(calcul.nomsymb[1], "cotg");
    EXPECT_TRUE(boitemontree("erreur", essai::cp("division par zéro")));
}

TEST_F(Calcul, ValeursDesFonctionsGenerales) {
    struct Cas {
        std::string nom, liste;
        int32_t resultat;
        std::string texte;  // the argument entry for 1, the name entry for 0
    };
    // The power comes first and the base second: 3;x is x*x*x and -2;x is 1/x/x. An empty power
    // counts as 0 and gives 1. A power that is not whole turns into exp[0.5*log(x)], and one that
    // is unknown, or as large as 99999, leaves the call as written.
    const std::vector<Cas> cas = {
        {"puis", "3;x", 1, "x*x*x"},         {"puis", "-2;x", 1, "1/x/x"},   {"puis", "0;x", 1, "1"},
        {"puis", "2;1", 1, "1"},             {"puis", ";x", 1, "1"},          {"puis", "2;0", 1, "0"},
        {"puis", "+2;+1", 1, "1"},           {"puis", "0.5;x", 0, "exp[0.5*log(x)]"},
        {"puis", "n;x", 0, "puis[n;x]"},     {"puis", "2+n;x", 0, "puis[2+n;x]"},
        {"puis", "-1;x+1", 0, "puis[-1;x+1]"}, {"puis", "-1;0", 0, "puis[-1;0]"},
        {"puis", "99999;x", 0, "puis[99999;x]"},
        {"max", "2;3.5", 1, "3.5"},          {"max", "2;3;1", 1, "3"},        {"min", "4;2", 1, "2"},
        {"min", "4;2;2", 1, "2"},            {"max", "7", 1, "7"},            {"max", "a;2", 0, "max[a;2]"},
        {"f", "a;b", 0, "f[a;b]"},
        // An argument is computed whole, not read as its leading number.
        {"max", "0;0.5+1/2", 1, "1"},       {"min", "2;1.5+1", 1, "2"},      {"max", "0;1/0", 0, "max[0;1/0]"},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        general(0, c.nom, c.liste);
        EXPECT_EQ(calculersymbgeneral(0), c.resultat) << c.nom << "[" << c.liste << "]";
        // With a value, the text is in the argument slot. Without one, the name slot holds the
        // whole call, brackets included.
        EXPECT_EQ(c.resultat == 1 ? calcul.argsymbgeneral[0] : calcul.nomsymbgeneral[0], c.texte)
            << c.nom << "[" << c.liste << "]";
        // A second occurrence is written the same way.
        EXPECT_EQ(calculersymbgeneral(0), c.resultat);
    }
}

TEST_F(Calcul, VariableGeneraleEcriteCommeSonMot) {
    std::string t = "+x1+x1";
    // The digit makes x1 a general name, so it is coded as one symbol. Both occurrences get an
    // equal code, add up as like terms, and the name is put back at the end.
    saisirsymbgeneral(t);
    saisirsymb(t);
    remplacertoutgeneralpoly(t);
    EXPECT_EQ(t, "2*x1");
}

TEST_F(Calcul, PuissancesDeZero) {
    struct Cas {
        std::string liste;
        int32_t resultat;
        std::string texte;  // the argument entry for 1, the name entry for 0
        bool divisionparzero;
    };
    const std::string nul = std::string(1, '\x80');  // the group (y-y), of value 0
    // A zero base goes ahead of the rule for powers that are not whole: 0.5;0 gives 0, where 0.5;x
    // becomes an exponential. Powers written as fractions count by their value, so 3/2 is positive
    // and -1/2 divides by zero.
    const std::vector<Cas> cas = {
        // 0 to the power 0 is 1, to a positive power 0.
        {"0;0", 1, "1", false},        {"0.0;0", 1, "1", false},      {"0;" + nul, 1, "1", false},
        {"2;0", 1, "0", false},        {"0.5;0", 1, "0", false},      {"3/2;0", 1, "0", false},
        {"2;" + nul, 1, "0", false},
        // To a negative power, whole or not, it divides by zero.
        {"-1;0", 0, "puis[-1;0]", true}, {"-1.5;0", 0, "puis[-1.5;0]", true}, {"-1/2;0", 0, "puis[-1/2;0]", true},
        {"-0.5;" + nul, 0, "puis[-0.5;0]", true},
        // To an unknown power it stays as written.
        {"n;0", 0, "puis[n;0]", false},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        // Boxes of the earlier rows are dropped, because each row checks whether it showed a box
        // itself.
        essai::vider();
        // An unnamed group with the argument 0 is what the byte in nul refers to. It has to be set
        // again in each row, after the reset.
        groupe(0, "", "0");
        general(0, "puis", c.liste);
        EXPECT_EQ(calculersymbgeneral(0), c.resultat) << c.liste;
        EXPECT_EQ(c.resultat == 1 ? calcul.argsymbgeneral[0] : calcul.nomsymbgeneral[0], c.texte) << c.liste;
        EXPECT_EQ(boitemontree("erreur", essai::cp("division par zéro")), c.divisionparzero) << c.liste;
    }
}

TEST_F(Calcul, FonctionsGeneralesImbriquees) {
    struct Cas {
        std::string nom, liste, interieur;  // the inner function is symbol 0
        int32_t resultat;
        std::string texte;
    };
    // B3 hex is 179, the code of general symbol 0, where the inner function is stored.
    const std::string g = std::string(1, '\xB3');
    // The inner result is worked into the outer expression: puis[2;x+g] with g = y*y expands to
    // x*x+2*x*y*y+y*y*y*y. In the last row the inner power is 0 but stands as a divisor, so the
    // outer call keeps its written form.
    const std::vector<Cas> cas = {
        {"puis", "2;" + g, "puis[3;x]", 1, "x*x*x*x*x*x"},
        {"puis", "2;" + g, "max[1;3]", 1, "+9"},
        {"puis", g + ";x", "max[1;2]", 1, "x*x"},
        {"puis", "2;y/" + g, "puis[2;x]", 1, "y*y/x/x/x/x"},
        {"puis", "2;x+" + g, "puis[2;y]", 1, "+x*x+2*x*y*y+y*y*y*y"},
        {"max", "1;" + g, "puis[2;3]", 1, "9"},
        {"min", g + ";2", "puis[-1;2]", 1, "0.5"},
        // An inner function without a value leaves the outer one as written.
        {"puis", "2;x+" + g, "max[y;2]", 0, "puis[2;x+max[y;2]]"},
        {"puis", "2;y/" + g, "puis[2;0]", 0, "puis[2;y/puis[2;0]]"},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        std::string interieur = "+" + c.interieur;
        saisirsymbgeneral(interieur);
        // Confirms that the inner call took slot 0 and shrank to a single byte, which leaves slot
        // 1 free for the outer function.
        ASSERT_EQ(interieur, "+" + g) << c.interieur;
        general(1, c.nom, c.liste);
        simplifiersymbgeneral(1);
        EXPECT_EQ(calculersymbgeneral(1), c.resultat) << c.nom << "[" << c.liste << "]";
        EXPECT_EQ(c.resultat == 1 ? calcul.argsymbgeneral[1] : calcul.nomsymbgeneral[1], c.texte) << c.interieur;
    }
}
