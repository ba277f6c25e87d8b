// The arithmetic checked against an independent evaluation: texts of the
// library's notation are read here by a reader of their own and evaluated at
// random points, commutative letters as numbers and non-commutative letters
// as random 3 x 3 matrices (the identity letter as the identity matrix).
#include <random>

#include "lecteur.h"
#include "outils.h"

using essai::Algebre;
using essai::erreur;
using namespace lecteur;

namespace {

// The seed is fixed, so a failing draw comes back on the next run. Adding or moving a draw changes
// the ones after it.
struct Hasard {
    std::mt19937 gen{20261217};
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    double reel(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); }

    std::map<unsigned char, Matrice> point() {
        std::map<unsigned char, Matrice> v;
        // A commutative letter is a multiple of the identity, which commutes with any matrix, so
        // one type serves both kinds. Values from 0.5 to 2 stay away from zero, where negative
        // powers would fail.
        for (unsigned char c : std::string("xyz\xB4")) v[c] = identite(reel(0.5, 2.0));
        for (unsigned char c : std::string("AB")) {
            // Random changes to the identity give matrices that in general do not commute, so
            // factors put in the wrong order change the value.
            Matrice m = identite();
            for (double& x : m) x += reel(-0.4, 0.4);
            v[c] = m;
        }
        return v;
    }

    std::string terme(bool noncommutatif) {
        static const char* coefficients[] = {"", "2", "3", "1/2", "1/4", "5"};
        std::string t = entre(0, 1) ? "+" : "-";
        t += coefficients[entre(0, 5)];
        int n = entre(1, 3);
        for (int k = 0; k < n; ++k) {
            bool nc = noncommutatif && entre(0, 2) == 0;
            // The same letter may be drawn again, as in "+2x3yx", which makes the library gather
            // its powers.
            t += nc ? std::string(1, "AB"[entre(0, 1)]) : std::string(1, "xyz"[entre(0, 2)]);
            int e = entre(1, 3);
            if (e > 1) t += std::to_string(e);
        }
        return t;
    }

    std::string expression(bool noncommutatif) {
        std::string e;
        int n = entre(1, 3);
        // Each term brings its own sign, so joining the texts forms a sum.
        for (int k = 0; k < n; ++k) e += terme(noncommutatif);
        return e;
    }
};

using Oracle = Algebre;

// Refused draws are skipped, so each test resets this count and checks it at the end; otherwise a
// library refusing everything would pass.
int comparaisons = 0;

void comparer(const std::string& obtenu, const Matrice& attendu, const Matrice& echelle,
              const std::map<unsigned char, Matrice>& v, const std::string& quoi) {
    ++comparaisons;
    Matrice m = valeur(obtenu, v);
    // The tolerance grows with the size of the values, and the 1 keeps it from vanishing near
    // zero.
    EXPECT_LE(ecart(m, attendu), 1e-4 * (1.0 + taille(echelle))) << quoi << " gives " << obtenu;
}

TEST_F(Oracle, SommesProduitsEtPuissances) {
    comparaisons = 0;
    Hasard h;
    for (int tour = 0; tour < 300; ++tour) {
        bool nc = tour % 2 == 1;
        std::string a = h.expression(nc), b = h.expression(nc);
        auto v = h.point();
        Matrice va = valeur(a, v), vb = valeur(b, v);
        std::string s;
        // A refused sum ends the round, while a refused product or power below skips just its own
        // comparison. A round makes at most four, hence 1200 in all.
        if (!erreur([&] { s = ajouterexpr(a, b); }).empty()) continue;
        comparer(s, va + vb, va + vb, v, a + " plus " + b);
        if (!erreur([&] { s = moinsexpr(a); }).empty()) continue;
        comparer(s, va * identite(-1.0), va, v, "minus " + a);
        if (erreur([&] { s = multiplierexpr(a, b); }).empty())
            comparer(s, va * vb, va * vb, v, a + " times " + b);
        int n = h.entre(0, 3);
        std::string c = reduit(a);
        // These steps prepare the text for eleverexpr and must keep its value, since the result is
        // compared with a power of va, computed from the unprepared text.
        if (testcommutatif(c) == 0) {
            ajouteridentite(c);
            reduireexpr(c);
            ajouteridentite(c);
        }
        if (erreur([&] { s = eleverexpr(c, n); }).empty())
            comparer(s, puissance(va, n), puissance(va, n), v, a + " to the " + std::to_string(n));
    }
    // most draws stay within the limits and are checked
    EXPECT_GT(comparaisons, 1000);
}

TEST_F(Oracle, PuissancesDeTermes) {
    comparaisons = 0;
    Hasard h;
    for (int tour = 0; tour < 300; ++tour) {
        std::string t = h.terme(tour % 2 == 1);
        // Negative powers also test the order of factors: the inverse of AB is the inverse of B
        // times that of A.
        int n = h.entre(-3, 4);
        auto v = h.point();
        std::string s;
        if (!erreur([&] { s = ecriremono(elevermono(t, n)); }).empty()) continue;
        Matrice attendu = puissance(valeur(t, v), n);
        comparer(s, attendu, attendu, v, t + " to the " + std::to_string(n));
    }
    // One comparison at most per round, so fewer than 100 of the 300 may be refused.
    EXPECT_GT(comparaisons, 200);
}

TEST_F(Oracle, CodageSansPerte) {
    // Bare groups are expanded when coded: the decoded text keeps the value.
    comparaisons = 0;
    Hasard h;
    for (int tour = 0; tour < 200; ++tour) {
        initialiseralgebre();
        // Gives texts such as "+2x(+y-z)2-3y*(+x)": a group with an exponent, then one after an
        // explicit "*". The sign opening the second term keeps its coefficient apart from the
        // exponent.
        std::string e = h.terme(false) + "(" + h.expression(false) + ")" + std::to_string(h.entre(1, 2)) +
                        h.terme(false) + "*(" + h.expression(false) + ")";
        auto v = h.point();
        std::string d;
        if (!erreur([&] { d = decoderexpr(coderexpr(e)); }).empty()) continue;
        Matrice attendu = valeur(e, v);
        comparer(d, attendu, attendu, v, "coding " + e);
    }
    EXPECT_GT(comparaisons, 150);
}

}  // namespace
