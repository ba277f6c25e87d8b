// The outside reference of the music tests: abc2midi and mftext, and the
// notes sorvane plays.
#include "abcmidi.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "bancessai.h"
#include "harnais.h"

// Builds two note lists that can be compared, one from an ABC tune and one from a tablature. The
// ABC side runs abc2midi, then mftext on the resulting MIDI file, and parses the text listing. The
// tablature side runs sorvane through the harness and reads the MIDI events of its journal. Both
// keep a map from pitch to the index of the sounding note, so that a release can fill in its end
// time; a note never released keeps an end of -1.
extern char** environ;

namespace fs = std::filesystem;

namespace abcmidi {

bool lancer(std::vector<std::string> argv, const fs::path& sortie) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> av = harnais::pointeurs(argv);
    pid_t pid;
    // posix_spawnp returns the error number itself; when it is not zero there is no child to wait
    // for.
    int e = posix_spawnp(&pid, av[0], &actions, nullptr, av.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0) return false;
    int st = 0;
    waitpid(pid, &st, 0);
    // A child killed by a signal has no exit status, so WIFEXITED is tested first.
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

bool disponible(const char* programme) {
    const char* chemin = std::getenv("PATH");
    std::stringstream s(chemin ? chemin : "/usr/bin:/bin");
    for (std::string d; std::getline(s, d, ':');)
        if (!d.empty() && access((fs::path(d) / programme).c_str(), X_OK) == 0) return true;
    return false;
}

std::vector<Note> reference(const std::string& abc, const std::vector<std::string>& options, const std::string& numero) {
    const harnais::Dossiertemporaire temporaire("oreille-abc");
    const fs::path& d = temporaire.chemin;
    harnais::ecrirebrut(d / "air.abc", abc);
    std::vector<std::string> argv = {"abc2midi", (d / "air.abc").string()};
    if (!numero.empty()) argv.push_back(numero);
    argv.insert(argv.end(), {"-o", (d / "air.mid").string()});
    argv.insert(argv.end(), options.begin(), options.end());
    std::vector<Note> notes;
    // The order matters: mftext reads the file abc2midi writes, and || skips it when abc2midi
    // fails.
    if (!lancer(argv, d / "abc2midi.txt") || !lancer({"mftext", (d / "air.mid").string()}, d / "notes.txt"))
        return notes;
    const std::vector<std::string> lignes = harnais::lirelignes(d / "notes.txt");
    // Ticks per quarter, and the tempo map (tick, microseconds per quarter)
    // of every track.
    long division = 480;
    // 500000 is MIDI's default tempo, 120 quarters a minute; a tempo listed at tick 0 replaces it.
    std::map<long, double> tempi{{0, 500000.0}};
    for (const std::string& l : lignes) {
        long t = 0;
        double u = 0;
        if (std::sscanf(l.c_str(), "Header format=%*d ntrks=%*d division=%ld", &division) == 1) continue;
        if (std::sscanf(l.c_str(), "Time=%ld Tempo, microseconds-per-MIDI-quarter-note=%lf", &t, &u) == 2) tempi[t] = u;
    }
    // Adds up the time of each stretch of constant tempo before the tick. With division 480,
    // 500000 from tick 0 and 1000000 from tick 480, tick 960 gives 500 + 1000 = 1500 ms. The map
    // must be complete first, hence the separate pass over the lines.
    auto ms = [&](long tick) {
        double total = 0;
        long depuis = 0;
        double u = 500000.0;
        for (const auto& [t, v] : tempi) {
            if (t >= tick) break;
            total += (t - depuis) * u / division / 1000.0;
            depuis = t;
            u = v;
        }
        return total + (tick - depuis) * u / division / 1000.0;
    };
    std::map<int, std::size_t> ouvertes;
    for (const std::string& l : lignes) {
        long temps = 0;
        int canal = 0, hauteur = 0, vol = 0;
        bool on = std::sscanf(l.c_str(), "Time=%ld Note on, chan=%d pitch=%d vol=%d", &temps, &canal, &hauteur, &vol) == 4;
        bool off = !on && std::sscanf(l.c_str(), "Time=%ld Note off, chan=%d pitch=%d vol=%d", &temps, &canal, &hauteur, &vol) == 4;
        // Lines that are not notes leave canal at 0 and drop out here too.
        if (canal != 1) continue;
        // In MIDI, a note-on with volume 0 is a release, so it goes to the branch below.
        if (on && vol > 0) {
            // An index stays valid when push_back moves the notes; a pointer would not.
            ouvertes[hauteur] = notes.size();
            notes.push_back({hauteur, ms(temps), -1});
        } else if ((on || off) && ouvertes.count(hauteur)) {
            notes[ouvertes[hauteur]].fin = ms(temps);
            ouvertes.erase(hauteur);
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
        // The mask drops the channel: "91 24 7f" gives 0x90, a note-on of pitch 0x24 (36).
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

}  // namespace abcmidi
