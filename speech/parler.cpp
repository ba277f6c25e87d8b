// The bank speaker and the music tool's entry for speaking a text.
#include "outils.h"
#include "parole.h"
#include "plateforme.h"

#include <algorithm>

using outilsparole::motsur;

namespace {

constexpr int32_t LIMITEENREG = 99998;
const char* const PONCTUATION = ",;:!?_\xAD./";
const char* const PONCTUATIONLONGUE = ":!?.";

const std::string& silence() {
    static const std::string s(TAILLEBANQUE, '\x80');
    return s;
}

std::string code(char c) { return std::to_string(static_cast<unsigned char>(c)); }

// What one call of the bank speaker works on.
struct marche {
    const banquesonore& banque;
    std::string& son;
    bool enregistre;
    std::string enreg;  // recorded samples
    int32_t acc = 0;
    std::string index;
    std::string unite;
};

void jouerimage(std::string& son, int32_t n) {
    jouersonmemoire(son.substr(0, static_cast<std::size_t>(n)), true);
}

// Speaks or records one word; false when the recording is full.
bool direunmot(marche& m, std::string w) {
    const reglages& r = parole.reg;
    if (w == "k" || w == "q" || w == "kq") w = "c";

    const int32_t d = extraireunite(w, m.banque, m.unite);
    if (d >= 1) {
        if (m.enregistre) {
            if (static_cast<int64_t>(m.acc) + d > LIMITEENREG) return false;
            m.acc = ajouterson(m.enreg, m.acc, m.unite, d - 44, w, m.index);
        } else {
            jouerimage(m.son, construirewav(m.son, m.unite, d));
        }
        return true;
    }

    if (r.imode < 2 && std::string(PONCTUATION).find(w) != std::string::npos) {
        const int32_t e = std::string(PONCTUATIONLONGUE).find(w) != std::string::npos ? 4000 : 2000;
        if (m.enregistre) {
            if (static_cast<int64_t>(m.acc) + e > LIMITEENREG) return false;
            m.acc = ajouterson(m.enreg, m.acc, silence(), e, w, m.index);
        } else {
            jouerimage(m.son, construirewav(m.son, silence(), e));
        }
        return true;
    }

    std::string chemin;
    bool nomme = true;  // the word itself goes into the file name
    if (r.imode == 5 || r.imode == 7) {
        chemin = r.chemvoix + w + ".wav";
    } else if (r.imode == 6 || r.imode == 8) {
        chemin = w + ".wav";
    } else if (w.size() == 1) {
        chemin = r.chemvoix + code(w[0]) + ".wav";
        nomme = false;
    } else {
        chemin = r.chembase + "wav\\" + w + ".wav";
    }
    int32_t lus = 0;
    if (nomme && !motsur(w)) {
        outilsparole::boitelecture(chemin);
    } else {
        lus = lireson(chemin, m.son);
    }
    if (lus > 44 && lus < TAILLEBANQUE) {
        if (m.enregistre) {
            if (static_cast<int64_t>(m.acc) + lus - 100 > 99999) return false;
            // The first sample and the last 99 bytes of the file are left out.
            if (lus > 144) m.acc = ajouterson(m.enreg, m.acc, m.son.substr(45, static_cast<std::size_t>(lus - 144)), lus - 144, w, m.index);
        } else {
            jouerimage(m.son, lus);
        }
    }
    return true;
}

// The text prepared by the text mode, within one working text: the music
// tool's build hands it to the phoneme generator in the modes 0 to 2.
std::string preparer(const std::string& texte) {
    const reglages& r = parole.reg;
    std::string prepare;
    preparertexte(texte, prepare);
    if (parole.profil == PROFIL_SORVANE && r.imode <= 2) {
        phonetiser(prepare);
        if (prepare.size() > LONGUEURPREPAREE) prepare.resize(LONGUEURPREPAREE);
    }
    return prepare;
}

// Walks a prepared text word by word; false when the recording is full.
// `marque` says that a marked piece runs on from the text walked before, and
// is left saying whether one runs on past the end of this one. A word that
// the end of the text cuts short is said when `finmot` is set.
bool marcher(marche& m, const std::string& texte, bool& marque, bool finmot) {
    std::string mot;
    std::size_t i = 0;
    if (marque) {
        // The rest of a marked piece, up to and including its "#".
        const std::size_t fin = texte.find('#');
        marque = fin == std::string::npos;
        i = marque ? texte.size() : fin + 1;
        parlerfichiers(texte.substr(0, i));
    }
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\xB3') {
            // A marked piece, up to and including the next "#", goes file by file.
            std::size_t fin = texte.find('#', i + 1);
            marque = fin == std::string::npos;
            fin = marque ? texte.size() : fin + 1;
            parlerfichiers(texte.substr(i + 1, fin - i - 1));
            i = fin - 1;
        } else if (c == ' ') {
            if (mot.empty()) continue;
            const bool suite = direunmot(m, mot);
            mot.clear();
            if (!suite) return false;
        } else {
            mot += c;
        }
    }
    return !finmot || mot.empty() || direunmot(m, mot);
}

}  // namespace

