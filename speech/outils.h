// Small helpers shared by the engine's own files (not part of its interface).
#pragma once

#include <cstdint>
#include <string>

namespace outilsparole {

// The text up to its first NUL.
std::string jusquanul(const std::string& texte);

}  // namespace outilsparole

namespace outilsparole {

// A canonical 44-byte header of 8-bit unsigned mono PCM at `taux` samples per
// second for `donnees` bytes of samples.
std::string entetewav(uint32_t taux, uint32_t donnees);

// Writes a 32-bit little-endian value at `position` of `octets`.
void ecrire32(std::string& octets, std::size_t position, uint32_t valeur);
uint32_t lire32(const std::string& octets, std::size_t position);

// True when a word may be used to build a voice-file name: it holds no path
// separator, no drive colon and no "..", so outside text cannot reach other files.
bool motsur(const std::string& mot);

// Shows the box of a voice file that cannot be read.
void boitelecture(const std::string& chemin);

}  // namespace outilsparole
