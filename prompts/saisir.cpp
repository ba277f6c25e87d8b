// The prompt chosen by the current command word.
#include "saisie.h"

#include "parole.h"
#include "plateforme.h"

namespace {

// The whole text equals the word, ASCII letters compared without case.
bool memement(const std::string& texte, const char* mot) {
    std::size_t i = 0;
    for (; mot[i] != '\0'; ++i) {
        if (i >= texte.size()) return false;
        unsigned char a = static_cast<unsigned char>(texte[i]);
        unsigned char b = static_cast<unsigned char>(mot[i]);
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return i == texte.size();
}

}  // namespace

int32_t saisir() {
    // A command file that cannot be read leaves the word empty: no prompt.
    std::string mot;
    lirefichier(mot, "c:\\rq8\\tirlune\\phrnom.prv");

    if (memement(mot, "saisir"))
        return inviter("entrez une formule", "c:\\rq8\\tirlune\\exprentry.prv");

    if (memement(mot, "substituer")) {
        ecrireligne("entrez une expression \x85 substituer");
        ecrireligne("exemple : x=a+b substituera la cha\x8cne a+b \x85 la place de la variable x "
                    "dans la donn\x82" "e courante");
        return saisirligne("c:\\rq8\\tirlune\\subentry.prv");
    }
    return 0;
}
