// anaops' operations called in-process.
#include "../algebra/outils.h"
#include "anaops.h"
#include "plateforme.h"

using essai::Algebre;
using essai::erreur;

namespace {

using AnaopsOperations = Algebre;

// Calls the operations directly, without request or result files, and checks what they return and
// what they leave in the result string. That string first holds "INCHANGE" where a refusal is
// expected to leave it alone. Console output is captured and dropped around the calls that may
// print, and each capture must be closed before the next one opens. The numeric list operations
// signal a refusal through the library's error, which the last test turns into a marker it can
// compare.
TEST_F(AnaopsOperations, Determinants) {
    struct Cas {
        std::string matrice;
        int32_t retour;
        std::string resultat;
    };
    const std::vector<Cas> cas = {
        {"1;1;-3x,", 0, "-3x"},
        {"2;2;a,b,c,d", 0, "+ad-bc"},
        {"2;2;A,B,C,D", 0, "+AD-BC"},
        {"3;3;a,b,c,d,e,f,g,h,i", 0, "+aei-afh-bdi+bfg+cdh-ceg"},
        {"3;3;2,0,0,0,3,0,0,0,4", 0, "+24"},
        {"2;3;a,b,c,d,e,f", 1, "INCHANGE"},
        {"4;4;a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p", 1, "INCHANGE"},
    };
    for (const auto& c : cas) {
        // Run again for each row, ahead of the calculation, so that a row can be added, moved or
        // removed without regard to its neighbours.
        initialiseralgebre();
        // The two rows returning 1 expect this text back, which shows that a refused matrix writes
        // nothing into the result.
        std::string r = "INCHANGE";
        ::testing::internal::CaptureStdout();
        int32_t retour = calculerdet(c.matrice, "", r);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(retour, c.retour) << c.matrice;
        EXPECT_EQ(r, c.resultat) << c.matrice;
    }
}

// The string is reused from step to step, so the order matters: it is reset before the refused
// trace of "x", and the transpose then overwrites it.
TEST_F(AnaopsOperations, TraceTransposeeEtPuissance) {
    std::string r = "INCHANGE", m = "3;3;a,b,c,d,e,f,g,h,i";
    EXPECT_EQ(calculertrace(m, "", r), 0);
    EXPECT_EQ(r, "+a+e+i");
    r = "INCHANGE";
    m = "x";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(calculertrace(m, "", r), 1);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, "INCHANGE");
    transposer("2;2;a,b,c,d", "", r);
    EXPECT_EQ(r, "2;2;+a,+c,+b,+d");
    calculerpuissance("x+1,3", "", r);
    EXPECT_EQ(r, "+x3+3x2+3x+1");
    calculerpuissance("2A,-1", "", r);
    EXPECT_EQ(r, "+1/2/I/A");  // the inverse of I·A, read right to left
}

// The test function returns 0 for an acceptable text, the empty one included, and 1 as soon as a
// foreign character appears, a line end among them.
TEST_F(AnaopsOperations, ListesNumeriques) {
    EXPECT_EQ(testnonnumerique(""), 0);
    EXPECT_EQ(testnonnumerique("2;-1.5,+3"), 0);
    EXPECT_EQ(testnonnumerique("1,a"), 1);
    EXPECT_EQ(testnonnumerique("3,4\n"), 1);
    // A resultat "!erreur": the list is refused with the library's error.
    struct Cas {
        std::string commande, liste, resultat;
    };
    // No calculation yields this text, so it can share the column of expected values with real
    // results.
    const std::string refus = "!erreur";
    // The module of 3,4,12 is the root of 9+16+144 = 169, hence 13. "2;2;1,2,3" is refused because
    // its head announces 2*2 = 4 elements. A word that is none of the five commands gives the
    // first element: 7 for "7,8".
    const std::vector<Cas> cas = {
        {"module", "3,4,12", "13.000000"},  {"min", "2", "2.000000"},
        {"maxabs", "-0.5,0.25", "0.500000"}, {"minabs", "1,-0.125", "0.125000"},
        {"max", "1,--2", "2.000000"},       {"odu", "7,8", "7.000000"},
        {"module", "1;5,", "5.000000"},     {"max", "2;2;1,-4,.5,3.", "3.000000"},
        // values that six decimals would lose
        {"max", "0.0000001,-1", "0.0000001"}, {"module", "0.0000003,0.0000004", "0.0000005"},
        {"minabs", "-0.0000123,1", "0.0000123"}, {"module", "0.00000000000000000003,0", "0.00000000000000000003"},
        // every element a number, as many as the head announces
        {"module", "", refus},    {"min", "7,1+2", refus},   {"max", "-1,,-2", refus},
        {"max", "9,4;5", refus},  {"max", "1.2.3,4", refus}, {"min", "3;1,2", refus},
        {"min", "0;", refus},     {"max", "2;2;1,2,3", refus}, {"max", "1;2;3;4", refus},
        {"module", "-,1", refus}, {"min", ".,1", refus},
    };
    for (const auto& c : cas) {
        std::string r;
        ::testing::internal::CaptureStdout();
        // The helper hands back the error's lines, and an empty return means that the call went
        // through. Only then is the result string compared.
        auto lignes = erreur([&] { calculerliste(c.commande, c.liste, "", r); });
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(lignes.empty() ? r : refus, c.resultat) << c.commande << "(" << c.liste << ")";
    }
}

}  // namespace
