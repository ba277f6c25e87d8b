// The library's process-wide tables, its error path and its number readers.
#include "algebre.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "plateforme.h"

etatalgebre algebre;

// Assigning a fresh object puts every table back to its initial value at once, dropping the data
// entries collected so far.
void initialiseralgebre() { algebre = etatalgebre{}; }

// Control does not come back from here, which is why callers go on without a return after a failed
// check.
void echouer(std::vector<std::string> lignes) { throw erreuralgebre{std::move(lignes)}; }

// Turns a refusal into printed lines and the result 1; otherwise the result of `travail` passes
// through. Other exception types are not caught and reach the caller.
int executeralgebre(const std::function<int()>& travail) {
    try {
        return travail();
    } catch (const erreuralgebre& e) {
        for (const auto& l : e.lignes) ecrireligne(l);
        return 1;
    }
}

namespace {
bool estblanc(unsigned char c) { return c <= 0x20; }
bool estchiffre(char c) { return c >= '0' && c <= '9'; }

// Skips the blanks and the sign before a number; the position after them.
std::size_t apresprefixe(const std::string& texte, std::size_t i, bool& negatif) {
    while (i < texte.size() && estblanc(static_cast<unsigned char>(texte[i]))) ++i;
    negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) {
        negatif = texte[i] == '-';
        ++i;
    }
    return i;
}
}  // namespace

// Reads the longest plain decimal at `debut` and ignores what follows: "1e5" gives 1. A text
// without digits gives 0, so the result alone does not tell it from a real zero.
double valeurnombre(const std::string& texte, std::size_t debut) {
    bool negatif;
    std::size_t i = apresprefixe(texte, debut, negatif);
    // Digits and at most one point; the number may start with the point.
    std::string nombre;
    bool point = false;
    for (; i < texte.size(); ++i) {
        char c = texte[i];
        if (estchiffre(c)) {
            nombre += c;
        } else if (c == '.' && !point) {
            point = true;
            nombre += c;
        } else {
            break;
        }
    }
    bool chiffre = false;
    for (char c : nombre) chiffre = chiffre || estchiffre(c);
    if (!chiffre) return 0.0;
    if (nombre.front() == '.') nombre.insert(nombre.begin(), '0');
    if (nombre.back() == '.') nombre.pop_back();
    double v = 0.0;
    auto r = std::from_chars(nombre.data(), nombre.data() + nombre.size(), v,
                             std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large when a digit other than 0 stands before the point, else too small.
        std::size_t point = nombre.find('.');
        // from_chars leaves v unmodified when out of range, so the digits decide: a nonzero digit
        // before the point means overflow, otherwise the value was too small and becomes 0.
        bool grand = nombre.substr(0, point).find_first_not_of('0') != std::string::npos;
        v = grand ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negatif ? -v : v;
}

int32_t valeurentiere(const std::string& texte, std::size_t debut, std::size_t* chiffres) {
    bool negatif;
    std::size_t i = apresprefixe(texte, debut, negatif);
    int64_t v = 0;
    std::size_t n = 0;
    // Accumulation stops once v passes 10^12, far beyond int32_t yet far from overflowing 64 bits,
    // so the clamp below stays right. n still counts every digit, letting a caller tell "0" from
    // no number.
    for (; i < texte.size() && estchiffre(texte[i]); ++i, ++n)
        if (v <= 1000000000000LL) v = v * 10 + (texte[i] - '0');
    if (chiffres) *chiffres = n;
    if (negatif) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t valeurexposant(const std::string& texte, std::size_t debut) {
    bool negatif;
    std::size_t i = apresprefixe(texte, debut, negatif);
    int64_t v = 0;
    for (; i < texte.size() && estchiffre(texte[i]); ++i) {
        v = v * 10 + (texte[i] - '0');
        // An exponent out of range is an error here, not clamped as in valeurentiere. The test
        // precedes the sign, so -2147483648 is refused too.
        if (v > std::numeric_limits<int32_t>::max()) echouerexposant();
    }
    return static_cast<int32_t>(negatif ? -v : v);
}

// One sign is allowed but digits must follow: "+12" passes, while "+", "", "1.0" and " 3" do not.
bool textentier(const std::string& texte) {
    const std::size_t debut = !texte.empty() && (texte[0] == '+' || texte[0] == '-') ? 1 : 0;
    return texte.size() > debut && texte.find_first_not_of("0123456789", debut) == std::string::npos;
}

std::string texteentier(int64_t n) { return std::to_string(n); }
