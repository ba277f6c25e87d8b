// formcalc run as a program: exchange files in, result file and boxes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "harnais.h"

namespace {

const std::string DOSSIER = "c/rq8/tirlune/";

struct Entrees {
    std::string commande, expression, variable, substitution;
};

harnais::Cas casde(const Entrees& e) {
    harnais::Cas cas;
    cas.programme = "formcalc";
    cas.fichiers[DOSSIER + "phrnom.prv"] = e.commande;
    cas.fichiers[DOSSIER + "exprentry.prv"] = e.expression;
    cas.fichiers[DOSSIER + "varentry.prv"] = e.variable;
    cas.fichiers[DOSSIER + "subentry.prv"] = e.substitution;
    return cas;
}

harnais::Resultat lancer(const Entrees& e) { return harnais::executer(casde(e)); }

// A request as the failures name it.
std::string nommer(const Entrees& e) {
    return e.commande + " " + e.expression + " [" + e.variable + e.substitution + "]";
}

// (caption, text) of each box, in UTF-8.
std::vector<std::pair<std::string, std::string>> boites(const harnais::Resultat& r) {
    std::vector<std::pair<std::string, std::string>> b;
    for (const std::string& e : r.evenements("boite")) {
        EXPECT_EQ(harnais::champ(e, "boutons").value_or(""), "ok");
        EXPECT_EQ(harnais::champ(e, "icone").value_or(""), "info");
        b.emplace_back(harnais::champ(e, "titre").value_or("?"), harnais::champ(e, "texte").value_or("?"));
    }
    return b;
}

// A request, its result, whether the "division par zéro" box is shown and,
// for "integrer", the derivative set as the new expression.
struct CasResultat {
    Entrees entrees;
    std::string resultat;
    bool divisionparzero;
    std::string exercice = "";
};

void verifierresultats(const std::vector<CasResultat>& cas) {
    for (const CasResultat& c : cas) {
        const harnais::Resultat r = lancer(c.entrees);
        const std::string libelle = nommer(c.entrees);
        // A refused request gives no result and the status 1.
        EXPECT_EQ(r.statut, c.resultat.empty() ? 1 : 0) << libelle;
        EXPECT_EQ(r.fichier(DOSSIER + "phrresu.prv").value_or("<absent>"), c.resultat) << libelle;
        if (!c.exercice.empty()) {
            EXPECT_EQ(r.fichier(DOSSIER + "exprentry.prv").value_or("<absent>"), c.exercice) << libelle;
        }
        bool boite = false;
        for (const auto& b : boites(r)) boite = boite || (b.first == "erreur" && b.second == "division par zéro");
        EXPECT_EQ(boite, c.divisionparzero) << libelle;
    }
}

}  // namespace

TEST(ProgrammeFormcalc, ChaqueMotDeCommande) {
    struct Cas {
        Entrees entrees;
        std::string titre, resultat;
    };
    const std::vector<Cas> cas = {
        {{"deriver", "x*x", "x", ""}, "deriver =", "2*x"},
        {{"DERIVER", "sin(x)*y", "x", ""}, "deriver =", "y*cos(x)"},
        {{"Deriver", "x*x\r\n", "x\r\n", ""}, "deriver =", "2*x"},
        {{"differencier", "x*y", "", ""}, "differencier =", "+X*y+Y*x"},
        {{"calculer", "x*puis[2;x]*puis[3;x]", "", ""}, "calculer =", "x*(x*x*x*x*x)"},
        {{"calculer", "sin(0.5)", "", ""}, "calculer =", "0.479426"},
        {{"substituer", "x*y+x", "", "x=a+b"}, "substituer =", "+(+a+b)+(+a+b)*y"},
        {{"substituer", "sin(x)+1", "", "x=2\n"}, "substituer =", "+1+sin(2)"},
        {{"substituer", "x*y", "", "x = 2*a"}, "substituer =", "2*a*y"},
        {{"substituer", "x*y", "", "x=a+b"}, "substituer =", "(+a+b)*y"},
        {{"substituer", "x*y+z", "", "z=2*a"}, "substituer =", "+2*a+x*y"},
        {{"effectuer", "(a+b)*(a-b)", "", ""}, "effectuer =", "+a*a-b*b"},
        {{"effectuer", "2*x*(a+b)", "", ""}, "effectuer =", "+2*a*x+2*b*x"},
        {{"simplifier", "x+1", "", ""}, "simplifier=", "+1+x"},
        {{"simplifier", "x + x\n", "", ""}, "simplifier=", "2*x"},
        {{"simplifier", "", "", ""}, "simplifier=", "0"},
    };
    for (const Cas& c : cas) {
        const harnais::Resultat r = lancer(c.entrees);
        const std::string libelle = c.entrees.commande + " " + c.entrees.expression;
        EXPECT_EQ(r.statut, 0) << libelle;
        EXPECT_EQ(r.fichier(DOSSIER + "phrresu.prv").value_or("<absent>"), c.resultat) << libelle;
        const auto b = boites(r);
        ASSERT_EQ(b.size(), 1u) << libelle;
        EXPECT_EQ(b[0].first, c.titre) << libelle;
        EXPECT_EQ(b[0].second, c.resultat) << libelle;
    }
}

