/*
 * Runs one program as a child process in a temporary folder and gathers what it leaves: output,
 * errors, exit status, peak memory and journal. executer lays out the files, builds the
 * environment, forks, then feeds the input and drains the pipes from a single poll loop, so that
 * neither side blocks the other. The result holds the folder through a shared handle; fichier
 * reads from that folder, while evenements picks among the records already loaded. It does so with
 * champ, a small scanner that finds one top-level key in a JSON record.
 */
#include "harnais.h"

#include "bancessai.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace harnais {

namespace {

// Names beginning with "./" belong to the program's current folder, the others to the drive root.
fs::path placer(const std::string& racine, const std::string& dossier, const std::string& nom) {
    if (nom.rfind("./", 0) == 0) return fs::path(dossier) / nom.substr(2);
    return fs::path(racine) / nom;
}

// Four hex digits at `i` of `e`.
bool hex4(const std::string& e, std::size_t i, unsigned& valeur) {
    // valeur may be used only after a true result: a bad digit leaves it half built.
    if (i + 4 > e.size()) return false;
    valeur = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
        const char c = e[k];
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        valeur = valeur * 16 + d;
    }
    return true;
}

void poserspecial(const fs::path& p, const Special& s) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    // mkfifo and create_symlink fail on a name that is taken, so whatever stands there goes first.
    fs::remove_all(p, ec);
    switch (s.genre) {
        case Special::TUBE: mkfifo(p.c_str(), 0600); break;
        case Special::DOSSIER: fs::create_directory(p, ec); break;
        case Special::LIEN: fs::create_symlink(s.cible, p, ec); break;
        case Special::CREUX: {
            ecrirebrut(p, "");
            // truncate gives the file its size without writing the bytes, so a huge file costs
            // little disk. If the size is refused, the file is left empty.
            if (truncate(p.c_str(), static_cast<off_t>(s.taille)) != 0) ecrirebrut(p, "");
            break;
        }
    }
}

// The monotonic clock keeps a change of the system time from moving the time limit.
long long maintenantms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

}  // namespace

std::string dossierprogrammes() { return OREILLE_DOSSIER_PROGRAMMES; }

bool sousasan() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

// Variables of the calling shell must not reach the program, so the ones it gets are those
// executer adds.
std::vector<std::string> environnementsansoreille() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "OREILLE_", 8) != 0) env.emplace_back(*e);
    return env;
}

