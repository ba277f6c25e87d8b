// Link records ("\x9C" name "#" start "~" end, then "!" and a target), and
// media files played whole, as a stretch or stretch by stretch with a
// pause/restart/stop dialogue.
#include "outils.h"
#include "parole.h"
#include "plateforme.h"

#include <algorithm>
#include <climits>

namespace {

// First byte of a record. lirehref writes it, lirelien searches for it, and jouermciindex puts it
// in front of a name to build a search key.
constexpr char OUVERTURE = '\x9C';

// Lengths are returned as 32-bit results; a larger one is held at the limit instead of turning
// negative.
int32_t longueur(const std::string& s) {
    return static_cast<int32_t>(std::min<std::size_t>(s.size(), INT32_MAX));
}

// A position as a record holds it: the decimal number at `debut`.
uint32_t position(const std::string& texte, std::size_t debut) {
    // The number reader stops at the first character that is not a digit, so the "~" or "!" after
    // a position needs no cutting. Values above 2147483647 are held there.
    return static_cast<uint32_t>(lirenombreentier(texte, debut));
}

void boite(const char* texte) { afficherboite(texte, "", BOITE_OK); }

// Plays from `debut` to `fin`, or the whole file when both are 0.
int32_t jouer(int32_t appareil, uint32_t debut, uint32_t fin, bool attente) {
    if (debut == 0 && fin == 0) return mediajouer(appareil, attente);
    return mediajouerplage(appareil, debut, fin, attente);
}

// Opens the device of the file's type and, for the sequencer, asks its port;
// the boxes of a failure. The device, or 0 with the error code in `erreur`.
int32_t ouvrir(const std::string& chemin, int32_t& erreur) {
    const char* type = "";  // neither: the media layer refuses the type
    // The extension is looked for anywhere in the path, with case respected, and ".mid" wins when
    // both are present.
    if (chemin.find(".mid") != std::string::npos)
        type = "sequencer";
    else if (chemin.find(".wav") != std::string::npos)
        type = "waveaudio";
    erreur = 0;
    const int32_t appareil = mediaouvrir(type, chemin, &erreur);
    if (appareil == 0) {
        // The callers return this code as their result, so a failure reported without a code must
        // not look like success.
        if (erreur == 0) erreur = 1;
        boite("erreur mci");
        return 0;
    }
    if (std::string(type) == "sequencer" && mediaport(appareil, &erreur) < 0) {
        // The caller receives 0 instead of the device and could not close it, so it is closed
        // here.
        mediafermer(appareil);
        if (erreur == 0) erreur = 1;
        boite("port midi introuvable");
        return 0;
    }
    return appareil;
}

// Closes the device and hands the error back, so that a caller can return this call directly; the
// device must not be used afterwards.
int32_t echeclecture(int32_t appareil, int32_t erreur) {
    mediafermer(appareil);
    boite("lecture du fichier mci impossible");
    return erreur;
}

// Plays without waiting, then pause, restart or stop as the user answers.
int32_t dialogue(int32_t appareil, uint32_t debut, uint32_t fin) {
    // Each turn of the outer loop starts the playing from `debut`; the inner loop only asks
    // questions while the sound runs. Every way out closes the device, so callers must not close
    // it again.
    for (;;) {
        const int32_t erreur = jouer(appareil, debut, fin, false);
        if (erreur != 0) return echeclecture(appareil, erreur);
        bool rejouer = false;
        while (!rejouer) {
            const int reponse = afficherboite("OUI pour PAUSE, NON pour RECOMMENCER au d\xe9" "but, ANNULER pour STOP",
                                              "Pause, retour au d\xe9" "but ou arr\xea" "t du canal sonore",
                                              BOITE_OUINONANNULER);
            if (reponse == REPONSE_OUI) {
                mediapause(appareil);
                const int suite = afficherboite("oui=continuer non=d\xe9" "but esc=pause", "", BOITE_OUINONANNULER);
                if (suite == REPONSE_OUI) {
                    mediareprendre(appareil);
                    // Back to the first question, without starting the sound again.
                    continue;
                }
                // Cancel in the pause box stops for good, while "non" goes on to the rewind below,
                // as it does in the first box.
                if (suite != REPONSE_NON) break;
            } else if (reponse != REPONSE_NON) {
                break;
            }
            mediarevenir(appareil);
            rejouer = true;
        }
        // Reached without a restart only through the breaks above, which mean stop.
        if (!rejouer) {
            mediafermer(appareil);
            return 0;
        }
    }
}

}  // namespace