TEST(ProgrammeFormcalc, SansCommandeConnueRienNEstFait) {
    const std::vector<Entrees> cas = {
        {"deriver\n", "x*x", "x", ""},
        {"deriver\r\n", "x*x", "x", ""},
        {"foo", "x*x", "x", ""},
        {"", "x*x", "x", ""},
        {std::string("deriver\0x", 9), "x*x", "x", ""},
        {"substituer", "x*y", "", "xa+b"},
    };
    for (const Entrees& e : cas) {
        const harnais::Resultat r = lancer(e);
        EXPECT_EQ(r.statut, 0) << e.commande;
        EXPECT_FALSE(r.fichier(DOSSIER + "phrresu.prv").has_value()) << e.commande;
        EXPECT_EQ(r.fichier(DOSSIER + "exprentry.prv").value_or(""), e.expression) << e.commande;
        EXPECT_TRUE(r.evenements("boite").empty()) << e.commande;
    }
}

TEST(ProgrammeFormcalc, IntegrerPoseUnExercice) {
    struct Cas {
        std::string expression, variable, derivee, reponse, titre;
    };
    const std::vector<Cas> cas = {
        {"x*x", "x", "2*x", "+x*x", "calculer une primitive de 2*x par rapport a x"},
        {"-sin(x)", "x", "-cos(x)", "-sin(x)", "calculer une primitive de -cos(x) par rapport a x"},
        // A derivative 0: the expression itself is the answer (a constant
        // is a primitive of 0), never the variable line.
        {"5", "x", "0", "+5", "calculer une primitive de 0 par rapport a x"},
        {"y*y", "x+ligne", "0", "+y*y", "calculer une primitive de 0 par rapport a x+ligne"},
        {"-a/b", "x", "0", "-a/b", "calculer une primitive de 0 par rapport a x"},
    };
    for (const Cas& c : cas) {
        const harnais::Resultat r = lancer({"integrer", c.expression, c.variable, ""});
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.fichier(DOSSIER + "exprentry.prv").value_or("<absent>"), c.derivee) << c.expression;
        EXPECT_EQ(r.fichier(DOSSIER + "phrresu.prv").value_or("<absent>"), c.reponse) << c.expression;
        const auto b = boites(r);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0], std::make_pair(c.titre, std::string()));
        EXPECT_EQ(b[1], std::make_pair(std::string("resultat :"), c.reponse));
    }
}

TEST(ProgrammeFormcalc, ApresUneErreurLaTraceEstMontree) {
    struct Cas {
        std::string expression, premiere;
    };
    const std::vector<Cas> cas = {
        {"((a)", "parenthèses manquantes"},
        {"(a))", "trop de parenthèses fermantes à la position 5"},
        {"a*/x", "*/ et /* n'ont pas de sens"},
    };
    for (const Cas& c : cas) {
        const harnais::Resultat r = lancer({"deriver", c.expression, "x", ""});
        EXPECT_EQ(r.statut, 1);  // refused: no result
        const auto b = boites(r);
        ASSERT_GE(b.size(), 4u) << c.expression;
        EXPECT_EQ(b[0], std::make_pair(std::string("erreur"), c.premiere));
        EXPECT_EQ(b[1], std::make_pair(std::string("info"), std::string()));
        int resultats = 0;
        for (const auto& x : b) resultats += x.first == "résultat";
        EXPECT_GE(resultats, 2) << c.expression;
        // A text that is no expression is refused: no result is shown or
        // written.
        int erreurs = 0;
        for (const auto& x : b) {
            EXPECT_NE(x.first, "deriver =") << c.expression;
            erreurs += x.first == "erreur";
        }
        EXPECT_EQ(erreurs, 1) << c.expression;
        EXPECT_FALSE(r.fichier(DOSSIER + "phrresu.prv").has_value()) << c.expression;
    }
    // Without an error only the result is shown.
    const harnais::Resultat r = lancer({"deriver", "(a)*x", "x", ""});
    EXPECT_EQ(boites(r).size(), 1u);
}

TEST(ProgrammeFormcalc, LeResultatNeGardeAucunOctetDeSymbole) {
    const std::vector<Entrees> cas = {
        {"deriver", "x1*x+puis[2;y]+log10(x)", "x", ""},
        {"differencier", "x1*sin(x)", "", ""},
        {"integrer", "max[a;x]*x", "x", ""},
        {"effectuer", "(a+b)*x2", "", ""},
        {"calculer", "puis[n;x]*y3", "", ""},
        {"substituer", "x1+puis[2;x]", "", "x=z1"},
    };
    for (const Entrees& e : cas) {
        const harnais::Resultat r = lancer(e);
        const std::string t = r.fichier(DOSSIER + "phrresu.prv").value_or("");
        EXPECT_FALSE(t.empty()) << e.commande;
        for (unsigned char c : t)
            EXPECT_FALSE((c >= 128 && c <= 137) || (c >= 160 && c <= 169) || (c >= 179 && c <= 198))
                << e.commande << ": " << t;
    }
}

