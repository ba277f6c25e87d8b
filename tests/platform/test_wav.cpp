// RIFF WAVE parsing: the data found, clamped to the bytes present, and the
// images refused.
#include <gtest/gtest.h>

#include "appareils.h"
#include "sons_essai.h"

namespace {

using appareils::Infowav;
using sons::wav;

std::string avecliste(const std::string& donnees) {
    // A LIST chunk of odd size (padded) between fmt and data.
    std::string s = wav("").substr(0, 36);
    s += "LIST";
    sons::ajouter32(s, 3);
    s += "abc";
    // The padding byte is not counted in the size of 3; a walk that forgot it would look for the
    // next chunk one byte too early.
    s += '\0';
    s += "data";
    sons::ajouter32(s, static_cast<uint32_t>(donnees.size()));
    return s + donnees;
}

std::string extensible(uint16_t sousformat, uint16_t bits) {
    std::string s = "RIFF";
    sons::ajouter32(s, 0);
    s += "WAVEfmt ";
    // The longer fmt chunk has 40 bytes instead of 16, which puts the data at 12 + 8 + 40 + 8 =
    // 68.
    sons::ajouter32(s, 40);
    // This tag means that the real format stands in the first two bytes of the sub-format further
    // on.
    sons::ajouter16(s, 0xFFFE);
    sons::ajouter16(s, 2);
    sons::ajouter32(s, 48000);
    sons::ajouter32(s, 48000 * 2 * bits / 8);
    sons::ajouter16(s, static_cast<uint16_t>(2 * bits / 8));
    sons::ajouter16(s, bits);
    // The extension's 22 bytes are the valid bits, 2, the channel mask, 4, and the sub-format, 16.
    sons::ajouter16(s, 22);
    sons::ajouter16(s, bits);
    sons::ajouter32(s, 3);
    sons::ajouter16(s, sousformat);
    // Filler for the rest of the sub-format: the images are expected to be valid, so these 14
    // bytes must not decide.
    s += std::string(14, 'g');
    s += "data";
    sons::ajouter32(s, 16);
    return s + std::string(16, '\0');
}

TEST(Wav, Analyse) {
    struct Cas {
        const char* nom;
        std::string image;
        bool valide;
        std::size_t debut, octets;
        uint16_t format, canaux, bits;
        uint32_t frequence;
    };
    const std::string mille(1000, '\x80');
    // Sizes are cut to the bytes present, then to whole frames: 1003 bytes of 16-bit stereo, 4
    // bytes a frame, give 1000. A data header with nothing after it is valid and empty, but an
    // image that stops before that header is refused.
    const std::vector<Cas> cas = {
        {"plain 8-bit mono", wav(mille), true, 44, 1000, 1, 1, 8, 8000},
        {"header announcing more than present", wav(mille, 11025, 1, 8, 99955), true, 44, 1000, 1, 1, 8, 11025},
        {"streaming size", wav(mille, 8000, 1, 8, 0xFFFFFFFF), true, 44, 1000, 1, 1, 8, 8000},
        {"trailing bytes after data", wav(mille, 8000, 1, 8, 10) , true, 44, 10, 1, 1, 8, 8000},
        {"odd chunk before data", avecliste(mille), true, 56, 1000, 1, 1, 8, 8000},
        {"partial frame dropped", wav(std::string(1003, 'x'), 44100, 2, 16), true, 44, 1000, 1, 2, 16, 44100},
        {"float", wav(std::string(8, 'x'), 48000, 1, 32, -1, 3), true, 44, 8, 3, 1, 32, 48000},
        {"extensible PCM", extensible(1, 16), true, 68, 16, 1, 2, 16, 48000},
        {"extensible float", extensible(3, 32), true, 68, 16, 3, 2, 32, 48000},
        {"empty data", wav(""), true, 44, 0, 1, 1, 8, 8000},
        {"header only, data cut", wav(mille).substr(0, 44), true, 44, 0, 1, 1, 8, 8000},
        {"not RIFF", "RIFX" + wav(mille).substr(4), false, 0, 0, 0, 0, 0, 0},
        {"not WAVE", wav(mille).replace(8, 4, "AVI "), false, 0, 0, 0, 0, 0, 0},
        {"empty", "", false, 0, 0, 0, 0, 0, 0},
        {"cut inside fmt", wav(mille).substr(0, 30), false, 0, 0, 0, 0, 0, 0},
        {"no data chunk", wav(mille).substr(0, 36), false, 0, 0, 0, 0, 0, 0},
        {"rate 0", wav(mille, 0), false, 0, 0, 0, 0, 0, 0},
        {"no channel", wav(mille, 8000, 0), false, 0, 0, 0, 0, 0, 0},
        {"12 bits", wav(mille, 8000, 1, 12), false, 0, 0, 0, 0, 0, 0},
        {"compressed", wav(mille, 8000, 1, 8, -1, 2), false, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cas) {
        Infowav i;
        EXPECT_EQ(appareils::analyserwav(c.image, i), c.valide) << c.nom;
        // The zeros in the refused rows are placeholders and are not compared.
        if (!c.valide) continue;
        EXPECT_EQ(i.debut, c.debut) << c.nom;
        EXPECT_EQ(i.octets, c.octets) << c.nom;
        EXPECT_EQ(i.format, c.format) << c.nom;
        EXPECT_EQ(i.canaux, c.canaux) << c.nom;
        EXPECT_EQ(i.bits, c.bits) << c.nom;
        EXPECT_EQ(i.frequence, c.frequence) << c.nom;
        // The rule a player depends on: the announced range stays inside the image, whatever the
        // header says.
        EXPECT_LE(i.debut + i.octets, c.image.size()) << c.nom;
    }
}

TEST(Wav, ChunkSizesNearTheLimitEndTheWalk) {
    // A chunk announcing 4 GiB before fmt: the walk stops instead of wrapping.
    std::string s = "RIFF";
    sons::ajouter32(s, 0);
    s += "WAVEjunk";
    // The size is odd, so with its padding byte it would wrap to 0 in 32 bits. The walk would then
    // land at offset 20, right on the fmt chunk, and accept the image.
    sons::ajouter32(s, 0xFFFFFFFF);
    s += wav("abc").substr(12);
    Infowav i;
    EXPECT_FALSE(appareils::analyserwav(s, i));
}

TEST(Wav, Duree) {
    struct Cas { uint32_t frequence; uint16_t canaux, bits; std::size_t octets; uint64_t ms; };
    // Durations are rounded down: 1000 bytes at 11025 a second last 90.7 ms and give 90. Stereo
    // 16-bit uses 4 bytes a frame, so 176400 bytes at 44100 make one second.
    const std::vector<Cas> cas = {
        {8000, 1, 8, 8000, 1000},
        {11025, 1, 8, 1000, 90},
        {44100, 2, 16, 176400, 1000},
        {22050, 1, 8, 0, 0},
        // The speech engine's voice byte moves the rate: 0x2B11 becomes 0x0011.
        {17, 1, 8, 34, 2000},
    };
    for (const auto& c : cas) {
        Infowav i;
        i.format = 1;
        i.frequence = c.frequence;
        i.canaux = c.canaux;
        i.bits = c.bits;
        i.octets = c.octets;
        EXPECT_EQ(appareils::dureewavms(i), c.ms) << c.frequence << " " << c.octets;
    }
}

TEST(Wav, HachageFnv) {
    // With no bytes the hash is the starting value of 64-bit FNV-1a, so this row checks that
    // constant alone.
    EXPECT_EQ(appareils::hexfnv(appareils::hachagefnv("", 0)), "cbf29ce484222325");
    EXPECT_EQ(appareils::hexfnv(appareils::hachagefnv("a", 1)), "af63dc4c8601ec8c");
    EXPECT_EQ(appareils::hexfnv(appareils::hachagefnv("foobar", 6)), "85944171f73967e8");
    // Small values are padded with zeros to 16 digits, so hashes have one fixed width when
    // compared as text.
    EXPECT_EQ(appareils::hexfnv(0x1), "0000000000000001");
}

}  // namespace
