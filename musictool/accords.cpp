// Chords held as pitch lists: the intervals of a melody, and the operations
// that order, alter, split, merge, transpose, invert, read and name a chord.
#include <algorithm>
#include <vector>

#include "outilmusique.h"
#include "plateforme.h"

namespace {

// Byte 0 is the count, so notes stand in places 1 to this bound, and loops that test `i <= places`
// stay inside the array.
constexpr int32_t places = static_cast<int32_t>(std::tuple_size<listeaccord>::value) - 1;  // 49

// Pitches and counts are stored as bytes but compared as signed values: byte 200 reads as -56.
int32_t signe(uint8_t octet) { return static_cast<int8_t>(octet); }
uint8_t octet(int32_t valeur) { return static_cast<uint8_t>(static_cast<uint32_t>(valeur)); }

// The notes of a chord up to its first 0 (at most 49).
std::vector<int32_t> notesjusquazero(const listeaccord& accord) {
    std::vector<int32_t> n;
    // Byte 0 is not consulted here, so a wrong count does no harm, but a pitch of 0 cannot be told
    // from the end of the chord.
    for (int32_t i = 1; i <= places && accord[i] != 0; ++i) n.push_back(signe(accord[i]));
    return n;
}

// The count of byte 0, read as signed and kept within the list's places.
int32_t compteborne(const listeaccord& accord) { return std::clamp(signe(accord[0]), 0, places); }

}  // namespace

// n notes give n - 1 steps: 60 64 67 yields the list 2, 4, 3 (count first) and the text "4 3 ".
// The two lists must be different objects, because the result is cleared before the chord is read.
int32_t calculerintervalles(const listenotes& accord, listenotes& intervalles, std::string& texte) {
    texte.clear();
    intervalles.fill(0);
    const int32_t n = signe(accord[0]);
    // A count read as negative (128 or more) gives no interval at all.
    if (n <= 0) return 0;
    // A single note has no step, yet the text says "0 " while the list and the returned count stay
    // at zero.
    if (n == 1) {
        texte = "0 ";
        return 0;
    }
    intervalles[0] = octet(n - 1);
    for (int32_t i = 1; i <= n - 1; ++i) {
        // The step is wrapped to a signed byte: 64 down to 60 is written "-4 " in the text and
        // stored as byte 252.
        const int32_t d = signe(octet(accord[i + 1] - accord[i]));
        intervalles[i] = octet(d);
        texte += std::to_string(d) + ' ';
    }
    return n - 1;
}

// Both arguments receive the ordered chord, so the caller's input changes too. The count is made
// afresh from the notes found, whatever byte 0 held.
int32_t ordonneraccord(listeaccord& accord, listeaccord& sortie) {
    std::vector<int32_t> notes = notesjusquazero(accord);
    if (!notes.empty()) {
        // The division rounds up to whole octaves. With 40 lowest, 75 gives (75 - 40 - 20 + 11) /
        // 12 = 2 and comes down to 51; a lowered note lands 9 to 20 above the lowest, which
        // therefore stays the lowest.
        const int32_t plusbasse = *std::min_element(notes.begin(), notes.end());
        // A note more than 20 above the lowest comes down by octaves, once.
        for (int32_t& h : notes)
            if (h > plusbasse + 20) h -= 12 * ((h - plusbasse - 20 + 11) / 12);
        std::sort(notes.begin(), notes.end());
        // Duplicates must go after the lowering, which can create them: 40 52 64 becomes 40 52 52,
        // then 40 52. `unique` only drops neighbours, hence the sort before it.
        notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    }
    // Starting from zeros leaves a 0 behind the last note, which is where later reads stop.
    listeaccord resultat{};
    resultat[0] = octet(static_cast<int32_t>(notes.size()));
    for (std::size_t i = 0; i < notes.size(); ++i) resultat[i + 1] = octet(notes[i]);
    sortie = resultat;
    accord = resultat;
    return static_cast<int32_t>(notes.size());
}

