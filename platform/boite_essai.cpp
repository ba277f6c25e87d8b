// Test backend of the message boxes: answers scripted in OREILLE_REPONSES.
#include "interne.h"
#include "plateforme.h"

#include <vector>

namespace interne {

namespace {

// Question boxes are answered from a file read at the first question, one answer per line. The
// answers are used in order through a shared index, and once they run out each question is
// cancelled.
std::vector<int> reponses;
std::size_t suivante = 0;
bool chargees = false;

// Trims both ends and lowers ASCII letters only: " Oui\r" becomes "oui".
std::string nettoyer(const std::string& ligne) {
    std::size_t debut = ligne.find_first_not_of(" \t\r");
    if (debut == std::string::npos) return "";
    std::size_t fin = ligne.find_last_not_of(" \t\r");
    std::string s = ligne.substr(debut, fin - debut + 1);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

void charger() {
    // Set before the file is read, so a failed read is not tried again at each question.
    chargees = true;
    reponses.clear();
    suivante = 0;
    const std::string& chemin = reglagesplateforme().reponses;
    std::string contenu;
    if (chemin.empty() || !lirefichiernatif(chemin, contenu)) return;
    std::size_t i = 0;
    while (i < contenu.size()) {
        std::size_t fin = contenu.find('\n', i);
        // A last line without a newline still counts; `i` then passes the size and ends the loop.
        if (fin == std::string::npos) fin = contenu.size();
        std::string l = nettoyer(contenu.substr(i, fin - i));
        i = fin + 1;
        if (l.empty() || l[0] == '#') continue;
        if (l == "oui" || l == "o" || l == "6") reponses.push_back(REPONSE_OUI);
        else if (l == "non" || l == "n" || l == "7") reponses.push_back(REPONSE_NON);
        else reponses.push_back(REPONSE_ANNULER);  // "annuler", "a", "2", and anything unknown
    }
}

}  // namespace

void oublierreponses() { chargees = false; }

int boiteessai(int boutons) {
    // Boxes of other kinds leave before the load and use up no scripted answer.
    if (boutons != BOITE_OUINONANNULER) return REPONSE_OK;
    if (!chargees) charger();
    if (suivante >= reponses.size()) return REPONSE_ANNULER;
    return reponses[suivante++];
}

}  // namespace interne
