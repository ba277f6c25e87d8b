// Small helpers shared by the engine's own files.
#include "outils.h"

#include <cstdint>

namespace outilsparole {

// executerligne cuts its line here first, so that no key or file ending behind a NUL is matched.
std::string jusquanul(const std::string& texte) {
    const std::size_t nul = texte.find('\0');
    return nul == std::string::npos ? texte : texte.substr(0, nul);
}

}  // namespace outilsparole

#include "plateforme.h"

namespace outilsparole {

// Growing the string with zeros lets entetewav append fields, while parlertexte overwrites sizes
// in place.
void ecrire32(std::string& octets, std::size_t position, uint32_t valeur) {
    if (octets.size() < position + 4) octets.resize(position + 4, '\0');
    for (int k = 0; k < 4; ++k) octets[position + k] = static_cast<char>((valeur >> (8 * k)) & 0xFFu);
}

uint32_t lire32(const std::string& octets, std::size_t position) {
    uint32_t valeur = 0;
    // Bytes past the end count as zero. The cast to unsigned char keeps bytes from 0x80 up from
    // spreading their sign over the higher bits.
    for (int k = 0; k < 4 && position + k < octets.size(); ++k)
        valeur |= static_cast<uint32_t>(static_cast<unsigned char>(octets[position + k])) << (8 * k);
    return valeur;
}

std::string entetewav(uint32_t taux, uint32_t donnees) {
    std::string entete = "RIFF";
    // The size leaves out the first 8 bytes of the 44: 1000 samples give 1036.
    ecrire32(entete, 4, donnees + 36);
    entete += "WAVEfmt ";
    ecrire32(entete, 16, 16);
    // The explicit length keeps the NUL bytes; without it the fields after would land at wrong
    // offsets.
    entete += std::string("\x01\x00\x01\x00", 4);  // PCM, one channel
    ecrire32(entete, 24, taux);
    ecrire32(entete, 28, taux);                    // one byte per sample
    entete += std::string("\x01\x00\x08\x00", 4);  // block align 1, 8 bits
    entete += "data";
    ecrire32(entete, 40, donnees);
    return entete;
}

// direunmot asks this before opening a file named after a word; a single dot passes.
bool motsur(const std::string& mot) {
    return mot.find_first_of("\\/:") == std::string::npos && mot.find("..") == std::string::npos;
}

void boitelecture(const std::string& chemin) {
    afficherboite(chemin, "impossible d'ouvrir en lecture", BOITE_OK);
}

}  // namespace outilsparole
