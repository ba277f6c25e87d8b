// The real backends of the boxes and the console on a pseudo-terminal: what
// the user sees and the keys read without echo.
#include "harnais.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

long long maintenantms() {
    // The monotonic clock does not jump when the system time is set, so the limits computed from
    // it stay true.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// The test program run in real mode on a terminal of its own.
struct Session {
    // The test's side of the terminal: reading it gives what the program shows, writing to it
    // types keys.
    int maitre = -1;
    pid_t pid = -1;
    // Everything read so far. It is never cleared, so a search can also match text shown earlier.
    std::string vu;

    explicit Session(std::vector<std::string> arguments) {
        std::string programme = harnais::dossierprogrammes() + "/essai_plateforme";
        arguments.insert(arguments.begin(), programme);
        // The argument and environment arrays are built before the fork, so that the child has
        // nothing left to do but execve.
        std::vector<char*> av = harnais::pointeurs(arguments);
        std::vector<std::string> env = harnais::environnementsansoreille();
        std::vector<char*> ev = harnais::pointeurs(env);
        pid = forkpty(&maitre, nullptr, nullptr, nullptr);
        // forkpty returns 0 in the child, whose three standard streams are already on the new
        // terminal.
        if (pid == 0) {
            execve(av[0], av.data(), ev.data());
            // _exit leaves without running the exit handlers or flushing the buffers copied from
            // the test process. Status 127 then comes back through fin.
            _exit(127);
        }
    }

    // Reads until `motif` appears (true) or 5 s pass or the program ends.
    bool attendre(const std::string& motif) {
        // One limit covers the whole wait: each poll gets only the time left, so output arriving
        // in small pieces cannot prolong it.
        long long limite = maintenantms() + 5000;
        while (vu.find(motif) == std::string::npos) {
            long long reste = limite - maintenantms();
            if (reste <= 0) return false;
            pollfd p{maitre, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(reste)) <= 0) continue;
            char t[4096];
            ssize_t n = read(maitre, t, sizeof t);
            // On Linux a read fails once the program has closed its side of the terminal, so an
            // error means the end here, just as 0 does.
            if (n <= 0) return false;
            vu.append(t, static_cast<std::size_t>(n));
        }
        return true;
    }

    // Waits until the program reads keys one by one without echo.
    bool attendrebrut() {
        long long limite = maintenantms() + 5000;
        for (;;) {
            termios t{};
            // On Linux the settings read from this side are those the program has set on its own.
            // Keys typed before the change would be echoed and held until a line end.
            if (tcgetattr(maitre, &t) == 0 && !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO)) return true;
            if (maintenantms() >= limite) return false;
            pollfd p{maitre, POLLIN, 0};
            // A change of settings wakes no poll, so the wait is cut into steps of 5 ms. Output
            // arriving meanwhile is kept for later searches.
            if (poll(&p, 1, 5) > 0) {
                char b[4096];
                ssize_t n = read(maitre, b, sizeof b);
                if (n <= 0) return false;
                vu.append(b, static_cast<std::size_t>(n));
            }
        }
    }

    // ASSERT_EQ returns from the function it stands in and needs a void one: a failure here leaves
    // taper but not the calling test.
    void taper(const std::string& touches) { ASSERT_EQ(write(maitre, touches.data(), touches.size()), static_cast<ssize_t>(touches.size())); }

    int fin() {
        // The pattern is not expected to appear, so the call reads until the program ends or 5 s
        // pass. Without this reading a program blocked on a full terminal could not exit, and
        // waitpid would hang.
        attendre("\x01\x02 never");  // drain to the end
        int etat = 0;
        waitpid(pid, &etat, 0);
        close(maitre);
        // A program ended by a signal gives -1, which no normal exit status can equal.
        return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    }
};

