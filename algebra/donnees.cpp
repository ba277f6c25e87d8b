// Operands: components of vectors, elements of matrices, evaluation of an
// operand with the data table, simplification of a whole datum, and the small
// text checks and edits they use.
#include <algorithm>
#include <limits>

#include "algebre.h"

namespace {

// Only builds the two message lines; the caller hands them to echouer. The literals are cut after
// "\x82" because a hexadecimal escape would otherwise swallow the following "e" as one more digit.
std::vector<std::string> manque(const std::string& debut, const std::string& t, const std::string& quoi,
                                int64_t k, int64_t n, const std::string& pluriel) {
    return {"erreur : la donn\x82" "e " + debut + " " + t + " ne contient pas la " + quoi + " " +
                texteentier(k),
            "elle ne poss\x8A" "de que " + texteentier(n) + " " + pluriel};
}

// Start of the k-th ","-separated piece after position `debut` (k from 1);
// npos when the text has fewer pieces.
std::size_t morceau(const std::string& t, std::size_t debut, int64_t k) {
    // In "3;a,b,c" with `debut` 2 and k 3, p goes 2, 4, 6 and stops on "c". The walk restarts at
    // `debut` on every call, and after a final comma p may equal the text's size, which substr
    // still accepts as an empty piece.
    std::size_t p = debut;
    for (int64_t i = 1; i < k; ++i) {
        p = t.find(',', p);
        if (p == std::string::npos) return p;
        ++p;
    }
    return p;
}

// Separators plus one, so an empty remainder still counts as one piece.
int64_t nombremorceaux(const std::string& t, std::size_t debut) {
    int64_t n = 1;
    for (std::size_t i = debut; i < t.size(); ++i)
        if (t[i] == ',') ++n;
    return n;
}

// Without the cast, bytes above 0x7F would be negative where char is signed, and accented letters
// would pass for blanks.
bool blanc(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// A count of components, rows or columns written whole between `debut` and
// `fin`: blanks, an optional "+", digits, blanks; -1 for any other text
// ("2.7", "2x", "1e1"), which is never read as its leading integer.
int32_t dimension(const std::string& t, std::size_t debut, std::size_t fin) {
    while (debut < fin && blanc(t[debut])) ++debut;
    while (fin > debut && blanc(t[fin - 1])) --fin;
    // The "+" has to be accepted because signerliste puts one after each ";": "2;3;a" reaches the
    // matrix reader as "2;+3;+a". A "-" fails the digit test below, so a negative count gives -1.
    if (debut < fin && t[debut] == '+') ++debut;
    if (debut == fin) return -1;
    for (std::size_t i = debut; i < fin; ++i)
        if (t[i] < '0' || t[i] > '9') return -1;
    // valeurentiere clamps to the int32_t range, so an overlong count becomes 2147483647 instead
    // of wrapping to a small or negative one.
    return valeurentiere(t.substr(debut, fin - debut));
}

// The count of pieces after `debut`, one blank piece after a final "," (the
// usual "1;a,") or a line end left out.
int64_t piecesecrites(const std::string& t, std::size_t debut) {
    int64_t n = nombremorceaux(t, debut);
    std::size_t derniere = t.rfind(',');
    // For "2;a,b," read from position 2, three pieces are counted and the empty last one is taken
    // off, leaving 2. A single piece is taken off at most: "2;a,b,," still counts 3 and is refused
    // by a reader expecting 2.
    if (n > 1 && derniere != std::string::npos && derniere >= debut &&
        std::all_of(t.begin() + static_cast<std::ptrdiff_t>(derniere) + 1, t.end(), blanc))
        --n;
    return n;
}

// The last piece has no comma after it and runs to the end of the text, trailing blanks included.
std::string jusquavirgule(const std::string& t, std::size_t debut) {
    std::size_t f = t.find(',', debut);
    return t.substr(debut, f == std::string::npos ? std::string::npos : f - debut);
}

// A component or element coded and collected.
std::string simplifierpiece(const std::string& piece) {
    std::string r = coderexpr(piece);
    reduireexpr(r);
    return r;
}

}  // namespace

std::vector<std::string> pasvecteur(const std::string& t) {
    return {"erreur : la donn\x82" "e " + t + " n'est pas une donn\x82" "e vectorielle",
            "la syntaxe d'une donn\x82" "e vectorielle est n;v1,v2...,vn o\x97 n est le nombre de "
            "composantes et v1 v2... sont les composantes",
            "exemple : 3;x,2y,3z est le vecteur de composantes x 2x 3z"};
}

std::vector<std::string> pasmatrice(const std::string& t) {
    return {"erreur : la donn\x82" "e " + t + " n'est pas une donn\x82" "e matricielle",
            "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq o\x97 p est le nombre de lignes et q "
            "le nombre de colonnes",
            "exemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 est "
            "2x 2y 2z"};
}

std::vector<std::string> passcalaire(const std::string& t) {
    return {"erreur : la donn\x82" "e " + t + " n'est pas une donn\x82" "e scalaire"};
}

// On success the return value is the declared count, whatever k is; the component itself comes
// back through `composante`. Each refusal leaves through the exception thrown by echouer, so
// callers have no error code to test.
int32_t lirecomposante(const std::string& vecteur, int32_t k, std::string& composante) {
    std::size_t pv = vecteur.find(';');
    if (pv == std::string::npos) echouer(pasvecteur(vecteur));
    int32_t n = dimension(vecteur, 0, pv);
    if (n < 1) echouer(pasvecteur(vecteur));
    // Components beyond the count are no part of the vector: refused, never dropped.
    if (piecesecrites(vecteur, pv + 1) > n) echouer(pasvecteur(vecteur));
    // Here the request exceeds the declared count. The later message for a missing piece gives the
    // number of pieces really written instead: "3;x,y" asked for component 3 reports 2.
    if (k > n)
        echouer(manque("vectorielle", vecteur, "composante", k, n, "composantes"));
    // An index of 0 or less asks for the count alone. It is served after the checks above, so
    // simplifierdonnee gets a count of at least 1 that the text does not exceed.
    if (k <= 0) {
        composante = vecteur;
        return n;
    }
    std::size_t p = morceau(vecteur, pv + 1, k);
    if (p == std::string::npos)
        echouer(manque("vectorielle", vecteur, "composante", k, nombremorceaux(vecteur, pv + 1),
                       "composantes"));
    composante = jusquavirgule(vecteur, p);
    // A ";" inside a component: the text is no vector of this form.
    if (composante.find(';') != std::string::npos) echouer(pasvecteur(vecteur));
    return n;
}

// Three uses share this function: i <= 0 returns the number of rows, j <= 0 the number of columns,
// and two positive indices fetch an element and return the matrix size. With both at 0 or less the
// row count wins. `element` is written in the third use alone.
int32_t lireelement(const std::string& matrice, int32_t i, int32_t j, std::string& element) {
    std::size_t pv1 = matrice.find(';');
    if (pv1 == std::string::npos) echouer(pasmatrice(matrice));
    std::size_t pv2 = matrice.find(';', pv1 + 1);
    if (pv2 == std::string::npos) echouer(pasmatrice(matrice));
    int32_t p = dimension(matrice, 0, pv1);
    int32_t q = dimension(matrice, pv1 + 1, pv2);
    if (p < 1 || q < 1) echouer(pasmatrice(matrice));
    // Elements beyond p times q are no part of the matrix: refused, never dropped.
    if (piecesecrites(matrice, pv2 + 1) > static_cast<int64_t>(p) * q) echouer(pasmatrice(matrice));
    // The upper bounds are tested before the two count queries, so the index that does not matter
    // in a query must still be in range; simplifierdonnee passes 1 there, which fits any accepted
    // matrix.
    if (i > p) echouer(manque("matricielle", matrice, "ligne", i, p, "lignes"));
    if (j > q) echouer(manque("matricielle", matrice, "colonne", j, q, "colonnes"));
    if (i <= 0) return p;
    if (j <= 0) return q;
    // Elements are stored row by row: with q = 3, element (2,1) is piece (2-1)*3+1 = 4. The
    // product is made in 64 bits because two accepted dimensions can exceed 32 bits together.
    int64_t indice = (static_cast<int64_t>(i) - 1) * q + j;
    std::size_t d = morceau(matrice, pv2 + 1, indice);
    if (d == std::string::npos) {
        // The message tells a short row from an absent one. With "2;3;a,b,c,d" and element (2,3),
        // 4 pieces are present and 3 precede row 2, so row 2 is said to have 1 column. With
        // "2;3;a,b" and element (2,1), nothing of row 2 exists and the rounded-up division gives
        // (2+3-1)/3 = 1 row.
        int64_t presents = nombremorceaux(matrice, pv2 + 1);
        int64_t avant = (static_cast<int64_t>(i) - 1) * q;
        if (presents > avant)
            echouer(manque("matricielle", matrice, "colonne", j, presents - avant, "colonnes"));
        echouer(manque("matricielle", matrice, "ligne", i, (presents + q - 1) / q, "lignes"));
    }
    element = jusquavirgule(matrice, d);
    if (element.find(';') != std::string::npos) echouer(pasmatrice(matrice));
    int64_t taille = static_cast<int64_t>(p) * q;
    // The size is clamped to the largest int32_t, since p times q may not fit the return type.
    return taille > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(taille);
}

int32_t verifieroperateurs(const std::string& texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char op = texte[i];
        if (op != '*' && op != '/') continue;
        // A factor before the operator: neither the start of the text or of a
        // group, nor another operator or a sign.
        std::size_t k = i;
        while (k > 0 && blanc(texte[k - 1])) --k;
        // Opening brackets are in this list and closing ones are not, because a closed group is a
        // factor. The list for the right-hand side is the mirror image.
        const bool avant = k > 0 && std::string("*/+-([,;=:").find(texte[k - 1]) == std::string::npos;
        // A factor after it, once its signs are passed over.
        std::size_t j = i + 1;
        while (j < texte.size() && (blanc(texte[j]) || texte[j] == '+' || texte[j] == '-')) ++j;
        const bool apres = j < texte.size() && std::string("*/)],;=:").find(texte[j]) == std::string::npos;
        if (!avant || !apres)
            echouer({"erreur : l'op\x82rateur " + std::string(1, op) + " de l'expression " + texte +
                     " n'est pas plac\x82 entre deux facteurs"});
    }
    return 0;
}

