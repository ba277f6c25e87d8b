// General functions: argument lists and folded powers.
#include "outils.h"

namespace {
// Makes the one-byte text that stands for a symbol in a coded expression. General function k is
// written as byte 179 + k, so entry 2 is byte 181.
std::string octet(int b) { return std::string(1, static_cast<char>(b)); }

// Fills a table entry directly, without coding an expression first. The count is raised when
// needed and not lowered, so an entry can be set again without losing those after it.
void general(int32_t k, const std::string& nom, const std::string& liste) {
    calcul.nomsymbgeneral[k] = nom;
    calcul.argsymbgeneral[k] = liste;
    if (calcul.nbsymbgeneral <= k) calcul.nbsymbgeneral = k + 1;
}
}  // namespace

TEST_F(Calcul, SeparersymbCoupeAuxPointsVirgules) {
    struct Cas {
        std::string liste;
        int32_t n;
        std::string a1, a2, a3;
    };
    // The result is the number of arguments stored, at most 3: "a;b;c;d" fills three, drops d and
    // shows the error box. An empty list still counts as one empty argument.
    const std::vector<Cas> cas = {
        {"a", 1, "a", "", ""}, {"a;b", 2, "a", "b", ""}, {"2;x;y", 3, "2", "x", "y"},
        {"a;b;c;d", 3, "a", "b", "c"}, {"", 1, "", "", ""},
    };
    for (const Cas& c : cas) {
        general(0, "f", c.liste);
        std::string a1, a2, a3;
        EXPECT_EQ(separersymb(0, a1, a2, a3), c.n) << c.liste;
        EXPECT_EQ(a1, c.a1);
        EXPECT_EQ(a2, c.a2);
        EXPECT_EQ(a3, c.a3);
    }
    EXPECT_TRUE(boitemontree("erreur", "trop d'arguments"));
}

TEST_F(Calcul, SimplifiersymbgeneralParArgument) {
    // Arguments are simplified one by one and joined again with ";": 2 gains its sign and x+x
    // becomes 2*x. An empty list becomes 0.
    general(0, "f", "2;x+x");
    simplifiersymbgeneral(0);
    EXPECT_EQ(calcul.argsymbgeneral[0], "+2;2*x");
    general(1, "g", "");
    simplifiersymbgeneral(1);
    EXPECT_EQ(calcul.argsymbgeneral[1], "0");
}

TEST_F(Calcul, SimplifierpuisPlieLesPuissancesDeMemeBase) {
    struct Cas {
        std::string texte, attendu;
        std::string entree0;  // argument list of symbol 0 after the fold
    };
    // Symbols: 0 = puis[2;x], 1 = puis[3;x], 2 = puis[3;y], 3 = puis[0.5;x]
    const std::string P2x = octet(179), P3x = octet(180), P3y = octet(181), Pdemi = octet(182);
    // The first power's entry receives the sum of the exponents and the second symbol leaves the
    // text: 2+3 gives "5;x", and a division gives 2-3, so "-1;x".
    const std::vector<Cas> cas = {
        {"+x*" + P2x + "*" + P3x, "+x*" + P2x, "5;x"},
        {"+y*" + P2x + "/" + P3x, "+y*" + P2x, "-1;x"},
        {"+z*" + P2x + "*" + P3y, "+z*" + P2x + "*" + P3y, "2;x"},
        {"+x*y", "+x*y", "2;x"},
        // Powers of separate terms stay apart; a term's sign stays.
        {"+" + P2x + "+" + P3x, "+" + P2x + "+" + P3x, "2;x"},
        {"-" + P2x + "*" + P3x, "-" + P2x, "5;x"},
        // An exponent that is no whole number is not added.
        {"+x*" + P2x + "*" + Pdemi, "+x*" + P2x + "*" + Pdemi, "2;x"},
    };
    for (const Cas& c : cas) {
        // A fold changes entry 0 itself, so the table is rebuilt for each row.
        reinitialisercalcul();
        general(0, "puis", "2;x");
        general(1, "puis", "3;x");
        general(2, "puis", "3;y");
        general(3, "puis", "0.5;x");
        std::string t = c.texte;
        EXPECT_EQ(simplifierpuis(t), 1);
        EXPECT_EQ(t, c.attendu);
        // The text alone would not show a wrong exponent, since byte 179 stays the same while its
        // entry changes.
        EXPECT_EQ(calcul.argsymbgeneral[0], c.entree0);
    }
}

TEST_F(Calcul, SimplifierpuisDonneUneEntreeAUnePuissanceRepetee) {
    general(0, "puis", "2;x");
    general(1, "puis", "3;x");
    const std::string P2x = octet(179), P3x = octet(180);
    // Byte 179 stands in both terms. Folding into entry 0 would also turn the square in the second
    // term into a fifth power, so the sum goes to new entry 2.
    std::string t = "+a*" + P2x + "*" + P3x + "+b*" + P2x;
    simplifierpuis(t);
    // The second term keeps its own square.
    EXPECT_EQ(calcul.argsymbgeneral[0], "2;x");
    EXPECT_EQ(t, "+a*" + octet(181) + "+b*" + P2x);
    EXPECT_EQ(calcul.argsymbgeneral[2], "5;x");
}
