// Random sums, products, powers and codings of the library checked by a
// computer algebra system (SymPy) when the machine has it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "bancessai.h"
#include "outils.h"

extern char** environ;

namespace fs = std::filesystem;
using essai::Algebre;
using essai::erreur;

namespace {

const char* const PYTHON = "/usr/bin/python3";

// Runs a program without a shell, its output into a file; the exit status or -1.
int executer(const std::vector<std::string>& argv, const std::string& sortie) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int r = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return -1;
    int statut = 0;
    if (waitpid(pid, &statut, 0) < 0 || !WIFEXITED(statut)) return -1;
    return WEXITSTATUS(statut);
}

struct Hasard {
    std::mt19937 gen{17};
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    std::string terme(bool noncommutatif) {
        static const char* coefficients[] = {"", "2", "3", "1/2", "1/4", "0.5"};
        std::string t = entre(0, 1) ? "+" : "-";
        t += coefficients[entre(0, 5)];
        int n = entre(1, 3);
        for (int k = 0; k < n; ++k) {
            bool nc = noncommutatif && entre(0, 2) == 0;
            t += nc ? std::string(1, "AB"[entre(0, 1)]) : std::string(1, "xyz\xE1"[entre(0, 3)]);
            int e = entre(1, 3);
            if (e > 1) t += std::to_string(e);
        }
        return t;
    }
    std::string expression(bool noncommutatif) {
        std::string e;
        for (int k = entre(1, 3); k > 0; --k) e += terme(noncommutatif);
        return e;
    }
};

using Sympy = Algebre;

TEST_F(Sympy, AccordAvecUnSystemeDeCalculFormel) {
    const harnais::Dossiertemporaire temporaire("oreille-sympy");
    const fs::path& dossier = temporaire.chemin;
    const std::string sortie = (dossier / "sortie.txt").string();
    if (executer({PYTHON, "-c", "import sympy"}, sortie) != 0) GTEST_SKIP() << "no SymPy for " << PYTHON;
    const char* sources = std::getenv("OREILLE_SOURCES");
    const std::string script =
        sources ? std::string(sources) + "/tests/algebra/sympy_verifier.py"
                : (fs::path(__FILE__).parent_path() / "sympy_verifier.py").string();

    Hasard h;
    std::ostringstream cas;
    int n = 0;
    auto ajouter = [&](std::vector<std::string> champs) {
        for (std::size_t i = 0; i < champs.size(); ++i) cas << (i ? "\t" : "") << champs[i];
        cas << "\n";
        ++n;
    };
    for (int tour = 0; tour < 150; ++tour) {
        bool nc = tour % 2 == 1;
        std::string a = h.expression(nc), b = h.expression(nc), r;
        if (erreur([&] { r = ajouterexpr(a, b); }).empty()) ajouter({"add", a, b, r});
        if (erreur([&] { r = moinsexpr(a); }).empty()) ajouter({"moins", a, r});
        if (erreur([&] { r = multiplierexpr(a, b); }).empty()) ajouter({"mul", a, b, r});
        int k = h.entre(0, 3);
        std::string c = reduit(a);
        if (testcommutatif(c) == 0) {
            ajouteridentite(c);
            reduireexpr(c);
            ajouteridentite(c);
        }
        if (erreur([&] { r = eleverexpr(c, k); }).empty()) ajouter({"pow", c, std::to_string(k), r});
        std::string t = h.terme(nc);
        k = h.entre(-3, 4);
        if (erreur([&] { r = ecriremono(elevermono(t, k)); }).empty())
            ajouter({"mono", t, std::to_string(k), r});
        initialiseralgebre();
        std::string e = h.terme(false) + "(" + h.expression(false) + ")2" + h.terme(false);
        if (erreur([&] { r = decoderexpr(coderexpr(e)); }).empty()) ajouter({"code", e, r});
    }
    ASSERT_GT(n, 600);
    const std::string fichier = (dossier / "cas.txt").string();
    harnais::ecrirebrut(fichier, cas.str());
    int statut = executer({PYTHON, script, fichier}, sortie);
    const std::string rapport = harnais::lirebrut(sortie);
    EXPECT_EQ(statut, 0) << rapport;
    EXPECT_NE(rapport.find(std::to_string(n) + " passed, 0 failed"), std::string::npos) << rapport;
}

}  // namespace
