// Expression arithmetic: collection, sums, opposites, products, powers,
// comparisons, the class tests and the table lookup.
#include "outils.h"

using essai::Algebre;
using essai::erreur;
using essai::montrer;

namespace {

using Arithmetique = Algebre;

// Letters written in lower case are put in one order, so yx2 counts with x2y and 3-1+1 gives
// +3x2y. Capitals keep their order: AB+BA+AB stays two terms, +2ABI+BAI, with the identity letter
// appended.
TEST_F(Arithmetique, Collection) {
    struct Cas {
        std::string texte;
        // 0 when the text was collected, 1 when it was left as it stood, as in the rows with a
        // parenthesis, an equals sign, a comma or a bracket.
        int32_t retour;
        // The text after the call. A collected sum starts with its sign, and a sum of value 0 is
        // the empty string, not "0".
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"3x2y-x2y+yx2", 0, "+3x2y"},
        {"2x+y+3x", 0, "+5x+y"},
        {"1/2x+1/3x", 0, "+0.8333333x"},
        {"x-x", 0, ""},
        {"", 0, ""},
        {"sin(x)+1", 1, "sin(x)+1"},
        {"x=1", 1, "x=1"},
        {"a,b", 1, "a,b"},
        {"F[a]", 1, "F[a]"},
        // float residues never print as a zero term
        {"0.3x+0.6x-0.9x", 0, ""},
        {"0.7x-0.1x-0.6x", 0, ""},
        // whole fractions are reduced as they are added
        {"1/3x+1/3x+1/3x", 0, "+x"},
        {"1/6+1/6+1/6+1/6+1/6+1/6+1/6+1/6+1/6+1/6+1/6+1/6", 0, "+2"},
        {"AB+BA+AB", 0, "+2ABI+BAI"},
        {"x\n", 0, "+x"},
    };
    for (const auto& c : cas) {
        // reduireexpr rewrites its argument in place, so the constant row is copied first.
        std::string t = c.texte;
        EXPECT_EQ(reduireexpr(t), c.retour) << c.texte;
        EXPECT_EQ(t, c.attendu) << c.texte;
        // collecting twice changes nothing
        std::string u = t;
        // The second return value is left unchecked because this step is about the text alone.
        reduireexpr(u);
        EXPECT_EQ(u, t) << c.texte;
    }
}

TEST_F(Arithmetique, ManyLikeTermsStayFinite) {
    // 150 terms of 1/7: the denominators stay small, the sum stays exact.
    std::string t;
    // 147/7 is 21, so the expected text has no fraction left. If denominators were multiplied
    // without reduction they would reach 7 to the power 147, far beyond what a float holds.
    for (int i = 0; i < 147; ++i) t += "+1/7x";
    reduireexpr(t);
    EXPECT_EQ(t, "+21x");
}

