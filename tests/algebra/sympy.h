// Running the SymPy checker of the algebra tests on a file of cases.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace essai
