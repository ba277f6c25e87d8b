// fieldops: gradient, divergence, curl and laplacians of scalar functions,
// vectors and order-2 tensors, every partial derivative asked of the outside
// program forminput (or written symbolically when it is absent); one request
// per run.
#pragma once

#include <cstdint>
#include <string>

// The partial derivative `operateur` of `expression` with the data `donnee`:
// the answer in `sortie2`, the reply's first field (or the same answer) in
// `sortie1`. When the program is not found, `expression` becomes its
// evaluated form and the answer is the operator written before it.
int32_t deriverpartielle(const std::string& operateur, std::string& expression, const std::string& donnee,
                         std::string& sortie1, std::string& sortie2);

// The handlers of the command words. `commande` is shared with the handlers
// they call: it holds the operator in use and, at the end, the handler's name.
int32_t calculergrad(std::string& commande, std::string& expression, const std::string& donnee,
                     std::string& resultat);
int32_t calculerdelta(std::string& commande, std::string& expression, const std::string& donnee,
                      std::string& resultat);
int32_t calculerdeltavect(std::string& commande, std::string& expression, const std::string& donnee,
                          std::string& resultat);
int32_t calculergradvect(std::string& commande, std::string& expression, const std::string& donnee,
                         std::string& resultat);
int32_t calculerdiv(std::string& commande, std::string& expression, const std::string& donnee,
                    std::string& resultat);
int32_t calculerdivtenseur(std::string& commande, std::string& expression, const std::string& donnee,
                           std::string& resultat);
int32_t calculerrot(std::string& commande, std::string& expression, const std::string& donnee,
                    std::string& resultat);

// One operator applied to every component or element of an operand.
int32_t appliquercomposantes(const std::string& operateur, const std::string& operande,
                             const std::string& donnee, std::string& sortie1, std::string& sortie2);
// An operator word applied element by element, or any other word handed to
// anaops through the request files.
int32_t deleguerapplication(const std::string& commande, const std::string& operande,
                            const std::string& donnee, std::string& sortie1, std::string& sortie2);

// Reads the request, answers it and writes the result; the run's status.
int executerfieldops();
