// The harmony commands: scales, the scale played from a degree, chords,
// inversions, cadences, the chord of thirds, rhythm motifs, and the copy of
// the harmony information.
#include <algorithm>
#include <cstdio>

#include "outilmusique.h"
#include "plateforme.h"

namespace {

const char* const fichierinfo = "\\konet\\prvinfo.tab";
const char* const legendeaccord = "oui=saisie  non=suivant annuler=quitter";

// Repeats a play `rep` + 1 times.
void repeter(int32_t base, const listenotes& hauteurs) {
    for (int64_t i = 0; i <= static_cast<int64_t>(musique.rep); ++i) jouerliste(base, hauteurs, musique.rythme);
}

// ---------------------------------------------------------------- notes of a scale text

// One note of a text: its octave marks, letter and accidentals, [debut, fin).
struct Notetexte {
    std::size_t debut, fin;
    int32_t octave;  // the octave its letter is read in
};

bool alteration(unsigned char c) { return c == '+' || c == '-' || c == '*' || c == '0' || c == 0xE1; }
bool lettre(char c) { return c >= 'a' && c <= 'g'; }

// The notes of the scale part of a text (before a scale's name, which follows
// it), from the octave its "o" mark sets (3 without one).
std::vector<Notetexte> notesdutexte(const std::string& texte) {
    const std::string t = texte.substr(0, texte.find("gamme"));
    std::vector<Notetexte> notes;
    int32_t octave = 3;
    std::size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == 'o' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9') {
            octave = t[i + 1] - '0';
            i += 2;
        } else if (c == '<' || c == '>' || lettre(c)) {
            const std::size_t debut = i;
            for (; i < t.size() && (t[i] == '<' || t[i] == '>' || t[i] == ' '); ++i) {
                if (t[i] == '>') ++octave;
                if (t[i] == '<') --octave;
            }
            if (i < t.size() && lettre(t[i])) {
                ++i;
                while (i < t.size() && alteration(static_cast<unsigned char>(t[i]))) ++i;
                notes.push_back({debut, i, octave});
            }
        } else {
            ++i;
        }
    }
    return notes;
}

// The text of one note without the octave marks and blanks before its letter.
std::string nomnote(const std::string& texte, const Notetexte& note) {
    std::string nom = texte.substr(note.debut, note.fin - note.debut);
    nom.erase(0, nom.find_first_not_of("<> "));
    return nom;
}

// `nombre` notes of the text from note `premiere` (1-based), with the blanks
// that follow them as the table spaces them, behind the octave mark of the
// first one, so that the part sounds where it stands in the text; empty when
// it starts outside.
std::string partiedutexte(const std::string& texte, int64_t premiere, int64_t nombre) {
    const std::vector<Notetexte> notes = notesdutexte(texte);
    const int64_t n = static_cast<int64_t>(notes.size());
    if (premiere < 1 || premiere > n) return "";
    const Notetexte& premierenote = notes[static_cast<std::size_t>(premiere - 1)];
    const int64_t suivante = premiere - 1 + nombre;
    const std::size_t fin = suivante < n ? notes[static_cast<std::size_t>(suivante)].debut : notes.back().fin;
    // An octave that no "o" mark can name (a text of the user's) keeps its
    // marks as they stand.
    if (premierenote.octave < 0 || premierenote.octave > 8) return texte.substr(premierenote.debut, fin - premierenote.debut);
    return "o" + std::to_string(premierenote.octave) + " " + nomnote(texte, premierenote) +
           texte.substr(premierenote.fin, fin - premierenote.fin);
}

// The pitch of a note of a text: its letter in its octave, with its
// accidentals (a natural changes nothing), in 8 bits.
uint8_t hauteurnote(const std::string& texte, const Notetexte& note) {
    const std::string nom = nomnote(texte, note);
    int32_t h = 12 * note.octave + demiton(nom[0]);
    for (std::size_t k = 1; k < nom.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(nom[k]);
        h += c == '+' ? 1 : c == '-' ? -1 : c == '*' ? 2 : c == 0xE1 ? -2 : 0;
    }
    return static_cast<uint8_t>(h);
}

