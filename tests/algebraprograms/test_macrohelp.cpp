// macrohelp end to end: the key of "\rq8\macro.prv" chooses the topics; the
// help on the help waits for one key read without echo on a terminal.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include "bancessai.h"
#include "harnais.h"

namespace {

// Runs macrohelp on request files and checks the help it prints, by line counts, by exact text and
// by how several words of one key combine. Most tests go through demander, which starts the
// program with plain input, and lignes, which cuts the output so that the topic begins at index 2,
// after this notice and the title. The help on the help pauses for a key, so the last test starts
// the program on a pseudo-terminal and follows it step by step: prompt, raw mode, key, rest of the
// text.
const std::string ENTETE = "vous pouvez entrer ?? pour avoir de l'aide sur l'aide\n";

// With nullopt no macro.prv is created, which is different from a file holding an empty request.
harnais::Resultat demander(const std::optional<std::string>& requete, const std::string& entree = "") {
    harnais::Cas cas;
    cas.programme = "macrohelp";
    if (requete) cas.fichiers["c/rq8/macro.prv"] = *requete;
    cas.entree = entree;
    return harnais::executer(cas);
}

// A final line end adds no empty line: "a\n" gives one line and "a\nb" gives two, while an empty
// text gives none.
std::vector<std::string> lignes(const std::string& texte) {
    std::vector<std::string> l;
    std::size_t d = 0;
    for (std::size_t f; (f = texte.find('\n', d)) != std::string::npos; d = f + 1)
        l.push_back(texte.substr(d, f - d));
    if (d < texte.size()) l.push_back(texte.substr(d));
    return l;
}

// Every selector with a request word that reaches it and its number of lines.
TEST(Macrohelp, NombreDeLignesDeChaqueSujet) {
    struct Cas {
        std::string mot;  // code page 437
        // Counts the topic's own lines, without the notice and the title; 0 means that the word
        // chooses nothing.
        std::size_t lignes;
    };
    // Literals such as "\x9C" "det" are split because a hexadecimal escape would otherwise swallow
    // the d and e that follow it.
    const std::vector<Cas> cas = {
        {"!", 17},        {"$", 8},          {"\x9C", 4},        {"&", 6},
        {"%", 3},         {":", 9},          {"'", 3},
        {"!c:x", 6},      {"!e:a+b", 7},     {"x!f:y", 8},       {"!i:2", 7},
        {"!l:a,b", 7},    {"!+", 7},         {"!-", 5},          {"!*", 7},
        {"!/", 3},        {"!.", 2},         {"!N", 5},          {"!Scal", 3},
        {"!VECT", 4},     {"!=", 1},         {"!Puis", 1},       {"!T:", 5},
        {"!R", 2},        {"!a", 2},
        {"!:|x", 4},      {"'>", 7},         {"$:<a", 5},        {"!det'=x", 5},
        {"!r\x82soudre::x", 4},
        {"!d", 7},        {"$\xEBx2", 6},    {"\x9C\xE6x", 6},   {"!r\x82soudre", 14},
        {"!RESOUDRE", 14}, {"!inverser", 10}, {"!d\x82river", 5}, {"$deriver", 5},
        {"!int\x82grer", 9}, {"!integrer", 9}, {"!pint\x82grer", 5}, {"!PINTEGRER", 5},
        {"!grad", 4},     {"$Div", 4},       {"!Rot", 3},        {"!delta", 5},
        {"!trace", 3},    {"!transpo", 3},   {"\x9C" "det", 4},  {"!module", 3},
        {"!min", 4},      {"!minabs", 4},    {"!max", 4},        {"!maxabs", 4},
        // words that choose nothing
        {"xyz", 0},       {"!D", 0},         {"!+x", 0},         {"!\x82", 0},
        {"!R\x90SOUDRE", 0},
    };
    for (const auto& c : cas) {
        auto r = demander("?" + c.mot);
        EXPECT_EQ(r.statut, 0) << c.mot;
        auto l = lignes(r.sortie);
        // Needed before the subtraction below: sizes are unsigned, so fewer than two lines would
        // wrap to a huge count.
        ASSERT_GE(l.size(), 2u) << c.mot;
        EXPECT_EQ(l[0] + "\n", ENTETE);
        EXPECT_EQ(l.size() - 2, c.lignes) << c.mot << "\n" << r.sortie;
    }
}

TEST(Macrohelp, SujetsCites) {
    const std::string det =
        "syntaxe !det:mat où mat est une matrice carrée\n"
        "l'application det calcule le déterminant d'une matrice à coefficients numériques ou "
        "formels\n"
        "le calcul est limité aux matrices 2 2 et 3 3\n"
        "exemple !det:3;3;a,0,0,b,cos(t),-sin(t),c,sin(t),cos(t) donne le résultat "
        "a*cos(t)2+a*sin(t)2\n";
    auto r = demander("?!det");
    EXPECT_EQ(r.sortie, ENTETE + "aide sur la commande !det\n" + det);
    // A line end left by the writer is no part of the key.
    EXPECT_EQ(demander("?!det\r\n").sortie, r.sortie);
    // The same topic is reached through another first character; only the title changes, and it
    // shows the byte 9C converted to £.
    EXPECT_EQ(demander("?\x9C" "det").sortie, ENTETE + "aide sur la commande £det\n" + det);
    // Text before the question mark is not part of the key, so the title shows $det alone.
    EXPECT_EQ(demander("macro ?$det").sortie, ENTETE + "aide sur la commande $det\n" + det);

    r = demander("?!");
    auto l = lignes(r.sortie);
    // The 17 topic lines of "!" plus the notice and the title.
    ASSERT_EQ(l.size(), 19u);
    EXPECT_EQ(l[1], "aide sur la commande !");
    EXPECT_EQ(l[2], "liste des commandes du type ! : ");
    EXPECT_EQ(l[3], "! != !+ !- !* !/ !n avec n entier");
    EXPECT_EQ(l[4], "!a !c: !d !e: !f: !i: !l: !t: !r");
    EXPECT_EQ(l[5], "!inverser !résoudre !trace !transpo !det !module !min !max !minabs !maxabs");
    EXPECT_EQ(l[6], "!puis ou != !scal ou !. !vect ou !* !Grad !div !Rot !delta !GRAD !Div !Delta");

    // The copy topic under both of its names.
    auto puis = lignes(demander("?!puis").sortie), egal = lignes(demander("?!=").sortie);
    ASSERT_EQ(puis.size(), 3u);
    ASSERT_EQ(egal.size(), 3u);
    // Index 2 is the topic line; the titles at index 1 differ because they repeat the key.
    EXPECT_EQ(puis[2], egal[2]);
}

TEST(Macrohelp, MotsDeLaCle) {
    // Takes the expected topic from the program itself, by asking for the word alone. This test
    // therefore checks how topics combine, not what they say.
    const auto seul = [](const std::string& mot) {
        auto l = lignes(demander("?" + mot).sortie);
        return std::vector<std::string>(l.begin() + 2, l.end());
    };
    // Joins topics in the order given; an empty list yields no lines, as expected for a key that
    // chooses nothing.
    const auto suite = [](std::initializer_list<std::vector<std::string>> sujets) {
        std::vector<std::string> t;
        for (const auto& s : sujets) t.insert(t.end(), s.begin(), s.end());
        return t;
    };
    struct Cas {
        std::string requete;
        std::vector<std::string> sujets;
    };
    const std::vector<Cas> cas = {
        // two words, two topics
        {"?!c:x !det", suite({seul("!c:x"), seul("!det")})},
        // group B ends the walk: the second word is not looked at
        {"?:a+2x:>x $\xEBx2", seul(":>")},
        {"?!det :>x !min", suite({seul("!det"), seul(":>")})},
        // a word chosen by groups A and C prints both
        {"?!c:\xEBx", suite({seul("!c:x"), seul("$\xEBx2")})},
        {"?!=  !det", suite({seul("!="), seul("!det")})},
        // a whole key only when it is the whole key
        {"?! !", suite({})},
        {"?xyz", suite({})},
    };
    for (const auto& c : cas) {
        auto l = lignes(demander(c.requete).sortie);
        // Stops here if the notice or title is absent, as begin() + 2 would then lie past the end.
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(l.begin() + 2, l.end()), c.sujets) << c.requete;
    }
}

