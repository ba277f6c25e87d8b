// Splitting a command line into arguments by the Windows rules.
#include "plateforme.h"

namespace {

bool blanc(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> decouperlignecommande(const std::string& ligne) {
    std::vector<std::string> arguments;
    const std::size_t n = ligne.size();
    std::size_t i = 0;
    while (i < n && blanc(ligne[i])) ++i;
    if (i >= n) return arguments;

    // The program's name: double quotes group, backslashes are plain characters.
    {
        std::string nom;
        bool guillemets = false;
        for (; i < n && (guillemets || !blanc(ligne[i])); ++i) {
            if (ligne[i] == '"') guillemets = !guillemets;
            else nom += ligne[i];
        }
        arguments.push_back(nom);
    }

    for (;;) {
        while (i < n && blanc(ligne[i])) ++i;
        if (i >= n) break;
        std::string argument;
        bool guillemets = false;
        while (i < n && (guillemets || !blanc(ligne[i]))) {
            char c = ligne[i];
            if (c == '\\') {
                std::size_t k = 0;
                while (i + k < n && ligne[i + k] == '\\') ++k;
                if (i + k < n && ligne[i + k] == '"') {
                    // 2n backslashes before a quote: n of them, and the quote
                    // groups; 2n + 1: n of them and a plain quote.
                    argument.append(k / 2, '\\');
                    if (k % 2) {
                        argument += '"';
                        i += k + 1;
                    } else {
                        i += k;
                    }
                } else {
                    argument.append(k, '\\');
                    i += k;
                }
            } else if (c == '"') {
                if (guillemets && i + 1 < n && ligne[i + 1] == '"') {
                    argument += '"';  // "" inside quotes: one plain quote
                    i += 2;
                } else {
                    guillemets = !guillemets;
                    ++i;
                }
            } else {
                argument += c;
                ++i;
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}
