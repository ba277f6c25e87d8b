// An independent reader and evaluator of the algebra library's notation, for
// tests that check results by value: signed terms, each a product of numbers,
// letters with exponents and parenthesised groups with a power ("/" divides by
// the next factor only). Commutative letters stand for numbers and
// non-commutative letters for 3 x 3 matrices; "I" is the identity.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace lecteur {

using Matrice = std::array<double, 9>;

// Evaluates an expression by recursive descent, with every value held as a 3 x 3 matrix stored row
// by row. A number s becomes s times the identity, which commutes with all matrices, so numbers
// and letters go through the same product. A sum is read as terms, a term as factors, and a
// parenthesised factor as a sum again, all moving one shared cursor over the text. The remaining
// functions supply the arithmetic and measure results.
inline Matrice identite(double s = 1.0) { return {s, 0, 0, 0, s, 0, 0, 0, s}; }

inline Matrice operator*(const Matrice& a, const Matrice& b) {
    // The zero initialisation is needed, as the loops accumulate into r.
    Matrice r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i * 3 + j] += a[i * 3 + k] * b[k * 3 + j];
    return r;
}

inline Matrice operator+(const Matrice& a, const Matrice& b) {
    Matrice r;
    for (int i = 0; i < 9; ++i) r[i] = a[i] + b[i];
    return r;
}

// Transposed cofactors divided by the determinant. A zero determinant is not caught, so the values
// chosen for divisors must be invertible.
inline Matrice inverse(const Matrice& m) {
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7],
                 i = m[8];
    double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    return {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
            (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
            (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
}

// A negative n multiplies the inverse |n| times; n = 0 gives the identity.
inline Matrice puissance(const Matrice& m, long n) {
    Matrice base = n < 0 ? inverse(m) : m, r = identite();
    for (long k = 0; k < std::labs(n); ++k) r = r * base;
    return r;
}

// The largest absolute difference between matching entries, not a relative one.
inline double ecart(const Matrice& a, const Matrice& b) {
    double e = 0;
    for (int i = 0; i < 9; ++i) e = std::max(e, std::fabs(a[i] - b[i]));
    return e;
}

// Equals the ecart between a and the zero matrix.
inline double taille(const Matrice& a) {
    double e = 0;
    for (double x : a) e = std::max(e, std::fabs(x));
    return e;
}

// valeurs is a reference, so the map must outlive the reader. Each method starts at i and leaves
// it just past what it consumed.
struct Lecteur {
    const std::map<unsigned char, Matrice>& valeurs;
    std::string t;
    std::size_t i = 0;

    // Reads an exponent, which is 1 when no digit follows. The flag keeps "x0" (power 0) apart
    // from a bare "x".
    long entier() {
        long n = 0;
        bool chiffre = false;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            n = n * 10 + (t[i++] - '0');
            chiffre = true;
        }
        return chiffre ? n : 1;
    }

    // Needs i to be inside the text. A number takes no exponent of its own, so "2x3" is 2 times x
    // cubed.
    Matrice facteur() {
        char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            std::size_t d = i;
            while (i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) ++i;
            return identite(std::stod(t.substr(d, i - d)));
        }
        if (c == '(') {
            ++i;
            // somme stops on the closing parenthesis without consuming it, hence the step past it
            // before the exponent is read.
            Matrice m = somme();
            ++i;  // ")"
            return puissance(m, entier());
        }
        ++i;
        unsigned char lettre = static_cast<unsigned char>(c);
        // at() throws for a byte without a value, so an unexpected character ends the evaluation
        // instead of passing as zero. "I" is tested first and needs no entry.
        Matrice m = lettre == 'I' ? identite() : valeurs.at(lettre);
        return puissance(m, entier());
    }

    // Each leading "-" flips the sign, so "--a" is a. Factors multiply on the right in reading
    // order, which matters for non-commutative letters.
    Matrice terme() {
        bool negatif = false;
        while (i < t.size() && (t[i] == '+' || t[i] == '-')) negatif ^= t[i++] == '-';
        Matrice m = identite(negatif ? -1.0 : 1.0);
        while (i < t.size() && t[i] != '+' && t[i] != '-' && t[i] != ')') {
            if (t[i] == '*') {
                ++i;
                continue;
            }
            bool divise = t[i] == '/';
            if (divise) ++i;
            // A sign after "/" belongs to the divisor: "a/-2" is a times -1/2.
            bool signe = false;
            while (t[i] == '+' || t[i] == '-') signe ^= t[i++] == '-';
            Matrice f = facteur();
            if (signe) f = f * identite(-1.0);
            // With a = 6, b = 2 and c = 5, "a/bc" gives 6 / 2 * 5 = 15.
            m = m * (divise ? inverse(f) : f);
        }
        return m;
    }

    // Starts from zero, so an empty text or group is worth the zero matrix. The loop ends because
    // each term consumes at least one character.
    Matrice somme() {
        Matrice s = identite(0.0);
        while (i < t.size() && t[i] != ')') s = s + terme();
        return s;
    }
};

inline Matrice valeur(const std::string& texte, const std::map<unsigned char, Matrice>& v) {
    Lecteur l{v, texte};
    return l.somme();
}

}  // namespace lecteur