TEST(ProgrammeFormcalc, ResultatsJustesDesFormesDifficiles) {
    verifierresultats({
        // A group whose value is 0 below the bar: the box, and the division
        // kept in the result.
        {{"effectuer", "x/(y-y)", "", ""}, "x*1/0", true, ""},
        {{"effectuer", "1/(a-a)+b", "", ""}, "+1*1/0+b", true, ""},
        {{"calculer", "x/(1-1)", "", ""}, "x*1/0", true, ""},
        {{"substituer", "1/y", "", "y=0"}, "+1*1/0", true, ""},
        // A negative power inside a sum: one term, with its sign.
        {{"deriver", "puis[-1;2*x]+1", "x", ""}, "-2*puis[-2;2*x]", false, ""},
        {{"differencier", "puis[-1;x]+y", "", ""}, "-X*puis[-2;x]+Y", false, ""},
        {{"integrer", "puis[-1;2*x]+1", "x", ""}, "+puis[-1;2*x]+1", false, "-2*puis[-2;2*x]"},
        // Calls and groups nested in a general function receive the replacement.
        {{"substituer", "puis[2;sin(x)]", "", "x=y"}, "puis[2;sin(y)]", false, ""},
        {{"substituer", "puis[2;x*(x+1)]", "", "x=y"}, "puis[2;y*(+1+y)]", false, ""},
        // A group's result divided twice, then by a call: nothing is lost.
        {{"effectuer", "(a+b)/x/sin(x)", "", ""}, "+(+a/x+b/x)/sin(x)", false, ""},
        {{"effectuer", "(a+b)*x*sin(x)", "", ""}, "+(+a*x+b*x)*sin(x)", false, ""},
    });
}

TEST(ProgrammeFormcalc, DecimauxNegatifsPuissancesSubstitueesEtDivisionsParZero) {
    verifierresultats({
        // A negative decimal beside a group multiplies or divides it.
        {{"effectuer", "(a+b)*cos(2.0)", "", ""}, "-0.416147*a-0.416147*b", false},
        {{"effectuer", "(a+b)/(-0.5)", "", ""}, "-2*a-2*b", false},
        {{"effectuer", "(-0.5)*(a+b)*t", "", ""}, "-0.5*a*t-0.5*b*t", false},
        {{"effectuer", "5*sin(4.0)*(a+b)", "", ""}, "-3.78401*a-3.78401*b", false},
        {{"effectuer", "(x-1)*log(0.5)/y", "", ""}, "+0.693147/y-0.693147*x/y", false},
        {{"effectuer", "(a-2)*(-1.5)+(c+d)*cos(3.0)", "", ""}, "+3-1.5*a-0.989992*c-0.989992*d", false},
        {{"effectuer", "y*(x+1)/(-0.25)", "", ""}, "-4*x*y-4*y", false},
        // A number put into a power's base: the base is worked out, the
        // exponent stays as it was.
        {{"substituer", "puis[2;x*x]", "", "x=3"}, "(+81)", false},
        {{"substituer", "puis[2;x*(x+1)]", "", "x=2"}, "(+36)", false},
        {{"substituer", "puis[2;x/(x+1)]", "", "x=2"}, "(+4/9)", false},
        {{"substituer", "puis[2;x*(2*y)]", "", "x=3"}, "(36*y*y)", false},
        {{"substituer", "puis[3;y/(2*y)]", "", "y=-1"}, "(+1/8)", false},
        {{"substituer", "z*puis[2;x*x]", "", "x=-2"}, "z*(+16)", false},
        // A negative power of a base that becomes 0.
        {{"substituer", "puis[-1;4*x]", "", "x=0"}, "puis[-1;0]", true},
        {{"substituer", "y*puis[-3;x*x]", "", "x=0"}, "y*puis[-3;0]", true},
        {{"substituer", "puis[-2;z*(z-1)]+a", "", "z=1"}, "+a+puis[-2;0]", true},
        // Also inside a call, beside a factor that becomes 0.
        {{"substituer", "cos(x*puis[-3;x])", "", "x=0"}, "cos(0*puis[-3;0])", true},
        {{"substituer", "cos(x*puis[-3;x]-a*x)+1", "", "x=0"}, "+1+cos(0+0*puis[-3;0])", true},
        {{"substituer", "sin(puis[2;x+1]+x)*x", "", "x=0"}, "0*sin((1))", false},
        // Divisions by zero do not cancel: they stay, with their box.
        {{"effectuer", "x/(y-y)-x/(y-y)", "", ""}, "+x*1/0-x*1/0", true},
        {{"calculer", "x/(y-y)-x/(y-y)", "", ""}, "+x*1/0-x*1/0", true},
        {{"deriver", "x/(y-y)-x/(y-y)", "x", ""}, "+1*1/0-1*1/0", true},
        {{"differencier", "x/(y-y)-x/(y-y)", "", ""}, "X*1/0-X*1/0", true},
        {{"effectuer", "2*a/(1-1)+b-2*a/(1-1)", "", ""}, "+2*a*1/0+b-2*a*1/0", true},
        {{"effectuer", "(y-y)/(y-y)", "", ""}, "+0*1/0", true},
        {{"simplifier", "x*0/0", "", ""}, "+x*0/0", true},
    });
}

