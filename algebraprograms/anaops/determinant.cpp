// Determinant of a square matrix of 1, 2 or 3 rows.
#include "algebre.h"
#include "anaops.h"
#include "plateforme.h"
#include "programmes.h"

// Reads entries by row and column from 1, codes each with evaluer, and builds the determinant with
// the term arithmetic on coded text, so symbolic entries work as well as numbers. Returns 1 after
// a message and leaves resultat untouched when the matrix is not square or has more than 3 rows.
int32_t calculerdet(const std::string& matrice, const std::string&, std::string& resultat) {
    int32_t p = lignes(matrice), q = colonnes(matrice);
    if (p != q) {
        ecrireligne("erreur : l'argument doit \x88tre une matrice carr\x82" "e");
        return 1;
    }
    if (p > 3) {
        ecrireligne("je ne calcule que les d\x82terminants des matrice 2 2 ou 3 3");
        return 1;
    }
    auto m = [&](int32_t i, int32_t j) { return evaluer(element(matrice, i, j)); };
    // ad - bc of the rows (a b) and (c d).
    auto mineur = [](const std::string& a, const std::string& b, const std::string& c,
                     const std::string& d) {
        return ajouterexpr(multiplierexpr(a, d), moinsexpr(multiplierexpr(b, c)));
    };
    std::string det;
    if (p == 1) {
        det = m(1, 1);
    } else if (p == 2) {
        // The minus sign is carried by m(2, 1): for "2;2;1,2,3,4" this is 1*4 + 2*(-3) = -2.
        det = ajouterexpr(multiplierexpr(m(1, 1), m(2, 2)), multiplierexpr(m(1, 2), moinsexpr(m(2, 1))));
    } else {
        // Along the first row.
        std::string c1 = multiplierexpr(m(1, 1), mineur(m(2, 2), m(2, 3), m(3, 2), m(3, 3)));
        std::string c2 = multiplierexpr(m(1, 2), mineur(m(2, 1), m(2, 3), m(3, 1), m(3, 3)));
        std::string c3 = multiplierexpr(m(1, 3), mineur(m(2, 1), m(2, 2), m(3, 1), m(3, 2)));
        // Cofactor signs along the first row go +, -, +, so only c2 is negated.
        det = ajouterexpr(ajouterexpr(c1, moinsexpr(c2)), c3);
    }
    resultat = simplifierexpr(evaluer(det));
    return 0;
}