TEST_F(Arithmetique, OperationsSurLesExpressions) {
    struct Cas {
        std::string nom;
        // A lambda lets sums, opposites, products and powers, which take different arguments,
        // share one table. The operation runs when the loop calls it, not when the table is built.
        std::function<std::string()> f;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"2x+y plus x-y", [] { return ajouterexpr("2x+y", "x-y"); }, "+3x"},
        {"2x plus -2x", [] { return ajouterexpr("2x", "-2x"); }, ""},
        {"sum with an unsigned group", [] { return ajouterexpr("x", "sin(x)"); }, "+x+sin(x)"},
        {"empty plus x", [] { return ajouterexpr("", "x"); }, "+x"},
        {"A plus A", [] { return ajouterexpr("A", "A"); }, "+2A"},
        {"A plus I", [] { return ajouterexpr("2A", "3"); }, "+2A+3*I"},
        {"minus 2x-y", [] { return moinsexpr("2x-y"); }, "-2x+y"},
        {"minus a group", [] { return moinsexpr("sin(x)"); }, "-(sin(x))"},
        {"minus nothing", [] { return moinsexpr(""); }, ""},
        {"(x+1)(x-1)", [] { return multiplierexpr("x+1", "x-1"); }, "+x2-1"},
        {"(x+y)(x-y)", [] { return multiplierexpr("x+y", "x-y"); }, "+x2-y2"},
        {"(A+B)(A-B)", [] { return multiplierexpr("A+B", "A-B"); }, "+A2-AB+BA-B2"},
        {"(A+1)(A-1)", [] { return multiplierexpr("A+1", "A-1"); }, "+A2-1*I"},
        {"zero times x", [] { return multiplierexpr("", "x"); }, ""},
        {"(a+b)^2", [] { return eleverexpr("a+b", 2); }, "+a2+2ab+b2"},
        {"(a+b)^0", [] { return eleverexpr("+a+b", 0); }, "1"},
        {"(A+B)^0", [] { return eleverexpr("+A+B", 0); }, "I"},
        {"(a+b)^-1", [] { return eleverexpr("+a+b", -1); }, "1/(+a+b)1"},
        {"(a+b)^-2", [] { return eleverexpr("+a+b", -2); }, "1/(+a+b)2"},
        {"(a+b)^1", [] { return eleverexpr("+a+b", 1); }, "+a+b"},
        {"(A+B)^2", [] { return eleverexpr("A+B", 2); }, "+A2+AB+BA+B2"},
        {"(AB)^2", [] { return eleverexpr("+AB", 2); }, "+ABIABI"},
        {"(2x)^3", [] { return eleverexpr("+2x", 3); }, "+8x3"},
        {"(1/3a-2b)^3", [] { return eleverexpr("+1/3a-2b", 3); }, "+1/27a3-0.6666667a2b+4ab2-8b3"},
        {"(0.000001x+0.000001)^2", [] { return eleverexpr("+0.000001x+0.000001", 2); },
         "+0.000000000001x2+0.000000000002x+0.000000000001"},
        {"signs side by side", [] { return ajouterexpr("x--y", "--2-+z"); }, "+x+y+2-z"},
        {"sum whose terms cancel but for float rounding", [] { return ajouterexpr("0.1x+0.2x", "-0.3x"); }, ""},
        {"a small difference stays", [] { return ajouterexpr("1/1024x", "-1/1025x"); }, "+1/1049600x"},
        {"product of small coefficients", [] { return multiplierexpr("0.001x", "0.0001y"); }, "+0.00000010000001xy"},
    };
    for (const auto& c : cas) EXPECT_EQ(c.f(), c.attendu) << c.nom;
    // Coefficients the term text cannot hold are refused, never written 0.
    EXPECT_EQ(erreur([] { eleverexpr("+0.000001x+0.000001", 40); }),
              std::vector<std::string>{"erreur : mon\x93me trop long"});
}

TEST_F(Arithmetique, ProduitTropLong) {
    // Ten letters times ten give 100 products of three characters, such as +ak, so 300 in all,
    // past the limit. The seven by seven product further down needs 49*3 = 147 and passes.
    auto lignes = erreur([] { multiplierexpr("a+b+c+d+e+f+g+h+i+j", "k+l+m+n+o+p+q+r+s+t"); });
    // ASSERT leaves the test here when the count is wrong, so lignes[0] is never read from an
    // empty vector.
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0], "erreur : polyn\x93me trop long dans un produit");
    // Up to 253 characters the product is formed.
    EXPECT_TRUE(erreur([] { multiplierexpr("a+b+c+d+e+f+g", "k+l+m+n+o+p+q"); }).empty());
    // A power that keeps growing ends the same way, without looping for ever.
    lignes = erreur([] { eleverexpr("+x+1", 2000000000); });
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0], "erreur : polyn\x93me trop long dans un produit");
}

TEST_F(Arithmetique, Tests) {
    struct Cas {
        std::string nom;
        // The three functions have the same signature, so a plain pointer is enough to keep them
        // in one table.
        int32_t (*f)(const std::string&);
        std::string texte;
        int32_t attendu;
    };
    // testformel and testpoly judge the collected value: x-x+2 counts as the number 2, and x+x as
    // a single term. testparenthese answers 1 for one pair around the whole text, 0 for no
    // parenthesis, and -1 for other arrangements, nested or unbalanced ones included.
    const std::vector<Cas> cas = {
        {"testformel", testformel, "2+3", 0},   {"testformel", testformel, "2a", 1},
        {"testformel", testformel, "0.3", 0},   {"testformel", testformel, "0.5", 1},
        {"testformel", testformel, "", 0},      {"testformel", testformel, "x-x+2", 0},
        {"testpoly", testpoly, "x+x", 0},       {"testpoly", testpoly, "x+y", 1},
        {"testpoly", testpoly, "-x", 0},        {"testpoly", testpoly, "", 0},
        {"testparenthese", testparenthese, "(a+b)", 1},
        {"testparenthese", testparenthese, "(a)+(b)", -1},
        {"testparenthese", testparenthese, "a+b", 0},
        {"testparenthese", testparenthese, "2(a)", -1},
        {"testparenthese", testparenthese, "((a))", -1},
        {"testparenthese", testparenthese, "(", -1},
    };
    for (const auto& c : cas) EXPECT_EQ(c.f(c.texte), c.attendu) << c.nom << " " << c.texte;
}

