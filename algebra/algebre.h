// Symbolic algebra library: expressions held as text (terms, polynomials,
// placeholder bytes for function and parenthesis groups, vectors, matrices and
// assignment data), their arithmetic, and the algebra programs' one-line file
// reader and writer and request protocol.
//
// Texts are bytes of code page 437. Positions in the descriptions below count
// from 1. An error of the library raises `erreuralgebre` carrying the French
// lines to print; the program's main prints them on standard output and ends
// with status 1 (`executeralgebre` does both).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// ---------------------------------------------------------------- state and errors

// The library's process-wide tables, one record for the whole process.
struct etatalgebre {
    std::string listefon = ":";   // ":" then code byte, group name, ":" per code
    std::string listearg = ":";   // ":" then code byte, group argument, ":" per code
    std::string listedon = ":";   // ":" then name "=" value ":" per assignment
    std::string listeinv;         // ":" then name and inverse run together, ":"
    std::string listevar;         // ":" then digit and variable, ":"
    int32_t codescalaire = 0xB3;  // last scalar code issued
    int32_t codevecteur = 0xCB;   // last vector code issued
    int32_t modesubst = 0;
    bool deuxplusvecteur = false;  // codervecteur drops a second leading "+" (mono)
    int32_t nbequations = 0;
    int32_t nbinconnues = 0;
};
extern etatalgebre algebre;

// Puts every table and counter back to its start value.
void initialiseralgebre();

// An error that ends the run: the lines are printed on standard output, each
// with a line end, and the program ends with status 1.
struct erreuralgebre {
    std::vector<std::string> lignes;
};
[[noreturn]] void echouer(std::vector<std::string> lignes);

// Runs `travail` and returns its status; an `erreuralgebre` raised inside is
// printed on standard output and gives 1.
int executeralgebre(const std::function<int()>& travail);

// Leading decimal value of a text: blanks, an optional sign, digits and at most
// one "."; 0 when no number starts the text.
double valeurnombre(const std::string& texte, std::size_t debut = 0);
// Leading integer of a text (blanks, optional sign, digits), saturated to the
// 32-bit range; 0 when none. `chiffres` receives the count of digits read.
int32_t valeurentiere(const std::string& texte, std::size_t debut = 0,
                      std::size_t* chiffres = nullptr);
// Leading integer of a text read as an exponent (blanks, an optional sign,
// digits); a magnitude beyond 2147483647 ends the run with the exponent error.
int32_t valeurexposant(const std::string& texte, std::size_t debut = 0);
// True when the text is an integer written whole: an optional sign and digits.
bool textentier(const std::string& texte);
// Decimal text of an integer.
std::string texteentier(int64_t n);
// A float in fixed notation without sign for positives: a whole number with
// "%f" (six decimals), any other value with the fewest decimals that read
// back to the same float, at least six (never "0.000000" for a value other
// than 0).
std::string textenombre(float v);

// ---------------------------------------------------------------- terms

struct monome {
    int32_t nb = 0;                // letters at indexes 1..nb
    float numerateur = 0.0f;
    float denominateur = 1.0f;
    uint8_t lettres[40] = {};
    int32_t exposants[40] = {};
};

// The terms of an expression, in `termes[1]` .. `termes[nbtermes]`.
struct listemonos {
    int32_t nbtermes = 0;
    std::vector<std::string> termes{std::string()};
};

int32_t normalisermono(std::string& texte);
int32_t testcommutatif(const std::string& texte);
monome analysermono(const std::string& texte);
listemonos separerexpr(const std::string& texte);
int32_t normaliserexpr(std::string& texte);
monome multipliermono(const std::string& a, const std::string& b);
monome divisermono(const std::string& a, const std::string& b);
monome elevermono(const std::string& texte, int32_t n);
int32_t ecriremono(monome m, std::string& texte);
std::string ecriremono(const monome& m);
// Ends the run with the exponent error: an exponent, or the exponent or
// coefficient of a power, that 32 bits and floats cannot hold.
[[noreturn]] void echouerexposant();

// ---------------------------------------------------------------- expression arithmetic

int32_t chercherliste(char cle, const std::string& liste, std::string& valeur);
int32_t reduireexpr(std::string& texte);
int32_t ajouterexpr(const std::string& a, const std::string& b, std::string& resultat);
int32_t moinsexpr(const std::string& a, std::string& resultat);
int32_t multiplierexpr(const std::string& a, const std::string& b, std::string& resultat);
int32_t eleverexpr(const std::string& texte, int32_t n, std::string& resultat);
int32_t comparermono(monome a, monome b);
int32_t comparerexpr(const std::string& a, std::string& ra, const std::string& b, std::string& rb);
int32_t trierexpr(std::string& texte);
int32_t testparenthese(const std::string& texte);
int32_t testpoly(const std::string& texte);
int32_t testformel(const std::string& texte);

