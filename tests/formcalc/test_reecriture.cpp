// Symbols written back into text.
#include "outils.h"

namespace {
std::string octet(int b) { return std::string(1, static_cast<char>(b)); }

void groupe(int32_t k, const std::string& nom, const std::string& arg) {
    calcul.nomsymb[k] = nom;
    calcul.argsymb[k] = arg;
    if (calcul.nbsymb <= k) calcul.nbsymb = k + 1;
}
}  // namespace

TEST_F(Calcul, RemplacerSelonLaPlaceDuGroupe) {
    struct Cas {
        std::string nom, arg, texte, attendu;
    };
    const std::string s = octet(128);
    const std::vector<Cas> cas = {
        {"", "+a+b", "x*" + s, "x*(+a+b)"},     // a polynomial group keeps parentheses
        {"", "2*y", "x*" + s, "2*x*y"},         // a monomial group after "*" is multiplied in
        {"", "2*y", "x/" + s, "1/2*x/y"},       // and divided after "/"
        {"", "2*y", s + "*x", "2*y*x"},         // at the start of a monomial, bare
        {"sin", "0.5", "+" + s, "+0.479426"},   // a decimal argument is evaluated
        {"sin", "+2", "+" + s, "+sin(2)"},      // otherwise the call stays
        {"", "-b", "a-" + s, "a+b"},            // sign pairs folded
        {"", "-b", "a+" + s, "a-b"},
        {"", "x", "+a*" + s, "+a*x"},           // the product keeps the term's sign
        {"", "a*z", "x/-" + s, "x/-(a*z)"},      // a signed factor keeps its parentheses
    };
    for (const Cas& c : cas) {
        reinitialisercalcul();
        groupe(0, c.nom, c.arg);
        std::string r;
        EXPECT_EQ(remplacer(c.texte, r), 1);
        EXPECT_EQ(r, c.attendu) << c.arg;
    }
}

TEST_F(Calcul, DecoupageEnMonomes) {
    const std::vector<std::string> attendu = {"+a*(b-c)", "-x/-y", "+f[1;-2]"};
    EXPECT_EQ(decoupermonomes("+a*(b-c)-x/-y+f[1;-2]"), attendu);
}

TEST_F(Calcul, RemplacerpolyGardeLesSignesDesMonomes) {
    groupe(0, "", "x");
    std::string t = "+2*a*b+a*" + octet(128);
    remplacerpoly(t);
    EXPECT_EQ(t, "+2*a*b+a*x");
}

TEST_F(Calcul, RemplacerpolyEtRepetitions) {
    std::string t = "y+x";
    remplacerpoly(t);
    EXPECT_EQ(t, "+x+y");
    t = "+a+b";
    EXPECT_EQ(remplacertoutpoly(t), 1);
    EXPECT_EQ(t, "+a+b");

    groupe(0, "f", "x");
    groupe(1, "", "+1+" + octet(128));
    t = "+y*" + octet(129);
    EXPECT_EQ(remplacertoutpoly(t), 3);
    EXPECT_EQ(t, "+y*(+1+f(x))");
}

TEST_F(Calcul, UnOctetGeneralNEstPasEcritParLaFormeDeGroupe) {
    calcul.nbsymbgeneral = 1;
    calcul.nomsymbgeneral[0] = "max";
    calcul.argsymbgeneral[0] = "a;b";
    std::string t = "+" + octet(179);
    EXPECT_EQ(remplacertoutpoly(t), 10);
    EXPECT_EQ(t, "+" + octet(179));
    EXPECT_FALSE(boitemontree("remarque", "je ne remplace pas plus de 10 symboles"));
    calcul.traceactive = 1;
    remplacertoutpoly(t);
    EXPECT_TRUE(boitemontree("remarque", "je ne remplace pas plus de 10 symboles"));
    // The general forms write it.
    EXPECT_EQ(remplacertoutgeneralpoly(t), 2);
    EXPECT_EQ(t, "+max[a;b]");
}

TEST_F(Calcul, EcritureEnClairDesSymbolesGeneraux) {
    std::string t = "+x1*puis[2;sin(x)]*y";
    saisirsymbgeneral(t);
    saisirsymb(t);
    ecrireenclair(t);
    EXPECT_EQ(t, "y*x1*puis[2;sin(x)]");
}
