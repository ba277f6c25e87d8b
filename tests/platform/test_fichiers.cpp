// The guarded open of every file: a FIFO, a device, a folder, or a link to
// one, is refused without blocking, for reading and for writing, while a link
// to a regular file is followed; whole-file reads are bounded.
#include "appareils.h"
#include "environnement_essai.h"

#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs `operation` in a child process and gives its answer; none when the
// child has not answered within 5 seconds (it hung, and is killed).
std::optional<bool> enfant(const std::function<bool()>& operation) {
    int tube[2];
    if (pipe(tube) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(tube[0]);
        const char c = operation() ? '1' : '0';
        if (write(tube[1], &c, 1) != 1) _exit(2);
        _exit(0);
    }
    close(tube[1]);
    std::optional<bool> reponse;
    pollfd p{tube[0], POLLIN, 0};
    char c = 0;
    if (pid > 0 && poll(&p, 1, 5000) == 1 && read(tube[0], &c, 1) == 1) reponse = c == '1';
    close(tube[0]);
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return reponse;
}

// Sets or clears the append-only flag of a file; false where the file
// system or the rights do not allow it.
bool ajoutseul(const fs::path& p, bool mettre) {
    const int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int drapeaux = 0;
    bool bon = ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0;
    if (bon) {
        drapeaux = mettre ? drapeaux | FS_APPEND_FL : drapeaux & ~FS_APPEND_FL;
        bon = ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
    }
    close(fd);
    return bon;
}

// The names of a folder, sorted.
std::vector<std::string> noms(const fs::path& dossier) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(dossier)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// Empties the current folder, which stays the same folder.
void vider(const fs::path& dossier) {
    for (const auto& e : fs::directory_iterator(dossier)) fs::remove_all(e.path());
}

using Fichiers = EnvironnementEssai;

