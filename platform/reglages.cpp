// Settings of the platform layer, read from the environment once.
#include "interne.h"
#include "plateforme.h"

#include <cstdlib>

namespace interne {

namespace {

// Builds the layer's settings from environment variables, keeps them in one static object filled
// on first use, and hands out references to it. A re-read assigns into that same object, so
// references already held show the new values. The root comes from the first non-empty of three
// variables, with /tmp/oreille as the last resort.
Reglagesplateforme lireenvironnement() {
    Reglagesplateforme r;
    auto valeur = [](const char* nom) -> const char* { return std::getenv(nom); };
    if (const char* v = valeur("OREILLE_RACINE"); v && *v) {
        r.racine = v;
    } else if (const char* x = valeur("XDG_DATA_HOME"); x && *x) {
        r.racine = std::string(x) + "/oreille";
    } else if (const char* h = valeur("HOME"); h && *h) {
        r.racine = std::string(h) + "/.local/share/oreille";
    } else {
        r.racine = "/tmp/oreille";
    }
    while (r.racine.size() > 1 && r.racine.back() == '/') r.racine.pop_back();
    // Only the first character counts, folded to lower case: "D:" gives 'd'. Anything but a letter
    // leaves the default.
    if (const char* v = valeur("OREILLE_LECTEUR"); v && *v) {
        char c = v[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c >= 'a' && c <= 'z') r.lecteur = c;
    }
    if (const char* v = valeur("OREILLE_MODE")) r.essai = std::string(v) == "essai";
    if (const char* v = valeur("OREILLE_JOURNAL")) r.journal = v;
    if (const char* v = valeur("OREILLE_REPONSES")) r.reponses = v;
    // An empty value still marks the setting as fixed; only an unset variable does not.
    if (const char* v = valeur("OREILLE_MIDI")) {
        r.midi = v;
        r.midifixe = true;
    }
    if (const char* v = valeur("OREILLE_PRESSEPAPIERS")) r.pressepapiers = v;
    return r;
}

Reglagesplateforme& courants() {
    static Reglagesplateforme r = lireenvironnement();
    return r;
}

}  // namespace

const Reglagesplateforme& reglagesplateforme() { return courants(); }

void oublierreponses();  // boite_essai.cpp

void relirereglages() {
    courants() = lireenvironnement();
    fermerjournal();
    oublierreponses();
}

}  // namespace interne

bool modeessai() { return interne::reglagesplateforme().essai; }
