// WAV sound from a file or a memory image: one current sound per process,
// journaled; ALSA PCM in real use, the test backend in test mode.
#include "appareils.h"
#include "interne.h"
#include "plateforme.h"

namespace {

// Says once per run, on the error stream, that the sound output cannot be
// used; the program goes on without sound.
void signalerpanne(const std::string& raison) {
    static bool dit = false;
    if (dit) return;
    dit = true;
    ecrireerreur(verspagecode("impossible d'utiliser la sortie sonore \"" + appareils::nompcm() + "\" : " +
                                  raison + "\n",
                              pagecodeprogramme()));
}

bool jouer(const std::string& image, bool lu, const char* source, const std::string& chemin,
           bool attente) {
    appareils::Infowav info;
    const bool valide = lu && appareils::analyserwav(image, info);
    std::string champs = std::string("\"source\":\"") + source + "\",\"chemin\":" +
                         interne::jsontexte(chemin) + ",\"attente\":" + (attente ? "true" : "false");
    if (!valide) {
        // A new sound cuts the current one even when it cannot play itself.
        if (modeessai())
            appareils::essaisonarreter();
        else
            appareils::alsasonarreter();
        interne::journaliser("son", "\"op\":\"echec\"," + champs);
        return false;
    }
    const std::string description =
        ",\"octets\":" + std::to_string(info.octets) + ",\"fnv\":\"" +
        appareils::hexfnv(appareils::hachagefnv(image.data() + info.debut, info.octets)) +
        "\",\"duree\":" + std::to_string(appareils::dureewavms(info));
    if (modeessai()) {
        interne::journaliser("son", "\"op\":\"jouer\"," + champs + description);
        appareils::essaisonjouer(info, attente);
        return true;
    }
    // Journaled as played only once the device has taken the sound.
    std::string raison;
    appareils::Sortiepcm* sortie = appareils::alsasonouvrir(info, raison);
    if (!sortie) {
        interne::journaliser("son", "\"op\":\"echec\"," + champs + ",\"raison\":" + interne::jsonutf8(raison));
        signalerpanne(raison);
        return false;
    }
    interne::journaliser("son", "\"op\":\"jouer\"," + champs + description);
    appareils::alsasonjouer(sortie, image, info, attente);
    return true;
}

}  // namespace

bool jouerson(const std::string& chemin, bool attente) {
    std::string image;
    const bool lu = lirefichierbinaireentier(chemin, image, appareils::TAILLEMAXWAV);
    return jouer(image, lu, "fichier", chemin, attente);
}

bool jouersonmemoire(const std::string& donnees, bool attente) {
    return jouer(donnees, true, "memoire", "", attente);
}

void arreterson() {
    if (modeessai())
        appareils::essaisonarreter();
    else
        appareils::alsasonarreter();
    interne::journaliser("son", "\"op\":\"arret\"");
}

namespace interne {

void sonfinnormale() {
    appareils::mediatoutfermer();
    if (modeessai())
        appareils::essaisonattendrefin();
    else
        appareils::alsasonattendrefin();
}

void sonfinimmediate() {
    appareils::mediatoutfermer();
    if (modeessai())
        appareils::essaisonarreter();
    else
        appareils::alsasonarreter();
}

}  // namespace interne