// Value-returning forms of the operations above.
std::string ajouterexpr(const std::string& a, const std::string& b);
std::string moinsexpr(const std::string& a);
std::string multiplierexpr(const std::string& a, const std::string& b);
std::string eleverexpr(const std::string& texte, int32_t n);
std::string reduit(const std::string& texte);

// ---------------------------------------------------------------- placeholder coding

int32_t coderexpr(const std::string& texte, std::string& resultat);
int32_t codergroupe(const std::string& texte, std::string& nom, std::string& arg,
                    int32_t& puissance, std::string& resultat);
int32_t lirecrochet(const std::string& texte, std::string& nom, std::string& arg,
                    int32_t puissance, std::string& resultat);
uint8_t coderscalaire(const std::string& nom, std::string& arg);
uint8_t codervecteur(const std::string& nom, std::string& arg);
int32_t decoderexpr(const std::string& texte, std::string& resultat);
int32_t testdecode(const std::string& texte);
// Refuses a text typed by the user that holds a byte kept for the group codes
// (0xB4 to 0xDF): a French line and the end of the run; 0 otherwise.
int32_t verifiercodes(const std::string& texte);
int32_t oteridentite(std::string& texte);
int32_t ajouteridentite(std::string& texte);
int32_t oterunites(std::string& texte);

std::string coderexpr(const std::string& texte);
std::string decoderexpr(const std::string& texte);

// ---------------------------------------------------------------- elementary functions

// Evaluates the group nom(arg) raised to p when arg is a number, printing what
// it computes: 1 with `arg` and `resultat` the value (`textenombre`), `nom` emptied and
// a negative value's sign moved into `op` ("+" or "-"); 0 for p = 0 (value
// "1"); p itself, nothing changed, when arg is symbolic. A refused argument,
// an unknown name or a value that is not finite ends the run.
int32_t calculerfon(const std::string& cumul, std::string& op, std::string& nom,
                    std::string& arg, int32_t p, std::string& resultat);
// The inverse of a function in `listeinv`: 0 and `inverse` set, or 1.
int32_t chercherinverse(const std::string& nom, std::string& inverse);
// Replaces nom by its inverse and exchanges the two texts (0); when it has
// none, prints so and returns 1 without ending the run.
int32_t inverserfon(std::string& nom, std::string& gauche, std::string& droite);

// ---------------------------------------------------------------- data substitution

// The expression with the data of `listedon` put in, numeric groups evaluated
// (their lines printed), symbolic groups written back as text, collected.
int32_t simplifierexpr(const std::string& texte, std::string& resultat);
// One term with its variables and groups substituted, factor by factor.
int32_t substituerdonnees(const std::string& texte, std::string& resultat);
// `cumul` combined by `op` ("*" or "/") with the factor nom(arg) to the power
// p; `op` and `arg` may change (a sign moved, the argument's value).
int32_t appliqueroperation(const std::string& cumul, std::string& op, const std::string& nom,
                           std::string& arg, int32_t p, std::string& resultat);
std::string simplifierexpr(const std::string& texte);

// ---------------------------------------------------------------- factorisation and linear systems

// Solves gauche = droite for the variable (a term of coefficient 1): 0 with
// droite its value, gauche and the variable its text ("+x") and facteur its
// left coefficient ("facteur à droite" printed for a right factor); 1 when the
// variable does not occur (gauche empty, droite gauche - droite collected).
int32_t factoriser(std::string& gauche, std::string& inconnue, std::string& droite,
                   std::string& facteur);
// Equation k (one digit) of a list ":1x+y=3:2x-y=1:", printed; a missing right
// side is "0".
int32_t lireequation(const std::string& liste, std::string& gauche, std::string& droite,
                     int32_t k);
// Variable k of a list ":1x:2y:", collected and printed.
int32_t lireinconnue(const std::string& liste, std::string& inconnue, int32_t k);
// Eliminates the variables of `listevar` from the `nbequations` equations:
// the values of the pivots' variables, last first, then the conditions; 1
// for an impossible system. Rebuilds `listevar` and `nbinconnues`.
int32_t resoudresysteme(const std::string& systeme, std::string& resultat);
// Two passes of the elimination: the solution list ":+x=+2:+y=+1:"; 1 for an
// impossible system.
int32_t resoudre(const std::string& systeme, std::string& resultat);