TEST(ProgrammeFormcalc, DeriveesEtDifferentiellesDesTermesQuiDivisentParZero) {
    verifierresultats({
        // A term that divides by a symbol of value 0 keeps its division in
        // its derivative, whatever the variable, and the box is shown.
        {{"deriver", "x/(y-y)", "z", ""}, "x*1/0", true, ""},
        {{"deriver", "x/(y-y)", "y", ""}, "x*1/0", true, ""},
        {{"deriver", "x/(y-y)", "x", ""}, "+1*1/0", true, ""},
        {{"deriver", "sin(x)/(y-y)", "z", ""}, "sin(x)/(0)", true, ""},
        {{"deriver", "x/sin(0)", "z", ""}, "x/sin(0)", true, ""},
        {{"deriver", "x/(y-y)+z", "z", ""}, "+1+x*1/0", true, ""},
        {{"deriver", "x/(2*(y-y))", "z", ""}, "1/2*x*1/0", true, ""},
        {{"deriver", "3/(a-a)*y+y", "y", ""}, "+1+3*1/0", true, ""},
        // A factor whose value is undefined: a negative power of 0, a call
        // of a division by zero, a pole.
        {{"deriver", "x*puis[-1;y-y]", "z", ""}, "x*puis[-1;0]", true, ""},
        {{"deriver", "x*puis[-1;y-y]", "x", ""}, "puis[-1;0]", true, ""},
        {{"deriver", "x*sin(1/(y-y))", "z", ""}, "x*sin(1/(0))", true, ""},
        {{"deriver", "cotg(0)*x", "z", ""}, "x*cotg(0)", true, ""},
        {{"integrer", "x/(y-y)", "z", ""}, "+x/(y-y)", true, "x*1/0"},
        {{"integrer", "x*puis[-1;y-y]", "z", ""}, "+x*puis[-1;y-y]", true, "x*puis[-1;0]"},
        {{"differencier", "3/(y-y)", "", ""}, "+3*1/0", true, ""},
        {{"differencier", "x*puis[-1;y-y]", "", ""}, "X*puis[-1;0]", true, ""},
        {{"differencier", "puis[-1;y-y]", "", ""}, "+1*puis[-1;0]", true, ""},
        // Equal terms of undefined value do not cancel either.
        {{"effectuer", "x*puis[-1;y-y]-x*puis[-1;y-y]", "", ""}, "+x*puis[-1;0]-x*puis[-1;0]", true, ""},
        {{"calculer", "x/(2*(y-y))-x/(2*(y-y))", "", ""}, "+1/2*x*1/0-1/2*x*1/0", true, ""},
        {{"effectuer", "x*cotg(0)-x*cotg(0)", "", ""}, "+x*cotg(0)-x*cotg(0)", true, ""},
        // Divisors that are not 0 derive as before.
        {{"deriver", "x/(y+1)", "z", ""}, "0", false, ""},
        {{"deriver", "x*puis[-1;y+1]", "x", ""}, "puis[-1;1+y]", false, ""},
        {{"deriver", "x*puis[2;y-y]", "x", ""}, "puis[2;0]", false, ""},
        {{"differencier", "3/(y+1)", "", ""}, "-3*Y/(+1+y)/(+1+y)", false, ""},
        {{"integrer", "x/sin(1)", "z", ""}, "+x/sin(1)", false, "0"},
    });
}

// ---------------------------------------------------------------- inputs that cannot be read, writes that fail

namespace {

const std::string ANCIEN = "+ancien";  // the result file before the run

// A request with some of its files replaced (a folder, a FIFO, a link to a
// device; or removed), and the error box that must be its only box.
struct CasRefus {
    std::string nom;
    Entrees entrees;
    std::map<std::string, harnais::Special> speciaux;  // named as under DOSSIER
    std::vector<std::string> absents;
    std::string boite;
};

harnais::Resultat lancerrefus(const CasRefus& c) {
    harnais::Cas cas = casde(c.entrees);
    cas.fichiers[DOSSIER + "phrresu.prv"] = ANCIEN;
    for (const auto& n : c.absents) cas.fichiers.erase(DOSSIER + n);
    for (const auto& [n, s] : c.speciaux) cas.speciaux[DOSSIER + n] = s;
    cas.delaisecondes = 10;
    return harnais::executer(cas);
}

// Refused: the box alone, status 1, and every file as it was.
void verifierrefus(const std::vector<CasRefus>& table) {
    for (const CasRefus& c : table) {
        const harnais::Resultat r = lancerrefus(c);
        EXPECT_EQ(r.statut, 1) << c.nom;
        EXPECT_EQ(boites(r), (std::vector<std::pair<std::string, std::string>>{{"erreur", c.boite}})) << c.nom;
        const std::map<std::string, std::string> avant = {{"exprentry.prv", c.entrees.expression},
                                                          {"varentry.prv", c.entrees.variable},
                                                          {"subentry.prv", c.entrees.substitution},
                                                          {"phrresu.prv", ANCIEN}};
        for (const auto& [n, contenu] : avant) {
            if (c.speciaux.count(n) || std::count(c.absents.begin(), c.absents.end(), n)) continue;
            EXPECT_EQ(r.fichier(DOSSIER + n).value_or("<absent>"), contenu) << c.nom << " " << n;
        }
    }
}

const std::string LIRE = "impossible de lire c:\\rq8\\tirlune\\";
const std::string OUVRIR = "impossible d'ouvrir c:\\rq8\\tirlune\\";

}  // namespace

