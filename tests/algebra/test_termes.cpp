// Terms: normal form, parsing, writing back, splitting and powers.
#include "outils.h"

using essai::Algebre;
using essai::erreur;
using essai::montrer;

namespace {

using Termes = Algebre;

// The normal form is a sign and a number, then factors joined by "*". A missing coefficient
// becomes 1, signs inside the term merge into the first one, and a term with non-commutative
// letters ends in a single I, not doubled when already there. A zero coefficient empties the text,
// but "0" alone gives "+1*0".
TEST_F(Termes, FormeNormale) {
    struct Cas {
        std::string entree, attendu;
    };
    const std::vector<Cas> cas = {
        {"2x3y", "+2*x3*y"},
        {"x", "+1*x"},
        {"-a*-b", "+1*a*b"},
        {"-x*-y", "+1*x*y"},
        {"--x", "+1*x"},
        {"3*0*x", ""},
        {"0*x", ""},
        {"0", "+1*0"},
        {"AB", "+1*A*B*I"},
        {"ABI", "+1*A*B*I"},
        {"", "+1*"},
        {" 2 x ", "+2*x"},
        {"2x\n", "+2*x"},  // control bytes are blanks
        {"x/y2", "+1*x/y2"},
        {"1/2x", "+1/2*x"},
        {"-1*a/b2", "-1*a/b2"},
        {"2*-3y", "-2*3*y"},
        {"\xE1" "b", "+1*\xE1*b"},
    };
    for (const auto& c : cas) {
        // normalisermono rewrites its argument, so the table entry is copied and stays whole for
        // the message.
        std::string t = c.entree;
        EXPECT_EQ(normalisermono(t), 0);
        EXPECT_EQ(t, c.attendu) << montrer(c.entree);
    }
}

TEST_F(Termes, Commutativite) {
    struct Cas {
        std::string texte;
        int32_t attendu;
    };
    // The cases sit on both edges of the non-commutative ranges: "@" and "[" just outside A to Z,
    // "\xCB" and "\xE0" just outside "\xCC" to "\xDF". One such letter is enough to make the whole
    // text non-commutative, as in "2aB".
    const std::vector<Cas> cas = {{"", 1}, {"xyz", 1}, {"2aB", 0}, {"\xB4", 1}, {"\xCB", 1},
                                  {"\xCC", 0}, {"\xDF", 0}, {"\xE0", 1}, {"@[", 1}, {"Z", 0}};
    for (const auto& c : cas) EXPECT_EQ(testcommutatif(c.texte), c.attendu) << montrer(c.texte);
}

TEST_F(Termes, LectureDuMonome) {
    // The same term written three ways gives one record.
    for (const std::string t : {"2x3y", "+2*x3*y", "y*2*x3"}) {
        monome m = analysermono(t);
        ASSERT_EQ(m.nb, 2) << t;
        // Only the quotient is compared, so the record is free to hold the coefficient as any
        // equal fraction. The letters and exponents count from 1.
        EXPECT_EQ(m.numerateur / m.denominateur, 2.0f);
        EXPECT_EQ(m.lettres[1], 'x');
        EXPECT_EQ(m.exposants[1], 3);
        EXPECT_EQ(m.lettres[2], 'y');
        EXPECT_EQ(m.exposants[2], 1);
    }
    // Commutative letters first, sorted as unsigned bytes; then the
    // non-commutative ones in their order.
    monome m = analysermono("\xE1*A*b*\xB4*B*a");
    std::string lettres;
    for (int i = 1; i <= m.nb; ++i) lettres += static_cast<char>(m.lettres[i]);
    // The literal is cut after "\xE1" because a hexadecimal escape takes in every hex digit that
    // follows, and A and B are hex digits.
    EXPECT_EQ(montrer(lettres), montrer("ab\xB4\xE1" "ABI"));
    // A/A keeps A with exponent 0 beside the identity.
    m = analysermono("A/A");
    // Code that walks the record must therefore expect exponents of 0; writing the term back gives
    // just "+I".
    ASSERT_EQ(m.nb, 2);
    EXPECT_EQ(m.lettres[1], 'A');
    EXPECT_EQ(m.exposants[1], 0);
    EXPECT_EQ(m.lettres[2], 'I');
    // Zero coefficient: no letters.
    EXPECT_EQ(analysermono("0*x").nb, 0);
    EXPECT_EQ(analysermono("0x").nb, 0);
}

TEST_F(Termes, LectureEtEcriture) {
    struct Cas {
        std::string entree, ecrit;
    };
    // A "/" divides by the next factor alone, so "+1/BI" is 1/B times I. In "2/6b3/\xE1"
    // "BBA/-4*-2.5" the numbers give 2/6, then -0.0833 after /-4, then +0.2083 after *-2.5, and
    // the two B next to each other join as B2. They do not in "A*B*A", where the order must be
    // kept.
    const std::vector<Cas> cas = {
        {"2x3y", "+2x3y"},
        {"y*2*x3", "+2x3y"},
        {"x/x", "+1"},
        {"A/A", "+I"},
        {"A/A/B", "+1/BI"},  // the first letter written decides the "+1"
        {"a*A*b*B", "+abABI"},
        {"A*A*B", "+A2BI"},
        {"A*B*A", "+ABAI"},
        {"0", "+0"},
        {"0*x", "+0"},
        {"3*0*x", "+0"},
        {"1/2a", "+1/2a"},
        {"2x2/y", "+2x2/y"},
        {"x", "+x"},
        {"-x", "-x"},
        {"-1/x", "-1/x"},
        {"1", "+1"},
        {"-1", "-1"},
        {"2/3x", "+0.6666667x"},
        {"1.5", "+1.500000"},
        {"-3/12", "-1/4"},
        {"15", "+15"},
        {"2/6b3/\xE1" "BBA/-4*-2.5", "+0.20833333b3/\xE1" "B2AI"},
        {"abcdefghijklmnopqrs", "+abcdefghijklmnopqrs"},
        // coefficients that six decimals would write as 0 or far off keep their value
        {"0.1234567x", "+0.1234567x"},
        {"1.0000006x", "+1.0000006x"},
        {"1.0000001x", "+1.0000001x"},
        {"-0.9999996x", "-0.9999996x"},
        {"12345.67y", "+12345.670000y"},
        {"0.0000006x", "+0.0000006x"},
        {"-0.00000012345y", "-0.00000012345y"},
        {"0.0123456", "+0.0123456"},
        {"1/3000000x", "+0.00000033333333x"},
        {"1/1073741824x", "+0.0000000009313226x"},
        {"0.001*0.0001*x", "+0.00000010000001x"},
        {"0.00000000000000000000000000001", "+0.00000000000000000000000000001"},
        // the usual writing stays
        {"1/1000000x", "+1/1000000x"},
        {"0.001", "+0.001000"},
        {"0.015a", "+0.015000a"},
        {"1/30", "+1/30"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(montrer(ecriremono(analysermono(c.entree))), montrer(c.ecrit)) << montrer(c.entree);
    }
    // The written text reads back to the same record.
    for (const auto& c : cas) {
        // The written form has to be stable: reading "+0.6666667x" and writing it again must give
        // the same digits, or a text would drift each time it passes through the library.
        std::string w = ecriremono(analysermono(c.entree));
        EXPECT_EQ(ecriremono(analysermono(w)), w) << montrer(c.entree);
    }
}

TEST_F(Termes, ErreursDuMonome) {
    struct Cas {
        std::string nom;
        std::function<void()> f;
        std::string ligne;
    };
    // The length limit is 40 characters of normal form: "+1" and 19 letters with their "*" make
    // 40, and the final exponent 2 makes 41. The other limits are crossed in the same way: x2 to
    // the power 2000000000 needs the exponent 4000000000, and 10000000000 to the power 5 is 1e50,
    // more than a float holds.
    const std::vector<Cas> cas = {
        {"normal form of 41 characters", [] { analysermono("abcdefghijklmnopqrs2"); },
         "erreur : mon\x93me trop long"},
        {"division by zero", [] { analysermono("x/0"); }, "erreur : division par 0 dans un mon\x93me"},
        {"negative power of zero", [] { elevermono("0", -1); },
         "erreur : une puissance n\x82gative du mon\x93me nul n'est pas d\x82" "finie"},
        {"negative power of the empty term", [] { elevermono("", -2); },
         "erreur : une puissance n\x82gative du mon\x93me nul n'est pas d\x82" "finie"},
        {"base too long", [] { elevermono("abcdefghijklmnopqrs", 2); },
         "erreur : mon\x93me trop long dans un calcul de puissance"},
        {"non-commutative product too long", [] { elevermono("A999999999B", 3); },
         "erreur : mon\x93me trop long dans un calcul de puissance"},
        {"exponent beyond 32 bits", [] { elevermono("x2", 2000000000); },
         "erreur : exposant trop grand dans un mon\x93me"},
        {"exponent digits beyond 32 bits", [] { analysermono("x99999999999"); },
         "erreur : exposant trop grand dans un mon\x93me"},
        {"exponent sum beyond 32 bits", [] { analysermono("x2147483647*x"); },
         "erreur : exposant trop grand dans un mon\x93me"},
        {"coefficient overflow", [] { ecriremono(elevermono("10000000000x", 5)); },
         "erreur : coefficient trop grand dans un mon\x93me"},
        // A power that would write its coefficient as 0, or whose exponent's
        // opposite does not fit 32 bits.
        {"coefficient underflow", [] { elevermono("2x", -2147483647); },
         "erreur : exposant trop grand dans un mon\x93me"},
        {"coefficient underflow, positive power", [] { elevermono("1/2x", 200); },
         "erreur : exposant trop grand dans un mon\x93me"},
        {"negative exponent beyond 32 bits", [] { elevermono("x", INT32_MIN); },
         "erreur : exposant trop grand dans un mon\x93me"},
        {"negative exponent sum beyond 32 bits", [] { analysermono("1/x2147483647/x"); },
         "erreur : exposant trop grand dans un mon\x93me"},
        // a number or an exponent is read whole or refused
        {"two points", [] { analysermono("1.2.3x"); }, "erreur : 1.2.3 n'est pas un nombre dans le mon\x93me +1.2.3*x"},
        {"a point alone", [] { analysermono("2*."); }, "erreur : . n'est pas un nombre dans le mon\x93me +2*."},
        {"exponent with a point", [] { analysermono("x2.5y"); },
         "erreur : 2.5 n'est pas un exposant entier dans le mon\x93me +1*x2.5*y"},
        {"divided by a decimal exponent", [] { analysermono("a/b.5"); },
         "erreur : .5 n'est pas un exposant entier dans le mon\x93me +1*a/b.5"},
        {"negative power of a sum beyond 32 bits", [] { eleverexpr("x+1", INT32_MIN); },
         "erreur : exposant trop grand dans un mon\x93me"},
    };
    for (const auto& c : cas) {
        auto lignes = erreur(c.f);
        // Exactly one line is expected, and stopping here keeps lignes[0] from being read when
        // nothing was refused.
        ASSERT_EQ(lignes.size(), 1u) << c.nom;
        EXPECT_EQ(montrer(lignes[0]), montrer(c.ligne)) << c.nom;
    }
    // The same 19 letters without the exponent come to exactly 40 characters and must still be
    // accepted.
    EXPECT_TRUE(erreur([] { analysermono("abcdefghijklmnopqrs"); }).empty());
    EXPECT_TRUE(erreur([] { analysermono("0/0"); }).empty());  // zero first
    // The accepted neighbours of the refused numbers: a point may come first or last as long as
    // there is a digit beside it.
    for (const std::string t : {".5x", "5.x", "2.5*x3/y12", "-0.0000006\xB4" "2"})
        EXPECT_TRUE(erreur([&] { analysermono(t); }).empty()) << t;
}

TEST_F(Termes, Puissances) {
    struct Cas {
        std::string base;
        int32_t n;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"2x", 3, "+8x3"},
        {"2x", -1, "+1/2/x"},
        {"AB", -1, "+1/I/B/A"},  // reversed order
        {"2AB", -1, "+1/2/I/B/A"},
        {"AB", 0, "+I"},
        {"2x", 0, "+1"},
        {"x", 1, "+x"},
        {"AB", 2, "+ABIABI"},
        {"x/y", -2, "+1/x2y2"},
        {"", 2, "+0"},
        {"0", 3, "+0"},
        {"I", 1000000000, "+I1000000000"},  // a single non-commutative letter
        {"x", 2000000000, "+x2000000000"},
        {"-x", 3, "-x3"},
        {"1/3a", 2, "+1/9a2"},
        {"abcdefghij", 3, "+a3b3c3d3e3f3g3h3i3j3"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ecriremono(elevermono(c.base, c.n)), c.attendu) << c.base << "^" << c.n;
}

TEST_F(Termes, ProduitEtQuotient) {
    EXPECT_EQ(ecriremono(multipliermono("+2x", "-3y")), "-6xy");
    EXPECT_EQ(ecriremono(multipliermono("A", "B")), "+ABI");
    // Exponents add up across the product: 2 and -1 leave 1, which is not written.
    EXPECT_EQ(ecriremono(multipliermono("x2", "1/x")), "+x");
    EXPECT_EQ(ecriremono(divisermono("6x2", "2x")), "+3x");
    EXPECT_EQ(ecriremono(divisermono("1", "-4y")), "-1/4/y");
}

TEST_F(Termes, DecoupageEnTermes) {
    struct Cas {
        std::string texte;
        std::vector<std::string> termes;
    };
    // A sign opens a new term unless it follows "*" or "/", where it belongs to the factor:
    // "x*-y+z" splits only before "+z". The pieces are cut out as they stand, with their blanks
    // and signs; nothing is normalised here.
    const std::vector<Cas> cas = {
        {"a+b-2*c", {"a", "+b", "-2*c"}},
        {"x*-y+z", {"x*-y", "+z"}},
        {"+2x2-3xy+1/2z", {"+2x2", "-3xy", "+1/2z"}},
        {"", {}},
        {"-x", {"-x"}},
        {"2/-x-1", {"2/-x", "-1"}},
        // signs side by side belong to the term after them
        {"a++b", {"a", "++b"}},
        {"x--y", {"x", "--y"}},
        {"x-+y+-z", {"x", "-+y", "+-z"}},
        {"--2", {"--2"}},
        {"x - -y", {"x ", "- -y"}},
        {"2* -x", {"2* -x"}},  // a blank between the operator and the sign
        {"x*", {"x*"}},
    };
    for (const auto& c : cas) {
        listemonos l = separerexpr(c.texte);
        ASSERT_EQ(l.nbtermes, static_cast<int32_t>(c.termes.size())) << c.texte;
        // The terms of the list count from 1, the expected ones from 0.
        for (int i = 1; i <= l.nbtermes; ++i) EXPECT_EQ(l.termes[i], c.termes[i - 1]) << c.texte;
    }
    // No bound on the number of terms.
    std::string long_;
    for (int i = 0; i < 200; ++i) long_ += "+x";
    EXPECT_EQ(separerexpr(long_).nbtermes, 200);
    // Each term gets its own normal form and the results are joined: "2x" gives "+2*x", "+y" gives
    // "+1*y", and the two signs of "-a*-b" cancel into "+1*a*b".
    std::string t = "2x+y-a*-b";
    normaliserexpr(t);
    EXPECT_EQ(t, "+2*x+1*y+1*a*b");
}

}  // namespace
