// The clipboard reader and the commands that take a note or rhythm motif
// from the clipboard, start the prompt programs or the outside player, or
// only sound the confirmation.
#include "outilmusique.h"
#include "plateforme.h"

namespace {
// Clipboard text kept, so that the text and its line end fit in 2047.
constexpr std::size_t LONGUEURPRESSEPAPIER = 2046;
}  // namespace

void lirepressepapier(std::string& texte) {
    if (!pressepapiersouvrir()) {
        jouerson("erreur.wav", true);
        return;
    }
    std::string lu;
    const bool present = pressepapierslire(lu);
    // Closed before the box: other programs are locked out while it is open.
    pressepapiersfermer();
    if (!present) return;
    texte = couper(lu.substr(0, lu.find('\0')), LONGUEURPRESSEPAPIER) + "\n";
    demander(texte, "presse papier");
}

namespace {

const char* const invite = "\\konet\\entrez_u.wav";

// The clipboard motif and the user's answer to taking it.
int32_t proposermotif(std::string& motif, const char* legende) {
    motif.clear();
    lirepressepapier(motif);
    return demander(legende, "presse papier courant : " + motif);
}

}  // namespace

void en() {
    std::string motif;
    if (proposermotif(motif, "oui=saisir le motif de note non ou escape = annuler") == REPONSE_OUI) {
        musique.info = couper(motif, LONGUEURTEXTE);
        listenotes hauteurs{};
        listedurees durees{};
        analysertab(motif, hauteurs, durees);
        jouerliste(basehauteur(), hauteurs, durees);
    }
    jouerconfirmation();
}

void er() {
    std::string motif;
    if (proposermotif(motif, "oui=saisir le motif rythmique non ou escape = annuler") == REPONSE_OUI) {
        listenotes hauteurs{};
        analysertab(motif, hauteurs, musique.rythme);
        jouerliste(basehauteur(), hauteurs, musique.rythme);
        // A short motif lasts for the following commands: 21 copies in all,
        // as many whole ones as the text holds.
        if (motif.size() < 100) {
            std::string suite;
            for (int i = 0; i < 21 && suite.size() + motif.size() <= LONGUEURTEXTE; ++i) suite += motif;
            analysertab(suite, hauteurs, musique.rythme);
        }
    }
    jouerconfirmation();
}

void ste() {
    jouerson(invite, true);
    lancerprogramme("textentry.exe");
}

void sta() {
    jouerson(invite, true);
    lancerprogramme("tabentry.exe");
}

void pat() { jouerconfirmation(); }

void pac() { jouerconfirmation(); }

void pam() {
    lancerprogramme("tuneplay");
    jouerconfirmation();
}