// Notes `indices` (1-based) of a text, written as tablature from the octave
// of the first: its "o" mark, then each name on two characters behind the
// octave marks that lead to it. With `prolonger` (a scale) the text goes on
// by octaves past either end, as the chords take it; otherwise notes outside
// it are left out.
std::string ecrirenotes(const std::string& texte, const std::vector<int32_t>& indices, bool prolonger) {
    const std::vector<Notetexte> notes = notesdutexte(texte);
    const int64_t n = static_cast<int64_t>(notes.size());
    // The scale's pitches, for the steps past its ends (a scale has far fewer
    // notes than a list's count can hold).
    listenotes hauteurs{};
    prolonger = prolonger && n >= 1 && n <= 127;
    if (prolonger) {
        hauteurs[0] = static_cast<uint8_t>(n);
        for (int64_t k = 0; k < n; ++k)
            hauteurs[static_cast<std::size_t>(k + 1)] = hauteurnote(texte, notes[static_cast<std::size_t>(k)]);
    }
    std::string resultat;
    int32_t octave = 0;
    for (const int32_t indice : indices) {
        int64_t k = indice;
        int32_t octaves = 0;
        if (prolonger && (k < 1 || k > n)) k = placerdanslagamme(hauteurs, indice, octaves);
        if (k < 1 || k > n) continue;
        const Notetexte& note = notes[static_cast<std::size_t>(k - 1)];
        const int32_t sonoctave = note.octave + octaves;
        if (resultat.empty()) {
            // The notation names octaves 0 to 8.
            octave = std::clamp(sonoctave, 0, 8);
            resultat = "o" + std::to_string(octave) + " ";
        }
        for (; octave < sonoctave; ++octave) resultat += '>';
        for (; octave > sonoctave; --octave) resultat += '<';
        std::string nom = nomnote(texte, note);
        if (nom.size() < 2) nom += ' ';
        resultat += nom;
    }
    return resultat;
}

// `nombre` notes of a scale text from note `premiere`: as the text spaces
// them while they lie in it; a part that reaches past either end goes on by
// octaves.
std::string partiedelagamme(const std::string& texte, int64_t premiere, int64_t nombre) {
    const int64_t n = static_cast<int64_t>(notesdutexte(texte).size());
    if (premiere >= 1 && premiere + nombre - 1 <= n) return partiedutexte(texte, premiere, nombre);
    std::vector<int32_t> indices;
    for (int64_t k = premiere; k < premiere + nombre; ++k) indices.push_back(static_cast<int32_t>(k));
    return ecrirenotes(texte, indices, true);
}

// ---------------------------------------------------------------- chord texts

// A chord as tablature written from `octave`, which becomes the octave its
// text ends in.
std::string ecrireaccord(const listenotes& accord, int32_t& octave) {
    const int8_t garde = musique.octa;
    musique.octa = static_cast<int8_t>(octave);
    std::string texte;
    ecriretab(accord, texte);
    musique.octa = garde;
    const int32_t n = static_cast<int8_t>(accord[0]);
    if (n >= 1) octave = static_cast<int8_t>(accord[static_cast<std::size_t>(n)]) / 12;
    return texte;
}

// The octave mark of a chord's first note, so that the text reads back as
// the notes whatever octave an earlier play left.
std::string marqueoctave(const listenotes& accord, int32_t& octave) {
    octave = static_cast<int8_t>(accord[1]) / 12;
    return "o" + std::to_string(octave) + " ";
}

std::string texteaccord(const listenotes& accord) {
    if (static_cast<int8_t>(accord[0]) < 1) return "";
    int32_t octave = 0;
    std::string marque = marqueoctave(accord, octave);
    return marque + ecrireaccord(accord, octave);
}

