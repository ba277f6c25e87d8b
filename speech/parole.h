// Speech output engine and the helpers every program shares.
#pragma once

#include <cstdint>
#include <string>

// ---------------------------------------------------------------- shared helpers

// Copies `nb` characters of `texte` from the 1-based position `debut` into
// `destination` (fewer when the text ends first; empty when `debut` or `nb` is
// below 1 or the text is shorter than `debut`). The text ends at its first NUL.
// Result 0 when all `nb` were copied, 1 otherwise.
uint8_t souschaine(std::string& destination, const std::string& texte, int32_t debut, int32_t nb);

// Reads the first line of a text file into `tampon`: at most 510 characters,
// the line end kept when it fits. Result 0 when the file opened (an empty file
// leaves `tampon` as it was), 1 when it cannot be opened (`tampon` untouched).
int32_t lirefichier(std::string& tampon, const std::string& chemin);

// Replaces the file with `texte`, nothing added. Result 0, or 1 when the file
// cannot be opened for writing.
int32_t ecrirefichier(const std::string& texte, const std::string& chemin);
