// The settings command line: a checked settings assignment announced aloud,
// or a program or document to start.
#include "cles.h"
#include "outils.h"
#include "parole.h"
#include "plateforme.h"

#include <vector>

namespace {

char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool blanc(char c) { return c == ' ' || c == '\t'; }

// The line less the line end that closes it.
std::string sansfindeligne(const std::string& ligne) {
    std::size_t fin = ligne.size();
    while (fin > 0 && (ligne[fin - 1] == '\n' || ligne[fin - 1] == '\r')) --fin;
    return ligne.substr(0, fin);
}

struct nomvaleur {
    int32_t valeur;
    const char* nom;
};

// What a number key accepts and says: the word said before any value, the
// accepted values with their names (or, with no names, a range said by no
// word), and the value that replaces any other, said by no word.
struct verification {
    int32_t reglages::*champ;
    const char* prefixe;
    std::vector<nomvaleur> noms;
    int32_t minimum, maximum;
    int32_t defaut;
};

const std::vector<verification>& verifications() {
    static const std::vector<verification> v = {
        {&reglages::isel, nullptr, {{0, "clavier"}, {1, "fichier"}, {2, "sortie dos"}}, 0, 0, 0},
        {&reglages::imode,
         "mode",
         {{0, "texte"},
          {1, "chiffre texte"},
          {2, "dictee"},
          {4, "formule"},
          {5, "caracter"},
          {6, "symbole"},
          {7, "wav"},
          {8, "wav rubrique"}},
         0, 0, 1},
        {&reglages::ivoix, nullptr, {}, 36, 60, 38},
        {&reglages::iparle, nullptr, {{0, "mode muet"}, {1, "mode_asy"}, {2, "mode_syn"}}, 0, 0, 1},
        {&reglages::ilang, nullptr, {{0, "francais"}, {4, "musique"}, {6, "mathemat"}}, 0, 0, 0},
    };
    return v;
}

const verification* verificationde(int32_t reglages::*champ) {
    for (const auto& v : verifications())
        if (v.champ == champ) return &v;
    return nullptr;
}

// Stores the value, or the default when it is not accepted, then says the
// words of the value.
void appliquer(const verification& v, int32_t valeur) {
    reglages& r = parole.reg;
    const char* nom = nullptr;
    bool accepte = v.noms.empty() && valeur >= v.minimum && valeur <= v.maximum;
    for (const auto& n : v.noms) {
        if (n.valeur == valeur) {
            accepte = true;
            nom = n.nom;
        }
    }
    r.*(v.champ) = accepte ? valeur : v.defaut;
    if (v.prefixe) parlermots(v.prefixe);
    if (nom) parlermots(nom);
}

}  // namespace

bool estprogramme(const std::string& ligne) {
    const std::string texte = sansfindeligne(ligne);
    if (texte.find("://") != std::string::npos) return false;
    std::size_t debut = 0;
    while (debut < texte.size() && blanc(texte[debut])) ++debut;
    std::size_t fin = debut;
    while (fin < texte.size() && !blanc(texte[fin])) ++fin;
    if (fin - debut < 5) return false;  // a name before its ending
    std::string fins;
    for (std::size_t i = fin - 4; i < fin; ++i) fins += minuscule(texte[i]);
    return fins == ".exe" || fins == ".com" || fins == ".bat";
}

int32_t executerligne(const std::string& ligne) {
    using namespace clesreglages;
    reglages& r = parole.reg;
    const std::string source = outilsparole::jusquanul(ligne);

    for (const auto& c : chemins) {
        const std::size_t debut = valeur(source, c.cle);
        if (debut == std::string::npos) continue;
        // The whole rest of the line, line ends included.
        fixerchamp(r.*(c.champ), source.substr(debut));
        return c.code;
    }

    if (estprogramme(source)) {
        lancerprogramme(sansfindeligne(source));
        return 1;
    }
    for (const char* fin : {".wri", ".doc", ".txt", ".mid", ".wav"}) {
        if (source.find(fin) != std::string::npos) {
            ouvrirdocument(sansfindeligne(source));
            return 1;
        }
    }

    int32_t resultat = 0;
    for (const auto& c : nombres) {
        const std::size_t debut = valeur(source, c.cle);
        if (debut == std::string::npos) continue;
        if (const verification* v = verificationde(c.champ)) appliquer(*v, lirenombreentier(source, debut));
        if (c.champ == &reglages::ilang) choisirvoix(r.ilang);
        resultat = 1;
    }
    for (const auto& c : positions) {
        const std::size_t debut = valeur(source, c.cle);
        if (debut == std::string::npos) continue;
        r.*(c.champ) = lirenombreentier(source, debut);
        resultat = c.code;
    }
    return resultat;
}
