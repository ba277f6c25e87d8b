// Builders of WAV and MIDI file images for the device tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sons {

// Appends the low byte first whatever the host's byte order, as RIFF fields need: 44 becomes 2C 00
// 00 00. MIDI lengths need the opposite order and go through ajouter32be.
inline void ajouter32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
}
inline void ajouter16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
inline void ajouter32be(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>(v >> (8 * i) & 0xFF);
}

// The plain 44-byte header followed by `donnees`; `annonce` overrides the
// data size written in the header.
inline std::string wav(const std::string& donnees, uint32_t frequence = 8000, uint16_t canaux = 1,
                       uint16_t bits = 8, int64_t annonce = -1, uint16_t format = 1) {
    // A negative `annonce` takes the real size. Any other value goes into both size fields while
    // the bytes appended stay the same, so a test can build a header that disagrees with its
    // content.
    const uint32_t taille = annonce < 0 ? static_cast<uint32_t>(donnees.size()) : static_cast<uint32_t>(annonce);
    std::string s = "RIFF";
    // 36 is the 44-byte header less the 8 bytes of "RIFF" and this size, which the size does not
    // count.
    ajouter32(s, taille + 36);
    s += "WAVEfmt ";
    ajouter32(s, 16);
    ajouter16(s, format);
    ajouter16(s, canaux);
    ajouter32(s, frequence);
    ajouter32(s, frequence * canaux * (bits / 8u));
    ajouter16(s, static_cast<uint16_t>(canaux * (bits / 8u)));
    ajouter16(s, bits);
    s += "data";
    ajouter32(s, taille);
    return s + donnees;
}

// A variable-length quantity.
inline std::string vlq(uint32_t v) {
    // The last byte keeps its top bit clear; those inserted before it have it set. 200 gives 81
    // 48, and 0 still gives one byte.
    std::string r(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) r.insert(r.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    return r;
}

inline std::string piste(const std::string& evenements) {
    std::string s = "MTrk";
    // Only the events passed in are counted and written, so the caller supplies any end-of-track
    // event.
    ajouter32be(s, static_cast<uint32_t>(evenements.size()));
    return s + evenements;
}

// `pistes` holds bare events; piste adds each chunk header here.
inline std::string smf(uint16_t format, uint16_t division, const std::vector<std::string>& pistes) {
    std::string s = "MThd";
    ajouter32be(s, 6);
    s += static_cast<char>(format >> 8);
    s += static_cast<char>(format & 0xFF);
    s += static_cast<char>(pistes.size() >> 8);
    s += static_cast<char>(pistes.size() & 0xFF);
    s += static_cast<char>(division >> 8);
    s += static_cast<char>(division & 0xFF);
    for (const auto& p : pistes) s += piste(p);
    return s;
}

inline std::string octets(std::initializer_list<int> liste) {
    std::string s;
    for (int o : liste) s += static_cast<char>(o);
    return s;
}

}  // namespace sons
