// The seven scale tables (12 keys each) and the pitch-list writer.
#include "musique.h"

namespace {

// Each row is a key, indexed by musique.ton from 0 for C up by semitones. In the text '+' is a
// sharp, '-' a flat and '>' goes up an octave just before a c, so "b->c" reads as b flat, octave
// up, c.
const char* const table_gammemajeure[12] = {
    "o3 c d e f g a b >cd e f g a b >cde f g a b >c",
    "o3 d-e-f g-a-b->cd-e-f g-a-b->cd-e-f g-a-b->cd-",
    "o3 d e f+g a b>c+d e f+g a b>c+d e f+ g a b>c+d",
    "o3 e-f g a-b->cd e-f g a-b->cd e-f g a-b->cd e-",
    "o3 e f+g+a b>c+d+e f+g+a b>c+d+e f+g+a b>c+d+e ",
    "o3 f g a b->cd e f g a b->cd e f g a b->cd e f ",
    // F sharp major: F# G# A# B C# D# E#, its seventh spelled E# (e+), not F.
    "o3 f+g+a+b>c+d+e+f+g+a+b>c+d+e+f+g+a+b>c+d+e+f+",
    "o3 g a b>c d e f+g a b>c d e f+g a b>c d e f+g ",
    "o3 a-b->cd-e-f g a-b->cd-e-f g a-b->cd-e-f g a-",
    "o3 a b>c+d e f+g+a b>c+d e f+g+a b>c+ d e f+g+a ",
    "o3 b->cd e-f g a b->cd e-f g a b->cd e-f g a b-",
    "o3 b>c+d+e f+g+a+b>c+d+e f+g+a+b>c+d+e f+g+a+b ",
};
// Rows 9 and 10 run over two octaves, the others over three. Row 8 writes its C flat as b, which
// keeps that note before the '>'.
const char* const table_gammenaturelle[12] = {
    "o3 c d e-f g a-b->cd e-f g a-b->cde-f g a-b->c",
    "o3 c+d+e f+g+a b>c+d+e f+g+a b>c+d+e f+g+a b>c+",
    "o3 d e f g a b->cd e f g a b->cd e f g a b->cd ",
    "o3 d+e+f+g+a+b>c+d+e+f+g+a+b>c+d+e+f+g+a+b>c+d+",
    "o3 e f+g a b>c d e f+g a b>c d e f+g a b>c d e ",
    "o3 f g a-b->cd-e-f g a-b->cd-e-f g a-b->cd-e-f ",
    "o3 f+g+a b>c+d e f+g+a b>c+d e f+g+a b>c+d e f+",
    "o3 g a b->cd e-f g a b->cd e-f g a b->cd e-f g ",
    "o3 a-b-b>d-e-f-g-a-b-b>d-e-f-g-a-b-b>d-e-f-g-a-",
    "o3 a b>c d e f g a b>c d e f g a ",
    "o3 b->cd-e-f g-a-b->cd-e-f g-a-b-",
    "o3 b>c+d e f+g a b>c+d e f+g a b>c+d e f+g a b ",
};
// The natural minor with its seventh raised a semitone: row 9 turns g into g+. Where the seventh
// was flat, a '0' writes the natural out, as in b0 of row 0, because appliquerarmature would give
// a bare b the flat of the signature. Row 3 raises c+ to c*, a double sharp. Row 1 writes its B
// sharp as c, so the '>' comes one note earlier.
const char* const table_gammeharmonique[12] = {
    "o3 c d e-f g a-b0>cd e-f g a-b0>cde-f g a-b0>c",
    "o3 c+d+e f+g+a >cc+d+e f+g+a >cc+d+e f+g+a >cc+",
    "o3 d e f g a b-> c+d e f g a b-> c+d e f g a b-> c+d ",
    "o3 d+e+f+g+a+b>c*d+e+f+g+a+b>c*d+e+f+g+a+b>c*d+",
    "o3 e f+g a b>c d+e f+g a b>c d+e f+g a b>c d+e ",
    "o3 f g a-b->cd-e0f g a-b->cd-e0f g a-b->cd-e0f ",
    "o3 f+g+a b>c+d e+f+g+a b>c+d e+f+g+a b>c+d e+f+",
    "o3 g a b->cd e-f+g a b->cd e-f+g a b->cd e-f+g ",
    "o3 a-b-b>d-e-f-g0a-b-b>d-e-f-g0a-b-b>d-e-f-g0a-",
    "o3 a b>c d e f g+a b>c d e f g+a ",
    "o3 b->cd-e-f g-a0b->cd-e-f g-a0b-",
    "o3 b>c+d e f+g a+b>c+d e f+g a+b>c+d e f+g a+b ",
};
// Here the sixth is raised as well as the seventh: a- and b- of the natural row 0 become a0 and
// b0, and f and g of row 9 become f+ and g+.
const char* const table_gammemelodique[12] = {
    "o3 c d e-f g a0b0>cd e-f g a0b0>cde-f g a0b0>c",
    "o3 c+d+e f+g+a+>cc+d+e f+g+a+>cc+d+e f+g+a+>cc+",
    "o3 d e f g a b>c+d e f g a b>c+d e f g a b>c+d ",
    "o3 d+e+f+g+a+>cc*d+e+f+g+a+>cc*d+e+f+g+a+>cc*d+",
    "o3 e f+g a b>c+d+e f+g a b>c+d+e f+g a b>c+d+e ",
    "o3 f g a-b->cd0e0f g a-b->cd0e0f g a-b->cd0e0f ",
    "o3 f+g+a b>c+d+e+f+g+a b>c+d+e+f+g+a b>c+d+e+f+",
    "o3 g a b->cd e0f+g a b->cd e0f+g a b->cd e0f+g ",
    "o3 a-b-b>d-e-f0g0a-b-b>d-e-f0g0a-b-b>d-e-f0g0a-",
    "o3 a b>c d e f+g+a b>c d e f+g+a ",
    "o3 b->cd-e-f g0a0b->cd-e-f g0a0b-",
    "o3 b>c+d e f+g+a+b>c+d e f+g+a+b>c+d e f+g+a+b ",
};
// Six notes, two semitones apart, so there are only two sets of pitches: the even rows share one
// and the odd rows the other. In the odd rows no c natural occurs, and the '>' stands before the
// first note above the b, such as d- in row 1.
const char* const table_gammeparton[12] = {
    "o3 c d e f+g+a+>cd e f+g+a+>cd e f+g+a+>c",
    "o3 d-e-f g a b>d-e-f g a b>d-e-f g a b>d-",
    "o3 d e f+g+a+>cd e f+g+a+>cd e f+g+a+>cd ",
    "o3 e-f g a b>d-e-f g a b>d-e-f g a b>d-e-",
    "o3 e f+g+a+>cd e f+g+a+>cd e f+g+a+>c d e ",
    "o3 f g a b>d-e-f g a b>d-e-f g a b>d-e-f ",
    "o3 f+g+a+>cd e f+g+a+>cd e f+g+a+>cd e f+",
    "o3 g a b>c+d+f g a b>c+d+f g a b>c+d+f g ",
    "o3 a-b->cd e g-a-b->cd e g-a-b->cd e g-a-",
    "o3 a b>c+d+f g a b>c+d+f g a b>c+d+f g a ",
    "o3 b->cd e g-a-b->cd e g-a-b->c d e g-a-b-",
    "o3 b>c+d+f g a b>c+d+f g a b>c+d+f g a b ",
};
// Six notes to the octave, at 0, 3, 5, 6, 7 and 10 semitones above the key note: c, e-, f, f+, g
// and b- in row 0. A corrected row must keep these steps.
const char* const table_gammebluesmineure[12] = {
    "o3 c e-f f+g b->ce-f f+g b->ce-f f+g b->c",
    "o3 d-e g-g a-b>d-e g-g a-b>d-e g-g a-b>d-",
    "o3 d f g g+a >cd f g g+a >cd f g g+a >cd ",
    // E flat minor blues: Eb Gb Ab A Bb Db in every octave (the sharp
    // fourth spelled A, as the other keys raise their fourth).
    "o3 e-g-a-a b->d-e-g-a-a b->d-e-g-a-a b->d-e-",
    "o3 e g a a+b >de g a a+b >de g a a+b >de ",
    "o3 f a-b-b >ce-f a-b-b >ce-f a-b-b >ce-f ",
    "o3 f+a b >cc+e f+a b >cc+e f+a b >cc+e f+",
    "o3 g b->cd-d f g b->cd-d f g b->cd-d f g ",
    "o3 a-b>d-d e-g-a-b>d-d e-g-a-b>d-d e-g-a-",
    "o3 a >cd d+e g a >cd d+e g a >cd d+e g a ",
    "o3 b->d-e-e f a-b->d-e-e f a-b->d-e-e f a-b-",
    "o3 b >de f f+a b >de f f+a b >de f f+a b ",
};
// Five notes to the octave, at 0, 3, 4, 7 and 9 semitones above the key note: c, e-, e, g and a in
// row 0.
const char* const table_gammebluesmajeure[12] = {
    "o3 c e-e g a >ce-e g a >ce-e g a >c",
    // D flat major blues: Db E F Ab Bb (the blue minor third, Fb, spelled
    // E, as the other keys write it a semitone below the major third).
    "o3 d-e f a-b->d-e f a-b->d-e f a-b->d-",
    "o3 d f f+a b >df f+a b >df f+a b >d",
    "o3 e-g-g b->ce-g-g b->ce-g-g b->ce-",
    "o3 e g g+b>c+e g g+b>c+e g g+b>c+e ",
    "o3 f a-a >cd f a-a >cd f a-a >cd f ",
    "o3 f+a a+>c+d+f+aa+>c+d+f+aa+>c+d+f+",
    // G major blues: G Bb B D E in every octave.
    "o3 g b-b >de g b-b >de g b-b >de g ",
    "o3 a-b >ce-f a-b >ce-f a-b >ce-f a-",
    "o3 a >cc+e f+a >cc+e f+a >cc+e f+a ",
    "o3 b->d-dfgb->d-df g b->d-dfg b-",
    "o3 b >dd+f+g+b >dd+f+g+b >dd+f+g+b ",
};

// A ton outside 0 to 11 leaves destination as it was, and the result is 0 in both cases, so the
// caller cannot tell them apart.
int32_t copier(const char* const table[12], std::string& destination) {
    if (musique.ton >= 0 && musique.ton <= 11) destination = table[musique.ton];
    return 0;
}

}  // namespace