// The pointers lead into the strings themselves, which must outlive the call and stay unchanged.
// execve needs the closing null pointer.
std::vector<char*> pointeurs(std::vector<std::string>& textes) {
    std::vector<char*> p;
    p.reserve(textes.size() + 1);
    for (auto& t : textes) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

std::optional<std::string> Resultat::fichier(const std::string& nom) const {
    fs::path p = placer(racine, dossier, nom);
    // Only a regular file is opened: reading a pipe placed by the case could wait without end for
    // a writer.
    if (!fs::is_regular_file(p)) return std::nullopt;
    return lirebrut(p);
}

std::vector<std::string> Resultat::evenements(const std::string& evenement) const {
    std::vector<std::string> r;
    for (const auto& l : journal) {
        auto e = champ(l, "e");
        if (e && *e == evenement) r.push_back(l);
    }
    return r;
}

Resultat executer(const Cas& cas) {
    Resultat r;
    char modele[] = "/tmp/oreille-essai-XXXXXX";
    if (!mkdtemp(modele)) return r;
    fs::path base(modele);
    // The handle points to nothing but still runs its deleter when the last copy of the result
    // goes. With OREILLE_GARDER set there is no handle, and the folder stays for inspection.
    if (!std::getenv("OREILLE_GARDER"))
        r.nettoyage = std::shared_ptr<void>(nullptr, [base](void*) {
            std::error_code ec;
            fs::remove_all(base, ec);
        });
    r.racine = (base / "racine").string();
    // Without a folder of its own the program starts beside the drive root, not inside it.
    r.dossier = cas.dossiercourant.empty() ? (base / "dossier").string()
                                           : (fs::path(r.racine) / cas.dossiercourant).string();
    fs::create_directories(fs::path(r.racine) / "c");
    fs::create_directories(r.dossier);
    for (const auto& [nom, contenu] : cas.fichiers) ecrirebrut(placer(r.racine, r.dossier, nom), contenu);
    // Placed after the plain files, so a special entry of the same name replaces the file.
    for (const auto& [nom, special] : cas.speciaux) poserspecial(placer(r.racine, r.dossier, nom), special);
    fs::path journal = base / "journal.jsonl";
    fs::path reponses = base / "reponses.txt";
    {
        std::string s;
        for (const auto& l : cas.reponses) s += l + "\n";
        ecrirebrut(reponses, s);
    }
    fs::path presse = base / "pressepapiers.txt";
    if (cas.pressepapiers) ecrirebrut(presse, *cas.pressepapiers);

    std::vector<std::string> env = environnementsansoreille();
    env.push_back("OREILLE_MODE=essai");
    env.push_back("OREILLE_RACINE=" + r.racine);
    // On a full disk the journal could not be written either: it goes to a
    // pipe handed over as descriptor 3.
    env.push_back("OREILLE_JOURNAL=" + (cas.disqueplein ? std::string("/dev/fd/3") : journal.string()));
    env.push_back("OREILLE_REPONSES=" + reponses.string());
    env.push_back("OREILLE_MIDI=" + cas.midi);
    env.push_back("OREILLE_PRESSEPAPIERS=" + presse.string());
    // A variable of the case replaces one set above.
    for (const auto& [k, v] : cas.environnement) {
        // The comparison includes the equals sign, so a variable whose name merely begins with k
        // is kept.
        std::erase_if(env, [&k = k](const std::string& e) { return e.compare(0, k.size() + 1, k + "=") == 0; });
        env.push_back(k + "=" + v);
    }

    std::string chemin = (fs::path(dossierprogrammes()) / cas.programme).string();
    std::vector<std::string> args{chemin};
    args.insert(args.end(), cas.arguments.begin(), cas.arguments.end());

    // The value -1 marks an end that is not open, so fermertout also works when a later pipe
    // fails.
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1}, jou[2] = {-1, -1};
    auto fermertout = [&] {
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1], jou[0], jou[1]})
            if (fd >= 0) close(fd);
    };
    if (pipe(in) || pipe(out) || pipe(err) || (cas.disqueplein && pipe(jou))) { fermertout(); return r; }
    pid_t pid = fork();
    if (pid < 0) { fermertout(); return r; }
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The journal's writing end moves to 10 or above first, because descriptor 3 may itself be
        // one of the pipe ends closed next.
        const int j = jou[1] >= 0 ? fcntl(jou[1], F_DUPFD, 10) : -1;
        // A copy of in[1] left open here would keep the program from ever seeing the end of its
        // own input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1], jou[0], jou[1]})
            if (fd >= 0) close(fd);
        if (j >= 0) {
            dup2(j, 3);
            close(j);
        }
        // A native path takes over a standard stream after the pipes are in place. O_NOCTTY keeps
        // a terminal opened this way from becoming the controlling one.
        auto remplacer = [](int fd, const std::string& natif, int mode) {
            if (natif.empty()) return;
            const int f = open(natif.c_str(), mode | O_NOCTTY);
            if (f < 0 || dup2(f, fd) < 0) _exit(126);
            close(f);
        };
        remplacer(0, cas.entreenative, O_RDONLY);
        remplacer(1, cas.sortienative, O_WRONLY);
        // Comes after the native paths are opened, so relative ones are still taken from the
        // caller's folder. Status 126 marks a failed preparation.
        if (chdir(r.dossier.c_str()) != 0) _exit(126);
        setsid();  // no controlling terminal: boxes never reach a real tty
        // The address sanitizer reserves a vast address space at start, and a limit on it would
        // stop the program before it ran.
        if (cas.limitememoire > 0 && !sousasan()) {
            const rlimit limite{cas.limitememoire, cas.limitememoire};
            setrlimit(RLIMIT_AS, &limite);
        }
        if (cas.disqueplein) {
            // Without this the first write past the limit would kill the program; ignored, it
            // makes the write fail with an error. An ignored signal stays ignored across execve.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit zero{0, 0};
            // A limit of zero bytes applies to regular files, while pipes still take data, so
            // output and journal get through.
            setrlimit(RLIMIT_FSIZE, &zero);
        }
        std::vector<char*> av = pointeurs(args), ev = pointeurs(env);
        execve(chemin.c_str(), av.data(), ev.data());
        // Reached only when execve fails. _exit skips the exit handlers and buffers inherited from
        // the test process.
        _exit(127);
    }
    // The parent gives up the child's ends: while it held a writing end itself, the reads below
    // would never meet the end of the stream.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (jou[1] >= 0) close(jou[1]);
    std::string journaltube;
    bool jououvert = jou[0] >= 0;
    // A program may end without reading its input; the write then returns an error and does not
    // kill the tests.
    signal(SIGPIPE, SIG_IGN);
    // An input larger than the pipe must not block here while the program itself waits for its
    // output to be read.
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    std::size_t envoye = 0;
    // With no input the program sees the end of it at once.
    if (cas.entree.empty()) { close(in[1]); in[1] = -1; }
    bool outouvert = true, errouvert = true;
    long long limite = maintenantms() + cas.delaisecondes * 1000LL;
    bool tue = false;
    // The unsent input is not part of the condition: once the outputs have closed, nothing waits
    // for it.
    while (outouvert || errouvert || jououvert) {
        pollfd p[4];
        int n = 0;
        // Positions in p shift as streams close, so each round records them again; -1 means not
        // watched this time.
        int iout = -1, ierr = -1, iin = -1, ijou = -1;
        if (outouvert) { p[n] = {out[0], POLLIN, 0}; iout = n++; }
        if (jououvert) { p[n] = {jou[0], POLLIN, 0}; ijou = n++; }
        if (errouvert) { p[n] = {err[0], POLLIN, 0}; ierr = n++; }
        if (in[1] >= 0) { p[n] = {in[1], POLLOUT, 0}; iin = n++; }
        long long reste = limite - maintenantms();
        if (reste <= 0) { kill(pid, SIGKILL); tue = true; break; }
        // The wait is cut to a second at most and the time left is then worked out again. After an
        // interruption revents is still zero, so the round reads nothing.
        if (poll(p, n, (int)std::min<long long>(reste, 1000)) < 0 && errno != EINTR) break;
        char tampon[65536];
        // A hang-up without data also sets revents; read then returns 0, which ends the stream.
        if (iout >= 0 && p[iout].revents) {
            ssize_t k = read(out[0], tampon, sizeof tampon);
            if (k > 0) r.sortie.append(tampon, k); else outouvert = false;
        }
        if (ierr >= 0 && p[ierr].revents) {
            ssize_t k = read(err[0], tampon, sizeof tampon);
            if (k > 0) r.erreurs.append(tampon, k); else errouvert = false;
        }
        if (ijou >= 0 && p[ijou].revents) {
            ssize_t k = read(jou[0], tampon, sizeof tampon);
            if (k > 0) journaltube.append(tampon, k); else jououvert = false;
        }
        if (iin >= 0 && p[iin].revents) {
            ssize_t k = write(in[1], cas.entree.data() + envoye, cas.entree.size() - envoye);
            // A write may take only part of the input, so envoye keeps the place for the next
            // round.
            if (k > 0) envoye += k;
            if (k < 0 || envoye >= cas.entree.size()) { close(in[1]); in[1] = -1; }
        }
    }
    if (in[1] >= 0) close(in[1]);
    close(out[0]);
    close(err[0]);
    if (jou[0] >= 0) close(jou[0]);
    int st = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, and Linux counts its peak memory in kilobytes.
    wait4(pid, &st, 0, &usage);
    r.memoiremaxko = usage.ru_maxrss;
    // A program killed by a signal or by the time limit keeps the default status.
    if (!tue && WIFEXITED(st)) r.statut = WEXITSTATUS(st);
    // The piped journal is put where the file would have been, so the reading below serves both
    // cases.
    if (cas.disqueplein) ecrirebrut(journal, journaltube);
    for (const auto& l : lirelignes(journal))
        if (!l.empty()) r.journal.push_back(l);
    return r;
}

