// Command-line splitting, program search and real starts (detached, waited
// for, foreground prompt), and the clipboard's test backend in-process.
#include "environnement_essai.h"
#include "harnais.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

TEST(Lignecommande, ReglesWindows) {
    using V = std::vector<std::string>;
    struct Cas { std::string ligne; V arguments; };
    const std::vector<Cas> table = {
        {"", {}},
        {"  \t ", {}},
        {"tabentry.exe", {"tabentry.exe"}},
        {"  prog  a   b\tc  ", {"prog", "a", "b", "c"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \"\"", {"prog", ""}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog a\\\\b", {"prog", "a\\\\b"}},
        {"prog a\\\"b", {"prog", "a\"b"}},
        {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
        {"prog \"a\"\"b\"", {"prog", "a\"b"}},
        {"prog \"non ferm\xe9", {"prog", "non ferm\xe9"}},
        {"\"c:\\program files\\x.exe\" arg", {"c:\\program files\\x.exe", "arg"}},
        {"c:\\rq8\\tirlune\\ferlanc.exe", {"c:\\rq8\\tirlune\\ferlanc.exe"}},
        {"\"c:\\dossier\\\" suite", {"c:\\dossier\\", "suite"}},
    };
    for (const auto& t : table) EXPECT_EQ(decouperlignecommande(t.ligne), t.arguments) << t.ligne;
}

class Lancement : public EnvironnementEssai {
protected:
    std::string programme = harnais::dossierprogrammes() + "/essai_plateforme";
    std::string ancienpath;

    void SetUp() override {
        EnvironnementEssai::SetUp();
        unsetenv("OREILLE_MODE");  // real starts
        interne::relirereglages();
        const char* p = std::getenv("PATH");
        ancienpath = p ? p : "";
    }
    void TearDown() override {
        setenv("PATH", ancienpath.c_str(), 1);
        EnvironnementEssai::TearDown();
    }
};

TEST_F(Lancement, DetacheSansZombie) {
    std::filesystem::path tube = base / "tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    int32_t r = lancerprogramme(programme + " fichier " + tube.string() + " \"bonjour \x82\"");
    ASSERT_EQ(r, 33);
    // The intermediate process is already reaped; the program is no child of ours.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // What the program writes comes through the pipe; no wait beyond its arrival.
    int fd = open(tube.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::string lu;
    for (int tours = 0; tours < 1000; ++tours) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        char tampon[64];
        ssize_t n = read(fd, tampon, sizeof tampon);
        if (n > 0) lu.append(tampon, static_cast<std::size_t>(n));
        else if (n == 0 && (p.revents & POLLHUP)) break;
    }
    close(fd);
    EXPECT_EQ(lu, "bonjour \x82");
    // The started program writes to the same journal, in its own records.
    const std::vector<std::string> lancements = banc->enregistrements("lancement");
    ASSERT_EQ(lancements.size(), 1u);
    EXPECT_EQ(harnais::champ(lancements[0], "p"), "");
    EXPECT_EQ(harnais::champ(lancements[0], "resultat"), "33");
    EXPECT_EQ(harnais::champ(lancements[0], "attente"), "false");
}

TEST_F(Lancement, IntrouvableOuVide) {
    EXPECT_EQ(lancerprogramme("programme_absent_de_partout"), 2);
    EXPECT_EQ(lancerprogramme("\\konet\\clipres.exe"), 2);
    EXPECT_EQ(lancerprogramme(""), 2);
    EXPECT_EQ(executerprogramme(""), -1);
    EXPECT_FALSE(programmetrouvable(""));
    // A file that is not executable is not a program.
    poser(racine / "c/konet/clipres.exe", "texte");
    EXPECT_FALSE(programmetrouvable("c:\\konet\\clipres.exe"));
}

TEST_F(Lancement, RecherchePathEtSuffixes) {
    std::filesystem::create_directories(base / "outils");
    std::filesystem::copy_file(programme, base / "outils/outil");
    setenv("PATH", ("/nulle/part::" + (base / "outils").string()).c_str(), 1);
    EXPECT_TRUE(programmetrouvable("outil"));
    EXPECT_TRUE(programmetrouvable("outil.EXE"));
    EXPECT_TRUE(programmetrouvable("outil.bat"));
    EXPECT_FALSE(programmetrouvable("outil.txt"));
    EXPECT_FALSE(programmetrouvable("OUTIL"));
    EXPECT_EQ(executerprogramme("outil.com statut 7"), 7);
    EXPECT_EQ(interne::trouverprogramme("outil.exe"), (base / "outils/outil").string());

    // Through the path mapping, with the case ignored.
    std::filesystem::create_directories(racine / "c/rq8/tirlune");
    std::filesystem::copy_file(programme, racine / "c/rq8/tirlune/forminput");
    EXPECT_EQ(executerprogramme("C:\\RQ8\\TIRLUNE\\forminput.exe statut 3"), 3);
    EXPECT_EQ(interne::trouverprogramme("\\..\\c\\rq8\\tirlune\\forminput.exe"), "");
    setenv("OREILLE_LECTEUR", "c", 1);
    interne::relirereglages();
    EXPECT_EQ(interne::trouverprogramme("\\rq8\\tirlune\\forminput.exe"),
              (racine / "c/rq8/tirlune/forminput").string());
}

TEST_F(Lancement, InviteAuPremierPlanSansAffichage) {
    // Without a display a prompt program takes this terminal and is waited for.
    std::filesystem::create_directories(base / "outils");
    std::filesystem::copy_file(programme, base / "outils/tabentry");
    setenv("PATH", (base / "outils").string().c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(lancerprogramme("tabentry.exe fichier resultat.txt fait"), 33);
    std::string lu;
    EXPECT_TRUE(lirefichierbinaire("resultat.txt", lu));
    EXPECT_EQ(lu, "fait");
}

TEST_F(Lancement, PressePapiersVerrouille) {
    setenv("OREILLE_MODE", "essai", 1);
    setenv("OREILLE_PRESSEPAPIERS", "-", 1);
    interne::relirereglages();
    std::string t = "avant";
    EXPECT_FALSE(pressepapiersouvrir());
    EXPECT_FALSE(pressepapierslire(t));
    EXPECT_EQ(t, "avant");
    pressepapiersfermer();
    setenv("OREILLE_PRESSEPAPIERS", (base / "pp.txt").c_str(), 1);
    interne::relirereglages();
    poser(base / "pp.txt", "x");
    EXPECT_FALSE(pressepapierslire(t));  // not open yet
    ASSERT_TRUE(pressepapiersouvrir());
    EXPECT_TRUE(pressepapierslire(t));
    EXPECT_EQ(t, "x");
    pressepapiersvider();
    EXPECT_FALSE(pressepapierslire(t));
    pressepapiersfermer();
}

class PressePapiersReel : public Lancement {
protected:
    void SetUp() override {
        Lancement::SetUp();
        std::filesystem::create_directories(base / "outils");
        setenv("PATH", (base / "outils").string().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("DISPLAY", ":99", 1);
    }
    void TearDown() override {
        for (const char* v : {"DISPLAY", "ESSAI_TEXTE", "ESSAI_ATTENTE"}) unsetenv(v);
        Lancement::TearDown();
    }
    void outil(const char* nom) { std::filesystem::copy_file(programme, base / "outils" / nom); }
};

TEST_F(PressePapiersReel, SansOutilNiAffichage) {
    EXPECT_FALSE(pressepapiersouvrir());
    outil("xclip");
    unsetenv("DISPLAY");
    EXPECT_FALSE(pressepapiersouvrir());
}

TEST_F(PressePapiersReel, TexteEn1252AvecCrLf) {
    for (const char* nom : {"xclip", "xsel"}) {
        std::filesystem::remove_all(base / "outils");
        std::filesystem::create_directories(base / "outils");
        outil(nom);
        setenv("ESSAI_TEXTE", "do r\xe9\nmi\r\n\x80\n", 1);
        ASSERT_TRUE(pressepapiersouvrir()) << nom;
        std::string t;
        ASSERT_TRUE(pressepapierslire(t));
        EXPECT_EQ(t, "do r\xe9\r\nmi\r\n\x80\r\n") << nom;
        pressepapiersvider();
        pressepapiersfermer();
        // No text: nothing read.
        unsetenv("ESSAI_TEXTE");
        ASSERT_TRUE(pressepapiersouvrir());
        t = "avant";
        EXPECT_FALSE(pressepapierslire(t));
        EXPECT_EQ(t, "avant");
        pressepapiersfermer();
    }
}

TEST(Capture, LimiteDeTempsEtSortieBornee) {
    std::string sortie;
    const std::string p = harnais::dossierprogrammes() + "/essai_plateforme";
    EXPECT_EQ(interne::executercapture({p, "ecrire", "x", "abcdef"}, "", sortie, 3, 5000), 0);
    EXPECT_EQ(sortie, "abc");
    // Reads standard input given to it.
    EXPECT_EQ(interne::executercapture({p, "lignes", "10"}, "un\ndeux\n", sortie, 1000, 5000), 0);
    EXPECT_EQ(sortie, "[75 6e]\n[64 65 75 78]\nfin\n");
    EXPECT_EQ(interne::executercapture({"/chemin/absent"}, "", sortie, 10, 1000), -1);
    // A helper that ignores a large input and ends: its output is still taken.
    EXPECT_EQ(interne::executercapture({p, "ecrire", "x", "fini"}, std::string(1 << 20, 'z'), sortie, 100, 5000), 0);
    EXPECT_EQ(sortie, "fini");
}

TEST_F(Lancement, CaptureArreteeParLaLimite) {
    // A helper that hangs is killed at the limit.
    std::string sortie;
    EXPECT_EQ(interne::executercapture({programme, "attendre", "60000"}, "", sortie, 10, 200), -1);
}

}  // namespace
