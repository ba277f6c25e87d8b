// Products, sums and differences of vectors and matrices, and the product by
// a scalar, in linops' way or in fieldops' own (every piece simplified with
// the data).
#include "algebre.h"
#include "plateforme.h"
#include "programmes.h"

namespace {

// A simplified text coded again, so that the term arithmetic can go on with it.
std::string simplifiecode(const std::string& t) { return evaluer(simplifierexpr(t)); }

}  // namespace

// Sums the products of matching components: "2;1,2" and "2;3,4" give 3+8 = 11. The products are
// joined as text and reduced once at the end by evaluer. Vectors of different lengths end the run.
int32_t calculerscal(const std::string& u, const std::string& v, std::string& resultat,
                     reglageslineaires r) {
    std::string c;
    // lirecomposante returns the component count along with the component; only the counts are
    // used here, and c is a throwaway buffer.
    int32_t n = lirecomposante(u, 1, c);
    int32_t m = lirecomposante(v, 1, c);
    if (n != m)
        echouer({"erreur : le produit scalaire de 2 vecteurs n'est d\x82" "fini que pour 2 vecteurs "
                 "d'un m\x88me espace vectoriel"});
    // The first product starts the sum, so the loop begins at 2 and a vector of one component
    // never enters it.
    std::string somme = multiplierexpr(evaluer(composante(u, 1)), evaluer(composante(v, 1)));
    // Each product carries the signs of its terms: written one after the other they make the sum.
    for (int32_t i = 2; i <= n; ++i) {
        std::string a = evaluer(composante(u, i)), b = evaluer(composante(v, i));
        // Simplifying yields written text, so each factor is coded again before it goes into
        // multiplierexpr.
        if (r.simplifier) {
            a = simplifiecode(a);
            b = simplifiecode(b);
        }
        somme += multiplierexpr(a, b);
    }
    resultat = evaluer(somme);
    if (r.simplifier)
        resultat = simplifierexpr(resultat);
    else
        ecrireligne("sort dans scal " + resultat);
    return 0;
}

// Builds the three components of the cross product, each a difference of two products. "3;1,2,3"
// and "3;4,5,6" give 2*6-3*5 = -3, 3*4-1*6 = 6 and 1*5-2*4 = -3, so the result is "3;-3,6,-3".
int32_t calculervect(const std::string& u, const std::string& v, std::string& resultat,
                     reglageslineaires r) {
    if (nombre(u) != 3 || nombre(v) != 3)
        echouer({"erreur : le produit vectoriel n'est d\x82" "fini que pour 2 vecteurs de R3"});
    // Computes u[x1]*v[y1] - u[x2]*v[y2]. The arguments are component numbers from 1, in the order
    // u, v, u, v.
    auto croise = [&](int x1, int y1, int x2, int y2) {
        std::string p = multiplierexpr(evaluer(composante(u, x1)), evaluer(composante(v, y1)));
        std::string q = multiplierexpr(evaluer(composante(u, x2)), evaluer(composante(v, y2)));
        std::string c = evaluer(ajouterexpr(p, moinsexpr(q)));
        return r.simplifier ? simplifierexpr(c) : c;
    };
    // The index order sets the sign of each component: swapping the two pairs of a call would
    // negate it.
    resultat = "3;" + joindre({croise(2, 3, 3, 2), croise(3, 1, 1, 3), croise(1, 2, 2, 1)});
    return 0;
}

// Adds or subtracts component by component. Only '-' makes a difference; any other operateur adds.
// The lengths must match, or the run ends before anything is computed.
int32_t calculerplusvect(char operateur, const std::string& u, const std::string& v,
                         std::string& resultat, reglageslineaires r) {
    int32_t n = nombre(u);
    if (n != nombre(v))
        echouer({"erreur : la somme de 2 vecteurs n'est d\x82" "finie que si les 2 vecteurs ont le "
                 "m\x88me nombre de composantes"});
    std::vector<std::string> pieces;
    for (int32_t i = 1; i <= n; ++i) {
        std::string a = evaluer(composante(u, i));
        std::string b = evaluer(composante(v, i));
        // Subtraction is the addition of the negated term, so both operators share the rest of the
        // loop.
        if (operateur == '-') b = moinsexpr(b);
        std::string s = evaluer(decoderexpr(ajouterexpr(a, b)));
        pieces.push_back(r.simplifier ? simplifierexpr(s) : s);
    }
    // The joined text is decoded in both modes, unlike the matrix products below, which decode it
    // only when simplifying.
    resultat = decoderexpr(texteentier(n) + ";" + joindre(pieces));
    return 0;
}