TEST(ProgrammeFormcalc, UneEntreeIllisibleEstDiteEtRienNEstEcrit) {
    using harnais::Special;
    const Special dossier{Special::DOSSIER, "", 0}, tube{Special::TUBE, "", 0},
        zero{Special::LIEN, "/dev/zero", 0};
    verifierrefus({
        {"commande absente", {"deriver", "x*x", "x", ""}, {}, {"phrnom.prv"}, LIRE + "phrnom.prv"},
        {"commande dossier", {"deriver", "x*x", "x", ""}, {{"phrnom.prv", dossier}}, {}, LIRE + "phrnom.prv"},
        {"expression tube", {"deriver", "x*x", "x", ""}, {{"exprentry.prv", tube}}, {}, LIRE + "exprentry.prv"},
        {"expression dossier", {"integrer", "x*x", "x", ""}, {{"exprentry.prv", dossier}}, {},
         LIRE + "exprentry.prv"},
        {"expression /dev/zero", {"calculer", "x*x", "", ""}, {{"exprentry.prv", zero}}, {},
         LIRE + "exprentry.prv"},
        {"expression absente", {"simplifier", "x+x", "", ""}, {}, {"exprentry.prv"}, LIRE + "exprentry.prv"},
        {"expression avec NUL", {"effectuer", std::string("x\0+1", 4), "", ""}, {}, {}, LIRE + "exprentry.prv"},
        {"variable dossier", {"deriver", "x*x", "x", ""}, {{"varentry.prv", dossier}}, {}, LIRE + "varentry.prv"},
        // "integrer" keeps the current expression: never replaced by 0.
        {"variable tube", {"integrer", "x*x", "x", ""}, {{"varentry.prv", tube}}, {}, LIRE + "varentry.prv"},
        {"variable absente", {"integrer", "x*x", "x", ""}, {}, {"varentry.prv"}, LIRE + "varentry.prv"},
        {"substitution tube", {"substituer", "x*y", "", "x=2"}, {{"subentry.prv", tube}}, {},
         LIRE + "subentry.prv"},
        {"substitution absente", {"substituer", "x*y", "", "x=2"}, {}, {"subentry.prv"}, LIRE + "subentry.prv"},
        // A result that cannot be opened for writing: for "integrer", the
        // expression file that goes with it is not replaced either.
        {"resultat dossier", {"deriver", "x*x", "x", ""}, {{"phrresu.prv", dossier}}, {}, OUVRIR + "phrresu.prv"},
        {"resultat dossier integrer", {"integrer", "x*x", "x", ""}, {{"phrresu.prv", dossier}}, {},
         OUVRIR + "phrresu.prv"},
        {"resultat /dev/zero", {"substituer", "x*y", "", "x=2"}, {{"phrresu.prv", zero}}, {},
         OUVRIR + "phrresu.prv"},
    });
}

TEST(ProgrammeFormcalc, UneLigneTropLongueNEstJamaisCoupee) {
    // 511 characters are what a prompt stores: they are read whole, with or
    // without a line end after them; one more and the request is refused.
    auto fois = [](const std::string& t, int n) {
        std::string r;
        for (int k = 0; k < n; ++k) r += t;
        return r;
    };
    const std::string x511 = "x" + fois("+x", 253) + "+199";
    ASSERT_EQ(x511.size(), 511u);
    const std::string y511 = "x=" + fois("y+", 253) + "199";
    ASSERT_EQ(y511.size(), 511u);
    verifierresultats({
        {{"simplifier", x511, "", ""}, "+199+254*x", false},
        {{"simplifier", x511 + "\r\n", "", ""}, "+199+254*x", false},
        {{"substituer", "x", "", y511}, "(+199+253*y)", false},
        {{"deriver", "x*y", "x" + std::string(510, 'v'), ""}, "y", false},
    });
    verifierrefus({
        {"expression", {"simplifier", "x" + x511, "", ""}, {}, {}, "expression trop longue"},
        {"expression derivee", {"deriver", x511 + "0", "x", ""}, {}, {}, "expression trop longue"},
        {"expression integree", {"integrer", x511 + "0", "x", ""}, {}, {}, "expression trop longue"},
        {"substitution", {"substituer", "x", "", y511 + "9"}, {}, {}, "expression trop longue"},
        {"variable", {"deriver", "x*y", "x" + std::string(511, 'v'), ""}, {}, {}, "nom de variable trop long"},
    });
}

// ---------------------------------------------------------------- nested general functions, zero powers,
// signs in a row, bytes of the calculator's codes, numbers and malformed texts

