// What the algebra command programs share: reading the pieces of their vector
// and matrix operands, writing their results, and the operations on vectors
// and matrices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- operands and results

// A result piece: the empty text (zero) is written "0".
std::string piece(const std::string& t);
// The pieces of a vector or matrix result joined by ","; a single piece keeps
// a "," after it so that the result still reads as a vector or matrix.
std::string joindre(const std::vector<std::string>& pieces);
// Component k of a vector, element (i, j) of a matrix.
std::string composante(const std::string& v, int32_t k);
std::string element(const std::string& m, int32_t i, int32_t j);
// The component count of a vector, the row and column counts of a matrix.
int32_t nombre(const std::string& v);
int32_t lignes(const std::string& m);
int32_t colonnes(const std::string& m);

// ---------------------------------------------------------------- vectors and matrices

// How the operations work: linops' way, or fieldops' own, which simplifies
// every piece with the data and prints no line for the scalar product.
struct reglageslineaires {
    bool simplifier = false;
};
inline constexpr reglageslineaires LINOPS{false};
inline constexpr reglageslineaires FIELDOPS{true};

int32_t calculerscal(const std::string& u, const std::string& v, std::string& resultat,
                     reglageslineaires r = LINOPS);
int32_t calculervect(const std::string& u, const std::string& v, std::string& resultat,
                     reglageslineaires r = LINOPS);
int32_t calculerplusvect(char operateur, const std::string& u, const std::string& v,
                         std::string& resultat, reglageslineaires r = LINOPS);
int32_t calculerplusmat(char operateur, const std::string& a, const std::string& b,
                        std::string& resultat, reglageslineaires r = LINOPS);
int32_t calculerprodvect(const std::string& a, const std::string& v, std::string& resultat,
                         reglageslineaires r = LINOPS);
int32_t calculerprodmat(const std::string& a, const std::string& b, std::string& resultat,
                        reglageslineaires r = LINOPS);
int32_t calculerprodscal(const std::string& s, const std::string& x, std::string& resultat,
                         reglageslineaires r = LINOPS);