// The change is made on a copy, so `accord` keeps its notes. `k` counts from 1; outside the chord
// it alters nothing, but `sortie` still receives the ordered chord.
int32_t alterernote(const listeaccord& accord, int32_t k, int32_t d, listeaccord& sortie) {
    listeaccord travail = accord;
    const int32_t n = static_cast<int32_t>(notesjusquazero(travail).size());
    if (k >= 1 && k <= n) travail[k] = octet(travail[k] + d);
    return ordonneraccord(travail, sortie);
}

// The pitch takes the first place holding 0, and the ordering then moves it where it belongs. In a
// full list it is dropped. `accord` itself is changed as well as `sortie`.
int32_t ajouternote(listeaccord& accord, int32_t hauteur, listeaccord& sortie) {
    for (int32_t i = 1; i <= places; ++i)
        if (accord[i] == 0) {
            accord[i] = octet(hauteur);
            break;
        }
    return ordonneraccord(accord, sortie);
}

int32_t oternote(listeaccord& accord, int32_t k, listeaccord& sortie) {
    const int32_t n = static_cast<int32_t>(notesjusquazero(accord).size());
    if (k >= 1 && k <= n) {
        for (int32_t i = k; i < places; ++i) accord[i] = accord[i + 1];
        // When `k` is 49 the shift does not run, and this 0 alone removes the note.
        accord[places] = 0;
    }
    return ordonneraccord(accord, sortie);
}

// Notes of `a` come first, so when both exceed 49 together it is the end of `b` that is lost,
// before duplicates are removed.
int32_t reuniraccords(const listeaccord& a, const listeaccord& b, listeaccord& sortie) {
    listeaccord travail{};
    int32_t k = 0;
    for (const listeaccord* l : {&a, &b})
        for (int32_t h : notesjusquazero(*l))
            if (k < places) travail[++k] = octet(h);
    travail[0] = octet(k);
    return ordonneraccord(travail, sortie);
}

int32_t couperaccord(const listeaccord& accord, int32_t n, listeaccord& bas, listeaccord& haut) {
    // The copy lets `bas` or `haut` be the chord being cut, since both are cleared next.
    listeaccord source = accord;
    bas.fill(0);
    haut.fill(0);
    const int32_t compte = compteborne(source);
    if (compte == 0) return 0;
    // A cut outside the chord leaves it whole below.
    if (n < 0 || n > compte) n = compte;
    for (int32_t i = 1; i <= n; ++i) bas[i] = source[i];
    bas[0] = octet(n);
    // The upper part is renumbered from 1: cutting 60 64 67 70 at 2 gives 60 64 and 67 70. A cut
    // at 0 puts everything in `haut`.
    for (int32_t i = n + 1; i <= compte; ++i) haut[i - n] = source[i];
    haut[0] = octet(compte - n);
    return compte;
}

// Notes keep their order and wrap at 8 bits. Places of `sortie` past the count are not cleared,
// unlike after ordonneraccord.
int32_t transposeraccord(const listeaccord& accord, int32_t d, listeaccord& sortie) {
    const listeaccord source = accord;
    const int32_t compte = compteborne(source);
    sortie[0] = source[0];
    for (int32_t i = 1; i <= compte; ++i) sortie[i] = octet(source[i] + d);
    return compte;
}

// The destination is the first argument here, the reverse of the other operations.
int32_t copieraccord(listeaccord& sortie, const listeaccord& accord) {
    const listeaccord source = accord;
    const int32_t compte = compteborne(source);
    sortie[0] = source[0];
    for (int32_t i = 1; i <= compte; ++i) sortie[i] = source[i];
    return compte;
}

