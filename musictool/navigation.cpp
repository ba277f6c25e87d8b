// The measure navigation and reading-option commands ("ojt", "ojp", "ojm",
// "op", "os", "oia" to "oip").
#include "outilmusique.h"
#include "plateforme.h"

namespace {

const char* const fichiertab = "\\konet\\prv.tab";
const char* const dictionnaire = "\\konet\\mididyna.dic";

// `jouertabcourante` with `indi` set for the play only.
void joueravec(const std::string& options) {
    const std::string indi = musique.indi;
    musique.indi = options;
    jouertabcourante();
    musique.indi = indi;
}

void op() {
    if (musique.mesuredeb > 1) --musique.mesuredeb;
    jouertabcourante();
    jouerconfirmation();
}

void os() {
    if (musique.mesuredeb < INT32_MAX) ++musique.mesuredeb;
    jouertabcourante();
    jouerconfirmation();
}

void ojt() {
    std::string texte;
    lirebloc(texte, 1, musique.fictab);
    jouertab(texte);
    jouerconfirmation();
}

void ojm() {
    joueravec(" ");
    jouerconfirmation();
}

// A tablature from the clipboard: No plays it and keeps it as the current
// tablature and its file; Yes only plays it.
void ojp() {
    std::string texte;
    lirepressepapier(texte);
    if (texte.empty()) {
        afficherboite("impossible de lire le presse papier", "", BOITE_OKINFO);
        jouerconfirmation();
        return;
    }
    const int32_t reponse =
        demander(texte, "oui=jouer presse papier non=jouer et sauvegarder escape = quitter");
    bool ecrit = true;
    if (reponse == REPONSE_NON) {
        musique.tabcourante = couper(texte, LONGUEURTEXTE);
        ecrit = ecrireavecboite(musique.tabcourante, fichiertab);
        musique.mesuredeb = 1;
        joueravec("");
    } else if (reponse == REPONSE_OUI) {
        const std::string tabcourante = musique.tabcourante;
        musique.tabcourante = couper(texte, LONGUEURTEXTE);
        musique.mesuredeb = 1;
        joueravec("");
        musique.tabcourante = tabcourante;
    }
    // A file that could not be saved was said: no confirmation.
    if (ecrit) jouerconfirmation();
}

// The translations of the bracketed words of the current tablature become
// the current information and its file; the tablature stays as it is. When
// nothing is translated (no word found, or a dictionary that cannot be
// read), the information and its file stay as they were. False when the
// file could not be written.
bool traduire() {
    if (musique.tabcourante.find_first_of("[{") == std::string::npos) return true;
    std::string copie = musique.tabcourante;
    std::string cles, traductions;
    traduiretab(copie, cles, traductions, dictionnaire);
    const std::string traduit = couper(minuscules(traductions), LONGUEURTEXTE);
    bool ecrit = true;
    if (!traduit.empty()) {
        musique.info = traduit;
        ecrit = ecrireavecboite(traduit, "\\konet\\prvinfo.tab");
    }
    demanderquitter(traduit, "Traduction avec le dictionnaire \\konet\\mididyna.dic");
    return ecrit;
}

struct Option {
    const char* nom;
    char lettre;
    const char* texte;
};

const Option options[] = {
    {"oia", 'a', "ajouter la lecture de l'armature"},
    {"oic", 'c', "ajouter la lecture des conseils"},
    {"oid", 'd', "ajouter la lecture des doigt\xe9s"},
    {"oih", 'h', "ajouter la lecture de l'harmonie"},
    {"oim", 'm', "ajouter la lecture des mesures"},
    {"oin", 'n', "ajouter la lecture des notes"},
    {"oip", 'p', "ajouter la lecture des paroles"},
};

void choisiroption(const Option& o) {
    const int32_t reponse = demander(o.texte, "oui non annuler=pas d'indication");
    if (reponse == REPONSE_ANNULER) {
        musique.indi.clear();
        return;
    }
    if (reponse != REPONSE_OUI) return;
    // A letter is added once, and never past the field's width.
    if (musique.indi.find(o.lettre) == std::string::npos && musique.indi.size() < LONGUEURCOURTE)
        musique.indi += o.lettre;
    if (o.lettre == 'h' && !traduire()) return;
    jouerconfirmation();
}

}  // namespace

int32_t executernavigation(const std::string& nom) {
    if (nom == "op") op();
    else if (nom == "os") os();
    else if (nom == "ojt") ojt();
    else if (nom == "ojm") ojm();
    else if (nom == "ojp") ojp();
    for (const Option& o : options)
        if (nom == o.nom) choisiroption(o);
    return 0;
}
