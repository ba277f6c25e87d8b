// fieldops end to end, with forminput absent and with a test forminput that
// answers from a table of replies and logs the requests it receives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "bancessai.h"
#include "forminput.h"
#include "harnais.h"

namespace fs = std::filesystem;

namespace {

// Runs the real program on requests for gradients, divergences, curls and laplacians, first
// without the outside program that derives, then with a shell script in its place. Each derivative
// is one run of that script: the request line goes out through one file and the reply comes back
// through another, so the replies of a row must stand in the order in which the program asks. With
// no usable reply the derivative is written symbolically; data after a second colon are put into
// the replies. Refusals end with status 1 and must leave the text planted here in the result file.
const std::string PRECEDENT = "resultat precedent";

// A folder of the search path holding rq8/tirlune/forminput.
struct Forminput {
    // Owns the folder on disk, so the object has to outlive the runs that use its path. The tests
    // keep it for their whole table.
    harnais::Dossiertemporaire dossier{"oreille-forminput"};
    Forminput() {
        essai::poserforminput(dossier.chemin / "rq8/tirlune/forminput");
    }
    // The test folder comes first, so its script is found before any other of that name. The rest
    // of the search path stays because the script itself calls cat, wc and sed; the fixed folders
    // serve when PATH is not set.
    std::string path() const {
        const char* p = std::getenv("PATH");
        return dossier.chemin.string() + ":" + (p ? p : "/usr/bin:/bin");
    }
};

// A null forminput leaves the search path alone and plants no replies; the replies argument is
// then ignored. The last argument plants a reply file from an earlier run, and by default there is
// none.
harnais::Resultat lancer(const std::string& requete, const Forminput* forminput = nullptr,
                         const std::string& reponses = "",
                         const std::optional<std::string>& reponseancienne = std::nullopt) {
    harnais::Cas cas;
    cas.programme = "fieldops";
    cas.fichiers["c/rq8/ent.prv"] = requete;
    cas.fichiers["c/rq8/sort.prv"] = PRECEDENT;
    if (reponseancienne) cas.fichiers["c/rq8/phr.pho"] = *reponseancienne;
    // The reply table and the search path go together: the script picks its answer by line number
    // from that table.
    if (forminput) {
        cas.fichiers["c/rq8/reponses.txt"] = reponses;
        cas.environnement["PATH"] = forminput->path();
    }
    return harnais::executer(cas);
}

// The same layout as in the tests of the other program, again filled by position, so the order of
// the fields matters.
struct Cas {
    std::string requete;   // bytes of code page 437
    int statut;
    std::string sortie;    // console, UTF-8
    std::string resultat;  // bytes of "\rq8\sort.prv" (the previous one after status 1)
};

// The second half of the answer to an unknown command; the rows put the line with the command word
// before it. Such a request ends with status 0 and keeps its operand as result.
const std::string INCONNUE_FIN =
    "liste des applications disponibles \ndiv Div Rot Delta\n"
    "je conserve l'entrée pour vous permettre de choisir une application qui existe\n";

// Fixes the symbolic notation and the checks on dimensions. Case can select the operation: "delta"
// takes a scalar and "Delta" a vector, and "div" takes a vector where "Div" takes a matrix.
TEST(Fieldops, SansForminput) {
    // A vector operand is handled component by component, each announced on its own console line:
    // "Grad:2;x*y,z" gives a matrix of 2 rows and 3 columns, the derivatives of xy before those of
    // z. "rot:x" is reported as an unknown command, while "rot:4;a,b,c,d" is known and refused for
    // its dimension.
    const std::vector<Cas> cas = {
        {"grad:x*y", 0, "calculer grad(x*y)\n", "3;\xEBx(+xy),\xEBy(+xy),\xEBz(+xy)"},
        {"Grad:x*y", 0, "calculer Grad(x*y)\n", "3;\xEBx(+xy),\xEBy(+xy),\xEBz(+xy)"},
        {"GRAD:x2", 0, "calculer GRAD(x2)\n", "3;\xEBx(+x2),\xEBy(+x2),\xEBz(+x2)"},
        {"grad:2*(z-z)2", 0, "calculer grad(2*(z-z)2)\n", "3;\xEBx(0),\xEBy(0),\xEBz(0)"},
        // Without forminput the data are not put in.
        {"grad:x*y:x=2", 0, "calculer grad(x*y)\n", "3;\xEBx(+xy),\xEBy(+xy),\xEBz(+xy)"},
        {"Rot:3;y,z,x", 0, "calculer Rot(3;y,z,x)\n",
         "3;+\xEBy(x)-\xEBz(z),+\xEBz(y)-\xEBx(x),+\xEBx(z)-\xEBy(y)"},
        {"Rot:2;a,b", 1, "calculer Rot(2;a,b)\nerreur : l'argument du rotationnel doit être un vecteur de R3\n",
         PRECEDENT},
        {"rot:4;a,b,c,d", 1,
         "calculer rot(4;a,b,c,d)\nerreur : l'argument du rotationnel doit être un vecteur de R3\n",
         PRECEDENT},
        {"delta:x2+y2", 0, "calculer delta(x2+y2)\n",
         "+\xEBx2(x2+y2)+\xEBy2(x2+y2)+\xEBz2(x2+y2)"},
        {"Delta:x2+y2", 1,
         "calculer Delta(x2+y2)\nerreur : l'argument du laplacien vectoriel doit être un vecteur\n"
         "utilisez la syntaxe delta pour le laplacien d'une fonction à valeurs scalaires\n",
         PRECEDENT},
        {"Delta:2;x2,y", 0, "calculer Delta(2;x2,y)\ncalculer Delta(+x2)\ncalculer delta(+y)\n",
         "2;+\xEBx2(x2)+\xEBy2(x2)+\xEBz2(x2),+\xEBx2(y)+\xEBy2(y)+\xEBz2(y)"},
        {"Delta:4;a,b,c,d", 1,
         "calculer Delta(4;a,b,c,d)\nerreur : je ne calcule que le laplacien des vecteur de R2 ou R3\n",
         PRECEDENT},
        {"Grad:2;x*y,z", 0, "calculer Grad(2;x*y,z)\ncalculer Grad(+xy)\ncalculer Grad(+z)\n",
         "2;3;\xEBx(+xy),\xEBy(+xy),\xEBz(+xy),\xEBx(+z),\xEBy(+z),\xEBz(+z)"},
        {"Grad:4;a,b,c,d", 1,
         "calculer Grad(4;a,b,c,d)\nerreur : je ne calcule que le gradient des vecteurs de R2 ou de R3\n",
         PRECEDENT},
        {"Grad:2;2;a,b,c,d", 1,
         "calculer Grad(2;2;a,b,c,d)\nerreur : je ne calcule que le gradient d'une fonction scalaire "
         "ou d'un  vecteur de R2 ou de R3\n",
         PRECEDENT},
        {"div:2;x2,y2", 0, "calculer div(2;x2,y2)\n", "+(\xEBx(x2))+(\xEBy(y2))"},
        {"div:x", 1, "calculer div(x)\nerreur : la divergence d'un scalaire n'est pas définie\n",
         PRECEDENT},
        {"div:2;2;a,b,c,d", 1,
         "calculer div(2;2;a,b,c,d)\nerreur : utilisez la syntaxe Div pour calculer la divergence "
         "d'un tenseur d'ordre 2\n",
         PRECEDENT},
        {"div:4;a,b,c,d", 1,
         "calculer div(4;a,b,c,d)\nerreur : je ne calcule que la divergence des vecteurs de R2 ou "
         "de R3\n",
         PRECEDENT},
        {"Div:2;2;x,y,z,x", 0,
         "calculer Div(2;2;x,y,z,x)\ncalculer Div(2;+x,+y)\ncalculer div(2;+z,+x)\n",
         "2;+(\xEBx(x))+(\xEBy(y)),+(\xEBx(z))+(\xEBy(x))"},
        {"Div:4;2;a,b,c,d,e,f,g,h", 1,
         "calculer Div(4;2;a,b,c,d,e,f,g,h)\nerreur : je ne calcule que la divergence des tenseurs "
         "d'ordre 2 de dimensions inférieures à 3\n",
         PRECEDENT},
        {"DIV:2;a,b", 1,
         "calculer DIV(2;a,b)\nutilisez la syntaxe div pour calculer la divergence d'un vecteur\n",
         PRECEDENT},
        // command words
        {"DIVERGENCE:x", 0, "la commande DIVERGENCE n'est pas disponible\n" + INCONNUE_FIN, "x"},
        {"rot:x", 0, "la commande rot n'est pas disponible\n" + INCONNUE_FIN, "x"},
        {":x", 0, "la commande  n'est pas disponible\n" + INCONNUE_FIN, "x"},
    };
    for (const auto& c : cas) {
        auto r = lancer(c.requete);
        EXPECT_EQ(r.statut, c.statut) << c.requete;
        EXPECT_EQ(r.sortie, c.sortie) << c.requete;
        EXPECT_EQ(r.erreurs, "") << c.requete;
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
        // Proves that the symbolic result was reached without starting any program, and not after
        // a failed run.
        EXPECT_TRUE(r.evenements("lancement").empty()) << c.requete;
    }
}

// Checks both sides of the exchange: the exact request lines sent, with their order, and what is
// made of each reply.
TEST(Fieldops, AvecForminput) {
    const Forminput forminput;
    // One line of replies answers one line of requests. There is no status field, since every row
    // here must end with 0.
    struct CasF {
        std::string requete, reponses;
        std::string demandes;  // the request lines forminput received
        std::string sortie, resultat;
    };
    // The curl of (y,z,x) shows the order: six requests, two for each component, the second reply
    // subtracted from the first, so 0-1 gives -1 three times. When a reply holds a colon, the text
    // after the first one is kept: "a:b" gives "b" and "a:b:c" gives "b:c". Without data a
    // gradient takes the reply as it is, "y"; with data it is collected first, "+y". A reply that
    // collects to nothing is announced as an empty text but written as 0.
    const std::vector<CasF> cas = {
        {"grad:x*y", "y\nx\n0\n", "\xEBx[+xy]:\n\xEBy[+xy]:\n\xEBz[+xy]:\n", "calculer grad(x*y)\n",
         "3;y,x,0"},
        {"grad:x*y", "a:b\na:b\na:b:c\n", "\xEBx[+xy]:\n\xEBy[+xy]:\n\xEBz[+xy]:\n",
         "calculer grad(x*y)\n", "3;b,b,b:c"},
        {"grad:x*y:x=2", "y\nx\n0\n", "\xEBx[+xy]:x=2\n\xEBy[+xy]:x=2\n\xEBz[+xy]:x=2\n",
         "calculer grad(x*y)\n"
         "résultat après substitution des données +y\n"
         "résultat après substitution des données +2\n"
         "résultat après substitution des données \n",
         "3;+y,+2,0"},
        {"grad:x2y:x=1", "2xy\nx2\n0\n", "\xEBx[+x2y]:x=1\n\xEBy[+x2y]:x=1\n\xEBz[+x2y]:x=1\n",
         "calculer grad(x2y)\n"
         "résultat après substitution des données +2y\n"
         "résultat après substitution des données +1\n"
         "résultat après substitution des données \n",
         "3;+2y,+1,0"},
        {"div:2;x2,y2", "2x\n2y\n", "\xEBx[+x2]:\n\xEBy[+y2]:\n", "calculer div(2;x2,y2)\n", "+2x+2y"},
        {"delta:x2+y2", "2\n2\n0\n", "\xEBx2[x2+y2]:\n\xEBy2[x2+y2]:\n\xEBz2[x2+y2]:\n",
         "calculer delta(x2+y2)\n", "+4"},
        {"Rot:3;y,z,x", "0\n1\n0\n1\n0\n1\n",
         "\xEBy[+x]:\n\xEBz[+z]:\n\xEBz[+y]:\n\xEBx[+x]:\n\xEBx[+z]:\n\xEBy[+y]:\n",
         "calculer Rot(3;y,z,x)\n", "3;-1,-1,-1"},
        // The vector laplacian asks about each component as it is written.
        {"Delta:1;sin(x),", "-sin(x)\n0\n0\n", "\xEBx2[+sin(x)]:\n\xEBy2[+sin(x)]:\n\xEBz2[+sin(x)]:\n",
         "calculer Delta(1;sin(x),)\ncalculer Delta(+sin(x))\n", "1;-sin(x),"},
        {"Delta:2;(x+y)2,x", "2\n2\n0\n0\n0\n0\n",
         "\xEBx2[+(x2+2xy+y2)]:\n\xEBy2[+(x2+2xy+y2)]:\n\xEBz2[+(x2+2xy+y2)]:\n\xEBx2[+x]:\n\xEBy2[+x]:\n\xEBz2[+x]:\n",
         "calculer Delta(2;(x+y)2,x)\ncalculer Delta(+(x2+2xy+y2))\ncalculer delta(+x)\n", "2;+4,0"},
        // A component that collects to 0 is asked about as 0, never as empty brackets.
        {"grad:x-x", "0\n0\n0\n", "\xEBx[0]:\n\xEBy[0]:\n\xEBz[0]:\n", "calculer grad(x-x)\n", "3;0,0,0"},
        {"div:2;x-x,y", "0\n1\n", "\xEBx[0]:\n\xEBy[+y]:\n", "calculer div(2;x-x,y)\n", "+1"},
        {"Delta:2;y-y,x2", "0\n0\n0\n2\n0\n0\n",
         "\xEBx2[0]:\n\xEBy2[0]:\n\xEBz2[0]:\n\xEBx2[+x2]:\n\xEBy2[+x2]:\n\xEBz2[+x2]:\n",
         "calculer Delta(2;y-y,x2)\ncalculer Delta(0)\ncalculer delta(+x2)\n", "2;0,+2"},
        {"Rot:3;z-z,0,x", "0\n0\n0\n1\n0\n0\n",
         "\xEBy[+x]:\n\xEBz[0]:\n\xEBz[0]:\n\xEBx[+x]:\n\xEBx[0]:\n\xEBy[0]:\n",
         "calculer Rot(3;z-z,0,x)\n", "3;0,-1,0"},
        // No reply, or a failed run: the derivative is written symbolically.
        {"grad:x", "!rien\n!echec\nz\n", "\xEBx[+x]:\n\xEBy[+x]:\n\xEBz[+x]:\n", "calculer grad(x)\n",
         "3;\xEBx(+x),\xEBy(+x),z"},
    };
    for (const auto& c : cas) {
        // The planted "STALE" reply must never reach a result. The row with "!rien" depends on it:
        // that run writes nothing, so a reply file left in place would be taken for its answer.
        auto r = lancer(c.requete, &forminput, c.reponses, "STALE");
        EXPECT_EQ(r.statut, 0) << c.requete;
        EXPECT_EQ(r.sortie, c.sortie) << c.requete;
        EXPECT_EQ(r.erreurs, "") << c.requete;
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
        // The script adds a line to this log at each run, so an exact match also fixes the number
        // of runs: one too many or too few fails here even if the result is right.
        EXPECT_EQ(r.fichier("c/rq8/demandes.log").value_or("<absent>"), c.demandes) << c.requete;
        // forminput is run without a shell, from where it was found, and waited for.
        auto lancements = r.evenements("lancement");
        // ASSERT and not EXPECT, because the lines below read the first element of the list, which
        // must exist.
        ASSERT_FALSE(lancements.empty()) << c.requete;
        // The reply file may be read only once the program has ended, hence the check that the
        // launch waits.
        EXPECT_EQ(harnais::champ(lancements[0], "attente"), "true");
        // The recorded launch must name the full path inside the temporary folder, which rules out
        // another program of the same name further along the search path.
        EXPECT_NE(lancements[0].find((forminput.dossier.chemin / "rq8/tirlune/forminput").string()),
                  std::string::npos)
            << lancements[0];
    }
}

// Two hard kinds of value: 0, which must make whole terms vanish, and a sum, which must be
// multiplied as one group.
TEST(Fieldops, DonneesNullesOuDePlusieursTermes) {
    // forminput answers the true derivatives; the data are put into each.
    const Forminput forminput;
    struct CasD {
        std::string requete, reponses;
        std::string resultat;  // the value: 3(a+b)²y is 3a²y+6aby+3b²y
    };
    // For x=1-y, 3x2y becomes 3(1-2y+y2)y = 3y-6y2+3y3. For x=0, "2x*exp(x)+x2*exp(x)" must give
    // 0, while "sin(y)" holds no x and stays. The second derivative 12x2z with x=a+b gives
    // 12a2z+24abz+12b2z.
    const std::vector<CasD> cas = {
        {"grad:x3y:x=0", "+3x2y\n+x3\n0\n", "3;0,0,0"},
        {"grad:x3y:x=a+b", "+3x2y\n+x3\n0\n", "3;+3a2y+6aby+3b2y,+a3+3a2b+3ab2+b3,0"},
        {"grad:x3y:x=1-y", "+3x2y\n+x3\n0\n", "3;+3y-6y2+3y3,+1-3y+3y2-y3,0"},
        {"div:2;x2y,y:x=0", "+2xy\n1\n", "+1"},
        {"delta:x4z:x=a+b", "12x2z\n0\n0\n", "+12a2z+24abz+12b2z"},
        // The factors after the variable multiply the whole value, groups too.
        {"grad:x*sin(y):x=0", "sin(y)\nx*cos(y)\n0\n", "3;+sin(y),0,0"},
        {"grad:x*sin(y):x=a-b", "sin(y)\nx*cos(y)\n0\n", "3;+sin(y),(+cos(y))*(+a-b),0"},
        {"grad:x2*exp(x):x=0", "2x*exp(x)+x2*exp(x)\n0\n0\n", "3;0,0,0"},
        {"grad:y*x2:x=2", "2xy\nx2\n0\n", "3;+4y,+4,0"},
        // A reply holding a byte of the group codes is refused as a request is.
        {"grad:x*y:x=2", "y\nx\xB4\n0\n", PRECEDENT},
    };
    for (const auto& c : cas) {
        auto r = lancer(c.requete, &forminput, c.reponses);
        // The expected status is derived from the result column: a row that expects the planted
        // text is a refusal and must end with 1, any other with 0.
        EXPECT_EQ(r.statut, c.resultat == PRECEDENT ? 1 : 0) << c.requete;
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
    }
}

// Looks at where a value lands: within nested calls, after a minus sign, next to other data, or
// where it contains the variable it replaces.
TEST(Fieldops, DonneesDeToutesFormes) {
    // forminput answers the true derivatives; every datum goes into each of
    // them once, inside every nested call, whatever its value holds.
    const Forminput forminput;
    struct CasD {
        std::string requete, reponses, resultat;
    };
    // With x=2x the derivative 2x gives 4x; putting the value in again would give 8x. With x=x+1
    // it gives 2(x+1) = 2x+2. For a=-3, exp(-a) is exp(3) = 20.085537, and for a=-1, b=2, exp(ab2)
    // is exp(-4) = 0.01831564. In "x=2*3:z=2+1" the derivative by x is z = 3 and the one by z is x
    // = 6. Naming two letters at once, giving a variable twice or leaving a value without a name
    // is refused.
    const std::vector<CasD> cas = {
        {"grad:sin(exp(z)):z=sin(a)", "0\n0\ncos(exp(z))*exp(z)\n",
         "3;0,0,(+cos(+exp(+sin(a))))*(+exp(+sin(a)))"},
        {"grad:x*sin(cos(z)):z=(a+b)", "sin(cos(z))\n0\n-x*cos(cos(z))*sin(z)\n",
         "3;+sin(+cos(+a+b)),0,(+cos(+cos(+a+b)))*(-x*sin(+a+b))"},
        {"grad:x*sin(cos(z+1)):z=exp(a)", "sin(cos(z+1))\n0\n0\n", "3;+sin(+cos(+(+exp(a))+1)),0,0"},
        // A negative number after a minus sign inside a call.
        {"grad:z*exp(-a):a=-3", "0\n0\nexp(-a)\n", "3;0,0,+20.085537"},
        {"grad:z*exp(x-y):y=-2", "z*exp(x-y)\n-z*exp(x-y)\nexp(x-y)\n", "3;+z*exp(x+2),-z*exp(x+2),+exp(x+2)"},
        // Several data, in either separator, number values taken whole.
        {"grad:xy:x=2,y=3", "y\nx\n0\n", "3;+3,+2,0"},
        {"grad:xy:a=2:x=cos(b)", "y\nx\n0\n", "3;+y,+cos(b),0"},
        {"grad:xy:y=3:x=(a+b)", "y\nx\n0\n", "3;+3,+a+b,0"},
        {"grad:xz:x=1:z=3/4", "z\n0\nx\n", "3;+0.750000,0,+1"},
        {"grad:xz:x=2*3:z=2+1", "z\n0\nx\n", "3;+3,0,+6"},
        {"grad:z*exp(ab2):a=-1:b=2", "0\n0\nexp(ab2)\n", "3;0,0,+0.01831564"},
        // A datum naming its own variable is put in once.
        {"grad:x2:x=2x", "2x\n0\n0\n", "3;+4x,0,0"},
        {"grad:x2:x=-x", "2x\n0\n0\n", "3;-2x,0,0"},
        {"grad:x2:x=x+1", "2x\n0\n0\n", "3;+2x+2,0,0"},
        // Data that cannot be put in: the data error, the previous result kept.
        {"grad:xy:xy=2", "y\nx\n0\n", PRECEDENT},
        {"grad:xy:x=2,x=3", "y\nx\n0\n", PRECEDENT},
        {"grad:xy:x=2,3", "y\nx\n0\n", PRECEDENT},
    };
    for (const auto& c : cas) {
        auto r = lancer(c.requete, &forminput, c.reponses);
        EXPECT_EQ(r.statut, c.resultat == PRECEDENT ? 1 : 0) << c.requete;
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
        // Status 1 alone could come from another failure, so the message must also be the one
        // about data.
        if (c.resultat == PRECEDENT) {
            EXPECT_NE(r.sortie.find("erreur : la donnée "), std::string::npos) << r.sortie;
        }
    }
}

// Two ways in which the exchange by file can fail: a reply too long to read whole, and a request
// that cannot be written.
TEST(Fieldops, ReponsesEtDemandesQuiNeTiennentPas) {
    // A reply whose first line runs past 255 characters is refused, never
    // taken cut; a request that cannot be written is not answered (forminput
    // would answer the one left there before).
    const Forminput forminput;
    // The lambda is called on the spot to build the text: "1" and 127 times "+0" make 1+254 = 255
    // characters, the longest reply accepted.
    const std::string un = "1" + [] {
        std::string z;
        for (int k = 0; k < 127; ++k) z += "+0";
        return z;
    }();  // 255 characters of value 1
    const std::string trop = "erreur : la réponse de forminput dans \\rq8\\phr.pho dépasse 255 caractères\n";
    struct CasL {
        std::string reponse;
        int statut;
        std::string sortie, resultat;
    };
    // The first 255 characters of each reply that is too long form a valid expression of value 1,
    // so cutting it would give a plausible wrong result: "+2+x" at the end would be lost and 1
    // written for 3+x. The error must come instead.
    const std::vector<CasL> cas = {
        {un, 0,
         "calculer grad(x)\nrésultat après substitution des données +1\n"
         "résultat après substitution des données \nrésultat après substitution des données \n",
         "3;+1,0,0"},
        {un + "0", 1, "calculer grad(x)\n" + trop, PRECEDENT},
        {un + "+2+x", 1, "calculer grad(x)\n" + trop, PRECEDENT},
        {"+0" + un, 1, "calculer grad(x)\n" + trop, PRECEDENT},
    };
    for (const auto& c : cas) {
        // The datum y=1 names a letter that the replies do not contain. It is there so that they
        // are collected: the long sum then shows as "+1" instead of being copied.
        auto r = lancer("grad:x:y=1", &forminput, c.reponse + "\n0\n0\n");
        // Rows are identified by the length of the reply, since the text itself would fill the
        // report with hundreds of characters.
        EXPECT_EQ(r.statut, c.statut) << c.reponse.size();
        EXPECT_EQ(r.sortie, c.sortie) << c.reponse.size();
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.reponse.size();
    }

    // Built by hand because the helper above plants ordinary files only, and this case needs a
    // folder where a file is expected.
    harnais::Cas demande;
    demande.programme = "fieldops";
    demande.fichiers["c/rq8/ent.prv"] = "grad:x*y:x=2";
    demande.fichiers["c/rq8/sort.prv"] = PRECEDENT;
    // A reply from before, together with the valid reply table, makes the trap real: a program
    // that went on after the failed write would find something to read.
    demande.fichiers["c/rq8/phr.pho"] = "ancienne";
    demande.fichiers["c/rq8/reponses.txt"] = "y\nx\n0\n";
    // A folder standing at the path of the request file makes opening it for writing fail.
    demande.speciaux["c/rq8/phr.prv"] = {harnais::Special::DOSSIER, "", 0};
    demande.environnement["PATH"] = forminput.path();
    auto r = harnais::executer(demande);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "calculer grad(x*y)\nerreur : la demande de dérivée \\rq8\\phr.prv n'a pas pu être "
                        "écrite pour forminput\n");
    // The only case in these tests that expects text on the error stream, next to the program's
    // own message on the console. The literal is cut after \xA9 because the c that follows is a
    // hexadecimal digit and would be taken into the escape.
    EXPECT_EQ(r.erreurs, "impossible d'ouvrir \\rq8\\phr.prv en \xC3\xA9" "criture\n");
    EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), PRECEDENT);
    // The run must stop before the launch. The absent log below confirms it from the script's
    // side, since the script creates that file on its first run.
    EXPECT_TRUE(r.evenements("lancement").empty());
    EXPECT_FALSE(r.fichier("c/rq8/demandes.log").has_value());
}

