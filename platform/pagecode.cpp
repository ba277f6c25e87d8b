// Code pages 437 and 1252 and their conversions to and from UTF-8.
#include "interne.h"
#include "plateforme.h"

#include <array>

namespace {

// Upper halves (bytes 0x80 to 0xFF) as Unicode code points. The five bytes
// 1252 leaves undefined map to the C1 controls of the same value, so that
// every byte goes to UTF-8 and back unchanged.
constexpr std::array<uint16_t, 128> haut437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// From 0xA0 up each byte is its own code point; only the first 32 entries differ from that
// pattern.
constexpr std::array<uint16_t, 128> haut1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Any page code other than 1252 is treated as 437.
const std::array<uint16_t, 128>& haut(int pagecode) { return pagecode == 1252 ? haut1252 : haut437; }

}  // namespace

namespace interne {

// ASCII is the same in both pages; the upper half is a table lookup. Byte 0x82 in page 437 is
// entry 2, U+00E9, while byte 0x80 in page 1252 is U+20AC.
uint32_t pointcode(unsigned char octet, int pagecode) {
    if (octet < 0x80) return octet;
    return haut(pagecode)[octet - 0x80u];
}

// The reverse of pointcode, by a search through the 128 upper entries: U+00E9 gives 0x82 in page
// 437 and 0xE9 in page 1252. The result is an int so that -1, for a character the page lacks,
// differs from every byte.
int octetpagecode(uint32_t point, int pagecode) {
    if (point < 0x80) return static_cast<int>(point);
    const auto& t = haut(pagecode);
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == point) return static_cast<int>(0x80 + i);
    return -1;
}

// Appends one code point in the shortest UTF-8 form: U+00E9 becomes C3 A9 and U+20AC becomes E2 82
// AC. The range is not checked here; points taken from the two tables need at most three bytes.
void ajouterutf8(std::string& s, uint32_t p) {
    if (p < 0x80) {
        s += static_cast<char>(p);
    } else if (p < 0x800) {
        s += static_cast<char>(0xC0 | (p >> 6));
        s += static_cast<char>(0x80 | (p & 0x3F));
    } else if (p < 0x10000) {
        s += static_cast<char>(0xE0 | (p >> 12));
        s += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (p & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (p >> 18));
        s += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (p & 0x3F));
    }
}

// Reads one character at i, which must be inside the text. Success moves i past the whole
// sequence; any fault gives -1 and moves i by one byte only, so the caller can go on from the very
// next byte and always advances.
int32_t lireutf8(const std::string& t, std::size_t& i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    unsigned char c = octet(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    std::size_t n;
    uint32_t p;
    uint32_t minimum;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII, and 0xF5
    // and above because they would pass U+10FFFF. `n` counts the bytes after the first.
    if (c >= 0xC2 && c <= 0xDF) { n = 1; p = c & 0x1Fu; minimum = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 2; p = c & 0x0Fu; minimum = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 3; p = c & 0x07u; minimum = 0x10000; }
    else { ++i; return -1; }
    // What remains includes the first byte, so it must be more than n: E2 82 at the end of the
    // text leaves 2 bytes where 3 are needed.
    if (t.size() - i <= n) { ++i; return -1; }
    for (std::size_t k = 1; k <= n; ++k) {
        unsigned char d = octet(i + k);
        if ((d & 0xC0) != 0x80) { ++i; return -1; }
        p = (p << 6) | (d & 0x3Fu);
    }
    // Refuses what the first byte alone does not show: E0 80 80 decodes to 0, under its minimum of
    // 0x800, and surrogates are no characters.
    if (p < minimum || p > 0x10FFFF || (p >= 0xD800 && p <= 0xDFFF)) { ++i; return -1; }
    i += n + 1;
    return static_cast<int32_t>(p);
}

// Converts to UTF-8 while turning control characters into visible text, so that an escape sequence
// held in the data is displayed and not obeyed by the terminal.
std::string pourterminal(const std::string& octets, int pagecode) {
    std::string s;
    s.reserve(octets.size());
    for (std::size_t i = 0; i < octets.size(); ++i) {
        uint32_t p = pointcode(static_cast<unsigned char>(octets[i]), pagecode);
        // A carriage return passes only right before a line feed; alone it would send the cursor
        // back over the line, and it is shown as ^M.
        const bool finligne = p == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n';
        if (p == '\n' || p == '\t' || finligne || (p >= 0x20 && p != 0x7F && (p < 0x80 || p > 0x9F))) {
            ajouterutf8(s, p);
        } else if (p < 0x20) {
            s += '^';
            // Caret notation: 0x1B becomes ^[ since '@' + 0x1B is '['.
            s += static_cast<char>('@' + p);
        } else if (p == 0x7F) {
            s += "^?";
        } else {
            // Only the C1 controls are left here, and they come from the bytes page 1252 leaves
            // undefined: 0x81 is shown as <81>.
            const char hexa[] = "0123456789ABCDEF";
            s += "<";
            s += hexa[(p >> 4) & 0xF];
            s += hexa[p & 0xF];
            s += ">";
        }
    }
    return s;
}

}  // namespace interne

std::string versutf8(const std::string& octets, int pagecode) {
    std::string s;
    // Only a starting size: a byte of the upper half grows to two or three bytes.
    s.reserve(octets.size());
    for (unsigned char c : octets) interne::ajouterutf8(s, interne::pointcode(c, pagecode));
    return s;
}

std::string verspagecode(const std::string& utf8, int pagecode) {
    std::string s;
    s.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t debut = i;
        // Moves i forward even on a fault, which is what ends this loop. `debut` keeps the place
        // of the byte to copy in that case.
        int32_t p = interne::lireutf8(utf8, i);
        if (p < 0) {
            // A byte that is no UTF-8 is taken as a byte of the code page itself.
            s += utf8[debut];
            continue;
        }
        // C3 A9 becomes the byte 0x82 in page 437; a character with no place in the page, such as
        // U+4E2D, becomes a question mark.
        int o = interne::octetpagecode(static_cast<uint32_t>(p), pagecode);
        s += o < 0 ? '?' : static_cast<char>(o);
    }
    return s;
}
