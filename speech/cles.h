// The keys of a settings text, in the order they are applied: shared by the
// settings reader and the settings command line (not part of the interface).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "parole.h"

namespace clesreglages {

// Path keys: the field set and the result a key found gives.
struct clechemin {
    const char* cle;
    std::string reglages::*champ;
    int32_t code;
};
// Number keys "isel=" to "ilang=": the field, and the characters of the value
// the settings reader leaves out of the rest.
struct clenombre {
    const char* cle;
    int32_t reglages::*champ;
    std::size_t saut;
};
// The reader's positions: the field and the result a key found gives.
struct clepos {
    const char* cle;
    int32_t reglages::*champ;
    int32_t code;
};

extern const std::array<clechemin, 4> chemins;
extern const std::array<clenombre, 5> nombres;
extern const std::array<clepos, 3> positions;

// Where the value of a key starts in `texte` (after its first occurrence), or
// npos when the key is not there.
std::size_t valeur(const std::string& texte, const char* cle);

}  // namespace clesreglages