// These refusals do not depend on the outside program, so the requests run without it.
TEST(Fieldops, OperandesRefusees) {
    // A ";" inside a component, a byte of the group codes: the library's
    // error, status 1 and the previous result kept.
    const std::string matricielle =
        "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq où p est le nombre de lignes et q le nombre "
        "de colonnes\nexemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 "
        "est 2x 2y 2z\n";
    // Quotes the operand as typed, count included, as in "3.5;y,z,x". It serves the rows with a
    // count that is no whole number and the one with more components than announced.
    auto pasvecteur = [](const std::string& t) {
        return "erreur : la donnée " + t + " n'est pas une donnée vectorielle\nla syntaxe d'une donnée "
               "vectorielle est n;v1,v2...,vn où n est le nombre de composantes et v1 v2... sont les "
               "composantes\nexemple : 3;x,2y,3z est le vecteur de composantes x 2x 3z\n";
    };
    // Where the message comes shows when the operand is refused. A reserved byte or a sign with no
    // term after it stops the request before the "calculer" line; a wrong count or a stray ";" is
    // found after it. A second ";" makes the message speak of a matrix, even for "Rot" and "div".
    // The last row is accepted: \xEB, \x82 and \xE6 are plain symbols, shown on the console as δ,
    // é and µ and kept as single bytes in the result.
    const std::vector<Cas> cas = {
        {"Rot:3;x;y,z,x", 1, "calculer Rot(3;x;y,z,x)\nerreur : la donnée 3;x;y,z,x n'est pas une donnée "
                             "matricielle\n" + matricielle, PRECEDENT},
        {"div:2;x,y;z", 1, "calculer div(2;x,y;z)\nerreur : la donnée 2;x,y;z n'est pas une donnée "
                           "matricielle\n" + matricielle, PRECEDENT},
        {"delta:x;y", 1, "calculer delta(x;y)\nerreur : la donnée x;y n'est pas une donnée scalaire\n", PRECEDENT},
        {"delta:2;x,y", 1, "calculer delta(2;x,y)\nerreur : la donnée 2;x,y n'est pas une donnée scalaire\n",
         PRECEDENT},
        {"grad:x\xB4:x=1", 1,
         "erreur : le caractère de code 180 est réservé au codage des fonctions et des parenthèses\n",
         PRECEDENT},
        {"div:2;\xB4,\xDF", 1,
         "erreur : le caractère de code 180 est réservé au codage des fonctions et des parenthèses\n",
         PRECEDENT},
        // Counts that are no whole number, pieces beyond the count, a sign
        // with no term after it.
        {"Rot:3.5;y,z,x", 1, "calculer Rot(3.5;y,z,x)\n" + pasvecteur("3.5;y,z,x"), PRECEDENT},
        {"Grad:2e1;x,y", 1, "calculer Grad(2e1;x,y)\n" + pasvecteur("2e1;x,y"), PRECEDENT},
        {"div:2;x,y,z", 1, "calculer div(2;x,y,z)\n" + pasvecteur("2;x,y,z"), PRECEDENT},
        {"grad:x-", 1, "erreur : le signe - de l'expression x- n'est suivi d'aucun terme\n", PRECEDENT},
        {"grad:x:x=2-", 1, "erreur : le signe - de l'expression x=2- n'est suivi d'aucun terme\n", PRECEDENT},
        {"grad:\xEBx(y)+\x82\xE6", 0, "calculer grad(δx(y)+éµ)\n",
         "3;\xEBx(+\xEBx(y)+\x82\xE6),\xEBy(+\xEBx(y)+\x82\xE6),\xEBz(+\xEBx(y)+\x82\xE6)"},
    };
    for (const auto& c : cas) {
        auto r = lancer(c.requete);
        EXPECT_EQ(r.statut, c.statut) << c.requete;
        EXPECT_EQ(r.sortie, c.sortie) << c.requete;
        // For the refused rows this is the planted text, so a result written in part before the
        // error was found would fail here.
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
    }
}

}  // namespace
