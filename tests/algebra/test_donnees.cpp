// Operands: vector components, matrix elements, evaluation with the data
// table, simplification of a datum, and the small text checks.
#include "outils.h"

using essai::Algebre;
using essai::erreur;
using essai::montrer;

namespace {

using Donnees = Algebre;

// The three lines expected when t is refused as a vector; t is quoted whole in the first. The
// literals are cut after \x82 because a hexadecimal escape takes in all the hexadecimal digits
// that follow, and the next letter, e, is one.
const std::vector<std::string> lignesvecteur(const std::string& t) {
    return {"erreur : la donn\x82" "e " + t + " n'est pas une donn\x82" "e vectorielle",
            "la syntaxe d'une donn\x82" "e vectorielle est n;v1,v2...,vn o\x97 n est le nombre de "
            "composantes et v1 v2... sont les composantes",
            "exemple : 3;x,2y,3z est le vecteur de composantes x 2x 3z"};
}

// Matrix counterpart of lignesvecteur. The wording must match byte for byte, since the tests
// compare whole lines.
const std::vector<std::string> lignesmatrice(const std::string& t) {
    return {"erreur : la donn\x82" "e " + t + " n'est pas une donn\x82" "e matricielle",
            "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq o\x97 p est le nombre de lignes et "
            "q le nombre de colonnes",
            "exemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 "
            "est 2x 2y 2z"};
}

// k is the index asked for and n the number really present, not the number announced: "3;x,y"
// asked for component 3 reports 2. The plural is made by adding s to quoi.
std::vector<std::string> manque(const std::string& genre, const std::string& t, const std::string& quoi,
                                int k, int n) {
    return {"erreur : la donn\x82" "e " + genre + " " + t + " ne contient pas la " + quoi + " " +
                std::to_string(k),
            "elle ne poss\x8A" "de que " + std::to_string(n) + " " + quoi + "s"};
}

TEST_F(Donnees, Composantes) {
    struct Cas {
        std::string vecteur;
        // Counted from 1. Index 0 asks for no single component and gives back the whole vector
        // text.
        int32_t k;
        // The announced count, whatever k is: asking "3;x,2y,3z" for component 1 returns 3.
        int32_t retour;
        std::string composante;
        // The lines expected from a refusal; empty when the vector is accepted.
        std::vector<std::string> erreur;
    };
    const std::string v = "3;x,2y,3z";
    // A stray semicolon is noticed once reading gets to it: "3;x,y,z;w" gives y for index 2 but is
    // refused for index 3. A surplus component is refused whatever the index, as "2;a,b,c" shows
    // with index 1. The count may have spaces and a plus sign around it, but no decimal point,
    // exponent or letter.
    const std::vector<Cas> cas = {
        {v, 1, 3, "x", {}},
        {v, 2, 3, "2y", {}},
        {v, 3, 3, "3z", {}},
        {v, 0, 3, v, {}},
        {"1;ax3,", 1, 1, "ax3", {}},
        {"2;a,,", 2, 2, "", {}},
        {v, 4, 0, "", manque("vectorielle", v, "composante", 4, 3)},
        {"x,y", 1, 0, "", lignesvecteur("x,y")},
        // a count below 1, or fewer components than announced
        {"0;x", 0, 0, "", lignesvecteur("0;x")},
        {"-2;x,y", 1, 0, "", lignesvecteur("-2;x,y")},
        {"3;x,y", 3, 0, "", manque("vectorielle", "3;x,y", "composante", 3, 2)},
        // a ";" inside a component: no vector of this form
        {"2;a;b,c", 1, 0, "", lignesvecteur("2;a;b,c")},
        {"3;x,y,z;w", 3, 0, "", lignesvecteur("3;x,y,z;w")},
        {"2;2;a,b,c,d", 1, 0, "", lignesvecteur("2;2;a,b,c,d")},
        {"3;x,y,z;w", 2, 3, "y", {}},
        // components beyond the count are refused, never dropped; a final ","
        // or a line end is no component
        {"2;a,b,c;d", 2, 0, "", lignesvecteur("2;a,b,c;d")},
        {"2;a,b,c", 1, 0, "", lignesvecteur("2;a,b,c")},
        {"1;a,b,", 0, 0, "", lignesvecteur("1;a,b,")},
        {"2;a,b\n", 2, 2, "b\n", {}},
        {"2;a,b,\n", 1, 2, "a", {}},
        // a count is a whole number, never read up to its first other character
        {"2.7;a,b", 1, 0, "", lignesvecteur("2.7;a,b")},
        {"2x;a,b", 1, 0, "", lignesvecteur("2x;a,b")},
        {"1e1;a", 0, 0, "", lignesvecteur("1e1;a")},
        {"2.0;a,b", 1, 0, "", lignesvecteur("2.0;a,b")},
        {";a", 0, 0, "", lignesvecteur(";a")},
        {" +2 ;a,b", 2, 2, "b", {}},
    };
    for (const auto& c : cas) {
        // A start value that no row expects, so the empty second component of "2;a,," proves that
        // the call wrote it.
        std::string comp = "avant";
        int32_t r = 0;
        // erreur hands back the message lines, so the return value of lirecomposante leaves the
        // lambda through r.
        auto lignes = erreur([&] { r = lirecomposante(c.vecteur, c.k, comp); });
        EXPECT_EQ(lignes, c.erreur) << c.vecteur << " " << c.k;
        // After a refusal r and comp carry no result to compare, so the retour and composante of
        // refused rows are not checked.
        if (c.erreur.empty()) {
            EXPECT_EQ(r, c.retour) << c.vecteur << " " << c.k;
            EXPECT_EQ(comp, c.composante) << c.vecteur << " " << c.k;
        }
    }
}

TEST_F(Donnees, Elements) {
    struct Cas {
        std::string matrice;
        // Row and column, counted from 1. A 0 asks for a size instead: i = 0 returns the number of
        // rows, j = 0 the number of columns.
        int32_t i, j;
        // For a real element this is the total p times q, 6 for the 2 by 3 matrix m.
        int32_t retour;
        std::string element;
        std::vector<std::string> erreur;
    };
    const std::string m = "2;3;x,y,z,2x,2y,2z";
    // Elements are stored row after row, so element i,j is number (i-1)*q+j: in m, 2,1 is number
    // (2-1)*3+1 = 4, which is 2x. Sizes below 1 are refused even when just a size is asked for.
    // When elements run out, the message counts what is there: "2;2;a,b,c" has one column in row
    // 2.
    const std::vector<Cas> cas = {
        {m, 2, 1, 6, "2x", {}},
        {m, 1, 3, 6, "z", {}},
        {m, 2, 3, 6, "2z", {}},
        {m, 0, 1, 2, "", {}},
        {m, 1, 0, 3, "", {}},
        {m, 3, 1, 0, "", manque("matricielle", m, "ligne", 3, 2)},
        {m, 1, 4, 0, "", manque("matricielle", m, "colonne", 4, 3)},
        {"x,y", 1, 1, 0, "", lignesmatrice("x,y")},
        {"2;x,y", 1, 1, 0, "", lignesmatrice("2;x,y")},  // a single ";"
        {"0;2;x", 0, 1, 0, "", lignesmatrice("0;2;x")},
        {"2;0;x", 0, 1, 0, "", lignesmatrice("2;0;x")},
        {"2;2;a,b,c", 2, 2, 0, "", manque("matricielle", "2;2;a,b,c", "colonne", 2, 1)},
        {"3;2;a,b", 3, 1, 0, "", manque("matricielle", "3;2;a,b", "ligne", 3, 1)},
        // a ";" inside an element
        {"2;2;a;b,c,d,e", 1, 1, 0, "", lignesmatrice("2;2;a;b,c,d,e")},
        {"1;2;a,b;c", 1, 2, 0, "", lignesmatrice("1;2;a,b;c")},
        {"1;2;a,b;c", 1, 1, 2, "a", {}},
        // elements beyond p times q are refused; counts are whole numbers
        {"2;2;a,b,c,d,e", 1, 1, 0, "", lignesmatrice("2;2;a,b,c,d,e")},
        {"1;1;a,b", 0, 1, 0, "", lignesmatrice("1;1;a,b")},
        {"2;2;a,b,c,d,", 2, 2, 4, "d", {}},
        {"2;2.7;a,b,c,d,e,f", 1, 1, 0, "", lignesmatrice("2;2.7;a,b,c,d,e,f")},
        {"2x;2;a,b,c,d", 0, 1, 0, "", lignesmatrice("2x;2;a,b,c,d")},
        {"2;1e1;a,b", 1, 0, 0, "", lignesmatrice("2;1e1;a,b")},
        {"2;+2;a,b,c,d", 2, 1, 4, "c", {}},
    };
    for (const auto& c : cas) {
        std::string e;
        int32_t r = 0;
        auto lignes = erreur([&] { r = lireelement(c.matrice, c.i, c.j, e); });
        EXPECT_EQ(lignes, c.erreur) << c.matrice << " " << c.i << "," << c.j;
        if (c.erreur.empty()) {
            EXPECT_EQ(r, c.retour) << c.matrice << " " << c.i << "," << c.j;
            // With a 0 index the call answers with a size, so there is no element to compare.
            if (c.i > 0 && c.j > 0) {
                EXPECT_EQ(e, c.element);
            }
        }
    }
}

TEST_F(Donnees, EvaluationEtTableDesDonnees) {
    // entreeapres is the input after the call, which puts a sign in front of the first value: x=2a
    // becomes x=+2a, while in x=1:y=2 the second value stays bare. listedon is the data table
    // after the step.
    struct Etape {
        std::string entree, entreeapres, resultat, listedon;
    };
    // The steps share one table and must run in this order. A new name is appended, as y=1 after
    // x=2a. An input without an equals sign leaves the table as it was and returns the collected
    // sum.
    const std::vector<Etape> etapes = {
        {"x=2a", "x=+2a", "x=2a", ":x=2a:"},
        {"y=1", "y=+1", "y=1", ":x=2a:y=1:"},
        {"2x+3x", "2x+3x", "+5x", ":x=2a:y=1:"},
        {"x=3", "x=+3", "x=3", ":x=3:"},  // a name given again drops every earlier entry
        {"z=-b", "z=-b", "z=-b", ":x=3:z=-b:"},
        {"x=1:y=2", "x=+1:y=2", "x=1:y=2", ":x=1:y=2:"},
    };
    for (const auto& e : etapes) {
        std::string entree = e.entree, r;
        // Both arguments are written by the call: entree gets its sign and r receives the result,
        // hence the local copy of the row.
        EXPECT_EQ(evaluerentree(entree, r), 0);
        EXPECT_EQ(entree, e.entreeapres);
        EXPECT_EQ(r, e.resultat) << e.entree;
        EXPECT_EQ(algebre.listedon, e.listedon) << e.entree;
    }
    // A whole vector is one unnamed group that decodes back to itself.
    initialiseralgebre();
    // The table must be fresh here, because the expected byte \xB4 is the first scalar code handed
    // out. Decoding has to follow before another reset, while the group is still recorded.
    std::string r = evaluer("3;x,2y,3z");
    EXPECT_EQ(montrer(r), montrer("+\xB4"));
    EXPECT_EQ(decoderexpr(r), "+3;x,2y,3z");
    EXPECT_EQ(evaluer("A+A"), "+2A");
    EXPECT_EQ(evaluer("2"), "+2");
}

TEST_F(Donnees, SimplificationDUneDonnee) {
    struct Cas {
        std::string donnee;
        // The kind recognised: 0 for an expression or a plain list, 1 for a vector, 2 for a
        // matrix.
        int32_t genre;
        std::string attendu;
    };
    // The counts in front are kept and the parts are collected one by one with their sign written.
    // A final comma disappears, as in "1;ax3,". Functions stay coded in the result, so sin(x)
    // shows as its placeholder.
    const std::vector<Cas> cas = {
        {"x+x", 0, "+2x"},
        {"a+a,b", 0, "+2a,+b"},
        {"2;2;a,a+a,b,c", 2, "2;2;+a,+2a,+b,+c"},
        {"1;ax3,", 1, "1;+ax3"},
        {"3;x+x,y,z", 1, "3;+2x,+y,+z"},
        {"2;sin(x),x", 1, "2;+\xB4,+x"},
    };
    for (const auto& c : cas) {
        // A reset per row makes the first group of that row get \xB4, whatever rows come before
        // it.
        initialiseralgebre();
        std::string d = c.donnee;
        EXPECT_EQ(simplifierdonnee(d), c.genre) << c.donnee;
        EXPECT_EQ(montrer(d), montrer(c.attendu)) << c.donnee;
    }
    // Components beyond the count are refused, never dropped.
    for (const std::string t : {"0;x,", "2;x,y,z", "2.5;x,y"}) {
        // simplifierdonnee changes its argument, so it works on a copy while t keeps the text that
        // the message must quote.
        std::string d = t;
        EXPECT_EQ(erreur([&] { simplifierdonnee(d); }), lignesvecteur(t)) << t;
    }
    // One row by one column announces a single element, so y is one too many.
    std::string d = "1;1;x,y";
    EXPECT_EQ(erreur([&] { simplifierdonnee(d); }), lignesmatrice("1;1;x,y"));
}

TEST_F(Donnees, Parentheses) {
    struct Cas {
        std::string texte;
        std::vector<std::string> erreur;
    };
    // Positions count from 1: in "(a))" the fourth character closes nothing. Equal numbers of both
    // signs are not enough, since ")(" fails at its first character. An unclosed opening has a
    // message with neither prefix nor position.
    const std::vector<Cas> cas = {
        {"(a)+(b(c))", {}},
        {"", {}},
        {"(a))", {"erreur : la cha\x8Cne (a)) a une parenth\x8Ase fermante incorrecte \x85 la position 4"}},
        {")(", {"erreur : la cha\x8Cne )( a une parenth\x8Ase fermante incorrecte \x85 la position 1"}},
        {"((a)", {"la cha\x8Cne ((a) a une parenth\x8Ase ouvrante incorrecte"}},
    };
    for (const auto& c : cas) {
        // Starting from -1 makes the later check for 0 prove that the call really returned it.
        int32_t r = -1;
        EXPECT_EQ(erreur([&] { r = verifierparentheses(c.texte); }), c.erreur) << c.texte;
        if (c.erreur.empty()) {
            EXPECT_EQ(r, 0);
        }
    }
}

TEST_F(Donnees, SigneSansTerme) {
    // A sign that no term follows is refused, never dropped nor read as 0.
    struct Cas {
        std::string texte;
        char signe;  // the sign refused; 0 when the text is taken
    };
    // A term must come before the next separator, closing parenthesis or end of text; spaces and
    // line ends do not count as one. Signs may follow each other if a term comes last, so x--y is
    // taken and x-- is refused.
    const std::vector<Cas> cas = {
        {"x-", '-'},       {"-", '-'},         {"+", '+'},       {"x+ \n", '+'},   {"a-,b", '-'},
        {"1;a,b+", '+'},   {"(x-)", '-'},      {"x=2-:y=1", '-'}, {"x=-", '-'},     {"2;2;a,b-,c,d", '-'},
        {"sin(x+)", '+'},  {"x--", '-'},
        {"x-y", 0},        {"-x", 0},          {"x--y", 0},      {"1;a,", 0},       {"x=-2:y=+a", 0},
        {"", 0},           {"2*-x", 0},        {"a,-b", 0},
    };
    for (const auto& c : cas) {
        // The message quotes the whole input, not the part with the lone sign: "a-,b" is reported
        // in full.
        auto lignes = erreur([&] { verifiersignes(c.texte); });
        if (c.signe == 0)
            EXPECT_TRUE(lignes.empty()) << c.texte;
        else
            EXPECT_EQ(lignes, std::vector<std::string>{"erreur : le signe " + std::string(1, c.signe) +
                                                       " de l'expression " + c.texte +
                                                       " n'est suivi d'aucun terme"})
                << c.texte;
    }
}

TEST_F(Donnees, SignesEtPlus) {
    struct Cas {
        std::string texte, signe, sansplus;
    };
    // signerliste gives a plus to the parts that lack a sign, even the empty one after a final
    // comma, but not to the count before the semicolon. oterplus takes away a single plus at the
    // very start: ++x keeps one, and +x,+y keeps the one after the comma.
    const std::vector<Cas> cas = {
        {"3;x,-y,z", "3;+x,-y,+z", "3;x,-y,z"},
        {"a,", "a,+", "a,"},
        {"+x,+y", "+x,+y", "x,+y"},
        {"++x", "++x", "+x"},
        {"", "", ""},
    };
    for (const auto& c : cas) {
        std::string t = c.texte;
        signerliste(t);
        EXPECT_EQ(t, c.signe);
        // The text is loaded again because signerliste has changed t; both functions must start
        // from the same input.
        t = c.texte;
        oterplus(t);
        EXPECT_EQ(t, c.sansplus);
    }
}

}  // namespace

