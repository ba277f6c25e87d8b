// Standard MIDI File parsing for the sequencer player, and short message
// lengths.
#include <gtest/gtest.h>

#include "appareils.h"
#include "sons_essai.h"

namespace {

using sons::octets;
using sons::smf;
using sons::vlq;

// One message as plain values: its time in microseconds and its bytes, kept as int so that a
// failed check prints numbers, not characters.
struct Attendu {
    uint64_t us;
    std::vector<int> octets;
};

// Copies only the first n bytes of each parsed event, so whatever follows them in its array cannot
// affect a comparison.
std::vector<Attendu> lire(const std::vector<appareils::Evenementsmf>& e) {
    std::vector<Attendu> r;
    for (const auto& x : e) r.push_back({x.us, std::vector<int>(x.octets, x.octets + x.n)});
    return r;
}

// Comparing the vectors finds this operator through Attendu's own namespace, so it must stay
// beside the type.
bool operator==(const Attendu& a, const Attendu& b) { return a.us == b.us && a.octets == b.octets; }
std::ostream& operator<<(std::ostream& o, const Attendu& a) {
    o << a.us << ":";
    for (int x : a.octets) o << " " << x;
    return o;
}

const std::string fin = octets({0xFF, 0x2F, 0x00});

TEST(FichierMidi, Pistes) {
    struct Cas {
        const char* nom;
        std::string image;
        bool valide;
        std::vector<Attendu> evenements;
        uint64_t duree;
    };
    // 96 ticks per quarter at the default 500000 us per quarter.
    const std::string format0 =
        vlq(0) + octets({0xC0, 5}) + vlq(0) + octets({0x90, 60, 100}) +
        vlq(96) + octets({60, 0}) +                                  // running status
        vlq(0) + octets({0xFF, 0x51, 3, 0x0F, 0x42, 0x40}) +         // 1 s per quarter
        vlq(48) + octets({0x80, 64, 0}) + vlq(96) + fin;
    // 0x03D090 is 250000 us per quarter, so the 192 ticks to the end last 500000 us.
    const std::string tempo = vlq(0) + octets({0xFF, 0x51, 3, 0x03, 0xD0, 0x90}) + vlq(192) + fin;  // 250 ms
    // Holds no tempo: its first note falls at 250000 us only if the other track's tempo applies
    // here too, at the default it would be 500000.
    const std::string notes = vlq(96) + octets({0x91, 62, 90}) + vlq(96) + octets({0x81, 62, 0}) + fin;
    // The note off lacks its velocity byte. Neither it nor the 96 ticks before it count, hence the
    // expected duration of 0.
    const std::string coupee = vlq(0) + octets({0x90, 60, 100}) + vlq(96) + octets({0x80, 60});
    const std::string sysex = vlq(0) + octets({0xF0, 3, 1, 2, 0xF7}) + vlq(10) + octets({0xB0, 7, 100}) + fin;
    // 200 has its high bit set, so it cannot be a data byte; the valid note off after it must not
    // appear in the result.
    const std::string mauvais = vlq(0) + octets({0x90, 60, 100}) + vlq(0) + octets({0x90, 200, 1}) +
                                vlq(0) + octets({0x80, 60, 0}) + fin;
    const std::string sansstatut = vlq(0) + octets({60, 100}) + fin;
    // Times are rounded down: 10 ticks * 500000 / 96 gives 52083. In division 0xE728 the high byte
    // is -25 (frames per second) and the low byte 40, so 1000 ticks last one second.
    std::vector<Cas> cas = {
        {"format 0 with running status and a tempo change", smf(0, 96, {format0}), true,
         {{0, {0xC0, 5}}, {0, {0x90, 60, 100}}, {500000, {0x90, 60, 0}}, {1000000, {0x80, 64, 0}}},
         2000000},
        {"format 1 tracks merged, tempo from the first", smf(1, 96, {tempo, notes}), true,
         {{250000, {0x91, 62, 90}}, {500000, {0x81, 62, 0}}},
         500000},
        {"a cut track keeps what came before", smf(0, 96, {coupee}), true, {{0, {0x90, 60, 100}}}, 0},
        {"sysex skipped", smf(0, 96, {sysex}), true, {{52083, {0xB0, 7, 100}}}, 52083},
        {"a bad data byte ends the track", smf(0, 96, {mauvais}), true, {{0, {0x90, 60, 100}}}, 0},
        {"data without a status ends the track", smf(0, 96, {sansstatut}), true, {}, 0},
        {"smpte 25 fps, 40 ticks per frame", smf(0, 0xE728, {vlq(1000) + octets({0x90, 1, 1}) + fin}), true,
         {{1000000, {0x90, 1, 1}}}, 1000000},
        {"no track", smf(0, 96, {}), true, {}, 0},
        {"not a MIDI file", "RIFF" + std::string(20, '\0'), false, {}, 0},
        {"division 0", smf(0, 0, {fin}), false, {}, 0},
        {"cut header", smf(0, 96, {}).substr(0, 12), false, {}, 0},
    };
    // A track whose length runs past the file's end is read up to the end.
    std::string longue = smf(0, 96, {vlq(0) + octets({0x90, 60, 100}) + fin});
    // Byte 21 is the low byte of the track length, after the 14-byte header, "MTrk" and three
    // length bytes. It now claims 127 bytes where 7 follow.
    longue[21] = '\x7F';
    cas.push_back({"track length past the end", longue, true, {{0, {0x90, 60, 100}}}, 0});
    for (const auto& c : cas) {
        std::vector<appareils::Evenementsmf> e;
        // No case expects 99, so a duration left unset shows up.
        uint64_t duree = 99;
        EXPECT_EQ(appareils::analysersmf(c.image, e, duree), c.valide) << c.nom;
        if (!c.valide) continue;
        EXPECT_EQ(lire(e), c.evenements) << c.nom;
        EXPECT_EQ(duree, c.duree) << c.nom;
    }
}

// Each delta is the largest four-byte value, about 1.34e14 us at one tick per quarter. Sixty-four
// of them would reach 8.6e15, so the 1e15 limit holds only if the parser caps time.
TEST(FichierMidi, LongDeltasStayBounded) {
    std::string piste;
    for (int i = 0; i < 64; ++i) piste += vlq(0x0FFFFFFF) + octets({0x90, 1, 1});
    std::vector<appareils::Evenementsmf> e;
    uint64_t duree = 0;
    ASSERT_TRUE(appareils::analysersmf(smf(0, 1, {piste + octets({0x00, 0xFF, 0x51, 3, 0x7F, 0xFF, 0xFF})}), e, duree));
    ASSERT_EQ(e.size(), 64u);
    // Equal times pass, since capped events may share one.
    for (std::size_t i = 1; i < e.size(); ++i) EXPECT_GE(e[i].us, e[i - 1].us);
    EXPECT_LE(duree, static_cast<uint64_t>(1e15));
}

// Expects the number of data bytes after a status: 0 for a status that stands alone, -1 for a byte
// that cannot start a short message.
TEST(MessagesCourts, OctetsDeDonnees) {
    struct Cas { int statut; int n; };
    const std::vector<Cas> cas = {
        {0x00, -1}, {0x7F, -1}, {0x80, 2}, {0x9F, 2}, {0xA3, 2}, {0xB0, 2}, {0xC0, 1}, {0xDF, 1},
        {0xE0, 2}, {0xF0, -1}, {0xF1, 1}, {0xF2, 2}, {0xF3, 1}, {0xF4, -1}, {0xF6, 0}, {0xF7, -1},
        {0xF8, 0}, {0xF9, -1}, {0xFD, -1}, {0xFF, 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(appareils::octetsdonnees(static_cast<uint8_t>(c.statut)), c.n) << c.statut;
}

}  // namespace