TEST_F(Arithmetique, RechercheDansUneTable) {
    struct Cas {
        char cle;
        std::string liste;
        // 0 when the key has an entry, 1 when it has none.
        int32_t retour;
        // On a miss the key itself comes back as the value, so a letter without an entry stands
        // for itself.
        std::string valeur;
    };
    // An entry starts after a colon and runs to the next colon or to the end of the text, as in
    // ":x=5". A letter is followed by an equals sign, a placeholder byte directly by its value.
    const std::vector<Cas> cas = {
        {'x', ":x=2a+1:y=3:", 0, "2a+1"},
        {'y', ":x=2a+1:y=3:", 0, "3"},
        {'z', ":x=2a+1:y=3:", 1, "z"},
        {'a', ":ab=3:", 1, "a"},  // a longer name never answers for a one-letter one
        {'a', ":ab=3:a=4:", 0, "4"},
        {'\xB4', ":\xB4sin:\xB5" "cos:", 0, "sin"},
        {'\xB5', ":\xB4sin:\xB5" "cos:", 0, "cos"},
        {'\xB4', ":\xB4:", 0, ""},
        {'\xB6', ":\xB4sin:", 1, "\xB6"},
        {'x', ":x=5", 0, "5"},
    };
    for (const auto& c : cas) {
        // The starting value matches no row, so a lookup that failed to write its result, even an
        // empty one, would show up.
        std::string v = "avant";
        EXPECT_EQ(chercherliste(c.cle, c.liste, v), c.retour) << montrer(c.liste);
        EXPECT_EQ(v, c.valeur) << montrer(c.liste);
    }
}

TEST_F(Arithmetique, ComparaisonEtTri) {
    // The coefficient plays no part in the order: 2x and 5x compare equal. Letters and powers
    // decide, with x before x2 and before xy.
    EXPECT_EQ(comparermono(analysermono("2x"), analysermono("5x")), 0);
    EXPECT_EQ(comparermono(analysermono("x"), analysermono("x2")), -1);
    EXPECT_EQ(comparermono(analysermono("xy"), analysermono("x")), 1);
    EXPECT_EQ(comparermono(analysermono("x"), analysermono("y")), -1);
    // bytes from 0x80 up order before the ASCII letters
    EXPECT_EQ(comparermono(analysermono("\xE1"), analysermono("a")), -1);

    // ra has to be a variable because the call rewrites it: x+x comes back collected as +2x. Equal
    // expressions give 0, and x against y gives 1.
    std::string a = "x+y", ra = "x+x", rb = "2x";
    EXPECT_EQ(comparerexpr(a, ra, "x+y", rb), 0);
    EXPECT_EQ(ra, "+2x");
    EXPECT_EQ(comparerexpr("x", ra, "y", rb), 1);

    struct Cas {
        std::string texte;
        // 0 when the terms were sorted, 1 when the text was left alone, as for the lone unsigned x
        // or a parenthesized group.
        int32_t retour;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"d+c+a+b", 0, "+a+b+c+d"},
        {"x3+x+x2+1", 0, "+1+x+x2+x3"},
        {"x", 1, "x"},
        {"(a+b)", 1, "(a+b)"},
    };
    for (const auto& c : cas) {
        std::string t = c.texte;
        EXPECT_EQ(trierexpr(t), c.retour) << c.texte;
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
}

// The coefficient fits in a float, but its square has nearly twice as many digits and passes the
// maximum of about 3.4e38.
TEST_F(Arithmetique, CoefficientInfini) {
    std::string t = "100000000000000000000000000000x";
    auto lignes = erreur([&] { eleverexpr(t, 2); });
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0], "erreur : coefficient trop grand dans un mon\x93me");
    // like terms whose sum passes the float range
    const std::string grand = "+" + std::string(38, '9');
    lignes = erreur([&] { reduit(grand + grand + grand + grand); });
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0], "erreur : coefficient trop grand dans un mon\x93me");
}

}  // namespace
