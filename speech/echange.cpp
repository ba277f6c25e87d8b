// Substring helper and the one-line exchange-file reader and writer.
#include "parole.h"

#include "plateforme.h"

#include <algorithm>

uint8_t souschaine(std::string& destination, const std::string& texte, int32_t debut, int32_t nb) {
    destination.clear();
    if (nb < 1 || debut < 1) return 1;
    const std::size_t longueur = texte.find('\0') == std::string::npos ? texte.size() : texte.find('\0');
    const std::size_t depart = static_cast<std::size_t>(debut) - 1;
    if (depart >= longueur) return 1;
    const std::size_t pris = std::min<std::size_t>(static_cast<std::size_t>(nb), longueur - depart);
    destination.assign(texte, depart, pris);
    return pris == static_cast<std::size_t>(nb) ? 0 : 1;
}

int32_t lirenombreentier(const std::string& texte, std::size_t debut) {
    std::size_t i = debut;
    auto blanc = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < texte.size() && blanc(texte[i])) ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
    int64_t valeur = 0;
    while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9') {
        // Held at the 32-bit limits, as a 32-bit atol saturates.
        if (valeur <= INT32_MAX) valeur = valeur * 10 + (texte[i] - '0');
        ++i;
    }
    if (negatif) valeur = -valeur;
    if (valeur > INT32_MAX) valeur = INT32_MAX;
    if (valeur < INT32_MIN) valeur = INT32_MIN;
    return static_cast<int32_t>(valeur);
}

namespace {

// The first line of a text read from the start of a file: up to and with its
// first line end, ended at a NUL byte as the line reader's buffer ends it.
// `nul` tells whether a NUL stood before the line end.
std::string premiereligne(std::string contenu, bool& nul) {
    const std::size_t fin = contenu.find('\n');
    if (fin != std::string::npos) contenu.resize(fin + 1);
    const std::size_t zero = contenu.find('\0');
    nul = zero != std::string::npos;
    if (nul) contenu.resize(zero);
    return contenu;
}

}  // namespace

int32_t lirefichier(std::string& tampon, const std::string& chemin) {
    constexpr std::size_t limite = 510;
    std::string contenu;
    if (!lirefichiertexte(chemin, contenu, limite)) return 1;
    if (contenu.empty()) return 0;
    bool nul = false;
    tampon = premiereligne(std::move(contenu), nul);
    return 0;
}

int32_t lirelignebornee(std::string& tampon, const std::string& chemin, std::size_t limite) {
    // One character more than the bound: the line end that may follow it.
    std::string contenu;
    if (!lirefichiertexte(chemin, contenu, limite + 1)) return LIGNEILLISIBLE;
    const bool finvue = contenu.find('\n') != std::string::npos;
    bool nul = false;
    std::string ligne = premiereligne(std::move(contenu), nul);
    if (nul) return LIGNEAVECNUL;
    if (!finvue && ligne.size() > limite) return LIGNETROPLONGUE;
    tampon = std::move(ligne);
    return LIGNELUE;
}

int32_t ecrirefichier(const std::string& texte, const std::string& chemin) {
    return remplacerfichier(chemin, texte);
}