TEST(Macrohelp, SansCleOuSansFichier) {
    // Without a question mark the key is empty, so the title ends right after "commande " and no
    // topic follows.
    auto r = demander("!det");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, ENTETE + "aide sur la commande \n");
    // A file that cannot be opened gives the same output and status as an empty key; only the
    // error stream tells them apart.
    r = demander(std::nullopt);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, ENTETE + "aide sur la commande \n");
    EXPECT_EQ(r.erreurs, "impossible d'ouvrir \\rq8\\macro.prv en lecture\n");
    EXPECT_TRUE(r.evenements("fichier").empty());
}

TEST(Macrohelp, AideSurLAideSansTerminal) {
    // The key comes from the input, or is not waited for at its end.
    for (const std::string entree : {"x", ""}) {
        auto r = demander("??", entree);
        EXPECT_EQ(r.statut, 0);
        auto l = lignes(r.sortie);
        // This help replaces the usual notice and title, so its own text begins at index 0.
        ASSERT_EQ(l.size(), 18u) << r.sortie;
        EXPECT_EQ(l[0], "aide sur l'aide en ligne");
        // The prompt takes a whole line here, whether a key was read or the input had ended.
        EXPECT_EQ(l[8], "<touche> pour poursuivre?");
        EXPECT_EQ(l[9], "exemples de macro-commande :");
        EXPECT_EQ(l[17],
                  "au début de chaque exécution de macro, la liste des données est initialisée pour "
                  "éviter des confusions");
    }
}