namespace {

// t is the refused piece, not the whole list: for "x=2,3" the message quotes 3, and for
// "x=3;a,b,c" it quotes x=3;a, cut at the first comma.
std::vector<std::string> pasaffectation(const std::string& t) {
    return {"erreur : la donn\x82" "e " + t + " n'est pas une affectation x=valeur d'une variable d'une lettre",
            "la donn\x82" "e est une liste d'affectations de la forme x=valeur, s\x82par\x82" "es par des virgules "
            "ou par le symbole :",
            "exemple : x=2,y=a+b"};
}

TEST_F(Donnees, ListeDeDonnees) {
    // Every datum of the list is recorded, in either separator, whatever its
    // value holds; a number value is collected whole. A piece the terms
    // cannot read as a value of a one-letter variable is refused.
    struct Cas {
        std::string donnee;
        std::string listedon;  // values decoded
        std::vector<std::string> erreur;
    };
    // Number values are worked out before they are stored: 2+1 gives 3 and 3/4 gives 0.750000.
    // Spaces and a final comma are ignored. A name given twice in one list is refused, whereas
    // evaluerentree lets a later input replace the earlier value. The unclosed group is quoted as
    // x=+(a+b because the sign is already in place when its parentheses are checked.
    const std::vector<Cas> cas = {
        {"x=2,y=3", ":x=2:y=3:", {}},
        {"a=2:x=cos(b)", ":a=2:x=cos(b):", {}},
        {"y=3:x=(a+b),z=-1", ":y=3:x=(a+b):z=-1:", {}},
        {"x=1:z=3/4", ":x=1:z=0.750000:", {}},
        {"z=2+1,x=2*3:y=1-3", ":z=3:x=6:y=-2:", {}},
        {"x=f(a):y=sin(x)2", ":x=f(a):y=sin(x)2:", {}},
        // a list, or a colon, inside a group is no value
        {"x=f(a,b):y=sin(x)2", "", pasaffectation("x=f(a,b)")},
        {"y=3,x=(1,2)", "", pasaffectation("x=(1,2)")},
        {"x=sin(a:b)", "", pasaffectation("x=sin(a:b)")},
        {"x=(1:2),y=1", "", pasaffectation("x=(1:2)")},
        {" x = 2x , y=x+1,", ":x=2x:y=x+1:", {}},
        {"x=x:y=-x", ":x=x:y=-x:", {}},
        {"x", "", pasaffectation("x")},
        {"x=2,3", "", pasaffectation("3")},
        {"xy=2", "", pasaffectation("xy=2")},
        {"2=x", "", pasaffectation("2=x")},
        {"=x", "", pasaffectation("=x")},
        {"x=", "", pasaffectation("x=")},
        {"x=2*", "", pasaffectation("x=2*")},
        {"x=-", "", pasaffectation("x=-")},
        {"A=2", "", pasaffectation("A=2")},
        {"x=y=2", "", pasaffectation("x=y=2")},
        {"x=3;a,b,c", "", pasaffectation("x=3;a")},
        {"x=1:y=2,x=3", "",
         {"erreur : la donn\x82" "e x=3 donne une deuxi\x8Ame valeur \x85 x"}},
        {"x=(a+b", "", {"la cha\x8Cne x=+(a+b a une parenth\x8Ase ouvrante incorrecte"}},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        // Planted after the reset so that the table is not empty. No expected table contains q, so
        // an accepted list must replace the old data, not add to it.
        algebre.listedon = ":q=1:";
        auto e = erreur([&] { evaluerdonnees(c.donnee); });
        EXPECT_EQ(e, c.erreur) << c.donnee;
        // The table is not compared after a refusal, which is why refused rows leave listedon
        // empty.
        if (!c.erreur.empty()) continue;
        std::string decodee = ":";
        // d is the start of an entry and f the colon that ends it. In ":x=2:y=3:" the pairs are
        // 1,4 and 5,8; from 9 no colon is found and the loop stops.
        for (std::size_t d = 1, f; (f = algebre.listedon.find(':', d)) != std::string::npos; d = f + 1) {
            std::size_t egal = algebre.listedon.find('=', d);
            // The name and its equals sign are copied as they are; the value alone is decoded,
            // since the table holds groups as placeholder bytes and the row gives readable text.
            decodee += algebre.listedon.substr(d, egal + 1 - d) +
                       decoderexpr(algebre.listedon.substr(egal + 1, f - egal - 1)) + ":";
        }
        EXPECT_EQ(decodee, c.listedon) << c.donnee;
    }
}

}  // namespace
