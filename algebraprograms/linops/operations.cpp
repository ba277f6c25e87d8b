// The seven operations of linops and its command table.
#include "algebre.h"
#include "linops.h"
#include "plateforme.h"

namespace {

// An empty text is the zero of the library; in a result it is written "0".
std::string piece(const std::string& t) { return t.empty() ? std::string("0") : t; }

// Joins the pieces of a vector or matrix result; a single piece keeps a ","
// after it so that the result still reads as a vector or matrix.
std::string joindre(const std::vector<std::string>& pieces) {
    std::string r;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) r += ',';
        // Pieces "2", "" and "x" give "2,0,x": a zero keeps its place, so the number of pieces
        // still matches the head put in front by the caller.
        r += piece(pieces[i]);
    }
    // One piece "5" becomes "5,", which under the head "1;" reads "1;5,".
    if (pieces.size() == 1) r += ',';
    return r;
}

// Components are numbered from 1; the count that lirecomposante returns is dropped here.
std::string composante(const std::string& v, int32_t k) {
    std::string c;
    lirecomposante(v, k, c);
    return c;
}

std::string element(const std::string& m, int32_t i, int32_t j) {
    std::string e;
    lireelement(m, i, j, e);
    return e;
}

// Index 0 is used to ask for the count alone, and c is thrown away. calculerscal takes the same
// count from its reading of component 1.
int32_t nombre(const std::string& v) {
    std::string c;
    return lirecomposante(v, 0, c);
}

// A 0 in the row position makes lireelement return the number of rows; colonnes puts the 0 in the
// column position to get the number of columns.
int32_t lignes(const std::string& m) {
    std::string e;
    return lireelement(m, 0, 1, e);
}

int32_t colonnes(const std::string& m) {
    std::string e;
    return lireelement(m, 1, 0, e);
}

}  // namespace

int32_t calculerscal(const std::string& u, const std::string& v, std::string& resultat) {
    std::string c;
    int32_t n = lirecomposante(u, 1, c);
    int32_t m = lirecomposante(v, 1, c);
    if (n != m)
        echouer({"erreur : le produit scalaire de 2 vecteurs n'est d\x82" "fini que pour 2 vecteurs "
                 "d'un m\x88me espace vectoriel"});
    // The first product is taken outside the loop, so both vectors need at least one component.
    // For (1,2) and (3,4) the products 3 and 8 come to 11.
    std::string somme = multiplierexpr(evaluer(composante(u, 1)), evaluer(composante(v, 1)));
    // Each product carries the signs of its terms: written one after the other they make the sum.
    for (int32_t i = 2; i <= n; ++i)
        somme += multiplierexpr(evaluer(composante(u, i)), evaluer(composante(v, i)));
    resultat = evaluer(somme);
    // What is printed is evaluer's form; the result is decoded later, when executerlinops writes
    // it.
    ecrireligne("sort dans scal " + resultat);
    return 0;
}

int32_t calculervect(const std::string& u, const std::string& v, std::string& resultat) {
    if (nombre(u) != 3 || nombre(v) != 3)
        echouer({"erreur : le produit vectoriel n'est d\x82" "fini que pour 2 vecteurs de R3"});
    // Gives u[x1]*v[y1] - u[x2]*v[y2], with indices from 1; the subtraction is made by adding the
    // negated second product.
    auto croise = [&](int x1, int y1, int x2, int y2) {
        std::string p = multiplierexpr(evaluer(composante(u, x1)), evaluer(composante(v, y1)));
        std::string q = multiplierexpr(evaluer(composante(u, x2)), evaluer(composante(v, y2)));
        return evaluer(ajouterexpr(p, moinsexpr(q)));
    };
    // The index groups follow the circular order of the components. For (1,0,0) and (0,1,0) the
    // first two differences are 0 and the last is 1*1 - 0*0 = 1, so the result is "3;0,0,1".
    resultat = "3;" + joindre({croise(2, 3, 3, 2), croise(3, 1, 1, 3), croise(1, 2, 2, 1)});
    return 0;
}

