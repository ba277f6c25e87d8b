// Standard MIDI File parsing for the sequencer player, and the lengths of
// short messages.
#include <algorithm>

#include "appareils.h"

namespace appareils {

// Gives the number of data bytes that follow a status byte, or -1 when it cannot begin a short
// message: 0x90 gives 2, 0xC0 gives 1, 0xF8 gives 0, 0x3C gives -1. Both midienvoyer and lirepiste
// size their messages by it.
int octetsdonnees(uint8_t statut) {
    if (statut < 0x80) return -1;
    if (statut < 0xF0) return (statut & 0xF0) == 0xC0 || (statut & 0xF0) == 0xD0 ? 1 : 2;
    switch (statut) {
        case 0xF1: case 0xF3: return 1;
        case 0xF2: return 2;
        case 0xF6: case 0xF8: case 0xFA: case 0xFB: case 0xFC: case 0xFE: case 0xFF: return 0;
        default: return -1;  // sysex, its end, and the undefined ones
    }
}

namespace {

// One track event before its time is known in microseconds. Each one lirepiste stores is of a
// single kind: a tempo change (`tempo` above 0), a message (`n` above 0) or the end mark (`fin`).
struct Brut {
    uint64_t tic = 0;
    uint32_t tempo = 0;  // above 0: a tempo change (microseconds per quarter)
    uint8_t octets[3] = {0, 0, 0};
    uint8_t n = 0;
    bool fin = false;    // end of track
};

// The caller makes sure that four bytes stand at p. The casts to unsigned char keep bytes of 0x80
// and above from being sign-extended.
uint32_t lire32be(const std::string& s, std::size_t p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[p])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[p + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[p + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(s[p + 3]));
}

// A variable-length quantity of at most 4 bytes; false when cut or too long.
bool lirevlq(const std::string& s, std::size_t& p, std::size_t fin, uint32_t& valeur) {
    valeur = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= fin) return false;
        const unsigned char c = static_cast<unsigned char>(s[p++]);
        // Seven bits per byte, highest first: 81 48 gives 1 * 128 + 72 = 200.
        valeur = valeur << 7 | (c & 0x7Fu);
        if (!(c & 0x80)) return true;
    }
    return false;
}

// The events of one track, until its end, its cut or its first fault.
void lirepiste(const std::string& s, std::size_t p, std::size_t fin, std::vector<Brut>& sortie) {
    uint64_t tic = 0;
    uint8_t courant = 0;  // running status
    while (p < fin) {
        uint32_t delta;
        // A delta time must be followed by at least one byte of an event. On each early return the
        // events already stored are kept.
        if (!lirevlq(s, p, fin, delta) || p >= fin) return;
        tic += delta;
        uint8_t c = static_cast<unsigned char>(s[p]);
        if (c == 0xFF) {
            if (p + 2 > fin) return;
            const uint8_t type = static_cast<unsigned char>(s[p + 1]);
            p += 2;
            uint32_t longueur;
            // A successful lirevlq leaves p at most at `fin`, so the subtraction cannot wrap. This
            // bound also covers the three tempo bytes read below.
            if (!lirevlq(s, p, fin, longueur) || longueur > fin - p) return;
            if (type == 0x51 && longueur >= 3) {
                Brut b;
                b.tic = tic;
                // The bytes 07 A1 20 give 500000 microseconds per quarter, or 120 quarters a
                // minute.
                b.tempo = static_cast<uint32_t>(static_cast<unsigned char>(s[p])) << 16 |
                          static_cast<uint32_t>(static_cast<unsigned char>(s[p + 1])) << 8 |
                          static_cast<unsigned char>(s[p + 2]);
                // A tempo of 0 is dropped, as 0 marks an event that is no tempo change.
                if (b.tempo > 0) sortie.push_back(b);
            }
            if (type == 0x2F) {
                Brut b;
                // The end mark keeps its time, so a silence after the last note counts in the
                // length of the piece.
                b.tic = tic;
                b.fin = true;
                sortie.push_back(b);
                return;
            }
            p += longueur;
            continue;
        }
        if (c == 0xF0 || c == 0xF7) {
            ++p;
            uint32_t longueur;
            if (!lirevlq(s, p, fin, longueur) || longueur > fin - p) return;
            p += longueur;
            // After a sysex the next message must bring its own status; a meta event above leaves
            // the running status in force.
            courant = 0;
            continue;
        }
        if (c >= 0x80) {
            if (c >= 0xF0) return;  // no system message stands in a track
            courant = c;
            ++p;
        } else if (courant == 0) {
            return;
        }
        // Here `courant` lies between 0x80 and 0xEF, so the count is 1 or 2, never -1. Under
        // running status p still stands on the first data byte: after 90 3C 40, the bytes 00 3E 40
        // are a delta of 0 and the message 90 3E 40.
        const int nd = octetsdonnees(courant);
        if (p + static_cast<std::size_t>(nd) > fin) return;
        Brut b;
        b.tic = tic;
        b.octets[0] = courant;
        b.n = static_cast<uint8_t>(1 + nd);
        for (int i = 0; i < nd; ++i) {
            const uint8_t d = static_cast<unsigned char>(s[p + static_cast<std::size_t>(i)]);
            if (d >= 0x80) return;
            b.octets[1 + i] = d;
        }
        p += static_cast<std::size_t>(nd);
        sortie.push_back(b);
    }
}

}  // namespace

