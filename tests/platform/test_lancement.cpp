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
    EXPECT_TRUE(lirefichierbinaire("resultat.txt", lu, SIZE_MAX));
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
    // A write replaces the file's bytes as they are, and needs the clipboard
    // open; with no file named nothing can be written.
    ASSERT_TRUE(pressepapiersecrire("do r\xe9\r\n"));
    EXPECT_EQ(lire(base / "pp.txt"), "do r\xe9\r\n");
    pressepapiersfermer();
    EXPECT_FALSE(pressepapiersecrire("y"));
    EXPECT_EQ(lire(base / "pp.txt"), "do r\xe9\r\n");
    for (const char* valeur : {"-", ""}) {
        setenv("OREILLE_PRESSEPAPIERS", valeur, 1);
        interne::relirereglages();
        pressepapiersouvrir();
        EXPECT_FALSE(pressepapiersecrire("y")) << valeur;
        pressepapiersfermer();
    }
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
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "ESSAI_TEXTE", "ESSAI_ATTENTE", "ESSAI_COPIE"}) unsetenv(v);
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

// The text goes to the tool's standard input as UTF-8 with LF line ends; a
// tool that fails, or none, is a write that did not happen.
TEST_F(PressePapiersReel, EcritureEnUtf8) {
    const std::string texte = "do r\xe9\r\nmi\n\x80";
    const std::string attendu = "do r\xc3\xa9\nmi\n\xe2\x82\xac";
    struct Cas { std::vector<const char*> outils; bool wayland; };
    const std::vector<Cas> table = {{{"xclip"}, false}, {{"xsel"}, false}, {{"wl-paste", "wl-copy"}, true}};
    for (const auto& c : table) {
        std::filesystem::remove_all(base / "outils");
        std::filesystem::create_directories(base / "outils");
        for (const char* o : c.outils) outil(o);
        if (c.wayland) setenv("WAYLAND_DISPLAY", "wayland-9", 1);
        const std::filesystem::path copie = base / "copie.txt";
        std::filesystem::remove(copie);
        setenv("ESSAI_COPIE", copie.c_str(), 1);
        ASSERT_TRUE(pressepapiersouvrir()) << c.outils[0];
        EXPECT_TRUE(pressepapiersecrire(texte)) << c.outils[0];
        EXPECT_EQ(lire(copie), attendu) << c.outils[0];
        // The tool reports a failure.
        setenv("ESSAI_COPIE", (base / "absent/copie.txt").c_str(), 1);
        EXPECT_FALSE(pressepapiersecrire(texte)) << c.outils[0];
        pressepapiersfermer();
        unsetenv("WAYLAND_DISPLAY");
    }
    std::filesystem::remove_all(base / "outils");
    pressepapiersouvrir();
    EXPECT_FALSE(pressepapiersecrire(texte));
    pressepapiersfermer();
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

// What a started program writes to a FIFO, read until it closes it (at most
// ten seconds of waiting for each piece).
std::string lirefifo(const std::filesystem::path& tube) {
    int fd = open(tube.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return "";
    std::string lu;
    for (int tours = 0; tours < 1000; ++tours) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        char tampon[256];
        ssize_t n = read(fd, tampon, sizeof tampon);
        if (n > 0) lu.append(tampon, static_cast<std::size_t>(n));
        else if (n == 0 && (p.revents & POLLHUP)) break;
    }
    close(fd);
    return lu;
}

// The desktop's opener gets the mapped path as its one argument: nothing of
// the name is read by a shell, and a name like an option stays a path.
TEST_F(Lancement, DocumentOuvertCommeUnSeulArgument) {
    std::filesystem::create_directories(base / "outils");
    std::filesystem::copy_file(programme, base / "outils/xdg-open");
    setenv("PATH", (base / "outils").string().c_str(), 1);
    const std::filesystem::path tube = base / "tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    setenv("ESSAI_OUVREUR", tube.c_str(), 1);
    poser(racine / "c/rq8/mes notes;$(rm -rf x)|y.txt", "notes");
    struct Cas { std::string document; std::filesystem::path natif; };
    const std::vector<Cas> cas = {
        {"C:\\RQ8\\mes notes;$(rm -rf x)|y.txt", racine / "c/rq8/mes notes;$(rm -rf x)|y.txt"},
        {"-x.doc", base / "courant" / "-x.doc"},
    };
    poser(base / "courant" / "-x.doc", "lettre");
    for (const auto& c : cas) {
        banc->oublierjournal();
        ASSERT_EQ(ouvrirdocument(c.document), 33) << c.document;
        EXPECT_EQ(lirefifo(tube), "1\n" + c.natif.string() + "\n") << c.document;
        const auto l = banc->enregistrements("lancement");
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(harnais::champ(l[0], "document"), c.document);
        EXPECT_EQ(harnais::champ(l[0], "resultat"), "33");
        EXPECT_EQ(harnais::champ(l[0], "attente"), "false");
    }
    unsetenv("ESSAI_OUVREUR");
    // A document that does not exist is not handed to the opener; without the
    // opener nothing starts.
    EXPECT_EQ(ouvrirdocument("absent.txt"), 2);
    EXPECT_EQ(ouvrirdocument(""), 2);
    setenv("PATH", "/nulle/part", 1);
    EXPECT_EQ(ouvrirdocument("-x.doc"), 0);
}

TEST_F(Lancement, DocumentEnModeEssai) {
    setenv("OREILLE_MODE", "essai", 1);
    interne::relirereglages();
    poser(racine / "c/konet/lettre.doc", "lettre");
    EXPECT_EQ(ouvrirdocument("c:\\konet\\Lettre.DOC"), 33);
    EXPECT_EQ(ouvrirdocument("c:\\konet\\autre.doc"), 2);
    const auto l = banc->enregistrements("lancement");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(harnais::champ(l[0], "argv"),
              "[\"xdg-open\",\"" + (racine / "c/konet/lettre.doc").string() + "\"]");
    EXPECT_EQ(harnais::champ(l[0], "document"), "c:\\konet\\Lettre.DOC");
    EXPECT_EQ(harnais::champ(l[1], "resultat"), "2");
}

}  // namespace
