// Code pages 437 and 1252 against the C library's converter.
#include "interne.h"
#include "plateforme.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// The UTF-8 form of one byte by iconv, or empty when iconv has no mapping.
std::string parconvertisseur(const char* page, unsigned char octet) {
    // iconv_open takes the target first and the source second, so the byte is read in the given
    // page and written as UTF-8.
    iconv_t cd = iconv_open("UTF-8", page);
    // A converter the system lacks gives this marker, which no single byte converts to, so a
    // missing page stops the test instead of passing for undefined bytes.
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<absent>";
    char entree[1] = {static_cast<char>(octet)};
    char sortie[8] = {};
    char* e = entree;
    char* s = sortie;
    std::size_t ne = 1, ns = sizeof sortie;
    std::size_t r = iconv(cd, &e, &ne, &s, &ns);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) return "";
    // iconv moves s past what it wrote, so the range ends there: 0x82 in CP437 gives C3 A9, two
    // bytes out of the eight.
    return std::string(sortie, s);
}

TEST(Pagecode, HautesMoitiesCommeIconv) {
    struct Cas { int page; const char* nom; };
    for (Cas c : {Cas{437, "CP437"}, Cas{1252, "CP1252"}}) {
        // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop
        // would never end.
        for (int o = 0x80; o <= 0xFF; ++o) {
            std::string attendu = parconvertisseur(c.nom, static_cast<unsigned char>(o));
            ASSERT_NE(attendu, "<absent>");
            std::string octet(1, static_cast<char>(o));
            std::string utf8 = versutf8(octet, c.page);
            if (attendu.empty()) {
                // Undefined in 1252: kept as the C1 control of the same value.
                ASSERT_EQ(c.page, 1252) << std::hex << o;
                std::string c1;
                interne::ajouterutf8(c1, static_cast<uint32_t>(o));
                EXPECT_EQ(utf8, c1) << std::hex << o;
            } else {
                EXPECT_EQ(utf8, attendu) << c.nom << " " << std::hex << o;
            }
            // The way back must hold for the undefined bytes too: 0x81 in 1252 goes out as C2 81
            // and returns as 81.
            EXPECT_EQ(verspagecode(utf8, c.page), octet) << c.nom << " " << std::hex << o;
        }
    }
}

TEST(Pagecode, Conversions) {
    struct Cas { int page; std::string utf8; std::string octets; };
    // A character the page lacks becomes a single question mark whatever its length in UTF-8,
    // three bytes or four.
    const std::vector<Cas> cas = {
        {437, "\xc3\xa0 \xc3\xae \xc3\xa9", "\x85 \x8c \x82"},
        {437, "\xce\xb4\xc2\xb5\xc3\x9f", "\xeb\xe6\xe1"},       // δ µ ß
        {437, "\xe2\x82\xac", "?"},                              // € lacks in 437
        {1252, "\xe2\x82\xac\xc3\xa9", "\x80\xe9"},
        {1252, "\xce\xb4", "?"},
        {437, "\xf0\x9f\x8e\xb5x", "?x"},                        // four-byte character
        {437, "abc\t\n", "abc\t\n"},
    };
    for (const auto& c : cas) EXPECT_EQ(verspagecode(c.utf8, c.page), c.octets) << c.utf8;
}

TEST(Pagecode, OctetsHorsUtf8PassentTelsQuels) {
    // Bytes that are no UTF-8 are taken as the code page's own.
    EXPECT_EQ(verspagecode("\x82t\x82", 437), "\x82t\x82");
    // E9 opens a three-byte sequence in UTF-8, but the t after it cannot continue one.
    EXPECT_EQ(verspagecode("\xe9t\xe9", 1252), "\xe9t\xe9");
    EXPECT_EQ(verspagecode("\xc3", 437), "\xc3");             // cut sequence
    EXPECT_EQ(verspagecode("\xed\xa0\x80", 437), "\xed\xa0\x80");  // surrogate
    EXPECT_EQ(verspagecode("\xc0\xaf", 437), "\xc0\xaf");      // overlong
}

TEST(Pagecode, TerminalMontreLesControles) {
    struct Cas { int page; std::string octets; std::string vu; };
    // A CR is kept only right before LF: of the two after c, the first shows as ^M and the second
    // stays. Bytes are judged through their page, so 0x85 is a letter in 437 while 0x81 in 1252
    // shows as its hexadecimal value.
    const std::vector<Cas> cas = {
        {437, "a\x1b[2Jb", "a^[[2Jb"},
        {437, "l1\nl2\tx\r", "l1\nl2\tx^M"},
        {437, "a\r\nb\rc\r\r\n", "a\r\nb^Mc^M\r\n"},
        {437, "\x7f", "^?"},
        {1252, "\x81\x8d", "<81><8D>"},
        {437, "\x85", "\xc3\xa0"},
    };
    for (const auto& c : cas) EXPECT_EQ(interne::pourterminal(c.octets, c.page), c.vu);
}

}  // namespace
