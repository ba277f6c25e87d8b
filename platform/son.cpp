// WAV sound from a file or a memory image: one current sound per process,
// journaled; ALSA PCM in real use, the test backend in test mode.
#include "appareils.h"
#include "interne.h"
#include "plateforme.h"

namespace {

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
    champs += ",\"octets\":" + std::to_string(info.octets) + ",\"fnv\":\"" +
              appareils::hexfnv(appareils::hachagefnv(image.data() + info.debut, info.octets)) +
              "\",\"duree\":" + std::to_string(appareils::dureewavms(info));
    interne::journaliser("son", "\"op\":\"jouer\"," + champs);
    if (modeessai()) {
        appareils::essaisonjouer(info, attente);
        return true;
    }
    return appareils::alsasonjouer(image, info, attente);
}

}  // namespace

bool jouerson(const std::string& chemin, bool attente) {
    std::string image;
    const bool lu = lirefichierbinaire(chemin, image);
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
