// Chooses the help topics of a request: the whole key for an activation
// symbol, otherwise each blank-separated word of the key.
#include "algebre.h"
#include "macrohelp.h"
#include "plateforme.h"

namespace {

const std::vector<std::string>& lignes(const std::string& selecteur) {
    for (const auto& s : sujetsaide())
        if (s.selecteur == selecteur) return s.lignes;
    static const std::vector<std::string> aucune;
    return aucune;
}

void afficher(const std::string& selecteur) {
    for (const auto& l : lignes(selecteur)) ecrireligne(l);
}

bool contient(const std::string& mot, const char* motif) {
    return mot.find(motif) != std::string::npos;
}

// Group A: every matching test prints its topic.
void groupea(const std::string& mot) {
    for (const char* m : {"!c:", "!e:", "!f:", "!i:", "!l:"})
        if (contient(mot, m)) afficher(m);
    for (const char* m : {"!+", "!-", "!*", "!/", "!."})
        if (mot == m) afficher(m);
    for (const char* m : {"!n", "!scal", "!vect"})
        if (memecommande(mot, m)) afficher(m);
    if (mot == "!=" || memecommande(mot, "!puis")) afficher("!=");
    for (const char* m : {"!t:", "!r", "!a"})
        if (memecommande(mot, m)) afficher(m);
}

// Group B: the first matching test prints its topic; true when one did.
bool groupeb(const std::string& mot) {
    static const std::pair<const char*, const char*> tests[] = {
        {":|", "'|"}, {":>", "'>"}, {":<", "'<"}, {":=", "'="}, {"::", "::"}};
    for (const auto& [selecteur, autre] : tests)
        if (contient(mot, selecteur) || contient(mot, autre)) {
            afficher(selecteur);
            return true;
        }
    return false;
}

// Group C: tests on the word and on the word less its first character.
void groupec(const std::string& mot) {
    const std::string reste = mot.empty() ? std::string() : mot.substr(1);
    if (mot == "!d") afficher("!d");
    if (contient(reste, "\xEB")) afficher("\xEB");
    if (contient(reste, "\xE6")) afficher("\xE6");
    // Each topic and the other spelling that chooses it (accents dropped).
    static const std::vector<std::pair<std::string, std::string>> noms = {
        {"r\x82soudre", "resoudre"}, {"inverser", ""},     {"d\x82river", "deriver"},
        {"int\x82grer", "integrer"}, {"pint\x82grer", "pintegrer"},
        {"grad", ""}, {"div", ""},   {"rot", ""},          {"delta", ""},
        {"trace", ""}, {"Transpo", ""}, {"det", ""},       {"module", ""},
        {"min", ""},  {"minabs", ""}, {"max", ""},         {"maxabs", ""},
    };
    for (const auto& [nom, autre] : noms)
        if (memecommande(reste, nom) || (!autre.empty() && memecommande(reste, autre))) afficher(nom);
}

}  // namespace

int32_t afficheraide(const std::string& ligne) {
    std::string texte = ligne;
    // A line end left by the writer is no part of the key.
    if (!texte.empty() && texte.back() == '\n') texte.pop_back();
    if (!texte.empty() && texte.back() == '\r') texte.pop_back();
    const std::size_t question = texte.find('?');
    std::string cle = question == std::string::npos ? std::string() : texte.substr(question + 1);

    if (cle == "?") {
        const auto& aide = lignes("?");
        for (std::size_t i = 0; i < aide.size(); ++i) {
            ecrireligne(aide[i]);
            if (i == 8) liretouche();
        }
    } else {
        ecrireligne("vous pouvez entrer ?? pour avoir de l'aide sur l'aide");
        ecrireligne("aide sur la commande " + cle);
    }

    for (const char* entiere : {"!", "$", "\x9C", "&", "%", ":", "'"})
        if (cle == entiere) {
            afficher(entiere);
            return 0;
        }

    cle += ' ';
    while (!cle.empty()) {
        const std::size_t blanc = cle.find(' ');
        const std::string mot = cle.substr(0, blanc);
        cle.erase(0, blanc + 1);
        groupea(mot);
        if (groupeb(mot)) break;
        groupec(mot);
    }
    return 0;
}