// ---------------------------------------------------------------- vectors, matrices, data

// The error lines of a text that is no vector, or no matrix; a component or
// element holding a ";" makes the text no vector or matrix.
std::vector<std::string> pasvecteur(const std::string& texte);
std::vector<std::string> pasmatrice(const std::string& texte);
// The error line of a vector or matrix form (a ";") where a scalar is expected.
std::vector<std::string> passcalaire(const std::string& texte);
int32_t lirecomposante(const std::string& vecteur, int32_t k, std::string& composante);
int32_t lireelement(const std::string& matrice, int32_t i, int32_t j, std::string& element);
// Refuses a text where "*" or "/" does not stand between two factors (two
// operators side by side, one at the start or the end of a term or a group):
// a French line and the end of the run; 0 otherwise. Signs after an operator
// belong to the factor that follows ("2*-x").
int32_t verifieroperateurs(const std::string& texte);
// Refuses an outside text (an operand, data, a reply) holding a sign with no
// term after it ("x-", "-", "a-,b", "x=2-:y=1"): a French line and the end of
// the run; 0 otherwise. The library's own texts may end in a sign (an empty
// sum), so only texts that come from outside are checked.
int32_t verifiersignes(const std::string& texte);
// Checks the operators (`verifieroperateurs`), codes, evaluates and
// simplifies an operand; an assignment "x=valeur" is stored in `listedon`.
int32_t evaluerentree(std::string& entree, std::string& resultat);
int32_t simplifierdonnee(std::string& donnee);
int32_t verifierparentheses(const std::string& texte);
int32_t signerliste(std::string& texte);
int32_t oterplus(std::string& texte);

// Puts the data of a request, assignments x=valeur separated by "," or ":",
// in place of those of `listedon`, all of them at once; a piece that is no
// assignment of a value to a one-letter name, or a name given twice, ends
// the run with the data error.
int32_t evaluerdonnees(const std::string& donnee);
// evaluerentree on a copy of the operand.
std::string evaluer(const std::string& entree);

// ---------------------------------------------------------------- files

// First line of a text file into `tampon` (at most 255 characters), its line
// end (LF, CR LF or a CR alone) kept as LF; 1 with a message on standard error
// when it cannot be opened.
int32_t lirepremiereligne(std::string& tampon, const std::string& chemin);
// The same, `defaut` telling a line of more than 255 characters, of which
// `tampon` holds only the first 255, or one holding a NUL byte, at which
// `tampon` ends.
enum class defautligne { aucun, troplongue, nul };
int32_t lirepremiereligne(std::string& tampon, const std::string& chemin, defautligne& defaut);
// The first line of a file that is of use only whole: 1 (message given) when
// it cannot be opened; a line of more than 255 characters or holding a NUL
// byte ends the run with its French line, naming the line as `quoi` does
// ("la requête de \rq8\ent.prv"). An empty file leaves `tampon`.
int32_t lirelignecomplete(std::string& tampon, const std::string& chemin, const std::string& quoi);
// Replaces the file with the text; 1 with a message on standard error when it
// cannot be opened or written.
int32_t ecriretexte(const std::string& texte, const std::string& chemin);
// 1, with a line on standard error, once a text written on standard output
// was lost; else 0.
int32_t verifierconsole();

// ---------------------------------------------------------------- request protocol

struct requete {
    std::string commande;
    std::string operande1;
    std::string operande2;
};

// Splits a request line (a trailing line end dropped first) into the command
// word, operand 1 and operand 2.
requete decouperrequete(std::string ligne);
// Sets up the tables and reads the request file; false (message given) when
// it cannot be read. A request holding a byte of the group codes
// (`verifiercodes`), a NUL byte, more than 255 characters or an operand with
// a sign that no term follows (`verifiersignes`) ends the run.
bool lirerequete(requete& r);
// True for a request with nothing in it (an empty file, a line end, colons
// alone): no command word and no operand.
bool requetevide(const requete& r);
// Writes the result line, "0" standing for an empty result; false when it
// cannot be written, or when a text printed on the console was lost (the
// result is then not written).
bool ecrireresultat(const std::string& resultat);
// True when the two words are equal, ASCII letters compared ignoring case.
bool memecommande(const std::string& a, const std::string& b);
