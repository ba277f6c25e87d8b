// Products, quotients and the operations between groups.
#include "outils.h"

TEST_F(Calcul, EffectuerpolyEntreLesGroupes) {
    struct Cas {
        std::string texte, attendu;
    };
    const std::vector<Cas> cas = {
        {"(a+b)*(a-b)", "+a*a-b*b"},    {"2*x*(a+b)", "+2*a*x+2*b*x"}, {"x+(a)*(b)", "+a*b+x"},
        {"(x)/(a+b)", "+(x)/(a+b)"},    {"f(x)*(y)", "+f(x)*(y)"},     {"a+b*c", "+a+b*c"},
        {"x*(a+b)+y", "+a*x+b*x+y"},    {"(a+b)-(a-b)", "2*b"},       {"ab", "ab"},
        {"(4*x)/(2*x)", "+2"},
        // A group followed by plain factors, and a call after a group, keep
        // the group's result.
        {"(x-z)/x", "+1-z/x"},          {"(a+b)*x*y", "+a*x*y+b*x*y"},
        {"a-y/(a+x)/cos(x)", "a+((-y)/(a+x))/cos(x)"},
        // Factors between calls stay; a call ends with its term; groups
        // inside groups are left as written.
        {"-sin(y)/x/exp(y)", "-sin(y)/x/exp(y)"},
        {"-x*sh(x)*b+z*log(y)", "-x*sh(x)*b+z*log(y)"},
        {"x+sin((a+b)*c)*(d+e)", "x+sin((a+b)*c)*(d+e)"},
        {"y*((a+b))", "+y*((a+b))"},
        // Factors between two groups apply to the first group's result.
        {"(a+b)*x*(c+d)", "+a*c*x+a*d*x+b*c*x+b*d*x"},
        {"(a+b)/x/(c+d)", "+(+a/x+b/x)/(c+d)"},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        EXPECT_EQ(effectuerpoly(t), 1);
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
}

TEST_F(Calcul, ProduitsQuotientsEtOppose) {
    std::string a = "a+b", b = "c+d", r;
    multiplierpoly(a, b, r);
    EXPECT_EQ(r, "+a*c+a*d+b*c+b*d");
    a = "x+1";
    b = "x-1";
    multiplierpoly(a, b, r);
    EXPECT_EQ(r, "-1+x*x");
    a = "6*x*y";
    EXPECT_EQ(diviserpoly(a, "2*x", r), 1);
    EXPECT_EQ(r, "6/2*y");
    a = "x";
    EXPECT_EQ(diviserpoly(a, "x+1", r), 0);
    EXPECT_EQ(r, "");
    std::string t = "a+b";
    moinspoly(t, r);
    EXPECT_EQ(r, "-a-b");
    EXPECT_EQ(t, "-a-b");
    t = "-a+b";
    moinspoly(t, r);
    EXPECT_EQ(r, "+a-b");
}

TEST_F(Calcul, UnProduitTropLongEstRefuse) {
    std::string a, b, r;
    for (char c = 'a'; c <= 'z'; ++c) {
        a += std::string("+") + c;
        b += std::string("+") + c + "*" + c + "*" + c;
    }
    EXPECT_EQ(multiplierpoly(a, b, r), 0);
    EXPECT_EQ(r, "");
    EXPECT_TRUE(boitemontree("erreur", "expression trop longue"));
}
