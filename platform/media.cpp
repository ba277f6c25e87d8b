// Media players of ".mid" files ("sequencer") and ".wav" files ("waveaudio"):
// device numbers, the journal, and the dispatch to the real or test backend.
#include <map>
#include <memory>

#include "appareils.h"
#include "interne.h"
#include "plateforme.h"

namespace {

using appareils::Appareilmedia;

// Keeps the open media players in a map under the numbers given to callers, and turns calls on a
// number into calls on a player. Opening reads and parses the whole file, so later operations work
// from memory. The other calls look the number up, act through the ALSA backend or, in test mode,
// only pretend to, and journal the outcome. The map owns the players, so a pointer obtained from
// it is good until that device is closed.
struct Etatmedia {
    std::map<int32_t, std::unique_ptr<Appareilmedia>> appareils;
    int32_t prochain = 1;
};

Etatmedia& etat() {
    static Etatmedia* e = new Etatmedia;  // never destroyed: players stop through the exit hooks
    return *e;
}

// Only the first text is folded to lower case, so the second must be given in lower case. Both
// must end together: "Sequencer" matches "sequencer", "seq" does not.
bool memetexte(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return i == a.size() && !b[i];
}

// The extra fields are appended as they are, so they must begin with a comma. An unknown device is
// journaled with an empty type and path.
void journal(const char* op, int32_t numero, const Appareilmedia* a, const std::string& suite) {
    interne::journaliser(
        "media", std::string("\"op\":\"") + op + "\",\"type\":" +
                     interne::jsontexte(a ? a->type : "") + ",\"chemin\":" +
                     interne::jsontexte(a ? a->chemin : "") + ",\"appareil\":" +
                     std::to_string(numero) + suite);
}

Appareilmedia* trouver(int32_t numero) {
    auto it = etat().appareils.find(numero);
    return it == etat().appareils.end() ? nullptr : it->second.get();
}

// Journals an operation on a device and returns its result.
int32_t operation(const char* op, int32_t numero, int32_t (*reel)(Appareilmedia&),
                  const std::string& suite = "") {
    Appareilmedia* a = trouver(numero);
    int32_t resultat = appareils::MEDIA_APPAREIL_INCONNU;
    // An unknown number never reaches the backend, and test mode reports success without calling
    // it.
    if (a) resultat = modeessai() ? 0 : reel(*a);
    journal(op, numero, a, suite + ",\"resultat\":" + std::to_string(resultat));
    return resultat;
}

}  // namespace

int32_t mediaouvrir(const std::string& type, const std::string& chemin, int32_t* erreurmedia) {
    auto a = std::make_unique<Appareilmedia>();
    a->chemin = chemin;
    a->type = type;
    int32_t erreur = 0;
    if (memetexte(type, "sequencer")) {
        a->type = "sequencer";
        a->sequenceur = true;
    } else if (memetexte(type, "waveaudio")) {
        a->type = "waveaudio";
    } else {
        erreur = appareils::MEDIA_TYPE_INCONNU;
    }
    // The size limit depends on the type, so the type must be settled first. A read that fails is
    // reported as a file not found.
    if (erreur == 0 &&
        !lirefichierbinaireentier(chemin, a->image,
                                  a->sequenceur ? appareils::TAILLEMAXMIDI : appareils::TAILLEMAXWAV))
        erreur = appareils::MEDIA_FICHIER_INTROUVABLE;
    if (erreur == 0) {
        a->lisible = a->sequenceur ? appareils::analysersmf(a->image, a->evenements, a->dureeus)
                                   : appareils::analyserwav(a->image, a->wav);
        // The test backend plays nothing and takes any file that exists.
        if (!a->lisible && !modeessai()) erreur = appareils::MEDIA_FICHIER_INVALIDE;
    }
    // Stays 0 on failure, so 0 tells the caller that nothing was opened; device numbers start at
    // 1.
    int32_t numero = 0;
    if (erreur == 0) {
        Etatmedia& e = etat();
        numero = e.prochain;
        if (e.prochain < INT32_MAX) ++e.prochain;
        a->numero = numero;
    }
    // Journaled before the move below, which leaves this pointer null.
    journal("ouvrir", numero, a.get(), ",\"resultat\":" + std::to_string(erreur));
    if (numero > 0) etat().appareils[numero] = std::move(a);
    if (erreurmedia) *erreurmedia = erreur;
    return numero;
}

// Only a sequencer has a port: 0 when a MIDI output exists. In the other cases the result is -1
// and the error code tells why.
int32_t mediaport(int32_t appareil, int32_t* erreurmedia) {
    Appareilmedia* a = trouver(appareil);
    int32_t port = -1;
    int32_t erreur = appareils::MEDIA_APPAREIL_INCONNU;
    if (a && !a->sequenceur) {
        erreur = appareils::MEDIA_NON_DISPONIBLE;  // a sequencer's status item
    } else if (a) {
        // The sequencer plays on the first MIDI output device.
        erreur = midinombre() > 0 ? 0 : appareils::MEDIA_SANS_SORTIE_MIDI;
        if (erreur == 0) port = 0;
    }
    journal("port", appareil, a, ",\"resultat\":" + std::to_string(port) + ",\"erreur\":" +
                                     std::to_string(erreur));
    if (erreurmedia) *erreurmedia = erreur;
    return port;
}