std::string entete(const char* format, const std::string& fin) {
    char texte[160];
    std::snprintf(texte, sizeof texte, format, static_cast<int>(musique.voix) + 1, static_cast<int>(musique.ton),
                  static_cast<int>(musique.deg), static_cast<int>(musique.trans));
    return texte + fin;
}

// The chord chooser of ha and hre: names with their degree steps.
struct Accordnomme {
    const char* nom;
    std::vector<uint8_t> pas;
};

void choisiraccord(const std::vector<Accordnomme>& accords) {
    std::vector<choix> noms;
    for (const auto& a : accords) noms.push_back({a.nom, 0});
    const reponsechoix r = choisir(noms, legendeaccord);
    if (r.reponse != REPONSE_OUI) return;
    const Accordnomme& a = accords[static_cast<std::size_t>(r.indice)];
    listenotes pas{};
    pas[0] = static_cast<uint8_t>(a.pas.size());
    for (std::size_t i = 0; i < a.pas.size(); ++i) pas[i + 1] = a.pas[i];
    construireaccord(0, musique.deg, musique.gamme, pas, musique.accord);
    demanderquitter(entete("voix %d ton %d degr\xe9 %d transposition de %d demi tons ", a.nom),
                    texteaccord(musique.accord));
    jouerliste(basehauteur(), musique.accord, musique.rythme);
    jouerconfirmation();
}

}  // namespace

void hg() {
    struct Gamme {
        const char* nom;
        int32_t (*texte)(std::string&);
    };
    static const Gamme gammes[] = {
        {"gamme majeure", gammemajeure},
        {"gamme mineure m\xe9lodique", gammemelodique},
        {"gamme mineure harmonique", gammeharmonique},
        {"gamme mineure naturelle", gammenaturelle},
        {"gamme par ton", gammeparton},
        {"gamme blues mineure", gammebluesmineure},
        {"gamme blues majeure", gammebluesmajeure},
        {"gamme chromatique", nullptr},
    };
    std::vector<choix> noms;
    for (const auto& g : gammes) noms.push_back({g.nom, 0});
    const reponsechoix r = choisir(noms, legendechoix, nullptr, true);
    if (r.reponse != REPONSE_OUI) return;
    const Gamme& g = gammes[static_cast<std::size_t>(r.indice)];
    std::string texte;
    if (g.texte) g.texte(texte);
    else texte = "o3 c c+d d+e f f+g g+a a+b >cc+d d+e f f+g g+a a+b >c";
    musique.info = couper(texte + " " + g.nom, LONGUEURTEXTE);
    const bool ecrit = ecrireavecboite(texte + "\n", fichierinfo);
    musique.octa = 3;
    // The scale's own note values, so that a rhythm chosen earlier stays;
    // its own accidentals, whatever key signature an earlier text left.
    listedurees durees{};
    const std::string arma = musique.arma;
    musique.arma.clear();
    analysertab(texte, musique.gamme, durees);
    musique.arma = arma;
    if (parole.reg.iparle != 0) jouerliste(basehauteur(), musique.gamme, durees);
    // A file that could not be written was said: no confirmation.
    if (ecrit) jouerconfirmation();
}

