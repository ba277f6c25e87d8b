// Collection of like terms.
#include "outils.h"

// Each case checks the exact text, so term order and the leading sign count as well as the value.
TEST_F(Calcul, SimplifiertoutpolyRassembleLesTermesSemblables) {
    struct Cas {
        std::string texte, attendu;
    };
    // Fractions add exactly, 1/2+1/3 giving +5/6, and decimals add to 0.75, but 0.5+1/2 stays as
    // two terms. Terms that cancel vanish, and 0 is written only when nothing is left.
    const std::vector<Cas> cas = {
        {"x+1", "+1+x"},       {"2*x+3*x", "5*x"},   {"x-x", "0"},          {"x-x+y", "y"},
        {"y+x", "+x+y"},       {"-x", "-x"},         {"x*y+y*x", "2*x*y"},  {"1/2+1/3", "+5/6"},
        {"2-2", "0"},          {"0.5+0.25", "0.75"}, {"0.5+1/2", "0.5+1/2"}, {"1+x+2", "+3+x"},
        {"c+b+a", "+a+b+c"},   {"", "0"},            {"6/4", "+3/2"},        {"1/2+1/2", "+1"},
        {"x/y+2*x/y", "3*x/y"}, {"x*x-x*x*x", "+x*x-x*x*x"},
        // Decimal coefficients add by value; blanks are no factor.
        {"0.5*x+0.5*x", "x"},  {"0.5*x+2*x", "2.5*x"},
        // A trailing operator keeps the last term; a word of letters is a
        // product; a word with a digit stays whole.
        {"a+b*", "+a+b"},      {"ab+ba", "2*a*b"},   {"x1+x1", "2*x1"},
        {"x*0.0+y", "y"},
        // Signs in a row make one sign.
        {"-+x", "-x"},         {"x-+-y", "+x+y"},    {"+-", "0"},
    };
    // The text is rewritten in place, so each case works on a copy and the message can still show
    // the input.
    for (const Cas& c : cas) {
        std::string t = c.texte;
        simplifiertoutpoly(t);
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
    EXPECT_EQ(calcul.traceactive, 0);
}

// The return value counts passes: 1 for a text already in order, 2 when terms had to move. A text
// with parentheses, brackets or a semicolon gives 0.
TEST_F(Calcul, SimplifiertoutpolyCompteSesPasses) {
    struct Cas {
        std::string texte;
        int32_t passes;
    };
    for (const Cas& c : std::vector<Cas>{{"+a+b+c", 1}, {"c+b+a", 2}, {"", 1}, {"(x)+1", 0}, {"a;b", 0}, {"f[x]", 0}}) {
        std::string t = c.texte;
        EXPECT_EQ(simplifiertoutpoly(t), c.passes) << c.texte;
    }
    // Without the parentheses the two x terms would be collected; here the whole text stays as it
    // was.
    std::string t = "(x)+x+x";
    simplifiertoutpoly(t);
    EXPECT_EQ(t, "(x)+x+x");
}

// The text comes back unchanged after one pass, so the error box appears once. The size is
// asserted first because b[0] would be invalid on an empty list.
TEST_F(Calcul, DivisionParZeroUneSeuleFois) {
    std::string t = "2/0+x";
    EXPECT_EQ(simplifiertoutpoly(t), 1);
    EXPECT_EQ(t, "2/0+x");
    const auto b = essai::boites();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].first, "erreur");
    EXPECT_EQ(b[0].second, essai::cp("division par zéro"));
}

// Builds 25 different squares, a to y, then a second a*a. The last term must still join the first,
// giving 2*a*a, and y*y must not be lost.
TEST_F(Calcul, PlusDeDixNeufTermesDeLettres) {
    std::string t;
    for (char c = 'a'; c <= 'y'; ++c) t += std::string("+") + c + "*" + c;
    t += "+a*a";
    simplifiertoutpoly(t);
    EXPECT_EQ(t.substr(0, 8), "+2*a*a+b");
    EXPECT_NE(t.find("+y*y"), std::string::npos);
}

TEST_F(Calcul, ReduirepolyRecopie) {
    std::string t = "+a+b";
    EXPECT_EQ(reduirepoly(t), 1);
    EXPECT_EQ(t, "+a+b");
}

// An odd number of minus signs after an operator makes the factor negative, an even number leaves
// it positive. In a/--b*-+c, b keeps its sign and c turns negative, hence -a*c/b.
TEST_F(Calcul, DeuxSignesApresUnOperateurFontUnSigne) {
    struct Cas {
        std::string texte, attendu;
    };
    const std::vector<Cas> cas = {
        {"x*--y-x*y", "0"},    {"2*--3", "+6"},     {"x/-+2", "-1/2*x"},      {"x*++y", "x*y"},
        {"-x*-+-y", "-x*y"},   {"x*---y+x*y", "0"}, {"a/--b*-+c", "-a*c/b"}, {"x*+-y+x*-+y", "-2*x*y"},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        simplifiertoutpoly(t);
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
    EXPECT_EQ(calcul.traceactive, 0);
}
