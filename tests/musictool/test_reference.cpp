// Pitches and lengths of sorvane's playing checked against an outside
// reference: the same melody written in ABC, converted by abc2midi and listed
// by mftext (Debian package abcmidi). Skipped when those are not installed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "bancessai.h"
#include "harnais.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Note {
    int hauteur;
    double debut, fin;  // milliseconds
};

// Runs a program without a shell, its standard output into `sortie`. False
// when it cannot be started or fails.
bool lancer(std::vector<std::string> argv, const fs::path& sortie) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> av = harnais::pointeurs(argv);
    pid_t pid;
    int e = posix_spawnp(&pid, av[0], &actions, nullptr, av.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0) return false;
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

bool disponible(const char* programme) {
    const char* chemin = std::getenv("PATH");
    std::stringstream s(chemin ? chemin : "/usr/bin:/bin");
    for (std::string d; std::getline(s, d, ':');)
        if (!d.empty() && access((fs::path(d) / programme).c_str(), X_OK) == 0) return true;
    return false;
}

// The notes of an ABC tune at 480 ticks per quarter and a quarter per second.
std::vector<Note> reference(const std::string& abc) {
    const harnais::Dossiertemporaire temporaire("oreille-abc");
    const fs::path& d = temporaire.chemin;
    harnais::ecrirebrut(d / "air.abc", abc);
    std::vector<Note> notes;
    if (lancer({"abc2midi", (d / "air.abc").string(), "-o", (d / "air.mid").string()}, d / "abc2midi.txt") &&
        lancer({"mftext", (d / "air.mid").string()}, d / "notes.txt")) {
        std::map<int, std::size_t> ouvertes;
        for (const std::string& l : harnais::lirelignes(d / "notes.txt")) {
            long temps = 0;
            int canal = 0, hauteur = 0, vol = 0;
            bool on = std::sscanf(l.c_str(), "Time=%ld Note on, chan=%d pitch=%d vol=%d", &temps, &canal, &hauteur, &vol) == 4;
            bool off = !on && std::sscanf(l.c_str(), "Time=%ld Note off, chan=%d pitch=%d vol=%d", &temps, &canal, &hauteur, &vol) == 4;
            double ms = temps * 1000.0 / 480.0;
            if (on && vol > 0) {
                ouvertes[hauteur] = notes.size();
                notes.push_back({hauteur, ms, -1});
            } else if ((on || off) && ouvertes.count(hauteur)) {
                notes[ouvertes[hauteur]].fin = ms;
                ouvertes.erase(hauteur);
            }
        }
    }
    return notes;
}

std::vector<Note> joue(const std::string& tablature) {
    harnais::Cas c;
    c.programme = "sorvane";
    c.arguments = {tablature};
    auto r = harnais::executer(c);
    std::vector<Note> notes;
    std::map<int, std::size_t> ouvertes;
    for (const auto& l : r.evenements("midi")) {
        if (harnais::champ(l, "op") != "envoi") continue;
        unsigned s = 0, h = 0, v = 0;
        std::sscanf(harnais::champ(l, "octets").value_or("").c_str(), "%x %x %x", &s, &h, &v);
        double t = std::stod(harnais::champ(l, "t").value_or("0"));
        if ((s & 0xF0) == 0x90 && v > 0) {
            ouvertes[static_cast<int>(h)] = notes.size();
            notes.push_back({static_cast<int>(h), t, -1});
        } else if ((s & 0xF0) == 0x80 && ouvertes.count(static_cast<int>(h))) {
            notes[ouvertes[static_cast<int>(h)]].fin = t;
            ouvertes.erase(static_cast<int>(h));
        }
    }
    return notes;
}

}  // namespace

TEST(Reference, MemesHauteursEtDureesQuAbc2midi) {
    if (!disponible("abc2midi") || !disponible("mftext")) GTEST_SKIP() << "abcmidi is not installed";
    const std::string entete = "X:1\nT:air\nM:4/4\nL:1/4\nQ:1/4=60\n";
    struct Cas {
        std::string tablature, abc;
    } cas[] = {
        {"o3 4c d e. 8f | g 2a 16b 4>c", "K:C\nC,, D,, E,,3/2 F,,/2 | G,,/2 A,,2 B,,/4 C,|]\n"},
        {"o4 ia f+c+: d e f g | a b >c d", "K:D\nD, E, F, G, | A, B, C D |]\n"},
        {"o3 8 p 12c d e 4f 8g. 16a 4b", "K:C\nz/2 (3C,,/2D,,/2E,,/2 F,, G,,3/4 A,,/4 B,, |]\n"},
        {"o4 ia b-: b b0 b | b c+ c", "K:F\nB, =B, B, | B, ^C, C, |]\n"},
        {"o2 t120 4c 2e 1g", "K:C\nC,,, E,,,2 G,,,4 |]\n"},
    };
    for (const auto& c : cas) {
        auto nous = joue(c.tablature);
        auto ref = reference(entete + c.abc);
        ASSERT_FALSE(ref.empty()) << c.abc;
        ASSERT_EQ(nous.size(), ref.size()) << c.tablature;
        // Tempo marks of the tablature scale every length alike.
        const double echelle = (nous.back().fin - nous.front().debut) / (ref.back().fin - ref.front().debut);
        for (std::size_t i = 0; i < nous.size(); ++i) {
            EXPECT_EQ(nous[i].hauteur, ref[i].hauteur) << c.tablature << " note " << i;
            EXPECT_NEAR(nous[i].debut - nous[0].debut, (ref[i].debut - ref[0].debut) * echelle, 4.0)
                << c.tablature << " note " << i;
            EXPECT_NEAR(nous[i].fin - nous[i].debut, (ref[i].fin - ref[i].debut) * echelle, 4.0)
                << c.tablature << " note " << i;
        }
    }
}
