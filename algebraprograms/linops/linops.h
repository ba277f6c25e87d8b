// linops: products, sums and differences of vectors and matrices, and the
// product by a scalar, one request per run.
#pragma once

#include <cstdint>
#include <string>

int32_t calculerscal(const std::string& u, const std::string& v, std::string& resultat);
int32_t calculervect(const std::string& u, const std::string& v, std::string& resultat);
int32_t calculerplusvect(char operateur, const std::string& u, const std::string& v,
                         std::string& resultat);
int32_t calculerplusmat(char operateur, const std::string& a, const std::string& b,
                        std::string& resultat);
int32_t calculerprodvect(const std::string& a, const std::string& v, std::string& resultat);
int32_t calculerprodmat(const std::string& a, const std::string& b, std::string& resultat);
int32_t calculerprodscal(const std::string& s, const std::string& x, std::string& resultat);

// Reads the request, answers it and writes the result; the run's status.
int executerlinops();