// Turns the first HTML link of the text into a record added to `liens`, and keeps in `texte` only
// what follows it, so repeated calls gather the links one by one. For example <a
// href="b.wav">son</a> adds the name son, positions 0 and 0, and the target b.wav. When a piece is
// missing, both strings stay unchanged and the result is 0.
int32_t lirehref(std::string& texte, std::string& liens) {
    const std::string source = outilsparole::jusquanul(texte);
    const std::string ouvrant = "<a href=\"";
    const std::size_t a = source.find(ouvrant);
    if (a == std::string::npos) return 0;
    const std::size_t debutcible = a + ouvrant.size();
    const std::size_t fincible = source.find("\">", debutcible);
    if (fincible == std::string::npos) return 0;
    const std::size_t debutnom = fincible + 2;
    const std::size_t finnom = source.find("</a>", debutnom);
    if (finnom == std::string::npos) return 0;
    const std::string cible = source.substr(debutcible, fincible - debutcible);
    const std::string nom = source.substr(debutnom, finnom - debutnom);
    texte = source.substr(finnom + 4);
    // Positions 0 and 0 stand for the whole file, as `jouer` reads them.
    liens = outilsparole::jusquanul(liens) + OUVERTURE + nom + "#0~0!" + cible;
    return longueur(liens);
}

// Reads the next record and moves the text past it. The result tells whether another opening mark
// follows, not whether this record was read: the last record fills its fields and still gives 0.
int32_t lirelien(std::string& texte, std::string& nom, uint32_t& debut, uint32_t& fin) {
    std::string source = outilsparole::jusquanul(texte);
    const std::size_t ouverture = source.find(OUVERTURE);
    if (ouverture == std::string::npos) return 0;
    source = source.substr(ouverture + 1);
    // The text moves past the opening mark before the rest is checked, so an incomplete record is
    // not met again on the next call.
    texte = source;
    const std::size_t diese = source.find('#');
    if (diese == std::string::npos) return 0;
    nom = source.substr(0, diese);
    debut = position(source, diese + 1);
    const std::size_t tilde = source.find('~');
    if (tilde == std::string::npos) return 0;
    fin = position(source, tilde + 1);
    // The text now starts with the digits of the end position, followed by "!" and the target,
    // which the caller can still cut out.
    texte = source.substr(tilde + 1);
    return texte.find(OUVERTURE) != std::string::npos ? 1 : 0;
}

// Finds the positions of a key that carries its own marks, the opening byte in front and "#"
// behind. The outputs are cleared first, but a record without "~" gives 0 with the name and start
// already filled, so the result must be tested.
int32_t chercherlien(const std::string& cle, const std::string& index, std::string& nom, uint32_t& debut,
                     uint32_t& fin) {
    nom.clear();
    debut = 0;
    fin = 0;
    const std::string source = outilsparole::jusquanul(index);
    const std::string cherche = outilsparole::jusquanul(cle);
    // A key the index does not hold finds nothing.
    const std::size_t ou = source.find(cherche);
    if (ou == std::string::npos) return 0;
    // Skips the key's first character. The bound matters for an empty key in an empty index: the
    // search gives 0, and a start of 1 would make substr throw.
    const std::string reste = source.substr(ou + 1 > source.size() ? source.size() : ou + 1);
    const std::size_t diese = reste.find('#');
    if (diese == std::string::npos) return 0;
    // Drops the mark at each end of the key; a key of fewer than two characters has no name.
    nom = cherche.size() >= 2 ? cherche.substr(1, cherche.size() - 2) : std::string();
    debut = position(reste, diese + 1);
    const std::size_t tilde = reste.find('~');
    if (tilde == std::string::npos) return 0;
    fin = position(reste, tilde + 1);
    return 1;
}