// Works as calculerplusvect does, over two indices: "2;2;1,2,3,4" minus "2;2;1,1,1,1" gives
// "2;2;0,1,2,3". Both the row and the column counts must agree; an equal number of entries is not
// enough.
int32_t calculerplusmat(char operateur, const std::string& a, const std::string& b,
                        std::string& resultat, reglageslineaires r) {
    int32_t p = lignes(a), q = colonnes(a);
    if (p != lignes(b) || q != colonnes(b))
        echouer({"erreur : la somme de 2 matrices n'est d\x82" "finie que si elles ont respectivement "
                 "le m\x88me nombre de lignes et le m\x88me nombre de colonnes"});
    std::vector<std::string> pieces;
    // Rows outside and columns inside: the pieces must come out row by row, the order in which a
    // matrix text lists its entries.
    for (int32_t i = 1; i <= p; ++i)
        for (int32_t j = 1; j <= q; ++j) {
            std::string x = evaluer(element(a, i, j));
            std::string y = evaluer(element(b, i, j));
            if (operateur == '-') y = moinsexpr(y);
            std::string s = evaluer(decoderexpr(ajouterexpr(x, y)));
            pieces.push_back(r.simplifier ? simplifierexpr(s) : s);
        }
    resultat = decoderexpr(texteentier(p) + ";" + texteentier(q) + ";" + joindre(pieces));
    return 0;
}

// Each result component is a row of a times the vector v: "2;2;1,2,3,4" by "2;5,6" gives 1*5+2*6 =
// 17 and 3*5+4*6 = 39, so "2;17,39". The result has as many components as a has rows.
int32_t calculerprodvect(const std::string& a, const std::string& v, std::string& resultat,
                         reglageslineaires r) {
    int32_t p = lignes(a), q = colonnes(a);
    if (nombre(v) != q)
        echouer({"erreur : le produit d'une matrice par un vecteur (\x85 droite) n'est d\x82" "fini "
                 "que si le nombre de colonnes de la matrice est \x82gal au nombre de ligne du "
                 "vecteur"});
    std::vector<std::string> pieces;
    for (int32_t i = 1; i <= p; ++i) {
        // Restarts empty, that is at zero, for each row.
        std::string somme;
        for (int32_t j = 1; j <= q; ++j) {
            std::string s =
                ajouterexpr(somme, multiplierexpr(evaluer(element(a, i, j)), evaluer(composante(v, j))));
            // The running sum has to be coded text again after every term, because the next
            // ajouterexpr takes it as an operand.
            somme = r.simplifier ? simplifiecode(evaluer(decoderexpr(s))) : evaluer(s);
        }
        pieces.push_back(somme);
    }
    resultat = texteentier(p) + ";" + joindre(pieces);
    if (r.simplifier) resultat = decoderexpr(resultat);
    return 0;
}

// Multiplies a p by q matrix by a q by s one into a p by s result. "1;2;1,2" by "2;1;3,4" gives
// the single entry 1*3+2*4 = 11, written "1;1;11," with the closing comma that joindre adds to a
// lone piece.
int32_t calculerprodmat(const std::string& a, const std::string& b, std::string& resultat,
                        reglageslineaires r) {
    int32_t p = lignes(a), q = colonnes(a);
    int32_t n = lignes(b), s = colonnes(b);
    // The inner loop uses j both as a column of a and as a row of b, so these two counts must be
    // equal.
    if (n != q)
        echouer({"erreur : le produit de 2 matrices n'est d\x82" "fini que si le nombre de colonnes "
                 "de la premi\x8Are est \x82gal au nombre de lignes de la seconde"});
    std::vector<std::string> pieces;
    for (int32_t i = 1; i <= p; ++i)
        for (int32_t k = 1; k <= s; ++k) {
            std::string somme;
            for (int32_t j = 1; j <= q; ++j) {
                if (r.simplifier) {
                    // The sum so far is written text: it is coded again with the new product.
                    std::string x = evaluer(element(a, i, j)), y = evaluer(element(b, j, k));
                    std::string t = ajouterexpr(evaluer(somme), multiplierexpr(x, y));
                    somme = simplifierexpr(evaluer(decoderexpr(t)));
                } else {
                    // Here the sum stays coded from one term to the next, and reduit is applied to
                    // both factors and to each partial sum.
                    std::string x = reduit(evaluer(element(a, i, j)));
                    std::string y = reduit(evaluer(element(b, j, k)));
                    somme = reduit(ajouterexpr(somme, multiplierexpr(x, y)));
                }
            }
            pieces.push_back(somme);
        }
    resultat = texteentier(p) + ";" + texteentier(s) + ";" + joindre(pieces);
    if (r.simplifier) resultat = decoderexpr(resultat);
    return 0;
}