// Gives a text decoded and any other value as written; no value when the key is absent. From
// {"e":"fin","statut":1} the key statut gives 1. The key must be followed directly by its colon.
std::optional<std::string> champ(const std::string& e, const std::string& cle) {
    std::string motif = "\"" + cle + "\":";
    std::size_t i = 0;
    // Walk the record's top-level keys, skipping string contents.
    int profondeur = 0;
    while (i < e.size()) {
        char c = e[i];
        if (c == '"') {
            // Depth 1 is the record itself, so an equal key inside a nested object is passed over.
            if (profondeur == 1 && e.compare(i, motif.size(), motif) == 0) {
                std::size_t v = i + motif.size();
                if (v < e.size() && e[v] == '"') {
                    std::string s;
                    for (std::size_t k = v + 1; k < e.size(); ++k) {
                        char d = e[k];
                        if (d == '"') return s;
                        if (d == '\\' && k + 1 < e.size()) {
                            char x = e[++k];
                            switch (x) {
                                case 'n': s += '\n'; break;
                                case 'r': s += '\r'; break;
                                case 't': s += '\t'; break;
                                case 'b': s += '\b'; break;
                                case 'f': s += '\f'; break;
                                case 'u': {
                                    unsigned cp = 0;
                                    if (!hex4(e, k + 1, cp)) { s += "\\u"; break; }
                                    k += 4;
                                    unsigned lo = 0;
                                    if (cp >= 0xD800 && cp < 0xDC00 && k + 2 < e.size() && e[k + 1] == '\\' &&
                                        e[k + 2] == 'u' && hex4(e, k + 3, lo) && lo >= 0xDC00 && lo < 0xE000) {
                                        // Joins a surrogate pair: D83C and DFB5 give 10000 + F000
                                        // + 3B5 = 1F3B5 hex. A half without its partner skips this
                                        // step.
                                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                                        k += 6;
                                    }
                                    // Written as UTF-8 in one to four bytes: 20AC hex takes three,
                                    // E2 82 AC.
                                    if (cp < 0x80) s += (char)cp;
                                    else if (cp < 0x800) { s += (char)(0xC0 | (cp >> 6)); s += (char)(0x80 | (cp & 0x3F)); }
                                    else if (cp < 0x10000) { s += (char)(0xE0 | (cp >> 12)); s += (char)(0x80 | ((cp >> 6) & 0x3F)); s += (char)(0x80 | (cp & 0x3F)); }
                                    else { s += (char)(0xF0 | (cp >> 18)); s += (char)(0x80 | ((cp >> 12) & 0x3F)); s += (char)(0x80 | ((cp >> 6) & 0x3F)); s += (char)(0x80 | (cp & 0x3F)); }
                                    break;
                                }
                                // Covers the quote, the backslash and the slash, which stand for
                                // themselves.
                                default: s += x;
                            }
                        } else {
                            s += d;
                        }
                    }
                    // The closing quote is missing, so what was read so far is returned.
                    return s;
                }
                // Number, literal or array: up to the comma or brace at this depth.
                int p = 0;
                bool dansch = false;
                std::size_t k = v;
                // p counts the brackets opened within the value, so a closing one at zero belongs
                // to the record and ends the value. Inside a string nothing counts, and
                // ["a,b","c]"] is taken whole.
                for (; k < e.size(); ++k) {
                    char d = e[k];
                    if (dansch) { if (d == '\\') ++k; else if (d == '"') dansch = false; continue; }
                    if (d == '"') dansch = true;
                    else if (d == '[' || d == '{') ++p;
                    else if (d == ']' || d == '}') { if (p == 0) break; --p; }
                    else if (d == ',' && p == 0) break;
                }
                return e.substr(v, k - v);
            }
            // Skip the string.
            for (++i; i < e.size() && e[i] != '"'; ++i)
                if (e[i] == '\\') ++i;
            // Steps over the closing quote. Texts are skipped whole, so braces and keys spelled in
            // them change nothing.
            ++i;
            continue;
        }
        if (c == '{' || c == '[') ++profondeur;
        if (c == '}' || c == ']') --profondeur;
        ++i;
    }
    return std::nullopt;
}

}  // namespace harnais
