// The dictionary "\konet\mididyna.dic": the translation of a word is the rest
// of the first line that holds "[word]"; the words between brackets or braces
// of a tablature are taken out and looked up.
#include <string_view>

#include "musique.h"
#include "plateforme.h"

int32_t chercherdic(const std::string& cle, std::string& resultat, const std::string& chemin) {
    resultat.clear();
    std::string brut;
    // A dictionary of more than 1 MiB on disk is refused as a missing one,
    // as a tablature file is.
    if (!lirefichierbinaireentier(chemin, brut, std::size_t{1} << 20)) {
        demanderquitter("dictionnaire nontrouv\xe9", chemin);
        return 0;
    }
    // Read as text: a line end written CR LF is one LF.
    std::string contenu;
    contenu.reserve(brut.size());
    for (std::size_t i = 0; i < brut.size(); ++i)
        if (brut[i] != '\r' || i + 1 == brut.size() || brut[i + 1] != '\n') contenu += brut[i];
    // Lines are searched whole, so that no key is missed at a cut.
    const std::string_view tout(contenu);
    for (std::size_t debut = 0; debut < tout.size();) {
        const std::size_t finligne = tout.find('\n', debut);
        const std::size_t fin = finligne == std::string_view::npos ? tout.size() : finligne + 1;
        const std::string_view ligne = tout.substr(debut, fin - debut);  // its line end kept
        const std::size_t p = ligne.find(cle);
        if (p != std::string_view::npos) {
            resultat = ligne.substr(p + cle.size());
            return static_cast<int32_t>(resultat.size());
        }
        debut = fin;
    }
    return 0;
}

int32_t traduiretab(std::string& texte, std::string& cles, std::string& traductions,
                    const std::string& chemin) {
    cles.clear();
    traductions.clear();
    if (texte.find_first_of("[{") == std::string::npos) return 0;
    std::string nouveau;
    std::size_t i = 0;
    while (i < texte.size()) {
        const char c = texte[i++];
        if (c != '[' && c != '{') {
            nouveau += c;
            continue;
        }
        const bool crochet = c == '[';
        std::string mot;
        for (;;) {
            const bool fin = i >= texte.size();
            const char d = fin ? '\0' : texte[i++];
            const bool fermante = d == ']' || d == '}';
            if (fin || fermante || d == ' ') {
                if (!mot.empty()) {
                    std::string traduction;
                    chercherdic("[" + mot + "]", traduction, chemin);
                    cles += crochet ? "[" + mot + "]" : "{" + mot + "}";
                    if (!traduction.empty()) traductions += crochet ? "(" + traduction + ")" : traduction;
                    mot.clear();
                }
                if (fin || fermante) break;
            } else {
                mot += d;
            }
        }
    }
    texte = nouveau;
    return 0;
}
