// Spelling, transcoding and removing control characters.
#include "banc.h"

namespace {

struct Preparation : ::testing::Test {
    void SetUp() override { parole = etatparole{}; parole.reg.listesep = listesepdefaut(); }
    void TearDown() override { parole = etatparole{}; }
};

TEST_F(Preparation, Epeler) {
    struct Cas {
        std::string texte, resultat;
    };
    const std::vector<Cas> cas = {
        {"a b", " a b\x82 "},
        {"B", " grand b\x82 "},
        {"ab", " ab "},
        {"l", " \x8Al "},
        {"x+y", " ics+y "},
        {"h j k q w z", " ach ji ka cu double v\x82 zaid "},
        {"f m n r s", " \x8A" "f \x8Am \x8An \x8Ar \x8As "},
        {"c d g p t v", " c\x82 d\x82 g\x82 p\x82 t\x82 v\x82 "},
        {"e i o u y 1", " e i o u y 1 "},
        {"l'homme", " l'homme "},       // the apostrophe is no separator
        {"(t)", " (t\x82) "},
        {"", "  "},
        {"a  b", " a  b\x82 "},
    };
    for (const Cas& c : cas) {
        std::string texte = c.texte;
        std::string r = "ancien";
        EXPECT_EQ(epeler(texte, r), 0);
        EXPECT_EQ(r, c.resultat) << c.texte;
        EXPECT_EQ(texte, " " + c.texte + " ");
    }
}

TEST_F(Preparation, EpelerSuitLesSeparateursReglés) {
    parole.reg.listesep = "-";
    std::string texte = "a-b c";
    std::string r;
    epeler(texte, r);
    EXPECT_EQ(r, " a-b c ");  // the blank is no separator here
    texte = "-b-";
    epeler(texte, r);
    EXPECT_EQ(r, " -b\x82- ");
}

TEST_F(Preparation, Transcoder) {
    struct Cas {
        std::string listea, listeb, texte, resultat;
        int32_t longueur;
    };
    const std::vector<Cas> cas = {
        {"ab", "xy", "abc", "xyc", 3},
        {"ab", "y", "abc", "yc", 3},           // a has no counterpart and is dropped
        {"", "xy", "abc", "abc", 3},
        {"ab", "", "abc", "c", 3},
        {"ab", "uvxy", "ba", "yx", 2},         // aligned from the ends
        {"aa", "xy", "a", "x", 1},             // the first occurrence decides
        {"\x82\x8A", "\xE9\xE8", "b\x82 \x8Al", "b\xE9 \xE8l", 5},
        {"ab", "xy", "", "", 0},
    };
    for (const Cas& c : cas) {
        std::string texte = c.texte;
        EXPECT_EQ(transcoder(c.listea, c.listeb, texte), c.longueur) << c.texte;
        EXPECT_EQ(texte, c.resultat) << c.listea << "/" << c.listeb;
    }
    std::string car;
    EXPECT_EQ(transcodercar("ab", "xy", car), 0);
    car = "z";
    EXPECT_EQ(transcodercar("ab", "xy", car), 0);
    EXPECT_EQ(car, "z");
    car = "b";
    EXPECT_EQ(transcodercar("ab", "xy", car), 1);
    EXPECT_EQ(car, "y");
}

TEST_F(Preparation, Nettoyer) {
    struct Cas {
        std::string texte, resultat;
    };
    const std::vector<Cas> cas = {
        {"a\tb", "ab "},
        {"\r\nx\x1F\x7F\x80", "x\x7F\x80 "},
        {"", " "},
    };
    for (const Cas& c : cas) {
        std::string texte = c.texte;
        EXPECT_EQ(nettoyertexte(texte), 0);
        EXPECT_EQ(texte, c.resultat);
    }
}

TEST_F(Preparation, MorceauxDUnLongTexte) {
    // Every piece fits the prepared text whole, ends after a blank unless its
    // first word alone does not fit, and takes as many words as fit; together
    // the pieces are the text.
    parole.profil = PROFIL_READALOUD;
    auto repeter = [](const std::string& motif, int n) {
        std::string t;
        for (int k = 0; k < n; ++k) t += motif;
        return t;
    };
    struct Cas {
        std::string nom;
        int32_t imode;
        std::string texte;
    };
    const std::vector<Cas> cas = {
        {"nombres en mots", 1, repeter("1999 21 80 ", 60)},
        {"signes et nombres", 4, repeter("x+12*(y-7)/3 ", 80)},
        {"lettres epelees", 2, repeter("a b c d e f g h i j k l m n o p q r s t u v w x y z ", 20)},
        {"codes des caracteres", 5, repeter("\xE9 \xE0 ! ", 150)},
        {"nombres trop longs", 1, repeter("1234567890123 ", 60)},
        {"mots bruts", 3, repeter("bonjour ", 200)},
        {"un nombre plus long qu'un morceau", 1, "12 " + repeter("7", 700) + " 5 "},
        {"un mot plus long qu'un morceau", 5, repeter("a", 400)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        parole.reg.imode = c.imode;
        const std::vector<std::string> morceaux = decoupertexte(c.texte);
        EXPECT_GT(morceaux.size(), 1u);
        std::string ensemble;
        for (std::size_t i = 0; i < morceaux.size(); ++i) {
            const std::string& m = morceaux[i];
            ensemble += m;
            std::string prepare;
            ASSERT_FALSE(m.empty());
            EXPECT_TRUE(preparertexte(m, prepare)) << i;
            if (i + 1 == morceaux.size()) continue;
            if (m.back() != ' ') {
                EXPECT_EQ(m.find(' '), std::string::npos) << i;
                continue;
            }
            // The next word, when the next piece holds it whole.
            const std::string& suivant = morceaux[i + 1];
            const std::size_t blanc = suivant.find(' ');
            if (blanc != std::string::npos) {
                EXPECT_FALSE(preparertexte(m + suivant.substr(0, blanc + 1), prepare)) << i;
            }
        }
        EXPECT_EQ(ensemble, c.texte);
    }
    // The number that alone does not fit is the only word cut, where the limit
    // falls: too long to be said in words, it stays as it is between the two
    // blanks that the speller puts around the text.
    parole.reg.imode = 1;
    EXPECT_EQ(decoupertexte("12 " + repeter("7", 700) + " 5 "),
              (std::vector<std::string>{"12 ", repeter("7", 509), repeter("7", 191) + " 5 "}));
    // A short text is one piece; an empty one none.
    EXPECT_EQ(decoupertexte("bon 12 "), std::vector<std::string>{"bon 12 "});
    EXPECT_TRUE(decoupertexte("").empty());
}

TEST_F(Preparation, TextePrepareParMode) {
    parole.profil = PROFIL_READALOUD;
    struct Cas {
        int32_t imode;
        std::string texte, prepare;
        bool entier;
    };
    const std::vector<Cas> cas = {
        {4, "2+x", " deux   + x ", true},
        {5, "a ", "97 32 ", true},
        {6, "\xE9", "233 ", true},
        {1, "b 21", " b\x82  vingt et un  ", true},
        {0, "bon", "bon ", true},
        {3, "bon", "bon", true},
        {7, "bon", "bon", true},
        {3, std::string(512, 'a'), std::string(LONGUEURPREPAREE, 'a'), false},
        {5, std::string(171, 'a'), "", false},
        {5, std::string(170, 'a'), "", true},
        // Numbers in words past their own guard: the rest of the text is left out.
        {1, "77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77 77", "", false},
        {1, std::string(70, '7'), " " + std::string(70, '7') + " ", true},  // too long a number stays as it is
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.imode) + " " + c.texte.substr(0, 20));
        parole.reg.imode = c.imode;
        std::string prepare = "ancien";
        EXPECT_EQ(preparertexte(c.texte, prepare), c.entier);
        EXPECT_LE(prepare.size(), LONGUEURPREPAREE);
        if (!c.prepare.empty()) {
            EXPECT_EQ(prepare, c.prepare);
        }
    }
}

}  // namespace
