// Program starts: finding the program, starting it detached or waiting for
// it, and the journal's "lancement" records. Test mode journals a start
// without waiting and does not run it.
#include "interne.h"
#include "plateforme.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns a command line in the program's code page into a started process and a numeric result, and
// journals the attempt whether or not it worked. The two start functions split the line, look up
// its first argument, build a native argument vector and hand it to interne::lancerdetache or
// interne::executerattendre. A prompt program goes through a terminal window when there is a
// display to open one on. Opening a document follows the same path with a file in place of a
// command.
char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string enminuscules(std::string s) {
    for (char& c : s) c = minuscule(c);
    return s;
}

// A folder can carry the execute permission too, so the regular-file test keeps one from being
// taken for a program.
bool executable(const std::string& chemin) {
    struct stat st{};
    return !chemin.empty() && stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(chemin.c_str(), X_OK) == 0;
}

// The name as written, then without an ending the suite's names carry.
std::vector<std::string> formes(const std::string& nom) {
    std::vector<std::string> f{nom};
    // The size test keeps a bare ".exe" whole, since cutting it would leave an empty name.
    // "Saisir.EXE" gives "Saisir.EXE", then "Saisir": case is ignored for the ending but kept in
    // the rest.
    if (nom.size() > 4) {
        std::string fin = enminuscules(nom.substr(nom.size() - 4));
        if (fin == ".exe" || fin == ".com" || fin == ".bat") f.push_back(nom.substr(0, nom.size() - 4));
    }
    return f;
}

std::string basenom(const std::string& nom) {
    std::size_t p = nom.find_last_of("\\/:");
    std::string b = enminuscules(p == std::string::npos ? nom : nom.substr(p + 1));
    if (b.size() > 4 && b.compare(b.size() - 4, 4, ".exe") == 0) b.resize(b.size() - 4);
    return b;
}

// The prompt programs read the keyboard: they need a terminal of their own.
bool programmeinvite(const std::string& nom) {
    std::string b = basenom(nom);
    return b == "saisir" || b == "tabentry" || b == "subentry" || b == "exprentry" || b == "varentry" ||
           b == "textentry";
}

std::string tableaujson(const std::vector<std::string>& arguments) {
    std::string s = "[";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) s += ',';
        s += interne::jsontexte(arguments[i]);
    }
    return s + "]";
}

void journaliserlancement(const std::vector<std::string>& arguments, bool attente, int32_t resultat) {
    interne::journaliser("lancement", "\"argv\":" + tableaujson(arguments) + ",\"attente\":" +
                                          (attente ? "true" : "false") + ",\"resultat\":" +
                                          std::to_string(resultat));
}

// The native argument vector: the program found, then the arguments in UTF-8.
std::vector<std::string> vecteurnatif(const std::string& programme, const std::vector<std::string>& arguments) {
    // The path found takes the place of argument 0 and is native already, so the conversion starts
    // at argument 1.
    std::vector<std::string> v{programme};
    for (std::size_t i = 1; i < arguments.size(); ++i) v.push_back(versutf8(arguments[i], pagecodeprogramme()));
    return v;
}

bool affichagepresent() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

}  // namespace

