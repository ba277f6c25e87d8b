// The layer seen from a running program: start, exit paths, console
// conversions, scripted boxes and starts in test mode.
#include "harnais.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Sets only the program, its arguments and its standard input; a test that needs an environment,
// answers or a clipboard adds them to the returned case before running it.
harnais::Cas cas(std::vector<std::string> arguments, std::string entree = "") {
    harnais::Cas c;
    c.programme = "essai_plateforme";
    c.arguments = std::move(arguments);
    c.entree = std::move(entree);
    return c;
}

TEST(Programme, SortiesNormaleEtImmediate) {
    struct Cas { std::vector<std::string> args; int statut; std::string sortie; };
    const std::vector<Cas> table = {
        {{"normale", "0"}, 0, "sortie \xc3\xa0"},
        {{"normale", "3"}, 3, "sortie \xc3\xa0"},
        {{"immediate", "0"}, 0, ""},
        {{"immediate", "5"}, 5, ""},
    };
    for (const auto& t : table) {
        auto r = harnais::executer(cas(t.args));
        EXPECT_EQ(r.statut, t.statut) << t.args[0];
        EXPECT_EQ(r.sortie, t.sortie);
        // At least two records are required so that front and back are different ones; the fatal
        // check also keeps front from being called on an empty journal.
        ASSERT_GE(r.journal.size(), 2u);
        EXPECT_EQ(harnais::champ(r.journal.front(), "e"), "debut");
        EXPECT_EQ(harnais::champ(r.journal.front(), "p"), "essai_plateforme");
        EXPECT_EQ(harnais::champ(r.journal.front(), "t"), "0");
        EXPECT_EQ(harnais::champ(r.journal.back(), "e"), "fin");
        // Journal fields are compared as text, hence the conversion of the number.
        EXPECT_EQ(harnais::champ(r.journal.back(), "statut"), std::to_string(t.statut));
    }
}

TEST(Programme, ExceptionNonAttrapee) {
    // The last guard: a French line, the journal's end record and status 1.
    const auto r = harnais::executer(cas({"exception"}));
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, "erreur interne : essai d'exception\n");
    ASSERT_FALSE(r.journal.empty());
    EXPECT_EQ(harnais::champ(r.journal.back(), "e"), "fin");
    EXPECT_EQ(harnais::champ(r.journal.back(), "statut"), "1");
}

TEST(Programme, ArgumentsEnPageDeCode) {
    auto r = harnais::executer(cas({"args", "\xc3\xa9t\xc3\xa9", "\xce\xb4x", "\xe2\x82\xac", ""}));
    EXPECT_EQ(r.statut, 0);
    // In page 437 é is 82 and δ is EB, the euro is lacking and becomes 3F, and the empty argument
    // still gives a line of its own.
    EXPECT_EQ(r.sortie, "82 74 82\neb 78\n3f\n\n");
    ASSERT_FALSE(r.journal.empty());
    // The journal keeps the arguments in UTF-8 as they were given, so the euro survives here
    // although the program received a question mark.
    EXPECT_EQ(harnais::champ(r.journal.front(), "args"),
              "[\"args\",\"\xc3\xa9t\xc3\xa9\",\"\xce\xb4x\",\"\xe2\x82\xac\",\"\"]");

    auto c = cas({"args", "\xc3\xa9", "\xe2\x82\xac"});
    // The page changes the bytes for the same arguments: é becomes E9 instead of 82, and the euro
    // now has a code, 80.
    c.environnement["ESSAI_PAGE"] = "1252";
    r = harnais::executer(c);
    EXPECT_EQ(r.sortie, "e9\n80\n");
}

TEST(Programme, SortieVersUnTubeEnUtf8SansEchappement) {
    // Outside a terminal the bytes are only converted, controls included.
    auto r = harnais::executer(cas({"ecrire", "x", "a\x1b\x82\r\n"}));
    // The lone 82 in the argument is not UTF-8, so it counts as a byte of page 437 and comes out
    // as é, C3 A9.
    EXPECT_EQ(r.sortie, "a\x1b\xc3\xa9\r\n");
}