TEST(TerminalReel, BoitesAuClavier) {
    struct Cas { std::string touches; std::string reponse; };
    const std::vector<Cas> table = {
        {"o", "oui\r\n6"}, {"Y", "oui\r\n6"}, {"\r", "oui\r\n6"},
        {"n", "non\r\n7"}, {"a", "annuler\r\n2"}, {"c", "annuler\r\n2"},
        {"\x1b", "annuler\r\n2"},
        // Other keys, function keys and Alt+key are ignored.
        {"x\x1b[Ao", "oui\r\n6"},
        {"\x1b[15~\x1bOPn", "non\r\n7"},
        {"\x1bxa", "annuler\r\n2"},
    };
    for (const auto& c : table) {
        Session s({"boites", "question \x1b[2J?"});
        // Leaving out the first letter matches the button's name with or without a capital. It is
        // the last button, so the text and title checked below have been read by then.
        ASSERT_TRUE(s.attendre("nnuler")) << s.vu;
        ASSERT_TRUE(s.attendrebrut());
        // The text's escape sequence is shown, not obeyed.
        EXPECT_NE(s.vu.find("question ^[[2J?"), std::string::npos) << s.vu;
        EXPECT_NE(s.vu.find("titre"), std::string::npos);
        s.taper(c.touches);
        ASSERT_TRUE(s.attendre(c.reponse)) << c.touches << s.vu;
        EXPECT_EQ(s.fin(), 0);
    }
}

TEST(TerminalReel, BoiteOkEtToucheSansEcho) {
    Session s({"boites", "ok"});
    ASSERT_TRUE(s.attendre("OK"));
    ASSERT_TRUE(s.attendrebrut());
    s.taper("\r");
    // The line ends on both sides require the answer 1 to stand alone on its line.
    ASSERT_TRUE(s.attendre("\r\n1\r\n")) << s.vu;
    EXPECT_EQ(s.fin(), 0);

    Session t({"mots", "tt"});
    ASSERT_TRUE(t.attendrebrut());
    // The two bytes of é make one key, 130, and Ctrl+C arrives as key 3 instead of interrupting
    // the program.
    t.taper("\xc3\xa9\x03");
    ASSERT_TRUE(t.attendre("touche 3")) << t.vu;
    EXPECT_NE(t.vu.find("touche 130"), std::string::npos);
    EXPECT_EQ(t.vu.find("\xc3\xa9"), std::string::npos);  // no echo
    EXPECT_EQ(t.fin(), 0);
}

TEST(TerminalReel, SortieEchappeeEtLigneTapee) {
    Session s({"ecrire", "x", "a\x1b[31mb\x82\r\n"});
    // fin reads all the output, so it must come before the search in what was seen.
    EXPECT_EQ(s.fin(), 0);
    // The terminal itself turns the line end into CR LF.
    EXPECT_NE(s.vu.find("a^[[31mb\xc3\xa9\r\r\n"), std::string::npos) << s.vu;

    Session l({"lignes", "511"});
    // No wait for single-key mode here: the terminal is in line mode and holds the typed line
    // until the program reads it.
    l.taper("\xce\xb4x=1\n");
    ASSERT_TRUE(l.attendre("[eb 78 3d 31]")) << l.vu;
    // Ctrl+D at the start of a line makes the program's read return nothing, which is the end of
    // input.
    l.taper("\x04");
    ASSERT_TRUE(l.attendre("fin"));
    EXPECT_EQ(l.fin(), 0);
}

TEST(TerminalReel, SansTerminalLaBoiteSeFermeSurLaSortieDErreur) {
    // A new session has no controlling terminal: no key can be read.
    std::string programme = harnais::dossierprogrammes() + "/essai_plateforme";
    std::vector<std::string> arguments = {programme, "boites", "question", "ok"};
    std::vector<char*> av = harnais::pointeurs(arguments);
    std::vector<std::string> env = harnais::environnementsansoreille();
    std::vector<char*> ev = harnais::pointeurs(env);
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    // Without a new session the child would keep the terminal from which the tests are run and
    // could wait there for a key.
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSID);
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, av[0], &actions, &attributs, av.data(), ev.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributs);
    // The test must close its own copies of the writing ends, or the reads below would never see
    // the end of the pipes.
    close(out[1]);
    close(err[1]);
    auto lire = [](int fd) {
        std::string s;
        char t[4096];
        for (ssize_t n; (n = read(fd, t, sizeof t)) > 0;) s.append(t, static_cast<std::size_t>(n));
        close(fd);
        return s;
    };
    // Standard output is read to its end first, which relies on the error text fitting in its
    // pipe's buffer.
    std::string sortie = lire(out[0]);
    std::string erreurs = lire(err[0]);
    int etat = 0;
    waitpid(pid, &etat, 0);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    // With no key to read, the question gives 2, as for annuler, and the ok box gives 1.
    EXPECT_EQ(sortie, "2\n1\n");
    EXPECT_NE(erreurs.find("titre\nquestion\n"), std::string::npos) << erreurs;
    EXPECT_NE(erreurs.find("titre\nok\n"), std::string::npos) << erreurs;
}

}  // namespace
