// Standard input and output: code page bytes inside, UTF-8 outside.
#include "interne.h"
#include "plateforme.h"

#include <cerrno>
#include <termios.h>
#include <unistd.h>

// Writes every byte, resuming after interruptions and short writes.
namespace interne {
bool ecriretout(int fd, const std::string& s) {
    std::size_t fait = 0;
    while (fait < s.size()) {
        ssize_t n = write(fd, s.data() + fait, s.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        fait += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace interne

using interne::ecriretout;

namespace {

// Set once a write to standard output has failed.
bool sortieperdue = false;

void ecrireconverti(int fd, const std::string& texte) {
    static const bool terminal[3] = {false, isatty(1) == 1, isatty(2) == 1};
    const bool bon = terminal[fd] ? ecriretout(fd, interne::pourterminal(texte, pagecodeprogramme()))
                                  : ecriretout(fd, versutf8(texte, pagecodeprogramme()));
    if (!bon && fd == 1) sortieperdue = true;
}

// Standard input, read through one buffer shared by every reader.
std::string entree;
std::size_t position = 0;
bool finentree = false;

bool remplir() {
    if (finentree) return false;
    if (position > 0 && position == entree.size()) {
        entree.clear();
        position = 0;
    }
    char tampon[4096];
    for (;;) {
        ssize_t n = read(0, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            finentree = true;
            return false;
        }
        entree.append(tampon, static_cast<std::size_t>(n));
        return true;
    }
}

// The byte at `decalage` from the reading position, or -1 at end of input.
int regarder(std::size_t decalage = 0) {
    while (entree.size() - position <= decalage)
        if (!remplir()) return -1;
    return static_cast<unsigned char>(entree[position + decalage]);
}

int prendre() {
    int c = regarder();
    if (c >= 0) ++position;
    return c;
}

bool blanc(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Takes one UTF-8 character (or one stray byte) and gives its code page byte.
int prendrecaractere() {
    int c = prendre();
    if (c < 0x80) return c;
    std::size_t longueur = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    std::string sequence(1, static_cast<char>(c));
    for (std::size_t k = 1; k < longueur; ++k) {
        int d = regarder();
        if (d < 0 || (d & 0xC0) != 0x80) break;
        sequence += static_cast<char>(prendre());
    }
    std::string converti = verspagecode(sequence, pagecodeprogramme());
    return converti.empty() ? '?' : static_cast<unsigned char>(converti[0]);
}

}  // namespace

void ecrireconsole(const std::string& texte) { ecrireconverti(1, texte); }

void ecrireligne(const std::string& ligne) { ecrireconverti(1, ligne + "\n"); }

void ecrireerreur(const std::string& texte) { ecrireconverti(2, texte); }

bool sortieechouee() { return sortieperdue; }

bool signalersortieperdue() {
    if (!sortieperdue) return false;
    ecrireconverti(2, "erreur : impossible d'\x82" "crire sur la sortie standard\n");
    return true;
}

bool lireligne(std::string& ligne, std::size_t maximum, bool& troplongue) {
    troplongue = false;
    if (regarder() < 0) return false;
    // A code page character takes at most four bytes of UTF-8: once that many
    // bytes are read for `maximum` characters and one more, the line is too
    // long whatever follows, and reading stops there (an endless input never
    // ends a line).
    const std::size_t bornebrute = maximum > (SIZE_MAX - 8) / 4 ? SIZE_MAX : maximum * 4 + 4;
    std::string brut;
    bool arrete = false;
    for (;;) {
        if (brut.size() >= bornebrute) {
            arrete = true;
            break;
        }
        int c = prendre();
        if (c < 0 || c == '\n') break;
        brut += static_cast<char>(c);
    }
    if (!arrete && !brut.empty() && brut.back() == '\r') brut.pop_back();
    std::string converti = verspagecode(brut, pagecodeprogramme());
    if (arrete || converti.size() > maximum) {
        troplongue = true;
        if (converti.size() > maximum) converti.resize(maximum);
    }
    ligne = std::move(converti);
    return true;
}

bool liremot(std::string& mot) {
    while (regarder() >= 0 && blanc(regarder())) prendre();
    if (regarder() < 0) return false;
    std::string brut;
    while (regarder() >= 0 && !blanc(regarder())) brut += static_cast<char>(prendre());
    mot = verspagecode(brut, pagecodeprogramme());
    return true;
}

bool lireentier(int32_t& valeur) {
    while (regarder() >= 0 && blanc(regarder())) prendre();
    int c = regarder();
    if (c < 0) return false;
    std::size_t k = 0;
    bool negatif = false;
    if (c == '+' || c == '-') {
        negatif = c == '-';
        k = 1;
    }
    int d = regarder(k);
    if (d < '0' || d > '9') return false;
    if (k) prendre();
    // Out-of-range numbers stop at the nearest 32-bit bound.
    int64_t v = 0;
    while (regarder() >= '0' && regarder() <= '9') {
        int chiffre = prendre() - '0';
        if (v <= INT64_C(1) << 32) v = v * 10 + chiffre;
    }
    if (negatif) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    valeur = static_cast<int32_t>(v);
    return true;
}

int liretouche() {
    if (position < entree.size() || !isatty(0)) return regarder() < 0 ? -1 : prendrecaractere();
    termios avant{};
    if (tcgetattr(0, &avant) != 0) return regarder() < 0 ? -1 : prendrecaractere();
    termios brut = avant;
    // Ctrl-C comes as its byte, so the terminal is always given back as it was.
    brut.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    brut.c_cc[VMIN] = 1;
    brut.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &brut);
    int c = regarder() < 0 ? -1 : prendrecaractere();
    tcsetattr(0, TCSANOW, &avant);
    return c;
}

void effacerecran() {
    if (isatty(1) == 1) ecriretout(1, "\x1b[H\x1b[2J");
}
