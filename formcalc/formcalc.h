// The symbolic calculator: a text-rewriting engine over flat expressions in
// which groups and general functions are coded as one-byte symbols.
//
// Every operation works in place on a text of at most 2047 bytes (code page
// 437) and returns a 32-bit integer; errors are shown in boxes through
// `tracer` and never stop the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- shared state

constexpr int32_t MAXSYMB = 10;        // entries of each symbol table
constexpr std::size_t LONGMAX = 2047;  // longest text an operation keeps

struct etatcalcul {
    int32_t traceactive = 0;
    // Set once the request is refused (a text that is no expression, a value
    // out of range): the command then shows and writes no result.
    int32_t refus = 0;
    // Set once the "division par zéro" box has been shown.
    int32_t divisionzero = 0;
    int32_t nbsymb = 0;
    int32_t nbsymbgeneral = 0;
    std::array<std::string, MAXSYMB> nomsymb, argsymb;
    std::array<std::string, MAXSYMB> nomsymbgeneral, argsymbgeneral;
    // A group whose evaluation failed keeps its message as argument, which
    // is never simplified.
    std::array<bool, MAXSYMB> echec{};
    // A general name written against "(" (log10): its argument list is empty
    // and it is no bracketed function.
    std::array<bool, MAXSYMB> appelgeneral{};
    // A general variable (a word such as x1): kept as written.
    std::array<bool, MAXSYMB> variablegeneral{};
    // 0 not yet evaluated, 1 stands for "(argument)", 2 for its name entry.
    std::array<int8_t, MAXSYMB> evalgeneral{};
    // Lowest index that the search for an equal symbol may return (raised
    // while a replacement is coded, so that it never shares an entry with
    // the expression it goes into).
    int32_t plancher = 0;
    int32_t planchergeneral = 0;
    // Symbols of the expression itself during a substitution (-1: all but
    // the last group, all general symbols).
    int32_t symbolespropres = -1;
    int32_t generauxpropres = -1;
};

extern etatcalcul calcul;

// Empties the state, as at the start of a run.
void reinitialisercalcul();

// Boxes: `tracer` shows only once `traceactive` is set, `afficher` always.
int32_t tracer(const std::string& titre, const std::string& texte);
int32_t afficher(const std::string& titre, const std::string& texte);
// Sets `traceactive` and shows ("erreur", texte); nothing once the request
// is refused.
void signalererreur(const std::string& texte);
// The "division par zéro" box.
void signalerdivisionparzero();
// The same box for a coded text that divides by zero, whatever form its zero
// takes, unless it has already been shown in this run.
void verifierdivisions(const std::string& texte);
// The same for a text written back (a division by a call whose argument
// is 0 once the groups are written: sin(max[0;-1])).
void verifierdivisionsecrites(const std::string& texte);
// The same, for an error after which no result may be given: sets `refus`.
void refuser(const std::string& texte);
// The same unless the request is already refused (one refusal box); false.
bool refuserunefois(const std::string& texte);
// True when a text is too long: the request is refused ("expression trop
// longue").
bool troplong(const std::string& texte);
// Replaces `texte` by `nouveau` unless it is too long; false then.
bool remettre(std::string& texte, const std::string& nouveau);

// Box texts (code page 437).
extern const char* const TITRE_RESULTAT;  // "résultat"
extern const char* const VALEUR_TROP_GRANDE;  // above 1000000

// ---------------------------------------------------------------- numbers

// Longest leading decimal number (sign, digits, one point) from `debut`.
float lirenombre(const std::string& texte, std::size_t debut = 0);
// Whether a value can be held: one that is not 0 (`nonnul`) but below the
// smallest normal float is refused with its box.
bool tenable(float valeur, bool nonnul);
// Whether `texte` starts with a digit or a point (a number factor).
bool commencenombre(const std::string& texte);
// A value written with "%f" and tidied by `otezeros`.
std::string ecrirenombre(float valeur);
// Whether a text is one number as a whole: digits with at most one point.
bool estnombre(const std::string& texte);
// Every run of signs folded into one ("--" is "+", "+-" and "-+" are "-").
std::string pliersignes(const std::string& texte);

int32_t testnombre(const std::string& texte);
int32_t calculernombre(std::string& texte);
int32_t otezeros(std::string& texte);
int32_t produitnombres(std::string& liste);
int32_t decomposer(std::string& nombre);
int32_t decomposermono(std::string& texte);
int32_t reduire(const std::string& a, const std::string& b, std::string& resu);

// ---------------------------------------------------------------- fraction records

// A monomial split: coefficient lists (numbers after `fractionnormale`) and
// the sorted letter factors above and below the bar.
struct F {
    std::string numerateur = "1*";
    std::string denominateur = "1*";
    std::vector<std::string> lettresnum;
    std::vector<std::string> lettresden;
};

int32_t signemono(std::string& texte);
F fractionnormale(std::string& texte);
F fraction(std::string& texte);
int32_t comparer(const std::string& a, const std::string& b);
int32_t comparerfraction(const F& f1, const F& f2);
int32_t insererlettre(std::vector<std::string>& lettres, const std::string& c);
int32_t oterde(std::vector<std::string>& lettres, const std::string& c);
int32_t inserercoef(std::string& liste, const std::string& coef);
int32_t otercoefde(std::string& liste, const std::string& motif);
int32_t ecrirefraction(F& f, std::string& texte);
std::string lettresproduit(const std::vector<std::string>& lettres);
std::string lettresquotient(const std::vector<std::string>& lettres);
int32_t testmono(const std::string& texte);
int32_t multiplier(const std::string& a, const std::string& b, std::string& resu);
int32_t unsur(const std::string& a, std::string& resu);
int32_t diviser(const std::string& a, const std::string& b, std::string& resu);
int32_t ajouterfraction(const F& f1, const F& f2, std::string& resu);
// Whether a coded text divides by zero: by a number or a symbol of value 0
// ((y-y), sin(0), puis[2;0]) below the bar, or through a symbol whose value
// is undefined (puis[-1;0], cotg(0), a call of 1/(y-y)).
bool divisionparzero(const std::string& texte);
// Whether a coded monomial has the value 0: the number 0, or a factor above
// the bar of value 0 ((y-y), sin(0)), with no division by zero.
bool valeurnulle(const std::string& texte);