int32_t calculerplusvect(char operateur, const std::string& u, const std::string& v,
                         std::string& resultat) {
    int32_t n = nombre(u);
    if (n != nombre(v))
        echouer({"erreur : la somme de 2 vecteurs n'est d\x82" "finie que si les 2 vecteurs ont le "
                 "m\x88me nombre de composantes"});
    std::vector<std::string> pieces;
    for (int32_t i = 1; i <= n; ++i) {
        std::string a = evaluer(composante(u, i));
        std::string b = evaluer(composante(v, i));
        // Only '-' changes anything: any other character gives the sum. Negating b first lets one
        // addition serve both cases.
        if (operateur == '-') b = moinsexpr(b);
        // The sum is decoded and evaluated once more, so the piece kept is the evaluation of its
        // written form. For (5,1) minus (2,1) the pieces are 3 and zero, and joindre writes
        // "2;3,0".
        pieces.push_back(evaluer(decoderexpr(ajouterexpr(a, b))));
    }
    resultat = decoderexpr(texteentier(n) + ";" + joindre(pieces));
    return 0;
}

int32_t calculerplusmat(char operateur, const std::string& a, const std::string& b,
                        std::string& resultat) {
    int32_t p = lignes(a), q = colonnes(a);
    // Both sizes must agree, not just the number of elements: a 2 by 3 and a 3 by 2 matrix are
    // refused though each has six.
    if (p != lignes(b) || q != colonnes(b))
        echouer({"erreur : la somme de 2 matrices n'est d\x82" "finie que si elles ont respectivement "
                 "le m\x88me nombre de lignes et le m\x88me nombre de colonnes"});
    std::vector<std::string> pieces;
    // The pieces must be stored row after row, since the written matrix has only its head "p;q;"
    // to place them. In a 2 by 3 result, element (2,1) is the fourth piece.
    for (int32_t i = 1; i <= p; ++i)
        for (int32_t j = 1; j <= q; ++j) {
            std::string x = evaluer(element(a, i, j));
            std::string y = evaluer(element(b, i, j));
            if (operateur == '-') y = moinsexpr(y);
            pieces.push_back(evaluer(decoderexpr(ajouterexpr(x, y))));
        }
    resultat = decoderexpr(texteentier(p) + ";" + texteentier(q) + ";" + joindre(pieces));
    return 0;
}

int32_t calculerprodvect(const std::string& a, const std::string& v, std::string& resultat) {
    int32_t p = lignes(a), q = colonnes(a);
    if (nombre(v) != q)
        echouer({"erreur : le produit d'une matrice par un vecteur (\x85 droite) n'est d\x82" "fini "
                 "que si le nombre de colonnes de la matrice est \x82gal au nombre de ligne du "
                 "vecteur"});
    std::vector<std::string> pieces;
    for (int32_t i = 1; i <= p; ++i) {
        // An empty text is zero, so the sum can start from it without a special case for the first
        // term.
        std::string somme;
        for (int32_t j = 1; j <= q; ++j)
            somme = evaluer(ajouterexpr(
                somme, multiplierexpr(evaluer(element(a, i, j)), evaluer(composante(v, j)))));
        pieces.push_back(somme);
    }
    resultat = texteentier(p) + ";" + joindre(pieces);
    return 0;
}

int32_t calculerprodmat(const std::string& a, const std::string& b, std::string& resultat) {
    int32_t p = lignes(a), q = colonnes(a);
    int32_t r = lignes(b), s = colonnes(b);
    // The shared size q is the range of j below, which reads columns of a and rows of b; p and s,
    // free of any condition, become the size of the result.
    if (r != q)
        echouer({"erreur : le produit de 2 matrices n'est d\x82" "fini que si le nombre de colonnes "
                 "de la premi\x8Are est \x82gal au nombre de lignes de la seconde"});
    std::vector<std::string> pieces;
    for (int32_t i = 1; i <= p; ++i)
        for (int32_t k = 1; k <= s; ++k) {
            std::string somme;
            for (int32_t j = 1; j <= q; ++j) {
                std::string x = reduit(evaluer(element(a, i, j)));
                std::string y = reduit(evaluer(element(b, j, k)));
                // reduit is applied to both factors and again to each partial sum. Rows 1,2 and
                // 3,4 times rows 0,1 and 1,0 give the pieces 2, 1, 4, 3, written "2;2;2,1,4,3".
                somme = reduit(ajouterexpr(somme, multiplierexpr(x, y)));
            }
            pieces.push_back(somme);
        }
    resultat = texteentier(p) + ";" + texteentier(s) + ";" + joindre(pieces);
    return 0;
}

