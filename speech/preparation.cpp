// Spelling isolated letters, transcoding characters, removing control bytes.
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