// Ordering first guarantees that place 1 is the lowest note, the one raised an octave: 60 64 67
// becomes 64 67 72. `accord` comes back ordered but not inverted.
int32_t renverseraccord(listeaccord& accord, listeaccord& sortie) {
    listeaccord travail{};
    if (ordonneraccord(accord, travail) == 0) {
        sortie.fill(0);
        return 0;
    }
    travail[1] = octet(travail[1] + 12);
    return ordonneraccord(travail, sortie);
}

// Each blank closes a note: "c e g " gives 36 40 43, while "c e g" gives only 36 40.
int32_t lireaccord(const std::string& texte, listeaccord& accord) {
    accord.fill(0);
    int32_t k = 1;
    for (char c : texte) {
        // Names past the list's last place are not read.
        if (k > places) break;
        uint8_t& p = accord[k];
        // Without the cast, 0xE1 would be negative where char is signed and would never match its
        // case.
        switch (static_cast<unsigned char>(c)) {
        case ' ': ++k; break;
        case 'c': p = 0; break;
        case 'd': p = 2; break;
        case 'e': p = 4; break;
        case 'f': p = 5; break;
        case 'g': p = 7; break;
        case 'a': p = 9; break;
        case 'b': p = 11; break;
        case '+': p = octet(p + 1); break;
        // Going below 0 is harmless: "c-" wraps to 255, and adding 36 later wraps it to 35.
        case '-': p = octet(p - 1); break;
        case '*': p = octet(p + 2); break;
        case 0xE1: p = octet(p - 2); break;
        default: break;
        }
    }
    const int32_t compte = std::min(k - 1, places);
    // A name without its blank is no note: the list ends after the last one.
    for (int32_t i = compte + 1; i <= places; ++i) accord[i] = 0;
    accord[0] = octet(compte);
    for (int32_t i = 1; i <= compte; ++i) accord[i] = octet(accord[i] + 36);
    // Each note is compared with its already raised neighbour, so "g b d f " goes from 43 47 38 41
    // to 43 47 50 53. A note rises one octave at most.
    for (int32_t i = 2; i <= compte; ++i)
        if (signe(accord[i]) <= signe(accord[i - 1])) accord[i] = octet(accord[i] + 12);
    return compte;
}

namespace {

int32_t nommer(int32_t hauteur, std::string& nom, const char* const noms[12]) {
    // A negative pitch would give a negative remainder and index outside the table.
    if (hauteur < 0) {
        nom.clear();
        return 1;
    }
    nom = noms[hauteur % 12];
    return 0;
}

// The index is the semitone above c, matching the values lireaccord gives the same names.
const char* const diezes[12] = {"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "b"};
const char* const bemols[12] = {"c", "d-", "d", "e-", "e", "f", "g-", "g", "a-", "a", "b-", "b"};

int32_t nommertoutes(const listeaccord& accord, std::string& texte, const char* const noms[12]) {
    texte.clear();
    const int32_t compte = compteborne(accord);
    std::string nom;
    for (int32_t i = 1; i <= compte; ++i) {
        // The result is ignored: a negative pitch leaves an empty name, but its blank is still
        // written, so blanks match the count.
        nommer(signe(accord[i]), nom, noms);
        texte += nom + ' ';
    }
    return compte;
}

}  // namespace

int32_t notediese(int32_t hauteur, std::string& nom) { return nommer(hauteur, nom, diezes); }
int32_t notebemol(int32_t hauteur, std::string& nom) { return nommer(hauteur, nom, bemols); }
int32_t nommernotes(const listeaccord& accord, std::string& texte) { return nommertoutes(accord, texte, diezes); }
int32_t nommernotesbemol(const listeaccord& accord, std::string& texte) {
    return nommertoutes(accord, texte, bemols);
}

int32_t afficheraccord(const listeaccord& accord) {
    std::string texte;
    const int32_t compte = compteborne(accord);
    for (int32_t i = 1; i <= compte; ++i) texte += std::to_string(signe(accord[i])) + ' ';
    ecrireligne(texte);
    return compte;
}