void hj() {
    if (musique.info.empty()) {
        afficherboite("choisissez une gamme en utilisant l'item Gamme du menu Harm", "gamme vide", BOITE_OKINFO);
        hg();
    }
    musique.octa = 3;
    musique.arma.clear();
    const std::string& info = musique.info;
    const bool chromatique = info.find("chroma") != std::string::npos;
    const bool gamme = info.find("gamme") != std::string::npos;
    const int64_t deg = musique.deg;
    std::string partie;
    // A scale's part goes on by octaves past either end; another text is cut
    // as it stands.
    const auto couperpartie = gamme ? partiedelagamme : partiedutexte;
    if (chromatique) partie = couperpartie(info, static_cast<int64_t>(musique.trans) + 1, 13);
    else if (info.find("ton") != std::string::npos) partie = couperpartie(info, deg, 7);
    else if (info.find("blues") != std::string::npos) partie = couperpartie(info, deg, 12);
    else if (gamme) partie = partiedelagamme(info, deg, 8);
    else partie = info;
    partie += "\n";

    listenotes montee{}, descente{};
    listedurees durees{};
    analysertab(partie, montee, durees);
    const int32_t n = std::max<int32_t>(static_cast<int8_t>(montee[0]), 0);
    descente[0] = static_cast<uint8_t>(n);
    for (int32_t k = 1; k <= n; ++k) descente[static_cast<std::size_t>(k)] = montee[static_cast<std::size_t>(n + 1 - k)];

    std::string titre;
    if (chromatique) {
        char t[96];
        std::snprintf(t, sizeof t, "voix %d gamme chromatique transpos\xe9" "e de %d demi tons",
                      static_cast<int>(musique.voix) + 1, static_cast<int>(musique.trans));
        titre = t;
    } else {
        const std::size_t nom = info.find("gamme");
        titre = entete("voix %d ton %d degr\xe9 %d transposition de %d demi tons ",
                       nom == std::string::npos ? std::string() : info.substr(nom));
    }
    demanderquitter(partie, titre);

    const int32_t base = chromatique ? 12 * musique.voix : basehauteur();
    for (;;) {
        const int32_t r = demander("oui=ascendante non=descendante annuler=quitter", "jouer");
        if (r == REPONSE_OUI) repeter(base, montee);
        else if (r == REPONSE_NON) repeter(base, descente);
        else break;
    }
    if (ecrireavecboite(partie, fichierinfo)) jouerconfirmation();
}

void ha() {
    choisiraccord({{"triade", {1, 3, 5}},
                   {"accord de septi\xe8me", {1, 3, 5, 7}},
                   {"accord de neuvi\xe8me", {1, 3, 5, 7, 9}},
                   {"accord de onzi\xe8me", {1, 3, 5, 7, 9, 11}},
                   {"accord de treizi\xe8me", {1, 3, 5, 7, 9, 11, 13}}});
}

void hre() {
    musique.arma.clear();
    choisiraccord({{"fondamental", {1, 3, 5}},
                   {"quarte et sixte", {5, 8, 10}},
                   {"tierce et sixte", {3, 5, 8}},
                   {"septi\xe8me a la basse", {7, 8, 10, 12}},
                   {"neuvi\xe8me a la basse", {9, 10, 12, 14, 15}}});
}

void hc() {
    struct Cadence {
        const char* nom;
        std::vector<int32_t> degres;
    };
    static const std::vector<Cadence> cadences = {
        {"cadence parfaite", {5, 1}}, {"cadence 2 5 1", {2, 5, 1}}, {"cadence 6 2 5 1", {6, 2, 5, 1}}};
    std::vector<choix> noms;
    for (const auto& c : cadences) noms.push_back({c.nom, 0});
    const reponsechoix r = choisir(noms, legendeaccord);
    if (r.reponse == REPONSE_OUI) {
        const listenotes pas = [] {
            listenotes p{};
            p[0] = 4;
            p[1] = 1, p[2] = 3, p[3] = 5, p[4] = 7;
            return p;
        }();
        const std::vector<int32_t>& degres = cadences[static_cast<std::size_t>(r.indice)].degres;
        int32_t octave = 0;
        std::string info;
        for (std::size_t i = 0; i < degres.size(); ++i) {
            construireaccord(0, degres[i], musique.gamme, pas, musique.accord);
            if (i == 0) info = marqueoctave(musique.accord, octave);
            info += "ih" + std::to_string(degres[i]) + ":" + ecrireaccord(musique.accord, octave);
            if (i + 1 < degres.size()) jouerliste(basehauteur(), musique.accord, musique.rythme);
        }
        musique.info = couper(info, LONGUEURTEXTE);
    } else if (!(r.reponse == REPONSE_NON && r.indice == static_cast<int32_t>(cadences.size()) - 1)) {
        return;
    }
    jouerliste(basehauteur(), musique.accord, musique.rythme);
    const bool ecrit = ecrireavecboite(musique.info, fichierinfo);
    demanderquitter("", musique.info);
    if (ecrit) jouerconfirmation();
}

