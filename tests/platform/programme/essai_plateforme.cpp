// A small program that drives the platform layer from the command line, for
// end-to-end tests of its start, exit paths, console, boxes and starts.
#include "interne.h"
#include "plateforme.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

std::string hexa(const std::string& octets) {
    const char h[] = "0123456789abcdef";
    std::string s;
    for (unsigned char c : octets) {
        if (!s.empty()) s += ' ';
        s += h[c >> 4];
        s += h[c & 15];
    }
    return s;
}

int nombre(const std::vector<std::string>& a, std::size_t i) {
    return i < a.size() ? std::atoi(a[i].c_str()) : 0;
}

// Writes to a file named as the suite names it, FIFOs included (the tests
// read what a started program writes through one, which the layer's own
// writes refuse): true when every byte went.
bool ecrirenatif(const std::string& nom, const std::string& octets) {
    const int fd = open(cheminnatif(nom, true).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = write(fd, octets.data() + fait, octets.size() - fait);
        if (n <= 0) break;
        fait += static_cast<std::size_t>(n);
    }
    return close(fd) == 0 && fait == octets.size();
}

}  // namespace

// Under the name of a clipboard tool, stands for it: prints ESSAI_TEXTE
// (code page 1252) as UTF-8 when asked for the clipboard's content, and
// when asked to take a text from its standard input (wl-copy, "-i" alone,
// "--input") copies those bytes into the file ESSAI_COPIE.
int outilpressepapiers(int argc, char** argv) {
    demarrerprogramme("outil", 1252, argc, argv);
    const std::string nom = std::string(argv[0]).substr(std::string(argv[0]).rfind('/') + 1);
    bool sortie = false, entree = nom == "wl-copy" && argc == 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" || a == "--output" || a == "--no-newline") sortie = true;
        if ((a == "-i" && i + 1 == argc) || a == "--input") entree = true;
    }
    if (entree) {
        std::string octets;
        char tampon[4096];
        for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, stdin)) > 0;) octets.append(tampon, n);
        const char* copie = std::getenv("ESSAI_COPIE");
        quitterprogramme(copie && ecrirefichierbinaire(copie, octets) ? 0 : 1);
    }
    const char* texte = std::getenv("ESSAI_TEXTE");
    if (sortie && texte) ecrireconsole(texte);
    if (const char* attente = std::getenv("ESSAI_ATTENTE")) attendrems(static_cast<uint32_t>(std::atoi(attente)));
    quitterprogramme(sortie && !texte ? 1 : 0);
}

// Under the name of the desktop's opener, stands for it: writes the count of
// its arguments and each argument, one a line, to the file ESSAI_OUVREUR.
int ouvreur(int argc, char** argv) {
    std::string s = std::to_string(argc - 1) + "\n";
    for (int i = 1; i < argc; ++i) s += std::string(argv[i]) + "\n";
    const char* fichier = std::getenv("ESSAI_OUVREUR");
    return fichier && ecrirenatif(fichier, s) ? 0 : 1;
}

int main(int argc, char** argv) {
    std::string nom = argc > 0 ? argv[0] : "";
    nom = nom.substr(nom.rfind('/') == std::string::npos ? 0 : nom.rfind('/') + 1);
    if (nom == "xdg-open") return ouvreur(argc, argv);
    if (nom == "xclip" || nom == "xsel" || nom == "wl-paste" || nom == "wl-copy") return outilpressepapiers(argc, argv);
    const char* page = std::getenv("ESSAI_PAGE");
    auto a = demarrerprogramme("essai_plateforme", page ? std::atoi(page) : 437, argc, argv);
    const std::string commande = a.size() > 1 ? a[1] : "";
    if (commande == "normale") {
        ecrireconsole("sortie \x85");
        quitterprogramme(nombre(a, 2));
    } else if (commande == "immediate") {
        quitterimmediat(nombre(a, 2));
    } else if (commande == "args") {
        for (std::size_t i = 2; i < a.size(); ++i) ecrireligne(hexa(a[i]));
    } else if (commande == "ecrire") {
        ecrireconsole(a.size() > 3 ? a[3] : "");
    } else if (commande == "fichier") {
        quitterprogramme(a.size() > 3 && ecrirenatif(a[2], a[3]) ? 0 : 1);
    } else if (commande == "lignes") {
        // A line too long is marked "+"; its rest is not read.
        std::string l;
        bool troplongue = false;
        while (!troplongue && lireligne(l, static_cast<std::size_t>(nombre(a, 2)), troplongue))
            ecrireligne(std::string("[").append(hexa(l)).append(troplongue ? "] +" : "]"));
        ecrireligne("fin");
    } else if (commande == "mots") {
        // "m" reads a word, "e" an integer, in the order given.
        const std::string ordre = a.size() > 2 ? a[2] : "";
        for (char c : ordre) {
            if (c == 'm') {
                std::string m;
                ecrireligne(liremot(m) ? std::string("mot [").append(hexa(m)).append("]") : "mot non");
            } else if (c == 'e') {
                int32_t v = 0;
                ecrireligne(lireentier(v) ? std::string("entier ").append(std::to_string(v)) : "entier non");
            } else if (c == 't') {
                ecrireligne(std::string("touche ").append(std::to_string(liretouche())));
            }
        }
    } else if (commande == "boites") {
        for (std::size_t i = 2; i < a.size(); ++i) {
            int r = afficherboite(a[i], "titre", a[i] == "ok" ? BOITE_OK : BOITE_OUINONANNULER);
            ecrireligne(std::to_string(r));
        }
    } else if (commande == "lancer") {
        ecrireligne(std::to_string(lancerprogramme(a.size() > 2 ? a[2] : "")));
    } else if (commande == "executer") {
        ecrireligne(std::to_string(executerprogramme(a.size() > 2 ? a[2] : "")));
    } else if (commande == "attendre") {
        attendrems(static_cast<uint32_t>(nombre(a, 2)));
        interne::journaliser("marque", "");
    } else if (commande == "pressepapiers") {
        std::string t;
        if (pressepapiersouvrir()) {
            if (pressepapierslire(t)) ecrireligne(std::string("texte [").append(hexa(t)).append("]"));
            else ecrireligne("aucun texte");
            if (a.size() > 2 && a[2] == "vider") pressepapiersvider();
            pressepapiersfermer();
        } else {
            ecrireligne("ferme");
        }
    } else if (commande == "exception") {
        throw std::runtime_error("essai d'exception");
    } else if (commande == "son") {
        // Plays the file given, waiting, as many times as asked.
        for (int i = 0; i < nombre(a, 3); ++i) ecrireligne(jouerson(a.size() > 2 ? a[2] : "", true) ? "joue" : "echec");
    } else if (commande == "statut") {
        return nombre(a, 2);  // an end that bypasses the exit paths
    }
    quitterprogramme(0);
}
