// anaops: formal power, Taylor expansion text, trace, determinant and
// transpose of a matrix, modulus and extrema of a numeric list; one request
// per run.
#pragma once

#include <cstdint>
#include <string>

// Formal power of "base,exposant".
int32_t calculerpuissance(const std::string& operande, const std::string& donnee, std::string& resultat);
// Taylor expansion text of a function of x at the order "n=" of `donnee`.
int32_t calculertaylor(const std::string& fonction, const std::string& donnee, std::string& resultat);
// Trace and determinant of a square matrix: 0, or 1 after a message, the
// result then left unset.
int32_t calculertrace(std::string& matrice, const std::string& donnee, std::string& resultat);
int32_t calculerdet(const std::string& matrice, const std::string& donnee, std::string& resultat);
int32_t transposer(const std::string& matrice, const std::string& donnee, std::string& resultat);
// Modulus, minimum, maximum, smallest or largest absolute value of a
// numeric list, by the command word.
int32_t calculerliste(const std::string& commande, const std::string& liste,
                      const std::string& donnee, std::string& resultat);
// 1 when the text holds a character other than "+-0123456789.,;".
int32_t testnonnumerique(const std::string& texte);

// Reads the request, answers it and writes the result; the run's status.
int executeranaops();
