// RIFF WAVE parsing: the fmt and data chunks, clamped to the bytes present.
#include <cstdio>

#include "appareils.h"

namespace appareils {

namespace {

// Builds the value low byte first, so the bytes 10 01 00 00 give 272 when read as hexadecimal.
// Going through unsigned char keeps a byte of 0x80 or more from spreading its sign into the higher
// bits. The caller must have checked that p + 3 lies inside the string.
uint32_t lire32(const std::string& s, std::size_t p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[p])) |
           static_cast<uint32_t>(static_cast<unsigned char>(s[p + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[p + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[p + 3])) << 24;
}

uint16_t lire16(const std::string& s, std::size_t p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[p]) |
                                 static_cast<unsigned char>(s[p + 1]) << 8);
}

// A format accepted here has at least one channel and 8 bits, so octetsparimage cannot give 0 for
// it; analyserwav relies on this when it divides by the frame size.
bool formatjouable(const Infowav& i) {
    if (i.canaux == 0 || i.canaux > 32 || i.frequence == 0) return false;
    if (i.format == WAV_PCM) return i.bits == 8 || i.bits == 16 || i.bits == 24 || i.bits == 32;
    if (i.format == WAV_FLOTTANT) return i.bits == 32 || i.bits == 64;
    return false;
}

}  // namespace

bool analyserwav(const std::string& image, Infowav& info) {
    // Reset first and filled only at the very end, so a failed parse leaves the default values and
    // never a half-read header.
    info = Infowav{};
    const std::size_t total = image.size();
    if (total < 12 || image.compare(0, 4, "RIFF") != 0 || image.compare(8, 4, "WAVE") != 0)
        return false;
    bool fmt = false, data = false;
    Infowav lu;
    std::size_t annonce = 0;
    // The RIFF size is not trusted: chunks are walked up to the image's end.
    uint64_t pos = 12;
    // Eight bytes are needed for a chunk's name and size. The position is 64-bit so that adding a
    // 32-bit size cannot wrap.
    while (pos + 8 <= total && !(fmt && data)) {
        const std::size_t p = static_cast<std::size_t>(pos);
        const uint32_t taille = lire32(image, p + 4);
        const std::size_t contenu = p + 8;
        if (image.compare(p, 4, "fmt ") == 0 && !fmt) {
            if (taille < 16 || contenu + 16 > total) return false;
            lu.format = lire16(image, contenu);
            lu.canaux = lire16(image, contenu + 2);
            lu.frequence = lire32(image, contenu + 4);
            lu.bits = lire16(image, contenu + 14);
            if (lu.format == WAV_EXTENSIBLE) {
                // The sub-format GUID begins with the plain format tag.
                if (taille < 40 || contenu + 26 > total) return false;
                lu.format = lire16(image, contenu + 24);
            }
            fmt = true;
        } else if (image.compare(p, 4, "data") == 0 && !data) {
            lu.debut = contenu;
            annonce = taille;
            data = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + static_cast<uint64_t>(taille) + (taille & 1u);
    }
    if (!fmt || !data || !formatjouable(lu)) return false;
    const std::size_t present = lu.debut <= total ? total - lu.debut : 0;
    std::size_t octets = annonce < present ? annonce : present;
    const uint32_t image1 = octetsparimage(lu);
    // Only whole frames are kept: with 16-bit stereo, 4 bytes a frame, 1003 bytes become 1000.
    octets -= octets % image1;
    lu.octets = octets;
    info = lu;
    return true;
}

// Bits are rounded up to whole bytes for each channel: 24-bit stereo gives 2 * 3 = 6.
uint32_t octetsparimage(const Infowav& info) {
    return static_cast<uint32_t>(info.canaux) * ((info.bits + 7u) / 8u);
}

// Rounded down to the millisecond: 88200 bytes of 44100 Hz 16-bit stereo, at 176400 bytes a
// second, last 500 ms. A header without rate, channels or bits gives 0 instead of a division by
// zero.
uint64_t dureewavms(const Infowav& info) {
    const uint64_t parseconde = static_cast<uint64_t>(info.frequence) * octetsparimage(info);
    if (parseconde == 0) return 0;
    return static_cast<uint64_t>(info.octets) * 1000u / parseconde;
}

// 64-bit FNV-1a: the xor comes before the multiplication, and an empty input gives the starting
// value.
uint64_t hachagefnv(const char* octets, std::size_t n) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(octets[i]);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string hexfnv(uint64_t hachage) {
    // Sixteen digits, padded with zeros, and the closing NUL.
    char tampon[17];
    std::snprintf(tampon, sizeof tampon, "%016llx", static_cast<unsigned long long>(hachage));
    return tampon;
}

}  // namespace appareils
