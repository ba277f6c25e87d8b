// Derivatives and total differentials.
#include "outils.h"

namespace {

// Codes a typed expression, derives it (or forms its differential when v is
// 0) and writes it back.
std::string deriver(const std::string& texte, unsigned char v) {
    reinitialisercalcul();
    std::string t = texte;
    normaliser(t);
    saisirsymbgeneral(t);
    saisirsymb(t);
    if (v)
        deriverpoly(v, t);
    else
        difftotal(t);
    ecrireenclair(t);
    ecriremarques(t);
    return t;
}

}  // namespace

TEST_F(Calcul, DeriveesUsuelles) {
    struct Cas {
        std::string texte;
        unsigned char v;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"+5", 'x', "0"},
        {"+x*x", 'x', "2*x"},
        {"+x*y", 'x', "y"},
        {"+x*y", 'z', "0"},
        {"+a/x", 'x', "-a/x/x"},
        {"+sin(x)", 'x', "cos(x)"},
        {"+cos(x)", 'x', "-sin(x)"},
        {"+log(x)", 'x', "1/(x)"},
        {"+exp(2*x)", 'x', "2*exp(2*x)"},
        {"+f(x)", 'x', "\xEB" "f(x)"},
        {"+ch(x)+sh(x)", 'x', "+ch(x)+sh(x)"},
        {"+sin(cos(x))", 'x', "-sin(x)*cos(cos(x))"},
        // Dependence is followed through every level.
        {"+sin(cos(exp(x)))", 'x', "exp(x)*-sin(exp(x))*cos(cos(exp(x)))"},
        // A bare group derives as what it holds.
        {"+(x+1)*(x+1)", 'x', "2*(+1+x)"},
        {"+puis[3;x]", 'x', "3*puis[2;x]"},
        {"+puis[1;x]", 'x', "+1"},
        {"+max[a;x]", 'x', "\xEB" "max[a;x]"},
        {"+x1*x", 'x', "x1"},
        // Upper-case letters are letters, never marks.
        {"+X*x", 'x', "X"},
        {"+x*X", 'x', "X"},
        // Nested general functions: the power rule through each.
        {"+puis[2;puis[3;x]]", 'x', "6*puis[2;x]*puis[1;puis[3;x]]"},
        {"+puis[2;puis[2;y]-x]", 'x', "-2*puis[1;-x+puis[2;y]]"},
        {"+0.5*x*x", 'x', "x"},
        {"+sin(0.5)*y", 'y', "0.479426"},
        {"+(2.50)*y", 'y', "2.5"},
        {"+log(0.0)*y", 'y', "log(erreur : argument <= 0)"},
        {"+x*x*x*x*x*x*x*x*x*x", 'x', "10*x*x*x*x*x*x*x*x*x"},
    };
    for (const Cas& c : cas) EXPECT_EQ(deriver(c.texte, c.v), c.attendu) << c.texte << " d/d" << c.v;
}

TEST_F(Calcul, OnzeFacteursDonnentUneRemarque) {
    EXPECT_EQ(deriver("+x*x*x*x*x*x*x*x*x*x*x", 'x'), "10*x*x*x*x*x*x*x*x*x*x");
    EXPECT_TRUE(boitemontree("remarque", essai::cp("je ne calcule pas la dérivée d'un produit de plus de 10 facteurs")));
    EXPECT_EQ(calcul.traceactive, 1);
}

TEST_F(Calcul, DifferentiellesTotales) {
    struct Cas {
        std::string texte, attendu;
    };
    const std::vector<Cas> cas = {
        {"x", "X"},
        {"7", "0"},
        {"+x*y", "+X*y+Y*x"},
        {"+x*y+3", "+X*y+Y*x"},
        {"+a/x", "+A/x-X*a/x/x"},
        {"+sin(x)", "X*cos(x)"},
        {"+puis[2;x]", "X*2*puis[1;x]"},
        {"+f(x*y)", "(+X*y+Y*x)*\xEB" "f(x*y)"},
        // A typed upper-case letter is a constant.
        {"+X*y", "Y*X"},
        {"+x1", "\xEB" "x1"},
        // Each monomial's differential is a term of its own.
        {"+z*z+z*y", "+Y*z+Z*y+2*Z*z"},
        {"+x/(a*z)", "+X/a/z+(+A*z+Z*a)*1*x/-(a*z)/(a*z)*1"},
    };
    for (const Cas& c : cas) EXPECT_EQ(deriver(c.texte, 0), c.attendu) << c.texte;
}

TEST_F(Calcul, TestvarisymbEtDeriverfon) {
    std::string t = "+f(g(h(x)))";
    saisirsymb(t);
    ASSERT_EQ(calcul.nbsymb, 3);
    EXPECT_EQ(testvarisymb('x', 2), 1);
    EXPECT_EQ(testvarisymb('y', 2), 0);
    EXPECT_EQ(deriverfon(2), 1);
    EXPECT_EQ(calcul.nbsymb, 4);
    EXPECT_EQ(calcul.nomsymb[3], "\xEB" "f");
    // The same derivative again takes the same entry.
    EXPECT_EQ(deriverfon(2), 1);
    EXPECT_EQ(calcul.nbsymb, 4);
}
