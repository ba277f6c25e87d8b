// Small helpers shared by the engine's own files (not part of its interface).
#pragma once

#include <cstdint>
#include <string>

namespace outilsparole {

// The signed decimal number at `debut` of `texte`: leading blanks and a sign
// allowed, 0 when no digit follows, held to the 32-bit range.
int32_t lirenombre(const std::string& texte, std::size_t debut = 0);

// The text up to its first NUL.
std::string jusquanul(const std::string& texte);

}  // namespace outilsparole
