// The parameter commands: the two resets, the choosers (tempo, instrument,
// velocity, voice) and the steppers (transposition, key, degree, repetitions,
// instrument with a test note).
#include <cstdio>

#include "outilmusique.h"
#include "plateforme.h"

namespace {

const char* const legendepas = "oui=augmenter non=diminuer escape=saisie";

// Repeats the stepper box on a value: Yes adds 1, No takes 1 away, then
// `borner` brings it back into range; Cancel ends.
template <typename T, typename Borne>
void pasapas(T& valeur, const char* format, Borne borner) {
    for (;;) {
        char titre[64];
        std::snprintf(titre, sizeof titre, format, static_cast<int>(valeur));
        const int32_t r = demander(legendepas, titre);
        if (r == REPONSE_OUI) valeur = static_cast<T>(valeur + 1);
        else if (r == REPONSE_NON) valeur = static_cast<T>(valeur - 1);
        else return;
        borner(valeur);
    }
}

// Above 11 comes round to 0, below 0 to 11.
void douze(int8_t& v) {
    if (v > 11) v = 0;
    if (v < 0) v = 11;
}

// The tempo, instrument and velocity choosers: at the last name, No and
// Cancel leave the field and still end with the sound.
void choisirvaleur(const std::vector<choix>& noms, int32_t& champ, bool programme) {
    const reponsechoix r = choisir(noms, legendechoix);
    if (r.reponse == REPONSE_OUI) champ = noms[static_cast<std::size_t>(r.indice)].valeur;
    else if (r.indice != static_cast<int32_t>(noms.size()) - 1) return;
    if (programme) changerinstru(musique.instru);
    jouerconfirmation();
}

listenotes notetest{};
listedurees dureetest{};

void jouernotetest() {
    changerinstru(musique.instru);
    jouerliste(basehauteur(), notetest, dureetest);
}

}  // namespace

void pd() {
    initmusique();
    jouerconfirmation();
}

void pm() {
    initmusique();
    std::string texte, reste;
    liremididyna(texte, reste);
    demanderquitter(texte, "param\xe8" "tres courants");
    jouerconfirmation();
}

void pt() {
    choisirvaleur({{"largo", 32}, {"andante", 60}, {"all\xe9" "gro", 120}, {"presto", 240}}, musique.tempo, false);
}

void pi() {
    choisirvaleur({{"piano", 0}, {"guitare", 1}, {"orgue", 16}, {"pizzicatto", 32}}, musique.instru, true);
}

void pvl() {
    choisirvaleur({{"pianissimo", 95}, {"fort\xe9", 111}, {"fortissimo", 126}}, musique.vol, false);
}

void pvo() {
    const std::vector<choix> noms = {
        {"voix 1 basse", 0}, {"voix 2 t\xe9" "nor", 1}, {"voix 3 alto", 2}, {"voix 4 soprano", 3}};
    const reponsechoix r = choisir(noms, legendechoix, "oui=saisie non=annuler=quitter");
    if (r.reponse != REPONSE_OUI) return;
    musique.voix = static_cast<int8_t>(noms[static_cast<std::size_t>(r.indice)].valeur);
    musique.canal = noms[static_cast<std::size_t>(r.indice)].valeur;
    jouerconfirmation();
}

void ptr() {
    pasapas(musique.trans, "transposition courante %d", douze);
    jouerconfirmation();
}

void ht() {
    musique.arma.clear();
    pasapas(musique.ton, "ton courant %d", douze);
    hg();
    ha();
}

void hd() {
    musique.arma.clear();
    pasapas(musique.deg, "degr\xe9" " courant %d", [](int8_t& v) {
        if (v > 7) v = 1;
        if (v < 1) v = 7;
    });
    jouerconfirmation();
}

void hrep() {
    pasapas(musique.rep, "r\xe9" "p\xe9" "tition courante %d", [](int32_t& v) {
        if (v > 11 || v < 0) v = 0;
    });
    jouerconfirmation();
}

void pb() {
    notetest.fill(0);
    dureetest.fill(0);
    analysertab("o3 c", notetest, dureetest);
    // Yes stops at 127 and No at 0.
    for (;;) {
        char titre[64];
        std::snprintf(titre, sizeof titre, "instrument courant %d", static_cast<int>(musique.instru));
        const int32_t r = demander(legendepas, titre);
        if (r == REPONSE_OUI) {
            if (musique.instru < 127) ++musique.instru;
        } else if (r == REPONSE_NON) {
            if (musique.instru > 0) --musique.instru;
        } else {
            break;
        }
        jouernotetest();
    }
    jouernotetest();
    jouerconfirmation();
}
