// The announcing player: sounds the cut lists with articulations and chords
// and, with reading options, announces each note's articulation, mark, value
// and name in boxes whose No or Cancel stops the playing.
#include <vector>

#include "musique.h"

namespace {

bool ouvrante(uint8_t c) { return c == '(' || c == '[' || c == '{'; }
bool fermante(uint8_t c) { return c == ')' || c == ']' || c == '}'; }
// Replies 7 and 2 are the No and Cancel of a box. The announcing functions return 0 when they show
// no box, and 0 is not a stop, so the playing goes on.
bool arret(int32_t r) { return r == 7 || r == 2; }

// A code is inversely proportional to the length: a noire, 4000, is a quarter of a ronde, 1000. A
// dotted value has two thirds of the plain code, cut to a whole number (4000 gives 2666), and a
// triplet has one and a half times it (4000 gives 6000).
struct Valeur {
    int32_t code;
    const char* mot;
    bool entexte;  // shown as the text; otherwise as the caption
};

const Valeur valeurs[] = {
    {1000, "ronde", false},
    {2000, "blanche", false},
    {4000, "noire", false},
    {8000, "croche", false},
    {16000, "double croche", false},
    {32000, "triple croche", true},
    {64000, "quadruple croche", false},
    {666, "ronde point\xe9" "e", false},
    {1333, "blanche point\xe9" "e", false},
    {2666, "noire point\xe9" "e", false},
    {5333, "croche point\xe9" "e", false},
    {10666, "double croche point\xe9" "e", false},
    {21333, "triple croche point\xe9" "e", false},
    {42666, "quadruple croche point\xe9" "e", false},
    {3000, "triolet de blanche", true},
    {6000, "triolet de noire", true},
    {12000, "triolet de croche", true},
    {24000, "triolet de double croche", true},
    {48000, "triolet de triplecroche", true},
};

const Valeur silences[] = {
    {1000, "pause", true},
    {2000, "demi pause", true},
    {4000, "soupir", true},
    {8000, "demi soupir", true},
    {16000, "quart de  soupir", true},
    {32000, "huiti\xe8me de soupir", true},
    {64000, "seizi\xe8me de soupir", true},
    {666, "pause point\xe9" "e", false},
    {1333, "demi pause point\xe9" "e", false},
    {2666, "soupir point\xe9" "e", false},
    {5333, "demi soupir point\xe9" "e", false},
    {10666, "quart de soupir point\xe9" "e", false},
    {21333, "huiti\xe8me de soupir point\xe9" "e", false},
    {42666, "seizi\xe8me de soupir point\xe9" "e", false},
};

// The match is exact: a code that is off by one, such as 2667, opens no box and gives 0. So does a
// triplet code looked up in silences, which lists none.
int32_t annoncer(const Valeur* table, std::size_t taille, int32_t code) {
    for (std::size_t i = 0; i < taille; ++i)
        if (table[i].code == code)
            return table[i].entexte ? demander(table[i].mot, "") : demander("", table[i].mot);
    return 0;
}

// Both tables are indexed by the pitch modulo 12, with 0 for do, and differ only at 1, 3, 6, 8 and
// 10.
const char* const diezes[12] = {"do", "do di\xe8se", "r\xe9", "r\xe9 di\xe8se", "mi", "fa",
                                "fa di\xe8se", "sol", "sol di\xe8se", "la", "la di\xe8se", "si"};
const char* const bemols[12] = {"do", "r\xe9 b\xe9mol", "r\xe9", "mi b\xe9mol", "mi", "fa",
                                "sol b\xe9mol", "sol", "la b\xe9mol", "la", "si b\xe9mol", "si"};

}  // namespace

int32_t annoncermode(int32_t mode) {
    static const char* const mots[4] = {"normal", "legato", "staccato", "tenu"};
    if (mode < 0 || mode > 3) return 0;
    return demander(mots[mode], "mode");
}

int32_t annoncermarque(int32_t marque) {
    const char* mot = nullptr;
    switch (marque) {
    case 'a': mot = "allegro"; break;
    case 'c': mot = "crechendo"; break;
    case 'd': mot = "diminuendo"; break;
    case 'e': mot = "fort\xe9"; break;
    case 'm': mot = "mod\xe9rato"; break;
    case 'p': mot = "piano"; break;
    case 'r': mot = "ralentir"; break;
    case 'v': mot = "vivatche"; break;
    case '(': case '[': case '{': mot = "d\xe9" "but"; break;
    case ')': case ']': case '}': mot = "fin"; break;
    default: return 0;
    }
    return demander("", mot);
}

// Pitch 0 is a rest, which has no name of its own and is announced by its length instead.
int32_t annoncernote(int32_t hauteur, int32_t code) {
    if (hauteur != 0) {
        // The byte is read as signed: 200 becomes -56, whose remainder -8 must be turned away
        // before it indexes a name table. Pitch 61 leaves 1, which takes the sharp name if the
        // signature holds a '+' and the flat name otherwise, an empty signature included.
        int32_t reste = static_cast<int8_t>(static_cast<uint8_t>(hauteur)) % 12;
        if (reste < 0) return 0;
        bool diese = musique.arma.find('+') != std::string::npos;
        return demander(diese ? diezes[reste] : bemols[reste], "");
    }
    return annoncer(silences, std::size(silences), code);
}