namespace {

// A request and its result with whether the "division par zéro" box is
// shown; or, when `resultat` is empty, the refusal box (caption, text),
// after which nothing is written and the expression file stays as it was.
struct CasForme {
    Entrees entrees;
    std::string resultat;
    std::pair<std::string, std::string> boite;
};

const std::pair<std::string, std::string> DIVISION = {"erreur", "division par zéro"};

void verifierformes(const std::vector<CasForme>& cas) {
    for (const CasForme& c : cas) {
        const harnais::Resultat r = lancer(c.entrees);
        const std::string libelle = nommer(c.entrees);
        // A refused request gives no result and the status 1.
        EXPECT_EQ(r.statut, c.resultat.empty() ? 1 : 0) << libelle;
        const auto b = boites(r);
        if (c.resultat.empty()) {
            EXPECT_FALSE(r.fichier(DOSSIER + "phrresu.prv").has_value()) << libelle;
            EXPECT_EQ(r.fichier(DOSSIER + "exprentry.prv").value_or("<absent>"), c.entrees.expression) << libelle;
            ASSERT_FALSE(b.empty()) << libelle;
            EXPECT_EQ(b[0], c.boite) << libelle;
            EXPECT_EQ(std::count(b.begin(), b.end(), c.boite), 1) << libelle;
            continue;
        }
        EXPECT_EQ(r.fichier(DOSSIER + "phrresu.prv").value_or("<absent>"), c.resultat) << libelle;
        EXPECT_EQ(std::count(b.begin(), b.end(), DIVISION) > 0, c.boite == DIVISION) << libelle;
    }
}

}  // namespace

TEST(ProgrammeFormcalc, FonctionsImbriqueesEtPuissancesDeZero) {
    verifierformes({
        // A general function inside another's brackets is computed, or
        // left as written when it has no value.
        {{"calculer", "puis[2;puis[3;x]]", "", ""}, "(x*x*x*x*x*x)", {}},
        {{"calculer", "puis[2;max[1;3]]", "", ""}, "(+9)", {}},
        {{"calculer", "max[puis[2;3];min[1;puis[2;2]]]", "", ""}, "(9)", {}},
        {{"effectuer", "puis[2;x+max[y;2]]", "", ""}, "puis[2;x+max[y;2]]", {}},
        {{"deriver", "puis[2;puis[2;y]-x]", "x", ""}, "-2*puis[1;-x+puis[2;y]]", {}},
        {{"substituer", "puis[2;exp(puis[2;y])]", "", "x=2"}, "puis[2;exp(puis[2;y])]", {}},
        {{"substituer", "x+1", "", "x=puis[2;puis[2;y]]"}, "+1+(y*y*y*y)", {}},
        // 0 to a negative power divides by zero, whole or not; 0 to the
        // power 0 is 1.
        {{"calculer", "puis[-1.5;0]", "", ""}, "puis[-1.5;0]", DIVISION},
        {{"calculer", "puis[-0.5;b-b]*x", "", ""}, "x*puis[-0.5;0]", DIVISION},
        {{"substituer", "a*puis[-1/2;t-1]+t", "", "t=1"}, "+a*puis[-1/2;0]+1", DIVISION},
        {{"calculer", "puis[0;0]", "", ""}, "(1)", {}},
        {{"calculer", "puis[0;sin(0)]*x", "", ""}, "x*(1)", {}},
        {{"substituer", "y*puis[0;x]+1", "", "x=0"}, "+1+y*(1)", {}},
        {{"calculer", "puis[0.5;(x-x)]", "", ""}, "(0)", {}},
        // Two signs after "*" or "/" make one sign in every word.
        {{"calculer", "2*--3", "", ""}, "+6", {}},
        {{"simplifier", "x*--y-x*y", "", ""}, "0", {}},
        {{"effectuer", "(a+b)/-+2", "", ""}, "-1/2*a-1/2*b", {}},
        {{"substituer", "x*++y", "", "y=3"}, "3*x", {}},
        {{"deriver", "x*--y", "y", ""}, "x", {}},
    });
}

