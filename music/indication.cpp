// Indications of a tablature ("i", a letter, a text, ":"): their effect on
// the music state and their label.
#include "musique.h"

// Applies one indication by the first letter of `lettre`; an empty or unknown one gets the
// fallback label. Some letters only set a label, others also store a value in the shared music
// state, and "a" leaves `libelle` untouched.
int32_t traiterindication(const std::string& lettre, std::string& texte, std::string& libelle) {
    char l = lettre.empty() ? '\0' : lettre[0];
    switch (l) {
    case 'a':
        musique.arma = couper(texte, LONGUEURCOURTE);
        break;
    case 'c': libelle = "conseil"; break;
    case 'd': libelle = "doigt\xe9"; break;
    case 'h': libelle = "harmonie"; break;
    case 'i':
        musique.instru = lirenombreentier(texte);
        // The state keeps the number as read; changerinstru bounds to 0..127 only what it sends.
        changerinstru(musique.instru);
        libelle = "instrument";
        break;
    case 'm': {
        musique.num = lirenombreentier(texte);
        if (musique.num == 0) musique.num = 4;
        std::size_t barre = texte.find('/');
        musique.den = barre == std::string::npos ? 4 : lirenombreentier(texte, barre + 1);
        libelle = "mesure";
        break;
    }
    case 'n':
        libelle = "nuance";
        if (texte == "p") texte = "piamo";
        else if (texte == "pp") texte = "pianissimo";
        else if (texte == "f") texte = "fort\xe9";
        else if (texte == "ff") texte = "fortissimo";
        else if (texte == "<") texte = "diminuendo";
        else if (texte == ">") texte = "crechendo";
        break;
    case 'o': {
        // The cut to 8 bits comes before the range test: 9 gives octave 3, 200 wraps to -56 and
        // also gives 3, but 260 wraps to 4 and is kept.
        int8_t o = static_cast<int8_t>(static_cast<uint8_t>(lirenombreentier(texte)));
        musique.octa = (o < 0 || o > 8) ? int8_t{3} : o;
        libelle = "octave";
        break;
    }
    case 'p': libelle = "paroles"; break;
    case 'r': libelle = "reprise"; break;
    case 't':
        musique.trans = static_cast<int8_t>(static_cast<uint8_t>(lirenombreentier(texte)));
        libelle = "transposition";
        break;
    case 'v':
        musique.vol = lirenombreentier(texte);
        libelle = "volume";
        break;
    default:
        // The literal is split because "\xe9e" would be read as one longer hex escape.
        libelle = "indication non trait\xe9" "e";
        break;
    }
    return 0;
}
