// macrohelp: help on the macro-command language, chosen by the key of the
// request in "\rq8\macro.prv".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One help topic: the selector that chooses it and its lines (code page 437).
struct sujetaide {
    std::string selecteur;
    std::vector<std::string> lignes;
};

// Every topic, the help on the help (selector "?") first.
const std::vector<sujetaide>& sujetsaide();

// Prints the help for the key of a request line (the text after its first
// "?"); the help on the help waits for one key between its two halves.
int32_t afficheraide(const std::string& ligne);
