// Normalisation of typed text and coding of groups and general names.
#include "outils.h"

namespace {
std::string octet(int b) { return std::string(1, static_cast<char>(b)); }
}  // namespace

TEST_F(Calcul, NormaliserPlieLesSignes) {
    struct Cas {
        std::string texte, attendu;
    };
    const std::vector<Cas> cas = {
        {"a + - b", "a-b"}, {"a--b", "a+b"}, {"a+-+b", "a-b"}, {"2**x", "2*x"},
        {"x..5", "x..5"},   {"(a)", "(a)"},  {"a---b", "a-b"},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        EXPECT_EQ(normaliser(t), 1) << c.texte;
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
    EXPECT_EQ(calcul.traceactive, 0);
}

TEST_F(Calcul, NormaliserSignaleSesErreurs) {
    struct Cas {
        std::string texte, message;
    };
    const std::vector<Cas> cas = {
        {"a*/b", "*/ et /* n'ont pas de sens"},
        {"(a))", "trop de parenthèses fermantes à la position 4"},
        {"a b)", "trop de parenthèses fermantes à la position 4"},
        {"((a)", "parenthèses manquantes"},
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        essai::vider();
        std::string t = c.texte;
        EXPECT_EQ(normaliser(t), 0) << c.texte;
        EXPECT_EQ(t, c.texte);
        EXPECT_EQ(calcul.traceactive, 1);
        EXPECT_TRUE(boitemontree("erreur", essai::cp(c.message.c_str()))) << c.texte;
    }
}

TEST_F(Calcul, SaisirsymbgeneralCodeLesNomsGeneraux) {
    std::string t = "+x1*ab2+puis[2;x]-sin+xy+puis";
    EXPECT_EQ(saisirsymbgeneral(t), 1);
    EXPECT_EQ(t, "+" + octet(179) + "*" + octet(180) + "+" + octet(181) + "-sin+xy+puis");
    EXPECT_EQ(calcul.nbsymbgeneral, 3);
    EXPECT_EQ(calcul.argsymbgeneral[0], "x1");
    EXPECT_EQ(calcul.nomsymbgeneral[0], "");
    EXPECT_EQ(calcul.nomsymbgeneral[2], "puis");
    EXPECT_EQ(calcul.argsymbgeneral[2], "+2;x");
}

TEST_F(Calcul, SaisirsymbgeneralPartageLesNomsEgauxEtGardeLesVariables) {
    std::string t = "+puis[2;x]*puis[2;x]+x1+y2";
    saisirsymbgeneral(t);
    EXPECT_EQ(t, "+" + octet(179) + "*" + octet(179) + "+" + octet(180) + "+" + octet(181));
    EXPECT_EQ(calcul.nbsymbgeneral, 3);
    // Two general variables stay two names.
    EXPECT_EQ(calcul.argsymbgeneral[1], "x1");
    EXPECT_EQ(calcul.argsymbgeneral[2], "y2");
}

TEST_F(Calcul, SaisirsymbgeneralCrochetManquant) {
    std::string t = "+max[a;b";
    EXPECT_EQ(saisirsymbgeneral(t), 0);
    EXPECT_EQ(t, "+max[a;b");
    EXPECT_TRUE(boitemontree("erreur", essai::cp("crochet droit manquant dans un nom de fonction générale")));
}

TEST_F(Calcul, SaisirsymbgeneralOnzeNomsRefuses) {
    std::string t;
    for (int i = 0; i < 11; ++i) t += "+a" + std::to_string(i);
    const std::string avant = t;
    EXPECT_EQ(saisirsymbgeneral(t), 0);
    EXPECT_EQ(t, avant);
    EXPECT_EQ(calcul.nbsymbgeneral, 10);
    EXPECT_TRUE(boitemontree("erreur", essai::cp("trop de fonctions ou de parenthèses")));
}

TEST_F(Calcul, SaisirsymbCodeDeLInterieurVersLExterieur) {
    std::string t = "+sin(x+1)*2";
    EXPECT_EQ(saisirsymb(t), 1);
    EXPECT_EQ(t, "+" + octet(128) + "*2");
    EXPECT_EQ(calcul.nomsymb[0], "sin");
    EXPECT_EQ(calcul.argsymb[0], "+1+x");

    reinitialisercalcul();
    t = "+(x+1)*(x+1)";
    saisirsymb(t);
    EXPECT_EQ(t, "+" + octet(128) + "*" + octet(128));
    EXPECT_EQ(calcul.nbsymb, 1);

    reinitialisercalcul();
    t = "+f(g(x))";
    saisirsymb(t);
    EXPECT_EQ(t, "+" + octet(129));
    EXPECT_EQ(calcul.nomsymb[1], "f");
    EXPECT_EQ(calcul.argsymb[1], octet(128));

    reinitialisercalcul();
    t = "x+y";
    EXPECT_EQ(saisirsymb(t), 1);
    EXPECT_EQ(t, "+x+y");

    reinitialisercalcul();
    t = "+((a";
    EXPECT_EQ(saisirsymb(t), 0);
    EXPECT_EQ(t, "+((a");
}

TEST_F(Calcul, SaisirsymbOnzeGroupes) {
    std::string t;
    for (int i = 1; i <= 11; ++i) t += "+(x+" + std::to_string(i) + ")";
    EXPECT_EQ(saisirsymb(t), 0);
    EXPECT_EQ(calcul.nbsymb, 10);
    EXPECT_NE(t.find("(x+11)"), std::string::npos);
    EXPECT_TRUE(boitemontree("erreur", essai::cp("trop de fonctions ou de parenthèses")));
}

TEST_F(Calcul, SaisirsymbPrendLeNomDUneFonctionGenerale) {
    std::string t = "+log10(x)";
    saisirsymbgeneral(t);
    saisirsymb(t);
    EXPECT_EQ(calcul.nomsymb[0], "log10");
    EXPECT_EQ(t, "+" + octet(128));
}

TEST_F(Calcul, ComparersymbEtMoinsarg) {
    std::string t = "+f(x+y)+f(y+x)+g(x+y)";
    saisirsymb(t);
    EXPECT_EQ(calcul.nbsymb, 2);
    EXPECT_EQ(comparersymb(0, 1), 0);
    calcul.argsymb[0] = "a-b";
    moinsarg(0);
    EXPECT_EQ(calcul.argsymb[0], "-a+b");
    calcul.argsymb[0] = "-a+b";
    moinsarg(0);
    EXPECT_EQ(calcul.argsymb[0], "+a-b");
}
