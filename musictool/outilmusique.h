// The music command-line tool sorvane: its argument interpreter and the
// plays that the interpreter and the commands share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The interpreter's state for one run.
struct etatarguments {
    std::string argument;          // the current argument, at most 2047 characters
    int32_t modearguments = 0;     // 0 the "#" form, 1 the "$" form, 2 the "@" form
    std::string lettrevocale, valeurvocale;
    std::string lettretab, valeurtab;
    std::string nomcommande, valeurcommande;
    std::string selecteurabc, valeurabc;
    std::string reste;             // the text kept for playing
};

// The entry: usage boxes without arguments, else every argument from left to
// right. `arguments` holds the program's name first. Result 0.
int32_t executerarguments(const std::vector<std::string>& arguments);
// One argument of the walk.
void traiterargument(etatarguments& etat, const std::string& argument);
// Plays a tablature once, silently (notes 1 to 100), on a freshly opened output.
int32_t jouertab(const std::string& texte);
// Opens the output and reports an unusable device; the output stays open.
int32_t testermidi();
// Trace box, shown only when `modetrace` is 1.
int32_t montrertrace(const std::string& texte, const std::string& titre);
