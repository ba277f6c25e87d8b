// Playing the current tablature for the "@o" commands: on the device that
// "\konet\midiinit.dev" names, as a plain range, by measures with the
// navigation boxes, or unit by unit with announcements.
#include <cstdio>

#include "musique.h"
#include "plateforme.h"

namespace {

const char* const fichierappareil = "\\konet\\midiinit.dev";

// Element m of `mesures`; 0 outside the table.
int32_t finmesure(int64_t m) {
    if (m < 0 || m >= static_cast<int64_t>(musique.mesures.size())) return 0;
    return musique.mesures[static_cast<std::size_t>(m)];
}

// What a parse reads and changes, so that every unit is read from the same
// start (a value or octave found further on would otherwise change an earlier
// measure played again).
struct Depart {
    int8_t octa, trans;
    int32_t dur, tempo;
    std::string arma;

    Depart()
        : octa(musique.octa), trans(musique.trans), dur(musique.dur), tempo(musique.tempo),
          arma(musique.arma) {}
    void remettre() const {
        musique.octa = octa;
        musique.trans = trans;
        musique.dur = dur;
        musique.tempo = tempo;
        musique.arma = arma;
    }
};

int32_t jouerplage(const std::string& options, int32_t debut, int32_t fin) {
    listenotes hauteurs{};
    listedurees durees{};
    listemodes modes{};
    listemarques marques{};
    std::string annonce;
    return analyserindi(musique.tabcourante, options, debut, fin, annonce, hauteurs, durees, modes,
                        marques);
}

// Measure by measure: the tablature ends after its last measure; a measure
// without notes plays nothing and the walk goes on past it.
void naviguer() {
    int32_t notes = 0;
    const int32_t derniere = compterunites(musique.tabcourante, musique.mesures, notes);
    const Depart depart;
    for (;;) {
        const int64_t m = musique.mesuredeb;
        char texte[128];
        std::snprintf(texte, sizeof texte, "mesure %d : jouer depuis la note %d jusqu'a la note %d",
                      musique.mesuredeb, finmesure(m - 1) + 1, finmesure(m));
        const int32_t reponse = demander(texte, "oui=suivant non=pr\xe9" "c\xe9" "dent annuler=fin");
        if (reponse == REPONSE_ANNULER) return;
        depart.remettre();
        jouerplage("", finmesure(m - 1) + 1, finmesure(m));
        if (reponse == REPONSE_OUI) {
            if (musique.mesuredeb < INT32_MAX) ++musique.mesuredeb;
        } else if (musique.mesuredeb > 1) {
            --musique.mesuredeb;
        }
        if (musique.mesuredeb == 1 || musique.mesuredeb <= derniere) continue;
        if (demander("fin de la tablature", "oui=d\xe9" "but annuler=quitter") != REPONSE_OUI) return;
        musique.mesuredeb = 1;
    }
}

// Unit by unit: measures with the option "m", else notes. No goes back one
// unit, Cancel stops.
void jouerunites() {
    int32_t notes = 0;
    const int32_t mesures = compterunites(musique.tabcourante, musique.mesures, notes, musique.indi);
    const int32_t dernier = musique.indi.find('m') != std::string::npos ? mesures : notes;
    const Depart depart;
    const std::string options = musique.indi;
    for (int32_t u = 1; u == 1 || u <= dernier;) {
        depart.remettre();
        const int32_t reponse = jouerplage(options, u, u);
        if (reponse == REPONSE_ANNULER) return;
        if (reponse == REPONSE_NON) {
            if (u > 1) --u;
        } else {
            ++u;
        }
    }
}

}  // namespace

int32_t jouertabcourante() {
    std::string texte;
    lirebloc(texte, 1, fichierappareil);
    if (texte.empty()) {
        demanderquitter("pour choisir un midi mapper disponible dans votre environnement, utilisez la "
                        "commande devprobe, puis placez la valeur d'un midi mapper dans un fichier "
                        "midiinit.dev, dans la rubrique courante",
                        "le midi mapper 0 est utilis\xe9");
        musique.mapper = 0;
    } else {
        musique.mapper = lirenombreentier(texte);
    }
    ouvrirmidi();
    if (musique.polyphonie == 0) {
        demanderquitter("", "votre environnement ne supporte pas ce midi mapper");
        return 0;
    }
    if (musique.indi.empty()) {
        jouerplage("", musique.mesuredeb, musique.mesurefin);
    } else if (musique.indi == " ") {
        naviguer();
    } else {
        jouerunites();
    }
    return 0;
}
