// Data substitution and simplification of expressions.
#include "outils.h"
#include "plateforme.h"

using essai::Algebre;
using essai::erreur;
using essai::montrer;

namespace {

using Substitution = Algebre;

std::string console(const std::vector<std::string>& lignes) {
    std::string r;
    for (const auto& l : lignes) r += versutf8(l, 437) + "\n";
    return r;
}

TEST_F(Substitution, ExpressionsAvecDonneesEtGroupes) {
    struct Cas {
        std::string donnees, fonctions, arguments;  // tables set directly ("" : untouched)
        bool coder;                                 // the text is coded first
        std::string texte, resultat;
        std::vector<std::string> lignes;
    };
    const std::vector<Cas> cas = {
        {":x=2:", "", "", false, "3x2+y", "+12+y", {}},
        {"", ":\xB4sin:", ":\xB4" "1:", false, "+2*\xB4" "1", "+1.6829419",
         {"calculer sin(1)", "r\x82sultat sin(1) = 0.841471"}},
        // A fraction is no number for the evaluation: the group is written back.
        {"", ":\xB4sin:", ":\xB4" "0.5:", false, "+2*\xB4" "1", "+2*sin(0.5)", {}},
        {"", "", "", true, "2sin(0.5)", "+2*sin(1/2)", {}},
        {"", ":\xB4sin:", ":\xB4x:", false, "+2*\xB4" "1", "+2*sin(x)", {}},
        // A one-letter argument is written with its value, not evaluated.
        {":x=2:", ":\xB4sin:", ":\xB4x:", false, "+2*\xB4" "1", "+2*sin(2)", {}},
        {":y=a+b:", ":\xB4sin:", ":\xB4y+1:", false, "\xB4", "+sin((a+b)+1)", {}},
        {":x=2:", ":\xB4sin:", ":\xB4x+1:", false, "\xB4" "2", "+sin(1*2+1)2", {}},
        {":x=3:", ":\xB4sin:", ":\xB4x2+y:", false, "\xB4", "+sin(1*9+y)", {}},
        {"", "", "", false, "2x", "+2x", {}},
        {":x=3:", "", "", false, "x,", "+3,", {}},
        {":x=3:", "", "", false, "x=", "+3", {}},
        {":x=3:", "", "", false, "x,+y;", "+3,+y;", {}},
        // Sums, quotients and symbolic values.
        {":x=a+b:", "", "", false, "2x+1", "+2a+2b+1", {}},
        {":x=a+b:", "", "", false, "3/x", "+3*1/(+a+b)1", {}},
        {":x=2:", "", "", false, "3/x2", "+0.750000", {}},
        {":x=-2:", "", "", false, "3x3", "-24", {}},
        {":x=2:y=3:", "", "", false, "xy-x", "+4", {}},
        // A power 0 is the factor 1.
        {":x=2:", "", "", false, "3x0", "+3", {}},
        // A function's name keeps its letters when a variable of that name has data.
        {":x=1:", "", "", true, "2sin(exp(y))", "+2*sin(+exp(y))", {}},
        {":x=2:", "", "", true, "sin(cos(0))", "+0.84147096",
         {"calculer cos(0)", "r\x82sultat cos(0) = 1", "calculer sin(+1)",
          "r\x82sultat sin(+1) = 0.841471"}},
        // A derivative's name keeps its order.
        {":", "", "", true, "\xEBx2(x2+y2)", "+\xEBx2(x2+y2)", {}},
        {":", "", "", true, "\xEBx1[sin(x)]", "+\xEBx1(+sin(x))", {}},
        // The last character is never taken for a factor.
        {":x=2:", "", "", false, "2*", "", {}},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        if (!c.donnees.empty()) algebre.listedon = c.donnees;
        if (!c.fonctions.empty()) {
            algebre.listefon = c.fonctions;
            algebre.listearg = c.arguments;
            algebre.codescalaire = 0xB4;
        }
        std::string texte = c.coder ? coderexpr(c.texte) : c.texte;
        std::string r;
        ::testing::internal::CaptureStdout();
        auto e = erreur([&] { simplifierexpr(texte, r); });
        std::string sortie = ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(montrer(c.texte));
        EXPECT_TRUE(e.empty()) << (e.empty() ? "" : e[0]);
        EXPECT_EQ(montrer(r), montrer(c.resultat));
        EXPECT_EQ(sortie, console(c.lignes));
    }
}

TEST_F(Substitution, ValeursNullesOuDePlusieursTermes) {
    // A value of several terms multiplies the whole term, the factors after
    // the variable included; a zero value makes its term zero, and a division
    // by a zero value is still refused.
    struct Cas {
        std::string donnee, texte, resultat, erreur;
    };
    const std::vector<Cas> cas = {
        {"x=0", "3x2y", "", ""},
        {"x=0", "x3y+y", "+y", ""},
        {"x=0", "3x*sin(y)z", "", ""},
        {"x=0", "sin(x)*y", "+y*sin(0)", ""},
        {"x=0", "sin(xy)", "+sin(1*0y)", ""},
        {"x=a+b", "3x2y", "+3a2y+6aby+3b2y", ""},
        {"x=1-y", "3x2y", "+3y-6y2+3y3", ""},
        {"x=a+b", "3x*sin(y)z", "(+3az+3bz)*sin(y)", ""},
        {"x=a+b", "3x*sin(1)z", "+2.5244129az+2.5244129bz", ""},
        {"x=a+b", "AxB", "+aAB+bAB", ""},
        {"x=a-b", "2y/x", "+2*1/(+a-b)1*y", ""},
        {"x=0", "3y/x", "", "erreur : une puissance n\x82gative du mon\x93me nul n'est pas d\x82" "finie"},
        {"x=0", "2x*y/sin(0)", "", "erreur : division par 0 dans un mon\x93me"},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        std::string r;
        ::testing::internal::CaptureStdout();
        auto e = erreur([&] {
            evaluer(c.donnee);
            r = decoderexpr(simplifierexpr(evaluer(c.texte)));
        });
        ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(c.donnee + " " + c.texte);
        EXPECT_EQ(e.empty() ? "" : e[0], c.erreur);
        if (c.erreur.empty()) {
            EXPECT_EQ(montrer(r), montrer(c.resultat));
        }
    }
}

TEST_F(Substitution, OperationSurLePremierFacteur) {
    struct Cas {
        std::string donnees, cumul, op, nom, arg;
        int32_t p;
        std::string resultat, opapres;
    };
    const std::vector<Cas> cas = {
        {":", "+3", "*", "", "2", 2, "+12", "*"},
        {":", "+3", "/", "", "2", 1, "+1.500000", "/"},
        {":", "+2", "*", "sin", "x", 1, "+2*sin(x)", "*"},
        {":", "+2", "*", "sin", "x", 3, "+2*sin(x)3", "*"},
        {":y=a+b:", "+2", "*", "sin", "y+1", 1, "+2*sin((a+b)+1)", "*"},
        {":y=a+b:", "+2", "*", "sin", "2y", 1, "+2*sin(2*(a+b))", "*"},
        // The signed value of a group moves its sign into the operator.
        {":", "+2", "-", "signe", "-3", 1, "+3", "+"},
        {":", "+2*sin(x)", "*", "", "3", 1, "(+2*sin(x))*(+3)", "*"},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        algebre.listedon = c.donnees;
        std::string op = c.op, arg = c.arg, r;
        ::testing::internal::CaptureStdout();
        appliqueroperation(c.cumul, op, c.nom, arg, c.p, r);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, c.resultat) << c.cumul << c.op << c.nom << "(" << c.arg << ")";
        EXPECT_EQ(op, c.opapres) << c.cumul << c.op << c.nom << "(" << c.arg << ")";
    }
}