int32_t calculerprodscal(const std::string& s, const std::string& x, std::string& resultat) {
    std::string facteur = evaluer(s);
    // simplifierdonnee rewrites its argument, so it classifies a copy; the components are then
    // read from x as it was received.
    std::string genre = x;
    int32_t sorte = simplifierdonnee(genre);
    std::vector<std::string> pieces;
    if (sorte == 1) {
        int32_t n = nombre(x);
        for (int32_t i = 1; i <= n; ++i)
            pieces.push_back(multiplierexpr(facteur, evaluer(composante(x, i))));
        resultat = texteentier(n) + ";" + joindre(pieces);
    } else if (sorte == 2) {
        int32_t p = lignes(x), q = colonnes(x);
        for (int32_t i = 1; i <= p; ++i)
            for (int32_t j = 1; j <= q; ++j)
                pieces.push_back(multiplierexpr(facteur, evaluer(element(x, i, j))));
        resultat = texteentier(p) + ";" + texteentier(q) + ";" + joindre(pieces);
    } else if (x.find(';') != std::string::npos) {
        // A ";" without "," is neither a vector nor a matrix: the library's
        // data error for the form its ";" announce.
        std::size_t pv = x.find(';');
        // pv is always found here, as the branch condition has just seen a ";". A second one
        // selects the matrix message.
        echouer(x.find(';', pv + 1) == std::string::npos ? pasvecteur(x) : pasmatrice(x));
    } else if (x.find(',') == std::string::npos) {
        resultat = multiplierexpr(facteur, evaluer(x));
    } else {
        // A list: the product of each of its elements.
        std::string r;
        // d is the start of the current element and f the comma that ends it, or npos for the
        // last. For "1,3" times 2, d is 0 then 2, and r grows from "2" to "2,6".
        std::size_t d = 0;
        for (;;) {
            std::size_t f = x.find(',', d);
            r += piece(multiplierexpr(
                facteur, evaluer(x.substr(d, f == std::string::npos ? std::string::npos : f - d))));
            if (f == std::string::npos) break;
            r += ',';
            // After a final comma d equals the length of x; substr accepts that position and gives
            // an empty last element.
            d = f + 1;
        }
        resultat = r;
    }
    return 0;
}

int executerlinops() {
    requete r;
    // A request that cannot be read ends the run with 1 before anything is computed or written.
    if (!lirerequete(r)) return 1;
    const std::string& w = r.commande;
    std::string resultat;
    if (w.empty())
        resultat = r.operande1;
    else if (memecommande(w, "scal"))
        calculerscal(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "vect"))
        calculervect(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "prodscal"))
        calculerprodscal(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "prodvect"))
        calculerprodvect(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "prodmat"))
        calculerprodmat(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "plusvect"))
        calculerplusvect('+', r.operande1, r.operande2, resultat);
    else if (memecommande(w, "plusmat"))
        calculerplusmat('+', r.operande1, r.operande2, resultat);
    else if (memecommande(w, "moinsvect"))
        calculerplusvect('-', r.operande1, r.operande2, resultat);
    else if (memecommande(w, "moinsmat"))
        calculerplusmat('-', r.operande1, r.operande2, resultat);
    else {
        ecrireligne("l'application " + w + " n'est pas disponible");
        ecrireligne("je conserve l'entr\x82" "e comme r\x82sultat courant pour vous permettre "
                    "d'entrer une application disponible");
        // The entry is kept as the result, so a refused word still leaves something for the next
        // request to work on.
        resultat = r.operande1;
    }
    // The status tells only whether the result was written.
    return ecrireresultat(decoderexpr(resultat)) ? 0 : 1;
}
