// The sound bank: its samples file, its index and the lookup of a unit.
#include "outils.h"
#include "parole.h"
#include "plateforme.h"

#include <algorithm>


int32_t lireindex(std::string& noms, const std::string& chemin,
                  std::array<int32_t, MAXUNITES + 1>& tailles) {
    noms.clear();
    tailles.fill(0);
    std::string contenu;
    // An index that the tables can hold has at most 200 lines of at most 511
    // characters. A longer one is too large: its whole lines up to that
    // length are read, the rest is malformed.
    constexpr std::size_t TAILLEINDEX = MAXUNITES * 512;
    if (!lirefichiertexte(chemin, contenu, TAILLEINDEX + 1)) return BANQUEIMPOSSIBLE;
    // Text mode: the byte 0x1A ends the file.
    const std::size_t finfichier = contenu.find('\x1A');
    if (finfichier != std::string::npos) contenu.resize(finfichier);
    const bool coupe = contenu.size() > TAILLEINDEX;
    if (coupe) contenu.resize(contenu.rfind('\n', TAILLEINDEX - 1) + 1);

    int32_t nombre = 0;
    int64_t somme = 0;
    std::size_t debut = 0;
    while (debut < contenu.size()) {
        std::size_t fin = contenu.find('\n', debut);
        if (fin == std::string::npos) fin = contenu.size();
        const std::string ligne = contenu.substr(debut, fin - debut);
        debut = fin + 1;

        const std::size_t ou = ligne.find(".wav");
        if (ou == std::string::npos) return INDEXINVALIDE;  // the count stays 0
        const std::string nom = ligne.substr(0, ou);
        const int32_t taille = lirenombreentier(ligne, ou + 4);
        // A name the blank-separated list cannot hold, a size smaller than a
        // header, or more units or name characters than the tables hold.
        const bool malforme = nom.empty() || nom.find(' ') != std::string::npos || taille < 44 ||
                              nombre >= MAXUNITES ||
                              noms.size() + nom.size() + 1 > static_cast<std::size_t>(MAXNOMS);
        somme += taille;
        if (malforme || somme >= TAILLEBANQUE) {
            tailles[0] = nombre;
            return INDEXINVALIDE;
        }
        ++nombre;
        noms += nom;
        noms += ' ';
        tailles[nombre] = taille;
    }
    tailles[0] = nombre;
    return coupe ? INDEXINVALIDE : nombre;
}

int32_t chargerbanque(const std::string& prefixe, banquesonore& banque) {
    if (parole.profil == PROFIL_READALOUD) chargerreglages(prefixe + "dyna.ini");
    banque.echantillons.assign(TAILLEBANQUE, '\x80');
    banque.noms.clear();
    banque.tailles.fill(0);
    const int32_t lus = lireson(prefixe + "pho.wav", banque.echantillons);
    // Bytes the index may announce beyond those read stay silence.
    std::fill(banque.echantillons.begin() + std::max<int32_t>(lus, 30), banque.echantillons.end(), '\x80');
    if (lus == 0) {
        // No bank header to lend to the sounds built later: a plain one of
        // 8-bit mono samples, its rate set by the voice byte.
        const std::string entete = outilsparole::entetewav(0, 0);
        std::copy(entete.begin(), entete.end(), banque.echantillons.begin());
        banque.echantillons[25] = static_cast<char>(static_cast<uint32_t>(parole.reg.ivoix) & 0xFFu);
        banque.echantillons[29] = banque.echantillons[25];
        return BANQUEIMPOSSIBLE;
    }
    return lireindex(banque.noms, prefixe + "pho.ind", banque.tailles);
}

int32_t extraireunite(const std::string& mot, const banquesonore& banque, std::string& dst) {
    dst.clear();
    int64_t decalage = 0;
    std::size_t debut = 0;
    for (int32_t p = 1; p <= MAXUNITES; ++p) {
        const std::size_t blanc = banque.noms.find(' ', debut);
        if (blanc == std::string::npos) break;
        const int32_t taille = banque.tailles[p];
        if (banque.noms.compare(debut, blanc - debut, mot) == 0) {
            const int64_t depart = 44 + decalage;
            const int64_t nombre = taille - 44;
            if (nombre <= 0 || depart < 0) return taille > 0 ? taille : 0;
            const auto total = static_cast<int64_t>(banque.echantillons.size());
            const int64_t pris = std::clamp<int64_t>(total - depart, 0, nombre);
            if (pris > 0) dst.assign(banque.echantillons, static_cast<std::size_t>(depart), static_cast<std::size_t>(pris));
            dst.resize(static_cast<std::size_t>(nombre), '\x80');
            return taille;
        }
        decalage += taille - 44;
        debut = blanc + 1;
    }
    return 0;
}