TEST_F(Substitution, GroupesQuiSeContiennentOuInconnus) {
    // Bytes of the group codes typed into an operand: the substitution ends.
    for (std::string arg : {std::string("\xB4"), std::string("\xC0"), std::string("\xB5+\xB4")}) {
        initialiseralgebre();
        algebre.listefon = ":\xB4sin:\xB5" "cos:";
        algebre.listearg = ":\xB4" + arg + ":\xB5\xB4:";
        algebre.codescalaire = 0xB5;
        std::string r;
        auto e = erreur([&] { simplifierexpr("+2*\xB4" "1", r); });
        EXPECT_TRUE(e.empty()) << montrer(arg);
        EXPECT_NE(r.find("sin("), std::string::npos) << montrer(arg) << " " << montrer(r);
    }
}

TEST_F(Substitution, ErreursDesCalculs) {
    struct Cas {
        std::string donnees, texte;
        std::string ligne;
    };
    const std::vector<Cas> cas = {
        {":x=0:", "3/x", "erreur : une puissance n\x82gative du mon\x93me nul n'est pas d\x82" "finie"},
        {":", "log(0)", "erreur : log imaginaire"},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        algebre.listedon = c.donnees;
        std::string texte = coderexpr(c.texte), r;
        ::testing::internal::CaptureStdout();
        auto e = erreur([&] { simplifierexpr(texte, r); });
        ::testing::internal::GetCapturedStdout();
        ASSERT_FALSE(e.empty()) << c.texte;
        EXPECT_EQ(e[0], c.ligne) << c.texte;
    }
}

}  // namespace

