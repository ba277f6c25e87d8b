// fieldops' operations called in-process: partial derivatives through
// forminput, the operators, the hand-off to anaops and fieldops' own way of
// the vector and matrix operations.
#include <filesystem>

#include "../algebra/outils.h"
#include "bancessai.h"
#include "fieldops.h"
#include "forminput.h"
#include "harnais.h"
#include "plateforme.h"
#include "programmes.h"

namespace fs = std::filesystem;
using essai::erreur;
using essai::montrer;

namespace {

// GoogleTest builds a new fixture object for each test, so files planted through banc and programs
// installed by one test are not handed on through this member to the next.
class FieldopsOperations : public essai::Algebre {
protected:
    harnais::Bancessai banc;
};

// With no forminput installed, deriverpartielle writes the derivative as the operator applied to
// the simplified operand. The expression is passed by reference and comes back rewritten: "2x+x"
// returns as "+3x". The datum "x=2" leaves no trace here, so both outputs must agree.
TEST_F(FieldopsOperations, DeriveesSansForminput) {
    struct Cas {
        std::string operateur, expression, expressionapres, sortie;
    };
    const std::vector<Cas> cas = {
        {"\xEBx", "x2", "+x2", "\xEBx(+x2)"},
        {"", "\xEBy[a]", "+\xEBy(a)", "(+\xEBy(a))"},
        {"SAISIR", "2x+x", "+3x", "SAISIR(+3x)"},
        {"sin", "x", "+x", "sin(+x)"},
    };
    for (const auto& c : cas) {
        // The "?" values make an output that the call leaves untouched fail the comparisons below.
        std::string e = c.expression, s1 = "?", s2 = "?";
        deriverpartielle(c.operateur, e, "x=2", s1, s2);
        EXPECT_EQ(montrer(e), montrer(c.expressionapres)) << montrer(c.operateur);
        EXPECT_EQ(montrer(s2), montrer(c.sortie)) << montrer(c.operateur);
        EXPECT_EQ(s1, s2);
    }
    EXPECT_FALSE(banc.existe("c/rq8/phr.prv"));
}

TEST_F(FieldopsOperations, ProgrammeDuDossierCourant) {
    // Found under the current folder: exactly that file is run.
    essai::poserforminput(banc.natif("./rq8/tirlune/forminput.exe"));
    essai::poserforminput(banc.natif("./rq8/tirlune/sin"));
    // One line answers one request, in order, so the cases below depend on their sequence. A ":"
    // splits the answer between the two outputs ("r2:s2"); without it both get the same text. The
    // empty line gives two empty outputs, and the CR before the last LF must not reach "r5".
    banc.poser("c/rq8/reponses.txt", "r1\nr2:s2\nr3\n\nr5\r\n");
    struct Cas {
        std::string operateur, expression, donnee, demande, sortie1, sortie2;
    };
    const std::vector<Cas> cas = {
        {"saisir", "x2", "", "x2:", "r1", "r1"},
        {"GRAD", "x2", "y=1", "GRAD[x2]:y=1", "r2", "s2"},
        // The operator names the program; the bare expression is its request.
        {"sin", "x+1", "", "x+1", "r3", "r3"},
        {"\xE6x", "x", "", "\xE6x[x]:", "", ""},
        {"\xEBz", "x", "", "\xEBz[x]:", "r5", "r5"},
    };
    // Collects the expected requests, so each comparison with the log proves that the call added
    // exactly one line and left the earlier ones alone.
    std::string demandes;
    for (const auto& c : cas) {
        std::string e = c.expression, s1, s2;
        deriverpartielle(c.operateur, e, c.donnee, s1, s2);
        demandes += c.demande + "\n";
        EXPECT_EQ(banc.lire("c/rq8/demandes.log"), demandes) << c.operateur;
        EXPECT_EQ(s1, c.sortie1) << c.operateur;
        EXPECT_EQ(s2, c.sortie2) << c.operateur;
        // Unlike the fallback without a program, a call answered by a program leaves the
        // expression as it was typed, with no leading "+".
        EXPECT_EQ(e, c.expression);
    }
    // A name that could leave the folder or reach a shell is never a program.
    for (std::string operateur : {"../sin", "sin x", "sin;x", "x)&sin"}) {
        std::string e = "x", s1, s2;
        deriverpartielle(operateur, e, "", s1, s2);
        EXPECT_EQ(s2, operateur + "(+x)");
    }
    // The log has not grown, so none of the four names started a program that records its request.
    EXPECT_EQ(banc.lire("c/rq8/demandes.log"), demandes);
}

// The first output keeps the answer as received, the second has the data put in. A digit after a
// letter is its power, so with x=2 the term 3x2 becomes 3*4 = 12, while sin(y) stays because y has
// no value.
TEST_F(FieldopsOperations, SubstitutionDesDonneesDansLaReponse) {
    essai::poserforminput(banc.natif("./rq8/tirlune/forminput"));
    banc.poser("c/rq8/reponses.txt", "3x2+sin(y)\n");
    std::string e = "x3", s1, s2;
    ::testing::internal::CaptureStdout();
    deriverpartielle("\xEBx", e, "x=2", s1, s2);
    std::string sortie = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(s1, "3x2+sin(y)");
    EXPECT_EQ(s2, "+12+sin(y)");
    // The literal is cut before "es" because a hexadecimal escape takes every hexadecimal digit
    // that follows: joined, the "e" would be read as part of \xA9.
    EXPECT_EQ(sortie, "r\xC3\xA9sultat apr\xC3\xA8s substitution des donn\xC3\xA9" "es +12+sin(y)\n");
    EXPECT_EQ(algebre.listedon, ":x=2:");
}

// The command is passed by reference and also supplies the name shown on the console. The
// divergence of the 2 by 2 tensor is announced whole, then once for each row, (x,y) and (z,x). The
// name printed for the last row is "div", yet the caller must find "Div" again afterwards.
TEST_F(FieldopsOperations, NomsDesOperateursDansLaCommande) {
    std::string commande = "Div", e = "2;2;x,y,z,x", r;
    ::testing::internal::CaptureStdout();
    calculerdivtenseur(commande, e, "", r);
    std::string sortie = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(sortie, "calculer Div(2;2;x,y,z,x)\ncalculer Div(2;+x,+y)\ncalculer div(2;+z,+x)\n");
    EXPECT_EQ(commande, "Div");
    commande = "rot";
    e = "3;a,b,c";
    calculerrot(commande, e, "", r);
    EXPECT_EQ(commande, "Rot");
    // An unrelated word shows that calculerdelta sets the name itself instead of keeping what it
    // receives.
    commande = "x";
    e = "a";
    ::testing::internal::CaptureStdout();
    calculerdelta(commande, e, "", r);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(commande, "delta");
}

// The operator goes in front of each simplified component while the counts at the head are copied.
// A lone component keeps its closing comma, and a list without a count is still split at its
// commas.
TEST_F(FieldopsOperations, OperateurSurChaqueComposante) {
    struct Cas {
        std::string operateur, operande, sortie;
    };
    const std::vector<Cas> cas = {
        {"\xEBx", "2;x2,y", "2;\xEBx(+x2),\xEBx(+y)"},
        {"\xEBy", "2;2;a,b,c,d", "2;2;\xEBy(+a),\xEBy(+b),\xEBy(+c),\xEBy(+d)"},
        {"\xEBz", "1;z,", "1;\xEBz(+z),"},
        {"\xEBx", "a+a,b", "\xEBx(+2a),\xEBx(+b)"},
        {"\xEBx", "x*y", "\xEBx(+xy)"},
    };
    for (const auto& c : cas) {
        std::string s1, s2;
        appliquercomposantes(c.operateur, c.operande, "", s1, s2);
        EXPECT_EQ(montrer(s2), montrer(c.sortie)) << c.operande;
        EXPECT_EQ(s1, s2);
    }
    std::string s1, s2;
    // An operator with a coefficient and a "*" takes the same route through deleguerapplication,
    // component by component.
    deleguerapplication("2\xEBx*", "2;x,y", "", s1, s2);
    EXPECT_EQ(montrer(s2), montrer("2;2\xEBx*(+x),2\xEBx*(+y)"));
}

TEST_F(FieldopsOperations, ApplicationConfieeAAnaops) {
    fs::create_directories(banc.natif("c/rq8/tirlune"));
    // The link puts the real anaops where fieldops looks for it under the bench's folder, so this
    // test runs the actual program.
    fs::create_symlink(fs::path(harnais::dossierprogrammes()) / "anaops", banc.natif("c/rq8/tirlune/anaops"));
    std::string s1, s2;
    deleguerapplication("det", "2;2;a,b,c,d", "", s1, s2);
    EXPECT_EQ(banc.lire("c/rq8/ent.prv"), "det:2;2;(+a),(+b),(+c),(+d):");
    EXPECT_EQ(s2, "+ad-bc");
    EXPECT_EQ(s1, s2);
    // A run that fails leaves the operand's own form, never a stale result.
    banc.poser("c/rq8/sort.prv", "ANCIEN");
    // A 2 by 3 matrix has no determinant, so the run fails and the planted "ANCIEN" must not come
    // back as the answer.
    deleguerapplication("det", "2;3;a,b,c,d,e,f", "", s1, s2);
    EXPECT_EQ(s2, "2;3;(+a),(+b),(+c),(+d),(+e),(+f)");
}

TEST_F(FieldopsOperations, OperationsLineairesAvecLesDonnees) {
    // Set by hand in the form deriverpartielle leaves it, so that each operation replaces x by 2
    // in its result. For scal, x*1 + 1*x = 2x, which gives +4.
    algebre.listedon = ":x=2:";
    struct Cas {
        std::string nom, resultat;
        // The operations take different arguments; wrapping each in a lambda lets one table run
        // them all.
        std::function<void(std::string&)> f;
    };
    const std::vector<Cas> cas = {
        {"scal", "+4", [](std::string& r) { calculerscal("2;x,1", "2;1,x", r, FIELDOPS); }},
        {"vect", "3;+z-y,+2-z,+y-2", [](std::string& r) { calculervect("3;1,1,1", "3;x,y,z", r, FIELDOPS); }},
        {"plusvect", "2;+4,+y+2", [](std::string& r) { calculerplusvect('+', "2;x,y", "2;x,x", r, FIELDOPS); }},
        {"moinsmat", "1;2;0,+y-2", [](std::string& r) { calculerplusmat('-', "1;2;x,y", "1;2;x,x", r, FIELDOPS); }},
        {"prodvect", "2;+4,+2y", [](std::string& r) { calculerprodvect("2;2;x,0,0,y", "2;2,x", r, FIELDOPS); }},
        {"prodmat", "1;1;+4+sin(y),", [](std::string& r) { calculerprodmat("1;2;x,1", "2;1;x,sin(y)", r, FIELDOPS); }},
        {"prodscal", "2;0,+2y", [](std::string& r) { calculerprodscal("x", "2;sin(0),y", r, FIELDOPS); }},
    };
    for (const auto& c : cas) {
        std::string r;
        ::testing::internal::CaptureStdout();
        auto e = erreur([&] { c.f(r); });
        std::string sortie = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(e.empty()) << c.nom << ": " << (e.empty() ? "" : e[0]);
        EXPECT_EQ(r, c.resultat) << c.nom;
        // Under FIELDOPS the scalar product must stay silent about its result, whereas linops
        // prints this line.
        EXPECT_EQ(sortie.find("sort dans scal"), std::string::npos) << c.nom;
    }
}

}  // namespace