TEST(ProgrammeFormcalc, CeQuiNEstPasUneExpressionEstRefuse) {
    const std::string trop = "je ne calcule pas des valeurs supérieures à 1000000";
    const std::string code = "le caractère de code %d est réservé au codage des fonctions et des parenthèses";
    auto octet = [&](int n) {
        std::string t = code;
        return std::make_pair(std::string("erreur"), t.replace(t.find("%d"), 2, std::to_string(n)));
    };
    verifierformes({
        // A number written against a name, a malformed number, a number out
        // of range.
        {{"simplifier", "1x*y", "", ""}, "", {"1x", "pas un produit de nombre"}},
        {{"calculer", "(t+1)*1e4", "", ""}, "", {"1e4", "pas un produit de nombre"}},
        {{"calculer", "1.2.3*x", "", ""}, "", {"1.2.3", "pas un produit de nombre"}},
        {{"deriver", "1..2*x", "x", ""}, "", {"1..2", "pas un produit de nombre"}},
        {{"integrer", "1x*y", "x", ""}, "", {"1x", "pas un produit de nombre"}},
        {{"simplifier", "1" + std::string(310, '0') + "+x", "", ""}, "", {"erreur", trop}},
        {{"calculer", "16777217+x", "", ""}, "", {"erreur", trop}},
        // Texts that are no expression.
        {{"calculer", "sin(x", "", ""}, "", {"erreur", "parenthèses manquantes"}},
        {{"simplifier", "sin(x", "", ""}, "", {"erreur", "parenthèses manquantes"}},
        {{"calculer", "puis[2]", "", ""}, "", {"erreur", "puis demande deux arguments : l'exposant et la base"}},
        {{"calculer", "min[3;]", "", ""}, "", {"erreur", "argument vide"}},
        {{"effectuer", "x+", "", ""}, "", {"erreur", "terme manquant après +"}},
        {{"substituer", "x*y", "", "x="}, "", {"erreur", "rien à substituer"}},
        {{"substituer", "x*y", "", "x=("}, "", {"erreur", "parenthèses manquantes"}},
        {{"substituer", "x*y", "", "x=a+"}, "", {"erreur", "terme manquant après +"}},
        // Bytes of the code page that the calculator uses as its codes.
        {{"calculer", "sin(a)+cos(b)+exp(c)*\x82", "", ""}, "", octet(130)},
        {{"effectuer", "(a+b)*\x80", "", ""}, "", octet(128)},
        {{"calculer", "puis[2;x]*\xB3", "", ""}, "", octet(179)},
        {{"differencier", "x*\x01", "", ""}, "", octet(1)},
        {{"substituer", "x*y", "", "y=\x83"}, "", octet(131)},
        // The same bytes as the variable.
        {{"deriver", "sin(x)*cos(x)*exp(x)", "\x82", ""}, "", octet(130)},
        {{"integrer", "sin(x)*cos(x)*exp(x)", "\x82", ""}, "", octet(130)},
        {{"substituer", "sin(x)*cos(x)*exp(x)+y", "", "\x82=2"}, "", octet(130)},
    });
}

TEST(ProgrammeFormcalc, CeQuiDepasseLesTablesOuLaLongueurEstRefuse) {
    const std::pair<std::string, std::string> symboles = {"erreur", "trop de fonctions ou de parenthèses"};
    const std::pair<std::string, std::string> longue = {"erreur", "expression trop longue"};
    auto joindre = [](const std::vector<std::string>& termes, const std::string& entre) {
        std::string r;
        for (const std::string& t : termes) r += (r.empty() ? "" : entre) + t;
        return r;
    };
    std::vector<std::string> sinus, produits, facteurs;
    for (int k = 1; k <= 10; ++k) sinus.push_back("sin(" + std::to_string(k) + "*x)");
    for (char c = 'b'; c <= 'w'; ++c) produits.push_back(std::string("a") + c);
    for (int k = 0; k < 25; ++k) facteurs.push_back("x");
    const std::string dix = joindre(sinus, "+");
    const std::string onze = dix + "+sin(11*x)*x";
    verifierformes({
        // More groups than the table holds, in the expression or in its
        // derivative (cos(k*x) for each sin(k*x)).
        {{"deriver", onze, "x", ""}, "", symboles},
        {{"integrer", onze, "x", ""}, "", symboles},
        {{"differencier", onze, "", ""}, "", symboles},
        {{"deriver", dix, "x", ""}, "", symboles},
        {{"calculer", onze, "", ""}, "", symboles},
        // A power, a product of groups or a substitution that grows past the
        // longest text.
        {{"calculer", "puis[12;a+b+c+d]", "", ""}, "", longue},
        {{"effectuer", "(a+b+c+d+e+f+g+h)*(i+j+k+l+m+n+o+p)*(q+r+s+t+u+v+w+z)*(a+b+c+d+e+f)", "", ""}, "", longue},
        {{"substituer", "sin(" + joindre(facteurs, "*") + ")+1", "", "x=" + joindre(produits, "+")}, "", longue},
        // Powers of one base that no free entry can fold stay as written.
        {{"calculer", "puis[2;x]*puis[3;x]+puis[2;x]+a1+a2+a3+a4+a5+a6+a7+a8", "", ""},
         "+(x*x)+(x*x)*(x*x*x)+a1+a2+a3+a4+a5+a6+a7+a8", {}},
    });
}

