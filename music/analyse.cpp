// The tablature parsers: `analysertab` (pitches and durations) and
// `analyserindi`, the reading parse that adds articulations, ornaments, chord
// brackets, indication and measure boxes, the echo, and the playing range.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "musique.h"

int32_t demiton(char c) {
    switch (c) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

namespace {

constexpr int32_t capacite = 2047;  // entries of a list

// A list count as stored in a byte: 0 for none, at most 127, so that a long
// text plays its first 127 notes (a byte count is read as signed).
uint8_t comptesature(int64_t n) { return static_cast<uint8_t>(std::clamp<int64_t>(n, 0, 127)); }

bool barre(char c) { return c == '|' || c == '\r' || c == '\n'; }
bool ouvrante(char c) { return c == '(' || c == '[' || c == '{'; }
bool fermante(char c) { return c == ')' || c == ']' || c == '}'; }

void ajouterborne(std::string& texte, const std::string& ajout) {
    if (texte.size() < LONGUEURTEXTE) texte += ajout.substr(0, LONGUEURTEXTE - texte.size());
}

struct Analyse {
    // What the reading parse adds; off for `analysertab`.
    bool lecture = false;
    // A count only: no indication but the key signature is applied.
    bool comptage = false;
    std::string options;
    int64_t debut = 1, fin = 0;
    bool modemesure = false, optionn = false;

    listenotes* hauteurs = nullptr;
    listedurees* durees = nullptr;
    listemodes* modes = nullptr;
    listemarques* marques = nullptr;
    // For each entry, whether the text wrote it as a rest (none kept when
    // null).
    std::vector<bool>* silences = nullptr;

    // Results.
    int32_t n = 0;
    int32_t barres = 0;
    int64_t ideb = 0, ifin = 0;
    int32_t reponse = 0;
    std::string annonce;
    std::vector<int32_t> finsmesures;  // notes read at each bar line (a count)
    // Boxes (text, caption) of the last pass, shown once the text is read,
    // so that a pass that a key signature starts again shows none.
    std::vector<std::pair<std::string, std::string>> boites;
    // Indications after the range's last note: shown once it has sounded.
    std::vector<std::pair<std::string, std::string>> apres;
    // The count: the measure of the last indication to read (0 for none).
    int32_t mesureindication = 0;
};

// Shows boxes in order; each answer replaces `reponse`, until a No or a
// Cancel: the user stopped there, and that answer holds.
void montrertout(const std::vector<std::pair<std::string, std::string>>& boites, int32_t& reponse) {
    for (const auto& [texte, libelle] : boites) {
        const int32_t r = demander(texte, libelle);
        if (r != 0) reponse = r;
        if (r == 7 || r == 2) return;
    }
}

// One pass over a prepared copy. Returns false when a key-signature
// indication asks for the parse to start again.
bool parcourir(Analyse& a, const std::string& copie, bool relancepossible) {
    listenotes& h = *a.hauteurs;
    listedurees& d = *a.durees;
    a.n = 0;
    a.barres = 0;
    a.ideb = a.debut;
    a.ifin = a.fin;
    a.annonce.clear();
    a.finsmesures.clear();
    a.boites.clear();
    a.apres.clear();
    a.mesureindication = 0;
    if (a.silences) a.silences->clear();
    std::string echomesure;
    if (a.marques) a.marques->fill(0);
    int32_t octave = musique.octa;
    uint32_t dernier = 0;
    uint8_t articulation = 0;
    uint8_t accordouvert = 0;   // bracket waiting for the next note

    auto marquer = [&](int32_t note, uint8_t marque, bool ecraser) {
        if (!a.marques || note < 1) return;
        uint8_t& m = (*a.marques)[note];
        if (!ecraser && (ouvrante(m) || fermante(m))) return;
        m = marque;
    };

    auto montrer = [&](const std::string& texte, const std::string& libelle) { a.boites.push_back({texte, libelle}); };
    // Reading by notes: indications read since the last note. They belong to
    // the next note, or, when none follows, to the last one.
    std::vector<std::pair<std::string, std::string>> enattente;
    auto dansplage = [&](int64_t note) { return note >= a.debut && note <= a.fin; };

    const std::size_t longueur = copie.size();
    std::size_t i = 0;
    while (i < longueur) {
        const char c = copie[i];
        const unsigned char uc = static_cast<unsigned char>(c);
        int64_t compteavant = a.barres;
        bool enmesure = a.modemesure && compteavant >= a.debut - 1 && compteavant <= a.fin;
        std::string echo(1, c);
        bool echovide = false;
        std::size_t suivant = i + 1;

        if (c == 'i') {
            std::string lettre = i + 1 < longueur ? std::string(1, copie[i + 1]) : std::string();
            std::size_t debuttexte = std::min(i + 2, longueur);
            std::size_t deuxpoints = copie.find(':', debuttexte);
            std::size_t fintexte = deuxpoints == std::string::npos ? longueur : deuxpoints;
            std::string texte = copie.substr(debuttexte, fintexte - debuttexte);
            suivant = deuxpoints == std::string::npos ? longueur : deuxpoints + 1;
            std::string libelle;
            if (!a.comptage || lettre == "a") traiterindication(lettre, texte, libelle);
            echovide = true;
            if (lettre == "a" && relancepossible && !musique.arma.empty()) return false;
            if (a.lecture) {
                bool lettrechoisie = lettre.empty() ? !a.options.empty()
                                                    : a.options.find(lettre) != std::string::npos;
                if (lettrechoisie && a.comptage) {
                    // Every indication shows a box but a key signature
                    // without text.
                    if (lettre != "a" || !texte.empty()) a.mesureindication = a.barres + 1;
                } else if (lettrechoisie && a.modemesure) {
                    if (a.barres >= a.debut - 1 && a.barres < a.fin) montrer(texte, libelle);
                } else if (lettrechoisie) {
                    enattente.push_back({texte, libelle});
                }
            }
        } else if (barre(c)) {
            ++a.barres;
            if (a.comptage) a.finsmesures.push_back(a.n);
            octave = musique.octa;
            if (a.modemesure) {
                int64_t compte = a.barres;
                if (compte >= a.debut - 1 && compte <= a.fin) {
                    if (a.debut == 1) a.ideb = 1;
                    else if (compte == a.debut - 1) a.ideb = a.n + 1;
                    if (compte == a.fin) a.ifin = a.n;
                    if (compte >= a.debut) {
                        char tampon[32];
                        std::snprintf(tampon, sizeof tampon, "mesure %lld ", static_cast<long long>(compte));
                        montrer(tampon, echomesure);
                    }
                    echomesure.clear();
                }
            }
            if (enmesure) echovide = true;
        } else if (demiton(c) >= 0 || c == 'p') {
            if (dansplage(static_cast<int64_t>(a.n) + 1))
                for (const auto& [texte, libelle] : enattente) montrer(texte, libelle);
            enattente.clear();
            if (a.n < capacite) {
                ++a.n;
                dernier = static_cast<uint32_t>(musique.dur) * 1000u;
                d[a.n] = static_cast<int32_t>(dernier);
                if (a.silences) a.silences->push_back(c == 'p');
                if (c == 'p') {
                    h[a.n] = 0;
                } else {
                    uint32_t p = static_cast<uint32_t>(demiton(c)) + 12u * static_cast<uint32_t>(octave) +
                                 static_cast<uint32_t>(static_cast<int32_t>(musique.trans));
                    h[a.n] = static_cast<uint8_t>(p);
                }
                if (a.lecture) {
                    (*a.modes)[a.n] = articulation;
                    if (accordouvert) {
                        marquer(a.n, accordouvert, true);
                        accordouvert = 0;
                    }
                }
            }
        } else if (c == '+' || c == '-' || c == '*' || uc == 0xE1) {
            if (a.n >= 1) {
                int32_t pas = c == '+' ? 1 : c == '-' ? -1 : c == '*' ? 2 : -2;
                h[a.n] = static_cast<uint8_t>(h[a.n] + pas);
                // An accidental makes a rest a note.
                if (a.silences) (*a.silences)[static_cast<std::size_t>(a.n - 1)] = false;
            }
        } else if (c == '>') {
            if (octave < 7) ++octave;
        } else if (c == '<') {
            if (octave > 0) --octave;
        } else if (c == 'o') {
            std::string chiffre = i + 1 < longueur ? copie.substr(i + 1, 1) : std::string();
            int32_t v = lirenombreentier(chiffre);
            if (v >= 0 && v <= 8) musique.octa = static_cast<int8_t>(v);
            octave = musique.octa;
            suivant = std::min(i + 2, longueur);
            echo = chiffre;
        } else if (c == 't') {
            int32_t v = lirenombreentier(copie.substr(i + 1, 3));
            int32_t haut = a.lecture ? 239 : 260;
            if (v > 30 && v <= haut) musique.tempo = v;
            std::size_t k = (v >= 10 && v <= 99) ? 2 : v >= 100 ? 3 : 1;
            suivant = std::min(i + 1 + k, longueur);
            echo = "t" + std::to_string(musique.tempo) + " ";
        } else if (c >= '1' && c <= '9') {
            int32_t v = lirenombreentier(copie.substr(i, 2));
            musique.dur = v;
            if (v >= 10 && v <= 99) suivant = std::min(i + 2, longueur);
            echo = std::to_string(v) + " ";
        } else if (c == '.') {
            bool double_ = i + 1 < longueur && copie[i + 1] == '.';
            if (a.n >= 1) {
                dernier = double_ ? dernier * 4u / 7u : dernier * 2u / 3u;
                d[a.n] = static_cast<int32_t>(dernier);
            }
            if (double_) {
                suivant = i + 2;
                echo = ".";
            } else {
                echo = i + 1 < longueur ? copie.substr(i + 1, 1) : std::string();
            }
        } else if (a.lecture && c == 'm') {
            suivant = std::min(i + 2, longueur);
            echovide = true;
            if (i + 1 < longueur) {
                char m = copie[i + 1];
                if (m == 'n') articulation = 0;
                else if (m == 'l') articulation = 1;
                else if (m == 's') articulation = 2;
                else if (m == 't') articulation = 3;
                // An ornament goes on the note before the last one read; read
                // before the second note, it has none and is dropped.
                else if (a.n >= 2) marquer(a.n - 1, static_cast<uint8_t>(m), false);
            }
        } else if (a.lecture && ouvrante(c)) {
            accordouvert = uc;
        } else if (a.lecture && fermante(c)) {
            marquer(a.n, uc, true);
        }

        if (a.lecture && !echovide) {
            if (enmesure) {
                ajouterborne(echomesure, echo);
                ajouterborne(a.annonce, echo);
            } else if (a.optionn && a.n >= a.debut && a.n <= a.fin) {
                ajouterborne(a.annonce, echo);
            }
        }
        i = suivant;
    }
    // After the last note: with it, once it has sounded; a text without notes
    // has them as its first unit.
    if (a.n >= 1 && dansplage(a.n)) a.apres = enattente;
    else if (a.n == 0 && dansplage(1)) a.boites.insert(a.boites.end(), enattente.begin(), enattente.end());
    return true;
}

// Prepares the text and runs the passes, with the restart that a key
// signature met in the text asks for.
void analyser(Analyse& a, const std::string& texte) {
    std::string base = texte.substr(0, std::min(texte.find('\0'), LONGUEURTEXTE));
    base = minuscules(base);
    const int8_t octa0 = musique.octa, trans0 = musique.trans;
    const int32_t dur0 = musique.dur, tempo0 = musique.tempo;
    bool relancepossible = musique.arma.empty();
    for (;;) {
        std::string copie = base;
        if (!musique.arma.empty()) appliquerarmature(base, copie, a.lecture);
        if (parcourir(a, copie, relancepossible)) {
            montrertout(a.boites, a.reponse);
            break;
        }
        // Start again with the key signature from the first note, and with
        // the settings the text found at its start.
        relancepossible = false;
        musique.octa = octa0;
        musique.trans = trans0;
        musique.dur = dur0;
        musique.tempo = tempo0;
    }
}

}  // namespace

int32_t analysertab(const std::string& texte, listenotes& hauteurs, listedurees& durees) {
    std::vector<bool> silences;
    return analysertab(texte, hauteurs, durees, silences);
}

int32_t analysertab(const std::string& texte, listenotes& hauteurs, listedurees& durees,
                    std::vector<bool>& silences) {
    Analyse a;
    a.hauteurs = &hauteurs;
    a.durees = &durees;
    a.silences = &silences;
    analyser(a, texte);
    durees[0] = a.n;
    hauteurs[0] = comptesature(a.n);
    return a.barres & 0xFF;
}

int32_t compterunites(const std::string& texte, std::array<int32_t, 2048>& mesures,
                      int32_t& notes, const std::string& options) {
    const int8_t octa = musique.octa, trans = musique.trans;
    const int32_t dur = musique.dur, tempo = musique.tempo;
    const std::string arma = musique.arma;
    listenotes hauteurs{};
    listedurees durees{};
    listemodes modes{};
    listemarques marques{};
    Analyse a;
    a.lecture = true;
    a.comptage = true;
    a.options = options;
    a.hauteurs = &hauteurs;
    a.durees = &durees;
    a.modes = &modes;
    a.marques = &marques;
    analyser(a, texte);
    musique.octa = octa;
    musique.trans = trans;
    musique.dur = dur;
    musique.tempo = tempo;
    musique.arma = arma;

    // Notes after the last bar line make a last measure; measures after the
    // last note hold nothing to play and end the tablature, unless one holds
    // an indication to read.
    std::vector<int32_t>& fins = a.finsmesures;
    if (a.n > (fins.empty() ? 0 : fins.back())) fins.push_back(a.n);
    std::size_t nombre = 0;
    while (a.n > 0 && nombre < fins.size() && (nombre == 0 || fins[nombre - 1] < a.n)) ++nombre;
    nombre = std::max(nombre, static_cast<std::size_t>(a.mesureindication));
    mesures.fill(0);
    for (std::size_t m = 1; m <= nombre && m < mesures.size(); ++m) mesures[m] = m <= fins.size() ? fins[m - 1] : a.n;
    notes = a.n;
    return static_cast<int32_t>(nombre);
}

int32_t analyserindi(const std::string& texte, const std::string& options, int32_t debut,
                     int32_t fin, std::string& annonce, listenotes& hauteurs,
                     listedurees& durees, listemodes& modes, listemarques& marques) {
    Analyse a;
    a.lecture = true;
    a.options = options;
    a.debut = debut;
    a.fin = fin;
    a.modemesure = options.find('m') != std::string::npos;
    a.optionn = options.find('n') != std::string::npos;
    a.hauteurs = &hauteurs;
    a.durees = &durees;
    a.modes = &modes;
    a.marques = &marques;
    analyser(a, texte);
    annonce = a.annonce;

    int64_t d = a.debut, f = a.fin;
    if (a.modemesure) {
        d = a.ideb;
        f = a.ifin;
        // Measures past the last bar line: the range runs to the last note
        // read, and a start measure that the text never reaches plays nothing.
        if (a.fin > a.barres) f = a.n;
        if (a.debut - 1 > a.barres) d = static_cast<int64_t>(a.n) + 1;
    }
    if (d < 1) d = 1;
    if (f > a.n) f = a.n;
    if (d > f) d = static_cast<int64_t>(a.n) + 1;
    int64_t compte = std::max<int64_t>(f - d + 1, 0);
    if (compte > 0 && d > 1) {
        for (int64_t k = 0; k < compte; ++k) {
            hauteurs[1 + k] = hauteurs[d + k];
            durees[1 + k] = durees[d + k];
            modes[1 + k] = modes[d + k];
            marques[1 + k] = marques[d + k];
        }
    }
    hauteurs[0] = comptesature(compte);
    modes[0] = comptesature(compte);
    marques[0] = comptesature(compte);
    durees[0] = static_cast<int32_t>(compte);
    musique.mesure = a.barres;

    if (a.reponse == 7 || a.reponse == 2) return a.reponse;
    int32_t reponse = jouerannonce(0, options, hauteurs, durees, modes, marques);
    if (reponse != 7 && reponse != 2) montrertout(a.apres, reponse);
    return reponse;
}