// ---------------------------------------------------------------- simplification

int32_t simplifierpoly(std::string& texte);
int32_t simplifiertoutpoly(std::string& texte);
int32_t reduirepoly(std::string& texte);

// Monomials of a polynomial: each starts at the first character or at a
// "+" or "-" that does not follow "*" or "/" and stands outside parentheses
// and brackets.
std::vector<std::string> decoupermonomes(const std::string& texte);

// ---------------------------------------------------------------- coding

int32_t normaliser(std::string& texte);
// Whether a typed text can be read as an expression; otherwise the request
// is refused with a box saying why (nothing more once it is refused).
bool verifierexpression(const std::string& texte);
// Whether a typed byte may stand in an expression: one of the calculator's
// own codes, a control byte or a byte above 126 is refused with a box.
bool verifiervariable(unsigned char v);
// Whether a byte may name a variable: a letter; otherwise refused with a box.
bool verifierlettre(unsigned char v);
// Whether every byte of a typed line may stand in an expression.
bool verifierligne(const std::string& ligne);
int32_t saisirsymbgeneral(std::string& texte);
int32_t saisirsymb(std::string& texte);
int32_t comparersymb(int32_t i, int32_t j);
int32_t comparersymbgeneral(int32_t i, int32_t j);
int32_t moinsarg(int32_t i);
// Drops every blank.
std::string sansblancs(const std::string& texte);

// ---------------------------------------------------------------- general functions

int32_t separersymb(int32_t i, std::string& arg1, std::string& arg2, std::string& arg3);
int32_t simplifiersymbgeneral(int32_t i);
int32_t simplifierpuis(std::string& texte);
// Whether the exponent of a power can be held exactly: a number above
// 1000000 in size is refused with its box.
bool exposantborne(const std::string& exposant);

// ---------------------------------------------------------------- writing back

int32_t indice(unsigned char c);
int32_t indicegeneral(unsigned char c);
int32_t remplacer(const std::string& texte, std::string& resu);
int32_t remplacersymbgeneral(const std::string& texte, std::string& resu);
int32_t remplacerpoly(std::string& texte);
int32_t remplacergeneralpoly(std::string& texte);
int32_t remplacertoutpoly(std::string& texte);
int32_t remplacertoutgeneralpoly(std::string& texte);
// An argument as written back inside a call or a general function: without
// the "+" that simplification puts in front.
std::string argumentecrit(const std::string& argument);
// The text of general symbol k without evaluating it: name[arguments], the
// word of a general variable, or the bare name of a function such as log10.
std::string textegeneral(int32_t k);
// Writes every symbol back without evaluating general functions.
void ecrireenclair(std::string& texte);

// ---------------------------------------------------------------- polynomial arithmetic

int32_t multipliermonopoly(std::string& a, std::string& b, std::string& resu);
int32_t multiplierpoly(std::string& a, std::string& b, std::string& resu);
int32_t diviserpoly(std::string& a, const std::string& b, std::string& resu);
int32_t moinspoly(std::string& texte, std::string& resu);
int32_t effectuerpoly(std::string& texte);

// ---------------------------------------------------------------- symbol tests

int32_t testsymbpoly(const std::string& texte);
int32_t testsymbgeneralpoly(const std::string& texte);
int32_t comparersymbpoly(int32_t i, const std::string& texte);
int32_t comparersymbgeneralpoly(int32_t i, const std::string& texte);
int32_t testnomgeneral(const std::string& nom);
int32_t testfon(const std::string& texte);

// ---------------------------------------------------------------- substitution

int32_t substituer(unsigned char v, std::string& remplacement, std::string& texte);
int32_t substituersymb(unsigned char v, std::string& remplacement);
int32_t substituersymbgeneral(unsigned char v, std::string& remplacement);

// ---------------------------------------------------------------- derivatives

int32_t deriverpoly(unsigned char v, std::string& texte);
int32_t derivermono(unsigned char v, std::string& texte);
int32_t testvarisymb(unsigned char v, int32_t i);
int32_t testvarigeneral(unsigned char v, int32_t k);
int32_t deriverfon(int32_t i);
int32_t difftotal(std::string& texte);
int32_t difftotalmono(std::string& texte);
// Differential marks of letters stay apart from typed text while the
// differential is formed; this writes them as upper-case letters.
void ecriremarques(std::string& texte);

// ---------------------------------------------------------------- numeric values

int32_t calculersymb(int32_t k);
int32_t valarg(int32_t k);
int32_t valfon(int32_t k);
// Value of the function named `nom` at x: 1 with v set, 0 for a name without
// a value, -1 outside the domain of log, -2 for a zero divisor (cotg, coth).
int32_t valeurfonction(const std::string& nom, double x, double& v);
int32_t calculersymbgeneral(int32_t k);

// ---------------------------------------------------------------- the program

// Runs the command word found in the exchange files. Returns the exit
// status: 0 when the result is written or nothing is asked (an unknown word,
// a substitution without "="), 1 when no result could be given (an input
// that cannot be read or is too long, a refused request, a failed write).
int32_t executercalcul();