TEST(ProgrammeFormcalc, OctetsVariablesPetitsNombresEtProduitsTropLongs) {
    const std::pair<std::string, std::string> lettre = {"erreur", "la variable doit être une lettre"};
    const std::pair<std::string, std::string> substitution = {"erreur",
                                                              "une substitution s'écrit : une lettre, = et une expression"};
    const std::pair<std::string, std::string> trop = {"erreur", "je ne calcule pas des valeurs supérieures à 1000000"};
    const std::pair<std::string, std::string> longue = {"erreur", "expression trop longue"};
    const std::pair<std::string, std::string> onze = {"remarque",
                                                      "je ne calcule pas la dérivée d'un produit de plus de 10 facteurs"};
    auto octet = [](int n) {
        return std::make_pair(std::string("erreur"),
                              "le caractère de code " + std::to_string(n) + " n'a pas de sens dans une expression");
    };
    const std::string produit = "x*x*x*x*x*x*x*x*x*x*x";
    verifierformes({
        // A control byte or a byte of the code page, wherever it is typed.
        {{"substituer", "x*y\x91", "", "y=3"}, "", octet(145)},
        {{"substituer", "x*\xACy", "", "y=3"}, "", octet(172)},
        {{"substituer", "x*y\x1B", "", "x=2"}, "", octet(27)},
        {{"substituer", "x*y", "", "y=3\xE6"}, "", octet(230)},
        {{"deriver", "\x91x+y", "x", ""}, "", octet(145)},
        {{"calculer", "x+\x7F", "", ""}, "", octet(127)},
        {{"deriver", "x+y", "x\x1F", ""}, "", octet(31)},
        {{"deriver", "x*x", "\xA0", ""}, "", octet(160)},
        // The variable is a letter.
        {{"deriver", "x*x", "", ""}, "", lettre},
        {{"deriver", "x*x", "+", ""}, "", lettre},
        {{"deriver", "x*x", "(", ""}, "", lettre},
        {{"integrer", "x*x", "2", ""}, "", lettre},
        {{"integrer", "x*x", "", ""}, "", lettre},
        {{"substituer", "x+1.5", "", ".=3"}, "", lettre},
        // A substitution is one letter, "=" and an expression.
        {{"substituer", "x+y", "", "x==3"}, "", substitution},
        {{"substituer", "x+y", "", "=3"}, "", substitution},
        {{"substituer", "x*y", "", "xy=2*a"}, "", substitution},
        {{"substituer", "a*a+x", "", "a=b,c"}, "", substitution},
        {{"substituer", "a*a+x", "", "a=x<y"}, "", substitution},
        {{"substituer", "a*a+x", "", "a=x{b}"}, "", substitution},
        {{"substituer", "a*a+x", "", "a=y1"}, "+x+y1*y1", {}},
        // Whole numbers past what a float holds exactly are refused.
        {{"calculer", "4097*4097+1", "", ""}, "", trop},
        {{"effectuer", "(4097*x+1)*(4097*x+3)", "", ""}, "", trop},
        {{"substituer", "puis[3;x]+y", "", "x=999"}, "", trop},
        // A capital would read as a differential.
        {{"differencier", "X*x", "", ""}, "", {"erreur", "les majuscules sont réservées aux différentielles"}},
        {{"deriver", "X*x", "X", ""}, "x", {}},
        // A power is computed only with its own exponent.
        {{"calculer", "puis[100000;x]", "", ""}, "", longue},
        {{"calculer", "puis[-100000;x]", "", ""}, "", longue},
        {{"calculer", "puis[99999999999;x]", "", ""}, "", trop},
        {{"calculer", "puis[4294967297;x]", "", ""}, "", trop},
        {{"deriver", "puis[4294967297;x]", "x", ""}, "", trop},
        // Small numbers keep their digits; one the calculator cannot hold is
        // refused.
        {{"calculer", "0.0000001*x", "", ""}, "0.0000001*x", {}},
        {{"calculer", "x*0.0000015", "", ""}, "0.0000015*x", {}},
        {{"calculer", "0.0000004+x", "", ""}, "0.0000004+x", {}},
        {{"calculer", "x/0.0000001", "", ""}, "1/0.0000001*x", {}},
        {{"deriver", "0.0000003*x*x", "x", ""}, "0.0000006*x", {}},
        {{"calculer", "x*0." + std::string(44, '0') + "1", "", ""}, "",
         {"erreur", "je ne calcule pas des valeurs aussi proches de 0"}},
        {{"calculer", "x*0.0000000000000000001*0.0000000000000000001*0.0000000000000000001", "", ""}, "",
         {"erreur", "je ne calcule pas des valeurs aussi proches de 0"}},
        // A zero reached through max or min divides by zero in every word.
        {{"deriver", "puis[-1;max[0;-1]]", "y", ""}, "puis[-1;max[0;-1]]", DIVISION},
        {{"deriver", "1/max[0;-1]", "y", ""}, "1/max[0;-1]", DIVISION},
        {{"deriver", "y+1/min[0;3]", "y", ""}, "+1+1/min[0;3]", DIVISION},
        {{"calculer", "x/max[0;-1]", "", ""}, "x/(0)", DIVISION},
        {{"simplifier", "x/max[0;-1]", "", ""}, "+x/max[0;-1]", DIVISION},
        {{"simplifier", "x/(y-y)", "", ""}, "+x/(y-y)", DIVISION},
        {{"calculer", "x/sin(max[0;-1])", "", ""}, "x/sin((0))", DIVISION},
        {{"substituer", "y*puis[-1;t]", "", "t=max[0;-3]"}, "y*puis[-1;max[0;-3]]", DIVISION},
        {{"calculer", "x/max[1;-1]", "", ""}, "x/(1)", {}},
        // A call of an undefined power keeps its term, never a term cut at
        // its front.
        {{"differencier", "exp(puis[-1/2;puis[2;t-t]])", "", ""}, "+1*exp(puis[-1/2;puis[2;0]])", DIVISION},
        // More than ten factors: the remark, and no partial sum.
        {{"deriver", produit, "x", ""}, "", onze},
        {{"differencier", produit, "", ""}, "", onze},
        {{"integrer", produit, "x", ""}, "", onze},
        {{"deriver", "sin(" + produit + ")", "x", ""}, "", onze},
    });
}
