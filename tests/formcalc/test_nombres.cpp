// Numbers as texts: evaluation, products of coefficient lists, prime
// decomposition and fraction sums.
#include "outils.h"

#include <cmath>

// Evaluates numbers kept as text and checks the text that each routine writes back in place.
// Values pass through a float, which sets the limits tested here: whole numbers past 2^24, values
// out of range and those too close to 0. A coefficient list ends each factor with a star, while a
// numeric text uses ordinary signs. A refused text stays as it was, with the reason in a box, so
// loops over refusals first reset the state and empty the journal.
TEST_F(Calcul, CalculernombreEvalueDeGaucheADroite) {
    struct Cas {
        std::string texte;
        int32_t resultat;
        std::string attendu;
    };
    // Products and quotients are worked out before sums, each from left to right: 2/4/2 is 0.5/2,
    // so 0.25. An empty text counts as 0 and succeeds, while a text with a letter returns 0 and is
    // kept. Results have at most six decimals here, and a negative zero loses its sign.
    const std::vector<Cas> cas = {
        {"2+3*0", 1, "2"},    {"2*-3", 1, "-6"},     {"2-3*4", 1, "-10"}, {"2/4/2", 1, "0.25"},
        {"", 1, "0"},         {"x+1", 0, "x+1"},     {"1--1", 1, "2"},    {"1+-1", 1, "0"},
        {"0.5*4", 1, "2"},    {"1/3", 1, "0.333333"}, {"-0*2", 1, "0"},   {"100", 1, "100"},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        EXPECT_EQ(calculernombre(t), c.resultat) << c.texte;
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
}

TEST_F(Calcul, CalculernombreDivisionParZeroLaisseLeTexte) {
    // The divisor is judged by its value, so 0.0 is caught like 0.
    for (std::string t : {"1/0", "3/0.0"}) {
        const std::string avant = t;
        EXPECT_EQ(calculernombre(t), 0);
        EXPECT_EQ(t, avant);
    }
    EXPECT_EQ(calcul.traceactive, 1);
    EXPECT_TRUE(boitemontree("erreur", essai::cp("division par zéro")));
}

TEST_F(Calcul, OtezerosEtLecture) {
    struct Cas {
        std::string texte, attendu;
        int32_t resultat;
    };
    // The result is 1 when decimals remain and 0 for a whole number. Zeros before the point are
    // kept: "100.000000" gives 100, not 1.
    for (const Cas& c : std::vector<Cas>{{"2.500000", "2.5", 1}, {"3.000000", "3", 0}, {"100.000000", "100", 0},
                                         {"0.000000", "0", 0}, {"12", "12", 0}}) {
        std::string t = c.texte;
        EXPECT_EQ(otezeros(t), c.resultat) << c.texte;
        EXPECT_EQ(t, c.attendu);
    }
    // The reader is strict: no exponent, no hexadecimal, no words.
    EXPECT_EQ(lirenombre("1e5"), 1.0f);
    EXPECT_EQ(lirenombre("0x10"), 0.0f);
    EXPECT_EQ(lirenombre("inf"), 0.0f);
    // Reading stops at the first character that cannot continue the number, so a coefficient can
    // be read from the front of a monomial.
    EXPECT_EQ(lirenombre("-2.5*x"), -2.5f);
    EXPECT_EQ(ecrirenombre(-0.0f), "0");
}

TEST_F(Calcul, ProduitnombresEtSaLimite) {
    struct Cas {
        std::string liste;
        int32_t resultat;
        std::string attendu;
    };
    // A result of 0 does not always mean a refusal: a zero product also returns 0, but with the
    // text "0*". 4096*4096 is exactly 2^24 and passes, while 4097*4097 is 16785409 and is refused.
    // 2000000*3 is refused although it is smaller: there a partial product past 1000000 is
    // followed by another factor, while 4096*4096 passes that mark with its last one.
    const std::vector<Cas> cas = {
        {"-1*2*3*", 1, "-6"},       {"1*0.5*4*", 1, "2"},     {"1*2*0*", 0, "0*"},
        {"1*x*", 0, "0*"},          {"1*2000000*", 1, "2000000"}, {"1*2000000*3*", 0, "1*2000000*3*"},
        {"-1*2000000*3*", 0, "-1*2000000*3*"},
        // a product past 2^24 would be written rounded: refused
        {"1*4097*4097*", 0, "1*4097*4097*"}, {"1*999999*999999*", 0, "1*999999*999999*"},
        {"1*4096*4096*", 1, "16777216"},
    };
    for (const Cas& c : cas) {
        std::string t = c.liste;
        EXPECT_EQ(produitnombres(t), c.resultat) << c.liste;
        EXPECT_EQ(t, c.attendu) << c.liste;
    }
    EXPECT_TRUE(boitemontree("erreur", essai::cp("je ne calcule pas des valeurs supérieures à 1000000")));
}

TEST_F(Calcul, ProduitnombresRefuseUneListeQuiNestPasUnProduit) {
    // A factor that starts with a digit and goes on with a letter is refused, unlike the plain
    // letter in "1*x*", which gives "0*".
    std::string t = "1*2x*";
    EXPECT_EQ(produitnombres(t), 0);
    EXPECT_EQ(t, "1*2x*");
    // The list itself is the caption.
    EXPECT_TRUE(boitemontree("1*2x*", "pas un produit de nombre"));
}

TEST_F(Calcul, DecomposerEnPetitsPremiers) {
    struct Cas {
        std::string nombre, attendu;
        int32_t resultat;
    };
    // Division is tried up to 11 and what remains is written as the last factor, so that factor
    // need not be prime: 169 stays whole, and 286331153 is still 17*257*65537. 1 has no factors
    // and gives an empty text with success. 4294967296 is 2^32, one more than 32 bits hold, and is
    // left alone.
    const std::vector<Cas> cas = {
        {"12", "2*2*3", 1}, {"26", "2*13", 1},  {"22", "2*11", 1},       {"169", "169", 1},
        {"121", "11*11", 1}, {"1", "", 1},      {"0", "0", 0},           {"2.5", "2.5", 0},
        {"-4", "-4", 0},     {"9", "3*3", 1},   {"4294967296", "4294967296", 0}, {"4294967295", "3*5*286331153", 1},
    };
    for (const Cas& c : cas) {
        std::string t = c.nombre;
        EXPECT_EQ(decomposer(t), c.resultat) << c.nombre;
        EXPECT_EQ(t, c.attendu) << c.nombre;
    }
}

TEST_F(Calcul, DecomposermonoEtReduire) {
    std::string t = "6/4";
    decomposermono(t);
    // Each factor of the denominator gets its own bar, and the common 2 is not cancelled at this
    // step.
    EXPECT_EQ(t, "1*2*3*1/2/2");
    struct Cas {
        std::string a, b, attendu;
    };
    // 1/2 + 1/3 becomes 3/6 + 2/6, so 5/6. A fraction sum that comes to a whole number keeps its
    // denominator, as in "1/1", but a zero sum is plain 0. Adding 0 gives back the other term.
    const std::vector<Cas> cas = {
        {"1/2", "1/3", "5/6"}, {"0", "3/4", "3/4"}, {"1/2", "-1/2", "0"}, {"2", "3", "5"},
        {"1/2", "1/2", "1/1"}, {"0.5", "0.5", "1"}, {"3/4", "0", "3/4"},  {"-1/6", "1/3", "1/6"},
    };
    for (const Cas& c : cas) {
        std::string r;
        reduire(c.a, c.b, r);
        EXPECT_EQ(r, c.attendu) << c.a << " + " << c.b;
    }
}

TEST_F(Calcul, UnNombreHorsDePorteeNEstJamaisLuCommeZero) {
    // This is 10^308, which a double can still hold but a float cannot; one more zero passes the
    // double's range too.
    const std::string grand = "1" + std::string(308, '0');
    EXPECT_TRUE(std::isinf(lirenombre(grand)));
    EXPECT_TRUE(std::isinf(lirenombre(grand + "0.5")));
    EXPECT_LT(lirenombre("-" + grand + "0"), 0.0f);
    EXPECT_TRUE(std::isinf(lirenombre("1" + std::string(50, '0'))));
    // Too small to be told from 0.
    EXPECT_EQ(lirenombre("0." + std::string(400, '0') + "1"), 0.0f);

    // Its product is refused as too large, never taken as 0.
    for (const std::string& liste : {"1*" + grand + "0*", "1*2*" + grand + "*", "-1*" + grand + "00*"}) {
        reinitialisercalcul();
        essai::vider();
        std::string t = liste;
        EXPECT_EQ(produitnombres(t), 0);
        EXPECT_EQ(t, liste);
        EXPECT_EQ(calcul.refus, 1);
        EXPECT_TRUE(boitemontree("erreur", essai::cp("je ne calcule pas des valeurs supérieures à 1000000")));
    }
}

TEST_F(Calcul, UnFacteurQuiNEstPasUnNombreEstRefuse) {
    struct Cas {
        std::string texte;
        // Chooses the routine under test, since both must refuse a malformed number in the same
        // way, with the whole text as the caption.
        bool liste;  // a coefficient list, else a numeric text
    };
    const std::vector<Cas> cas = {
        {"1*1.2.3*", true}, {"1*1x*", true}, {"1*.*", true}, {"1*1e4*", true}, {"1.5.2*2*", true},
        {"1.2.3", false},   {"2*1..5", false}, {"1.2.3+1", false}, {".", false}, {"2-.", false},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        essai::vider();
        std::string t = c.texte;
        EXPECT_EQ(c.liste ? produitnombres(t) : calculernombre(t), 0) << c.texte;
        EXPECT_EQ(t, c.texte);
        EXPECT_EQ(calcul.refus, 1) << c.texte;
        EXPECT_TRUE(boitemontree(c.texte, "pas un produit de nombre")) << c.texte;
    }
    // Numbers written as one are read as before.
    for (std::string t : {"2.*3", "-.5", "1*2.*", "3.0/2"}) {
        reinitialisercalcul();
        // The closing star tells a list from a numeric text: "1*2.*" goes to the product, "2.*3"
        // to the evaluation. A digit on one side of the point is enough in both.
        const bool liste = t.back() == '*';
        EXPECT_EQ(liste ? produitnombres(t) : calculernombre(t), 1) << t;
        EXPECT_EQ(calcul.refus, 0) << t;
    }
}
