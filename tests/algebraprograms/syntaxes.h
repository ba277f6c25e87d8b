// The algebra library's lines that follow a refused vector or matrix, as the
// programs print them (UTF-8).
#pragma once
#include <string>

inline const std::string SYNTAXE_VECTEUR =
    "la syntaxe d'une donnée vectorielle est n;v1,v2...,vn où n est le nombre de composantes et v1 "
    "v2... sont les composantes\nexemple : 3;x,2y,3z est le vecteur de composantes x 2x 3z\n";
inline const std::string SYNTAXE_MATRICE =
    "la syntaxe est p;q;m11,m12...,m1q,m21...,mp1...,mpq où p est le nombre de lignes et q le nombre "
    "de colonnes\nexemple : 2;3;x,y,z,2x,2y,2z est la matrice dont la ligne 1 est x y z et la ligne 2 "
    "est 2x 2y 2z\n";
