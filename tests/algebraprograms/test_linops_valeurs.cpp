// linops results checked by value on random numeric and symbolic operands,
// against an independent evaluation of the notation.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../algebra/lecteur.h"
#include "harnais.h"

using namespace lecteur;

namespace {

// Draws random requests for eight vector and matrix operations, runs linops on them and compares
// the written results with the same operations computed on 3 by 3 matrices. Each round writes its
// operands as text, builds the request from them and evaluates them at one fixed point for the
// expected list. The program first gets a spoiled copy of the request, which it must refuse, then
// the real one. Results are compared by value, so a different writing of an equal expression
// passes. One generator with a fixed seed feeds all rounds, so adding or removing a draw shifts
// the later ones.
struct Hasard {
    std::mt19937 gen{51012};
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }

    // Starts from a number, then for symbolic operands may append a letter as its factor and a
    // signed second letter, as in 1/2x-A. The number is always there, so an entry is never empty,
    // but it can be 0 or 0x.
    std::string entree(bool symbolique) {
        static const char* nombres[] = {"1", "2", "3", "-1", "0", "1/2", "5"};
        std::string e = nombres[entre(0, 6)];
        if (symbolique && entre(0, 1)) e += std::string(1, "xyzAB"[entre(0, 4)]);
        if (symbolique && entre(0, 2) == 0) e += std::string(entre(0, 1) ? "+" : "-") + "xyzAB"[entre(0, 4)];
        return e;
    }

    std::vector<std::string> entrees(int n, bool symbolique) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) v.push_back(entree(symbolique));
        return v;
    }
};

std::string joindre(const std::vector<std::string>& v) {
    std::string r;
    for (std::size_t i = 0; i < v.size(); ++i) r += (i ? "," : "") + v[i];
    return r;
}

// Starts with one empty piece, so the result holds at least one even when debut is the end of the
// text.
std::vector<std::string> pieces(const std::string& t, std::size_t debut) {
    std::vector<std::string> r{""};
    for (std::size_t i = debut; i < t.size(); ++i) {
        if (t[i] == ',')
            r.emplace_back();
        else
            r.back() += t[i];
    }
    // The text "3x," splits into "3x" and an empty piece; dropping the latter leaves the one
    // component expected.
    if (r.size() > 1 && r.back().empty()) r.pop_back();  // a single piece keeps its ","
    return r;
}

// The letters x, y and z stand for multiples of the identity and commute with everything. A and B
// do not commute: the first elements of their two products are 1.00 and 0.93, so swapped factors
// show as a wrong value.
std::map<unsigned char, Matrice> point() {
    std::map<unsigned char, Matrice> v;
    v['x'] = identite(1.3);
    v['y'] = identite(-0.7);
    v['z'] = identite(2.1);
    v['A'] = {1.1, 0.2, -0.3, 0.0, 0.9, 0.4, 0.5, -0.1, 1.2};
    v['B'] = {0.8, -0.5, 0.1, 0.3, 1.4, 0.0, -0.2, 0.6, 0.7};
    return v;
}