// Every sign must lead to something that can begin a term, once blanks and further signs are
// skipped: "a+-b" passes, "a+" and "(a-)" do not. An operator after a sign, as in "+*a", is left
// to verifieroperateurs.
int32_t verifiersignes(const std::string& texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char signe = texte[i];
        if (signe != '+' && signe != '-') continue;
        std::size_t j = i + 1;
        while (j < texte.size() && (blanc(texte[j]) || texte[j] == '+' || texte[j] == '-')) ++j;
        if (j == texte.size() || std::string(")],;=:").find(texte[j]) != std::string::npos)
            echouer({"erreur : le signe " + std::string(1, signe) + " de l'expression " + texte +
                     " n'est suivi d'aucun terme"});
    }
    return 0;
}

// Turns one entry, an expression or an assignment name=value, into its reduced text. `entree` may
// itself be changed, and an assignment is also recorded in algebre.listedon. Operators are checked
// before coding, so that message quotes the text as given.
int32_t evaluerentree(std::string& entree, std::string& resultat) {
    verifieroperateurs(entree);
    std::size_t egal = entree.find('=');
    // Gives the value an explicit sign, "x=2" becoming "x=+2". The size is tested first because
    // "=" may be the last character.
    if (egal != std::string::npos &&
        (egal + 1 >= entree.size() || (entree[egal + 1] != '+' && entree[egal + 1] != '-')))
        entree.insert(egal + 1, "+");
    std::string t = coderexpr(entree);
    verifierparentheses(t);
    signerliste(t);
    std::string r;
    // The position is looked up again in the coded text; the one found in `entree` need not hold
    // there.
    egal = t.find('=');
    if (egal != std::string::npos) {
        std::string nom = t.substr(0, egal);
        simplifierdonnee(nom);
        // Both sides lose their leading "+" so that entries have one form and a later search for
        // ":x=" finds the name.
        oterplus(nom);
        std::string valeur = t.substr(egal + 1);
        simplifierdonnee(valeur);
        oterplus(valeur);
        // A name given again drops every earlier assignment.
        if (algebre.listedon.find(":" + nom + "=") != std::string::npos) algebre.listedon = ":";
        r = nom + "=" + valeur;
        // The list reads like ":x=2:y=a+b:". The colon that closes an entry opens the next one, so
        // searching for ":" + name + "=" matches a whole name and not the tail of a longer one.
        algebre.listedon += r + ":";
    } else {
        r = t;
        simplifierdonnee(r);
    }
    ajouteridentite(r);
    resultat = r;
    return 0;
}