int32_t gammemajeure(std::string& destination) { return copier(table_gammemajeure, destination); }
int32_t gammenaturelle(std::string& destination) { return copier(table_gammenaturelle, destination); }
int32_t gammeharmonique(std::string& destination) { return copier(table_gammeharmonique, destination); }
int32_t gammemelodique(std::string& destination) { return copier(table_gammemelodique, destination); }
int32_t gammeparton(std::string& destination) { return copier(table_gammeparton, destination); }
int32_t gammebluesmineure(std::string& destination) { return copier(table_gammebluesmineure, destination); }
int32_t gammebluesmajeure(std::string& destination) { return copier(table_gammebluesmajeure, destination); }

// Writes each pitch as a letter, preceded by the octave moves that lead to it from the previous
// one. With octave 3 and ton 0, the pitches 36, 49, 47 give "c>c+<b". No octave is written at the
// start, so the text must be read back from the same musique.octa.
int32_t ecriretab(const listenotes& hauteurs, std::string& texte) {
    // The three tables fit together: the sharp and flat names are null exactly where a natural
    // exists, so the choice below finds a name for every remainder from 0 to 11.
    static const char* const naturels[12] = {"c", nullptr, "d", nullptr, "e", "f", nullptr, "g", nullptr, "a", nullptr, "b"};
    static const char* const diezes[12] = {nullptr, "c+", nullptr, "d+", nullptr, nullptr, "f+", nullptr, "g+", nullptr, "a+", nullptr};
    static const char* const bemols[12] = {nullptr, "d-", nullptr, "e-", nullptr, nullptr, "g-", nullptr, "a-", nullptr, "b-", nullptr};
    const int8_t octa = musique.octa;
    const int8_t ton = musique.ton;
    // These keys write the black notes as sharps and any other ton as flats: pitch 37 is c+ in ton
    // 0 and d- in ton 5.
    const bool avecdiezes = ton == 0 || ton == 2 || ton == 4 || ton == 7 || ton == 9 || ton == 11;
    texte.clear();
    const int32_t nombre = static_cast<int8_t>(hauteurs[0]);
    int32_t courante = musique.octa;
    for (int32_t i = 1; i <= nombre; ++i) {
        int32_t h = static_cast<int8_t>(hauteurs[i]);
        // The quotient is the octave and the remainder the note: 49 gives 4 and 1.
        int32_t q = h / 12;
        int32_t r = h - 12 * q;
        // At most one of the two loops runs, adding one sign for each octave of difference.
        for (int32_t k = courante; k < q; ++k) texte += '>';
        for (int32_t k = q; k < courante; ++k) texte += '<';
        // A byte of 128 or more is read as negative and can leave a negative remainder, which must
        // not index the tables. No letter is written then, but the octave signs already are, and
        // courante follows them.
        if (r >= 0) {
            const char* nom = naturels[r] ? naturels[r] : avecdiezes ? diezes[r] : bemols[r];
            texte += nom;
        }
        courante = q;
    }
    musique.octa = octa;
    return 0;
}