TEST(Programme, LectureDeLignes) {
    struct Cas { std::string entree; std::string maximum; std::string sortie; };
    // Each line read is shown as hexadecimal bytes in brackets. The bound counts characters of the
    // code page, not UTF-8 bytes: with 2, four à typed as eight bytes give 85 85 and the mark. A
    // CR right before LF is dropped and does not count, while one inside a line stays as 0d. The
    // row with a zero byte gives its length, since a plain literal would stop at that byte.
    const std::vector<Cas> table = {
        {"", "511", "fin\n"},
        {"\n", "511", "[]\nfin\n"},
        {"x*y\r\n", "511", "[78 2a 79]\nfin\n"},
        {"a\rb\n", "511", "[61 0d 62]\nfin\n"},
        {"sans fin", "511", "[73 61 6e 73 20 66 69 6e]\nfin\n"},
        {"\xc3\xa0\xce\xb4\xe2\x82\xac\n", "511", "[85 eb 3f]\nfin\n"},
        {"\x82t\x82\n", "511", "[82 74 82]\nfin\n"},
        // a line longer than the bound is marked "+" and not read further
        {"abc\nxy\n", "3", "[61 62 63]\n[78 79]\nfin\n"},
        {"abcdef\nxy\n", "3", "[61 62 63] +\nfin\n"},
        {"abcd", "3", "[61 62 63] +\nfin\n"},
        {"\xc3\xa0\xc3\xa0\xc3\xa0\xc3\xa0\n", "2", "[85 85] +\nfin\n"},
        {"\xc3\xa0\xc3\xa0\r\n\xc3\xa0\n", "2", "[85 85]\n[85]\nfin\n"},
        {std::string("a\0b\n", 4), "3", "[61 00 62]\nfin\n"},
    };
    for (const auto& t : table) {
        auto r = harnais::executer(cas({"lignes", t.maximum}, t.entree));
        EXPECT_EQ(r.sortie, t.sortie) << t.entree;
    }
    // A long line gives its first 511 characters; an endless input is not
    // waited to its end.
    std::string attendu = "[";
    // Only the first byte goes without a leading space, which matches the separators the program
    // prints.
    for (int i = 0; i < 511; ++i) attendu += i ? " 61" : "61";
    auto r = harnais::executer(cas({"lignes", "511"}, std::string(600, 'a') + "\nb\n"));
    EXPECT_EQ(r.sortie, attendu + "] +\nfin\n");
    auto zero = cas({"lignes", "4"});
    // This input has neither a line end nor an end of file, so the run can finish only if reading
    // stops at the bound of 4.
    zero.entreenative = "/dev/zero";
    zero.delaisecondes = 10;
    r = harnais::executer(zero);
    EXPECT_EQ(r.sortie, "[00 00 00 00] +\nfin\n");
}

TEST(Programme, MotsEntiersEtTouches) {
    struct Cas { std::string ordre; std::string entree; std::string sortie; };
    // Each letter of the order is one read on the same input: m a word, e an integer, t a key. A
    // failed integer consumes no part of the text, sign included, so the next word still finds
    // "-x". Values out of range stop at the 32-bit limits. A word leaves the line end after it
    // unread, which is why the next key is 10.
    const std::vector<Cas> table = {
        {"mem", "  un\t 42\n deux", "mot [75 6e]\nentier 42\nmot [64 65 75 78]\n"},
        {"eem", "-7 +8 x", "entier -7\nentier 8\nmot [78]\n"},
        {"em", " abc", "entier non\nmot [61 62 63]\n"},
        {"em", "-x", "entier non\nmot [2d 78]\n"},
        {"ee", "99999999999 -99999999999", "entier 2147483647\nentier -2147483648\n"},
        {"me", "", "mot non\nentier non\n"},
        {"ttt", "a\xc3\xa9", "touche 97\ntouche 130\ntouche -1\n"},
        {"mt", "mot\n", "mot [6d 6f 74]\ntouche 10\n"},
    };
    for (const auto& t : table) {
        auto r = harnais::executer(cas({"mots", t.ordre}, t.entree));
        EXPECT_EQ(r.sortie, t.sortie) << t.ordre << " " << t.entree;
    }
}

TEST(Programme, BoitesScripteesEtJournalisees) {
    auto c = cas({"boites", "q1", "ok", "q\xc3\xa9", "q3", "q4"});
    // The line starting with # is skipped, so four answers serve five boxes: non gives 7, the
    // empty line closes the ok box with 1, oui gives 6 and a gives 2. The last box finds no answer
    // left and gives 2, as for annuler.
    c.reponses = {"# en-t\xc3\xaate", "non", "", "oui", "a"};
    auto r = harnais::executer(c);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, "7\n1\n6\n2\n2\n");
    auto boites = r.evenements("boite");
    ASSERT_EQ(boites.size(), 5u);
    EXPECT_EQ(harnais::champ(boites[0], "boutons"), "ouinonannuler");
    EXPECT_EQ(harnais::champ(boites[1], "boutons"), "ok");
    EXPECT_EQ(harnais::champ(boites[1], "icone"), "");
    EXPECT_EQ(harnais::champ(boites[2], "texte"), "q\xc3\xa9");
    EXPECT_EQ(harnais::champ(boites[2], "titre"), "titre");
    EXPECT_EQ(harnais::champ(boites[4], "reponse"), "2");
    // Nothing of a box reaches standard output in test mode.
    EXPECT_EQ(r.erreurs, "");
}