int32_t mediajouer(int32_t appareil, bool attente) {
    Appareilmedia* a = trouver(appareil);
    int32_t resultat = appareils::MEDIA_APPAREIL_INCONNU;
    if (a) {
        a->finus = UINT64_MAX;  // to the end of the file
        resultat = modeessai() ? 0 : appareils::alsamediajouer(*a);
    }
    // Journaled as the play starts, before a wait for its end.
    journal("jouer", appareil, a,
            std::string(",\"attente\":") + (attente ? "true" : "false") + ",\"resultat\":" +
                std::to_string(resultat));
    if (resultat == 0 && attente) {
        if (modeessai())
            appareils::essaimediaattendre(*a);
        else
            appareils::alsamediaattendre(*a);
    }
    return resultat;
}

int32_t mediajouerplage(int32_t appareil, uint32_t debutms, uint32_t finms, bool attente) {
    Appareilmedia* a = trouver(appareil);
    int32_t resultat = appareils::MEDIA_APPAREIL_INCONNU;
    // Widened before multiplying: in 32 bits the product would overflow from 4294968 ms, about 72
    // minutes.
    const uint64_t debutus = uint64_t{debutms} * 1000u;
    if (a) {
        // A stretch that ends before it starts, or starts past the end of a
        // file whose length is known, cannot be played.
        resultat = 0;
        // Both limits are inclusive. In a file of 5000 ms, a start at 5000 is accepted and one at
        // 5001 refused; 3000 to 2000 is refused too. An unparsed file, which test mode allows, has
        // no known length, so only the order of the two positions is checked.
        if (debutms > finms || (a->lisible && debutus > appareils::dureemediaus(*a)))
            resultat = appareils::MEDIA_HORS_LIMITES;
    }
    // A result of 0 also proves that the device was found, so the pointer can be used here.
    if (resultat == 0) {
        a->finus = uint64_t{finms} * 1000u;
        if (!modeessai()) resultat = appareils::alsamediajouerdepuis(*a, debutus);
    }
    journal("jouer", appareil, a,
            ",\"de\":" + std::to_string(debutms) + ",\"a\":" + std::to_string(finms) +
                ",\"attente\":" + (attente ? "true" : "false") + ",\"resultat\":" +
                std::to_string(resultat));
    if (resultat == 0 && attente) {
        if (modeessai())
            appareils::essaimediaattendre(*a, debutus);
        else
            appareils::alsamediaattendre(*a);
    }
    return resultat;
}

int32_t mediapause(int32_t appareil) {
    return operation("pause", appareil, appareils::alsamediapause);
}

int32_t mediareprendre(int32_t appareil) {
    return operation("reprendre", appareil, appareils::alsamediareprendre);
}

int32_t mediarevenir(int32_t appareil) {
    return operation("revenir", appareil, appareils::alsamediarevenir);
}

int32_t mediafermer(int32_t appareil) {
    // The backend's close returns nothing; this wrapper gives it the signature that operation
    // expects.
    const int32_t resultat = operation("fermer", appareil, [](Appareilmedia& a) {
        appareils::alsamediafermer(a);
        return int32_t{0};
    });
    // Erased after the operation, whose journal record still reads the player's type and path.
    // Erasing an unknown number does nothing.
    etat().appareils.erase(appareil);
    return resultat;
}

std::string mediatexteerreur(int32_t code) {
    switch (code) {
        case 0: return "pas d'erreur";
        case appareils::MEDIA_APPAREIL_INCONNU: return "identificateur de peripherique non valide";
        case appareils::MEDIA_TYPE_INCONNU: return "type de peripherique inconnu";
        case appareils::MEDIA_FICHIER_INTROUVABLE: return "fichier introuvable";
        case appareils::MEDIA_FICHIER_INVALIDE: return "fichier illisible ou de format inconnu";
        case appareils::MEDIA_NON_DISPONIBLE: return "fonction non disponible pour ce peripherique";
        case appareils::MEDIA_SANS_SORTIE_MIDI: return "aucune sortie MIDI disponible";
        case appareils::MEDIA_SORTIE_AUDIO: return "sortie audio indisponible";
        case appareils::MEDIA_HORS_LIMITES: return "position hors des limites du fichier";
        default: return "erreur media inconnue";
    }
}

namespace appareils {

// 0 also stands for a file that could not be parsed, so callers test lisible before they rely on
// the length.
uint64_t dureemediaus(const Appareilmedia& a) {
    if (!a.lisible) return 0;
    return a.sequenceur ? a.dureeus : dureewavms(a.wav) * 1000u;
}

// Playing threads are stopped and joined before the players go, since destroying a joinable
// std::thread ends the program. The number counter is not reset.
void mediatoutfermer() {
    Etatmedia& e = etat();
    if (!modeessai())
        for (auto& [numero, a] : e.appareils) alsamediafermer(*a);
    e.appareils.clear();
}

}  // namespace appareils