int32_t parlertexte(std::string& texte, const banquesonore& banque, std::string& son) {
    const reglages& r = parole.reg;
    if (son.size() < static_cast<std::size_t>(TAILLEBANQUE)) son.resize(TAILLEBANQUE, '\x80');
    marche m{banque, son, r.iparle == 2 || r.iparle == 3, {}, 0, {}, {}};

    std::string base;
    if (r.iparle == 2) {
        base = r.chembase + "prv";
    } else if (r.iparle == 3) {
        base = "prv" + std::to_string(r.ipage) + "_" + std::to_string(r.iligne);
    }
    const std::string ecrit = texte;
    if (m.enregistre) m.index = "imode=" + std::to_string(r.imode);

    texte += ' ';
    bool marque = false;
    if (parole.profil == PROFIL_READALOUD) {
        // Every word of a long text is said, piece after piece.
        std::string prepare;
        for (const std::string& morceau : decoupertexte(texte)) {
            const std::string p = preparer(morceau);
            prepare += p;
            if (!marcher(m, p, marque, true)) break;
        }
        texte = prepare;
    } else {
        texte = preparer(texte);
        marcher(m, texte, marque, false);
    }

    if (m.enregistre) {
        std::string fichier = son.substr(0, 44);
        outilsparole::ecrire32(fichier, 4, static_cast<uint32_t>(m.acc) + 36);
        outilsparole::ecrire32(fichier, 40, static_cast<uint32_t>(m.acc));
        fichier[25] = static_cast<char>(static_cast<uint32_t>(r.ivoix) & 0xFFu);
        fichier[29] = fichier[25];
        fichier += m.enreg.substr(0, static_cast<std::size_t>(m.acc));
        // The text, the sound and the index of a recording are replaced
        // together or not at all (a box says which file failed): a full disk
        // leaves the older recording whole, and it is not played then.
        if (ecrireensemble({{base + ".txt", ecrit}, {base + ".wav", fichier}, {base + ".ind", m.index}}) == 0)
            jouerson(base + ".wav", false);
    }
    return 0;
}

int32_t parler(std::string& texte) {
    banquesonore banque;
    if (chargerbanque("kit", banque) == BANQUEIMPOSSIBLE)
        afficherboite("impossible de charger la banque sonore", "", BOITE_OKINFO);
    std::string son(TAILLEBANQUE, '\x80');
    std::copy_n(banque.echantillons.begin(), 44, son.begin());
    reglages& r = parole.reg;
    r.listesep = listesepdefaut();
    if (r.isel == 1) {
        std::string listea, listeb;
        lirefichier(listea, "listecha.prv");
        lirefichier(listeb, "listecod.prv");
        transcoder(listea, listeb, texte);
    }
    if (r.isel == 1 ? r.imode <= 8 : r.isel == 0 && r.imode <= 4) {
        parlertexte(texte, banque, son);
    } else if (r.isel == 1 || r.isel == 0) {
        parlerfichiers(texte);
    }
    return 0;
}
