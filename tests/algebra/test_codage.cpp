// Placeholder coding and decoding of groups, their tables and limits, and the
// clean-up of the identity letter.
#include "outils.h"

using essai::Algebre;
using essai::erreur;
using essai::montrer;

namespace {

using Codage = Algebre;

TEST_F(Codage, CodageEtDecodage) {
    struct Cas {
        std::string texte, code, listefon, listearg, decode;
    };
    const std::vector<Cas> cas = {
        {"2*sin(x)+sin(x)", "+3\xB4", ":\xB4sin:", ":\xB4x:", "+3sin(x)"},
        {"(a+b)2", "+\xB4", ":\xB4:", ":\xB4" "a2+2ab+b2:", "+(a2+2ab+b2)"},
        {"sin(x)0", "+1", ":\xB4sin:", ":\xB4x:", "+1"},
        {"sin(x)2", "+\xB4" "2", ":\xB4sin:", ":\xB4x:", "+sin(x)2"},
        {"sin(cos(x))", "+\xB5", ":\xB4" "cos:\xB5sin:", ":\xB4x:\xB5\xB4:", "+sin(cos(x))"},
        {"Grad[f,g,h]", "+\xCC", ":\xCCGrad:", ":\xCC" "f,g,h:", "+Grad[f,g,h]"},
        {"Grad[sin(x),y]", "+\xCC", ":\xB4sin:\xCCGrad:", ":\xB4x:\xCC\xB4" "1,y:",
         "+Grad[sin(x)1,y]"},
        {"a,b", "\xB4", ":\xB4:", ":\xB4" "a,b:", "a,b"},
        {"x*sin(x)", "+x\xB4", ":\xB4sin:", ":\xB4x:", "+x*sin(x)"},
        {"2ab(c)", "+2\xB4", ":\xB4" "ab:", ":\xB4" "c:", "+2ab(c)"},
        {"f(A)", "+\xCC", ":\xCC" "f:", ":\xCC" "AI:", "+f(AI)"},
        {"sin(x+x)+sin(2x)", "+2\xB4", ":\xB4sin:", ":\xB4" "2x:", "+2sin(2x)"},
        {"\xEBx(f)", "+\xB4", ":\xB4\xEBx:", ":\xB4" "f:", "+\xEBx(f)"},
        // a bracket group without a comma keeps what stands around it
        {"2*F[x]+y", "+2\xCC+y", ":\xCC" "F:", ":\xCCx:", "+2F(x)+y"},
        // parenthesis groups outside brackets are coded too
        {"sin(x+1)+Grad[f,g]", "+\xB4+\xCC", ":\xCCGrad:\xB4sin:", ":\xCC" "f,g:\xB4x+1:",
         "+sin(x+1)+Grad[f,g]"},
        // the power of a bracket group is kept
        {"m[a,b]2", "+\xB4" "2", ":\xB4m:", ":\xB4" "a,b:", "+m[a,b]2"},
        {"x", "+x", ":", ":", "+x"},
        // a group of argument 0 is written with its 0; a bare one is the factor 0
        {"x*cos(a-a)", "+x\xB4", ":\xB4" "cos:", ":\xB4:", "+x*cos(0)"},
        {"2*(a-a)+y", "+y", ":", ":", "+y"},
        {"2x(a-a)+y", "+2\xB4+y", ":\xB4x:", ":\xB4:", "+2x(0)+y"},  // letters before "(" name a function
        {"sin((b-b)2)", "+\xB4", ":\xB4sin:", ":\xB4:", "+sin(0)"},
        {"(c-c)y+1", "+1", ":", ":", "+1"},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        std::string code;
        EXPECT_EQ(coderexpr(c.texte, code), 0);
        EXPECT_EQ(montrer(code), montrer(c.code)) << montrer(c.texte);
        EXPECT_EQ(montrer(algebre.listefon), montrer(c.listefon)) << montrer(c.texte);
        EXPECT_EQ(montrer(algebre.listearg), montrer(c.listearg)) << montrer(c.texte);
        EXPECT_EQ(montrer(decoderexpr(code)), montrer(c.decode)) << montrer(c.texte);
    }
}

TEST_F(Codage, UneMemePaireGardeSonCode) {
    std::string a = "x";
    EXPECT_EQ(coderscalaire("sin", a), 0xB4);
    a = "x";
    EXPECT_EQ(coderscalaire("cos", a), 0xB5);
    a = "+x";
    EXPECT_EQ(coderscalaire("sin", a), 0xB4);
    a = "x+x";
    EXPECT_EQ(coderscalaire("sin", a), 0xB6);  // collected to 2x: another argument
    EXPECT_EQ(a, "2x");
    a = "A";
    EXPECT_EQ(codervecteur("F", a), 0xCC);
    a = "A";
    EXPECT_EQ(codervecteur("F", a), 0xCC);
    EXPECT_EQ(algebre.codescalaire, 0xB6);
    EXPECT_EQ(algebre.codevecteur, 0xCC);
}

TEST_F(Codage, Limites) {
    // 24 scalar codes are issued, the 25th ends the run.
    std::string texte;
    for (int i = 1; i <= 24; ++i) texte += "+f(" + std::to_string(i) + ")";
    EXPECT_TRUE(erreur([&] { coderexpr(texte); }).empty());
    EXPECT_EQ(algebre.codescalaire, 0xCB);
    initialiseralgebre();
    auto lignes = erreur([&] { coderexpr(texte + "+f(25)"); });
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0], "erreur : il y a plus de 23 parenth\x8Ases ou fonctions scalaires");

    // 20 vector codes, then the 21st ends the run.
    initialiseralgebre();
    texte.clear();
    for (int i = 1; i <= 20; ++i) texte += "+F(" + std::to_string(i) + ")";
    EXPECT_TRUE(erreur([&] { coderexpr(texte); }).empty());
    EXPECT_EQ(algebre.codevecteur, 0xDF);
    initialiseralgebre();
    lignes = erreur([&] { coderexpr(texte + "+F(21)"); });
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0],
              "erreur : il y a plus de 19 parenth\x8Ases ou fonctions \x85 valeurs vectorielles");

    // The argument table holds 510 characters: scalar entries may reach it,
    // vector entries must stay below it.
    struct Cas {
        bool vecteur;
        std::size_t longueur;  // of the argument
        std::string ligne;     // empty: accepted
    };
    const std::vector<Cas> cas = {
        {false, 507, ""},
        {false, 508, "erreur : liste d'arguments trop longue"},
        {true, 506, ""},
        {true, 507, "erreur : liste d'argument trop longue"},
    };
    for (const auto& c : cas) {
        initialiseralgebre();
        std::string arg(c.longueur, 'a');
        arg[1] = ',';  // a list: not collected
        lignes = erreur([&] { c.vecteur ? codervecteur("F", arg) : coderscalaire("f", arg); });
        if (c.ligne.empty())
            EXPECT_TRUE(lignes.empty()) << c.longueur;
        else
            EXPECT_EQ(lignes, std::vector<std::string>{c.ligne}) << c.longueur;
    }
    // The name table has its own bound.
    initialiseralgebre();
    std::string nom(600, 'n');
    std::string arg = "x";
    lignes = erreur([&] { coderscalaire(nom, arg); });
    EXPECT_EQ(lignes, std::vector<std::string>{"erreur : liste de fonctions trop longue"});
}