// The monotonic clock keeps the time limits right even if the system time is changed during the
// test.
long long maintenantms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Reads the terminal for `delai` ms or until `motif` shows.
bool lireterminal(int maitre, std::string& vu, const std::string& motif, long long delai) {
    const long long limite = maintenantms() + delai;
    // Looks through all the text gathered so far, so a motif already in vu returns at once. An
    // empty motif means reading until the terminal closes.
    while (motif.empty() || vu.find(motif) == std::string::npos) {
        // The remaining time is worked out again on each pass, so output arriving in small parts
        // cannot extend the total delay.
        const long long reste = limite - maintenantms();
        if (reste <= 0) return false;
        pollfd p{maitre, POLLIN, 0};
        // A timeout or an interrupted wait goes back to the check of the limit, which decides
        // whether to give up.
        if (poll(&p, 1, static_cast<int>(reste)) <= 0) continue;
        char t[4096];
        const ssize_t n = read(maitre, t, sizeof t);
        // On Linux, reading the master side fails once the program has closed its terminal, so an
        // error counts as the end of output like a zero. That is success only when no motif was
        // wanted.
        if (n <= 0) return motif.empty();
        vu.append(t, static_cast<std::size_t>(n));
    }
    return true;
}

TEST(Macrohelp, AideSurLAideAttendUneToucheSansEcho) {
    const harnais::Dossiertemporaire temporaire("oreille-macrohelp");
    harnais::ecrirebrut(temporaire.chemin / "c" / "rq8" / "macro.prv", "??");
    std::vector<std::string> env = harnais::environnementsansoreille();
    env.push_back("OREILLE_MODE=essai");
    env.push_back("OREILLE_RACINE=" + temporaire.chemin.string());
    std::vector<std::string> arguments = {harnais::dossierprogrammes() + "/macrohelp"};
    // The argument and environment arrays are ready before the fork, leaving the child nothing to
    // do but execve.
    std::vector<char*> av = harnais::pointeurs(arguments);
    std::vector<char*> ev = harnais::pointeurs(env);
    int maitre = -1;
    // The child gets the new terminal as its standard input, output and error; the parent reads
    // and writes through maitre.
    const pid_t pid = forkpty(&maitre, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Returns only on failure; _exit then ends the child without running the test program's
        // exit handlers, and the status check below sees 127.
        execve(av[0], av.data(), ev.data());
        _exit(127);
    }
    std::string vu;
    EXPECT_TRUE(lireterminal(maitre, vu, "<touche> pour poursuivre?", 10000)) << vu;
    // The program waits: keys without echo, and nothing more on the screen.
    bool brut = false;
    // The prompt can become visible before the terminal mode changes, so the mode is polled for up
    // to 5 seconds.
    for (long long limite = maintenantms() + 5000; !brut && maintenantms() < limite;) {
        termios t{};
        brut = tcgetattr(maitre, &t) == 0 && !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO);
        // The byte 01 is not expected in the help, so the call serves as a 5 ms pause that still
        // collects output.
        if (!brut) lireterminal(maitre, vu, "\x01", 5);
    }
    EXPECT_TRUE(brut);
    // Leaves 200 ms for text that would wrongly appear before a key is pressed.
    lireterminal(maitre, vu, "\x01", 200);
    EXPECT_EQ(vu.find("exemples"), std::string::npos) << vu;
    // With WNOHANG, 0 means that the child exists and has not ended, so it is still waiting.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0);

    // One byte without a line end is enough, since the terminal is no longer in line mode.
    ASSERT_EQ(write(maitre, "#", 1), 1);
    // Reads to the end of the output before waitpid, so the program cannot block on a full
    // terminal buffer.
    EXPECT_TRUE(lireterminal(maitre, vu, "", 10000));
    int etat = 0;
    waitpid(pid, &etat, 0);
    close(maitre);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    const std::size_t pause = vu.find("<touche> pour poursuivre?");
    ASSERT_NE(pause, std::string::npos);
    // 25 is the length of the prompt, so apres holds only what was shown after it.
    const std::string apres = vu.substr(pause + 25);
    EXPECT_EQ(apres.find('#'), std::string::npos) << apres;  // not echoed
    EXPECT_NE(apres.find("exemples de macro-commande :"), std::string::npos);
    EXPECT_NE(apres.find("pour éviter des confusions"), std::string::npos);
}

}  // namespace
