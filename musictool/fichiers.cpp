// The file arguments of sorvane: programs are started, ".mid" and ".wav"
// files played with pause, resume and stop in boxes, ".tab" files offered for
// playing. A handled argument is emptied.
// And the replacing write of the files the commands keep, whose failure a
// box says.
#include "outilmusique.h"
#include "plateforme.h"

namespace {

bool contient(const std::string& texte, const char* motif) { return texte.find(motif) != std::string::npos; }

bool finit(const std::string& texte, const char* fin) {
    const std::string f = fin;
    return texte.size() >= f.size() && minuscules(texte.substr(texte.size() - f.size())) == f;
}

// A program: the first word names a ".exe", ".com" or ".bat" file (any case)
// and the argument is no address. Other text, a tablature holding "BAT" among
// others, is never run.
bool programme(const std::string& argument) {
    if (contient(argument, "://")) return false;
    const std::vector<std::string> mots = decouperlignecommande(argument);
    if (mots.empty()) return false;
    return finit(mots[0], ".exe") || finit(mots[0], ".com") || finit(mots[0], ".bat");
}

}  // namespace

namespace {

// The result of a replacing write, its failure said in a box.
bool direecriture(int resultat, const std::string& chemin) {
    if (resultat == ECRITURE_FAITE) return true;
    demanderquitter(chemin, resultat == ECRITURE_NONOUVERTE ? "impossible d'ouvrir le fichier en \xe9" "criture"
                                                            : "impossible d'\xe9" "crire le fichier");
    return false;
}

}  // namespace

bool ecrireavecboite(const std::string& texte, const std::string& chemin) {
    return direecriture(remplacerfichier(chemin, texte), chemin);
}

bool ecriturepossibleavecboite(const std::string& chemin) { return direecriture(ecriturepossible(chemin), chemin); }

int32_t jouermidmci(const std::string& chemin) {
    int32_t erreur = 0;
    const int32_t appareil = mediaouvrir("sequencer", chemin, &erreur);
    if (appareil == 0) {
        afficherboite("erreur mcimidi", "", BOITE_OK);
        return erreur;
    }
    mediaport(appareil, &erreur);
    if (erreur != 0) {
        mediafermer(appareil);
        afficherboite("port midi introuvable", "", BOITE_OK);
        return erreur;
    }
    for (;;) {
        erreur = mediajouer(appareil, false);
        if (erreur != 0) {
            mediafermer(appareil);
            afficherboite("lecture du fichier midi impossible", "", BOITE_OK);
            return erreur;
        }
        // Boxes until the user restarts from the beginning or stops.
        bool recommencer = false;
        while (!recommencer) {
            const int32_t r = demander("OUI pour PAUSE, NON pour RECOMMENCER au d\xe9" "but, ANNULER pour STOP",
                                       "Pause, retour au d\xe9" "but ou arr\xea" "t du canal sonore");
            if (r == REPONSE_OUI) {
                mediapause(appareil);
                const int32_t s = demander("oui=continuer non=d\xe9" "but esc=pause", "");
                if (s == REPONSE_OUI) {
                    mediareprendre(appareil);
                    continue;
                }
                if (s != REPONSE_NON) break;
            } else if (r != REPONSE_NON) {
                break;
            }
            mediarevenir(appareil);
            recommencer = true;
        }
        if (!recommencer) {
            mediafermer(appareil);
            return 0;
        }
    }
}

int32_t jouerwavmci(const std::string& chemin) {
    std::string fichier = chemin;
    if (!contient(fichier, ".wav") && !contient(fichier, ".WAV")) fichier += ".wav";
    const int32_t appareil = mediaouvrir("waveaudio", fichier);
    if (appareil == 0) return 1;
    if (mediajouer(appareil, false) != 0) {
        mediafermer(appareil);
        return 1;
    }
    for (;;) {
        const int32_t r = demander("oui=pause non=continuer esc=terminer", "");
        if (r == REPONSE_OUI) {
            mediapause(appareil);
        } else if (r == REPONSE_NON) {
            mediareprendre(appareil);
        } else {
            mediafermer(appareil);
            return 0;
        }
    }
}

int32_t executerfichier(std::string& argument) {
    if (programme(argument)) {
        if (minuscules(argument) == "ferlanc.exe") argument = "c:\\rq8\\tirlune\\ferlanc.exe";
        lancerprogramme(argument);
        demanderquitter("commande :", argument);
    } else if (contient(argument, ".mid") || contient(argument, ".MID")) {
        fermermidi();
        if (minuscules(argument) == "prv.mid") argument = "c:\\rq8\\tirlune\\prv.mid";
        jouermidmci(argument);
    } else if (contient(argument, ".wav") || contient(argument, ".WAV")) {
        const char premier = argument[0];
        if (premier == '@' || premier == '#' || premier == '$') {
            // The sound's path in a buffer of its own.
            const std::string reste = argument.substr(1);
            jouerson(premier == '$' ? "\\rq8\\wav\\" + reste : reste, true);
        } else {
            jouerwavmci(argument);
        }
    } else if (contient(argument, ".tab") || contient(argument, ".TAB")) {
        if (minuscules(argument) == "prv.tab") argument = "c:\\konet\\prv.tab";
        std::string texte;
        lirebloc(texte, 1, argument);
        if (demander("oui=jouer", texte) == REPONSE_OUI) jouertab(texte);
    } else {
        return 0;
    }
    argument.clear();
    return 0;
}
