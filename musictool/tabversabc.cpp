// Tablature files read as one text, and tablature written as ABC: the
// extraction, the line converter and the writer of "c:\rq8\tirlune\prv.abc".
#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <vector>

#include "lignes.h"
#include "outilmusique.h"
#include "plateforme.h"

namespace {

const char* const fichierabc = "c:\\rq8\\tirlune\\prv.abc";
const char* const enlecture = "impossible d'ouvrir le fichier en lecture";
const char* const tropgrande = "erreur : tablature trop grande";
const char* const erreurcode = "erreur codenotetab :";

// ---------------------------------------------------------------- file lines

// A tablature file larger than 1 MiB is refused.
constexpr uint64_t TAILLETAB = 1 << 20;

}  // namespace

// ---------------------------------------------------------------- extraction

int32_t isolerindications(std::string& texte) {
    std::string r;
    r.reserve(texte.size() + 16);
    bool dedans = false;
    for (char c : texte) {
        if (c == '\n') continue;
        if ((c == 'i' || c == 'I') && !dedans) {
            r += '\n';
            r += 'i';
            dedans = true;
        } else if (c == ':') {
            r += ":\n";
            dedans = false;
        } else {
            r += c;
        }
    }
    texte = std::move(r);
    return 0;
}

int32_t extrairetab(const std::string& mode, std::string& source, std::string& tampon, std::string& texte) {
    tampon.clear();
    texte.clear();
    if (mode == "'") {
        // The line as the player reads it: its own line ends are bar lines.
        texte = couper(source, LONGUEURTEXTE);
        codenotetab(texte, tampon);
        texte = tampon;
        tampon.clear();
        source.clear();
        demanderquitter("dans extraire", texte);
        return 0;
    }
    Lecteur lecteur(source, TAILLETAB);
    if (!lecteur.ouvrir()) {
        demanderquitter(source, enlecture);
        return 1;
    }
    std::string ligne;
    bool longue = false;
    while (lecteur.lire(ligne, longue) && !longue) {
        isolerindications(ligne);
        if (texte.size() + ligne.size() >= LONGUEURTEXTE + 1) {
            // Too large to show whole: its first whole lines are shown.
            demanderquitter(tropgrande, source);
            break;
        }
        texte += ligne;
    }
    if (lecteur.echec) {
        texte.clear();
        demanderquitter(source, enlecture);
        return 1;
    }
    if (longue) {
        texte.clear();
        demanderquitter(tropgrande, source);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- ABC writer

namespace {

// Semitones of a tablature accidental, or false for any other character.
bool alteration(char c, int32_t& pas) {
    switch (static_cast<unsigned char>(c)) {
    case '+': pas = 1; return true;
    case '-': pas = -1; return true;
    case '*': pas = 2; return true;
    case 0xE1: pas = -2; return true;
    case '0': pas = 0; return true;
    default: return false;
    }
}

bool barre(char c) { return c == '|' || c == '\r' || c == '\n'; }
bool ouvrante(char c) { return c == '(' || c == '[' || c == '{'; }
bool fermante(char c) { return c == ')' || c == ']' || c == '}'; }

// The alterations a tablature armature gives the seven letters (c d e f g a b).
std::array<int32_t, 7> alterationsarmature(const std::string& armature) {
    std::array<int32_t, 7> a{};
    static const std::string lettres = "cdefgab";
    for (std::size_t i = 0; i + 1 < armature.size(); ++i) {
        const std::size_t l = lettres.find(static_cast<char>(std::tolower(static_cast<unsigned char>(armature[i]))));
        int32_t pas = 0;
        if (l != std::string::npos && alteration(armature[i + 1], pas)) a[l] = pas;
    }
    return a;
}

const std::array<std::pair<const char*, const char*>, 15> tonalites = {{
    {"", "C"},
    {"f+", "G"},
    {"f+c+", "D"},
    {"f+c+g+", "A"},
    {"f+c+g+d+", "E"},
    {"f+c+g+d+a+", "B"},
    {"f+c+g+d+a+e+", "F#"},
    {"f+c+g+d+a+e+b+", "C#"},
    {"b-", "F"},
    {"b-e-", "Bb"},
    {"b-e-a-", "Eb"},
    {"b-e-a-d-", "Ab"},
    {"b-e-a-d-g-", "Db"},
    {"b-e-a-d-g-c-", "Gb"},
    {"b-e-a-d-g-c-f-", "Cb"},
}};

std::string sansblancs(const std::string& t) {
    std::string r;
    for (char c : t)
        if (c != ' ' && c != '\t') r += c;
    return r;
}

// The player's wait for a duration code at a tempo, in milliseconds, before
// it stops the wait at 4000 ms.
uint32_t attentejoueur(uint32_t code, int32_t tempo) {
    if (code == 0 || tempo == 0) return 1000;
    return (240000000u / code) / static_cast<uint32_t>(tempo);
}

// The ABC unit note as a note value (a quarter when none is set).
int32_t uniteabc() { return musique.unite > 0 ? musique.unite : 4; }

// ---------------------------------------------------------------- field values

// The text without the blanks at its ends.
std::string rogner(const std::string& t) {
    const std::size_t a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return t.substr(a, t.find_last_not_of(" \t") - a + 1);
}

// Digits alone (at least one): their number, held below a million.
bool nombreseul(const std::string& t, int64_t& n) {
    if (t.empty() || t.size() > 6) return false;
    n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

bool puissancede2(int64_t n) { return n >= 1 && (n & (n - 1)) == 0; }

// "n/d", d a power of 2.
bool fraction2(const std::string& t, int64_t& n, int64_t& d) {
    const std::size_t barre = t.find('/');
    return barre != std::string::npos && nombreseul(rogner(t.substr(0, barre)), n) &&
           nombreseul(rogner(t.substr(barre + 1)), d) && n >= 1 && puissancede2(d);
}

// The unit note "1/n", n a power of 2 up to 1024.
bool uniteabcvalide(const std::string& t, int32_t& bas) {
    int64_t n = 0, d = 0;
    if (!fraction2(t, n, d) || n != 1 || d > 1024) return false;
    bas = static_cast<int32_t>(d);
    return true;
}

// A metre: "C", "C|", "none", or beats (sums with "+", in parentheses or
// not) over a power of 2.
bool mesureabcvalide(const std::string& texte) {
    const std::string t = rogner(texte);
    if (t == "C" || t == "C|" || t == "none") return true;
    const std::size_t barre = t.find('/');
    if (barre == std::string::npos) return false;
    std::string haut = rogner(t.substr(0, barre));
    if (haut.size() >= 2 && haut.front() == '(' && haut.back() == ')') haut = haut.substr(1, haut.size() - 2);
    int64_t somme = 0, n = 0, d = 0;
    for (std::size_t debut = 0;;) {
        const std::size_t plus = haut.find('+', debut);
        if (!nombreseul(rogner(haut.substr(debut, plus - debut)), n)) return false;
        somme += n;
        if (plus == std::string::npos) break;
        debut = plus + 1;
    }
    return somme >= 1 && nombreseul(rogner(t.substr(barre + 1)), d) && puissancede2(d);
}

// A tempo: besides quoted texts, a rate alone (quarter notes) or beats
// ("1/4", "3/8", "1/4 1/8") "=" a rate; its quarter-note rate must be one the
// player takes, 31 to 239.
bool tempoabcvalide(const std::string& texte) {
    std::string t;
    bool guillemets = false;
    for (char c : texte) {
        if (c == '"') guillemets = !guillemets;
        else if (!guillemets) t += c;
    }
    if (guillemets) return false;
    t = rogner(t);
    const std::size_t egale = t.find('=');
    int64_t rate = 0, num = 0, den = 1;
    if (egale == std::string::npos) {
        if (!nombreseul(t, rate)) return false;
        num = 1, den = 4;
    } else {
        if (!nombreseul(rogner(t.substr(egale + 1)), rate)) return false;
        const std::string temps = rogner(t.substr(0, egale));
        for (std::size_t debut = 0; debut < temps.size();) {
            std::size_t fin = temps.find(' ', debut);
            if (fin == std::string::npos) fin = temps.size();
            int64_t n = 0, d = 0;
            if (fin > debut) {
                if (!fraction2(temps.substr(debut, fin - debut), n, d)) return false;
                num = num * d + n * den;
                den *= d;
                const int64_t g = std::gcd(num, den);
                num /= g, den /= g;
            }
            debut = fin + 1;
        }
        if (num == 0) return false;
    }
    // 31 <= rate * 4 * num / den <= 239
    const int64_t q = rate * 4 * num;
    return q >= 31 * den && q <= 239 * den;
}

// A key: a tonic A to G, "#" or "b", and a mode ("m", or the first three
// letters of one, glued or after a blank), or "none", "HP", "Hp"; the words
// after it (accidentals, clef) are the ABC reader's.
bool cleabcvalide(const std::string& texte) {
    const std::string t = rogner(texte);
    const std::size_t blanc = t.find(' ');
    const std::string mot = t.substr(0, blanc);
    if (mot == "none" || mot == "HP" || mot == "Hp") return true;
    if (mot.empty() || mot[0] < 'A' || mot[0] > 'G') return false;
    std::size_t i = 1;
    if (i < mot.size() && (mot[i] == '#' || mot[i] == 'b')) ++i;
    const std::string mode = minuscules(mot.substr(i));
    if (mode.empty() || mode == "m") return true;
    static const char* const modes[] = {"maj", "min", "ion", "dor", "phr", "lyd", "mix", "aeo", "loc"};
    for (const char* m : modes)
        if (mode.rfind(m, 0) == 0) return true;
    return false;
}

// A part: capitals, digits, parentheses, dots and blanks.
bool partieabcvalide(const std::string& texte) {
    const std::string t = rogner(texte);
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '(' || c == ')' || c == '.' || c == ' ';
    });
}

// The field "lettre:texte", or the same as a comment when ABC cannot take
// the value.
std::string champabc(char lettre, const std::string& texte) {
    int64_t n = 0;
    int32_t bas = 0;
    bool valide = true;
    switch (lettre) {
    case 'K': valide = cleabcvalide(texte); break;
    case 'L': valide = uniteabcvalide(texte, bas); break;
    case 'M': valide = mesureabcvalide(texte); break;
    case 'P': valide = partieabcvalide(texte); break;
    case 'Q': valide = tempoabcvalide(texte); break;
    case 'V': valide = !rogner(texte).empty(); break;
    case 'X': valide = nombreseul(rogner(texte), n); break;
    default: break;
    }
    return std::string(valide ? "" : "%") + lettre + ":" + texte;
}

// One item of a tablature as the player reads it (a whole text is held as
// items: kept small).
struct element {
    enum genre : uint8_t { note, blanc, finligne, barre, indication, tempo };
    // A note or a rest ('p').
    int64_t num = 1, den = 4;        // length in whole notes
    uint32_t code = 4000;            // the player's duration code
    int32_t octave = 0;
    int32_t alteration = 0;
    uint32_t ligne = 0;              // the line of the text it stands on
    // A tempo, or an indication's text (as written) in the reading's texts.
    uint32_t valeur = 0;
    genre g = blanc;
    char lettre = 0;
    char lettreindication = 0;
    int8_t articulation = 0;         // 0 normal, 1 legato, 2 staccato, 3 tenu
    bool ecrite = false;             // an accidental of the text stands right after the letter
    bool ouvre = false, ferme = false;
};

// The pitch the player gives an item, in 8 bits: 0 is a rest, which waits
// (an accidental after a rest makes it a note); above 127 it is no MIDI note
// and sounds nothing.
int32_t hauteurjoueur(const element& x) {
    const int32_t h = x.lettre == 'p' ? x.alteration : 12 * x.octave + demiton(x.lettre) + x.alteration;
    return h & 0xFF;
}
bool silence(const element& x) { return hauteurjoueur(x) == 0; }
bool sonore(const element& x) { return hauteurjoueur(x) != 0 && hauteurjoueur(x) <= 127; }

// The tablature as the player reads it: one text from its first line to its
// last, the line ends being bar lines.
struct lecturetab {
    int32_t valeur = 4;
    int32_t octa = 3;
    int32_t octave = 3;             // the current octave
    int32_t articulation = 0;
    // A text that holds a key signature is read again from its start with
    // it; the key-signature pass then keeps each bar's accidentals.
    bool passe = false;
    std::string arma, courante;     // the pass's key signature, and its bar's accidentals
    bool accordattendu = false;     // a chord bracket waits for the next note
    std::ptrdiff_t derniere = -1;   // the last note read
    std::vector<element> items;
    std::vector<std::string> textes;  // of the indications
};

// Skips one symbol as the player's parse reads it; returns the position after it.
std::size_t symbolesuivant(const std::string& t, std::size_t i) {
    const std::size_t n = t.size();
    const char c = t[i];
    if (c == 'i') {
        const std::size_t deuxpoints = t.find(':', std::min(i + 2, n));
        return deuxpoints == std::string::npos ? n : deuxpoints + 1;
    }
    if (c == 'o' || c == 'm') return std::min(i + 2, n);
    if (c == 't') {
        const int32_t v = lirenombreentier(t.substr(i + 1, 3));
        const std::size_t k = (v >= 10 && v <= 99) ? 2 : v >= 100 ? 3 : 1;
        return std::min(i + 1 + k, n);
    }
    if (c >= '1' && c <= '9') {
        const int32_t v = lirenombreentier(t.substr(i, 2));
        return (v >= 10 && v <= 99) ? std::min(i + 2, n) : i + 1;
    }
    if (c == '.' && i + 1 < n && t[i + 1] == '.') return i + 2;
    return i + 1;
}

// The key signature that the player applies from the first note of a text:
// the first one not empty that its parse meets, which makes it start again.
std::string armatureinitiale(const std::string& texte) {
    const std::string t = minuscules(texte);
    for (std::size_t i = 0; i < t.size(); i = symbolesuivant(t, i)) {
        if (t[i] != 'i' || i + 1 >= t.size() || t[i + 1] != 'a') continue;
        const std::size_t debut = i + 2;
        const std::size_t deuxpoints = t.find(':', debut);
        const std::string a = couper(t.substr(debut, (deuxpoints == std::string::npos ? t.size() : deuxpoints) - debut),
                                     LONGUEURCOURTE);
        if (!a.empty()) return a;
    }
    return "";
}

// One line as the key-signature pass leaves it for the parse: each note
// followed by the accidental that the key signature, or an earlier
// accidental of its bar, gives it (`ajoute` marks those the pass put in);
// the key-signature indications taken out, kept with their place.
struct lignepassee {
    std::string texte;
    std::vector<bool> ajoute;
    std::vector<std::pair<std::size_t, std::string>> armatures;  // place in `texte`, text as written
};

lignepassee passerarmature(const std::string& ligne, lecturetab& l) {
    lignepassee r;
    if (!l.passe) {
        r.texte = ligne;
        r.ajoute.assign(ligne.size(), false);
        return r;
    }
    const std::string t = minuscules(ligne);
    const std::size_t n = t.size();
    const auto ecrire = [&r](char c, bool ajoute) {
        r.texte += c;
        r.ajoute.push_back(ajoute);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = t[i];
        int32_t pas = 0;
        if (c == 'i') {
            const std::size_t deuxpoints = t.find(':', i + 1);
            const std::size_t dernier = deuxpoints == std::string::npos ? n : deuxpoints;
            if (i + 1 < n && t[i + 1] == 'a' && deuxpoints != std::string::npos) {
                // (One without ":" stays for the parse, which refuses it.)
                const std::string texte = ligne.substr(i + 2, dernier - i - 2);
                l.arma = couper(minuscules(texte), LONGUEURCOURTE);
                l.courante = l.arma;
                r.armatures.push_back({r.texte.size(), texte});
            } else {
                for (std::size_t k = i; k <= dernier && k < n; ++k) ecrire(ligne[k], false);
            }
            i = dernier;
        } else if (barre(c)) {
            ecrire(ligne[i], false);
            l.courante = l.arma;
        } else if (c == 'm') {
            ecrire(ligne[i], false);
            if (i + 1 < n) ecrire(ligne[++i], false);
        } else if (c >= 'a' && c <= 'g') {
            ecrire(ligne[i], false);
            const std::size_t p = l.courante.find(c);
            if (i + 1 < n && alteration(t[i + 1], pas)) {
                const char acc = t[++i];
                ecrire(ligne[i], false);
                if (p == std::string::npos) {
                    l.courante += c;
                    l.courante += acc;
                } else if (p + 1 < l.courante.size()) {
                    l.courante[p + 1] = acc;
                } else {
                    l.courante += acc;
                }
            } else if (p != std::string::npos && p + 1 < l.courante.size()) {
                ecrire(l.courante[p + 1], true);
            }
        } else {
            ecrire(ligne[i], false);
        }
    }
    return r;
}

// Reads one line after the pass into items, as the player's parse reads it;
// false when an indication has no ":" (the items before it stay).
bool lirelignetab(const lignepassee& p, uint32_t numero, lecturetab& l) {
    const std::string& original = p.texte;
    const std::string t = minuscules(original);
    const std::size_t n = t.size();
    std::vector<element>& items = l.items;
    const auto ajouter = [&](element x) {
        x.ligne = numero;
        items.push_back(x);
    };
    const auto indication = [&](char lettre, const std::string& texte) {
        element x;
        x.g = element::indication;
        x.lettreindication = lettre;
        x.valeur = static_cast<uint32_t>(l.textes.size());
        l.textes.push_back(texte);
        ajouter(x);
    };
    // The key signatures the pass took out, where they stood.
    std::size_t armature = 0;
    const auto armatures = [&](std::size_t jusqua) {
        for (; armature < p.armatures.size() && p.armatures[armature].first <= jusqua; ++armature)
            indication('a', p.armatures[armature].second);
    };
    std::size_t i = 0;
    while (i < n) {
        armatures(i);
        const char c = t[i];
        std::size_t suivant = i + 1;
        if (c == 'i') {
            const std::size_t deuxpoints = i + 2 <= n ? t.find(':', i + 2) : std::string::npos;
            if (deuxpoints == std::string::npos) return false;
            indication(t[i + 1], original.substr(i + 2, deuxpoints - i - 2));
            if (t[i + 1] == 'o') {
                const int8_t o = static_cast<int8_t>(static_cast<uint8_t>(lirenombreentier(t.substr(i + 2, deuxpoints - i - 2))));
                l.octa = (o < 0 || o > 8) ? 3 : o;
            }
            suivant = deuxpoints + 1;
        } else if (barre(c)) {
            element x;
            x.g = c == '|' ? element::barre : element::finligne;
            ajouter(x);
            l.octave = l.octa;
        } else if (demiton(c) >= 0 || c == 'p') {
            element x;
            x.g = element::note;
            x.lettre = c;
            x.octave = l.octave;
            x.den = l.valeur;
            x.code = static_cast<uint32_t>(l.valeur) * 1000u;
            x.articulation = static_cast<int8_t>(l.articulation);
            x.ouvre = l.accordattendu;
            l.accordattendu = false;
            int32_t pas = 0;
            if (c != 'p' && i + 1 < n && alteration(t[i + 1], pas)) {
                x.ecrite = !p.ajoute[i + 1];
                x.alteration = pas;
                suivant = i + 2;
            }
            ajouter(x);
            l.derniere = static_cast<std::ptrdiff_t>(items.size()) - 1;
        } else if (c == '+' || c == '-' || c == '*' || static_cast<unsigned char>(c) == 0xE1) {
            int32_t pas = 0;
            alteration(c, pas);
            // On a rest too, which the player then sounds as the pitch it gives.
            if (l.derniere >= 0) items[l.derniere].alteration += pas;
        } else if (c == '>') {
            if (l.octave < 7) ++l.octave;
        } else if (c == '<') {
            if (l.octave > 0) --l.octave;
        } else if (c == 'o') {
            const int32_t v = lirenombreentier(t.substr(i + 1, 1));
            if (v >= 0 && v <= 8) l.octa = v;
            l.octave = l.octa;
        } else if (c == 't') {
            const int32_t v = lirenombreentier(t.substr(i + 1, 3));
            // The tempos the player takes; it ignores the others.
            if (v > 30 && v < 240) {
                element x;
                x.g = element::tempo;
                x.valeur = static_cast<uint32_t>(v);
                ajouter(x);
            }
        } else if (c >= '1' && c <= '9') {
            l.valeur = lirenombreentier(t.substr(i, 2));
        } else if (c == '.') {
            const bool double_ = i + 1 < n && t[i + 1] == '.';
            if (l.derniere >= 0) {
                element& x = items[l.derniere];
                x.code = double_ ? x.code * 4u / 7u : x.code * 2u / 3u;
                // Past a few dots the length no longer changes the music.
                if (x.num < (int64_t{1} << 24)) {
                    x.num *= double_ ? 7 : 3;
                    x.den *= double_ ? 4 : 2;
                    const int64_t g = std::gcd(x.num, x.den);
                    x.num /= g;
                    x.den /= g;
                }
            }
        } else if (c == 'm') {
            const char m = i + 1 < n ? t[i + 1] : '\0';
            if (m == 'n') l.articulation = 0;
            else if (m == 'l') l.articulation = 1;
            else if (m == 's') l.articulation = 2;
            else if (m == 't') l.articulation = 3;
        } else if (ouvrante(c)) {
            l.accordattendu = true;
        } else if (fermante(c)) {
            // The closing mark takes the place of an opening one on the same note.
            if (l.derniere >= 0) {
                items[l.derniere].ferme = true;
                items[l.derniere].ouvre = false;
            }
        } else if (c == ' ' || c == '\t') {
            // Blanks in a row are one item, their count its value.
            if (!items.empty() && items.back().g == element::blanc && items.back().ligne == numero) {
                ++items.back().valeur;
            } else {
                element x;
                x.valeur = 1;
                ajouter(x);
            }
        }
        if (c != 'i' && !(demiton(c) >= 0 || c == 'p')) suivant = symbolesuivant(t, i);
        i = suivant;
    }
    armatures(n);
    return true;
}

// A tablature read whole as the player reads it; per line, its bar lines and
// whether its reading stopped at an indication without ":".
struct lecturetexte {
    std::string armature;  // the key signature the player applies from the first note
    std::vector<element> items;
    std::vector<std::string> textes;  // of the indications
    std::vector<int32_t> barres;
    std::vector<bool> complete;
};

lecturetexte liretablature(const std::vector<std::string>& lignes) {
    std::string texte;
    for (const std::string& ligne : lignes) texte += ligne;
    lecturetab l;
    l.arma = armatureinitiale(texte);
    l.passe = !l.arma.empty();
    l.courante = l.arma;
    lecturetexte r;
    r.armature = l.arma;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const std::size_t avant = l.items.size();
        r.complete.push_back(lirelignetab(passerarmature(lignes[k], l), static_cast<uint32_t>(k), l));
        r.barres.push_back(static_cast<int32_t>(std::count_if(l.items.begin() + static_cast<std::ptrdiff_t>(avant),
                                                              l.items.end(),
                                                              [](const element& x) { return x.g == element::barre; })));
    }
    r.items = std::move(l.items);
    r.textes = std::move(l.textes);
    return r;
}

std::string fractionabc(int64_t p, int64_t q) {
    const int64_t g = std::gcd(p, q);
    p /= g;
    q /= g;
    if (q == 1) return p == 1 ? std::string() : std::to_string(p);
    if (p == 1) return "/" + std::to_string(q);
    return std::to_string(p) + "/" + std::to_string(q);
}

// The ABC length of a note, its part of the unit note: the reduced fraction
// ("exacte"); ABC players read only powers of 2 below the bar, so a length
// with another divisor is written as a one-note tuplet around one that has.
struct longueurabc {
    std::string tuplet, texte, exacte;
};

longueurabc longueur(int64_t num, int64_t den, int32_t unite) {
    int64_t p = num * unite, q = den;
    const int64_t g = std::gcd(p, q);
    p /= g;
    q /= g;
    longueurabc l;
    l.exacte = fractionabc(p, q);
    int64_t impair = q, puissance = 1;
    while (impair % 2 == 0) {
        impair /= 2;
        puissance *= 2;
    }
    if (impair == 1) {
        l.texte = l.exacte;
        return l;
    }
    int64_t dans = 1;
    while (dans * 2 < impair) dans *= 2;
    l.tuplet = "(" + std::to_string(impair) + ":" + std::to_string(dans) + ":1";
    l.texte = fractionabc(p, puissance * dans);
    return l;
}

// What the writer knows of the ABC it has written so far, from line to line.
struct etattababc {
    int32_t tempo = 60;        // the player's, from the last tempo mark
    bool entete = false;       // a tune header goes before the music
    int32_t phase = 0;         // with a header: 0 nothing written, 1 header open, 2 music
    bool ecritL = false, ecritM = false, ecritQ = false;
    std::string armature;      // the key signature the player applies from the first note
    std::array<int32_t, 7> cle{};
    bool cleinconnue = false;  // a key the writer cannot read: every accidental is written
    bool debutligne = true;    // nothing written yet on the current line
    // Accidentals the ABC carries to the bar's end, per letter and per letter
    // and octave (+10 when set); a line end does not end them, a key does.
    std::array<int32_t, 7> porteesmesure{};
    std::array<std::array<int32_t, 10>, 7> porteesoctave{};
    // A chord the player holds: its notes and rests so far, and what stands
    // between them (bar lines, indications), written after it.
    std::vector<element> accord, differes;
};

// The ABC writing of a tablature's items, one line at a time.
struct ecriture {
    ecriture(etattababc& etat, std::string& sortie, const std::vector<std::string>* textes = nullptr)
        : e(etat), abc(sortie), textesindications(textes) {}
    etattababc& e;
    std::string& abc;
    const std::vector<std::string>* textesindications;
    std::string blancs;       // blanks kept back until music follows them
    bool lie = false;         // a slur is open
    bool plein = false;

    bool ajouter(const std::string& s) {
        if (plein) return false;
        if (abc.size() + s.size() >= LONGUEURTEXTE + 1) {
            demanderquitter(erreurcode, "tablature trop grande");
            plein = true;
            return false;
        }
        abc += s;
        if (!s.empty()) e.debutligne = s.back() == '\n';
        return true;
    }

    void fermerlie() {
        if (lie) ajouter(")");
        lie = false;
    }

    void ligne(const std::string& texte) {
        fermerlie();
        blancs.clear();
        if (!e.debutligne) ajouter("\n");
        ajouter(texte + "\n");
        // A key ends the accidentals of the bar.
        if (texte.rfind("K:", 0) == 0) {
            e.porteesmesure = {};
            e.porteesoctave = {};
        }
    }

    // The key the music starts in: the one the player applies from the first note.
    void clededepart() {
        std::string ton;
        armature2ton(ton, e.armature);
        ajouter("K:" + (ton.empty() ? std::string("C") : ton) + "\n");
        e.porteesmesure = {};
        e.porteesoctave = {};
        e.cle = ton.empty() ? std::array<int32_t, 7>{} : alterationsarmature(sansblancs(e.armature));
        e.cleinconnue = false;
    }

    void completerentete() {
        if (!e.entete || e.phase == 2) return;
        if (e.phase == 0) ajouter("X:1\n");
        if (!e.ecritL) ajouter("L:1/" + std::to_string(uniteabc()) + "\n");
        if (!e.ecritM) ajouter("M:4/4\n");
        if (!e.ecritQ) ajouter("Q:1/4=60\n");
        clededepart();
        e.phase = 2;
    }

    // A header field or a directive on a line of its own.
    void champ(const std::string& texte) {
        std::string t = texte;
        if (e.entete) {
            const bool x = t.rfind("X:", 0) == 0;
            if (e.phase == 0 && !x) {
                fermerlie();
                ajouter("X:1\n");
            }
            if (e.phase < 2 && t.rfind("K:", 0) == 0) {
                // The key ends the header: what it lacks comes before it.
                e.phase = 1;
                if (!e.ecritL) ligne("L:1/" + std::to_string(uniteabc()));
                if (!e.ecritM) ligne("M:4/4");
                if (!e.ecritQ) ligne("Q:1/4=60");
                e.phase = 2;
            } else if (e.phase < 2 && x && e.phase == 1) {
                t = "%" + t;
            } else if (e.phase < 2) {
                e.phase = 1;
                if (t.rfind("L:", 0) == 0) e.ecritL = true;
                if (t.rfind("M:", 0) == 0) e.ecritM = true;
                if (t.rfind("Q:", 0) == 0) e.ecritQ = true;
            } else if (t.size() >= 2 && t[1] == ':' && std::string("CDOVX").find(t[0]) != std::string::npos) {
                // Fields that a tune body does not take, or that start a voice
                // there, stay as comments.
                t = "%" + t;
            }
        }
        ligne(t);
    }

    void musiquetexte(const std::string& s) {
        completerentete();
        ajouter(s);
    }

    // The blanks kept back, once music follows them on the line.
    void ecrireblancs() {
        if (!blancs.empty()) {
            completerentete();
            ajouter(blancs);
        }
        blancs.clear();
    }

    void indication(const element& x) {
        std::string texte = (*textesindications)[x.valeur];
        for (char& c : texte)
            if (c == '\n' || c == '\r') c = ' ';
        const int32_t nombre = lirenombreentier(texte);
        switch (x.lettreindication) {
        case 'a': {
            std::string ton;
            armature2ton(ton, texte);
            if (ton.empty()) {
                champ("K:C");
                champ("%" + texte);
                e.cle = {};
            } else {
                champ("K:" + ton);
                e.cle = alterationsarmature(sansblancs(texte));
            }
            e.cleinconnue = false;
            break;
        }
        case 'h': {
            for (char& c : texte)
                if (c == '"') c = '\'';
            fermerlie();
            blancs.clear();
            if (!e.debutligne) ajouter("\n");
            musiquetexte("\"" + texte + "\"\n");
            break;
        }
        case 'i': champ("%%MIDI program " + std::to_string(nombre)); break;
        case 'o': champ(nombre != 0 ? "O:octave=" + texte : "O:" + texte); break;
        case 'r': champ(champabc('P', texte)); break;
        case 't': champ(nombre >= 36 ? champabc('Q', "1/4=" + texte) : "%%MIDI transpose " + texte); break;
        case 'n': champ("T:" + texte); break;
        case 'p': champ("W:" + texte); break;
        case 'l': {
            // The unit note also sets the lengths written after it.
            int32_t bas = 0;
            if (uniteabcvalide(texte, bas)) musique.unite = bas;
            champ(champabc('L', texte));
            break;
        }
        case 'k': {
            const std::string f = champabc('K', texte);
            champ(f);
            if (f[0] == '%') break;
            const std::string nom = sansblancs(texte);
            e.cleinconnue = true;
            for (const auto& [armature, ton] : tonalites)
                if (nom == ton) {
                    e.cle = alterationsarmature(armature);
                    e.cleinconnue = false;
                }
            break;
        }
        case 'c': case 'd': case 'm': case 'q': case 'v': case 'w': case 'x':
            champ(champabc(static_cast<char>(x.lettreindication - 'a' + 'A'), texte));
            break;
        default: champ("%" + texte); break;
        }
    }

    // The length of a note or rest as the player sounds it: its own, or as
    // long as the player waits when it stops a wait at 4000 ms (a staccato
    // note waits twice: 8/7 of its code, then 8 times it).
    longueurabc longueurjouee(const element& x, bool staccato) const {
        uint32_t attente = 0;
        bool coupee = false;
        const auto attendre = [&](uint32_t code) {
            const uint32_t a = attentejoueur(code, e.tempo);
            coupee = coupee || code == 0 || a > 4000;
            attente += std::min<uint32_t>(a, 4000);
        };
        if (staccato) {
            attendre(x.code * 8u / 7u);
            attendre(x.code * 8u);
        } else {
            attendre(x.code);
        }
        if (!coupee) return longueur(x.num, x.den, uniteabc());
        return longueur(static_cast<int64_t>(attente) * e.tempo, 240000, uniteabc());
    }
    longueurabc longueurjouee(const element& x) const { return longueurjouee(x, x.articulation == 2 && x.lettre != 'p'); }

    // A note as ABC (without its length): the accidental when the bar or the
    // key would not give it, the letter and its octave marks; a rest is "z".
    std::string nomnote(const element& x) {
        if (!sonore(x)) return "z";
        std::string n;
        int32_t lettre = static_cast<int32_t>(std::string("cdefgab").find(x.lettre));
        int32_t octave = x.octave;
        int32_t alter = x.alteration;
        if (x.lettre == 'p' || alter < -2 || alter > 2) {
            // Spelt again from the pitch when no accidental can give it.
            const int32_t hauteur = hauteurjoueur(x);
            const int32_t classe = ((hauteur % 12) + 12) % 12;
            octave = (hauteur - classe) / 12;
            static const char lettres[12] = {'c', 'c', 'd', 'd', 'e', 'f', 'f', 'g', 'g', 'a', 'a', 'b'};
            lettre = static_cast<int32_t>(std::string("cdefgab").find(lettres[classe]));
            alter = classe - demiton(lettres[classe]);
        }
        const int32_t decalage = octave - 6;
        const int32_t indiceoctave = std::clamp(octave, 0, 9);
        const int32_t porteemesure = e.porteesmesure[lettre];
        const int32_t porteeoctave = e.porteesoctave[lettre][indiceoctave];
        const int32_t implicite = porteemesure ? porteemesure - 10 : e.cle[lettre];
        const int32_t impliciteoctave = porteeoctave ? porteeoctave - 10 : e.cle[lettre];
        // In the lowest octave abc2midi reads neither the key nor the bar's
        // accidentals as it should: the accidental is always written there.
        const bool ecrire =
            octave <= 0 || x.ecrite || e.cleinconnue || alter != implicite || alter != impliciteoctave;
        if (ecrire) {
            static const char* const signes[5] = {"__", "_", "=", "^", "^^"};
            n += signes[alter + 2];
            e.porteesmesure[lettre] = alter + 10;
            e.porteesoctave[lettre][indiceoctave] = alter + 10;
        }
        const char l = "cdefgab"[lettre];
        if (decalage >= 0) {
            n += l;
            n += std::string(decalage, '\'');
        } else {
            n += static_cast<char>(l - 'a' + 'A');
            n += std::string(-decalage - 1, ',');
        }
        return n;
    }

    // A slur opened or closed before a note of the articulation given.
    std::string liaison(int32_t articulation) {
        if (articulation == 1 && !lie) {
            lie = true;
            return "(";
        }
        if (articulation != 1 && lie) fermerlie();
        return "";
    }

    void note(const element& x) {
        // The header first: its key spells the note.
        completerentete();
        std::string s = liaison(x.articulation);
        const longueurabc l = longueurjouee(x);
        const std::string n = nomnote(x);
        demanderquitter("", l.exacte);
        ecrireblancs();
        s += l.tuplet;
        if (x.articulation == 2) s += ".";
        musiquetexte(s + n + l.texte);
    }

    // One stretch of a held chord: the notes pressed so far, for a length,
    // tied to the next stretch when one follows; no note is a rest.
    void troncon(std::string& s, const std::vector<const element*>& notes, const longueurabc& l, bool lier,
                 bool staccato) {
        s += l.tuplet;
        if (notes.empty()) {
            demanderquitter("", l.exacte);
            s += "z" + l.texte;
        } else {
            if (staccato) s += ".";
            s += "[";
            // A pitch pressed twice sounds once, until the chord ends.
            std::vector<int32_t> ecrites;
            for (const element* x : notes) {
                demanderquitter("", l.exacte);
                if (std::find(ecrites.begin(), ecrites.end(), hauteurjoueur(*x)) != ecrites.end()) continue;
                ecrites.push_back(hauteurjoueur(*x));
                s += nomnote(*x) + l.texte + (lier ? "-" : "");
            }
            s += "]";
        }
        musiquetexte(s);
        s.clear();
    }

    // The chord as the player sounds it: each note from its place to the
    // end, a rest in it waiting while the notes before it sound, and the end
    // coming the first note's length after the last rest; then what stood
    // between its notes.
    void ecrireaccord() {
        const std::vector<element> accord = std::move(e.accord);
        const std::vector<element> differes = std::move(e.differes);
        e.accord.clear();
        e.differes.clear();
        const element& premier = accord.front();
        completerentete();
        std::string s = liaison(premier.articulation);
        ecrireblancs();
        std::vector<const element*> sonnantes;
        for (const element& x : accord) {
            if (sonore(x)) sonnantes.push_back(&x);
            else if (silence(x)) troncon(s, sonnantes, longueurjouee(x, false), true, false);
        }
        const bool staccato = premier.articulation == 2;
        troncon(s, sonnantes, longueurjouee(premier, staccato), false, staccato);
        for (const element& x : differes) traiter(x);
    }

    void traiter(const element& x) {
        if (!e.accord.empty()) {
            // Held chord: its notes gather; blanks and line ends between them
            // go, the rest waits for its end.
            if (x.g == element::note) {
                e.accord.push_back(x);
                if (x.ferme) ecrireaccord();
            } else if (x.g != element::blanc && x.g != element::finligne) {
                e.differes.push_back(x);
            }
            return;
        }
        switch (x.g) {
        case element::blanc: blancs += std::string(x.valeur, ' '); break;
        case element::finligne:
            fermerlie();
            blancs.clear();
            if (!e.debutligne) ajouter("\n");
            break;
        case element::barre:
            ecrireblancs();
            musiquetexte("|");
            e.porteesmesure = {};
            e.porteesoctave = {};
            break;
        case element::indication: indication(x); break;
        case element::tempo:
            e.tempo = static_cast<int32_t>(x.valeur);
            champ("Q:1/4=" + std::to_string(e.tempo));
            break;
        case element::note:
            if (x.ouvre) {
                e.accord.push_back(x);
                if (x.ferme) ecrireaccord();
            } else {
                note(x);
            }
            break;
        }
    }

    // The end of a line, or with `fin` of the text: a chord still held ends
    // there, as the player ends it.
    void finirligne(bool fin) {
        if (fin && !e.accord.empty() && !plein) ecrireaccord();
        if (plein) return;
        fermerlie();
        if (!e.debutligne) ecrireblancs();
    }
};

// Lower case outside indication texts, which keep their capitals.
void minusculeshorsindications(std::string& tab) {
    bool dedans = false;
    std::size_t lettreindication = 0;
    for (std::size_t i = 0; i < tab.size(); ++i) {
        char& c = tab[i];
        const bool estlettre = dedans && i == lettreindication;
        if (!dedans || estlettre) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (!dedans) {
            if (c == 'i') {
                dedans = true;
                lettreindication = i + 1;
            }
        } else if (!estlettre && c == ':') {
            dedans = false;
        }
    }
}

// Writes the items of one line read (from `debut`, which moves past them);
// with `fin` the line ends the text. Result: its bar lines, or -1 after an
// error box.
int32_t ecrireligne(const lecturetexte& lu, std::size_t numero, std::size_t& debut, bool fin, std::string& abc,
                    etattababc& e) {
    abc.clear();
    ecriture w{e, abc, &lu.textes};
    for (; debut < lu.items.size() && lu.items[debut].ligne == numero; ++debut)
        if (!w.plein) w.traiter(lu.items[debut]);
    w.finirligne(fin);
    if (w.plein) return -1;
    if (!lu.complete[numero]) {
        demanderquitter(erreurcode, "une indication doit se terminer par le signe deux-points");
        return -1;
    }
    return lu.barres[numero];
}

// One line converted alone, as the player reads it.
int32_t convertirligne(std::string& tab, std::string& abc, etattababc& e) {
    minusculeshorsindications(tab);
    const lecturetexte lu = liretablature({tab});
    e.armature = lu.armature;
    std::size_t debut = 0;
    return ecrireligne(lu, 0, debut, true, abc, e);
}

}  // namespace

