// Whole-file reads and writes through the path mapping. Text mode reads turn
// CR LF into LF; writes are the bytes given, and a replacing write never
// leaves the old file emptied or half written.
#include "interne.h"
#include "plateforme.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only a regular file is read or written, links followed: a FIFO would wait
// for its other end, a device (/dev/zero) never ends, a terminal would become
// the program's own. Such a file is refused before it is opened, and again
// after the open (without blocking), should it have changed in between.
bool reguliere(const struct stat& st) { return S_ISREG(st.st_mode); }

// Keeps an open file when it is regular (its status in `st`), else closes it.
int garder(int fd, struct stat& st) {
    if (fstat(fd, &st) != 0 || !reguliere(st)) {
        close(fd);
        return -1;
    }
    // A regular file reads and writes the same either way; plain blocking
    // calls from here on.
    const int drapeaux = fcntl(fd, F_GETFL);
    if (drapeaux != -1) fcntl(fd, F_SETFL, drapeaux & ~O_NONBLOCK);
    return fd;
}

int ouvrirlecture(const std::string& natif, struct stat& st) {
    if (natif.empty() || stat(natif.c_str(), &st) != 0 || !reguliere(st)) return -1;
    const int fd = open(natif.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd < 0 ? -1 : garder(fd, st);
}

// Opens a file for appending, creating it when missing; an existing one must
// be regular. `creer` false: an existing file only.
int ouvrirecriture(const std::string& natif, bool creer) {
    struct stat st{};
    if (natif.empty() || (stat(natif.c_str(), &st) == 0 && !reguliere(st))) return -1;
    const int fd = open(natif.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                           (creer ? O_CREAT : 0), 0666);
    if (fd < 0 || garder(fd, st) < 0) return -1;
    return fd;
}

// Reads from `fd` to its end or to `maximum` bytes kept, turning CR LF into
// LF in text mode.
bool lirejusqua(int fd, std::string& contenu, std::size_t maximum, bool texte) {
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
    if (erreur) return false;
    contenu = std::move(resultat);
    return true;
}

// Reads from `fd` as the text mode does, skipping `saut` characters and
// keeping at most `maximum`. Runs of plain bytes are taken whole. `saut` is
// left with the characters that the file lacked to skip.
bool lirepartie(int fd, uint64_t& saut, std::size_t maximum, std::string& resultat) {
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

// Writes all of `contenu` to `fd`; false on any failure (a full disk, a
// file-size limit).
bool toutecrire(int fd, const std::string& contenu) {
    std::size_t fait = 0;
    while (fait < contenu.size()) {
        ssize_t n = write(fd, contenu.data() + fait, contenu.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        fait += static_cast<std::size_t>(n);
    }
    return true;
}

bool ajouter(const std::string& chemin, const std::string& contenu) {
    const int fd = ouvrirecriture(cheminnatif(chemin, true), true);
    if (fd < 0) return false;
    bool bon = toutecrire(fd, contenu);
    if (close(fd) != 0) bon = false;
    return bon;
}

// The file that a write to `natif` replaces: a link's final target, so that
// writing through a link keeps the link. Empty when a link leads nowhere.
std::string cibleecriture(const std::string& natif) {
    struct stat st{};
    if (lstat(natif.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return natif;
    char* reel = realpath(natif.c_str(), nullptr);
    if (reel == nullptr) return {};
    std::string cible = reel;
    std::free(reel);
    return cible;
}

// A fresh name beside `cible` for a temporary file ending in `fin`.
std::string nomtemporaire(const std::string& cible, const char* fin) {
    static unsigned compteur = 0;
    const std::size_t barre = cible.rfind('/');
    const std::string dossier = barre == std::string::npos ? std::string() : cible.substr(0, barre + 1);
    const std::string nom = barre == std::string::npos ? cible : cible.substr(barre + 1);
    return dossier + "." + nom + "." + std::to_string(getpid()) + "." + std::to_string(++compteur) + fin;
}

// Creates an empty temporary file beside `cible`: its descriptor, or -1 with
// `echec` telling whether the folder cannot take a file (ECRITURE_NONOUVERTE)
// or the disk is full (ECRITURE_ECHOUEE).
int creertemporaire(const std::string& cible, std::string& temporaire, int& echec) {
    echec = ECRITURE_NONOUVERTE;
    for (int essai = 0; essai < 100; ++essai) {
        temporaire = nomtemporaire(cible, ".tmp");
        const int fd = open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno == ENOSPC || errno == EDQUOT) echec = ECRITURE_ECHOUEE;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// A replacing write made ready: the new content complete in a temporary file
// beside the file it replaces.
struct Prepare {
    std::string cible;        // the file replaced (a link's target)
    std::string temporaire;   // the new content, flushed to the disk
    bool existe = false;      // the file replaced exists
    std::string sauvegarde;   // group writes: a second name of the old file
};

// Writes `contenu` to a temporary file beside the file that a write to
// `natif` replaces. An existing file must be a regular file that may be
// written (checked by opening it, without blocking and without truncating
// it); the new one keeps its permissions and, where it may, its owner.
int preparer(const std::string& natif, const std::string& contenu, Prepare& p) {
    if (natif.empty()) return ECRITURE_NONOUVERTE;
    p.cible = cibleecriture(natif);
    if (p.cible.empty()) return ECRITURE_NONOUVERTE;
    struct stat st{};
    p.existe = stat(p.cible.c_str(), &st) == 0;
    if (p.existe) {
        const int fd = ouvrirecriture(p.cible, false);  // writable, regular
        if (fd < 0) return ECRITURE_NONOUVERTE;
        close(fd);
    }
    int echec = ECRITURE_NONOUVERTE;
    const int fd = creertemporaire(p.cible, p.temporaire, echec);
    if (fd < 0) {
        p.temporaire.clear();
        return echec;
    }
    bool bon = toutecrire(fd, contenu) && fsync(fd) == 0;
    if (bon && p.existe) {
        // Only a privileged writer can keep another owner: no error else.
        [[maybe_unused]] const int proprietaire = fchown(fd, st.st_uid, st.st_gid);
        bon = fchmod(fd, st.st_mode & 07777) == 0;
    }
    if (close(fd) != 0) bon = false;
    if (bon) return ECRITURE_FAITE;
    unlink(p.temporaire.c_str());
    p.temporaire.clear();
    return ECRITURE_ECHOUEE;
}

// Removes what a group write left aside.
void nettoyer(const std::vector<Prepare>& prepares) {
    for (const Prepare& p : prepares) {
        if (!p.temporaire.empty()) unlink(p.temporaire.c_str());
        if (!p.sauvegarde.empty()) unlink(p.sauvegarde.c_str());
    }
}

// Keeps the old file of `p` under a second name until the group is in
// place: a link to it, or where links cannot be made a copy, made as any
// new file is. False when neither can be made.
bool sauvegarder(Prepare& p) {
    if (!p.existe) return true;
    for (int essai = 0; essai < 100; ++essai) {
        const std::string nom = nomtemporaire(p.cible, ".old");
        if (link(p.cible.c_str(), nom.c_str()) == 0) {
            p.sauvegarde = nom;
            return true;
        }
        if (errno != EEXIST) break;
    }
    // A read that cannot go on at once (EAGAIN) fails: never an empty copy.
    struct stat st{};
    const int fd = ouvrirlecture(p.cible, st);
    if (fd < 0) return false;
    std::string ancien;
    const bool lu = lirejusqua(fd, ancien, SIZE_MAX, false);
    close(fd);
    Prepare copie;
    if (!lu || preparer(p.cible, ancien, copie) != ECRITURE_FAITE) return false;
    p.sauvegarde = copie.temporaire;
    return true;
}

// Replaces a file whole without ever leaving it emptied or half written: the
// new content goes to a temporary file beside it, flushed to the disk, which
// then takes the old one's place in one rename. Any failure leaves the old
// file as it was and removes the temporary one. The result tells a file that
// cannot be opened from a write that failed once opened.
int remplacernatif(const std::string& natif, const std::string& contenu) {
    Prepare p;
    const int r = preparer(natif, contenu, p);
    if (r != ECRITURE_FAITE) return r;
    if (rename(p.temporaire.c_str(), p.cible.c_str()) == 0) return ECRITURE_FAITE;
    unlink(p.temporaire.c_str());
    return ECRITURE_ECHOUEE;
}

int remplacer(const std::string& chemin, const std::string& contenu) {
    return remplacernatif(cheminnatif(chemin, true), contenu);
}

// Files that belong together: every new content is written out first, then
// the files take their places one after the other; should one of them fail,
// those already in place get their old files back.
int remplacergroupe(const std::vector<Remplacement>& fichiers, std::size_t& echec) {
    std::vector<Prepare> prepares(fichiers.size());
    for (std::size_t i = 0; i < fichiers.size(); ++i) {
        const int r = preparer(cheminnatif(fichiers[i].chemin, true), fichiers[i].contenu, prepares[i]);
        if (r == ECRITURE_FAITE && sauvegarder(prepares[i])) continue;
        echec = i;
        nettoyer(prepares);
        return r == ECRITURE_FAITE ? ECRITURE_ECHOUEE : r;
    }
    for (std::size_t i = 0; i < prepares.size(); ++i) {
        if (rename(prepares[i].temporaire.c_str(), prepares[i].cible.c_str()) == 0) {
            prepares[i].temporaire.clear();
            continue;
        }
        for (std::size_t j = i; j-- > 0;) {
            Prepare& p = prepares[j];
            // An old file that cannot be put back stays under its second name.
            if (p.sauvegarde.empty()) unlink(p.cible.c_str());
            else rename(p.sauvegarde.c_str(), p.cible.c_str());
            p.sauvegarde.clear();
        }
        echec = i;
        nettoyer(prepares);
        return ECRITURE_ECHOUEE;
    }
    nettoyer(prepares);
    return ECRITURE_FAITE;
}

// Reads a file named as the suite names it. `entier`: a file longer than
// `maximum` is refused, else its first `maximum` bytes are kept.
bool lire(const std::string& chemin, std::string& contenu, std::size_t maximum, bool texte,
          bool entier) {
    struct stat st{};
    const int fd = ouvrirlecture(cheminnatif(chemin), st);
    if (fd < 0) return false;
    // A binary file's size decides at once; the text mode counts characters
    // once CR LF is turned, which only reading tells.
    if (entier && !texte && static_cast<uint64_t>(st.st_size) > maximum) {
        close(fd);
        return false;
    }
    const std::size_t pris = entier && maximum < SIZE_MAX ? maximum + 1 : maximum;
    std::string resultat;
    const bool bon = lirejusqua(fd, resultat, pris, texte) && resultat.size() <= maximum;
    close(fd);
    if (bon) contenu = std::move(resultat);
    return bon;
}

}  // namespace

bool lirefichiertexte(const std::string& chemin, std::string& contenu, std::size_t maximum) {
    return lire(chemin, contenu, maximum, true, false);
}

bool lirefichierbinaire(const std::string& chemin, std::string& contenu, std::size_t maximum) {
    return lire(chemin, contenu, maximum, false, false);
}

bool lirefichiertexteentier(const std::string& chemin, std::string& contenu, std::size_t maximum) {
    return lire(chemin, contenu, maximum, true, true);
}

bool lirefichierbinaireentier(const std::string& chemin, std::string& contenu, std::size_t maximum) {
    return lire(chemin, contenu, maximum, false, true);
}

namespace {

// Test mode: OREILLE_ESSAI_APRESLECTURE="<n> tronquer" empties, "<n>
// supprimer" removes, the file read by the n-th stretch read of the run once
// it is read, so that a test meets a file that changes under its reader.
void apreslectureessai(const std::string& chemin) {
    if (!modeessai()) return;
    static int32_t lectures = 0;
    const char* v = std::getenv("OREILLE_ESSAI_APRESLECTURE");
    if (v == nullptr || std::atoi(v) != ++lectures) return;
    const std::string natif = cheminnatif(chemin);
    if (std::strstr(v, "supprimer") != nullptr) unlink(natif.c_str());
    else if (truncate(natif.c_str(), 0) != 0) unlink(natif.c_str());
}

// A stretch of a text file; `suite`: the file must still hold the `saut`
// characters before it.
bool partie(const std::string& chemin, uint64_t saut, std::size_t maximum, std::string& contenu,
            uint64_t taillemax, bool suite) {
    struct stat st{};
    const int fd = ouvrirlecture(cheminnatif(chemin), st);
    if (fd < 0) return false;
    std::string resultat;
    bool bon = static_cast<uint64_t>(st.st_size) <= taillemax && lirepartie(fd, saut, maximum, resultat);
    if (suite && saut > 0) bon = false;
    close(fd);
    apreslectureessai(chemin);
    if (bon) contenu = std::move(resultat);
    return bon;
}

}  // namespace

bool lirepartietexte(const std::string& chemin, uint64_t saut, std::size_t maximum,
                     std::string& contenu, uint64_t taillemax) {
    return partie(chemin, saut, maximum, contenu, taillemax, false);
}

bool lirepartiesuivante(const std::string& chemin, uint64_t saut, std::size_t maximum,
                        std::string& contenu, uint64_t taillemax) {
    return partie(chemin, saut, maximum, contenu, taillemax, true);
}

bool ecrirefichiertexte(const std::string& chemin, const std::string& contenu) {
    return remplacer(chemin, contenu) == ECRITURE_FAITE;
}

bool ecrirefichierbinaire(const std::string& chemin, const std::string& contenu) {
    return remplacer(chemin, contenu) == ECRITURE_FAITE;
}

int remplacerfichier(const std::string& chemin, const std::string& contenu) {
    return remplacer(chemin, contenu);
}

int remplacerfichiers(const std::vector<Remplacement>& fichiers, std::size_t* echec) {
    std::size_t i = 0;
    const int r = remplacergroupe(fichiers, i);
    if (echec != nullptr) *echec = i;
    return r;
}

int ecriturepossible(const std::string& chemin) {
    // The write made ready with nothing in it, then dropped.
    Prepare p;
    const int r = preparer(cheminnatif(chemin, true), "", p);
    if (r == ECRITURE_FAITE) unlink(p.temporaire.c_str());
    return r;
}

int interne::remplacerfichiernatif(const std::string& natif, const std::string& contenu) {
    return remplacernatif(natif, contenu);
}

bool ajouterfichierbinaire(const std::string& chemin, const std::string& contenu) {
    return ajouter(chemin, contenu);
}

bool fichierexiste(const std::string& chemin) {
    std::string natif = cheminnatif(chemin);
    struct stat st{};
    return !natif.empty() && stat(natif.c_str(), &st) == 0 && reguliere(st);
}

bool supprimerfichier(const std::string& chemin) {
    std::string natif = cheminnatif(chemin);
    return !natif.empty() && unlink(natif.c_str()) == 0;
}

bool interne::lirefichiernatif(const std::string& natif, std::string& contenu) {
    // The environment's own files (box answers, the test clipboard): a pipe
    // that the person running the program hands over is read as well.
    if (natif.empty()) return false;
    const int fd = open(natif.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string resultat;
    constexpr std::size_t MAXIMUM = std::size_t{16} << 20;
    const bool bon = lirejusqua(fd, resultat, MAXIMUM, false);
    close(fd);
    if (bon) contenu = std::move(resultat);
    return bon;
}
