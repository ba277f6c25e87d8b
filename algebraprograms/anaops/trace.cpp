// Trace of a square matrix.
#include "algebre.h"
#include "anaops.h"
#include "plateforme.h"
#include "programmes.h"

// Adds the diagonal entries of a square matrix: "2;2;1,5,7,4" gives 1+4 = 5. simplifierdonnee
// works on matrice itself, so the counts and entries are read from the simplified data.
int32_t calculertrace(std::string& matrice, const std::string&, std::string& resultat) {
    if (simplifierdonnee(matrice) != 2) {
        ecrireligne("erreur : l'argument doit \x88tre une matrice");
        return 1;
    }
    int32_t p = lignes(matrice), q = colonnes(matrice);
    if (p != q) {
        ecrireligne("erreur :l'argument doit \x88tre une matrice carr\x82" "e");
        return 1;
    }
    // The empty text stands for zero, so the first addition needs no special case.
    std::string somme;
    for (int32_t i = 1; i <= p; ++i)
        somme = ajouterexpr(somme, evaluer(decoderexpr(simplifierexpr(evaluer(element(matrice, i, i))))));
    resultat = somme;
    return 0;
}
