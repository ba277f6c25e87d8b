// Message boxes on the user's terminal (/dev/tty, never standard output): the
// caption, the text, the keys, then one key read without echo.
#include "interne.h"
#include "plateforme.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace interne {

namespace {

int lireoctet(int fd) {
    unsigned char c;
    for (;;) {
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        return n == 1 ? c : -1;
    }
}

// True when another byte follows at once (the rest of an escape sequence).
bool suitedirecte(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 30) == 1 && (p.revents & POLLIN);
}

std::string dessin(const std::string& texte, const std::string& titre, bool question) {
    int pc = pagecodeprogramme();
    std::string s(1, '\n');
    s += pourterminal(titre, pc);
    s += '\n';
    s += pourterminal(texte, pc);
    s += '\n';
    s += question ? "[o]ui (Entr\xc3\xa9" "e)  [n]on  [a]nnuler (\xc3\x89" "chap) ? "
                  : "[Entr\xc3\xa9" "e] OK ";
    return s;
}

}  // namespace

int boiteterminal(const std::string& texte, const std::string& titre, int boutons) {
    const bool question = boutons == BOITE_OUINONANNULER;
    const int fermeture = question ? REPONSE_ANNULER : REPONSE_OK;
    const std::string image = dessin(texte, titre, question);
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios avant{};
    if (fd < 0 || tcgetattr(fd, &avant) != 0) {
        if (fd >= 0) close(fd);
        ecriretout(2, image + "\n");
        return fermeture;
    }
    // Raw before the box shows, so that a key typed at once is neither echoed
    // nor held for a line end.
    termios brut = avant;
    brut.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    brut.c_cc[VMIN] = 1;
    brut.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &brut);
    ecriretout(fd, image);
    int reponse = 0;
    bool fin = false;
    while (reponse == 0) {
        int c = lireoctet(fd);
        if (c < 0 || c == 4) {  // end of input or Ctrl-D: the box is closed
            fin = c < 0;
            reponse = fermeture;
            break;
        }
        if (c == 27) {
            if (suitedirecte(fd)) {  // a function key or Alt+key: ignored
                int b = lireoctet(fd);
                if (b == '[') {
                    // CSI: parameters and intermediates up to the final byte.
                    int f;
                    do {
                        f = suitedirecte(fd) ? lireoctet(fd) : -1;
                    } while (f >= 0x20 && f < 0x40);
                } else if (b == 'O' && suitedirecte(fd)) {
                    lireoctet(fd);
                }
                continue;
            }
            reponse = fermeture;
        } else if (c == 3) {
            reponse = fermeture;
        } else if (c == '\r' || c == '\n') {
            reponse = question ? REPONSE_OUI : REPONSE_OK;
        } else if (question && (c == 'o' || c == 'O' || c == 'y' || c == 'Y')) {
            reponse = REPONSE_OUI;
        } else if (question && (c == 'n' || c == 'N')) {
            reponse = REPONSE_NON;
        } else if (question && (c == 'a' || c == 'A' || c == 'c' || c == 'C')) {
            reponse = REPONSE_ANNULER;
        }
    }
    tcsetattr(fd, TCSANOW, &avant);
    const char* mot = reponse == REPONSE_OUI ? "oui" : reponse == REPONSE_NON ? "non"
                      : reponse == REPONSE_ANNULER ? "annuler" : "ok";
    ecriretout(fd, std::string(mot) + "\n");
    close(fd);
    if (fin) ecriretout(2, image + "\n");
    return reponse;
}

}  // namespace interne
