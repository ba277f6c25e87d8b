// Players of pitch lists (melody from intervals, block chord, plain list) and
// the list builders (chord from scale steps, sum of two lists).
#include <algorithm>
#include <vector>

#include "musique.h"

namespace {
int32_t compte(uint8_t octet) { return static_cast<int8_t>(octet); }
int32_t somme8(int32_t a, int32_t b) { return static_cast<uint8_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// The notes of a scale's top octave: the steps back from its last note to
// the note an octave below it; all `nombre` notes when none lies there.
int32_t notesparoctave(const listenotes& gamme, int32_t nombre) {
    for (int32_t n = 1; n < nombre; ++n)
        if (somme8(gamme[static_cast<std::size_t>(nombre - n)], 12) == gamme[static_cast<std::size_t>(nombre)]) return n;
    return std::max(nombre, 1);
}

// The notes of its bottom octave: the steps up from its first note to the
// note an octave above it; all `nombre` notes when none lies there.
int32_t notesparoctavebasse(const listenotes& gamme, int32_t nombre) {
    for (int32_t n = 1; n < nombre; ++n)
        if (somme8(gamme[1], 12) == gamme[static_cast<std::size_t>(1 + n)]) return n;
    return std::max(nombre, 1);
}
}  // namespace

int32_t jouerintervalles(int32_t depart, const listenotes& intervalles, const listedurees& durees) {
    int32_t p = depart;
    int32_t c = compte(intervalles[0]);
    for (int32_t k = 1; k <= c + 1; ++k) {
        int32_t h = calculeroctave(p);
        enfoncernote(h);
        attendre(static_cast<uint32_t>(durees[k]));
        relachernote(h);
        p = somme8(p, static_cast<int8_t>(intervalles[k]));
    }
    return 0;
}

int32_t plaqueraccord(int32_t depart, const listenotes& intervalles, const listedurees& durees) {
    int32_t p = depart;
    int32_t c = compte(intervalles[0]);
    std::vector<int32_t> notes;
    notes.push_back(calculeroctave(p));
    enfoncernote(notes.back());
    attendre(static_cast<uint32_t>(durees[1]));
    for (int32_t k = 2; k <= c + 1; ++k) {
        p = somme8(p, static_cast<int8_t>(intervalles[k - 1]));
        notes.push_back(calculeroctave(p));
        enfoncernote(notes.back());
    }
    attendre(static_cast<uint32_t>(durees[2]));
    for (int32_t h : notes) relachernote(h);
    return 0;
}

int32_t jouerliste(int32_t base, const listenotes& hauteurs, const listedurees& durees) {
    int32_t c = compte(hauteurs[0]);
    for (int32_t k = 1; k <= c; ++k) {
        if (hauteurs[k] == 0) {
            attendre(static_cast<uint32_t>(durees[k]));
            continue;
        }
        int32_t h = calculeroctave(somme8(base, hauteurs[k]));
        enfoncernote(h);
        attendre(static_cast<uint32_t>(durees[k]));
        relachernote(h);
    }
    return 0;
}

int32_t placerdanslagamme(const listenotes& gamme, int32_t index, int32_t& octaves) {
    octaves = 0;
    const int32_t nombre = compte(gamme[0]);
    if (nombre < 1) return 0;
    if (index > nombre) {
        const int32_t periode = notesparoctave(gamme, nombre);
        octaves = (index - nombre + periode - 1) / periode;
        index -= octaves * periode;
    } else if (index < 1) {
        const int32_t periode = notesparoctavebasse(gamme, nombre);
        const int32_t descente = (1 - index + periode - 1) / periode;
        octaves = -descente;
        index += descente * periode;
    }
    return index;
}

int32_t construireaccord(int32_t base, int32_t degre, const listenotes& gamme,
                         const listenotes& intervalles, listenotes& accord) {
    accord[0] = intervalles[0];
    int32_t c = compte(intervalles[0]);
    for (int32_t i = 1; i <= c; ++i) {
        const int32_t pas = static_cast<int8_t>(static_cast<uint8_t>(degre)) +
                            static_cast<int8_t>(intervalles[i]) - 1;
        // Past either end the scale goes on by octaves, whatever the list
        // holds there; no scale gives rests.
        int32_t octaves = 0;
        const int32_t index = placerdanslagamme(gamme, pas, octaves);
        accord[i] = index < 1 ? 0
                              : static_cast<uint8_t>(
                                    somme8(base, somme8(gamme[static_cast<std::size_t>(index)], 12 * octaves)));
    }
    return compte(accord[0]);
}

int32_t ajouterlistes(const listenotes& a, const listenotes& b, listenotes& somme) {
    somme[0] = a[0];
    int32_t c = compte(a[0]);
    for (int32_t i = 1; i <= c; ++i) somme[i] = static_cast<uint8_t>(somme8(a[i], b[i]));
    return compte(somme[0]);
}