// Checks the header, gathers the events of all tracks, sorts them by tick, then walks them once to
// turn ticks into microseconds. On false, `evenements` is empty and `dureeus` is 0.
bool analysersmf(const std::string& image, std::vector<Evenementsmf>& evenements,
                 uint64_t& dureeus) {
    evenements.clear();
    dureeus = 0;
    const std::size_t total = image.size();
    // 14 bytes are the 8 of the chunk header and the 6 of its fields, which are read below without
    // further checks.
    if (total < 14 || image.compare(0, 4, "MThd") != 0) return false;
    const uint32_t entete = lire32be(image, 4);
    if (entete < 6 || entete > total - 8) return false;
    const uint16_t format = static_cast<uint16_t>(static_cast<unsigned char>(image[8]) << 8 |
                                                  static_cast<unsigned char>(image[9]));
    const uint16_t division = static_cast<uint16_t>(static_cast<unsigned char>(image[12]) << 8 |
                                                    static_cast<unsigned char>(image[13]));
    if (format > 2 || division == 0) return false;

    std::vector<Brut> bruts;
    // Kept in 64 bits so that adding a huge stated size cannot wrap. A header longer than 6 bytes
    // is skipped by its stated length.
    uint64_t pos = 8 + static_cast<uint64_t>(entete);
    while (pos + 8 <= total) {
        const std::size_t p = static_cast<std::size_t>(pos);
        const uint32_t taille = lire32be(image, p + 4);
        const std::size_t debut = p + 8;
        // A track whose size runs past the image is read as far as the image goes. Chunks of other
        // kinds are stepped over by their size.
        const std::size_t fin = taille < total - debut ? debut + taille : total;
        if (image.compare(p, 4, "MTrk") == 0) lirepiste(image, debut, fin, bruts);
        pos += 8 + static_cast<uint64_t>(taille);
    }
    // Tracks play together: merge by time, keeping each track's order.
    std::stable_sort(bruts.begin(), bruts.end(),
                     [](const Brut& a, const Brut& b) { return a.tic < b.tic; });

    const bool smpte = (division & 0x8000) != 0;
    double ustic;
    uint32_t tempo = 500000;
    if (smpte) {
        // The high byte is the frame rate, negated. For a division of 0xE728, 0xE7 is -25 and 0x28
        // is 40: 25 * 40 = 1000 ticks a second, or 1000 microseconds each.
        const int images = -static_cast<int8_t>(division >> 8);
        const int tics = division & 0xFF;
        const double ips = images == 29 ? 29.97 : images;
        if (ips <= 0 || tics == 0) return false;
        ustic = 1e6 / (ips * tics);
    } else {
        ustic = tempo / static_cast<double>(division);
    }
    const double plafond = 1e15;  // a bound far above any real piece
    double us = 0;
    uint64_t dernier = 0;
    for (const Brut& b : bruts) {
        // The time since the previous event runs at the old tempo; a change takes effect only
        // afterwards. With 480 ticks per quarter, 480 ticks at 500000 and then 480 at 250000 end
        // at 750000. The sum stays a double and only `t` is rounded, so rounding errors do not
        // build up.
        us += static_cast<double>(b.tic - dernier) * ustic;
        if (us > plafond) us = plafond;
        dernier = b.tic;
        const uint64_t t = static_cast<uint64_t>(us + 0.5);
        if (b.tempo > 0) {
            // In SMPTE time the tick has a fixed length, so tempo changes are passed over.
            if (!smpte) ustic = b.tempo / static_cast<double>(division);
        } else if (b.n > 0) {
            Evenementsmf e;
            e.us = t;
            e.n = b.n;
            std::copy(b.octets, b.octets + 3, e.octets);
            evenements.push_back(e);
        }
        // Tempo changes and end marks count here too, so the length can go beyond the last
        // message.
        dureeus = std::max(dureeus, t);
    }
    return true;
}

}  // namespace appareils
