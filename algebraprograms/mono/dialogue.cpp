// The test bench's dialogue: each answer is one word typed at the console,
// each result a line on standard output.
#include <algorithm>

#include "algebre.h"
#include "mono.h"
#include "plateforme.h"

namespace {

// The library's texts hold at most 255 characters.
const std::size_t MOT_MAXIMUM = 255;
// A typed line holds a few words: one longer is refused, not read in part.
const std::size_t LIGNE_MAXIMUM = 4095;

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of the typed lines not yet given.
std::string lignecourante;
std::size_t positionligne = 0;

// The next word; the empty word at the end of the input.
std::string mot(const lecteurmot& lire) {
    std::string m;
    if (!lire(m)) return "";
    if (m.size() > MOT_MAXIMUM)
        echouer({"erreur : le texte entr\x82 d\x82passe " + texteentier(MOT_MAXIMUM) +
                 " caract\x8Ares"});
    verifiercodes(m);
    return m;
}

// A word read as a term or a polynomial: the characters that give groups,
// lists, vectors and data their meaning have none there.
std::string motpolynome(const lecteurmot& lire, const char* quoi) {
    std::string m = mot(lire);
    std::size_t p = m.find_first_of("()[];,=:");
    if (p != std::string::npos)
        echouer({"erreur : le caract\x8Are " + m.substr(p, 1) + " du texte entr\x82 " + m +
                 " ne fait pas partie d'un " + quoi});
    verifieroperateurs(m);
    verifiersignes(m);
    return m;
}

// An integer typed as a word: its leading number, 0 when none.
int32_t entier(const lecteurmot& lire) { return valeurentiere(mot(lire)); }

// The exponent: a sign and digits, a word read in part never taken; the
// end of the input gives 0.
int32_t exposant(const lecteurmot& lire) {
    const std::string m = mot(lire);
    if (!m.empty() && !textentier(m))
        echouer({"erreur : l'exposant " + m + " n'est pas un nombre entier"});
    return valeurexposant(m);
}

}  // namespace

bool liremotconsole(std::string& m) {
    // Blanks and empty lines before a word count too: an endless run of them
    // is refused as an endless line is.
    std::size_t sautes = 0;
    for (;;) {
        while (positionligne < lignecourante.size() && blanc(lignecourante[positionligne])) {
            ++positionligne;
            ++sautes;
        }
        if (positionligne < lignecourante.size()) break;
        lignecourante.clear();
        positionligne = 0;
        bool troplongue = false;
        if (!lireligne(lignecourante, LIGNE_MAXIMUM, troplongue)) return false;
        if (troplongue)
            echouer({"erreur : la ligne entr\x82" "e d\x82passe " + texteentier(LIGNE_MAXIMUM) + " caract\x8Ares"});
        if (lignecourante.find('\0') != std::string::npos)
            echouer({"erreur : la ligne entr\x82" "e contient le caract\x8Are de code 0"});
        if (++sautes > LIGNE_MAXIMUM)  // the line end counted
            echouer({"erreur : plus de " + texteentier(LIGNE_MAXIMUM) + " blancs entr\x82s sans un mot"});
    }
    std::size_t fin = positionligne;
    while (fin < lignecourante.size() && !blanc(lignecourante[fin])) ++fin;
    // One character past the bound is enough for the word to be refused.
    m = lignecourante.substr(positionligne, std::min(fin - positionligne, MOT_MAXIMUM + 1));
    positionligne = fin;
    return true;
}

void initialisermono() {
    initialiseralgebre();
    algebre.modesubst = 0;
    algebre.codescalaire = 0xB3;
    algebre.codevecteur = 0xCB;
    algebre.listeinv =
        ":sinarcsin:cosarccos:shargsh:chargch:tgarctg:cotgarccotg:thargth:cothargcoth:explog:"
        "logexp:arcsinsin:arccoscos:arctgtg:arccotgcotg:argshsh:argchch:argthth:argcothcoth:";
    // sin has its inverse: nothing is shown.
    std::string nom = "sin", gauche = "2x+1", droite = "a+b2";
    inverserfon(nom, gauche, droite);
    algebre.listedon = ":";
    algebre.listevar = ":1x:2y:3z:";
    algebre.listefon = ":";
    algebre.listearg = ":";
    algebre.deuxplusvecteur = true;
}

int32_t dialoguermono(const lecteurmot& lire) {
    initialisermono();

    ecrireligne("entrez une matrice d'ordre 2");
    std::string matrice = mot(lire);
    verifieroperateurs(matrice);
    verifiersignes(matrice);
    simplifierdonnee(matrice);
    std::string code = coderexpr(matrice);
    ecrireligne("don " + matrice + " listearg " + algebre.listearg + " listefon " + algebre.listefon);
    ecrireligne("r\x82sultat de la construction de la matrice = " + matrice);

    ecrireligne("entrez un indice de ligne");
    int32_t i = entier(lire);
    ecrireligne("entrez un indice de colonne");
    int32_t j = entier(lire);
    std::string element;
    lireelement(matrice, i, j, element);

    ecrireligne("op\x82rations sur les mon\x93mes g\x82n\x82ralis\x82s");
    ecrireligne("entrez un mon\x93me g\x82n\x82ralis\x82  exemple : 2/6b3/\xE1" "BBA/-4*-2.5");
    std::string monome = motpolynome(lire, "mon\x93me");
    normalisermono(monome);
    ecrireligne("monome normalis\x82=" + monome);
    ecrireligne("le mon\x93me entr\x82 est : " + ecriremono(analysermono(monome)));

    ecrireligne("op\x82rations sur les polyn\x93mes g\x82n\x82ralis\x82s");
    ecrireligne("entrez un polyn\x93me g\x82n\x82ralis\x82");
    std::string p1 = motpolynome(lire, "polyn\x93me");
    ecrireligne("entrez un 2i\x8Ame polynome");
    std::string p2 = motpolynome(lire, "polyn\x93me");
    ecrireligne("somme=" + ajouterexpr(p1, p2));
    ecrireligne("produit=" + multiplierexpr(p1, p2));

    ecrireligne("entrez un exposant");
    int32_t n = exposant(lire);
    // The power is taken of the collected polynomial, as of every operand.
    ecrireligne("puissance=" + eleverexpr(reduit(p1), n));
    return 0;
}

int executermono(const lecteurmot& lire) {
    return executeralgebre([&] { return dialoguermono(lire); });
}