TEST(Programme, HorlogeVirtuelle) {
    auto r = harnais::executer(cas({"attendre", "4000"}));
    auto m = r.evenements("marque");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(harnais::champ(m[0], "t"), "4000");
    // The end record reads 4000 as well, so the wait is the only thing in this run that moves the
    // clock.
    EXPECT_EQ(harnais::champ(r.journal.back(), "t"), "4000");
}

TEST(Programme, LancementSansAttenteNonExecuteEnEssai) {
    auto r = harnais::executer(cas({"lancer", "tabentry.exe"}));
    EXPECT_EQ(r.sortie, "33\n");
    auto l = r.evenements("lancement");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(harnais::champ(l[0], "argv"), "[\"tabentry.exe\"]");
    EXPECT_EQ(harnais::champ(l[0], "attente"), "false");
    EXPECT_EQ(harnais::champ(l[0], "resultat"), "33");

    // Not run even when the program exists.
    r = harnais::executer(cas({"lancer", "essai_plateforme fichier c:\\f.txt x"}));
    EXPECT_EQ(r.sortie, "33\n");
    // Had the program been started, its fichier order would have left this file, as the test with
    // waiting below shows.
    EXPECT_FALSE(r.fichier("c/f.txt"));
}

TEST(Programme, ExecutionAvecAttente) {
    // Found in the suite's folder, without its ".exe", and run.
    auto r = harnais::executer(cas({"executer", "essai_plateforme.exe fichier \"c:\\un fichier.txt\" \xc3\xa9t\xc3\xa9"}));
    // The printed number is the child's exit status, which is why the absent programs further down
    // give -1 and not 0.
    EXPECT_EQ(r.sortie, "0\n");
    // The quotes keep the name with a space as one argument, and drive c: is the folder c of the
    // run. The child wrote its argument été as page 437 bytes, 82 74 82.
    EXPECT_EQ(r.fichier("c/un fichier.txt"), "\x82t\x82");
    auto l = r.evenements("lancement");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(harnais::champ(l[0], "attente"), "true");
    EXPECT_EQ(harnais::champ(l[0], "resultat"), "0");
    // The child's records join the same journal.
    EXPECT_EQ(r.evenements("debut").size(), 2u);

    r = harnais::executer(cas({"executer", "essai_plateforme statut 4"}));
    EXPECT_EQ(r.sortie, "4\n");
    r = harnais::executer(cas({"executer", "programme_absent.exe"}));
    EXPECT_EQ(r.sortie, "-1\n");
    // A path from the root of the drive with no such program ends like an unknown name, with -1.
    r = harnais::executer(cas({"executer", "\\rq8\\tirlune\\forminput.exe"}));
    EXPECT_EQ(r.sortie, "-1\n");
}

TEST(Programme, PressePapiersDEssai) {
    // An absent file stands for a clipboard without text, which is a different case from an empty
    // string.
    struct Cas { std::optional<std::string> fichier; std::string valeur; std::string sortie; };
    // The clipboard bytes come through unchanged: the lone E9 is no UTF-8 and stays E9, and the
    // line end keeps both 0d and 0a.
    const std::vector<Cas> table = {
        {std::string("do r\xe9\r\nmi"), "", "texte [64 6f 20 72 e9 0d 0a 6d 69]\n"},
        {std::nullopt, "", "aucun texte\n"},
    };
    for (const auto& t : table) {
        auto c = cas({"pressepapiers"});
        c.pressepapiers = t.fichier;
        if (!t.valeur.empty()) c.environnement["OREILLE_PRESSEPAPIERS"] = t.valeur;
        auto r = harnais::executer(c);
        EXPECT_EQ(r.sortie, t.sortie);
    }
    // Emptying removes the text; the journal shows each step.
    auto c = cas({"pressepapiers", "vider"});
    c.pressepapiers = "abc";
    auto r = harnais::executer(c);
    EXPECT_EQ(r.sortie, "texte [61 62 63]\n");
    // The clipboard file lies beside the root folder of the run, not inside it, and emptying
    // deletes it rather than leaving it with no content.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(r.racine).parent_path() / "pressepapiers.txt"));
    auto p = r.evenements("pressepapiers");
    // Exactly four steps in this order: the text is read before the emptying, and the closing
    // comes last.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(harnais::champ(p[0], "op"), "ouvrir");
    EXPECT_EQ(harnais::champ(p[1], "op"), "lire");
    EXPECT_EQ(harnais::champ(p[1], "texte"), "abc");
    EXPECT_EQ(harnais::champ(p[2], "op"), "vider");
    EXPECT_EQ(harnais::champ(p[3], "op"), "fermer");
}

}  // namespace
