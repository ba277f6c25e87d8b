// Running the SymPy checker of the algebra tests on a file of cases.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bancessai.h"

extern char** environ;

namespace essai {

inline const char* const PYTHON = "/usr/bin/python3";

// Runs a program without a shell, its output into a file; the exit status or -1.
inline int executer(const std::vector<std::string>& argv, const std::string& sortie) {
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

// True when the system's Python has SymPy.
inline bool sympypresent(const std::string& sortie) {
    return executer({PYTHON, "-c", "import sympy"}, sortie) == 0;
}

// The checker script of the sources.
inline std::string verificateursympy() {
    const char* sources = std::getenv("OREILLE_SOURCES");
    return sources ? std::string(sources) + "/tests/algebra/sympy_verifier.py"
                   : (std::filesystem::path(__FILE__).parent_path() / "sympy_verifier.py").string();
}

// The cases for the checker, one a line, fields separated by tabs.
struct Casverifier {
    std::ostringstream texte;
    int n = 0;
    void ajouter(const std::vector<std::string>& champs) {
        for (std::size_t i = 0; i < champs.size(); ++i) texte << (i ? "\t" : "") << champs[i];
        texte << "\n";
        ++n;
    }
};

// Runs the checker on the cases, its files in `dossier`: every case must pass.
inline void verifiercas(const std::filesystem::path& dossier, const Casverifier& cas) {
    const std::string fichier = (dossier / "cas.txt").string();
    const std::string sortie = (dossier / "sortie.txt").string();
    harnais::ecrirebrut(fichier, cas.texte.str());
    int statut = executer({PYTHON, verificateursympy(), fichier}, sortie);
    const std::string rapport = harnais::lirebrut(sortie);
    EXPECT_EQ(statut, 0) << rapport;
    EXPECT_NE(rapport.find(std::to_string(cas.n) + " passed, 0 failed"), std::string::npos) << rapport;
}

}  // namespace essai