namespace interne {

// Read once, at the first call. readlink adds no terminating zero, so its return value sets the
// length. "/usr/bin/saisir" gives "/usr/bin"; a program in the root gives "/", because an empty
// string means unknown.
std::string dossierprogrammes() {
    static const std::string dossier = [] {
        char tampon[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", tampon, sizeof tampon - 1);
        if (n <= 0) return std::string();
        std::string chemin(tampon, static_cast<std::size_t>(n));
        std::size_t p = chemin.rfind('/');
        return p == std::string::npos ? std::string() : chemin.substr(0, p == 0 ? 1 : p);
    }();
    return dossier;
}

// A name with a slash, a backslash or a drive letter is mapped to a native path and not searched
// for elsewhere. A bare name is tried in this program's own folder, then along PATH, so a program
// beside this one wins over another of the same name. Both forms are tried in one folder before
// the next. An empty result means not found.
std::string trouverprogramme(const std::string& nom) {
    if (nom.empty()) return "";
    if (nom.find_first_of("\\/") != std::string::npos || (nom.size() >= 2 && nom[1] == ':')) {
        for (const auto& f : formes(nom)) {
            std::string natif = cheminnatif(f);
            if (executable(natif)) return natif;
        }
        return "";
    }
    std::vector<std::string> dossiers;
    if (!dossierprogrammes().empty()) dossiers.push_back(dossierprogrammes());
    if (const char* path = std::getenv("PATH")) {
        std::string p = path;
        std::size_t i = 0;
        while (i <= p.size()) {
            std::size_t fin = p.find(':', i);
            if (fin == std::string::npos) fin = p.size();
            if (fin > i) dossiers.push_back(p.substr(i, fin - i));  // empty entries: not the current folder
            i = fin + 1;
        }
    }
    for (const auto& d : dossiers) {
        for (const auto& f : formes(nom)) {
            std::string natif = (d == "/" ? "" : d) + "/" + versutf8(f, pagecodeprogramme());
            if (executable(natif)) return natif;
        }
    }
    return "";
}

}  // namespace interne

int32_t lancerprogramme(const std::string& lignecommande) {
    std::vector<std::string> arguments = decouperlignecommande(lignecommande);
    int32_t resultat;
    // Results: 33 for a start that went through, 2 for no program found, 0 for a start that
    // failed. Test mode is asked first, so it gives 33 even for an empty line or an unknown
    // program.
    if (modeessai()) {
        resultat = 33;
    } else if (arguments.empty()) {
        resultat = 2;
    } else {
        std::string programme = interne::trouverprogramme(arguments[0]);
        if (programme.empty()) {
            resultat = 2;
        } else {
            std::vector<std::string> v = vecteurnatif(programme, arguments);
            if (programmeinvite(arguments[0])) {
                std::string terminal = affichagepresent() ? interne::trouverprogramme("x-terminal-emulator") : "";
                if (!terminal.empty()) {
                    // The vector becomes terminal, "-e", program, arguments, so the terminal is
                    // what gets started.
                    v.insert(v.begin(), {terminal, "-e"});
                    resultat = interne::lancerdetache(v) ? 33 : 0;
                } else {
                    // No window to open: the prompt takes this terminal, and we wait.
                    resultat = interne::executerattendre(v) >= 0 ? 33 : 0;
                }
            } else {
                resultat = interne::lancerdetache(v) ? 33 : 0;
            }
        }
    }
    journaliserlancement(arguments, false, resultat);
    return resultat;
}

// Gives what the wait returned, or -1 for an empty line or a program not found. Test mode is not
// consulted: the program runs there too.
int32_t executerprogramme(const std::string& lignecommande) {
    std::vector<std::string> arguments = decouperlignecommande(lignecommande);
    int32_t resultat = -1;
    if (!arguments.empty()) {
        std::string programme = interne::trouverprogramme(arguments[0]);
        if (!programme.empty()) resultat = interne::executerattendre(vecteurnatif(programme, arguments));
    }
    journaliserlancement(arguments, true, resultat);
    return resultat;
}

bool programmetrouvable(const std::string& nom) { return !interne::trouverprogramme(nom).empty(); }

// Entries end in a slash, ready for a file name: "/usr/bin:bin::/opt/" gives "/usr/bin/" and
// "/opt/", in PATH order.
std::vector<std::string> dossiersrecherche() {
    std::vector<std::string> dossiers;
    const char* path = std::getenv("PATH");
    if (!path) return dossiers;
    const std::string p = path;
    std::size_t i = 0;
    while (i <= p.size()) {
        std::size_t fin = p.find(':', i);
        if (fin == std::string::npos) fin = p.size();
        std::string dossier = p.substr(i, fin - i);
        // Must come before the skip below, or a rejected entry would be read again for ever.
        i = fin + 1;
        // An empty entry would be the current folder again.
        if (dossier.empty() || dossier[0] != '/') continue;
        if (dossier.back() != '/') dossier += '/';
        dossiers.push_back(verspagecode(dossier, pagecodeprogramme()));
    }
    return dossiers;
}

std::string dossierprogramme() {
    std::string dossier = interne::dossierprogrammes();
    // Unknown stays empty: an added slash would name the root, and back() needs a non-empty
    // string.
    if (dossier.empty()) return dossier;
    if (dossier.back() != '/') dossier += '/';
    return verspagecode(dossier, pagecodeprogramme());
}

int32_t ouvrirdocument(const std::string& chemin) {
    // The mapped path, made absolute so that the opener never takes it for
    // one of its options.
    std::string natif = chemin.empty() ? std::string() : cheminnatif(chemin);
    if (!natif.empty() && natif[0] != '/') {
        std::error_code e;
        const std::filesystem::path absolu = std::filesystem::absolute(natif, e);
        natif = e ? std::string() : absolu.string();
    }
    struct stat st{};
    int32_t resultat;
    // The file is checked before test mode, so a missing one gives 2 there as well.
    if (natif.empty() || stat(natif.c_str(), &st) != 0) {
        resultat = 2;
    } else if (modeessai()) {
        resultat = 33;
    } else {
        const std::string ouvreur = interne::trouverprogramme("xdg-open");
        resultat = !ouvreur.empty() && interne::lancerdetache({ouvreur, natif}) ? 33 : 0;
    }
    // The native path is UTF-8 already; the caller's path is in the code page and needs jsontexte.
    interne::journaliser("lancement", "\"argv\":[\"xdg-open\"," + interne::jsonutf8(natif) +
                                          "],\"document\":" + interne::jsontexte(chemin) +
                                          ",\"attente\":false,\"resultat\":" +
                                          std::to_string(resultat));
    return resultat;
}