TEST_F(Codage, DivisionParUnGroupeNul) {
    // A bare group of value 0 is the number 0 of its term: dividing by it is
    // the division error, never a quotient by an empty group.
    for (const std::string t : {"1/(a-a)", "x/(b-b)2", "2/(c-c)y"})
        EXPECT_EQ(erreur([&] { coderexpr(t); }), std::vector<std::string>{"erreur : division par 0 dans un mon\x93me"})
            << t;
}

TEST_F(Codage, Erreurs) {
    auto lignes = erreur([] { coderexpr("2*F[a,b"); });
    EXPECT_EQ(lignes, std::vector<std::string>{"erreur : il manque un crochet droit dans l'expression 2*F[a,b"});
    lignes = erreur([] { coderexpr("sin(x))"); });
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0], "erreur : la cha\x8Cne sin(x)) a une parenth\x8Ase fermante incorrecte \x85 la position 7");
    lignes = erreur([] { coderexpr("sin((x)"); });
    EXPECT_EQ(lignes, std::vector<std::string>{"la cha\x8Cne sin((x) a une parenth\x8Ase ouvrante incorrecte"});
    // A stray closing bracket is an ordinary byte: coding ends.
    EXPECT_TRUE(erreur([] { coderexpr("a]b"); }).empty());
}

