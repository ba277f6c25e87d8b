// A text file read by lines through a window of the file.
#include "lignes.h"

#include <algorithm>

#include "musique.h"
#include "plateforme.h"

bool Lecteur::ouvrir() { return remplir(); }

bool Lecteur::remplir() {
    // A sixteenth of the largest file at a time.
    const std::size_t taille = static_cast<std::size_t>(std::max<uint64_t>(borne / 16, 1));
    const bool suite = position > 0 || !fenetre.empty();
    // The old window's size is added before the window is cleared, so position counts the
    // characters already passed; on the first call both are zero.
    position += fenetre.size();
    fenetre.clear();
    dans = 0;
    const bool lu = suite ? lirepartiesuivante(chemin, position, taille, fenetre, borne)
                          : lirepartietexte(chemin, position, taille, fenetre, borne);
    if (!lu) {
        // A first window that fails is told by the result alone; echec is kept for a later one.
        echec = suite;
        return false;
    }
    fin = fenetre.size() < taille;
    return true;
}

bool Lecteur::lire(std::string& ligne, bool& longue) {
    ligne.clear();
    longue = false;
    bool lu = false;
    while (!echec) {
        if (dans >= fenetre.size()) {
            if (fin || !remplir() || fenetre.empty()) break;
        }
        lu = true;
        const auto lf = fenetre.find('\n', dans);
        const std::size_t jusqua = lf == std::string::npos ? fenetre.size() : lf + 1;
        // Room for the line and a line end "\r\n".
        const std::size_t place = LONGUEURTEXTE + 2 - std::min(ligne.size(), LONGUEURTEXTE + 2);
        if (jusqua - dans > place) longue = true;
        ligne.append(fenetre, dans, std::min(place, jusqua - dans));
        dans = jusqua;
        if (lf != std::string::npos) break;
    }
    std::size_t texte = ligne.size();
    if (texte > 0 && ligne[texte - 1] == '\n') --texte;
    if (texte > 0 && ligne[texte - 1] == '\r') --texte;
    // The room above counts the line end: 2047 characters with "\r\n" make 2049 and fit. So do
    // 2048 with "\n", and this test catches them. A long line is then cut to 2047 and loses its
    // line end.
    if (texte > LONGUEURTEXTE) longue = true;
    if (longue) ligne.resize(std::min(ligne.size(), LONGUEURTEXTE));
    return lu;
}