namespace {

// A scalar is one expression: a "," or ";" outside the arguments of a named
// function ("max(a,b)") makes it a list, a vector or a matrix.
bool scalaire(const std::string& s) {
    std::vector<bool> nommes;  // the open groups, named or bare
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '[') {
            // A name ends just before: letters, or a derivative's "δx2".
            std::size_t k = i;
            while (k > 0 && s[k - 1] >= '0' && s[k - 1] <= '9') --k;
            // In "max(a,b)" the character before "(" is a letter, so the group is named. After
            // digits, only the 0xEB sign two places before them makes a name: "2(a,b)" stays bare.
            // The k >= 2 test keeps the index inside the text, and the cast is needed where char
            // is signed, as 0xEB would then compare as a negative value.
            const bool nomme = k < i ? k >= 2 && static_cast<unsigned char>(s[k - 2]) == 0xEB
                                     : i > 0 && std::string_view("+-*/()[];,").find(s[i - 1]) == std::string_view::npos;
            nommes.push_back(nomme);
        } else if ((c == ')' || c == ']') && !nommes.empty()) {
            // A closing bracket with no open group is passed over, so the stack is never popped
            // when empty.
            nommes.pop_back();
        } else if ((c == ',' || c == ';') && (nommes.empty() || !nommes.back())) {
            // Only the innermost group counts: in "max((a,b),c)" the first comma sits in a bare
            // group, so the text is not a scalar.
            return false;
        }
    }
    return true;
}

}  // namespace

// Multiplies a vector, a matrix, a list or a single expression by the scalar s, keeping the shape
// of x. The scalar is checked and coded once, then produit applies it to each entry.
int32_t calculerprodscal(const std::string& s, const std::string& x, std::string& resultat,
                         reglageslineaires r) {
    if (!scalaire(s)) echouer(passcalaire(s));
    std::string facteur = evaluer(s);
    if (r.simplifier) facteur = simplifiecode(facteur);
    // simplifierdonnee changes the text it is given, so it works on a copy. x stays intact for
    // linops' way and for the error messages, while fieldops' way takes its entries from the
    // simplified copy.
    std::string genre = x;
    int32_t sorte = simplifierdonnee(genre);
    const std::string& donnee = r.simplifier ? genre : x;
    // Each product, simplified with the data in fieldops' way.
    auto produit = [&](const std::string& t) {
        std::string m = multiplierexpr(facteur, evaluer(t));
        return r.simplifier ? decoderexpr(simplifierexpr(m)) : m;
    };
    std::vector<std::string> pieces;
    // 1 means a vector and 2 a matrix; the remaining branches tell a list from a single expression
    // by looking at x itself.
    if (sorte == 1) {
        int32_t n = nombre(donnee);
        for (int32_t i = 1; i <= n; ++i) pieces.push_back(produit(composante(donnee, i)));
        resultat = texteentier(n) + ";" + joindre(pieces);
    } else if (sorte == 2) {
        int32_t p = lignes(donnee), q = colonnes(donnee);
        for (int32_t i = 1; i <= p; ++i)
            for (int32_t j = 1; j <= q; ++j) pieces.push_back(produit(element(donnee, i, j)));
        resultat = texteentier(p) + ";" + texteentier(q) + ";" + joindre(pieces);
    } else if (x.find(';') != std::string::npos) {
        // A ";" without "," is neither a vector nor a matrix: the library's
        // data error for the form its ";" announce.
        std::size_t pv = x.find(';');
        // One ";" announces a vector and a second one a matrix, which decides the error to raise.
        echouer(x.find(';', pv + 1) == std::string::npos ? pasvecteur(x) : pasmatrice(x));
    } else if (x.find(',') == std::string::npos) {
        resultat = produit(x);
    } else {
        // A list: the product of each of its elements.
        std::string t;
        std::size_t d = 0;
        // Cuts x at each comma: the scalar 3 and the list "1,2,4" give "3,6,12". The exit comes
        // before the comma is added, so the last element gets none after it.
        for (;;) {
            std::size_t f = x.find(',', d);
            // piece writes a zero product as "0", so no element of the list turns into an empty
            // place.
            t += piece(produit(x.substr(d, f == std::string::npos ? std::string::npos : f - d)));
            if (f == std::string::npos) break;
            t += ',';
            d = f + 1;
        }
        resultat = t;
    }
    if (r.simplifier) resultat = decoderexpr(resultat);
    return 0;
}