TEST(LinopsValeurs, RequetesAuHasard) {
    Hasard h;
    const auto v = point();
    auto val = [&](const std::string& t) { return valeur(t, v); };
    int verifies = 0;
    for (int tour = 0; tour < 24; ++tour) {
        // tour % 8 has the same parity as tour, so the odd cases get symbolic entries and the even
        // ones plain numbers.
        bool symbolique = tour % 2 == 1;
        int n = h.entre(1, 3), p = h.entre(1, 3), q = h.entre(1, 3), s = h.entre(1, 3);
        std::string requete, tete;
        std::vector<Matrice> attendu;
        switch (tour % 8) {
            case 0: {  // scalar product
                auto a = h.entrees(n, symbolique), b = h.entrees(n, symbolique);
                requete = "scal:" + std::to_string(n) + ";" + joindre(a) + ":" + std::to_string(n) + ";" + joindre(b);
                Matrice m = identite(0.0);
                for (int i = 0; i < n; ++i) m = m + val(a[i]) * val(b[i]);
                // A scalar result has no size header: tete stays empty and the whole text is read
                // as one value.
                attendu = {m};
                break;
            }
            case 1: {  // vector product
                auto a = h.entrees(3, symbolique), b = h.entrees(3, symbolique);
                requete = "vect:3;" + joindre(a) + ":3;" + joindre(b);
                tete = "3;";
                // Indices count from 0, and the factor from a stays on the left in both products
                // because the entries may hold A and B.
                auto c = [&](int i, int j) {
                    return val(a[i]) * val(b[j]) + (val(a[j]) * val(b[i])) * identite(-1.0);
                };
                attendu = {c(1, 2), c(2, 0), c(0, 1)};
                break;
            }
            case 2:
            case 3: {  // sum and difference of vectors
                auto a = h.entrees(n, symbolique), b = h.entrees(n, symbolique);
                bool moins = tour % 8 == 3;
                // A vector of one component is written with a trailing comma, as in
                // plusvect:1;3,:1;5, with the comma on both operands.
                requete = std::string(moins ? "moinsvect:" : "plusvect:") + std::to_string(n) + ";" +
                          joindre(a) + (n == 1 ? "," : "") + ":" + std::to_string(n) + ";" + joindre(b) +
                          (n == 1 ? "," : "");
                tete = std::to_string(n) + ";";
                for (int i = 0; i < n; ++i)
                    attendu.push_back(val(a[i]) + val(b[i]) * identite(moins ? -1.0 : 1.0));
                break;
            }
            case 4: {  // sum of matrices
                auto a = h.entrees(p * q, symbolique), b = h.entrees(p * q, symbolique);
                std::string dim = std::to_string(p) + ";" + std::to_string(q) + ";";
                requete = "plusmat:" + dim + joindre(a) + ":" + dim + joindre(b);
                tete = dim;
                for (int i = 0; i < p * q; ++i) attendu.push_back(val(a[i]) + val(b[i]));
                break;
            }
            case 5: {  // matrix times vector
                auto a = h.entrees(p * q, symbolique), b = h.entrees(q, symbolique);
                // Only the vector operand takes the comma when q is 1; the matrix is already
                // marked by its two sizes.
                requete = "prodvect:" + std::to_string(p) + ";" + std::to_string(q) + ";" + joindre(a) + ":" +
                          std::to_string(q) + ";" + joindre(b) + (q == 1 ? "," : "");
                tete = std::to_string(p) + ";";
                for (int i = 0; i < p; ++i) {
                    Matrice m = identite(0.0);
                    // Entries are stored row by row, so row i starts at i * q. The matrix entry
                    // must stay the left factor, since symbolic entries need not commute.
                    for (int j = 0; j < q; ++j) m = m + val(a[i * q + j]) * val(b[j]);
                    attendu.push_back(m);
                }
                break;
            }
            case 6: {  // matrix product
                auto a = h.entrees(p * q, symbolique), b = h.entrees(q * s, symbolique);
                requete = "prodmat:" + std::to_string(p) + ";" + std::to_string(q) + ";" + joindre(a) + ":" +
                          std::to_string(q) + ";" + std::to_string(s) + ";" + joindre(b);
                tete = std::to_string(p) + ";" + std::to_string(s) + ";";
                for (int i = 0; i < p; ++i)
                    for (int k = 0; k < s; ++k) {
                        Matrice m = identite(0.0);
                        // With q = 3 and s = 2, row 1 and column 0 pair a[3], a[4], a[5] with
                        // b[0], b[2], b[4].
                        for (int j = 0; j < q; ++j) m = m + val(a[i * q + j]) * val(b[j * s + k]);
                        attendu.push_back(m);
                    }
                break;
            }
            default: {  // scalar times a matrix
                std::string f = h.entree(symbolique);
                auto a = h.entrees(p * q, symbolique);
                requete = "prodscal:" + f + ":" + std::to_string(p) + ";" + std::to_string(q) + ";" + joindre(a);
                tete = std::to_string(p) + ";" + std::to_string(q) + ";";
                for (int i = 0; i < p * q; ++i) attendu.push_back(val(f) * val(a[i]));
                break;
            }
        }
        harnais::Cas cas;
        cas.programme = "linops";
        // The same request with a ";" where a scalar or a component is
        // expected: the data error, the previous result kept.
        std::size_t d = requete.find(':') + 1;
        // For prodscal the scalar follows the first colon directly, so d already points at it.
        if (tour % 8 != 7) {
            // The first component or element, past the row and column counts.
            d = requete.find(';', d) + 1;
            // Matrices carry two sizes: in plusmat:2;3;1,... d goes from 8 to 10, then to 12,
            // where the first element starts.
            if (tour % 8 >= 4) d = requete.find(';', d) + 1;
        }
        cas.fichiers["c/rq8/ent.prv"] = requete.substr(0, d) + (h.entre(0, 1) ? "w;" : ";") + requete.substr(d);
        // A result file is put in place beforehand, so the test can see that a refused request
        // leaves it unchanged.
        cas.fichiers["c/rq8/sort.prv"] = "precedent";
        auto refus = harnais::executer(cas);
        EXPECT_EQ(refus.statut, 1) << cas.fichiers["c/rq8/ent.prv"] << "\n" << refus.sortie;
        EXPECT_EQ(refus.sortie.rfind("erreur : la donnée ", 0), 0u) << cas.fichiers["c/rq8/ent.prv"];
        EXPECT_EQ(refus.fichier("c/rq8/sort.prv"), "precedent") << cas.fichiers["c/rq8/ent.prv"];
        // Removes the old result as well; otherwise a run that wrote nothing could pass
        // "precedent" off as its answer.
        cas.fichiers.clear();
        cas.fichiers["c/rq8/ent.prv"] = requete;
        auto r = harnais::executer(cas);
        ASSERT_EQ(r.statut, 0) << requete << "\n" << r.sortie;
        std::string resultat = r.fichier("c/rq8/sort.prv").value_or("");
        ASSERT_EQ(resultat.substr(0, tete.size()), tete) << requete << " gives " << resultat;
        auto obtenu = pieces(resultat, tete.size());
        ASSERT_EQ(obtenu.size(), attendu.size()) << requete << " gives " << resultat;
        // The tolerance grows with the size of the expected value, and the added 1 keeps it usable
        // when that value is zero.
        for (std::size_t i = 0; i < obtenu.size(); ++i)
            EXPECT_LE(ecart(val(obtenu[i]), attendu[i]), 1e-4 * (1.0 + taille(attendu[i])))
                << requete << " gives " << resultat << " (piece " << i + 1 << ")";
        ++verifies;
    }
    // Guards against a round being skipped: a continue added to the loop would leave the count
    // below 24.
    EXPECT_EQ(verifies, 24);
}

}  // namespace
