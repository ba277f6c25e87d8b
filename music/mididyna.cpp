// The music settings file "\konet\mididyna.ini": keys found anywhere in its
// first 2048 characters, first occurrence.
#include "musique.h"

namespace {

// Loads the music settings from the first block of the ini file into the shared state. A table
// lists the keys; each is searched for on its own in the whole block, so the order of lines in the
// file does not matter. What follows a key is read as text or number and stored by name, and the
// instrument is sent last.
enum class Sorte { texte, nombre, octet };

struct Cle {
    // Holds the "=" too, so that "mesure=" does not match inside "mesuredeb=".
    const char* nom;
    Sorte sorte;
    int32_t code;
};

// Table order decides the result: a later entry's code replaces an earlier one's, so a file with
// "den=" gives 3 whatever else it holds.
constexpr Cle cles[] = {
    {"arma=", Sorte::texte, 1},    {"fictab=", Sorte::texte, 4},  {"indi=", Sorte::texte, 4},
    {"canal=", Sorte::nombre, 1},  {"dur=", Sorte::nombre, 1},    {"octa=", Sorte::octet, 1},
    {"trans=", Sorte::octet, 1},   {"tempo=", Sorte::nombre, 1},  {"mesuredeb=", Sorte::nombre, 1},
    {"mesurefin=", Sorte::nombre, 1}, {"mesure=", Sorte::nombre, 1}, {"vol=", Sorte::nombre, 1},
    {"instru=", Sorte::nombre, 3}, {"num=", Sorte::nombre, 2},    {"den=", Sorte::nombre, 3},
};

// Needs a branch for each name in `cles`: an entry without one would still set the result code but
// store nothing.
void appliquer(const std::string& nom, const std::string& texte, int32_t n) {
    if (nom == "arma=") musique.arma = couper(texte, LONGUEURCOURTE);
    else if (nom == "fictab=") musique.fictab = couper(texte, LONGUEURCOURTE);
    else if (nom == "indi=") musique.indi = couper(texte, LONGUEURCOURTE);
    else if (nom == "canal=") musique.canal = n;
    else if (nom == "dur=") musique.dur = n;
    else if (nom == "octa=") musique.octa = static_cast<int8_t>(static_cast<uint8_t>(n));
    else if (nom == "trans=") musique.trans = static_cast<int8_t>(static_cast<uint8_t>(n));
    else if (nom == "tempo=") musique.tempo = n;
    else if (nom == "mesuredeb=") musique.mesuredeb = n <= 0 ? 1 : n;
    else if (nom == "mesurefin=") musique.mesurefin = n == 0 ? 1 : n;
    else if (nom == "mesure=") musique.mesure = n;
    else if (nom == "vol=") musique.vol = (n > 127 || n < 0) ? 127 : n;
    else if (nom == "instru=") musique.instru = n;
    else if (nom == "num=") musique.num = n;
    else if (nom == "den=") musique.den = n;
}

}  // namespace

int32_t liremididyna(std::string& texte, std::string& reste) {
    texte.clear();
    reste.clear();
    // With nothing read, the state stays as it was and no instrument is sent.
    if (lirebloc(texte, 1, "\\konet\\mididyna.ini") == 0) return 0;
    int32_t code = 0;
    for (const Cle& cle : cles) {
        std::size_t p = texte.find(cle.nom);
        if (p == std::string::npos) continue;
        std::size_t debut = p + std::char_traits<char>::length(cle.nom);
        std::string valeur;
        if (cle.sorte == Sorte::texte) {
            std::size_t fin = texte.find('\n', debut);
            // A last line without a line end gives its text up to the end of the block.
            valeur = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        }
        appliquer(cle.nom, valeur, cle.sorte == Sorte::texte ? 0 : lirenombreentier(texte, debut));
        code = cle.code;
    }
    // Sent after the loop because the message carries the channel, which "canal=" may just have
    // changed.
    changerinstru(musique.instru);
    return code;
}
