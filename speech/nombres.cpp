// Numbers read out in French words.
#include "parole.h"

namespace {

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// Indexed by the unit digit when the tens digit is 1, 7 or 9. The underscore keeps a compound as
// one word, since the bank speaker splits its text at blanks.
const char* const dizaines1[] = {" dix",      " onze",   " douze",    " treize",   " quatorze",
                                 " quinze",   " seize",  " dix_sept ", " dix_huit ", " dix_neuf "};
const char* const unites[] = {"",       " un ", " deux ", " trois ", " quatre ",
                              " cinq ", " six ", " sept ", " huit ",  " neuf "};
const char* const dizaines[] = {"", "", " vingt", " trente", " quarante", " cinquante", " soixante"};

// The words of the head of a number, and what follows it.
std::string mots(const std::string& groupe) {
    std::string r;
    groupeenmots(groupe, r);
    return r;
}

}  // namespace

int32_t groupeenmots(const std::string& groupe, std::string& resultat) {
    // Cleared first, so `groupe` must not be the same string as `resultat`. "000" leaves it empty,
    // which tells nombreenmots to drop the scale word.
    resultat.clear();
    if (groupe == "1") {
        resultat = " un ";
        return 0;
    }
    if (groupe.empty() || groupe.size() > 3) return 0;
    const std::size_t l = groupe.size();
    if (l == 3) {
        const char c = groupe[0];
        if (c == '1') {
            resultat += " cent ";
        } else if (c != '0') {
            // The hundreds digit stays a digit: "345" gives "3 cent  quarante cinq ".
            resultat += c;
            resultat += " cent ";
        }
    }
    int dizaine = 0;
    if (l >= 2) dizaine = groupe[l - 2] - '0';
    const int unite = groupe[l - 1] - '0';
    // A non-digit here ends the work, but hundreds already added stay: "1x2" leaves " cent ".
    if (dizaine < 0 || dizaine > 9 || unite < 0 || unite > 9) return 0;
    bool fait = false;
    switch (dizaine) {
        case 0:
            break;
        case 1:
            resultat += dizaines1[unite];
            fait = true;
            break;
        case 7:
            resultat += " soixante";
            // Seventy counts on from sixty: 71 gives " soixante et onze", 75 " soixante quinze".
            if (unite == 1) resultat += " et";
            resultat += dizaines1[unite];
            fait = true;
            break;
        case 8:
            resultat += " quatre_vingt";
            // 81 takes the digit without "et", and `fait` stops the unit from being added again
            // below; 82 falls through to it and gets " deux ".
            if (unite == 1) {
                resultat += " 1 ";
                fait = true;
            }
            break;
        case 9:
            resultat += " quatre_vingt";
            resultat += dizaines1[unite];
            fait = true;
            break;
        default:
            resultat += dizaines[dizaine];
            break;
    }
    if (!fait && unite != 0) {
        if (unite == 1 && dizaine != 0) resultat += " et";
        resultat += unites[unite];
    }
    return 0;
}

// Copies the text to its first NUL and builds the words in `r`, setting `resultat` only on return,
// so both may be the same string.
int32_t nombreenmots(const std::string&, const std::string& source, std::string& resultat) {
    const std::string texte = source.substr(0, source.find('\0'));
    const bool blancapres = parole.profil == PROFIL_SORVANE;
    std::string r;
    std::size_t i = 0;
    while (i < texte.size()) {
        // Tested before the item is added: the character or number met just past the guard still
        // goes in, then the loop ends.
        const bool derniere = r.size() > GARDENOMBRES;
        const char c = texte[i];
        // A point or comma before a digit becomes a comma, and the digits after it are read as a
        // new number: "3.14" ends in " quatorze".
        if ((c == '.' || c == ',') && i + 1 < texte.size() && chiffre(texte[i + 1])) {
            r += ',';
            ++i;
        } else if (!chiffre(c)) {
            r += c;
            ++i;
        } else {
            // Leading zeros are said one by one, "007" giving " 0 0 sept ", and do not count
            // towards the 13-digit limit.
            while (i < texte.size() && texte[i] == '0') {
                r += " 0";
                ++i;
            }
            std::size_t fin = i;
            while (fin < texte.size() && chiffre(texte[fin])) ++fin;
            std::string nombre = texte.substr(i, fin - i);
            i = fin;
            // Twelve digits are the most that leave a head of three for " milliard "; beyond that
            // all words built so far are dropped.
            if (nombre.size() >= 13) {
                resultat = source;
                return 1;
            }
            if (!nombre.empty()) {
                if (nombre.size() >= 10) {
                    r += mots(nombre.substr(0, nombre.size() - 9)) + " milliard ";
                    nombre = nombre.substr(nombre.size() - 9);
                }
                if (nombre.size() >= 7) {
                    const std::string m = mots(nombre.substr(0, nombre.size() - 6));
                    // After a milliard the head can be "000", which must not say " million ".
                    if (!m.empty()) r += m + " million ";
                    nombre = nombre.substr(nombre.size() - 6);
                }
                if (nombre.size() >= 4) {
                    const std::string tete = nombre.substr(0, nombre.size() - 3);
                    // One thousand is " mille " without " un "; "001" comes up after a million, as
                    // in 1001000.
                    const bool un = tete == "1" || tete == "001";
                    const std::string m = un ? std::string() : mots(tete);
                    r += m;
                    if (un || !m.empty()) r += " mille ";
                    nombre = nombre.substr(nombre.size() - 3);
                }
                r += mots(nombre);
                // The reader's build only separates a number from a character
                // that follows it directly, so that no word sticks to it.
                if (blancapres || (i < texte.size() && texte[i] != ' ')) r += ' ';
            }
        }
        if (derniere) break;
    }
    if (r.size() > LONGUEURPREPAREE) r.resize(LONGUEURPREPAREE);
    resultat = r;
    return 0;
}