int32_t armature2ton(std::string& cle, const std::string& armature) {
    const std::string a = minuscules(sansblancs(armature));
    cle.clear();
    for (const auto& [forme, ton] : tonalites)
        if (a == forme) cle = ton;
    return 0;
}

int32_t compacterlignes(std::string& texte) {
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i)
        if (!(texte[i] == '\n' && i + 1 < texte.size() && texte[i + 1] == '\n')) r += texte[i];
    texte = std::move(r);
    return 0;
}

int32_t codenotetab(std::string& tab, std::string& abc) {
    // No header: the ABC key stays C, accidentals written out.
    etattababc e;
    e.phase = 2;
    return convertirligne(tab, abc, e);
}

int32_t tab2abc(const std::string& mode, const std::string& /*valeur*/, std::string& cheminabc,
                std::string& source, std::string& abc, std::string& ligne) {
    musique.unite = 4;
    etattababc e;
    e.entete = true;
    abc.clear();
    if (mode == "!" && source.find(".tab") == std::string::npos) {
        // The line shown with its indications apart; converted as the player
        // reads it, its own line ends being bar lines.
        ligne = couper(source, LONGUEURTEXTE);
        std::string tab = ligne;
        isolerindications(ligne);
        minusculeshorsindications(ligne);
        demanderquitter(ligne, "codenotetab");
        source.clear();
        if (!ecriturepossibleavecboite(fichierabc)) return -1;
        int32_t r = convertirligne(tab, abc, e);
        // A line that cannot be converted whole writes nothing.
        if (r < 0) {
            abc.clear();
            return -1;
        }
        if (e.phase < 2) {
            ecriture w{e, abc};
            w.completerentete();
        }
        compacterlignes(abc);
        if (!ecrireavecboite(abc, fichierabc)) r = -1;
        return r;
    }
    Lecteur lecteur(source, TAILLETAB);
    if (!lecteur.ouvrir()) {
        demanderquitter(source, enlecture);
        return -1;
    }
    cheminabc = fichierabc;
    if (!ecriturepossibleavecboite(cheminabc)) return -1;
    // The whole text first: a key signature, or a sign after a line end, acts
    // on the notes of earlier lines as the player reads them.
    std::vector<std::string> lignes;
    bool longue = false;
    while (lecteur.lire(ligne, longue) && !longue) {
        minusculeshorsindications(ligne);
        lignes.push_back(ligne);
    }
    if (lecteur.echec) {
        demanderquitter(source, enlecture);
        return -1;
    }
    if (longue) {
        demanderquitter(tropgrande, source);
        return -1;
    }
    const lecturetexte lu = liretablature(lignes);
    e.armature = lu.armature;
    std::string contenu;
    int32_t resultat = 0;
    std::size_t debut = 0;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        ligne = lignes[k];
        demanderquitter("ligne tabla", ligne);
        resultat = ecrireligne(lu, k, debut, k + 1 == lignes.size(), abc, e);
        // A line that cannot be converted whole: the tune is not written.
        if (resultat < 0) {
            abc.clear();
            return -1;
        }
        compacterlignes(abc);
        demanderquitter("ligne tablaabc", abc);
        contenu += abc;
    }
    // A tune that got no music still gets its key.
    if (e.phase == 1) {
        std::string fin;
        ecriture w{e, fin};
        w.completerentete();
        contenu += fin;
    }
    if (!ecrireavecboite(contenu, cheminabc)) return -1;
    return resultat;
}