namespace {

std::vector<std::string> pasaffectation(const std::string& t) {
    return {"erreur : la donn\x82" "e " + t + " n'est pas une affectation x=valeur d'une variable d'une lettre",
            "la donn\x82" "e est une liste d'affectations de la forme x=valeur, s\x82par\x82" "es par des "
            "virgules ou par le symbole :",
            "exemple : x=2,y=a+b"};
}

// Blanks inside the text go too, "a b" giving "ab". The unsigned loop variable keeps the accented
// bytes, which a signed char would make negative.
std::string sansblancs(const std::string& t) {
    std::string r;
    for (unsigned char c : t)
        if (c > 0x20) r += static_cast<char>(c);
    return r;
}

// The pieces of a data list between its "," and ":" outside groups.
std::vector<std::string> affectations(const std::string& donnee) {
    std::vector<std::string> pieces(1);
    int profondeur = 0;
    for (char c : donnee) {
        if (c == '(' || c == '[') ++profondeur;
        if (c == ')' || c == ']') --profondeur;
        // Separators inside a group stay in the piece: "x=f(a,b),y=2" gives "x=f(a,b)" and "y=2".
        // evaluerdonnees then refuses the first whole, rather than meeting a meaningless fragment
        // "b)". A stray closing bracket makes the depth negative and does not stop the cutting.
        if ((c == ',' || c == ':') && profondeur <= 0)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

}  // namespace

// Replaces the data table with the assignments of `donnee`. An error part way throws and leaves in
// the table the entries already made.
int32_t evaluerdonnees(const std::string& donnee) {
    algebre.listedon = ":";
    for (const std::string& piece : affectations(donnee)) {
        // Empty pieces are harmless: "x=2,,y=3" gives two assignments, and a blank text leaves the
        // table empty.
        if (sansblancs(piece).empty()) continue;
        std::size_t egal = piece.find('=');
        if (egal == std::string::npos) echouer(pasaffectation(piece));
        // Cutting at the first "=" leaves a second one inside `valeur`, where the test below
        // refuses it.
        std::string nom = sansblancs(piece.substr(0, egal));
        std::string valeur = sansblancs(piece.substr(egal + 1));
        // One letter gets one value; a value is an expression, whole: a list
        // or a colon inside a group is none.
        if (nom.size() != 1 || std::string("+-*/.0123456789()[]").find(nom[0]) != std::string::npos ||
            valeur.empty() || valeur.find_first_of("=;,:") != std::string::npos ||
            std::string("+-*/").find(valeur.back()) != std::string::npos)
            echouer(pasaffectation(piece));
        // This must come before evaluerentree, which empties the table when a name comes back:
        // "x=1,y=2,x=3" would silently lose y.
        if (algebre.listedon.find(":" + nom + "=") != std::string::npos)
            echouer({"erreur : la donn\x82" "e " + piece + " donne une deuxi\x8Ame valeur \x85 " + nom});
        // evaluerentree may edit its first argument, so it gets a copy and `piece` stays as
        // written for the error message. The result r is not used; the entry added to the table is
        // what counts.
        std::string e = piece, r;
        evaluerentree(e, r);
        // A name the terms do not read as a variable of its own (a capital
        // carries the identity) would never be replaced.
        if (algebre.listedon.find(":" + nom + "=") == std::string::npos) echouer(pasaffectation(piece));
    }
    return 0;
}

// The caller's text stays intact, but an assignment still goes into the data table as with
// evaluerentree.
std::string evaluer(const std::string& entree) {
    std::string e = entree, r;
    evaluerentree(e, r);
    return r;
}

// Reduces a datum in place and returns its kind: 0 for an expression or a plain list, 1 for a
// vector, 2 for a matrix. The comma is looked for first, then the number of ";" decides. In the
// list, vector and matrix cases `donnee` is assigned at the very end, so an error leaves it
// unchanged.
int32_t simplifierdonnee(std::string& donnee) {
    if (donnee.find(',') == std::string::npos) {
        reduireexpr(donnee);
        return 0;
    }
    std::size_t pv1 = donnee.find(';');
    if (pv1 == std::string::npos) {
        std::string r;
        std::size_t d = 0;
        for (;;) {
            std::size_t f = donnee.find(',', d);
            r += simplifierpiece(donnee.substr(d, f == std::string::npos ? std::string::npos : f - d));
            if (f == std::string::npos) break;
            r += ',';
            d = f + 1;
        }
        donnee = r;
        return 0;
    }
    std::string piece;
    if (donnee.find(';', pv1 + 1) == std::string::npos) {
        // Index 0 fetches the validated count. If fewer pieces are written than it announces, the
        // loop below fails on the first missing one instead of filling it in.
        int32_t n = lirecomposante(donnee, 0, piece);
        std::string r = texteentier(n) + ";";
        for (int32_t k = 1; k <= n; ++k) {
            lirecomposante(donnee, k, piece);
            if (k > 1) r += ',';
            r += simplifierpiece(piece);
        }
        donnee = r;
        return 1;
    }
    // One index at 0 selects the count wanted, p then q; the other is 1 to pass the range checks.
    int32_t p = lireelement(donnee, 0, 1, piece);
    int32_t q = lireelement(donnee, 1, 0, piece);
    std::string r = texteentier(p) + ";" + texteentier(q) + ";";
    bool premier = true;
    for (int32_t i = 1; i <= p; ++i)
        for (int32_t j = 1; j <= q; ++j) {
            lireelement(donnee, i, j, piece);
            if (!premier) r += ',';
            premier = false;
            r += simplifierpiece(piece);
        }
    donnee = r;
    return 2;
}

// Counts "(" and ")" alone, not square brackets. Failing as soon as the depth drops below 0
// catches ")a(", whose totals balance. The position reported starts from 1: for "a)b" it is 2.
int32_t verifierparentheses(const std::string& texte) {
    int64_t profondeur = 0;
    for (std::size_t k = 0; k < texte.size(); ++k) {
        if (texte[k] == '(') ++profondeur;
        if (texte[k] == ')') --profondeur;
        if (profondeur < 0)
            echouer({"erreur : la cha\x8Cne " + texte +
                     " a une parenth\x8Ase fermante incorrecte \x85 la position " +
                     texteentier(static_cast<int64_t>(k) + 1)});
    }
    if (profondeur > 0)
        echouer({"la cha\x8Cne " + texte + " a une parenth\x8Ase ouvrante incorrecte"});
    return 0;
}

// Signs each piece that follows a separator and has none: "2;a,-b" becomes "2;+a,-b". The first
// piece is not touched.
int32_t signerliste(std::string& texte) {
    std::string r;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        r += texte[i];
        if ((texte[i] == ',' || texte[i] == ';') &&
            (i + 1 >= texte.size() || (texte[i + 1] != '+' && texte[i + 1] != '-')))
            r += '+';
    }
    texte = r;
    return 0;
}

// Takes off one "+" at most; a leading "-" is part of the value and stays.
int32_t oterplus(std::string& texte) {
    if (!texte.empty() && texte[0] == '+') texte.erase(0, 1);
    return 0;
}
