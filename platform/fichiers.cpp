// Whole-file reads and writes through the path mapping. Text mode reads turn
// CR LF into LF; writes are the bytes given.
#include "interne.h"
#include "plateforme.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int ouvrirnatif(const std::string& natif) {
    if (natif.empty()) return -1;
    int fd = open(natif.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st{};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool lire(const std::string& natif, std::string& contenu, std::size_t maximum, bool texte) {
    int fd = ouvrirnatif(natif);
    if (fd < 0) return false;
    std::string resultat;
    bool crattente = false;  // a CR read, its successor not yet seen
    char tampon[65536];
    bool erreur = false;
    while (resultat.size() < maximum) {
        ssize_t n = read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { erreur = true; break; }
        if (n == 0) break;
        if (!texte) {
            resultat.append(tampon, std::min<std::size_t>(static_cast<std::size_t>(n), maximum - resultat.size()));
            continue;
        }
        for (ssize_t k = 0; k < n && resultat.size() < maximum; ++k) {
            char c = tampon[k];
            if (crattente) {
                crattente = false;
                if (c == '\n') { resultat += '\n'; continue; }
                resultat += '\r';
                if (resultat.size() >= maximum) break;
            }
            if (c == '\r') crattente = true;
            else resultat += c;
        }
    }
    if (crattente && resultat.size() < maximum) resultat += '\r';
    close(fd);
    if (erreur) return false;
    contenu = std::move(resultat);
    return true;
}

// Reads from `fd` as the text mode does, skipping `saut` characters and
// keeping at most `maximum`. Runs of plain bytes are taken whole.
bool lirepartie(int fd, uint64_t saut, std::size_t maximum, std::string& resultat) {
    auto garder = [&](const char* p, std::size_t n) {
        const uint64_t saute = std::min<uint64_t>(saut, n);
        saut -= saute;
        n -= static_cast<std::size_t>(saute);
        p += saute;
        resultat.append(p, std::min(n, maximum - resultat.size()));
    };
    bool crattente = false;  // a CR read, its successor not yet seen
    bool fini = false;       // the byte 0x1A was met
    char tampon[65536];
    while (!fini && (saut > 0 || resultat.size() < maximum)) {
        ssize_t lu = read(fd, tampon, sizeof tampon);
        if (lu < 0 && errno == EINTR) continue;
        if (lu < 0) return false;
        if (lu == 0) break;
        std::size_t n = static_cast<std::size_t>(lu);
        if (const void* z = std::memchr(tampon, '\x1A', n)) {
            n = static_cast<std::size_t>(static_cast<const char*>(z) - tampon);
            fini = true;
        }
        std::size_t k = 0;
        if (crattente && n > 0) {
            crattente = false;
            if (tampon[0] == '\n') {
                garder("\n", 1);
                k = 1;
            } else {
                garder("\r", 1);
            }
        }
        while (k < n) {
            if (tampon[k] == '\r') {
                if (k + 1 == n) {
                    crattente = !fini;
                    if (fini) garder("\r", 1);
                    ++k;
                } else if (tampon[k + 1] == '\n') {
                    garder("\n", 1);
                    k += 2;
                } else {
                    garder("\r", 1);
                    ++k;
                }
                continue;
            }
            const void* cr = std::memchr(tampon + k, '\r', n - k);
            const std::size_t fin = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - tampon) : n;
            garder(tampon + k, fin - k);
            k = fin;
        }
    }
    if (crattente) garder("\r", 1);
    return true;
}

bool ecrire(const std::string& chemin, const std::string& contenu, int mode) {
    std::string natif = cheminnatif(chemin, true);
    if (natif.empty()) return false;
    int fd = open(natif.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0666);
    if (fd < 0) return false;
    std::size_t fait = 0;
    bool bon = true;
    while (fait < contenu.size()) {
        ssize_t n = write(fd, contenu.data() + fait, contenu.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { bon = false; break; }
        fait += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) bon = false;
    return bon;
}

}  // namespace

bool lirefichiertexte(const std::string& chemin, std::string& contenu, std::size_t maximum) {
    return lire(cheminnatif(chemin), contenu, maximum, true);
}

bool lirefichierbinaire(const std::string& chemin, std::string& contenu, std::size_t maximum) {
    return lire(cheminnatif(chemin), contenu, maximum, false);
}

bool lirepartietexte(const std::string& chemin, uint64_t saut, std::size_t maximum,
                     std::string& contenu) {
    const std::string natif = cheminnatif(chemin);
    if (natif.empty()) return false;
    // Opened without blocking, so that a FIFO is refused instead of waiting
    // for a writer; a regular file reads the same either way.
    const int fd = open(natif.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st{};
    std::string resultat;
    const bool bon = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lirepartie(fd, saut, maximum, resultat);
    close(fd);
    if (bon) contenu = std::move(resultat);
    return bon;
}

bool ecrirefichiertexte(const std::string& chemin, const std::string& contenu) {
    return ecrire(chemin, contenu, O_TRUNC);
}

bool ecrirefichierbinaire(const std::string& chemin, const std::string& contenu) {
    return ecrire(chemin, contenu, O_TRUNC);
}

bool ajouterfichierbinaire(const std::string& chemin, const std::string& contenu) {
    return ecrire(chemin, contenu, O_APPEND);
}

bool fichierexiste(const std::string& chemin) {
    std::string natif = cheminnatif(chemin);
    struct stat st{};
    return !natif.empty() && stat(natif.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool supprimerfichier(const std::string& chemin) {
    std::string natif = cheminnatif(chemin);
    return !natif.empty() && unlink(natif.c_str()) == 0;
}

bool interne::lirefichiernatif(const std::string& natif, std::string& contenu) {
    return lire(natif, contenu, SIZE_MAX, false);
}
