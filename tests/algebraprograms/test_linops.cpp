// linops end to end: the request in "\rq8\ent.prv", the result in
// "\rq8\sort.prv", the console lines and the exit status.
#include <gtest/gtest.h>

#include "harnais.h"
#include "syntaxes.h"

namespace {

// Planted as the result file before a run, so finding it afterwards shows that the program wrote
// nothing over it.
const std::string PRECEDENT = "resultat precedent";

// Without a value the request file is not created at all, which differs from an empty string: that
// one creates an empty file.
harnais::Resultat lancer(const std::optional<std::string>& requete) {
    harnais::Cas cas;
    cas.programme = "linops";
    if (requete) cas.fichiers["c/rq8/ent.prv"] = *requete;
    cas.fichiers["c/rq8/sort.prv"] = PRECEDENT;
    return harnais::executer(cas);
}

// These lines follow "l'application ... n'est pas disponible", whose middle changes with the
// command word, so each case supplies that first line itself.
const std::string INCONNUE =
    "je conserve l'entrée comme résultat courant pour vous permettre d'entrer une application "
    "disponible\n";

struct Cas {
    std::string requete;  // bytes of code page 437
    int statut;
    std::string sortie;   // console, UTF-8
    std::string resultat; // bytes of "\rq8\sort.prv" (the previous one after status 1)
};

// Each request: its status, console lines and result file.
void verifier(const std::vector<Cas>& cas) {
    // A missing result file reads as "<absent>", which matches no expected result and so fails the
    // case instead of stopping the loop. The error stream is not compared here.
    for (const auto& c : cas) {
        auto r = lancer(c.requete);
        EXPECT_EQ(r.statut, c.statut) << c.requete;
        EXPECT_EQ(r.sortie, c.sortie) << c.requete;
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
    }
}

// Covers each operation with accepted and refused operands. A refusal gives status 1 and keeps the
// previous result. An unknown command word gives status 0 and stores its first operand, so
// "cmd:a:b:c" leaves "a".
TEST(Linops, Requetes) {
    // The request has only 81 characters, but each of the 30 components becomes "+abcdefghx". With
    // the commas and "30;" the result would take 300 + 29 + 3 = 332 characters, so it is the
    // result that breaks the limit, not the request.
    const std::string long_ = "prodscal:abcdefgh:30;" + [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "x,";
        return s;
    }();
    // Console and file can differ for the same scalar product: a null result prints as nothing but
    // is stored as "0", and sin(x) shows as a one-byte code on the console but is written out in
    // the file. A vector or matrix with one component needs its closing comma: "1;y" is refused
    // where "1;x," is accepted. In the first numeric matrix product, the top left element is 1*7 +
    // 2*9 + 3*11 = 58.
    const std::vector<Cas> cas = {
        // scalar product
        {"scal:3;1,2,3:3;4,5,6", 0, "sort dans scal +32\n", "+32"},
        {"SCAL:3;1,2,3:3;4,5,6", 0, "sort dans scal +32\n", "+32"},
        {"Scal:3;a,b,c:3;x,y,z", 0, "sort dans scal +ax+by+cz\n", "+ax+by+cz"},
        {"scal:3;1,2,3:3;4,5,6\r\n", 0, "sort dans scal +32\n", "+32"},
        {"scal:2;1,0:2;0,1", 0, "sort dans scal \n", "0"},
        {"scal:2;sin(x),1:2;2,y", 0, "sort dans scal +2┤+y\n", "+2sin(x)+y"},
        {"scal:2;a,b:3;a,b,c", 1,
         "erreur : le produit scalaire de 2 vecteurs n'est défini que pour 2 vecteurs d'un même "
         "espace vectoriel\n",
         PRECEDENT},
        // vector product
        {"vect:3;a,b,c:3;x,y,z", 0, "", "3;+bz-cy,+cx-az,+ay-bx"},
        {"vect:3;1,0,0:3;0,1,0", 0, "", "3;0,0,+1"},
        {"vect:2;a,b:3;a,b,c", 1,
         "erreur : le produit vectoriel n'est défini que pour 2 vecteurs de R3\n", PRECEDENT},
        // sums and differences
        {"plusvect:2;a,b:2;c,d", 0, "", "2;+a+c,+b+d"},
        {"moinsvect:2;a,b:2;c,d", 0, "", "2;+a-c,+b-d"},
        {"moinsvect:2;a,b:2;a,b", 0, "", "2;0,0"},
        {"plusvect:1;a,:1;b,", 0, "", "1;+a+b,"},
        {"plusvect:2;sin(x),b:2;sin(x),-b", 0, "", "2;+2sin(x),0"},
        {"plusvect:2;a,b:3;a,b,c", 1,
         "erreur : la somme de 2 vecteurs n'est définie que si les 2 vecteurs ont le même nombre "
         "de composantes\n",
         PRECEDENT},
        {"plusmat:2;2;a,b,c,d:2;2;1,2,3,4", 0, "", "2;2;+a+1,+b+2,+c+3,+d+4"},
        {"moinsmat:2;2;a,b,c,d:2;2;1,2,3,4", 0, "", "2;2;+a-1,+b-2,+c-3,+d-4"},
        {"plusmat:1;1;x,:1;1;x,", 0, "", "1;1;+2x,"},
        {"plusmat:2;2;a,b,c,d:2;1;a,b", 1,
         "erreur : la somme de 2 matrices n'est définie que si elles ont respectivement le même "
         "nombre de lignes et le même nombre de colonnes\n",
         PRECEDENT},
        // products by a matrix
        {"prodvect:2;2;1,2,3,4:2;x,y", 0, "", "2;+x+2y,+3x+4y"},
        {"prodvect:1;2;a,b:2;x,y", 0, "", "1;+ax+by,"},
        {"prodvect:2;3;1,2,3,4,5,6:2;x,y", 1,
         "erreur : le produit d'une matrice par un vecteur (à droite) n'est défini que si le "
         "nombre de colonnes de la matrice est égal au nombre de ligne du vecteur\n",
         PRECEDENT},
        {"prodmat:2;3;1,2,3,4,5,6:3;2;7,8,9,10,11,12", 0, "", "2;2;+58,+64,+139,+154"},
        {"prodmat:2;2;A,B,C,D:2;2;A,B,C,D", 0, "", "2;2;+A2I+BCI,+ABI+BDI,+CAI+DCI,+CBI+D2I"},
        {"prodmat:1;1;a,:1;1;b,", 0, "", "1;1;+ab,"},
        {"prodmat:2;3;1,2,3,4,5,6:2;3;1,2,3,4,5,6", 1,
         "erreur : le produit de 2 matrices n'est défini que si le nombre de colonnes de la "
         "première est égal au nombre de lignes de la seconde\n",
         PRECEDENT},
        // product by a scalar
        {"prodscal:2:2;2;a,b,c,d", 0, "", "2;2;+2a,+2b,+2c,+2d"},
        {"prodscal:x:3;1,2,3", 0, "", "3;+x,+2x,+3x"},
        {"prodscal:0:2;a,b", 0, "", "2;0,0"},
        {"prodscal:y:1;x,", 0, "", "1;+xy,"},
        {"prodscal:3:x", 0, "", "+3x"},
        {"prodscal:2:a,b", 0, "", "+2a,+2b"},
        // a result past the 255 characters of the result line is refused, not cut
        {long_, 1, "erreur : le résultat dépasse 255 caractères\n", PRECEDENT},
        // command words
        {":x+y", 0, "", "x+y"},
        {"x+y", 0, "", "x+y"},
        // nothing asked: no command, the previous result kept
        {":", 1, "l'application  n'est pas disponible\n" + INCONNUE, PRECEDENT},
        {"", 1, "l'application  n'est pas disponible\n" + INCONNUE, PRECEDENT},
        {"\r\n", 1, "l'application  n'est pas disponible\n" + INCONNUE, PRECEDENT},
        {"rot:x", 0, "l'application rot n'est pas disponible\n" + INCONNUE, "x"},
        {"cmd:a:b:c", 0, "l'application cmd n'est pas disponible\n" + INCONNUE, "a"},
        {"Produitscalairedeuxvecteurs:a", 0,
         "l'application Produitscalairedeuxvecteurs n'est pas disponible\n" + INCONNUE, "a"},
        // malformed operands
        {"plusvect:0;a:0;b", 1,
         "erreur : la donnée 0;a n'est pas une donnée vectorielle\n"
         "la syntaxe d'une donnée vectorielle est n;v1,v2...,vn où n est le nombre de composantes "
         "et v1 v2... sont les composantes\n"
         "exemple : 3;x,2y,3z est le vecteur de composantes x 2x 3z\n",
         PRECEDENT},
        {"scal:3;1,2:3;1,2,3", 1,
         "erreur : la donnée vectorielle 3;1,2 ne contient pas la composante 3\n"
         "elle ne possède que 2 composantes\n",
         PRECEDENT},
        {"prodmat:2;2;a,b,c,d:2;x,y", 1,
         "erreur : la donnée 2;x,y n'est pas une donnée matricielle\n"
         "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq où p est le nombre de lignes et q "
         "le nombre de colonnes\n"
         "exemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 est "
         "2x 2y 2z\n",
         PRECEDENT},
        {"prodscal:5:1;y", 1,
         "erreur : la donnée 1;y n'est pas une donnée vectorielle\n"
         "la syntaxe d'une donnée vectorielle est n;v1,v2...,vn où n est le nombre de composantes "
         "et v1 v2... sont les composantes\n"
         "exemple : 3;x,2y,3z est le vecteur de composantes x 2x 3z\n",
         PRECEDENT},
        {"prodscal:5:1;1;y", 1,
         "erreur : la donnée 1;1;y n'est pas une donnée matricielle\n"
         "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq où p est le nombre de lignes et q "
         "le nombre de colonnes\n"
         "exemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 est "
         "2x 2y 2z\n",
         PRECEDENT},
        {"scal:2;(a,b:2;c,d", 1, "la chaîne (a a une parenthèse ouvrante incorrecte\n", PRECEDENT},
        {"prodscal:a+b+c+d+e+f+g+h+i+j:1;k+l+m+n+o+p+q+r+s+t,", 1,
         "erreur : polynôme trop long dans un produit\n", PRECEDENT},
    };
    for (const auto& c : cas) {
        auto r = lancer(c.requete);
        EXPECT_EQ(r.statut, c.statut) << c.requete;
        EXPECT_EQ(r.sortie, c.sortie) << c.requete;
        // This check is why the loop does not go through verifier: even the refusals must be
        // reported on the console, with the error stream left empty.
        EXPECT_EQ(r.erreurs, "") << c.requete;
        EXPECT_EQ(r.fichier("c/rq8/sort.prv").value_or("<absent>"), c.resultat) << c.requete;
    }
}

// A reserved byte is refused in a bare expression, inside a function's argument, in a scalar and
// after an unknown command word. The refusal comes with status 1 and leaves the previous result in
// place.
TEST(Linops, OctetsDeCodeDansLaRequete) {
    // Bytes that the library keeps for its group codes, typed into a request,
    // are refused wherever they stand; the accented letters and the signs of
    // code page 437 are letters like any other.
    struct CasCode {
        std::string requete;
        // The expected status and message both derive from this number, so a case cannot state
        // them inconsistently.
        int code;  // the byte refused; 0: the request is computed
        std::string resultat;
    };
    // When several reserved bytes are present, the first one met is named: the request holding
    // \xCC and \xB5 reports 204, not 181. The last case sets the lower edge, since \xB3 is 179,
    // just below the refused 180, and passes as an ordinary letter.
    const std::vector<CasCode> cas = {
        {":x\xB4", 180, PRECEDENT},
        {"plusvect:1;sin(\xB4),:1;0,", 180, PRECEDENT},
        {"scal:2;\xCC,\xB5:2;\xB5,\xCC", 204, PRECEDENT},
        {"prodscal:\xDF:2;a,b", 223, PRECEDENT},
        {"rot:a\xCB", 203, PRECEDENT},  // also for a command word linops does not know
        {"scal:2;\x82,b:2;c,\xEB", 0, "+c\x82+b\xEB"},
        {"plusvect:2;\xE6,\x85:2;\xE1,\xB3", 0, "2;+\xE6+\xE1,+\x85+\xB3"},
    };
    for (const auto& c : cas) {
        auto r = lancer(c.requete);
        EXPECT_EQ(r.statut, c.code ? 1 : 0) << c.requete;
        if (c.code) {
            EXPECT_EQ(r.sortie, "erreur : le caractère de code " + std::to_string(c.code) +
                                    " est réservé au codage des fonctions et des parenthèses\n")
                << c.requete;
        }
        // Comparing the optional directly makes an absent file unequal to the expected text, so no
        // default value is needed.
        EXPECT_EQ(r.fichier("c/rq8/sort.prv"), c.resultat) << c.requete;
    }
}

TEST(Linops, PointVirguleOuUnScalaireOuUneComposanteEstAttendu) {
    // A ";" where a scalar, a component or an element is expected is the
    // library's data error: its French lines, status 1, the previous result kept.
    const std::string& vecteur = SYNTAXE_VECTEUR;
    const std::string& matrice = SYNTAXE_MATRICE;
    // The message quotes the whole faulty operand, count included, before the syntax reminder. The
    // argument must therefore be the operand exactly as typed, whether it stands first or second
    // in the request.
    auto pasvecteur = [&](const std::string& t) {
        return "erreur : la donnée " + t + " n'est pas une donnée vectorielle\n" + vecteur;
    };
    auto pasmatrice = [&](const std::string& t) {
        return "erreur : la donnée " + t + " n'est pas une donnée matricielle\n" + matrice;
    };
    // The separators are judged by where they stand. The comma of max(a,b) belongs to the
    // function, so the operand is one scalar, while [a,b] is a list and is refused. One closing
    // comma after the last component adds nothing, so "2;a,b," is accepted, but "2;a,b,c" holds a
    // third piece and is refused. Counts such as "3.5", "2a" and "1e1" must fail even though each
    // starts with a digit.
    const std::vector<Cas> cas = {
        {"prodscal:;:2;a,b", 1, "erreur : la donnée ; n'est pas une donnée scalaire\n", PRECEDENT},
        {"prodscal:2;a,b:2;c,d", 1, "erreur : la donnée 2;a,b n'est pas une donnée scalaire\n", PRECEDENT},
        {"plusvect:2;a;b,c:2;d,e", 1, pasvecteur("2;a;b,c"), PRECEDENT},
        {"moinsvect:2;a,b;:2;c,d", 1, pasvecteur("2;a,b;"), PRECEDENT},
        {"vect:3;a,b,c:3;x,y,z;w", 1, pasvecteur("3;x,y,z;w"), PRECEDENT},
        {"scal:2;2;a,b,c,d:2;x,y", 1, pasvecteur("2;2;a,b,c,d"), PRECEDENT},
        {"prodvect:2;2;a,b,c,d:2;x;y,z", 1, pasvecteur("2;x;y,z"), PRECEDENT},
        {"prodmat:2;2;a;b,c,d,e:2;2;a,b,c,d", 1, pasmatrice("2;2;a;b,c,d,e"), PRECEDENT},
        {"moinsmat:1;2;a,b:1;2;a;b,c", 1, pasmatrice("1;2;a;b,c"), PRECEDENT},
        {"prodscal:x:2;2;a,b;c,d", 1, pasmatrice("2;2;a,b;c,d"), PRECEDENT},
        // So is a list where the scalar is expected, bare groups included; a
        // function of several arguments is one scalar.
        {"prodscal:a,b:2;x,y", 1, "erreur : la donnée a,b n'est pas une donnée scalaire\n", PRECEDENT},
        {"prodscal:2*(a;b):2;x,y", 1, "erreur : la donnée 2*(a;b) n'est pas une donnée scalaire\n", PRECEDENT},
        {"prodscal:[a,b]:2;x,y", 1, "erreur : la donnée [a,b] n'est pas une donnée scalaire\n", PRECEDENT},
        {"prodscal:max(a,b):2;x,y", 0, "", "2;+x*max[a,b],+y*max[a,b]"},
        // Pieces beyond the count are refused, never dropped; a count is a
        // whole number, never its leading digits.
        {"scal:2;a,b,c;d:2;x,y", 1, pasvecteur("2;a,b,c;d"), PRECEDENT},
        {"scal:2;a,b,c:2;c,d", 1, pasvecteur("2;a,b,c"), PRECEDENT},
        {"plusvect:3.5;a,b,c:3;d,e,f", 1, pasvecteur("3.5;a,b,c"), PRECEDENT},
        {"scal:2a;a,b:2;c,d", 1, pasvecteur("2a;a,b"), PRECEDENT},
        {"prodmat:2;2.5;a,b,c,d:2;2;a,b,c,d", 1, pasmatrice("2;2.5;a,b,c,d"), PRECEDENT},
        {"plusmat:1;2;a,b,c:1;2;d,e", 1, pasmatrice("1;2;a,b,c"), PRECEDENT},
        {"prodscal:2:1e1;a,b", 1, pasvecteur("1e1;a,b"), PRECEDENT},
        {"scal:2;a,b,:2;c,d\n", 0, "sort dans scal +ac+bd\n", "+ac+bd"},
        {"scal:1;a-,:1;b,", 1, "erreur : le signe - de l'expression 1;a-, n'est suivi d'aucun terme\n", PRECEDENT},
        {"prodscal:-:2;a,b", 1, "erreur : le signe - de l'expression - n'est suivi d'aucun terme\n", PRECEDENT},
    };
    verifier(cas);
}

TEST(Linops, SignesPetitsCoefficientsEtFinsDeLigne) {
    // Two signs side by side combine; coefficients that six decimals would
    // lose keep their value; a group of argument 0 holds its 0; a CR alone
    // ends the line; a line longer than 255 characters is refused whole.
    std::string vecteur = "1;";
    for (int i = 0; i < 120; ++i) vecteur += "a+";
    // In the first case x--y gives x+y and -+z gives -z. The exact small products would be
    // 0.0000001 and 0.0000000000006; the expected texts include the last digits that the program's
    // own arithmetic prints, so they change if its precision or number format does. A null
    // argument stays inside cos(0), a null factor wipes out its product, and a null divisor is an
    // error. Text after a lone CR is ignored.
    const std::vector<Cas> cas = {
        {"scal:2;x--y,1:2;1,-+z", 0, "sort dans scal +x+y-z\n", "+x+y-z"},
        {"prodscal:--2:2;x,y", 0, "", "2;+2x,+2y"},
        {"plusvect:1;+-a,:1;--b,", 0, "", "1;-a+b,"},
        {"scal:1;0.001x,:1;0.0001y,", 0, "sort dans scal +0.00000010000001xy\n", "+0.00000010000001xy"},
        {"prodscal:1/1000000:1;0.0000006x,", 0, "", "1;+0.00000000000060000003x,"},
        {"prodscal:cos(a-a):1;x,", 0, "", "1;+x*cos(0),"},
        {"prodscal:x*(a-a):1;y,", 0, "", "1;0,"},
        {"prodscal:1/(a-a):1;y,", 1, "erreur : division par 0 dans un monôme\n", PRECEDENT},
        {"scal:1;a,:1;b,\rsecond", 0, "sort dans scal +ab\n", "+ab"},
        {"scal:1;a,:1;b,\r", 0, "sort dans scal +ab\n", "+ab"},
        {"scal:" + vecteur + "b2,:1;2,", 0, "sort dans scal +240a+2b2\n", "+240a+2b2"},  // 255 characters
        {"scal:" + vecteur + "b23,:1;2,", 1, "erreur : la requête de \\rq8\\ent.prv dépasse 255 caractères\n",
         PRECEDENT},
    };
    verifier(cas);
}

// With no request file the message goes to the error stream and the console stays empty, unlike
// the refusals of a request that could be read. The previous result must survive this too.
TEST(Linops, RequeteIllisible) {
    auto r = lancer(std::nullopt);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "impossible d'ouvrir \\rq8\\ent.prv en lecture\n");
    EXPECT_EQ(r.fichier("c/rq8/sort.prv"), PRECEDENT);
}

// The case is built by hand because lancer would plant a regular file at the result's path. The
// console line still appears, since the product is computed and printed before the result file is
// opened.
TEST(Linops, ResultatImpossibleAEcrire) {
    harnais::Cas cas;
    cas.programme = "linops";
    cas.fichiers["c/rq8/ent.prv"] = "scal:3;1,2,3:3;4,5,6";
    cas.fichiers["c/rq8/sort.prv/bloque"] = "";  // a folder where the file should be
    auto r = harnais::executer(cas);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "sort dans scal +32\n");
    EXPECT_EQ(r.erreurs, "impossible d'ouvrir \\rq8\\sort.prv en écriture\n");
}

// The journal must hold a single "fin" event whether the request succeeds or is refused, and its
// "statut" field repeats the exit status as text.
TEST(Linops, JournalDuProgramme) {
    auto r = lancer("rot:x");
    auto fin = r.evenements("fin");
    // ASSERT stops the test here, because the next line reads fin[0] and needs the event to exist.
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_EQ(harnais::champ(fin[0], "statut"), "0");
    r = lancer("vect:2;a,b:3;a,b,c");
    fin = r.evenements("fin");
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_EQ(harnais::champ(fin[0], "statut"), "1");
}

}  // namespace
