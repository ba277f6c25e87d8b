// Normalisation of typed text and coding of groups and general names.
#include "outils.h"

namespace {
// Makes the one-byte string of a code above 127, so that expected texts can be written with the
// numeric codes that stand for names and groups.
std::string octet(int b) { return std::string(1, static_cast<char>(b)); }
}  // namespace

TEST_F(Calcul, NormaliserPlieLesSignes) {
    struct Cas {
        std::string texte, attendu;
    };
    // A run of signs folds by parity: "a---b" holds three minus signs and gives "a-b", while
    // "a--b" gives "a+b". Plus signs in the run count for nothing, blanks go, and a doubled star
    // becomes one.
    const std::vector<Cas> cas = {
        {"a + - b", "a-b"}, {"a--b", "a+b"}, {"a+-+b", "a-b"}, {"2**x", "2*x"},
        {"x..5", "x..5"},   {"(a)", "(a)"},  {"a---b", "a-b"},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        EXPECT_EQ(normaliser(t), 1) << c.texte;
        EXPECT_EQ(t, c.attendu) << c.texte;
    }
    // The trace flag stays at 0 as long as no text is refused; the refusals tested next set it to
    // 1.
    EXPECT_EQ(calcul.traceactive, 0);
}

TEST_F(Calcul, NormaliserSignaleSesErreurs) {
    struct Cas {
        std::string texte, message;
    };
    // Positions count from 1 in the text as typed, blanks included: in "a b)" the parenthesis is
    // the fourth character, though it would be the third once the blank is removed.
    const std::vector<Cas> cas = {
        {"a*/b", "*/ et /* n'ont pas de sens"},
        {"(a))", "trop de parenthèses fermantes à la position 4"},
        {"a b)", "trop de parenthèses fermantes à la position 4"},
        {"((a)", "parenthèses manquantes"},
    };
    // The trace flag and the journal outlast a refusal, so both are reset for each case; otherwise
    // a later case could pass on the state left by an earlier one.
    for (const Cas& c : cas) {
        reinitialisercalcul();
        essai::vider();
        std::string t = c.texte;
        EXPECT_EQ(normaliser(t), 0) << c.texte;
        // A refused text must come back exactly as it was given, not half normalised.
        EXPECT_EQ(t, c.texte);
        EXPECT_EQ(calcul.traceactive, 1);
        EXPECT_TRUE(boitemontree("erreur", essai::cp(c.message.c_str()))) << c.texte;
    }
}

// General names take codes from 179 upwards in order of appearance, so entry i has code 179 + i:
// x1 is 179, ab2 is 180 and puis[2;x] is 181. Letters alone, such as sin and xy, stay as they are,
// and so does puis without its bracket.
TEST_F(Calcul, SaisirsymbgeneralCodeLesNomsGeneraux) {
    std::string t = "+x1*ab2+puis[2;x]-sin+xy+puis";
    EXPECT_EQ(saisirsymbgeneral(t), 1);
    EXPECT_EQ(t, "+" + octet(179) + "*" + octet(180) + "+" + octet(181) + "-sin+xy+puis");
    EXPECT_EQ(calcul.nbsymbgeneral, 3);
    EXPECT_EQ(calcul.argsymbgeneral[0], "x1");
    // A general variable keeps its text in the argument table and leaves its function name empty;
    // that empty name tells it apart from a function. A function's argument list gains a leading
    // plus.
    EXPECT_EQ(calcul.nomsymbgeneral[0], "");
    EXPECT_EQ(calcul.nomsymbgeneral[2], "puis");
    EXPECT_EQ(calcul.argsymbgeneral[2], "+2;x");
}

// The repeated puis[2;x] reuses code 179 and adds no entry. The variables x1 and y2 both have an
// empty function name, so only their argument texts keep them apart; comparing names alone would
// merge them.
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

// The table holds ten names. With a0 to a10, the eleventh is refused and the text is given back
// uncoded, but the ten entries already made remain counted.
TEST_F(Calcul, SaisirsymbgeneralOnzeNomsRefuses) {
    std::string t;
    for (int i = 0; i < 11; ++i) t += "+a" + std::to_string(i);
    const std::string avant = t;
    EXPECT_EQ(saisirsymbgeneral(t), 0);
    EXPECT_EQ(t, avant);
    EXPECT_EQ(calcul.nbsymbgeneral, 10);
    EXPECT_TRUE(boitemontree("erreur", essai::cp("trop de fonctions ou de parenthèses")));
}