int32_t annoncervaleur(int32_t code) { return annoncer(valeurs, std::size(valeurs), code); }

// The lists count from 1. Element 0 of hauteurs is the number of notes, read as a signed byte, so
// a count above 127 plays nothing. Of options only its being empty or not matters. The result is
// the last nonzero reply, or 0 when no box was shown.
int32_t jouerannonce(int32_t base, const std::string& options, const listenotes& hauteurs,
                     const listedurees& durees, const listemodes& modes,
                     const listemarques& marques) {
    const bool annonces = !options.empty();
    const int32_t nombre = static_cast<int8_t>(hauteurs[0]);
    int32_t reponse = 0;
    int32_t debutaccord = 0;            // note that opened the chord, 0 when none
    std::vector<int32_t> sonnantes;     // notes the open chord started

    auto hauteur = [&](int32_t i) {
        // The sum wraps within a byte: base 12 with pitch 60 gives 72, base 250 with pitch 10
        // gives 4.
        return static_cast<int32_t>(static_cast<uint8_t>(static_cast<uint32_t>(base) + hauteurs[i]));
    };
    auto code = [&](int32_t i) { return static_cast<uint32_t>(durees[i]); };
    // The opening note alone sets the chord's length and articulation; the durations of the other
    // sounded notes are not used.
    auto finiraccord = [&]() {
        bool staccato = modes[debutaccord] == 2;
        attendre(staccato ? code(debutaccord) * 8u / 7u : code(debutaccord));
        for (int32_t k : sonnantes) relachernote(calculeroctave(hauteur(k)));
        if (staccato) attendre(code(debutaccord) * 8u);
        debutaccord = 0;
        sonnantes.clear();
    };

    for (int32_t i = 1; i <= nombre; ++i) {
        bool sonner = true;
        if (annonces) {
            int32_t precedent = i == 1 ? 0 : modes[i - 1];
            // Only a change to a nonzero articulation is announced: modes 0 1 1 0 1 give a box at
            // the second and fifth notes, none for the return to 0.
            if (modes[i] != 0 && modes[i] != precedent) {
                int32_t r = annoncermode(modes[i]);
                if (r != 0) reponse = r;
            }
            if (arret(reponse)) sonner = false;
            // A closing mark is held back until its note has sounded and the chord is released.
            if (sonner && !fermante(marques[i])) {
                int32_t r = annoncermarque(marques[i]);
                if (r != 0) reponse = r;
                if (arret(reponse)) sonner = false;
            }
            // A rest is skipped here because annoncernote already gives its length.
            if (sonner && hauteurs[i] != 0 && (i == 1 || durees[i] != durees[i - 1])) {
                int32_t r = annoncervaleur(durees[i]);
                if (r != 0) reponse = r;
                if (arret(reponse)) sonner = false;
            }
            if (sonner) {
                // A stop reply here leaves sonner set, so the note just named still sounds before
                // the function returns.
                int32_t r = annoncernote(hauteurs[i], durees[i]);
                if (r != 0) reponse = r;
            }
        }
        if (sonner) {
            // An opening mark inside an open chord changes nothing: the first one keeps the lead.
            if (debutaccord == 0 && ouvrante(marques[i])) debutaccord = i;
            // The listed pitch is tested, before base is added, so a rest stays a rest in every
            // transposition.
            if (hauteurs[i] == 0) {
                attendre(code(i));
            } else {
                // Tenu notes sound and last like normal ones.
                int32_t h = calculeroctave(hauteur(i));
                enfoncernote(h);
                // Inside a chord there is no wait between the notes, so they are held together
                // until finiraccord.
                if (debutaccord != 0) {
                    sonnantes.push_back(i);
                } else if (modes[i] == 2) {
                    // A greater code is a shorter wait: 8/7 of it sounds seven eighths of the
                    // value and 8 times it leaves the last eighth silent. For 4000 the two waits
                    // are 4571 and 32000.
                    attendre(code(i) * 8u / 7u);
                    relachernote(h);
                    attendre(code(i) * 8u);
                } else {
                    attendre(code(i));
                    relachernote(h);
                }
            }
        }
        // This must come before the return below, or a stop in mid-chord would leave its keys
        // pressed.
        if (debutaccord != 0 && (arret(reponse) || fermante(marques[i]))) finiraccord();
        if (arret(reponse)) return reponse;
        if (annonces && fermante(marques[i])) {
            int32_t r = annoncermarque(marques[i]);
            if (r != 0) reponse = r;
        }
    }
    // A chord that no closing mark ended is finished as one would.
    if (debutaccord != 0) finiraccord();
    return reponse;
}
