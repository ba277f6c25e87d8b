// Speaking from voice files: words, character codes and named items.
#include "outils.h"
#include "parole.h"
#include "plateforme.h"

using outilsparole::motsur;

// Mode 0 is silent, 1 and 3 load the file into `son` and play it from memory, 2 plays the file and
// waits, and any other value plays it without waiting. The result is 0 even when nothing could be
// played.
int32_t jouerwav(const std::string& chemin, std::string& son) {
    switch (parole.reg.iparle) {
        case 0:
            break;
        case 1:
        case 3: {
            const int32_t lus = lireson(chemin, son);
            // The buffer is shared by successive sounds and keeps its full size, so only the bytes
            // just read are passed on; otherwise the tail of a longer earlier sound could follow.
            if (lus > 0) jouersonmemoire(son.substr(0, static_cast<std::size_t>(lus)), true);
            break;
        }
        case 2:
            jouerson(chemin, true);
            break;
        default:
            jouerson(chemin, false);
            break;
    }
    return 0;
}

namespace {

// A voice file named after a word from the text: a word that could lead
// outside the voice directories is treated as a file that is missing.
void jouernom(const std::string& mot, const std::string& chemin, std::string& son) {
    if (motsur(mot)) {
        jouerwav(chemin, son);
    } else if (parole.reg.iparle == 1 || parole.reg.iparle == 3) {
        // Only the modes that load the file themselves show the box; the others pass over the word
        // silently.
        outilsparole::boitelecture(chemin);
    }
}

// The cast keeps codes positive: the byte 0xE9 gives "233", not "-23".
std::string code(char c) { return std::to_string(static_cast<unsigned char>(c)); }

}  // namespace

int32_t parlermots(const std::string& texte) {
    const reglages& r = parole.reg;
    std::string prepare;
    // A word is spoken only when a separator is met, so the added blank closes the last one,
    // provided listesep holds the blank.
    nombreenmots("", texte + " ", prepare);
    std::string son(TAILLEBANQUE, '\x80');
    std::string mot;
    for (const char c : prepare) {
        if (r.listesep.find(c) != std::string::npos) {
            // A single character is named by its code, a longer word by its spelling. With the
            // comma as a separator, "a," plays 97.wav and then 44.wav.
            if (mot.size() == 1) {
                jouerwav(r.chemvoix + code(mot[0]) + ".wav", son);
            } else if (!mot.empty()) {
                jouernom(mot, r.chembase + "wav\\" + mot + ".wav", son);
            }
            // The separator has a sound of its own, played after the word it ends, even when that
            // word is empty.
            jouerwav(r.chemvoix + code(c) + ".wav", son);
            mot.clear();
        } else if (c != ' ') {
            mot += c;
        }
    }
    return 0;
}

int32_t parlercodes(const std::string& texte) {
    const reglages& r = parole.reg;
    std::string son(TAILLEBANQUE, '\x80');
    for (const char c : texte) {
        // Mode 6 looks in the current directory, the others in the voice directory.
        const std::string chemin = r.imode == 6 ? code(c) + ".wav" : r.chemvoix + code(c) + ".wav";
        jouerwav(chemin, son);
    }
    return 0;
}

int32_t parlerrubriques(const std::string& texte) {
    const reglages& r = parole.reg;
    std::string son(TAILLEBANQUE, '\x80');
    std::string nom;
    for (const char c : texte + " ") {
        if (c != ' ') {
            nom += c;
            continue;
        }
        // Several blanks in a row give empty names, which are skipped.
        if (nom.empty()) continue;
        jouernom(nom, r.imode == 8 ? nom + ".wav" : r.chemvoix + nom + ".wav", son);
        nom.clear();
    }
    return 0;
}

// Modes up to 4 speak words, 5 and 6 character codes, 7 and 8 named items; above 8 nothing is
// spoken. The second mode of the last two pairs is the one that leaves out the voice directory.
int32_t parlerfichiers(const std::string& texte) {
    const int32_t mode = parole.reg.imode;
    if (mode <= 4) {
        parlermots(texte);
    } else if (mode <= 6) {
        parlercodes(texte);
    } else if (mode <= 8) {
        parlerrubriques(texte);
    }
    return 0;
}
