// Fraction records of monomials.
#include "outils.h"

// Passes monomials as text through the fraction routines and checks both the returned code and the
// rewritten string. A text goes from sign and zero handling to a record of numerator, denominator
// and sorted letters, which is then compared or written back. The routines rewrite their argument
// in place, so the loops hand them a copy of the table's text. Refusals show in the shared calcul
// state and as a box, which is why tests with several requests reset that state between them.
TEST_F(Calcul, SignemonoFormeNormale) {
    struct Cas {
        std::string texte;
        int32_t resultat;
        std::string attendu;
    };
    // The code gives the sign of the monomial: 1, -1, 0 for a zero product, -2 for a division by
    // zero. The sign moves to a leading coefficient: in "x/-+y" the run "-+" makes one minus,
    // giving "-1*x/y" and -1. With -2 the whole text becomes "1/0", whatever other factors it had.
    const std::vector<Cas> cas = {
        {"-x*-y", 1, "1*x*y"}, {"+2/-x", -1, "-1*2/x"}, {"x*0", 0, "0"},      {"0*x", 0, "0"},
        {"x/0", -2, "1/0"},    {"x/0*y", -2, "1/0"},    {"1*x", 1, "1*x"},    {"3*0.5", 1, "1*3*0.5"},
        // A zero factor is found by its value, never inside another number.
        {"21*05", 1, "1*21*05"}, {"x*0.0", 0, "0"},     {"x/0.0", -2, "1/0"}, {"x*00", 0, "0"},
        // A zero divisor wins over a zero factor: 0/0 is no 0.
        {"x*0/0", -2, "1/0"},    {"0/0*x", -2, "1/0"},
        // Signs in a row make one sign, after "*" or "/" as at the start.
        {"x*--y", 1, "1*x*y"},   {"x/-+y", -1, "-1*x/y"}, {"--x", 1, "1*x"},  {"-+x*-y", 1, "1*x*y"},
        // Only a number written as one is 0.
        {"0x*y", 1, "1*0x*y"},   {"x*0.", 0, "0"},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        EXPECT_EQ(signemono(t), c.resultat) << c.texte;
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
}

TEST_F(Calcul, FractionnormaleEcritLeMonome) {
    struct Cas {
        std::string texte, ecrit, numerateur, denominateur, lettres;
    };
    // Equal factors above and below the bar cancel, but numbers are not divided: "2*2/2" gives 2,
    // while "4/2" stays as it is. Remaining letters are sorted behind a coefficient, so "y*x"
    // becomes "1*x*y"; a plain number gets no added 1.
    const std::vector<Cas> cas = {
        {"2*x/x*3", "6", "6", "1", ""},   {"x*y/y/x", "1", "1", "1", ""},  {"4/2", "4/2", "4", "2", ""},
        {"x*0*y", "0", "0", "1", ""},     {"y*x", "1*x*y", "1", "1", "xy"}, {"x*y", "1*x*y", "1", "1", "xy"},
        // A word of letters is the product of its letters.
        {"a*ab", "1*a*a*b", "1", "1", "aab"}, {"-3*x/2/y", "-3/2*x/y", "-3", "2", "x"},
        {"2*2/2", "2", "2", "1", ""},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        F f = fractionnormale(t);
        EXPECT_EQ(t, c.ecrit) << c.texte;
        EXPECT_EQ(f.numerateur, c.numerateur) << c.texte;
        EXPECT_EQ(f.denominateur, c.denominateur) << c.texte;
        std::string l;
        // Joins the letters above the bar; those below, such as y in "-3*x/2/y", are checked
        // through the written text.
        for (const auto& a : f.lettresnum) l += a;
        EXPECT_EQ(l, c.lettres) << c.texte;
    }
}

TEST_F(Calcul, FractionnormaleGardeUnMonomeDontLeProduitEchoue) {
    // Written back as given, never turned into 0.
    std::string t = "1000*1000*1000*2*x";
    // 1000*1000*1000 is already 1000000000, far past the 16777216 up to which a float holds each
    // whole number.
    F f = fractionnormale(t);
    EXPECT_EQ(t, "1000*1000*1000*2*x");
    EXPECT_EQ(calcul.traceactive, 1);
    // A second request.
    reinitialisercalcul();
    std::string u = "2x*y";
    fractionnormale(u);
    EXPECT_EQ(u, "2x*y");
    // The caption is the coefficient list at the time of the refusal: the initial "1*", then the
    // factor 2x with its star. The letter y is not in it.
    EXPECT_TRUE(boitemontree("1*2x*", "pas un produit de nombre"));
    (void)f;
}

TEST_F(Calcul, ListesDeFacteurs) {
    std::string liste = "1*";
    // Each number goes in at its sorted place, so 0.5 lands before the initial 1. Inserting 1
    // leaves the list as it was, since it would not change the product.
    for (const char* c : {"3", "2", "0.5", "1"}) inserercoef(liste, c);
    EXPECT_EQ(liste, "0.5*1*2*3*");
    // The stars on both sides mark off a whole factor; a bare 2 would also occur inside 12.
    EXPECT_EQ(otercoefde(liste, "*2*"), 1);
    EXPECT_EQ(liste, "0.5*1*3*");
    EXPECT_EQ(otercoefde(liste, "*7*"), 0);

    std::vector<std::string> lettres;
    // Unlike the coefficient 1, a repeated letter is kept, because x twice stands for a square.
    for (const char* c : {"y", "x", "z", "x"}) insererlettre(lettres, c);
    EXPECT_EQ(lettresproduit(lettres), "*x*x*y*z");
    EXPECT_EQ(lettresquotient({"a", "b"}), "/a/b");
    EXPECT_EQ(insererlettre(lettres, ""), 0);
    // One call takes out one occurrence: x*x*y*z becomes x*y*z.
    EXPECT_EQ(oterde(lettres, "x"), 1);
    EXPECT_EQ(oterde(lettres, "q"), 0);
    EXPECT_EQ(lettresproduit(lettres), "*x*y*z");
}

TEST_F(Calcul, ComparerEtLettresSemblables) {
    EXPECT_EQ(comparer("x", "xx"), -1);
    // The first differing byte decides before the length does.
    EXPECT_EQ(comparer("xx", "y"), -1);
    // Bytes from 128 up must compare as unsigned, or the symbol codes would sort before the
    // letters.
    EXPECT_EQ(comparer("z", std::string(1, '\x80')), -1);
    EXPECT_EQ(comparer("ab", "ab"), 0);
    // Coefficients and letter order do not count in the comparison: 2*x*y and -5*y*x are like
    // terms, while x/y has its y below the bar. The variable a is normalised twice, so an already
    // normal text must give the same record.
    std::string a = "2*x*y", b = "-5*y*x", c = "x/y";
    EXPECT_EQ(comparerfraction(fractionnormale(a), fractionnormale(b)), 0);
    EXPECT_NE(comparerfraction(fractionnormale(a), fractionnormale(c)), 0);
}

TEST_F(Calcul, EcrirefractionEtMonomes) {
    F f;
    f.numerateur = "-3";
    f.denominateur = "2";
    f.lettresnum = {"x"};
    f.lettresden = {"y"};
    std::string t;
    EXPECT_EQ(ecrirefraction(f, t), 1);
    EXPECT_EQ(t, "-3/2*x/y");

    struct Mono {
        std::string texte;
        int32_t mono;
    };
    // A sign at the start or after "*" belongs to its factor; a sign between two factors makes a
    // sum. An uncoded parenthesis is not accepted either.
    for (const Mono& m : std::vector<Mono>{{"2*x/y", 1}, {"-x*-y", 1}, {"x+y", 0}, {"(x)", 0}, {"+x", 1}})
        EXPECT_EQ(testmono(m.texte), m.mono) << m.texte;
    std::string r;
    unsur("-x/y", r);
    // The inverse swaps the two sides of the bar but leaves the minus in front.
    EXPECT_EQ(r, "-1/x*y");
    diviser("a", "2*b", r);
    EXPECT_EQ(r, "a*1/2/b");
}

TEST_F(Calcul, DivisionParZeroATraversLesSymboles) {
    struct Cas {
        std::string texte;
        bool divise;
    };
    // In puis the exponent comes first, so puis[-1;y-y] is 0 to the power -1, which divides by
    // zero even above the bar. The rows with 10 and 0.5 check that a digit 0 inside a number is
    // not read as a zero divisor.
    const std::vector<Cas> cas = {
        // Below the bar: a number, a group or a call of value 0.
        {"+x/0", true},
        {"+x/(y-y)", true},
        {"+x/(2*(y-y))", true},
        {"+x/(y*(y-y))", true},
        {"+x/sin(0)", true},
        {"+x/log(1)", true},
        {"+x/puis[2;y-y]", true},
        // Anywhere: a factor whose value is undefined.
        {"+x*puis[-1;y-y]", true},
        {"+x*puis[-2;sin(0)]", true},
        {"+x/puis[-1;y-y]", true},
        {"+x*sin(1/(y-y))", true},
        {"+x*(1/(y-y))", true},
        {"+x*cotg(0)", true},
        {"+y+x/(a-a)", true},
        // A factor of value 0 above the bar, and divisors that are not 0.
        {"+x*(y-y)", false},
        {"+x*sin(0)", false},
        {"+x*puis[2;y-y]", false},
        {"+x/(y+1)", false},
        {"+x/sin(1)", false},
        {"+x/10", false},
        {"+x/0.5", false},
        {"+x*puis[-1;y]", false},
        {"+x/(y*(y-1))", false},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        std::string t = c.texte;
        // The calls and groups must be coded into calcul's tables first, since the test for zero
        // follows them through their symbols, as for the inner group of "+x/(2*(y-y))".
        normaliser(t);
        saisirsymbgeneral(t);
        saisirsymb(t);
        EXPECT_EQ(divisionparzero(t), c.divise) << c.texte;
    }
}

TEST_F(Calcul, TestmonoGardeLesSignesDUnFacteur) {
    struct Cas {
        std::string texte;
        int32_t resultat;
    };
    // In "x*-y+z" the minus follows "*" and belongs to y, but the plus follows a complete factor
    // and starts a second term.
    for (const Cas& c : std::vector<Cas>{{"x*--y", 1}, {"+-x*y", 1}, {"x/-+y", 1}, {"x+-y", 0}, {"x*-y+z", 0},
                                         {"-x", 1}}) {
        EXPECT_EQ(testmono(c.texte), c.resultat) << c.texte;
    }
}

TEST_F(Calcul, UnFacteurQuiCommenceCommeUnNombreEnEstUnOuEstRefuse) {
    struct Cas {
        std::string texte, liste;
    };
    // 1x and 1e4 begin like 1, which changes nothing: they are no more
    // dropped than 2x.
    const std::vector<Cas> cas = {
        {"1x*y", "1*1x*"}, {"y*1e4", "1*1e4*"}, {"0.5x", "0.5x*1*"}, {"1.2.3*x", "1*1.2.3*"}, {"0x*y", "0x*1*"},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        // Empties the journal, so that a box found below comes from this row.
        essai::vider();
        std::string t = c.texte;
        fractionnormale(t);
        EXPECT_EQ(t, c.texte);
        EXPECT_EQ(calcul.refus, 1) << c.texte;
        EXPECT_TRUE(boitemontree(c.liste, "pas un produit de nombre")) << c.texte;
    }
}
