// Transpose of a matrix.
#include "algebre.h"
#include "anaops.h"
#include "programmes.h"

// Walks the columns of the source and reads each from top to bottom, so "2;3;a,b,c,d,e,f" becomes
// "3;2;a,d,b,e,c,f". The matrix need not be square.
int32_t transposer(const std::string& matrice, const std::string&, std::string& resultat) {
    int32_t p = lignes(matrice), q = colonnes(matrice);
    std::vector<std::string> pieces;
    for (int32_t i = 1; i <= q; ++i)
        for (int32_t j = 1; j <= p; ++j) pieces.push_back(decoderexpr(evaluer(element(matrice, j, i))));
    resultat = texteentier(q) + ";" + texteentier(p) + ";" + joindre(pieces);
    return 0;
}
