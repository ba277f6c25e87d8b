// Pieces of vector and matrix operands, and the joining of result pieces.
#include "algebre.h"
#include "programmes.h"

// Turns zero pieces into "0", joins pieces into result text, and wraps the library's readers so
// that callers get a component, an entry or a count directly as a return value.
std::string piece(const std::string& t) { return t.empty() ? std::string("0") : t; }

std::string joindre(const std::vector<std::string>& pieces) {
    std::string r;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) r += ',';
        r += piece(pieces[i]);
    }
    // Thus the single piece 7 gives "7,".
    if (pieces.size() == 1) r += ',';
    return r;
}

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

// Index 0 selects no component; only the returned count matters.
int32_t nombre(const std::string& v) {
    std::string c;
    return lirecomposante(v, 0, c);
}

// A 0 in the row place asks for the row count; colonnes puts it in the column place.
int32_t lignes(const std::string& m) {
    std::string e;
    return lireelement(m, 0, 1, e);
}

int32_t colonnes(const std::string& m) {
    std::string e;
    return lireelement(m, 1, 0, e);
}