// Cuts out the piece between a mark and the one that follows it in listeind. If that list were
// "#~!", cutting "ab#12~34" at "#" would give the piece "12" and leave "~34". Without the mark,
// the piece is empty and the text unchanged.
int32_t couperlien(std::string& texte, char marque, std::string& morceau) {
    const std::string source = outilsparole::jusquanul(texte);
    const std::size_t ou = source.find(marque);
    if (ou == std::string::npos) {
        morceau.clear();
        return 0;
    }
    const std::string suite = source.substr(ou + 1);
    const std::string& marques = parole.reg.listeind;
    const std::size_t rang = marques.find(marque);
    // A mark outside the list has no closing partner: the piece is all that follows, and the text
    // stays whole.
    if (rang == std::string::npos) {
        morceau = suite;
        return longueur(morceau);
    }
    if (rang + 1 >= marques.size()) {
        // The end mark: what follows is left in the text.
        texte = suite;
        morceau.clear();
        return 0;
    }
    const std::size_t prochaine = suite.find(marques[rang + 1]);
    if (prochaine == std::string::npos) {
        // Without the next mark, the piece takes everything and nothing is left to cut.
        texte.clear();
        morceau = suite;
    } else {
        // The next mark stays at the head of the text, so that a following call can cut at it.
        texte = suite.substr(prochaine);
        morceau = suite.substr(0, prochaine);
    }
    return longueur(morceau);
}

// Mode 2 plays to the end and returns, 1 and 3 open the dialogue, and any other mode only opens
// and closes the file, which still reports one that cannot be opened.
int32_t jouermci(const std::string& chemin, uint32_t debut, uint32_t fin, int32_t mode) {
    int32_t erreur = 0;
    const int32_t appareil = ouvrir(chemin, erreur);
    // `ouvrir` has already shown its box and left no device open.
    if (appareil == 0) return erreur;
    if (mode == 2) {
        erreur = jouer(appareil, debut, fin, true);
        if (erreur != 0) return echeclecture(appareil, erreur);
        mediafermer(appareil);
        return 0;
    }
    if (mode == 1 || mode == 3) return dialogue(appareil, debut, fin);
    mediafermer(appareil);
    return 0;
}

int32_t jouermciindex(const std::string& noms, const std::string& chemin, const std::string& index,
                      uint32_t avance, uint32_t recul, int32_t mode) {
    int32_t erreur = 0;
    const int32_t appareil = ouvrir(chemin, erreur);
    if (appareil == 0) return erreur;
    // The dialogue plays the whole file here; the names and the index serve mode 2 only.
    if (mode == 1 || mode == 3) return dialogue(appareil, 0, 0);
    if (mode == 2) {
        std::string nom;
        // The added blank closes the last name.
        for (const char c : outilsparole::jusquanul(noms) + " ") {
            if (c != ' ') {
                nom += c;
                continue;
            }
            // An empty name, or one the index does not hold, plays nothing.
            std::string trouve;
            uint32_t de = 0, a = 0;
            // The marks on both sides make the name match whole: "in" does not find the record of
            // "intro".
            if (!nom.empty() && chercherlien(std::string(1, OUVERTURE) + nom + "#", index, trouve, de, a) == 1) {
                // The stretch is narrowed at both ends: positions 100 and 200 with avance 10 and
                // recul 20 play from 110 to 180. The sum is made in 64 bits and capped, and the
                // end stops at 0, so neither wraps around.
                const uint64_t debut = std::min<uint64_t>(uint64_t{de} + avance, UINT32_MAX);
                const uint32_t fin = a > recul ? a - recul : 0;
                erreur = mediajouerplage(appareil, static_cast<uint32_t>(debut), fin, true);
                // The first stretch that fails ends the whole list, since the device is closed
                // with it.
                if (erreur != 0) return echeclecture(appareil, erreur);
            }
            nom.clear();
        }
    }
    mediafermer(appareil);
    return 0;
}

// "!" opens the target, "?" only shows it, and any other action does nothing. The result is 0 in
// all cases; failures are told to the user through boxes.
int32_t activerlien(const std::string& action, const std::string& cible) {
    if (action == "!") {
        if (cible.find(".wav") != std::string::npos || cible.find(".mid") != std::string::npos) {
            // Media files are played whole, with the pause and restart dialogue.
            jouermci(cible, 0, 0, 1);
        } else {
            const std::string commande = "start " + cible;
            // A link starts no program: only documents open.
            const int32_t resultat = estprogramme(cible) ? 0 : ouvrirdocument(cible);
            // Results up to 32 mean failure, as with ShellExecute, so the 0 given for a program
            // shows the same box as a document that did not open.
            if (resultat <= 32) afficherboite(commande, "impossible d'executer la commande", BOITE_OKINFO);
        }
    } else if (action == "?") {
        afficherboite("analyse ?", cible, BOITE_OUINONANNULER);
    }
    return 0;
}
