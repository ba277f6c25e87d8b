// The reader's dialogue: page box, then one line box per spoken line.
#include "lecteur.h"

#include "parole.h"
#include "plateforme.h"

#include <algorithm>

namespace {

// Lines handled one after another without any box: past this many the
// settings lines of the document send the reader round in a silent circle.
constexpr int32_t MAXSANSBOITE = 1000;

void dire(const std::string& mot) { parlermots(mot); }

}  // namespace

// The profile must be set before the bank is loaded, because chargerbanque reads the settings file
// only in the reader's profile. The settings are held by reference, so what a settings line
// changes during the reading is seen at once by the loops below.
int32_t lirehautevoix() {
    parole.profil = PROFIL_READALOUD;
    reglages& r = parole.reg;
    banquesonore banque;
    // A missing bank does not stop the reader: chargerbanque still leaves a usable header and
    // silence behind it.
    if (chargerbanque("kit", banque) == BANQUEIMPOSSIBLE)
        afficherboite("impossible de charger la banque sonore", "", BOITE_OKINFO);
    // The sound buffer starts as 8-bit silence with the bank's 44-byte WAV header in front.
    std::string son(TAILLEBANQUE, '\x80');
    std::copy_n(banque.echantillons.begin(), 44, son.begin());

    if (r.isel == 0) {
        std::string texte = "mode clavier";
        if (r.imode < 3)
            parlertexte(texte, banque, son);
        else
            parlerfichiers(texte);
        return 0;
    }
    if (r.isel != 1) return 0;

    std::string listea, listeb;
    lirefichier(listea, "listecha.prv");
    lirefichier(listeb, "listecod.prv");

    // One turn for each page box. The title and the page are built again every time, since a
    // settings line may have changed the file, page or line.
    for (;;) {
        const std::string titre =
            r.ficlec + " page " + std::to_string(r.ipage) + " ligne " + std::to_string(r.iligne);
        if (afficherboite("", titre, BOITE_OUINONANNULER) == REPONSE_ANNULER) return 0;

        std::string page, texteentier;
        lirepage(page, r.ipage, r.ficlec);
        // A page shorter than the size asked is simply taken as far as it goes.
        souschaine(texteentier, page, r.ipos, TAILLEPAGE);

        bool nouvellepage = false;
        int32_t sansboite = 0;
        // Lines below 1 are always empty: starting there only wastes turns.
        for (int64_t n = std::max(r.iligne, 0); n < 20; ++n) {
            // Counts the lines since the last line box; blank lines and lines holding only
            // settings count too.
            if (++sansboite > MAXSANSBOITE) return 0;
            // Stored before the settings are read, because they may replace it and the branch for
            // result 2 takes it back from there.
            r.iligne = static_cast<int32_t>(n);
            std::string ligne;
            lireligne(ligne, r.iligne, texteentier);
            if (ligne.empty()) continue;

            // The spoken copy is transcoded and stripped of its settings, while the box further
            // down shows the line as it was read.
            std::string texte = ligne;
            if (r.ficlec.find(".txt") != std::string::npos) transcoder(listea, listeb, texte);
            std::string reste;
            const int32_t e = lirereglages(texte, reste);
            texte = reste;
            if (e == 2) {
                dire("ligne");
                n = std::max(r.iligne, 0);
            } else if (e == 3) {
                // The new page starts from its first line, and whatever text followed the setting
                // is not spoken.
                r.iligne = 1;
                dire("page");
                nouvellepage = true;
                break;
            } else if (e == 4) {
                dire("fichier");
                nouvellepage = true;
                break;
            }
            if (texte.empty()) continue;

            if (r.imode <= 8)
                parlertexte(texte, banque, son);
            else
                parlerfichiers(texte);

            sansboite = 0;
            const int reponse = afficherboite(ligne, "oui=suivant non=precedent annuler=fin", BOITE_OUINONANNULER);
            if (reponse == REPONSE_ANNULER) {
                // Mode 1 plays from memory and waits, so the closing word is heard before the
                // program ends.
                r.iparle = 1;
                dire("fin");
                return 1;
            }
            if (reponse == REPONSE_NON) {
                n -= 2;
            } else if (r.iparle == 2) {
                arreterson();
            }
        }
        if (!nouvellepage) return 0;
    }
}
