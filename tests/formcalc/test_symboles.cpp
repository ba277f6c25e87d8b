// Tests over coded texts.
#include "outils.h"

namespace {
// The cast keeps the bit pattern of codes above 127, whether char is signed or not.
std::string octet(int b) { return std::string(1, static_cast<char>(b)); }
}  // namespace

TEST_F(Calcul, TestsDesOctetsDeSymboles) {
    EXPECT_EQ(testsymbpoly("+x*y-2"), 0);
    EXPECT_EQ(testsymbgeneralpoly("+x*y-2"), 0);
    calcul.nbsymb = 2;
    EXPECT_EQ(testsymbpoly("x*" + octet(130)), 1);  // index equal to the count
    // Symbol codes are 128 plus the index, so 131 is index 3, one past what a count of 2 lets
    // through.
    EXPECT_EQ(testsymbpoly("x*" + octet(131)), 0);
    EXPECT_EQ(testsymbgeneralpoly("x*" + octet(179)), 1);  // count 0, index 0
    calcul.nbsymbgeneral = 3;
    EXPECT_EQ(testsymbgeneralpoly(octet(182)), 1);
    EXPECT_EQ(testsymbgeneralpoly(octet(183)), 0);
    EXPECT_EQ(indice(137), 9);
    EXPECT_EQ(indice(138), -1);
    // General codes start at 179: 198 gives index 19, and 199 is refused.
    EXPECT_EQ(indicegeneral(198), 19);
    EXPECT_EQ(indicegeneral(199), -1);
}

TEST_F(Calcul, NomsGenerauxEtAppels) {
    struct Cas {
        std::string texte;
        int32_t general, appel;
    };
    // The two columns are independent: 2(x) answers yes to both tests, sin(x) only to the second,
    // and abc to neither.
    const std::vector<Cas> cas = {
        {"x1", 1, 0}, {"a[2]", 1, 0}, {"f{x}", 1, 0}, {"abc", 0, 0}, {"sin", 0, 0},
        {"sin(x)", 0, 1}, {"2(x)", 1, 1}, {"2*(x)", 1, 0}, {"(x)", 0, 0},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(testnomgeneral(c.texte), c.general) << c.texte;
        EXPECT_EQ(testfon(c.texte), c.appel) << c.texte;
    }
}

TEST_F(Calcul, ComparersymbpolyTrouveUnGroupeEgalImbrique) {
    // Symbol 0 = g(a), symbol 1 = f(g(a)); a new g(a) as symbol 2 is found
    // inside the argument of symbol 1.
    std::string t = "+f(g(a))";
    saisirsymb(t);
    ASSERT_EQ(calcul.nbsymb, 2);
    calcul.nomsymb[2] = "g";
    calcul.argsymb[2] = "a";
    // The count stays at 2, so symbol 2 is a candidate that is filled in but not yet counted.
    calcul.nbsymb = 2;
    EXPECT_EQ(comparersymbpoly(2, "+" + octet(129)), 0);
    calcul.argsymb[2] = "b";
    // With b as its argument the group has no equal, and its own index 2 comes back.
    EXPECT_EQ(comparersymbpoly(2, "+" + octet(129)), 2);
}
