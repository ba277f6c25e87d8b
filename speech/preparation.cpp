// Spelling isolated letters, transcoding characters, removing control bytes,
// preparing a text by its mode and cutting a long one into pieces.
#include "parole.h"

int32_t epeler(std::string& texte, std::string& resultat) {
    texte = " " + texte + " ";
    resultat.clear();
    const std::string& sep = parole.reg.listesep;
    auto separateur = [&sep](char c) { return sep.find(c) != std::string::npos; };
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        resultat += c;
        if (!separateur(c) || i + 2 >= texte.size() || !separateur(texte[i + 2])) continue;
        char l = texte[i + 1];
        if (l >= 'A' && l <= 'Z') {
            resultat += "grand ";
            l = static_cast<char>(l - 'A' + 'a');
        }
        switch (l) {
            case 'b': case 'c': case 'd': case 'g': case 'p': case 't': case 'v':
                resultat += l;
                resultat += '\x82';
                break;
            case 'f': case 'l': case 'm': case 'n': case 'r': case 's':
                resultat += '\x8A';
                resultat += l;
                break;
            case 'h': resultat += "ach"; break;
            case 'j': resultat += "ji"; break;
            case 'k': resultat += "ka"; break;
            case 'q': resultat += "cu"; break;
            case 'w': resultat += "double v\x82"; break;
            case 'x': resultat += "ics"; break;
            case 'z': resultat += "zaid"; break;
            default: resultat += l; break;
        }
        ++i;  // the letter is done; the separator after it comes next
    }
    return 0;
}

int32_t transcodercar(const std::string& listea, const std::string& listeb, std::string& car) {
    if (car.empty()) return 0;
    const std::size_t ou = listea.find(car[0]);
    if (ou == std::string::npos) return 0;
    const auto queue = static_cast<int64_t>(listea.size() - ou);
    const int64_t position = static_cast<int64_t>(listeb.size()) - queue + 1;
    car = position < 1 ? std::string() : std::string(1, listeb[static_cast<std::size_t>(position - 1)]);
    return 1;
}

int32_t transcoder(const std::string& listea, const std::string& listeb, std::string& texte) {
    const auto longueur = static_cast<int32_t>(texte.size());
    if (texte.empty()) return 0;
    std::string resultat;
    resultat.reserve(texte.size());
    for (const char c : texte) {
        std::string car(1, c);
        transcodercar(listea, listeb, car);
        resultat += car;
    }
    texte = resultat;
    return longueur;
}

int32_t nettoyertexte(std::string& texte) {
    std::string garde;
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 1 || octet > 31) garde += c;
    }
    texte = garde + " ";
    return 0;
}

namespace {

// The numbers of `texte` in words; false when some of the text was left out
// (a result within the guard is the whole text).
bool nombresentiers(const std::string& texte, std::string& nombres) {
    return nombreenmots("", texte, nombres) == 1 || nombres.size() <= GARDENOMBRES;
}

}  // namespace

bool preparertexte(const std::string& texte, std::string& prepare) {
    const reglages& r = parole.reg;
    bool entier = true;
    prepare.clear();
    if (r.imode == 4) {
        std::string nombres;
        entier = nombresentiers(texte, nombres);
        nombres += ' ';
        for (const char c : nombres) {
            if (c != ' ' && r.listesep.find(c) != std::string::npos) {
                prepare += ' ';
                prepare += c;
                prepare += ' ';
            } else {
                prepare += c;
            }
        }
    } else if (r.imode == 5 || r.imode == 6) {
        for (const char c : texte) prepare += std::to_string(static_cast<unsigned char>(c)) + ' ';
    } else if (r.imode == 1 || r.imode == 2) {
        std::string nombres;
        entier = nombresentiers(texte, nombres);
        epeler(nombres, prepare);
    } else if (r.imode <= 0) {
        prepare = texte + " ";
    } else {
        prepare = texte;
    }
    if (prepare.size() > LONGUEURPREPAREE) {
        prepare.resize(LONGUEURPREPAREE);
        entier = false;
    }
    return entier;
}

std::vector<std::string> decoupertexte(const std::string& texte) {
    // Where a piece may end: after a blank, but not inside a marked piece
    // (from the byte 0xB3 to the next "#"), which the speaker hands whole to
    // the per-file speakers; the character codes of modes 5 and 6 hold no mark.
    const bool marques = parole.reg.imode != 5 && parole.reg.imode != 6;
    std::vector<bool> coupure(texte.size(), false);
    bool dedans = false;
    for (std::size_t p = 0; p < texte.size(); ++p) {
        if (dedans) {
            dedans = texte[p] != '#';
        } else if (texte[p] == '\xB3' && marques) {
            dedans = true;
        } else {
            coupure[p] = texte[p] == ' ';
        }
    }
    if (!texte.empty()) coupure.back() = true;

    std::vector<std::string> morceaux;
    std::string prepare;
    auto tient = [&](std::size_t debut, std::size_t fin) {
        return preparertexte(texte.substr(debut, fin - debut), prepare);
    };
    std::size_t debut = 0;
    while (debut < texte.size()) {
        // Whole words, each with the blank that ends it, while they fit.
        std::size_t fin = debut;
        for (std::size_t p = debut; p < texte.size(); ++p) {
            if (!coupure[p]) continue;
            if (!tient(debut, p + 1)) break;
            fin = p + 1;
        }
        if (fin == debut) {
            // A word that alone does not fit: as many of its characters as do
            // (one at least, so that the text is always walked to its end).
            fin = debut + 1;
            while (fin < texte.size() && tient(debut, fin + 1)) ++fin;
        }
        morceaux.push_back(texte.substr(debut, fin - debut));
        debut = fin;
    }
    return morceaux;
}