// Groups and calls take codes from 128 upwards, and the stored argument is put in order: x+1
// becomes "+1+x". The tables are reset between the parts so that each one starts again at 128.
TEST_F(Calcul, SaisirsymbCodeDeLInterieurVersLExterieur) {
    std::string t = "+sin(x+1)*2";
    EXPECT_EQ(saisirsymb(t), 1);
    EXPECT_EQ(t, "+" + octet(128) + "*2");
    EXPECT_EQ(calcul.nomsymb[0], "sin");
    EXPECT_EQ(calcul.argsymb[0], "+1+x");

    // Two equal groups share a single entry, hence a single code.
    reinitialisercalcul();
    t = "+(x+1)*(x+1)";
    saisirsymb(t);
    EXPECT_EQ(t, "+" + octet(128) + "*" + octet(128));
    EXPECT_EQ(calcul.nbsymb, 1);

    // The inner g(x) is coded first and takes 128, so f takes 129 and its stored argument is just
    // the byte 128.
    reinitialisercalcul();
    t = "+f(g(x))";
    saisirsymb(t);
    EXPECT_EQ(t, "+" + octet(129));
    EXPECT_EQ(calcul.nomsymb[1], "f");
    EXPECT_EQ(calcul.argsymb[1], octet(128));

    // A text without any group succeeds too, and only gains its leading plus.
    reinitialisercalcul();
    t = "x+y";
    EXPECT_EQ(saisirsymb(t), 1);
    EXPECT_EQ(t, "+x+y");

    // Unclosed parentheses give 0 and leave the text untouched.
    reinitialisercalcul();
    t = "+((a";
    EXPECT_EQ(saisirsymb(t), 0);
    EXPECT_EQ(t, "+((a");
}

// The groups x+1 to x+11 all differ, so none can share an entry: ten fill the table and the
// eleventh stays written out in the text.
TEST_F(Calcul, SaisirsymbOnzeGroupes) {
    std::string t;
    for (int i = 1; i <= 11; ++i) t += "+(x+" + std::to_string(i) + ")";
    EXPECT_EQ(saisirsymb(t), 0);
    EXPECT_EQ(calcul.nbsymb, 10);
    EXPECT_NE(t.find("(x+11)"), std::string::npos);
    EXPECT_TRUE(boitemontree("erreur", essai::cp("trop de fonctions ou de parenthèses")));
}

// A name with digits such as log10 is a general name, yet before a parenthesis it names a call.
// After both passes, general names first, the group's entry must hold the readable name and the
// text a single group code.
TEST_F(Calcul, SaisirsymbPrendLeNomDUneFonctionGenerale) {
    std::string t = "+log10(x)";
    saisirsymbgeneral(t);
    saisirsymb(t);
    EXPECT_EQ(calcul.nomsymb[0], "log10");
    EXPECT_EQ(t, "+" + octet(128));
}

// Since arguments are stored in order, f(x+y) and f(y+x) are one entry and g(x+y) the second.
// Entries 0 and 1 have the same argument but different names, so they compare as different.
// Negating an argument flips each of its signs and writes the leading one, even a plus.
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

// Codes here run 179 for puis[3;x], 180 for the puis around it, 181 for min, 182 for max, 183 for
// puis[2;y] and 184 for the puis around exp. Only the outermost codes, 180, 182 and 184, show in
// the text.
TEST_F(Calcul, SaisirsymbgeneralCodeLesFonctionsImbriquees) {
    std::string t = "+puis[2;puis[3;x]]*max[1;min[y;2]]-puis[2;exp(puis[2;y])]";
    EXPECT_EQ(saisirsymbgeneral(t), 1);
    // Each inner function takes the entry before the one around it.
    EXPECT_EQ(t, "+" + octet(180) + "*" + octet(182) + "-" + octet(184));
    EXPECT_EQ(calcul.nbsymbgeneral, 6);
    EXPECT_EQ(calcul.nomsymbgeneral[0], "puis");
    EXPECT_EQ(calcul.argsymbgeneral[1], "+2;" + octet(179));
    EXPECT_EQ(calcul.nomsymbgeneral[2], "min");
    // Writing out in clear has to undo both codings, nested ones included, and give back the
    // starting text without a refusal.
    saisirsymb(t);
    ecrireenclair(t);
    EXPECT_EQ(t, "+puis[2;puis[3;x]]*max[1;min[y;2]]-puis[2;exp(puis[2;y])]");
    EXPECT_EQ(calcul.refus, 0);
}