TEST_F(Fichiers, NonReguliersRefusesSansBlocage) {
    const fs::path courant = base / "courant";
    ASSERT_EQ(mkfifo((courant / "tube").c_str(), 0600), 0);
    // A FIFO with both ends open here: a read would wait for data, a write
    // would go through.
    ASSERT_EQ(mkfifo((courant / "ouvert").c_str(), 0600), 0);
    const int lecteur = open((courant / "ouvert").c_str(), O_RDONLY | O_NONBLOCK);
    const int ecrivain = open((courant / "ouvert").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(lecteur, 0);
    ASSERT_GE(ecrivain, 0);
    fs::create_symlink("/dev/zero", courant / "zero");
    fs::create_symlink("/dev/null", courant / "nul");
    fs::create_symlink("tube", courant / "lien");
    fs::create_directory(courant / "dossier");

    using Operation = std::function<bool(const std::string&)>;
    // Each gives true when the file was refused and the buffer left as it was.
    auto lecture = [](bool (*f)(const std::string&, std::string&, std::size_t)) -> Operation {
        return [f](const std::string& nom) {
            std::string contenu = "intact";
            return !f(nom, contenu, 100) && contenu == "intact";
        };
    };
    const std::vector<std::pair<std::string, Operation>> operations = {
        {"lirefichiertexte", lecture(lirefichiertexte)},
        {"lirefichierbinaire", lecture(lirefichierbinaire)},
        {"lirefichiertexteentier", lecture(lirefichiertexteentier)},
        {"lirefichierbinaireentier", lecture(lirefichierbinaireentier)},
        {"lirepartietexte",
         [](const std::string& nom) {
             std::string contenu = "intact";
             return !lirepartietexte(nom, 0, 100, contenu) && contenu == "intact";
         }},
        {"ecrirefichiertexte", [](const std::string& nom) { return !ecrirefichiertexte(nom, "x"); }},
        {"ecrirefichierbinaire", [](const std::string& nom) { return !ecrirefichierbinaire(nom, "x"); }},
        {"ajouterfichierbinaire", [](const std::string& nom) { return !ajouterfichierbinaire(nom, "x"); }},
        {"remplacerfichier",
         [](const std::string& nom) { return remplacerfichier(nom, "x") == ECRITURE_NONOUVERTE; }},
        {"ecriturepossible",
         [](const std::string& nom) { return ecriturepossible(nom) == ECRITURE_NONOUVERTE; }},
        {"jouerson", [](const std::string& nom) { return !jouerson(nom, true); }},
        {"fichierexiste", [](const std::string& nom) { return !fichierexiste(nom); }},
        {"mediaouvrir",
         [](const std::string& nom) {
             int32_t erreur = 0;
             return mediaouvrir("waveaudio", nom, &erreur) == 0 && erreur == appareils::MEDIA_FICHIER_INTROUVABLE;
         }},
    };
    for (const char* nom : {"tube", "ouvert", "zero", "nul", "lien", "dossier"})
        for (const auto& [operation, f] : operations)
            EXPECT_EQ(enfant([&f = f, nom] { return f(nom); }), true) << operation << " " << nom;

    // Nothing went into the open FIFO, and every name is what it was.
    char c;
    EXPECT_EQ(read(lecteur, &c, 1), -1);
    EXPECT_EQ(errno, EAGAIN);
    close(lecteur);
    close(ecrivain);
    EXPECT_TRUE(fs::is_fifo(courant / "tube"));
    EXPECT_TRUE(fs::is_symlink(courant / "zero"));
    EXPECT_TRUE(fs::is_directory(courant / "dossier"));
}

TEST_F(Fichiers, EcritureEchoueeGardeLAncienFichier) {
    // A write that fails once its file is open (a file-size limit of 0 stands
    // for a full disk) gives false and leaves the old file whole, with no
    // temporary file beside it; appends stay appends.
    const fs::path courant = base / "courant";
    const std::string ancien(5000, 'a');
    poser(courant / "f.prv", ancien);
    fs::permissions(courant / "f.prv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto plein = [](const std::function<bool()>& ecriture) {
        return enfant([&] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit zero{0, 0};
            setrlimit(RLIMIT_FSIZE, &zero);
            return ecriture();
        });
    };
    EXPECT_EQ(plein([] { return ecrirefichiertexte("f.prv", "nouveau"); }), false);
    EXPECT_EQ(plein([] { return ecrirefichierbinaire("f.prv", std::string(100000, 'b')); }), false);
    EXPECT_EQ(plein([] { return ajouterfichierbinaire("f.prv", "z"); }), false);
    // Told apart from a file that cannot be opened.
    EXPECT_EQ(plein([] { return remplacerfichier("f.prv", "nouveau") == ECRITURE_ECHOUEE; }), true);
    EXPECT_EQ(lire(courant / "f.prv"), ancien);
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(courant)) noms.push_back(e.path().filename().string());
    EXPECT_EQ(noms, std::vector<std::string>{"f.prv"});

    // A write that succeeds replaces the content and keeps the permissions.
    ASSERT_EQ(remplacerfichier("f.prv", "vieux"), ECRITURE_FAITE);
    ASSERT_TRUE(ecrirefichiertexte("f.prv", "neuf"));
    EXPECT_EQ(lire(courant / "f.prv"), "neuf");
    EXPECT_EQ(fs::status(courant / "f.prv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ajouterfichierbinaire("f.prv", "!"));
    EXPECT_EQ(lire(courant / "f.prv"), "neuf!");
}

TEST_F(Fichiers, UnGroupeEstEcritEntierOuPasDuTout) {
    // Three files that belong together, one of them new: a failure at any
    // step, of any of them, leaves every one as it was (the new one still
    // missing) and nothing beside them; the result says which failed, and how.
    const fs::path courant = base / "courant";
    const std::vector<Remplacement> groupe = {{"a.prv", "neuf a"}, {"n.prv", "neuf n"}, {"b.prv", "neuf b"}};
    struct Cas {
        std::string nom;
        std::function<bool()> preparer;  // false: the case cannot be made here
        bool plein;                      // a file-size limit of 0
        int resultat;
        std::size_t echec;
    };
    const std::vector<Cas> table = {
        {"disque plein", [] { return true; }, true, ECRITURE_ECHOUEE, 0},
        {"b un dossier",
         [&] { return fs::remove(courant / "b.prv") && fs::create_directory(courant / "b.prv"); }, false,
         ECRITURE_NONOUVERTE, 2},
        {"n un lien pendant", [&] { fs::create_symlink("absent/n.prv", courant / "n.prv"); return true; }, false,
         ECRITURE_NONOUVERTE, 1},
        // Written out, then b cannot be replaced: a and n are undone.
        {"b en ajout seul", [&] { return ajoutseul(courant / "b.prv", true); }, false, ECRITURE_ECHOUEE, 2},
    };
    for (const Cas& c : table) {
        vider(courant);
        poser(courant / "a.prv", "vieux a");
        poser(courant / "b.prv", "vieux b");
        if (!c.preparer()) {
            std::cout << "[ SKIPPED  ] " << c.nom << ": cannot be laid out here\n";
            continue;
        }
        const std::vector<std::string> avant = noms(courant);
        const auto b = fs::is_regular_file(courant / "b.prv") ? std::optional(lire(courant / "b.prv")) : std::nullopt;
        const auto reponse = enfant([&] {
            if (c.plein) {
                signal(SIGXFSZ, SIG_IGN);
                const rlimit zero{0, 0};
                setrlimit(RLIMIT_FSIZE, &zero);
            }
            std::size_t echec = 99;
            return remplacerfichiers(groupe, &echec) == c.resultat && echec == c.echec;
        });
        ajoutseul(courant / "b.prv", false);
        EXPECT_EQ(reponse, true) << c.nom;
        EXPECT_EQ(lire(courant / "a.prv"), "vieux a") << c.nom;
        if (b) {
            EXPECT_EQ(lire(courant / "b.prv"), *b) << c.nom;
        }
        EXPECT_EQ(noms(courant), avant) << c.nom;
    }

    // Written whole: each file replaced, an old one keeping its permissions
    // and (for a writer that may keep it) its owner.
    vider(courant);
    poser(courant / "a.prv", "vieux a");
    poser(courant / "b.prv", "vieux b");
    fs::permissions(courant / "a.prv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const bool proprietaire = geteuid() == 0 && chown((courant / "a.prv").c_str(), 4321, 4322) == 0;
    std::size_t echec = 99;
    ASSERT_EQ(remplacerfichiers(groupe, &echec), ECRITURE_FAITE);
    EXPECT_EQ(lire(courant / "a.prv"), "neuf a");
    EXPECT_EQ(lire(courant / "n.prv"), "neuf n");
    EXPECT_EQ(lire(courant / "b.prv"), "neuf b");
    EXPECT_EQ(noms(courant), (std::vector<std::string>{"a.prv", "b.prv", "n.prv"}));
    EXPECT_EQ(fs::status(courant / "a.prv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct stat st{};
    ASSERT_EQ(stat((courant / "a.prv").c_str(), &st), 0);
    if (proprietaire) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }
}

TEST_F(Fichiers, EcriturePossibleNeCreeRien) {
    // Whether a file could be replaced is found without creating it, nor the
    // target of a link that leads nowhere, nor anything beside it.
    const fs::path courant = base / "courant";
    poser(courant / "f.prv", "vieux");
    fs::create_symlink("absent.prv", courant / "pendant.prv");
    struct Cas {
        std::string nom;
        int resultat;
    };
    const std::vector<Cas> table = {
        {"f.prv", ECRITURE_FAITE},
        {"nouveau.prv", ECRITURE_FAITE},
        {"pendant.prv", ECRITURE_NONOUVERTE},
        {"absent\\x.prv", ECRITURE_NONOUVERTE},
    };
    for (const Cas& c : table) EXPECT_EQ(ecriturepossible(c.nom), c.resultat) << c.nom;
    EXPECT_EQ(noms(courant), (std::vector<std::string>{"f.prv", "pendant.prv"}));
    EXPECT_EQ(lire(courant / "f.prv"), "vieux");
    EXPECT_TRUE(fs::is_symlink(courant / "pendant.prv"));
}

TEST_F(Fichiers, LienVersUnFichierSuivi) {
    const fs::path courant = base / "courant";
    poser(courant / "vrai.txt", "a\r\nb");
    fs::create_symlink("vrai.txt", courant / "lien.txt");
    std::string lu;
    ASSERT_TRUE(lirefichiertexte("lien.txt", lu, 100));
    EXPECT_EQ(lu, "a\nb");
    ASSERT_TRUE(lirepartietexte("lien.txt", 1, 100, lu));
    EXPECT_EQ(lu, "\nb");
    ASSERT_TRUE(ecrirefichiertexte("lien.txt", "neuf"));
    ASSERT_TRUE(ajouterfichierbinaire("lien.txt", "!"));
    EXPECT_TRUE(fichierexiste("lien.txt"));
    EXPECT_EQ(lire(courant / "vrai.txt"), "neuf!");
    EXPECT_TRUE(fs::is_symlink(courant / "lien.txt"));
}

TEST_F(Fichiers, LecturesEntieresBornees) {
    struct Cas {
        std::string disque;
        bool texte;
        std::size_t maximum;
        std::optional<std::string> lu;  // none: refused
    };
    const std::vector<Cas> cas = {
        {"0123456789", false, 10, "0123456789"},
        {"0123456789", false, 9, std::nullopt},
        {"", false, 0, ""},
        {"x", false, 0, std::nullopt},
        // Text mode counts the characters once CR LF is turned into LF.
        {"ab\r\ncd", true, 5, "ab\ncd"},
        {"ab\r\ncd", true, 4, std::nullopt},
        {"ab\r\ncd", false, 5, std::nullopt},
        {"abc\r", true, 4, "abc\r"},
    };
    for (const auto& c : cas) {
        poser(base / "courant/f.txt", c.disque);
        std::string lu = "intact";
        const bool bon = c.texte ? lirefichiertexteentier("f.txt", lu, c.maximum)
                                 : lirefichierbinaireentier("f.txt", lu, c.maximum);
        EXPECT_EQ(bon, c.lu.has_value()) << c.disque << " " << c.maximum;
        EXPECT_EQ(lu, c.lu.value_or("intact")) << c.disque << " " << c.maximum;
    }
}

TEST_F(Fichiers, FichiersCreuxEnormes) {
    // Sparse files of zeros: what exceeds a bound is refused without being
    // read, and a prefix read takes its prefix only.
    const fs::path courant = base / "courant";
    auto creux = [&](const std::string& nom, uint64_t taille) {
        poser(courant / nom, "");
        ASSERT_EQ(truncate((courant / nom).c_str(), static_cast<off_t>(taille)), 0);
    };
    const uint64_t gio = uint64_t{1} << 30;
    creux("g.bin", 4 * gio);
    std::string lu;
    EXPECT_FALSE(lirefichierbinaireentier("g.bin", lu, std::size_t{1} << 20));
    EXPECT_FALSE(lirefichiertexteentier("g.bin", lu, std::size_t{1} << 20));
    EXPECT_FALSE(lirepartietexte("g.bin", 0, 10, lu, gio));
    ASSERT_TRUE(lirefichierbinaire("g.bin", lu, 10));
    EXPECT_EQ(lu, std::string(10, '\0'));
    ASSERT_TRUE(lirepartietexte("g.bin", 5, 10, lu));
    EXPECT_EQ(lu, std::string(10, '\0'));
    EXPECT_FALSE(jouerson("g.bin", true));

    struct Cas {
        const char* type;
        uint64_t taille;
        bool ouvert;
    };
    const std::vector<Cas> cas = {
        {"sequencer", appareils::TAILLEMAXMIDI, true},
        {"sequencer", appareils::TAILLEMAXMIDI + 1, false},
        {"waveaudio", appareils::TAILLEMAXWAV + 1, false},
    };
    for (const auto& c : cas) {
        creux("m.bin", c.taille);
        int32_t erreur = -1;
        const int32_t appareil = mediaouvrir(c.type, "m.bin", &erreur);
        EXPECT_EQ(appareil > 0, c.ouvert) << c.type << " " << c.taille;
        EXPECT_EQ(erreur, c.ouvert ? 0 : appareils::MEDIA_FICHIER_INTROUVABLE) << c.type << " " << c.taille;
        if (appareil > 0) mediafermer(appareil);
    }
}

TEST_F(Fichiers, PartieRefuseeAuDelaDeLaTaille) {
    poser(base / "courant/p.txt", "abcdef");
    std::string lu = "intact";
    EXPECT_FALSE(lirepartietexte("p.txt", 0, 3, lu, 5));
    EXPECT_EQ(lu, "intact");
    ASSERT_TRUE(lirepartietexte("p.txt", 2, 3, lu, 6));
    EXPECT_EQ(lu, "cde");
}

TEST_F(Fichiers, PartieSuivanteDUnFichierQuiAChange) {
    // A stretch after the characters already read fails once the file no
    // longer holds them; CR LF counts as one character, as when it was read.
    struct Cas {
        std::string contenu;
        uint64_t saut;
        bool lu;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {"abcdef", 2, true, "cde"},
        {"abcdef", 6, true, ""},       // the end, exactly
        {"abc", 4, false, "intact"},   // shrank below what was read
        {"", 1, false, "intact"},      // emptied
        {"a\r\nbc", 2, true, "bc"},
        {"a\r\n", 3, false, "intact"},
    };
    for (const auto& c : cas) {
        poser(base / "courant/s.txt", c.contenu);
        std::string lu = "intact";
        EXPECT_EQ(lirepartiesuivante("s.txt", c.saut, 3, lu), c.lu) << c.contenu << " " << c.saut;
        EXPECT_EQ(lu, c.attendu) << c.contenu << " " << c.saut;
        // The plain stretch reader takes a shrunk file as one that ended.
        EXPECT_TRUE(lirepartietexte("s.txt", c.saut, 3, lu));
    }
    std::string lu = "intact";
    EXPECT_FALSE(lirepartiesuivante("absent.txt", 1, 3, lu));
    EXPECT_EQ(lu, "intact");
}

}  // namespace