namespace {

TEST_F(Substitution, NomsDeDeriveesAvecLeurOrdre) {
    // "δ", a letter and digits before a group make its name.
    struct Cas {
        std::string texte, decode;
    };
    const std::vector<Cas> cas = {
        {"(\xEBx2(x*y))", "+(\xEBx2(xy))"},
        {"\xEBx1[sin(x)]", "+\xEBx1(sin(x))"},
        {"2\xEBy2(x2)+\xEBz(x)", "+2\xEBy2(x2)+\xEBz(x)"},
        {"\xEBx12[y]", "+\xEBx12(y)"},
        // Digits after a plain letter stay its exponent.
        {"x2(y)", "+x2(y)"},
        {"a\xEB" "2(y)", "+a*(y)\xEB" "2"},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        EXPECT_EQ(montrer(decoderexpr(coderexpr(c.texte))), montrer(c.decode)) << montrer(c.texte);
    }
}

}  // namespace

namespace {

TEST_F(Substitution, DonneesDeToutesFormesMisesUneFois) {
    // The data of a list go in once, all at the same time: inside every
    // nested call, with a value's own groups and signs kept, a number value
    // taken whole, and a value's own variables left as they are.
    struct Cas {
        std::string donnees, texte, resultat;
    };
    const std::vector<Cas> cas = {
        {"z=sin(a)", "cos(exp(z))*exp(z)", "(+exp(sin(a)))*cos(+exp(sin(a)))"},
        {"z=(a+b)", "x*sin(cos(z))", "+x*sin(+cos((a+b)))"},
        {"z=exp(a)", "sin(cos(z+1))", "+sin(+cos((exp(a))+1))"},
        {"x=sin(x)", "cos(x)*x", "+sin(x)*cos(sin(x))"},
        // A negative number after a minus sign, or after a letter.
        {"a=-3", "exp(-a)", "+exp(+3)"},
        {"y=-2", "z*exp(x-y)", "+z*exp(x+2)"},
        {"b=-2", "sin(x-ab)", "+sin(x+a*2)"},
        {"a=-1:b=2", "exp(ab2)", "+exp(-1*4)"},
        // A number value divides as a whole.
        {"a=4", "exp(2/a)", "+exp(2/4)"},
        {"a=-4", "exp(x/a)", "+exp(-1/4x)"},
        {"x=1:z=3/4", "xz", "+0.750000"},
        {"x=2*3,z=2+1", "xz", "+18"},
        // Once: a datum naming its own variable, or another datum's.
        {"x=2x", "2x", "+4x"},
        {"x=-x", "2x", "-2x"},
        {"x=x+1", "2x", "+2x+2"},
        {"x=y,y=x", "x2y", "+xy2"},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        std::string r;
        ::testing::internal::CaptureStdout();
        auto e = erreur([&] {
            evaluerdonnees(c.donnees);
            r = decoderexpr(simplifierexpr(evaluer(c.texte)));
        });
        ::testing::internal::GetCapturedStdout();
        SCOPED_TRACE(c.donnees + " " + c.texte);
        EXPECT_TRUE(e.empty()) << (e.empty() ? "" : e[0]);
        EXPECT_EQ(montrer(r), montrer(c.resultat));
    }
}

}  // namespace
