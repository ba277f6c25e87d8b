// ABC notation into tablature: one tune of an ABC file into "c:\konet\prv.tab",
// or one ABC line into tablature text. Notes keep ABC's pitches when played
// from the player's defaults (lower-case c is octave 6), lengths are exact,
// broken rhythms and tuplets apply to whole note groups, and ties join notes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <tuple>
#include <string>
#include <vector>

#include "lignes.h"
#include "musique.h"
#include "outilmusique.h"
#include "parole.h"
#include "plateforme.h"

namespace {

const char* const fichiersortie = "c:\\konet\\prv.tab";
const char* const tropgrande = "erreur : tablature trop grande";
const char* const lectureimpossible = "impossible d'ouvrir le fichier en lecture";

// A line read holds at most 2047 characters besides its line end, and a
// tablature line as many with its line end: a longer one is refused, never
// cut.
constexpr std::size_t LIGNEMAX = 2047;
// An ABC file larger than 16 MiB is refused.
constexpr uint64_t TAILLEABC = 16 << 20;
constexpr std::size_t TABMAX = LIGNEMAX - 1;
// The tablature a music line may write before it is simplified: past this
// no simplification brings it within a line.
constexpr std::size_t TRAVAILMAX = 16 * LIGNEMAX;

// The tablature octave of ABC's lower-case letters (c is MIDI note 72).
constexpr int OCTAVEBASE = 6;

// The tempo of a tune that gives none, in quarter notes a minute.
constexpr int64_t TEMPODEFAUT = 120;

// ---------------------------------------------------------------- fractions

struct Fraction {
    int64_t n = 1, d = 1;
};

Fraction reduire(Fraction f) {
    if (f.d < 0) f = {-f.n, -f.d};
    if (f.n <= 0 || f.d == 0) return {0, 1};
    const int64_t g = std::gcd(f.n, f.d);
    f = {f.n / g, f.d / g};
    // Lengths out of all reason are held where the arithmetic stays exact.
    while (f.n > 1000000000 || f.d > 1000000000) f = {std::max<int64_t>(f.n / 2, 1), std::max<int64_t>(f.d / 2, 1)};
    return f;
}

Fraction fois(Fraction a, Fraction b) { return reduire({a.n * b.n, a.d * b.d}); }
Fraction plus(Fraction a, Fraction b) { return reduire({a.n * b.d + b.n * a.d, a.d * b.d}); }
Fraction moins(Fraction a, Fraction b) { return reduire({a.n * b.d - b.n * a.d, a.d * b.d}); }
bool inferieur(Fraction a, Fraction b) { return a.n * b.d < b.n * a.d; }
bool egal(Fraction a, Fraction b) { return a.n == b.n && a.d == b.d; }
double reel(Fraction f) { return static_cast<double>(f.n) / static_cast<double>(f.d); }

std::string textefraction(Fraction f) {
    return f.d == 1 ? std::to_string(f.n) : std::to_string(f.n) + "/" + std::to_string(f.d);
}

// The tablature's note values: 1 to 99 with no, one or two dots, as lengths
// in whole notes, longest first (plain before dotted at equal length).
struct Valeur {
    int v, points;
    Fraction longueur;
};

const std::vector<Valeur>& valeurs() {
    static const std::vector<Valeur> table = [] {
        std::vector<Valeur> t;
        for (int v = 1; v <= 99; ++v) {
            t.push_back({v, 0, reduire({1, v})});
            t.push_back({v, 1, reduire({3, 2 * v})});
            t.push_back({v, 2, reduire({7, 4 * v})});
        }
        std::stable_sort(t.begin(), t.end(),
                         [](const Valeur& a, const Valeur& b) { return inferieur(b.longueur, a.longueur); });
        return t;
    }();
    return table;
}

// The values the player sounds whole at a tempo (its waits stop at 4000 ms),
// longest first, and the first value of each length.
struct Jouables {
    std::vector<Valeur> liste;
    std::map<std::pair<int64_t, int64_t>, Valeur> parlongueur;
    // The largest power of each prime (2 to 97) that divides a denominator:
    // sums of values have no other denominators.
    std::map<int64_t, int64_t> puissances;
    // The shortest value that lasts 4000 ms or more, when one is that long.
    std::vector<Valeur> coupee;
    // Each sum of two values, with the pair the search takes for it (the
    // first value in order whose complement is a value): made when first
    // needed.
    std::map<std::pair<int64_t, int64_t>, std::pair<Valeur, Valeur>> pardeux;
    bool deuxfaits = false;
    // The lengths of one value, and of one or two, ascending, as reals.
    std::vector<double> uns, unoudeux;
};

Jouables& jouables(int64_t tempo) {
    static std::map<int64_t, Jouables> tables;
    auto [p, nouveau] = tables.try_emplace(tempo);
    Jouables& j = p->second;
    if (!nouveau) return j;
    for (const Valeur& v : valeurs()) {
        // A whole note lasts 240000 / tempo ms: the value's length up to 4000 ms.
        const Fraction limite{tempo, 60};
        if (!inferieur(v.longueur, limite)) j.coupee = {v};
        if (inferieur(limite, v.longueur)) continue;
        j.liste.push_back(v);
        if (j.parlongueur.try_emplace({v.longueur.n, v.longueur.d}, v).second) j.uns.push_back(reel(v.longueur));
        int64_t d = v.longueur.d;
        for (int64_t q = 2; q <= d; ++q) {
            int64_t puissance = 1;
            while (d % q == 0) d /= q, puissance *= q;
            if (puissance > 1) j.puissances[q] = std::max(j.puissances[q], puissance);
        }
    }
    std::sort(j.uns.begin(), j.uns.end());
    return j;
}

// True when the denominator of x is one that sums of the values can have.
bool atteignable(Fraction x, const Jouables& j) {
    int64_t d = x.d;
    for (const auto& [q, puissance] : j.puissances) {
        int64_t p = 1;
        while (d % q == 0) d /= q, p *= q;
        if (p > puissance) return false;
    }
    return d == 1;
}

const Valeur* trouver(Fraction y, const Jouables& j) {
    const auto p = j.parlongueur.find({y.n, y.d});
    return p == j.parlongueur.end() ? nullptr : &p->second;
}

void fairedeux(Jouables& j) {
    if (j.deuxfaits) return;
    j.unoudeux = j.uns;
    for (const Valeur& a : j.liste)
        for (const Valeur& b : j.liste) {
            const Fraction s = plus(a.longueur, b.longueur);
            if (j.pardeux.try_emplace({s.n, s.d}, a, *trouver(b.longueur, j)).second) j.unoudeux.push_back(reel(s));
        }
    std::sort(j.unoudeux.begin(), j.unoudeux.end());
    j.deuxfaits = true;
}

const std::pair<Valeur, Valeur>* trouverdeux(Fraction y, Jouables& j) {
    fairedeux(j);
    const auto p = j.pardeux.find({y.n, y.d});
    return p == j.pardeux.end() ? nullptr : &p->second;
}

// Writes x exactly as values appended to r: as many of the longest as leave
// at most twice it, then at most `termes` (0 to 2) more. False when it cannot.
bool exacte(Fraction x, Jouables& j, int termes, std::vector<Valeur>& r) {
    if (x.n == 0) return true;
    if (j.liste.empty() || !atteignable(x, j)) return false;
    const Valeur& plus_longue = j.liste.front();
    std::vector<Valeur> t;
    while (inferieur(fois(plus_longue.longueur, {2, 1}), x) && t.size() < 1000) {
        t.push_back(plus_longue);
        x = moins(x, plus_longue.longueur);
    }
    std::vector<Valeur> pris;
    if (x.n != 0) {
        if (const Valeur* v = termes >= 1 ? trouver(x, j) : nullptr) pris = {*v};
        else if (const auto* p = termes >= 2 ? trouverdeux(x, j) : nullptr) pris = {p->first, p->second};
        if (pris.empty()) return false;
    }
    r.insert(r.end(), t.begin(), t.end());
    r.insert(r.end(), pris.begin(), pris.end());
    return true;
}

// False when no length that `exacte` writes with `termes` values lies near
// y, a length of at most twice the longest value (so written without it):
// the exact test is then not needed. Reals differ from the exact lengths by
// far less than the margin, so no length exacte writes is missed.
bool pres(double y, Jouables& j, int termes) {
    constexpr double marge = 1e-9;
    if (termes == 0) return y < marge;
    if (termes == 2) fairedeux(j);
    const std::vector<double>& l = termes == 1 ? j.uns : j.unoudeux;
    const auto p = std::lower_bound(l.begin(), l.end(), y - marge);
    return p != l.end() && *p < y + marge;
}

// A length in whole notes as note values at a tempo: the sound's value (the
// longest that leaves a rest the values can write exactly, and none longer
// than the player sounds whole) and the rests' values after it. Whatever no
// value can write is left in `reste` for the next length.
struct Decoupe {
    std::vector<Valeur> valeurs;
    Fraction reste{0, 1};
};

Decoupe decomposer(Fraction x, int64_t tempo) {
    static std::map<std::tuple<int64_t, int64_t, int64_t>, Decoupe> deja;
    Decoupe r;
    if (x.n <= 0) return r;
    Jouables& j = jouables(tempo);
    const Fraction limite = reduire({tempo, 60});
    // Only a length whose denominator sums of values can have is written
    // exactly: any other goes at once to the longest values that fit.
    const bool cherche = !j.liste.empty() && (atteignable(x, j) || (!j.coupee.empty() && !inferieur(x, limite) &&
                                                                     atteignable(moins(x, limite), j)));
    const auto cle = std::make_tuple(x.n, x.d, tempo);
    if (cherche) {
        if (const auto p = deja.find(cle); p != deja.end()) return p->second;
        // A length of at most twice the longest value is tried exactly only
        // where its reals say it may be written: a search of constant cost
        // whatever the length carries.
        const bool court = !inferieur(fois(j.liste.front().longueur, {2, 1}), x);
        const double xr = reel(x);
        // One value, then a value and one rest, then a value and two rests.
        // A length of 4000 ms or more sounds the player's 4000 ms, the rests
        // after it written exactly, before any shorter sound.
        for (int termes = 1; termes <= 3 && r.valeurs.empty(); ++termes) {
            for (const Valeur& son : j.liste) {
                if (inferieur(x, son.longueur)) continue;
                if (court && !pres(xr - reel(son.longueur), j, termes - 1)) continue;
                std::vector<Valeur> v{son};
                if (exacte(moins(x, son.longueur), j, termes - 1, v)) {
                    r.valeurs = v;
                    break;
                }
            }
            std::vector<Valeur> v = j.coupee;
            if (termes == 1 && !j.coupee.empty() && !inferieur(x, limite) && exacte(moins(x, limite), j, 2, v))
                r.valeurs = v;
        }
    }
    if (r.valeurs.empty()) {
        // The longest values that fit, the rest kept for later.
        for (const Valeur& v : j.liste)
            while (!inferieur(x, v.longueur) && r.valeurs.size() < 1000) {
                r.valeurs.push_back(v);
                x = moins(x, v.longueur);
            }
        // What no value writes waits for the next length; a length beyond a
        // line's reach is not carried.
        if (r.valeurs.size() < 1000) r.reste = x;
    }
    if (cherche && deja.size() < 100000) deja.emplace(cle, r);
    return r;
}

std::string textevaleur(const Valeur& v) { return "l" + std::to_string(v.v); }

// ---------------------------------------------------------------- small text helpers

bool lettrenote(char c) { return (c >= 'a' && c <= 'g') || (c >= 'A' && c <= 'G'); }
bool chiffre(char c) { return c >= '0' && c <= '9'; }
bool lettreascii(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char minuscule(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// An indication's text cannot hold its closing ":".
std::string textesur(std::string t) {
    std::replace(t.begin(), t.end(), ':', '.');
    return t;
}

std::string indication(char lettre, const std::string& texte) {
    return std::string("i") + lettre + textesur(texte) + ":";
}

std::string sansblancs(const std::string& t) {
    std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    std::size_t b = t.find_last_not_of(' ');
    return t.substr(a, b - a + 1);
}

// Digits at i as a number (held below a million); i moves past them.
int64_t lirechiffres(const std::string& t, std::size_t& i) {
    int64_t v = 0;
    while (i < t.size() && chiffre(t[i])) {
        if (v < 100000) v = v * 10 + (t[i] - '0');
        ++i;
    }
    return v;
}

// An ABC length at i: digits, then "/" with or without digits, any number of
// times ("/" halves, "//" quarters).
Fraction lirelongueur(const std::string& t, std::size_t& i) {
    Fraction f{1, 1};
    if (i < t.size() && chiffre(t[i])) f.n = lirechiffres(t, i);
    while (i < t.size() && t[i] == '/') {
        ++i;
        if (i < t.size() && chiffre(t[i])) {
            const int64_t d = lirechiffres(t, i);
            f.d *= d > 0 ? d : 1;
        } else {
            f.d *= 2;
        }
        if (f.d > 1000000) f.d = 1000000;
    }
    return reduire(f);
}

// ---------------------------------------------------------------- the conversion state

// Accidentals as the tablature writes them.
enum : int8_t { SANS = -100, BECARRE = 0 };

std::string texteaccident(int8_t a) {
    switch (a) {
        case 1: return "+";
        case 2: return "*";
        case -1: return "-";
        case -2: return "\xe1";
        case BECARRE: return "0";
        default: return "";
    }
}

struct Conversion {
    int32_t num = 4, den = 4;     // the metre, for "Z" rests and tuplets
    int32_t numentete = 4, denentete = 4;  // the header's metre, for the default unit
    bool unitefixee = false;      // an "L:" gave the unit
    bool musiquevue = false;      // a music line has been met
    bool sonvu = false;           // a note or rest has been written
    bool corps = false;           // the "K:" field ended the header
    std::string premierevoix;     // the voice converted
    bool autrevoix = false;       // within another voice's lines
    std::array<int8_t, 7> mesure{};  // accidentals of the bar by letter (c d e f g a b)
    // The player keeps one tempo for a whole text: the header's "Q:" writes
    // it, within the player's range, and the lengths follow the rate of each
    // "Q:" through their scale.
    int64_t tempo = 0;
    Fraction echelle{1, 1};
    Fraction retard{0, 1};        // time no note value could write yet, in whole notes
    std::string armature;         // the key signature in force
    int octave = 0;               // octaves a clef or "octave=" moves the notes by
    int octavefixee = 0;          // those the header's key or the voice gave
    // Semitones of "transpose=" on "K:" or of "%%MIDI transpose" (one
    // setting), and of "transpose=" on the converted voice's "V:"; their sum
    // is written as a transposition indication when it changes.
    int64_t transposition = 0, transpositionvoix = 0;
    bool textelibre = false;      // between "%%begintext" and "%%endtext"
    bool suitechamp = false;      // the last header field ended with "\\"
    // A tune from a file (not one line): without a tempo it plays at 120.
    bool morceau = false;
    // Rhythm running over a line end: the notes a tuplet still holds and
    // its factor, and the factor a broken rhythm left for the next note group.
    int tupletreste = 0;
    Fraction tuplet{1, 1};
    Fraction briseattente{1, 1};
    // What the next music lines of the voice begin with: a note group
    // follows, and the broken-rhythm sign ("<" below 0) before it.
    bool groupesuivant = false;
    int brisesuivante = 0;
    Conversion() { mesure.fill(SANS); }
};

int unite() { return musique.unite >= 1 ? musique.unite : 4; }

int indicelettre(char l) {
    static const std::string ordre = "cdefgab";
    const auto p = ordre.find(minuscule(l));
    return p == std::string::npos ? 0 : static_cast<int>(p);
}

// Reads a metre as abc2midi does: "C" (4/4) or "C|" (2/2), else a numerator
// that may be a sum ("2+3", "2 3", bracketed or not), then "/" and a
// denominator (1 when no "/" follows); what comes after is not read. False
// when no metre can be read, the metre in force then kept.
bool lirechiffrage(const std::string& valeur, Conversion& e) {
    std::size_t i = valeur.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    const auto blancs = [&] {
        while (i < valeur.size() && valeur[i] == ' ') ++i;
    };
    if (valeur[i] == 'C' || valeur[i] == 'c') {
        const bool barre = i + 1 < valeur.size() && valeur[i + 1] == '|';
        e.num = barre ? 2 : 4, e.den = barre ? 2 : 4;
        return true;
    }
    const bool parenthese = valeur[i] == '(';
    if (parenthese) ++i, blancs();
    if (i >= valeur.size() || !chiffre(valeur[i])) return false;
    int64_t n = lirechiffres(valeur, i);
    for (;;) {
        blancs();
        if (i < valeur.size() && valeur[i] == '+') {
            ++i;
            blancs();
            n += lirechiffres(valeur, i);
        } else if (i < valeur.size() && chiffre(valeur[i])) {
            n += lirechiffres(valeur, i);
        } else {
            break;
        }
    }
    if (parenthese && i < valeur.size() && valeur[i] == ')') ++i;  // abc2midi goes on without it
    blancs();
    int64_t d = 1;
    if (i < valeur.size() && valeur[i] == '/') {
        ++i;
        blancs();
        if (i >= valeur.size() || !chiffre(valeur[i])) return false;
        d = lirechiffres(valeur, i);
    }
    if (n <= 0 || d <= 0 || n >= 1000 || d >= 1000) return false;
    e.num = static_cast<int32_t>(n), e.den = static_cast<int32_t>(d);
    return true;
}

// The default unit of ABC: an eighth, or a sixteenth below 3/4, from the
// metre the header gave (a metre of the body changes no length).
void uniteparchiffrage(Conversion& e) {
    if (!e.unitefixee) musique.unite = 4 * e.numentete < 3 * e.denentete ? 16 : 8;
}

// The octave and transposition words of a "K:" or "V:" field.
struct Proprietes {
    bool cle = false;          // a clef word ("bass", "treble-8", "clef=alto")
    int octavescle = 0;        // the octaves of the clef's sign
    bool octave = false;       // "octave=", which wins over a clef's sign
    int octaves = 0;
    bool transpose = false;    // "transpose=", in semitones
    int64_t demitons = 0;
};

// True for a clef word or another "name=value" word, noted in `p`.
bool motcle(const std::string& mot, Proprietes& p) {
    static const char* const cles[] = {"treble", "bass", "alto", "tenor", "perc", "baritone", "mezzo", "soprano", "clef="};
    bool cle = false;
    for (const char* c : cles) cle = cle || mot.rfind(c, 0) == 0;
    if (mot.rfind("octave=", 0) == 0) {
        p.octave = true;
        p.octaves = std::clamp(lirenombreentier(mot, 7), -8, 8);
        return true;
    }
    if (mot.rfind("transpose=", 0) == 0) {
        p.transpose = true;
        p.demitons = lirenombreentier(mot, 10);
        return true;
    }
    if (!cle) return mot.find('=') != std::string::npos;
    // An octave sign moves the notes; a clef without one does not.
    const auto fin = [&](const char* f) {
        const std::size_t n = std::char_traits<char>::length(f);
        return mot.size() > n && mot.compare(mot.size() - n, n, f) == 0;
    };
    p.cle = true;
    p.octavescle = fin("-8") ? -1 : fin("+8") ? 1 : fin("-15") ? -2 : fin("+15") ? 2 : 0;
    return true;
}

// The words of a field's value, a quoted text (name="...") kept in its word.
std::vector<std::string> mots(const std::string& valeur) {
    std::vector<std::string> r;
    std::string mot;
    bool guillemets = false;
    for (char c : valeur) {
        if (c == '"') guillemets = !guillemets;
        if (c == ' ' && !guillemets) {
            if (!mot.empty()) r.push_back(mot);
            mot.clear();
        } else {
            mot += c;
        }
    }
    if (!mot.empty()) r.push_back(mot);
    return r;
}

// The semitones the notes are moved by, as a transposition indication.
std::string textetransposition(const Conversion& e) {
    return "it" + std::to_string(e.transposition + e.transpositionvoix) + ":";
}

// The voice of a "V:" field; lines of voices other than the first are left
// out. The converted voice's clef, "octave=" (which wins) and "transpose="
// apply from there on. True when its transposition was given.
bool changervoix(const std::string& valeur, Conversion& e) {
    const std::vector<std::string> m = mots(valeur);
    const std::string id = m.empty() ? std::string() : m[0];
    if (e.premierevoix.empty()) {
        if (e.corps && e.sonvu) e.premierevoix = "1";  // music before any V: is voice 1
        else e.premierevoix = id;
    }
    if (e.corps) e.autrevoix = id != e.premierevoix;
    if (id != e.premierevoix) return false;
    Proprietes p;
    for (std::size_t k = 1; k < m.size(); ++k) {
        motcle(m[k], p);
        // abc2midi reads a voice's clef sign only at the field's end.
        if (k + 1 < m.size()) p.octavescle = 0;
    }
    if (p.octave || p.cle) e.octave = e.octavefixee = p.octave ? p.octaves : p.octavescle;
    if (p.transpose) e.transpositionvoix = p.demitons;
    return p.transpose;
}

// The quarter-note rate of a "Q:" text, 0 when none can be read.
Fraction lirerate(const std::string& valeur) {
    std::string v;
    bool guillemets = false;
    for (char c : valeur) {
        if (c == '"') guillemets = !guillemets;
        else if (!guillemets) v += c;
    }
    const auto egale = v.find('=');
    if (egale == std::string::npos) {
        std::size_t i = v.find_first_not_of(' ');
        if (i == std::string::npos || !chiffre(v[i])) return {0, 1};
        return reduire({lirechiffres(v, i), 1});
    }
    std::size_t i = v.find_first_not_of(' ', egale + 1);
    if (i == std::string::npos || !chiffre(v[i])) return {0, 1};
    const int64_t rate = lirechiffres(v, i);
    // The beats before "=": their lengths add up ("1/4 1/8=...").
    Fraction temps{0, 1};
    bool vu = false;
    for (std::size_t k = 0; k < egale;) {
        if (chiffre(v[k])) {
            const int64_t n = lirechiffres(v, k);
            int64_t d = 1;
            if (k < egale && v[k] == '/') {
                ++k;
                d = lirechiffres(v, k);
            }
            if (d <= 0) return reduire({rate, 1});  // "1/=120": the number after "=" as it stands
            temps = plus(temps, reduire({n, d}));
            vu = true;
        } else {
            ++k;
        }
    }
    if (!vu || temps.n <= 0) return reduire({rate, 1});
    return fois({rate * 4, 1}, temps);
}

// A rate brought into the player's range, 31 to 239, by halving or doubling
// it: the first whole rate so found, else the nearest whole one.
int64_t dansplage(Fraction q) {
    for (int k = 0; k < 64 && inferieur(q, {31, 1}); ++k) q = fois(q, {2, 1});
    for (int k = 0; k < 64 && inferieur({239, 1}, q); ++k) q = fois(q, {1, 2});
    for (Fraction r = q; !inferieur({239, 1}, r); r = fois(r, {2, 1}))
        if (r.d == 1) return r.n;
    return std::clamp<int64_t>((2 * q.n + q.d) / (2 * q.d), 31, 239);
}

// The player's tempo: a tune's, or the player's own 60 for one line.
int64_t tempojoue(const Conversion& e) { return e.tempo == 0 ? 60 : e.tempo; }

std::string tempo(const std::string& valeur, Conversion& e) {
    const Fraction q = lirerate(valeur);
    if (q.n <= 0) return indication('c', valeur);
    if (!e.musiquevue) {
        // The header's tempo (its last "Q:" when it has several).
        e.tempo = dansplage(q);
        e.echelle = reduire({e.tempo * q.d, q.n});
        return "t" + std::to_string(e.tempo);
    }
    // Music already sounds at the tune's tempo (120 when the tune gave none,
    // the player's 60 for one line): the new rate becomes the lengths' scale.
    e.echelle = reduire({tempojoue(e) * q.d, q.n});
    return indication('c', "Q:" + valeur);
}

void champ(char lettre, const std::string& valeur, std::string& tab, Conversion& e, bool bis);

// ---------------------------------------------------------------- music lines

enum class Genre { Note, Repos, Mesures, Accord, Barre, Tuplet, Brise, Liaison, Staccato, Decoration, Annotation, Champ, Blanc, Autre };

struct Element {
    Genre genre = Genre::Autre;
    std::size_t debut = 0, fin = 0;  // the element's text
    std::size_t finsanslongueur = 0; // where its length is written
    char lettre = 0;                 // note letter as written, or the rest's letter
    int octave = 0;                  // steps from lower-case letters
    int8_t accident = SANS;
    Fraction longueur;               // in units (the chord's own factor for a chord)
    std::vector<Element> notes;      // a chord's notes
    int p = 0, q = 0, r = 0;         // tuplet
    int brise = 0;                   // ">" count, negative for "<"
    std::string texte;               // decoration, annotation, inline field
    bool grace = false;              // a group of grace notes
    bool lie = false;                // a chord's note with a tie after it
};

bool rythmique(const Element& x) {
    return x.genre == Genre::Note || x.genre == Genre::Repos || x.genre == Genre::Accord;
}

// A note at i: accidental, letter, octave marks, length. False when none stands there.
bool lirenote(const std::string& t, std::size_t& i, Element& x) {
    std::size_t k = i;
    int8_t acc = SANS;
    if (k < t.size() && t[k] == '^') {
        acc = 1;
        if (++k < t.size() && t[k] == '^') acc = 2, ++k;
    } else if (k < t.size() && t[k] == '_') {
        acc = -1;
        if (++k < t.size() && t[k] == '_') acc = -2, ++k;
    } else if (k < t.size() && t[k] == '=') {
        acc = BECARRE;
        ++k;
    }
    // Microtones ("_/", "^3/2"): the whole semitones they hold, as abc2midi
    // plays their notes (a quarter tone keeps the note as it stands).
    if ((acc == 1 || acc == -1) && k < t.size() && (t[k] == '/' || chiffre(t[k]))) {
        int64_t n = 1, d = 1;
        if (chiffre(t[k])) n = lirechiffres(t, k);
        if (k < t.size() && t[k] == '/') {
            ++k;
            d = k < t.size() && chiffre(t[k]) ? std::max<int64_t>(lirechiffres(t, k), 1) : 2;
        }
        const int64_t demitons = std::min<int64_t>(n / d, 2);
        acc = demitons == 0 ? static_cast<int8_t>(SANS) : static_cast<int8_t>(acc * demitons);
    }
    if (k >= t.size() || !lettrenote(t[k])) return false;
    x = Element{};
    x.genre = Genre::Note;
    x.debut = i;
    x.accident = acc;
    x.lettre = t[k];
    x.octave = (t[k] >= 'A' && t[k] <= 'G') ? -1 : 0;
    ++k;
    while (k < t.size() && (t[k] == ',' || t[k] == '\'')) x.octave += t[k++] == '\'' ? 1 : -1;
    x.finsanslongueur = k;
    x.longueur = lirelongueur(t, k);
    x.fin = k;
    i = k;
    return true;
}

// Between "+" signs: a chord when only notes stand there.
bool accordplus(const std::string& dedans) {
    bool note = false;
    for (std::size_t i = 0; i < dedans.size();) {
        Element n;
        if (lirenote(dedans, i, n)) {
            note = true;
        } else if (dedans[i] == ' ' || dedans[i] == '-') {
            ++i;
        } else {
            return false;
        }
    }
    return note;
}

// The notes of a chord's inside; its decorations and annotations are no notes.
std::vector<Element> notesaccord(const std::string& dedans) {
    std::vector<Element> notes;
    for (std::size_t i = 0; i < dedans.size();) {
        Element n;
        if (dedans[i] == '!' || dedans[i] == '"') {
            const auto f = dedans.find(dedans[i], i + 1);
            i = f == std::string::npos ? dedans.size() : f + 1;
        } else if (lirenote(dedans, i, n)) {
            n.lie = i < dedans.size() && dedans[i] == '-';
            notes.push_back(n);
        } else {
            ++i;
        }
    }
    return notes;
}

std::vector<Element> decouper(const std::string& t) {
    std::vector<Element> r;
    std::size_t i = 0;
    auto ajouter = [&](Genre g, std::size_t debut, std::size_t fin) {
        Element x;
        x.genre = g;
        x.debut = debut;
        x.fin = x.finsanslongueur = fin;
        r.push_back(x);
        return &r.back();
    };
    while (i < t.size()) {
        const char c = t[i];
        Element n;
        if (lirenote(t, i, n)) {
            r.push_back(n);
            continue;
        }
        const std::size_t debut = i;
        if (c == 'z' || c == 'x') {
            ++i;
            Element* x = ajouter(Genre::Repos, debut, i);
            x->lettre = c;
            x->longueur = lirelongueur(t, i);
            x->fin = i;
        } else if (c == 'Z' || c == 'X') {
            ++i;
            Element* x = ajouter(Genre::Mesures, debut, i);
            x->longueur = {1, 1};
            if (i < t.size() && chiffre(t[i])) x->longueur.n = std::max<int64_t>(lirechiffres(t, i), 1);
            x->fin = i;
        } else if (c == '[' && i + 1 < t.size() && (chiffre(t[i + 1]))) {
            // An ending: "[1", "[1,3", "[1-2".
            ++i;
            while (i < t.size() && (chiffre(t[i]) || t[i] == ',' || t[i] == '-')) ++i;
            ajouter(Genre::Autre, debut, i);
        } else if (c == '[' && i + 2 < t.size() && lettreascii(t[i + 1]) && t[i + 2] == ':') {
            const auto fermant = t.find(']', i);
            const std::size_t fin = fermant == std::string::npos ? t.size() : fermant;
            Element* x = ajouter(Genre::Champ, debut, std::min(fin + 1, t.size()));
            x->lettre = t[i + 1];
            x->texte = t.substr(i + 3, fin - (i + 3));
            i = x->fin;
        } else if (c == '[' && i + 1 < t.size() && t[i + 1] == '|') {
            ++i;  // "[|" is a bar line: the "|" comes next
            ajouter(Genre::Autre, debut, i);
        } else if (c == '[' || c == '+') {
            const char fermant = c == '[' ? ']' : '+';
            const auto f = t.find(fermant, i + 1);
            const std::size_t fin = f == std::string::npos ? t.size() : f;
            const std::string dedans = t.substr(i + 1, fin - i - 1);
            i = std::min(fin + 1, t.size());
            if (c == '+' && !accordplus(dedans)) {
                Element* x = ajouter(Genre::Decoration, debut, i);
                x->texte = dedans;
            } else {
                Element* x = ajouter(Genre::Accord, debut, i);
                x->notes = notesaccord(dedans);
                x->finsanslongueur = i;
                x->longueur = lirelongueur(t, i);
                x->fin = i;
                if (x->notes.empty()) x->genre = Genre::Autre;
            }
        } else if (c == '!' || c == '"') {
            const auto f = t.find(c, i + 1);
            const std::size_t fin = f == std::string::npos ? t.size() : f;
            Element* x = ajouter(c == '!' ? Genre::Decoration : Genre::Annotation, debut, std::min(fin + 1, t.size()));
            x->texte = t.substr(i + 1, fin - i - 1);
            i = x->fin;
        } else if (c == '{') {
            // Grace notes are not played.
            const auto f = t.find('}', i);
            i = f == std::string::npos ? t.size() : f + 1;
            ajouter(Genre::Autre, debut, i)->grace = true;
        } else if (c == '(' && i + 1 < t.size() && chiffre(t[i + 1])) {
            // "(p:q:r"
            ++i;
            int v[3] = {0, 0, 0};
            v[0] = static_cast<int>(std::min<int64_t>(lirechiffres(t, i), 99));
            for (int k = 1; k < 3 && i < t.size() && t[i] == ':'; ++k) {
                ++i;
                v[k] = static_cast<int>(std::min<int64_t>(lirechiffres(t, i), 99));
            }
            Element* x = ajouter(Genre::Tuplet, debut, i);
            x->p = v[0], x->q = v[1], x->r = v[2];
        } else if (c == '>' || c == '<') {
            while (i < t.size() && t[i] == c) ++i;
            Element* x = ajouter(Genre::Brise, debut, i);
            const int nb = static_cast<int>(std::min<std::size_t>(i - debut, 3));
            x->brise = c == '>' ? nb : -nb;
        } else if (c == '|') {
            ++i;
            ajouter(Genre::Barre, debut, i);
            // The numbers of an ending after a bar line ("|1", ":|2").
            while (i < t.size() && (chiffre(t[i]) || (t[i] == ',' && i + 1 < t.size() && chiffre(t[i + 1])))) ++i;
            if (i > debut + 1) ajouter(Genre::Autre, debut + 1, i);
        } else if (c == '-') {
            ajouter(Genre::Liaison, debut, ++i);
        } else if (c == '.') {
            ajouter(Genre::Staccato, debut, ++i);
        } else if (c == ' ') {
            ajouter(Genre::Blanc, debut, ++i);
        } else {
            ajouter(Genre::Autre, debut, ++i);
        }
    }
    return r;
}

// The number of notes a tuplet "(p" puts into the time of q.
int tupletq(int p, int q, const Conversion& e) {
    if (q > 0) return q;
    const bool compose = e.num % 3 == 0 && e.num > 3;
    switch (p) {
        case 2: case 4: case 8: return 3;
        case 3: case 6: return 2;
        case 5: case 7: case 9: return compose ? 3 : 2;
        default: return 2;
    }
}

// The ratios of a broken rhythm of n signs: 2:1 for one, then 7:1 and 15:1.
Fraction longuebrisee(int n) { return n == 1 ? Fraction{4, 3} : n == 2 ? Fraction{7, 4} : Fraction{15, 8}; }
Fraction courtebrisee(int n) { return n == 1 ? Fraction{2, 3} : n == 2 ? Fraction{1, 4} : Fraction{1, 8}; }

// The factors of broken rhythm and tuplets, one per element. A broken rhythm
// joins the note groups on either side of it whatever stands between them
// but a tuplet or a multi-measure rest; a tuplet or a broken rhythm that the
// line leaves open goes on in the next music line (`e` carries it).
std::vector<Fraction> facteurs(const std::vector<Element>& el, Conversion& e) {
    std::vector<Fraction> f(el.size(), Fraction{1, 1});
    int reste = e.tupletreste;
    Fraction tuplet = e.tuplet;
    Fraction attente = e.briseattente;  // for the line's first note group
    std::size_t precedent = el.size();  // the last note group
    std::size_t recu = el.size();       // the group that took the second half of a broken rhythm
    int brise = 0;
    // Another voice's music within the line ("[V:2]") is passed over.
    bool courante = !e.autrevoix;
    std::string premiere = e.premierevoix;
    for (std::size_t k = 0; k < el.size(); ++k) {
        const Element& x = el[k];
        if (x.genre == Genre::Champ && x.lettre == 'V') {
            const std::vector<std::string> m = mots(x.texte);
            const std::string id = m.empty() ? std::string() : m[0];
            if (premiere.empty()) premiere = e.corps && e.sonvu ? "1" : id;
            if (e.corps) courante = id == premiere;
            continue;
        }
        if (!courante) continue;
        if (x.genre == Genre::Tuplet || x.genre == Genre::Mesures) {
            if (x.genre == Genre::Tuplet && x.p > 0) {
                tuplet = reduire({tupletq(x.p, x.q, e), x.p});
                reste = x.r > 0 ? x.r : x.p;
            }
            precedent = el.size();
            brise = 0;
            attente = {1, 1};
            continue;
        }
        if (x.genre == Genre::Brise) {
            if (precedent < el.size() && precedent != recu) brise = x.brise;
            continue;
        }
        if (!rythmique(x)) continue;
        if (reste > 0) {
            f[k] = fois(f[k], tuplet);
            --reste;
        }
        if (!egal(attente, {1, 1})) {
            f[k] = fois(f[k], attente);
            attente = {1, 1};
            recu = k;
        } else if (brise != 0 && precedent < el.size()) {
            const int n = brise > 0 ? brise : -brise;
            f[precedent] = fois(f[precedent], brise > 0 ? longuebrisee(n) : courtebrisee(n));
            f[k] = fois(f[k], brise > 0 ? courtebrisee(n) : longuebrisee(n));
            recu = k;
        }
        brise = 0;
        precedent = k;
    }
    e.tupletreste = reste;
    e.tuplet = tuplet;
    e.briseattente = attente;
    // A broken rhythm at the line's end, or at the start of the next music
    // line, pairs the last group here with the first one there.
    if (brise == 0 && precedent < el.size() && precedent != recu) brise = e.brisesuivante;
    if (brise != 0 && precedent < el.size() && e.groupesuivant) {
        const int n = brise > 0 ? brise : -brise;
        f[precedent] = fois(f[precedent], brise > 0 ? longuebrisee(n) : courtebrisee(n));
        e.briseattente = brise > 0 ? courtebrisee(n) : longuebrisee(n);
    }
    return f;
}

// Broken rhythms and tuplets written out as lengths of the note groups,
// grace notes dropped, "+" chords as "[...]" and other "+...+" as "!...!",
// blanks single.
void preparer(std::string& ligne, Conversion& e) {
    const std::vector<Element> el = decouper(ligne);
    const std::vector<Fraction> f = facteurs(el, e);
    std::string r;
    for (std::size_t k = 0; k < el.size(); ++k) {
        const Element& x = el[k];
        std::string t = ligne.substr(x.debut, x.fin - x.debut);
        switch (x.genre) {
            case Genre::Tuplet:
            case Genre::Brise:
                t.clear();
                break;
            case Genre::Autre:
                if (!t.empty() && t[0] == '{') t.clear();
                break;
            case Genre::Blanc:
                if (!r.empty() && r.back() == ' ') t.clear();
                break;
            case Genre::Decoration:
                t = "!" + x.texte + "!";
                break;
            case Genre::Note:
            case Genre::Repos:
            case Genre::Accord: {
                std::string groupe = ligne.substr(x.debut, x.finsanslongueur - x.debut);
                std::string longueur = ligne.substr(x.finsanslongueur, x.fin - x.finsanslongueur);
                if (x.genre == Genre::Accord && ligne[x.debut] == '+') {
                    const bool ferme = groupe.size() >= 2 && groupe.back() == '+';
                    groupe = "[" + groupe.substr(1, groupe.size() - (ferme ? 2 : 1)) + "]";
                }
                if (!egal(f[k], {1, 1})) longueur = textefraction(fois(x.longueur, f[k]));
                t = groupe + longueur;
                break;
            }
            default:
                break;
        }
        r += t;
    }
    ligne = r;
}

// One note into tablature: mode mark, octave marks, value, articulation,
// letter, accidental, dots, the marks that restore the octave. `valeur` is
// its tablature value.
std::string textenote(const Element& n, int8_t accident, const Valeur& valeur, const std::string& articulation,
                      int decalage) {
    const int octave = std::clamp(OCTAVEBASE + n.octave + decalage, 0, 8);
    std::string avant, apres;
    if (octave == 8) {
        avant = "o8";
        apres = "o" + std::to_string(OCTAVEBASE);
    } else if (octave > OCTAVEBASE) {
        avant.assign(static_cast<std::size_t>(octave - OCTAVEBASE), '>');
        apres.assign(avant.size(), '<');
    } else if (octave < OCTAVEBASE) {
        avant.assign(static_cast<std::size_t>(OCTAVEBASE - octave), '<');
        apres.assign(avant.size(), '>');
    }
    return avant + textevaleur(valeur) + articulation + std::string(1, minuscule(n.lettre)) +
           texteaccident(accident) + std::string(static_cast<std::size_t>(valeur.points), '.') + apres;
}

std::string textesilence(const std::vector<Valeur>& valeurs, std::size_t depuis) {
    std::string t;
    for (std::size_t k = depuis; k < valeurs.size(); ++k)
        t += textevaleur(valeurs[k]) + "p" + std::string(static_cast<std::size_t>(valeurs[k].points), '.');
    return t;
}

enum class Mode { Aucun, Staccato, Legato };

struct Ecriture {
    std::string& tab;
    Conversion& e;
    Mode mode = Mode::Aucun;
    bool staccato = false, legato = false;
    std::size_t limite = TRAVAILMAX;
    int32_t barres = 0;
    bool notes = false;  // a note or rest was written
};

// The accidental a note sounds with: its own, else the one the bar carries
// (written out, so that the tablature needs no key to carry it).
int8_t accidentjoue(const Element& n, Conversion& e) {
    const int k = indicelettre(n.lettre);
    if (n.accident != SANS) e.mesure[static_cast<std::size_t>(k)] = n.accident;
    return e.mesure[static_cast<std::size_t>(k)];
}

std::string articulation(Ecriture& w, bool premiere) {
    std::string a;
    if (!premiere) return a;
    if (w.staccato) a = " ms ";
    else if (w.legato) a = " ml ";
    return a;
}

void changermode(Ecriture& w) {
    if (w.staccato) w.mode = Mode::Staccato;
    else if (w.legato) w.mode = Mode::Legato;
    w.staccato = w.legato = false;
}

// Back to normal articulation before a note that no "." or "-" precedes.
std::string modenormal(Ecriture& w, bool marque) {
    if (w.mode != Mode::Aucun && !marque) {
        w.mode = Mode::Aucun;
        return " mn ";
    }
    return "";
}

Fraction enrondes(Fraction unites, const Conversion& e) { return fois(fois(unites, {1, unite()}), e.echelle); }

// The values written for a length in units, with the time earlier lengths
// could not write; what this one cannot write waits for the next.
std::vector<Valeur> ecrirelongueur(Fraction unites, Conversion& e) {
    const Decoupe d = decomposer(plus(enrondes(unites, e), e.retard), tempojoue(e));
    e.retard = d.reste;
    return d.valeurs;
}

// A note of the same pitch as `n` (sounding with `acc`).
bool memenote(const Element& n, int8_t acc, const Element& y) {
    return y.genre == Genre::Note && minuscule(y.lettre) == minuscule(n.lettre) && y.octave == n.octave &&
           (y.accident == SANS || y.accident == acc);
}

// For a chord of the same notes as `a` (its notes sounding with `acc`), the
// note of it that each note of `a` meets; empty for another element.
std::vector<std::size_t> memeaccord(const Element& a, const std::vector<int8_t>& acc, const Element& y) {
    if (y.genre != Genre::Accord || y.notes.size() != a.notes.size()) return {};
    std::vector<std::size_t> p;
    std::vector<bool> pris(y.notes.size(), false);
    for (std::size_t n = 0; n < a.notes.size(); ++n) {
        std::size_t m = 0;
        while (m < y.notes.size() && (pris[m] || !memenote(a.notes[n], acc[n], y.notes[m]))) ++m;
        if (m == y.notes.size()) return {};
        pris[m] = true;
        p.push_back(m);
    }
    return p;
}

// A tie after the element (a "-" after it, or after every note of a chord).
bool lie(const std::vector<Element>& el, std::size_t k) {
    if (k + 1 < el.size() && el[k + 1].genre == Genre::Liaison) return true;
    const Element& x = el[k];
    return x.genre == Genre::Accord &&
           std::all_of(x.notes.begin(), x.notes.end(), [](const Element& n) { return n.lie; });
}

// The bar lines between tied elements, written after the joined one.
struct Liees {
    std::string barres;
    int32_t nombre = 0;
};

// Follows the ties from el[k]: each element that `joindre` takes (the next
// one past blanks, bar lines and slur marks) is marked in `pris`.
template <class F>
Liees lier(const std::vector<Element>& el, const std::string& t, std::size_t k, std::vector<bool>& pris, F joindre) {
    Liees l;
    const auto entredeux = [&](const Element& y) {
        return y.genre == Genre::Blanc || y.genre == Genre::Barre ||
               (y.genre == Genre::Autre && (t[y.debut] == '(' || t[y.debut] == ')'));
    };
    for (std::size_t j = k; lie(el, j);) {
        std::size_t m = j + 1 < el.size() && el[j + 1].genre == Genre::Liaison ? j + 2 : j + 1;
        std::string entre;
        int32_t b = 0;
        for (; m < el.size() && entredeux(el[m]); ++m)
            if (el[m].genre == Genre::Barre) {
                entre += "|";
                ++b;
            }
        if (m >= el.size() || !joindre(el[m])) break;
        for (std::size_t s = j + 1; s <= m; ++s) pris[s] = true;
        l.barres += entre;
        l.nombre += b;
        j = m;
    }
    return l;
}

void ajouterbarres(std::string& texte, const Liees& l, Ecriture& w) {
    if (l.barres.empty()) return;
    texte += l.barres;
    w.barres += l.nombre;
    w.e.mesure.fill(SANS);
}

// Writes the prepared music line `t` into tablature; returns its bar lines.
int32_t ecriremusique(const std::string& t, Ecriture& w, bool& coupe) {
    const std::vector<Element> el = decouper(t);
    std::vector<bool> pris(el.size(), false);  // notes joined to an earlier one by a tie
    std::string texte;
    for (std::size_t k = 0; k < el.size(); ++k) {
        const Element& x = el[k];
        if (pris[k]) continue;
        texte.clear();
        if (w.e.autrevoix && !(x.genre == Genre::Champ && (x.lettre == 'V'))) continue;
        const bool marque = k > 0 && (el[k - 1].genre == Genre::Staccato || el[k - 1].genre == Genre::Liaison);
        switch (x.genre) {
            case Genre::Blanc:
                texte = " ";
                break;
            case Genre::Staccato:
                if (w.mode != Mode::Staccato) w.staccato = true;
                break;
            case Genre::Liaison:
                if (w.mode != Mode::Legato) w.legato = true;
                break;
            case Genre::Barre:
                texte = "|";
                ++w.barres;
                w.e.mesure.fill(SANS);
                break;
            case Genre::Decoration:
                texte = indication('n', x.texte);
                break;
            case Genre::Annotation:
                texte = indication('h', x.texte);
                break;
            case Genre::Champ:
                champ(x.lettre, x.texte, texte, w.e, false);
                if (!texte.empty() && texte[0] == 't') texte += " ";
                if (x.lettre == 'L') w.e.unitefixee = true;
                break;
            case Genre::Note: {
                texte = modenormal(w, marque);
                const int8_t acc = accidentjoue(x, w.e);
                Fraction longueur = x.longueur;
                // A tie joins the next notes of the same pitch, over bar lines.
                const Liees l = lier(el, t, k, pris, [&](const Element& y) {
                    if (!memenote(x, acc, y)) return false;
                    longueur = plus(longueur, y.longueur);
                    return true;
                });
                const std::vector<Valeur> v = ecrirelongueur(longueur, w.e);
                if (v.empty()) {
                    texte.clear();
                    break;
                }
                texte += textenote(x, acc, v[0], articulation(w, true), w.e.octave) + textesilence(v, 1);
                ajouterbarres(texte, l, w);
                changermode(w);
                w.notes = true;
                break;
            }
            case Genre::Repos:
            case Genre::Mesures: {
                Fraction longueur = x.longueur;
                if (x.genre == Genre::Mesures) longueur = fois(longueur, fois({w.e.num, w.e.den}, {unite(), 1}));
                const std::vector<Valeur> v = ecrirelongueur(longueur, w.e);
                if (v.empty()) break;
                texte = modenormal(w, marque) + textesilence(v, 0);
                w.notes = true;
                break;
            }
            case Genre::Accord: {
                std::vector<int8_t> acc;
                for (const Element& note : x.notes) acc.push_back(accidentjoue(note, w.e));
                // The chord lasts as long as its first note; a tie joins the
                // next chord of the same notes as it joins single notes.
                std::vector<Fraction> longueurs;
                for (const Element& note : x.notes) longueurs.push_back(fois(note.longueur, x.longueur));
                const Liees l = lier(el, t, k, pris, [&](const Element& y) {
                    const std::vector<std::size_t> p = memeaccord(x, acc, y);
                    if (p.empty()) return false;
                    for (std::size_t n = 0; n < p.size(); ++n)
                        longueurs[n] = plus(longueurs[n], fois(y.notes[p[n]].longueur, y.longueur));
                    return true;
                });
                const std::vector<Valeur> v = ecrirelongueur(longueurs[0], w.e);
                if (v.empty()) break;
                texte = modenormal(w, marque) + "(";
                for (std::size_t n = 0; n < x.notes.size(); ++n) {
                    Valeur valeur = v[0];
                    if (n > 0) {
                        const std::vector<Valeur> propre =
                            decomposer(enrondes(longueurs[n], w.e), tempojoue(w.e)).valeurs;
                        if (!propre.empty()) valeur = propre[0];
                    }
                    texte += textenote(x.notes[n], acc[n], valeur, articulation(w, n == 0), w.e.octave);
                }
                texte += ")" + textesilence(v, 1);
                ajouterbarres(texte, l, w);
                changermode(w);
                if (k + 1 < el.size() && el[k + 1].genre == Genre::Liaison) pris[k + 1] = true;
                w.notes = true;
                break;
            }
            default:
                break;
        }
        if (w.tab.size() + texte.size() > w.limite) {
            coupe = true;
            break;
        }
        w.tab += texte;
        if (w.notes) w.e.sonvu = true;
    }
    return w.barres;
}

// A music line into tablature, after the line has been prepared.
int32_t musique2tab(std::string& ligne, std::string& tab, Conversion& e, bool& coupe) {
    preparer(ligne, e);
    // The base octave of ABC's pitches, as the line's first mark.
    const std::string base = "o" + std::to_string(OCTAVEBASE) + " ";
    std::string corps;
    Ecriture w{corps, e};
    const int32_t barres = ecriremusique(ligne, w, coupe);
    if (w.notes) tab += base;
    tab += corps;
    return barres;
}

// A file line (without its line end) into tablature: the part before "%" as
// a header field or music, then the comment or MIDI directive. Result: the
// bar lines of its music.
int32_t ligne2tab(std::string& ligne, std::string& tab, Conversion& e, bool& coupe) {
    tab.clear();
    // A block of free text is a comment.
    if (ligne.rfind("%%begintext", 0) == 0) e.textelibre = true;
    if (e.textelibre) {
        if (ligne.rfind("%%endtext", 0) == 0) e.textelibre = false;
        if (!e.autrevoix) tab = indication('c', ligne);
        return 0;
    }
    const auto pourcent = ligne.find('%');
    std::string avant = ligne.substr(0, pourcent);
    const std::string commentaire = pourcent == std::string::npos ? "" : ligne.substr(pourcent);
    int32_t barres = 0;
    // A header field continued on this line: the rest of its text.
    if (e.suitechamp) {
        e.suitechamp = !avant.empty() && avant.back() == '\\';
        tab = indication('c', ligne);
        return 0;
    }
    const bool entete = avant.size() >= 2 && lettreascii(avant[0]) && avant[1] == ':';
    e.suitechamp = entete && !avant.empty() && avant.back() == '\\';
    // Another voice's lines are left out, but for its "V:" fields and the
    // music lines whose inline "[V:...]" may come back to the first voice.
    if (e.autrevoix && !(entete ? avant[0] == 'V' : avant.find("[V:") != std::string::npos)) return 0;
    if (entete) {
        champ(avant[0], avant.substr(2), tab, e, false);
    } else if (!sansblancs(avant).empty()) {
        if (!e.musiquevue) {
            uniteparchiffrage(e);
            // A tune without a tempo plays at 120 quarters a minute.
            if (e.morceau && e.tempo == 0) {
                e.tempo = TEMPODEFAUT;
                tab = "t" + std::to_string(TEMPODEFAUT) + " ";
            }
        }
        e.musiquevue = true;
        barres = musique2tab(avant, tab, e, coupe);
        ligne = avant + commentaire;
    }
    if (!commentaire.empty() && !e.autrevoix) {
        std::string t;
        if (commentaire.rfind("%%MIDI", 0) == 0) {
            std::string directive;
            souschaine(directive, commentaire, 8, static_cast<int32_t>(LIGNEMAX));
            midiabc2tab(directive, t);
            // A transposition adds to the voice's own.
            if (t.rfind("it", 0) == 0) {
                e.transposition = lirenombreentier(t, 2);
                t = textetransposition(e);
            }
        } else {
            t = indication('c', commentaire);
        }
        tab += t;
    }
    return barres;
}

// ---------------------------------------------------------------- keys

// Reads a key: the key signature into `armature` and true when it names a
// key; a clef alone keeps the key (false). `p` receives its clef, octave and
// transposition words.
bool lireton(const std::string& cle, std::string& armature, Proprietes& p) {
    armature.clear();
    std::string v = sansblancs(cle);
    std::size_t i = 0;
    Proprietes inutile;
    bool ton = true;
    if (!v.empty() && motcle(v.substr(0, v.find(' ')), inutile)) {
        ton = false;  // a clef first: no key
    } else if (v.empty() || v.rfind("none", 0) == 0 || v[0] == '^' || v[0] == '_' || v[0] == '=') {
        // No key signature: only the explicit accidentals.
        if (v.rfind("none", 0) == 0) i = 4;
    } else if (v.rfind("HP", 0) == 0 || v.rfind("Hp", 0) == 0) {
        // Highland pipes: F and C sharp.
        armature = "f+c+";
        i = 2;
    } else if (lettrenote(v[0])) {
        static const int bases[7] = {3, 5, 0, 2, 4, -1, 1};  // a b c d e f g
        int n = bases[minuscule(v[0]) - 'a'];
        i = 1;
        if (i < v.size() && v[i] == '#') n += 7, ++i;
        else if (i < v.size() && v[i] == 'b') n -= 7, ++i;
        const std::size_t apres = i;
        while (i < v.size() && v[i] == ' ') ++i;
        std::string mot;
        while (i < v.size() && lettreascii(v[i])) mot += minuscule(v[i++]);
        const std::string m3 = mot.substr(0, 3);
        if (mot == "m" || m3 == "min" || m3 == "aeo") n -= 3;
        else if (m3 == "dor") n -= 2;
        else if (m3 == "phr") n -= 4;
        else if (m3 == "lyd") n += 1;
        else if (m3 == "mix") n -= 1;
        else if (m3 == "loc") n -= 5;
        else if (mot.empty() || (m3 != "maj" && m3 != "ion")) i = apres;  // no mode: the rest is other words
        n = std::clamp(n, -7, 7);
        static const char* const dieses = "fcgdaeb";
        static const char* const bemols = "beadgcf";
        for (int k = 0; k < (n > 0 ? n : -n); ++k) {
            armature += n > 0 ? dieses[k] : bemols[k];
            armature += n > 0 ? '+' : '-';
        }
        // What is glued to the key is no part of it ("C^f" is C).
        while (i < v.size() && v[i] != ' ') ++i;
    } else {
        ton = false;
    }
    // Words of explicit accidentals ("^f", "_b", "=c", "^^g"), "exp" for
    // those alone; other words (clef=bass, octave=1...) are left.
    while (i < v.size()) {
        while (i < v.size() && v[i] == ' ') ++i;
        std::size_t fin = v.find(' ', i);
        if (fin == std::string::npos) fin = v.size();
        const std::string mot = v.substr(i, fin - i);
        if (mot == "exp") armature.clear();
        motcle(mot, p);
        for (std::size_t k = 0; k < mot.size() && (mot[k] == '^' || mot[k] == '_' || mot[k] == '=');) {
            Element n;
            if (!lirenote(mot, k, n)) break;
            const char l = minuscule(n.lettre);
            for (std::size_t p = 0; p + 1 < armature.size(); p += 2)
                if (armature[p] == l) {
                    armature.erase(p, 2);
                    break;
                }
            armature += l;
            armature += texteaccident(n.accident);
            k = n.finsanslongueur;
        }
        i = fin;
    }
    return ton;
}

void champ(char lettre, const std::string& valeur, std::string& tab, Conversion& e, bool bis) {
    tab.clear();
    switch (lettre) {
        case 'A': case 'B': case 'C': case 'D': case 'H': case 'N': case 'P': case 'R': case 'S': case 'T':
            tab = indication('c', valeur);
            break;
        case 'I': {
            const auto p = valeur.find("octave=");
            if (p != std::string::npos) tab = "it" + std::to_string(12 * static_cast<int64_t>(lirenombreentier(valeur, p + 7))) + ":";
            else tab = indication('t', valeur);
            break;
        }
        case 'K': {
            std::string armature;
            Proprietes p;
            if (bis) armature2ton(e.armature, valeur);
            else if (lireton(valeur, armature, p)) e.armature = armature;
            tab = indication('a', e.armature);
            // As abc2midi reads a key's octave: "octave=" only on the
            // header's key before any voice; a clef's sign unless the
            // header's key or the voice moved the notes, and a sign in the
            // body only until the next one.
            if (p.octave && !e.corps && e.premierevoix.empty()) {
                e.octave = e.octavefixee = p.octaves;
            } else if (p.cle && p.octavescle != 0 && e.octavefixee == 0) {
                e.octave = p.octavescle;
                if (!e.corps) e.octavefixee = p.octavescle;
            }
            if (p.transpose) {
                e.transposition = p.demitons;
                tab += textetransposition(e);
            }
            e.corps = true;
            break;
        }
        case 'L': {
            tab = indication('l', valeur);
            const auto barre = valeur.find('/');
            const int32_t u = barre == std::string::npos ? lirenombreentier(valeur) : lirenombreentier(valeur, barre + 1);
            if (u > 0) {
                musique.unite = u;
                e.unitefixee = true;
            }
            break;
        }
        case 'M':
            tab = indication('m', valeur);
            if (lirechiffrage(valeur, e) && !e.corps) e.numentete = e.num, e.denentete = e.den;
            break;
        case 'Q':
            tab = tempo(valeur, e);
            break;
        case 'V':
            tab = indication('c', valeur);
            if (changervoix(valeur, e)) tab += textetransposition(e);
            break;
        case 'w':
            if (bis) break;
            [[fallthrough]];
        case 'W':
            tab = indication('p', valeur);
            break;
        case 'X':
            tab = indication('n', valeur);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- ABC files

// The number of an "X:" line, or empty when the line is no "X:" line.
bool lignex(const std::string& ligne, std::string& numero) {
    if (ligne.rfind("X:", 0) != 0) return false;
    std::size_t i = 2;
    while (i < ligne.size() && ligne[i] == ' ') ++i;
    std::size_t j = i;
    while (j < ligne.size() && ligne[j] != ' ' && static_cast<unsigned char>(ligne[j]) > 31) ++j;
    numero = ligne.substr(i, j - i);
    return true;
}

bool vide(const std::string& ligne) {
    return std::all_of(ligne.begin(), ligne.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// What the music lines after each line of a tune begin with, for a broken
// rhythm that runs over a line end: whether a note group of the converted
// voice follows (a tuplet or a multi-measure rest ends the rhythm before it)
// and the broken-rhythm sign before it. Other voices' music is passed over.
struct Suite {
    bool groupe = false;
    int brise = 0;
};

std::vector<Suite> regardersuites(const std::vector<std::string>& lignes) {
    // First pass: the lines that hold no music (free text, continued fields)
    // and the voice at each line's start, found as the conversion finds it.
    std::vector<bool> texte(lignes.size(), false), premieredebut(lignes.size(), true);
    std::string premiere;
    bool libre = false, suite = false, corps = false, sonvu = false, courante = true;
    const auto voix = [&](const std::string& valeur) {
        const std::vector<std::string> m = mots(valeur);
        const std::string id = m.empty() ? std::string() : m[0];
        if (premiere.empty()) premiere = corps && sonvu ? "1" : id;
        if (corps) courante = id == premiere;
    };
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        std::string l = lignes[k];
        otercontroles(l);
        if (l.rfind("%%begintext", 0) == 0) libre = true;
        const std::string avant = l.substr(0, l.find('%'));
        const bool entete = avant.size() >= 2 && lettreascii(avant[0]) && avant[1] == ':';
        texte[k] = libre || suite;
        premieredebut[k] = courante;
        suite = (suite || entete) && !avant.empty() && avant.back() == '\\';
        if (libre && l.rfind("%%endtext", 0) == 0) libre = false;
        if (texte[k]) continue;
        if (entete) {
            if (avant[0] == 'K') corps = true;
            if (avant[0] == 'V') voix(avant.substr(2));
            continue;
        }
        for (const Element& x : decouper(avant)) {
            if (x.genre == Genre::Champ && x.lettre == 'K') corps = true;
            if (x.genre == Genre::Champ && x.lettre == 'V') voix(x.texte);
            if (rythmique(x) && courante) sonvu = true;
        }
    }
    // Second pass, from the end: each line's first group, tuplet or
    // multi-measure rest of the voice decides; a sign before it counts.
    std::vector<Suite> suites(lignes.size());
    bool groupe = false;
    int brise = 0;
    for (std::size_t k = lignes.size(); k-- > 0;) {
        suites[k] = {groupe, brise};
        if (texte[k]) continue;
        std::string l = lignes[k];
        otercontroles(l);
        const std::string avant = l.substr(0, l.find('%'));
        if (avant.size() >= 2 && lettreascii(avant[0]) && avant[1] == ':') continue;
        bool courante = premieredebut[k];
        int signe = 0;
        bool decide = false;
        for (const Element& x : decouper(avant)) {
            if (x.genre == Genre::Champ && x.lettre == 'V') {
                const std::vector<std::string> m = mots(x.texte);
                courante = (m.empty() ? std::string() : m[0]) == premiere;
            }
            if (!courante) continue;
            if (x.genre == Genre::Brise && signe == 0) signe = x.brise;
            if (rythmique(x) || x.genre == Genre::Tuplet || x.genre == Genre::Mesures) {
                groupe = rythmique(x);
                brise = groupe ? signe : 0;
                decide = true;
                break;
            }
        }
        if (!decide && signe != 0) brise = signe;
    }
    return suites;
}

// Converts one ABC line (with what the lines after it begin with) and adds
// its tablature to `sortie`, the boxes before and after. Result: its bar
// lines, or -1 when its tablature does not fit a line (said in a box, `tab`
// emptied).
int32_t convertirligne(std::string& ligne, std::string& tab, Conversion& e, const std::string& source,
                       std::string& sortie) {
    demanderquitter("ligne tablaabc", ligne);
    otercontroles(ligne);
    bool coupe = false;
    const int32_t barres = ligne2tab(ligne, tab, e, coupe);
    if (!coupe && !tab.empty()) simplifiertab(tab);
    if (coupe || tab.size() > TABMAX) {
        tab.clear();
        demanderquitter(tropgrande, source);
        return -1;
    }
    if (!tab.empty()) {
        tab += "\n";
        demanderquitter("ligne tabla", tab);
        sortie += tab;
    }
    return barres;
}

int32_t abc2tabligne(std::string& source, std::string& fictab, std::string& ligne, std::string& tab) {
    tab.clear();
    fictab.clear();
    // A line beyond a line's bounds is refused whole.
    if (source.size() > LIGNEMAX) {
        ligne.clear();
        demanderquitter(tropgrande, source);
        return -1;
    }
    ligne = source;
    Conversion e;
    e.corps = true;
    e.unitefixee = true;  // one line keeps the unit 4
    const bool entete = ligne.size() >= 2 && lettreascii(ligne[0]) && ligne[1] == ':';
    const std::size_t pourcent = ligne.find('%');
    const bool musicale = !entete && !sansblancs(ligne.substr(0, pourcent)).empty();
    std::string sortie;
    const int32_t barres = convertirligne(ligne, tab, e, source, sortie);
    if (barres < 0) return -1;
    int32_t resultat = musicale ? barres : 1;
    // A line that gives nothing leaves the tablature file as it was.
    if (sortie.empty()) demanderquitter("erreur abc2tab :", tab);
    else if (!ecrireavecboite(sortie, fichiersortie)) resultat = -1;
    return resultat;
}

}  // namespace

// ---------------------------------------------------------------- public operations

int32_t compacterblancs(std::string& texte) {
    std::string r;
    r.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == ' ' && ((i + 1 < texte.size() && texte[i + 1] == ' ') || (!r.empty() && r.back() == ':')))
            continue;
        r += texte[i];
    }
    texte = r;
    return 0;
}

int32_t otercontroles(std::string& texte) {
    texte.erase(std::remove_if(texte.begin(), texte.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 1 && static_cast<unsigned char>(c) <= 31; }),
                texte.end());
    return 0;
}

int32_t preparerligneabc(std::string& ligne) {
    Conversion e;
    preparer(ligne, e);
    return 0;
}

int32_t ligneabc2tab(std::string& ligne, std::string& tab) {
    tab.clear();
    Conversion e;
    e.corps = true;
    e.musiquevue = true;
    e.unitefixee = true;
    bool coupe = false;
    const int32_t barres = musique2tab(ligne, tab, e, coupe);
    if (!coupe) return barres;
    tab.clear();
    return -1;
}

int32_t champabc2tab(const std::string& lettre, const std::string& valeur, std::string& tab) {
    Conversion e;
    champ(lettre.empty() ? '\0' : lettre[0], valeur, tab, e, false);
    return 0;
}

int32_t champabc2tabbis(const std::string& lettre, const std::string& valeur, std::string& tab) {
    Conversion e;
    champ(lettre.empty() ? '\0' : lettre[0], valeur, tab, e, true);
    return 0;
}

int32_t midiabc2tab(const std::string& directive, std::string& tab) {
    auto apres = [&](std::size_t p, std::size_t n) {
        std::string r;
        souschaine(r, directive, static_cast<int32_t>(p + n + 1), static_cast<int32_t>(LIGNEMAX));
        return r;
    };
    const auto programme = directive.find("program");
    const auto transpose = directive.find("transpose");
    const auto translate = directive.find("translate");
    if (programme != std::string::npos) {
        tab = "ii" + std::to_string(lirenombreentier(apres(programme, 7))) + ":";
    } else if (transpose != std::string::npos || translate != std::string::npos) {
        const std::size_t p = transpose != std::string::npos ? transpose : translate;
        tab = "it" + std::to_string(lirenombreentier(apres(p, 9))) + ":";
    } else {
        tab = indication('c', directive);
    }
    return 0;
}

int32_t ton2armature(const std::string& cle, std::string& armature) {
    Proprietes p;
    lireton(cle, armature, p);
    return 0;
}

int32_t simplifiertab(std::string& tab) {
    compacterblancs(tab);
    // Repeated lengths: only the "l" tokens the conversion wrote, outside
    // indications and articulation marks.
    std::string r;
    std::string dernier;
    for (std::size_t i = 0; i < tab.size();) {
        const char c = tab[i];
        if (c == 'i') {
            const auto f = tab.find(':', i);
            const std::size_t fin = f == std::string::npos ? tab.size() : f + 1;
            r.append(tab, i, fin - i);
            i = fin;
        } else if (c == 'm' || c == 'o' || c == 't') {
            const std::size_t n = c == 't' ? 4 : 2;
            r.append(tab, i, std::min(n, tab.size() - i));
            i += std::min(n, tab.size() - i);
        } else if (c == 'l' && i + 1 < tab.size() && chiffre(tab[i + 1])) {
            std::size_t j = i + 1;
            while (j < tab.size() && chiffre(tab[j])) ++j;
            const std::string valeur = tab.substr(i + 1, j - i - 1);
            if (valeur != dernier) r.append(tab, i, j - i);
            dernier = valeur;
            i = j;
        } else {
            r += c;
            ++i;
        }
    }
    // Octave marks that cancel out, outside indications.
    static const char* const paires[] = {"<<< >>>", ">>> <<<", "<< >>", ">> <<", "< >", "> <", "<>", "><"};
    std::string s;
    for (std::size_t i = 0; i < r.size();) {
        if (r[i] == 'i') {
            const auto f = r.find(':', i);
            const std::size_t fin = f == std::string::npos ? r.size() : f + 1;
            s.append(r, i, fin - i);
            i = fin;
            continue;
        }
        bool ote = false;
        for (const char* p : paires) {
            const std::string motif = p;
            if (r.compare(i, motif.size(), motif) == 0) {
                i += motif.size();
                ote = true;
                break;
            }
        }
        if (!ote) s += r[i++];
    }
    tab = s;
    return 0;
}

int32_t abc2tab(const std::string& selecteur, const std::string& numero, std::string& source,
                std::string& fictab, std::string& ligne, std::string& tab) {
    musique.unite = 4;
    fictab = fichiersortie;
    if (selecteur == "'") return abc2tabligne(source, fictab, ligne, tab);
    ligne.clear();
    tab.clear();
    Lecteur lecteur(source, TAILLEABC);
    if (!lecteur.ouvrir()) {
        demanderquitter(source, lectureimpossible);
        return -1;
    }
    // The tune's lines: from its "X:" line to its first empty line or the
    // next tune.
    const std::string cherche = selecteur == "X:" ? sansblancs(numero) : "1";
    std::vector<std::string> lignes;
    std::string lue, n;
    bool longue = false;
    while (lecteur.lire(lue, longue)) {
        compacterblancs(lue);
        if (!lignes.empty()) {
            if (vide(lue) || lignex(lue, n)) break;
        } else if (!lignex(lue, n) || n != cherche) {
            continue;
        }
        // A line of the tune beyond a line's bounds: the tune is refused.
        if (longue) {
            demanderquitter(tropgrande, source);
            return -1;
        }
        lignes.push_back(lue);
    }
    // A file that failed part way is not converted from what was read.
    if (lecteur.echec) {
        demanderquitter(source, lectureimpossible);
        return -1;
    }
    // A tune that is not there is said, and the tablature file kept.
    if (lignes.empty()) {
        demanderquitter(source, "morceau X:" + cherche + " introuvable");
        return -1;
    }
    // The tablature is built whole and then written once: a conversion
    // ended in one of its boxes leaves the file as it was.
    const std::vector<Suite> suites = regardersuites(lignes);
    Conversion e;
    e.morceau = true;
    int32_t resultat = 1;
    std::string sortie;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        e.groupesuivant = suites[k].groupe;
        e.brisesuivante = suites[k].brise;
        ligne = lignes[k];
        const int32_t barres = convertirligne(ligne, tab, e, source, sortie);
        if (barres < 0) return -1;
        resultat += barres;
    }
    if (!ecrireavecboite(sortie, fichiersortie)) return -1;
    return resultat;
}

int32_t extraireabc(const std::string& selecteur, std::string& source, std::string& tampon, std::string& texte) {
    tampon.clear();
    texte.clear();
    if (selecteur == "'") {
        musique.unite = 4;
        // A line, or its tablature, beyond a line's bounds is refused whole.
        texte = source;
        const int32_t barres = source.size() > LIGNEMAX ? -1 : ligneabc2tab(texte, tampon);
        if (barres < 0 || tampon.size() > TABMAX) {
            demanderquitter(tropgrande, source);
            texte.clear();
            tampon.clear();
            source.clear();
            return 1;
        }
        texte = tampon;
        tampon.clear();
        source.clear();
        demanderquitter("dans extraire", texte);
        return 0;
    }
    Lecteur lecteur(source, TAILLEABC);
    if (!lecteur.ouvrir()) {
        demanderquitter(source, lectureimpossible);
        return 1;
    }
    std::string lue;
    bool longue = false;
    while (lecteur.lire(lue, longue)) {
        if (longue || texte.size() + lue.size() > LIGNEMAX) {
            demanderquitter(tropgrande, source);
            break;
        }
        texte += lue;
    }
    if (lecteur.echec) {
        texte.clear();
        demanderquitter(source, lectureimpossible);
        return 1;
    }
    return 0;
}