TEST_F(Codage, OctetsReservesAuxCodes) {
    // A text typed by the user may not hold the bytes of the group codes;
    // the accented letters and the signs of code page 437 stay letters.
    for (int c = 0xB4; c <= 0xDF; ++c) {
        std::string t = "2x+" + std::string(1, static_cast<char>(c)) + "y";
        EXPECT_EQ(erreur([&] { verifiercodes(t); }),
                  std::vector<std::string>{"erreur : le caract\x8Are de code " + std::to_string(c) +
                                           " est r\x82serv\x82 au codage des fonctions et des parenth\x8Ases"})
            << c;
    }
    for (std::string t : {std::string("\x82\x8A\x85\x87\x88\x97\x8C\x93\x81"), std::string("\xEBx(f)+\xE6"),
                          std::string("\xE1\xB3\xE0\xFF\x80"), std::string("scal:3;a,b,c:3;x,y,z")})
        EXPECT_TRUE(erreur([&] { verifiercodes(t); }).empty()) << montrer(t);
}

TEST_F(Codage, DecodageQuiSArrete) {
    // A placeholder byte that no table knows is copied, and decoding ends.
    EXPECT_EQ(montrer(decoderexpr("x\xB4")), montrer("x\xB4"));
    std::string a = "x";
    coderscalaire("sin", a);
    EXPECT_EQ(montrer(decoderexpr("\xB4\xC0")), montrer("sin(x)\xC0"));
    // A byte recorded inside its own argument: decoding still ends.
    initialiseralgebre();
    std::string d;
    EXPECT_TRUE(erreur([&] { d = decoderexpr(coderexpr("sin(\xB4)")); }).empty());
    EXPECT_EQ(d.substr(0, 9), "+sin(sin(");
    EXPECT_LT(d.size(), 1000u);
    EXPECT_EQ(testdecode("abc"), 1);
    EXPECT_EQ(testdecode("a\xB4"), 0);
    EXPECT_EQ(testdecode("a\xDF"), 0);
    EXPECT_EQ(testdecode("a\xE0\xB3"), 1);
}

TEST_F(Codage, Groupe) {
    std::string nom, arg, r;
    int32_t p = 0;
    codergroupe("2*sin(x+x)3+y", nom, arg, p, r);
    EXPECT_EQ(nom, "sin");
    EXPECT_EQ(arg, "2x");
    EXPECT_EQ(p, 3);
    EXPECT_EQ(montrer(r), montrer("2*\xB4" "3+y"));
    // A name stops at a placeholder byte.
    codergroupe("\xCCg(x)", nom, arg, p, r);
    EXPECT_EQ(nom, "g");
    codergroupe("abc", nom, arg, p, r);
    EXPECT_EQ(nom, "");
    EXPECT_EQ(arg, "abc");
    EXPECT_EQ(r, "abc");
    // lirecrochet: power 0 makes the identity group
    nom = "F";
    arg = "A";
    EXPECT_EQ(lirecrochet("t", nom, arg, 0, r), 0);
    EXPECT_EQ(nom, "I");
    EXPECT_EQ(arg, "1");
    nom = "f";
    arg = "a";
    EXPECT_EQ(lirecrochet("t", nom, arg, 3, r), 3);
    EXPECT_EQ(nom, "f");
    EXPECT_EQ(r, "t");
}

TEST_F(Codage, Identite) {
    struct Cas {
        std::string nom;
        int32_t (*f)(std::string&);
        std::string texte;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"oteridentite", oteridentite, "+I", "+1"},
        {"oteridentite", oteridentite, "+2AI", "+2A"},
        {"oteridentite", oteridentite, "+I3", "+1"},
        {"oteridentite", oteridentite, "-1/I", "-1/1"},
        {"ajouteridentite", ajouteridentite, "+2AI+3I", "+2A+3*I"},
        {"ajouteridentite", ajouteridentite, "+x+y", "+x+y"},
        {"ajouteridentite", ajouteridentite, "(A)", "(A)"},
        {"ajouteridentite", ajouteridentite, "0A+B", "+B"},
        {"oterunites", oterunites, "+1*x-1(a)", "+x-(a)"},
        {"oterunites", oterunites, "+12*x+1.5*y", "+12*x+1.5*y"},
        {"oterunites", oterunites, "+1", "+1"},
    };
    for (const auto& c : cas) {
        std::string t = c.texte;
        c.f(t);
        EXPECT_EQ(t, c.attendu) << c.nom << " " << c.texte;
    }
    std::string t = "+x";
    EXPECT_EQ(ajouteridentite(t), 1);
    t = "+A";
    EXPECT_EQ(ajouteridentite(t), 0);
}

}  // namespace
