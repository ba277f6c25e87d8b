// saisir on a real terminal: the prompt stands on the screen before the user
// types, in the terminal's UTF-8, and the typed line is stored in code page 437.
#include "bancessai.h"
#include "harnais.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

long long maintenant() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Reads the terminal's output until `attendu` has appeared (or, when empty,
// until the program closes it); false after `delaims`.
bool lirejusqua(int maitre, std::string& ecran, const std::string& attendu, long long delaims) {
    const long long limite = maintenant() + delaims;
    while (attendu.empty() || ecran.find(attendu) == std::string::npos) {
        const long long reste = limite - maintenant();
        if (reste <= 0) return false;
        pollfd p{maitre, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(reste)) <= 0) continue;
        char tampon[4096];
        const ssize_t k = read(maitre, tampon, sizeof tampon);
        if (k > 0) ecran.append(tampon, static_cast<std::size_t>(k));
        else if (k < 0 && errno == EINTR) continue;
        else return attendu.empty();  // the program closed the terminal
    }
    return true;
}

TEST(Terminal, InviteAvantLaLectureEtLigneEnPage437) {
    const harnais::Dossiertemporaire temporaire("oreille-terminal");
    const fs::path base = temporaire.chemin;
    const fs::path tirlune = base / "racine" / "c" / "rq8" / "tirlune";
    harnais::ecrirebrut(tirlune / "phrnom.prv", "substituer");

    const int maitre = posix_openpt(O_RDWR | O_NOCTTY);
    if (maitre < 0) GTEST_SKIP() << "no pseudo-terminal on this machine";
    ASSERT_EQ(grantpt(maitre), 0);
    ASSERT_EQ(unlockpt(maitre), 0);
    const std::string esclave = ptsname(maitre);

    std::vector<std::string> env = harnais::environnementsansoreille();
    env.push_back("OREILLE_MODE=essai");
    env.push_back("OREILLE_RACINE=" + (base / "racine").string());
    env.push_back("LANG=C.UTF-8");
    const std::string programme = (fs::path(harnais::dossierprogrammes()) / "saisir").string();

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setsid();
        const int t = open(esclave.c_str(), O_RDWR);  // becomes the controlling terminal
        if (t < 0) _exit(126);
        dup2(t, 0);
        dup2(t, 1);
        dup2(t, 2);
        if (t > 2) close(t);
        close(maitre);
        if (chdir(base.c_str()) != 0) _exit(126);
        std::vector<char*> av{const_cast<char*>(programme.c_str()), nullptr};
        std::vector<char*> ev = harnais::pointeurs(env);
        execve(programme.c_str(), av.data(), ev.data());
        _exit(127);
    }

    std::string ecran;
    const std::string exemple = "dans la donn\u00e9e courante";
    const bool invite = lirejusqua(maitre, ecran, exemple, 10000);
    EXPECT_TRUE(invite) << "no prompt before the read; screen: " << ecran;
    EXPECT_NE(ecran.find("entrez une expression \u00e0 substituer"), std::string::npos) << ecran;
    bool fini = false;
    if (invite) {
        const std::string tape = "\u03b4x=1\n";
        EXPECT_EQ(write(maitre, tape.data(), tape.size()), static_cast<ssize_t>(tape.size()));
        fini = lirejusqua(maitre, ecran, "", 10000);
    }
    // The program closed the terminal: it is ending. Otherwise it hangs.
    if (!fini) kill(pid, SIGKILL);
    int statut = 0;
    waitpid(pid, &statut, 0);
    close(maitre);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);

    EXPECT_EQ(harnais::lirebrut(tirlune / "subentry.prv"), "\xeb" "x=1");
}

}  // namespace
