// The trial voice of scripts/voix-essai read by readaloud: every character,
// word and bank unit the reader asks for is there and is a valid WAV, and the
// script leaves the files that exist as they are.
#include "bancessai.h"
#include "harnais.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool dansPATH(const std::string& programme) {
    const char* path = std::getenv("PATH");
    std::string reste = path ? path : "/usr/bin:/bin";
    std::size_t debut = 0;
    while (debut <= reste.size()) {
        std::size_t fin = reste.find(':', debut);
        if (fin == std::string::npos) fin = reste.size();
        const std::string dossier = reste.substr(debut, fin - debut);
        if (!dossier.empty() && access((dossier + "/" + programme).c_str(), X_OK) == 0) return true;
        debut = fin + 1;
    }
    return false;
}

// Runs scripts/voix-essai with these arguments and the drive root `racine`;
// its exit status, its output in `sortie`.
int lancerscript(const std::vector<std::string>& arguments, const fs::path& racine, const fs::path& sortie) {
    const char* sources = std::getenv("OREILLE_SOURCES");
    std::vector<std::string> args{"bash", std::string(sources ? sources : ".") + "/scripts/voix-essai"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = harnais::environnementsansoreille();
    env.push_back("OREILLE_RACINE=" + racine.string());
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int fd = open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        std::vector<char*> av = harnais::pointeurs(args), ev = harnais::pointeurs(env);
        execvpe("bash", av.data(), ev.data());
        _exit(127);
    }
    int statut = 0;
    if (waitpid(pid, &statut, 0) != pid) return -1;
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

// A sound as the journal describes it: bytes and hash of its samples.
std::string description(const std::string& echantillons) {
    return std::to_string(echantillons.size()) + " " + harnais::fnv1a(echantillons);
}

// The samples of a voice file: what follows its 44-byte header.
std::string echantillons(const fs::path& fichier) {
    const std::string octets = harnais::lirebrut(fichier);
    return octets.size() > 44 ? octets.substr(44) : std::string();
}

// The units of a bank by their names (code page 1252 bytes).
std::map<std::string, std::string> unitesbanque(const std::string& wav, const std::string& index) {
    std::map<std::string, std::string> unites;
    std::size_t position = 44, debut = 0;
    while (debut < index.size()) {
        std::size_t fin = index.find('\n', debut);
        if (fin == std::string::npos) fin = index.size();
        const std::string ligne = index.substr(debut, fin - debut);
        debut = fin + 1;
        const std::size_t ou = ligne.find(".wav");
        if (ou == std::string::npos) break;
        const std::size_t n = std::stoul(ligne.substr(ou + 4)) - 44;
        unites[ligne.substr(0, ou)] = position + n <= wav.size() ? wav.substr(position, n) : "?";
        position += n;
    }
    return unites;
}

// What the reader played, one description a sound; any other outcome of a
// sound (a refused WAV) is shown as it is.
std::vector<std::string> sons(const harnais::Resultat& r) {
    std::vector<std::string> v;
    for (const auto& e : r.evenements("son")) {
        const std::string op = harnais::champ(e, "op").value_or("");
        v.push_back(op == "jouer" ? harnais::champ(e, "octets").value_or("?") + " " + harnais::champ(e, "fnv").value_or("?")
                                  : op + " " + e);
    }
    return v;
}

// A text of code page 1252 in UTF-8, as the journal writes it (the bytes of
// these documents only: Latin-1 and the euro sign).
std::string utf8(const std::string& texte) {
    std::string r;
    for (const char c : texte) {
        const auto o = static_cast<unsigned char>(c);
        if (o == 0x80) {
            r += "\xe2\x82\xac";
        } else if (o >= 0xA0) {
            r += static_cast<char>(0xC0 | (o >> 6));
            r += static_cast<char>(0x80 | (o & 0x3F));
        } else {
            r += c;
        }
    }
    return r;
}

std::vector<std::string> boites(const harnais::Resultat& r) {
    std::vector<std::string> v;
    for (const auto& e : r.evenements("boite"))
        v.push_back(harnais::champ(e, "texte").value_or("") + " | " + harnais::champ(e, "titre").value_or(""));
    return v;
}

// The documents, in code page 1252. Character mode: accents, numbers and
// punctuation, each character said by its file.
const std::string CARACTERES1 = "L'\xe9t\xe9, 12 \xe9l\xe8ves ont 3,5 ans ; o\xf9 ? \xc7" "a co\xfbte 100 \x80 !";
const std::string CARACTERES2 = "\xab No\xebl \xbb (d\xe9j\xe0) 7/8 + x*y = 42 \xff";
// Text mode: numbers, punctuation, isolated letters and the reader's words,
// then the note names in the plain text mode (the speller would cut them).
const std::string TEXTE1 = "imode=1 page 21 , 1999 ligne ; b f x A 80 fin .";
const std::string TEXTE2 = "imode=0 do r\xe9 mi fa sol la si di\xe8se b\xe9mol";

// Words of the text lines, by their file names, and the pieces that the
// reader says for them in order: "mot" a word (bank unit or word file),
// "code" a character file, "pause" a silence of that many bytes.
const std::vector<std::string> MOTS = {"page", "vingt", "et",    "un",    "mille", "cent",  "quatre_vingt",
                                       "dix_neuf", "ligne", "b\xe2\x80\x9a", "\xc5\xa0" "f", "ics", "grand", "fin",
                                       "do",   "r\xc3\xa9", "mi", "fa", "sol", "la", "si", "di\xc3\xa8se",
                                       "b\xc3\xa9mol"};
struct Morceau {
    std::string genre, nom;
};
const std::vector<Morceau> DITTEXTE = {
    {"mot", "page"},  {"mot", "vingt"}, {"mot", "et"},   {"mot", "un"},  {"pause", "2000"},
    {"mot", "mille"}, {"code", "57"},   {"mot", "cent"}, {"mot", "quatre_vingt"}, {"mot", "dix_neuf"},
    {"mot", "ligne"}, {"pause", "2000"}, {"mot", "b\xe2\x80\x9a"}, {"mot", "\xc5\xa0" "f"}, {"mot", "ics"},
    {"mot", "grand"}, {"code", "97"},   {"mot", "quatre_vingt"}, {"mot", "fin"}, {"pause", "4000"},
    {"mot", "do"},    {"mot", "r\xc3\xa9"}, {"mot", "mi"}, {"mot", "fa"}, {"mot", "sol"}, {"mot", "la"},
    {"mot", "si"},    {"mot", "di\xc3\xa8se"}, {"mot", "b\xc3\xa9mol"},
};

// A file the script must leave as it is, with samples of its own.
const std::string LAISSE = std::string(300, '\x11');

TEST(VoixEssai, LeLecteurTrouveEtJoueChaqueSon) {
    if (!dansPATH("espeak-ng") || !dansPATH("sox")) GTEST_SKIP() << "espeak-ng or sox is not installed";

    harnais::Dossiertemporaire dossier("oreille-voix");
    const fs::path racine = dossier.chemin / "racine";
    const fs::path voix = racine / "c" / "rq8";
    // Files that exist before: a character file ("L") and a word file.
    harnais::ecrirebrut(voix / "bralune" / "76.wav", harnais::wav8(LAISSE));
    harnais::ecrirebrut(voix / "wav" / "page.wav", harnais::wav8(LAISSE));

    // Only what the documents need, in the general voice's folder.
    std::set<int> codes{32, 57, 97};
    for (const std::string& t : {CARACTERES1, CARACTERES2})
        for (const char c : t) codes.insert(static_cast<unsigned char>(c));
    std::string listecodes, listemots;
    for (int c : codes) listecodes += std::to_string(c) + " ";
    for (const auto& m : MOTS) listemots += m + " ";
    const fs::path sortie = dossier.chemin / "sortie.txt";
    ASSERT_EQ(lancerscript({"-j", "4", "--codes", listecodes, "--mots", listemots, "--dossiers", "bralune"}, racine,
                           sortie),
              0)
        << harnais::lirebrut(sortie);

    EXPECT_EQ(harnais::lirebrut(voix / "bralune" / "76.wav"), harnais::wav8(LAISSE));
    EXPECT_EQ(harnais::lirebrut(voix / "wav" / "page.wav"), harnais::wav8(LAISSE));
    // Every sound written: a 44-byte header of 8-bit unsigned mono PCM at
    // 10240 samples a second whose sizes match the file, no pad byte.
    auto lire32 = [](const std::string& o, std::size_t p) {
        return static_cast<uint32_t>(static_cast<unsigned char>(o[p])) |
               static_cast<uint32_t>(static_cast<unsigned char>(o[p + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(o[p + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(o[p + 3])) << 24;
    };
    int ecrits = 0;
    for (const auto& e : fs::recursive_directory_iterator(racine)) {
        if (!e.is_regular_file() || e.path().extension() != ".wav") continue;
        const std::string o = harnais::lirebrut(e.path());
        if (o.size() > 44 && o.compare(44, std::string::npos, LAISSE) == 0) continue;
        ++ecrits;
        SCOPED_TRACE(e.path().string());
        ASSERT_GT(o.size(), 44u);
        EXPECT_EQ(o.substr(0, 4), "RIFF");
        EXPECT_EQ(o.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(o.substr(20, 4), std::string("\x01\x00\x01\x00", 4));  // PCM, mono
        EXPECT_EQ(lire32(o, 24), 10240u);
        EXPECT_EQ(o.substr(34, 6), std::string("\x08\x00" "data", 6));
        EXPECT_EQ(lire32(o, 4), o.size() - 8);
        EXPECT_EQ(lire32(o, 40), o.size() - 44);
    }
    EXPECT_EQ(ecrits, static_cast<int>(codes.size() - 1 + MOTS.size() - 1 + 1));  // less the two laid before

    const std::string banquewav = harnais::lirebrut(racine / "c" / "kitpho.wav");
    const std::string banqueind = harnais::lirebrut(racine / "c" / "kitpho.ind");
    const auto unites = unitesbanque(banquewav, banqueind);
    ASSERT_FALSE(unites.empty()) << banqueind;

    // A bank that holds none of these words: every word from its file.
    const std::string autrewav = harnais::wav8(std::string(100, '\x22'));
    const std::string autreind = "zzz.wav144\r\n";

    struct Cas {
        std::string nom;
        std::string wav, ind;
        std::string reglages;
        std::vector<std::string> lignes;
        std::vector<std::string> sons;
    };
    auto code = [&](int c) { return description(echantillons(voix / "bralune" / (std::to_string(c) + ".wav"))); };
    std::vector<std::string> caracteres;
    for (const std::string& t : {CARACTERES1, CARACTERES2}) {
        for (const char c : t) caracteres.push_back(code(static_cast<unsigned char>(c)));
        caracteres.push_back(code(32));  // the blank put after every line
    }
    auto dire = [&](const std::vector<Morceau>& morceaux, bool banque) {
        std::vector<std::string> v;
        for (const auto& m : morceaux) {
            if (m.genre == "code") {
                v.push_back(code(std::stoi(m.nom)));
            } else if (m.genre == "pause") {
                v.push_back(description(std::string(static_cast<std::size_t>(std::stoi(m.nom) - 44), '\x80')));
            } else {
                // The bank names its units in code page 1252, the files are in UTF-8.
                std::string octets;
                if (m.nom == "b\xe2\x80\x9a") octets = "b\x82";
                else if (m.nom == "\xc5\xa0" "f") octets = "\x8a" "f";
                else if (m.nom == "r\xc3\xa9") octets = "r\xe9";
                else if (m.nom == "di\xc3\xa8se") octets = "di\xe8se";
                else if (m.nom == "b\xc3\xa9mol") octets = "b\xe9mol";
                else octets = m.nom;
                // Every word of these lines fits in the bank.
                const auto u = unites.find(octets);
                if (banque) {
                    EXPECT_NE(u, unites.end()) << m.nom;
                }
                v.push_back(banque && u != unites.end() ? description(u->second)
                                                        : description(echantillons(voix / "wav" / (m.nom + ".wav"))));
            }
        }
        return v;
    };
    auto dit = [&](bool banque) { return dire(DITTEXTE, banque); };

    // Lines far longer than the reader's working text are said whole, in
    // order: in the character mode a line of 2000 characters, one stretch of
    // it with no blank; in the text mode a line of numbers in words.
    std::string longue;
    while (longue.size() < 1500) longue += CARACTERES1 + " " + CARACTERES2 + " ";
    longue = longue.substr(0, 1500) + std::string(500, '\xe9');
    std::vector<std::string> longuedite;
    for (const char c : longue) longuedite.push_back(code(static_cast<unsigned char>(c)));
    longuedite.push_back(code(32));
    std::string nombres;
    std::vector<Morceau> nombresdits;
    while (nombres.size() < 1950) {
        nombres += "21 1999 80 ";
        nombresdits.insert(nombresdits.end(), DITTEXTE.begin() + 1, DITTEXTE.begin() + 4);   // 21
        nombresdits.insert(nombresdits.end(), DITTEXTE.begin() + 5, DITTEXTE.begin() + 10);  // 1999
        nombresdits.push_back({"mot", "quatre_vingt"});                                       // 80
    }

    const std::vector<Cas> tous = {
        {"mode caracteres", banquewav, banqueind, "imode=5\r\n", {CARACTERES1, CARACTERES2}, caracteres},
        {"mode texte avec la banque", banquewav, banqueind, "imode=1\r\n", {TEXTE1, TEXTE2}, dit(true)},
        {"mode texte sans la banque", autrewav, autreind, "imode=1\r\n", {TEXTE1, TEXTE2}, dit(false)},
        {"longue ligne en mode caracteres", banquewav, banqueind, "imode=5\r\n", {longue}, longuedite},
        {"longue ligne de nombres", banquewav, banqueind, "imode=1\r\n", {nombres}, dire(nombresdits, true)},
    };
    for (const Cas& c : tous) {
        SCOPED_TRACE(c.nom);
        harnais::Cas k;
        k.programme = "readaloud";
        k.environnement["OREILLE_RACINE"] = racine.string();
        k.fichiers["./kitpho.wav"] = c.wav;
        k.fichiers["./kitpho.ind"] = c.ind;
        k.fichiers["./kitdyna.ini"] = c.reglages;
        std::string document;
        for (const auto& l : c.lignes) document += l + "\r\n";
        k.fichiers["./lisez.txt"] = document;
        k.reponses = {"oui", "oui", "oui"};
        const auto r = harnais::executer(k);
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        std::vector<std::string> attendues{" | lisez.txt page 1 ligne 1"};
        for (const auto& l : c.lignes) attendues.push_back(utf8(l) + " | oui=suivant non=precedent annuler=fin");
        EXPECT_EQ(boites(r), attendues);
        EXPECT_EQ(sons(r), c.sons);
    }
}

}  // namespace
