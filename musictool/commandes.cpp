// The "@" command dispatcher: a parameter's box, the command table, and the
// help boxes for a name that is no command.
#include "outilmusique.h"
#include "plateforme.h"

namespace {

// A command takes no argument and returns nothing, so the value typed with it is not passed on.
struct Commande {
    const char* nom;
    void (*executer)();
};

// Compared whole, case ignored, in this order.
const Commande commandes[] = {
    {"en", en},   {"er", er},   {"ste", ste}, {"sta", sta}, {"pd", pd},   {"pm", pm},
    {"pt", pt},   {"pi", pi},   {"pvl", pvl}, {"pvo", pvo}, {"ptr", ptr}, {"pb", pb},
    {"hj", hj},   {"ht", ht},   {"hd", hd},   {"hg", hg},   {"ha", ha},   {"hc", hc},
    {"hre", hre}, {"hry", hry}, {"hp", hp},   {"hja", hja}, {"hrep", hrep},
    {"pat", pat}, {"pac", pac}, {"pam", pam},
};

// These names have no function of their own here; the lower-case name itself goes to
// executernavigation.
const char* const navigation[] = {"ojt", "ojp", "ojm", "op",  "os",  "oia",
                                  "oic", "oid", "oih", "oim", "oin", "oip"};

}  // namespace

const char* const legendechoix = "oui=saisie non=suivant annuler=quitter";

void jouerconfirmation() { jouerson("\\konet\\edition.wav", true); }

// Voice 2 with a transposition of 3 gives 27. For the chromatic scale hj leaves the transposition
// out, having used it to pick the starting note.
int32_t basehauteur() { return 12 * musique.voix + musique.trans; }

// Offers the names one by one until an answer other than No. Without `boucle`, No on the last name
// also ends it and returns that index, which hc tests for. Check `reponse` before using `indice`:
// an empty list gives -1.
reponsechoix choisir(const std::vector<choix>& noms, const char* legende, const char* dernierelegende,
                     bool boucle) {
    const int32_t nombre = static_cast<int32_t>(noms.size());
    for (int32_t i = 0; nombre > 0; i = (i + 1) % nombre) {
        const bool dernier = i == nombre - 1;
        const int32_t r = demander(dernier && dernierelegende ? dernierelegende : legende,
                                   noms[static_cast<std::size_t>(i)].nom);
        if (r != REPONSE_NON || (dernier && !boucle)) return {i, r};
    }
    return {-1, REPONSE_ANNULER};
}

int32_t executercommande(const std::string& nom, const std::string& valeur, const std::string& texte,
                         std::string& reste) {
    (void)texte;
    (void)reste;
    // Tested before the tables, so a name holding "=" is only shown with its value and runs
    // nothing.
    if (nom.find('=') != std::string::npos) {
        demanderquitter(valeur, nom);
        return 0;
    }
    // Only the typed name is lowered, so entries in both tables must be lower case to match.
    const std::string n = minuscules(nom);
    for (const Commande& c : commandes)
        if (n == c.nom) {
            c.executer();
            return 0;
        }
    for (const char* c : navigation)
        if (n == c) {
            executernavigation(n);
            return 0;
        }
    // An unknown name is shown as typed, followed by the help boxes; the result is 0 here too, so
    // the caller cannot tell it from success.
    demanderquitter(nom, "la commande @ n'existe pas");
    demanderquitter("@p suivi de b d i m t v ou vo", "liste des commandes pour choisir un parametre");
    demanderquitter("@suivi de deg ins oct rep tem ton tra voi vol puis du signe = puis d'une valeur",
                    "modifie un param\xe8" "tre MIDI");
    demanderquitter("@h suivi de a c g j r rep", "liste des commande pour l'harmonie");
    return 0;
}
