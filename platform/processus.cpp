// Starting other programs, never through a shell: detached, waited for, or
// with their output collected under a time limit.
#include "interne.h"
#include "plateforme.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts programs by one of three routes: a double fork that leaves the program on its own, a
// spawn that is waited for, and a spawn whose input and output pass through pipes polled until the
// child ends or its time runs out. Neither execve nor posix_spawn searches PATH, so argv[0] must
// already be a usable path. The two waiting routes return the exit code, or -1 when there is none.
extern char** environ;

namespace interne {

namespace {

// The pointers aim into the strings passed in, so these must stay alive and unchanged while the
// result is in use; the final null marks the end of the array for exec.
std::vector<char*> tableau(std::vector<std::string>& chaines) {
    std::vector<char*> t;
    for (auto& s : chaines) t.push_back(s.data());
    t.push_back(nullptr);
    return t;
}

// Spawn attributes: default SIGPIPE (this layer ignores it) and no blocked signal.
struct Attributs {
    posix_spawnattr_t a;
    Attributs() {
        posix_spawnattr_init(&a);
        sigset_t defaut, masque;
        sigemptyset(&defaut);
        sigaddset(&defaut, SIGPIPE);
        sigemptyset(&masque);
        posix_spawnattr_setsigdefault(&a, &defaut);
        posix_spawnattr_setsigmask(&a, &masque);
        posix_spawnattr_setflags(&a, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~Attributs() { posix_spawnattr_destroy(&a); }
};

// Reaps the child and gives its exit code, 0 to 255, or -1 when a signal killed it. A wait
// interrupted by a signal is taken up again.
int32_t attendre(pid_t pid) {
    int etat = 0;
    while (waitpid(pid, &etat, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
}

// Monotonic, so a change of the system's date cannot move a deadline.
uint64_t maintenantms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

}  // namespace

bool lancerdetache(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<std::string> copie = argv;
    std::vector<char*> av = tableau(copie);
    int tube[2];
    // This pipe reports how execve went: close-on-exec shuts the write end when the program
    // starts, so the parent reads end of file, while a failure sends errno through it first.
    if (pipe2(tube, O_CLOEXEC) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
        close(tube[0]);
        close(tube[1]);
        return false;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        close(tube[0]);
        setsid();
        // The middle process exits at once, so the program is no longer our child and leaves no
        // zombie for us to reap. Not being a session leader, it cannot pick up a controlling
        // terminal by accident either.
        pid_t petit = fork();
        if (petit != 0) {
            if (petit < 0) {
                int e = errno;
                (void)!write(tube[1], &e, sizeof e);
            }
            _exit(0);
        }
        sigset_t vide;
        sigemptyset(&vide);
        sigprocmask(SIG_SETMASK, &vide, nullptr);
        signal(SIGPIPE, SIG_DFL);
        int nul = open("/dev/null", O_RDONLY);
        if (nul >= 0) {
            dup2(nul, 0);
            if (nul != 0) close(nul);
        }
        execve(av[0], av.data(), environ);
        int e = errno;
        (void)!write(tube[1], &e, sizeof e);
        _exit(127);
    }
    // Must come before the read below: our own copy of the write end would keep end of file from
    // ever arriving.
    close(tube[1]);
    attendre(pid);
    int e = 0;
    ssize_t n;
    do {
        n = read(tube[0], &e, sizeof e);
    } while (n < 0 && errno == EINTR);
    close(tube[0]);
    return n == 0;
}

int32_t executerattendre(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<std::string> copie = argv;
    std::vector<char*> av = tableau(copie);
    Attributs attributs;
    pid_t pid;
    if (posix_spawn(&pid, av[0], nullptr, &attributs.a, av.data(), environ) != 0) return -1;
    return attendre(pid);
}

int32_t executercapture(const std::vector<std::string>& argv, const std::string& entree,
                        std::string& sortie, std::size_t maximum, uint32_t limitems) {
    sortie.clear();
    if (argv.empty()) return -1;
    std::vector<std::string> copie = argv;
    std::vector<char*> av = tableau(copie);
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return -1;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Attributs attributs;
    pid_t pid;
    int r = posix_spawn(&pid, av[0], &actions, &attributs.a, av.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (r != 0) {
        close(in[1]);
        close(out[0]);
        return -1;
    }
    // A helper that ends before reading all its input must not end us too.
    signal(SIGPIPE, SIG_IGN);
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::size_t envoye = 0;
    if (entree.empty()) {
        // With nothing to send, the child finds end of file on its input straight away.
        close(in[1]);
        in[1] = -1;
    }
    const uint64_t limite = maintenantms() + limitems;
    int etat = 0;
    bool fini = false, tue = false;
    char tampon[65536];
    auto drainer = [&]() {
        for (;;) {
            ssize_t n = read(out[0], tampon, sizeof tampon);
            if (n <= 0) return n;
            // Bytes beyond the maximum are read and dropped, so that a full pipe does not block
            // the child. With a maximum of 10 and 8 bytes already kept, a read of 5 adds 2.
            std::size_t place = maximum > sortie.size() ? maximum - sortie.size() : 0;
            sortie.append(tampon, std::min(place, static_cast<std::size_t>(n)));
        }
    };
    // The child's end is what counts: a helper that leaves a background copy
    // of itself holding the pipe must not keep us waiting.
    bool finsortie = false;
    while (!fini) {
        pollfd p[2];
        int k = 0, iin = -1;
        if (!finsortie) p[k++] = {out[0], POLLIN, 0};
        if (in[1] >= 0) {
            iin = k;
            p[k++] = {in[1], POLLOUT, 0};
        }
        // The 20 ms cap lets the child's end and the deadline be checked even when both pipes are
        // quiet or closed.
        poll(p, static_cast<nfds_t>(k), 20);
        if (!finsortie && drainer() == 0) finsortie = true;
        if (iin >= 0 && (p[iin].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = write(in[1], entree.data() + envoye, entree.size() - envoye);
            if (n > 0) envoye += static_cast<std::size_t>(n);
            // Closing after the last byte gives the child its end of file; an error such as EPIPE
            // abandons the rest of the input.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || envoye >= entree.size()) {
                close(in[1]);
                in[1] = -1;
            }
        }
        pid_t w = waitpid(pid, &etat, WNOHANG);
        if (w == pid) {
            fini = true;
        } else if (maintenantms() >= limite) {
            kill(pid, SIGKILL);
            waitpid(pid, &etat, 0);
            fini = tue = true;
        }
    }
    // Output written just before the child ended may still sit in the pipe after the loop's last
    // read.
    drainer();
    if (in[1] >= 0) close(in[1]);
    close(out[0]);
    if (tue || !WIFEXITED(etat)) return -1;
    return WEXITSTATUS(etat);
}

}  // namespace interne