void hja() {
    musique.arma.clear();
    // Every other note from the degree, up to the thirteenth, each with the
    // octave marks of the notes it skips; a scale goes on by octaves past
    // either end.
    std::vector<int32_t> indices;
    for (int32_t k = musique.deg; k <= musique.deg + 12; k += 2) indices.push_back(k);
    const std::string tierces =
        ecrirenotes(musique.info, indices, musique.info.find("gamme") != std::string::npos);
    const bool ecrit = ecrireavecboite(tierces, fichierinfo);
    demanderquitter(entete("voix %d ton %d degr\xe9 %d transposition de %d demi tons", ""), tierces);

    listenotes intervalles{};
    std::string texte;
    calculerintervalles(musique.accord, intervalles, texte);
    for (;;) {
        const int32_t r = demander("oui=arp\xe9ger non=plaquer annuler=quitter", "jouer");
        if (r == REPONSE_OUI) {
            repeter(basehauteur(), musique.accord);
        } else if (r == REPONSE_NON) {
            for (int64_t i = 0; i <= static_cast<int64_t>(musique.rep); ++i)
                plaqueraccord(musique.accord[1], intervalles, musique.rythme);
        } else {
            break;
        }
    }
    if (ecrit) jouerconfirmation();
}

void hry() {
    struct Motif {
        const char* nom;
        const char* motif;
    };
    static const Motif motifs[] = {
        {"motif noire", "4cccc"},
        {"motif blanche noire noire", "2c4cc"},
        {"rythme=motif noire point\xe9" "e croche", "4c.8c4c.8c"},
        {"motif noire croche", "4c8c4c8c"},
        {"motif croche noire croche triolet de noire", "8c4c8c6ccc"},
    };
    std::vector<choix> noms;
    for (const auto& m : motifs) noms.push_back({m.nom, 0});
    const reponsechoix r = choisir(noms, legendechoix, nullptr, true);
    if (r.reponse != REPONSE_OUI) return;
    const std::string motif = motifs[r.indice].motif;
    listenotes hauteurs{};
    analysertab(motif, hauteurs, musique.rythme);
    jouerliste(basehauteur(), hauteurs, musique.rythme);
    std::string suite;
    for (int i = 0; i < 101; ++i) suite += motif;
    analysertab(suite, hauteurs, musique.rythme);
    jouerconfirmation();
}

void hp() {
    std::string texte;
    lirebloc(texte, 1, fichierinfo);
    // Nothing to copy (no text, or blanks and line ends only): the clipboard
    // is left as it is.
    if (std::all_of(texte.begin(), texte.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
        demanderquitter("aucune information", "information courante");
        jouerconfirmation();
        return;
    }
    demanderquitter(texte, "information courante");
    const int32_t r = demander("oui=copier non=annuler=quitter",
                               "voulez vous copier dans le presse papier l'information courante");
    // On Yes the information shown replaces what the clipboard held; the
    // clipboard is closed before any box.
    if (r == REPONSE_OUI) {
        bool copie = false, plein = false;
        if (pressepapiersouvrir()) {
            std::string contenu;
            plein = pressepapierslire(contenu) && !contenu.empty();
            copie = pressepapiersecrire(texte);
            pressepapiersfermer();
        }
        if (plein) demander("Le presse papier n'est pas vide", "");
        if (!copie) {
            afficherboite("impossible d'\xe9" "crire dans le presse papier", "", BOITE_OK);
            return;
        }
    }
    jouerconfirmation();
}