TEST_F(Calcul, VerifierexpressionRefuseCeQuiNEstPasUneExpression) {
    struct Cas {
        std::string texte, titre, message;
    };
    // Positions count the leading plus: in "+(a)(b)" the operator is missing at the fifth
    // character. For a malformed number the box's caption is the faulty piece itself instead of
    // "erreur". Bytes that could be mistaken for a code of the tables, such as 128 or 179, get a
    // different message from bytes that merely have no meaning.
    const std::vector<Cas> cas = {
        {"+sin(x", "erreur", "parenthèses manquantes"},
        {"+x)*y", "erreur", "trop de parenthèses fermantes à la position 3"},
        {"+puis[2;x", "erreur", "crochet droit manquant dans un nom de fonction générale"},
        {"+x]", "erreur", "crochet gauche manquant dans un nom de fonction générale"},
        {"+puis[2;(x]+y)", "erreur", "parenthèses manquantes"},
        {"+puis[2]", "erreur", "puis demande deux arguments : l'exposant et la base"},
        {"+puis[2;x;y]", "erreur", "puis demande deux arguments : l'exposant et la base"},
        {"+max[1;2;3;4]", "erreur", "trop d'arguments"},
        {"+min[3;]", "erreur", "argument vide"},
        {"+puis[;x]", "erreur", "argument vide"},
        {"+f[]", "erreur", "argument vide"},
        {"+x*()", "erreur", "argument vide"},
        {"+x*", "erreur", "terme manquant après *"},
        {"+(x-)*y", "erreur", "terme manquant après -"},
        {"+*x", "erreur", "terme manquant avant *"},
        {"+a*/b", "erreur", "*/ et /* n'ont pas de sens"},
        {"+(a)(b)", "erreur", "opérateur manquant à la position 5"},
        {"+1.2.3*x", "1.2.3", "pas un produit de nombre"},
        {"+1x*y", "1x", "pas un produit de nombre"},
        {"+(t+1)*1e4", "1e4", "pas un produit de nombre"},
        {"+2(x+1)*y", "2(x+1)", "pas un produit de nombre"},
        {"+x.5", "x.5", "pas un produit de nombre"},
        {"+x*.", ".", "pas un produit de nombre"},
        {"+exp(c)*\x82", "erreur", "le caractère de code 130 est réservé au codage des fonctions et des parenthèses"},
        {"+(a+b)*\x80", "erreur", "le caractère de code 128 est réservé au codage des fonctions et des parenthèses"},
        {"+puis[2;x]*\xB3", "erreur", "le caractère de code 179 est réservé au codage des fonctions et des parenthèses"},
        {"+x*\x01", "erreur", "le caractère de code 1 est réservé au codage des fonctions et des parenthèses"},
        // Any other control byte or byte of the code page: no expression.
        {"+x*y\x1B", "erreur", "le caractère de code 27 n'a pas de sens dans une expression"},
        {"+x*\x7F", "erreur", "le caractère de code 127 n'a pas de sens dans une expression"},
        {"+\x91x+y", "erreur", "le caractère de code 145 n'a pas de sens dans une expression"},
        {"+x*\xAC" "y", "erreur", "le caractère de code 172 n'a pas de sens dans une expression"},
        {"+\xEB" "f(x)", "erreur", "le caractère de code 235 n'a pas de sens dans une expression"},
        {"+x\x1D+y", "erreur", "le caractère de code 29 n'a pas de sens dans une expression"},
    };
    for (const Cas& c : cas) {
        // The refusal flag silences later checks, so it must be cleared before each case or only
        // the first would show its box.
        reinitialisercalcul();
        essai::vider();
        EXPECT_FALSE(verifierexpression(c.texte)) << c.texte;
        EXPECT_EQ(calcul.refus, 1) << c.texte;
        const auto b = essai::boites();
        // Exactly one box is required, and the assertion stops the test before `b[0]` is read from
        // an empty list.
        ASSERT_EQ(b.size(), 1u) << c.texte;
        EXPECT_EQ(b[0], std::make_pair(essai::cp(c.titre.c_str()), essai::cp(c.message.c_str()))) << c.texte;
        // Once refused, nothing more is said.
        EXPECT_FALSE(verifierexpression("+x*"));
        EXPECT_EQ(essai::boites().size(), 1u);
    }
}

// These sit close to refused texts: an empty text or a lone plus passes, a sign may follow a star,
// and a number may begin or end with its point, as in "2.*.5", although a point alone is refused.
// Brackets without a name before them also pass.
TEST_F(Calcul, VerifierexpressionAccepteLesExpressions) {
    for (const std::string t : {"+", "", "-x*-y", "+x*--y", "+sin(x)*puis[2;x+1]", "+puis[2;puis[3;x]]",
                                "+max[1;2;3]", "+x1*ab2+log10(x)", "+2.*.5-3.25", "+x**y", "+(a)*(b)/c",
                                "+f(g(x))", "+[x]", "+x/y-(1)", "+x*y~z"}) {
        reinitialisercalcul();
        essai::vider();
        EXPECT_TRUE(verifierexpression(t)) << t;
        EXPECT_EQ(calcul.refus, 0) << t;
        EXPECT_TRUE(essai::boites().empty()) << t;
    }
}
