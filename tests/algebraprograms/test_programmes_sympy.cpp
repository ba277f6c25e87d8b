// anaops' and fieldops' results on random operands checked by value with a
// computer algebra system (SymPy) when the machine has it. fieldops runs
// without forminput: its derivatives stay written as "δx(f)", which the
// checker reads as derivatives, so the order and signs of every piece are
// checked. Whole requests are checked too: fieldops with data and a
// forminput that answers true partial derivatives, formal powers up to and
// beyond 32-bit exponents, and operands that every program must refuse.
#include <random>
#include <sstream>

#include "../algebra/outils.h"
#include "../algebra/sympy.h"
#include "anaops.h"
#include "bancessai.h"
#include "fieldops.h"
#include "forminput.h"
#include "linops.h"

using essai::erreur;

namespace {

struct Hasard {
    std::mt19937 gen{5104};
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    // A term without sign.
    std::string terme() {
        static const char* coefficients[] = {"", "2", "3", "1/2"};
        static const char* fonctions[] = {"sin(x)", "cos(y)", "exp(z)", "sin(x+y)", "a"};
        std::string t = coefficients[entre(0, 3)];
        if (t.empty()) t = "1";
        if (entre(0, 3) == 0) return t + "*" + fonctions[entre(0, 4)];
        for (int k = entre(1, 2); k > 0; --k) {
            t += "xyz"[entre(0, 2)];
            if (entre(0, 1)) t += std::to_string(entre(2, 3));
        }
        return t;
    }
    std::string expression() {
        std::string e = (entre(0, 2) ? "" : "-") + terme();
        if (entre(0, 1)) e += (entre(0, 1) ? "+" : "-") + terme();
        return e;
    }
    // The pieces of a vector or matrix; a single one keeps its ",".
    std::string liste(int n) {
        std::string l;
        for (int i = 0; i < n; ++i) l += (i ? "," : "") + expression();
        return n == 1 ? l + "," : l;
    }
};

class ProgrammesSympy : public essai::Algebre {
protected:
    harnais::Bancessai banc;  // a current folder without forminput
};

TEST_F(ProgrammesSympy, AccordAvecUnSystemeDeCalculFormel) {
    const std::string sortie = (banc.base / "sortie.txt").string();
    if (!essai::sympypresent(sortie)) GTEST_SKIP() << "no SymPy for " << essai::PYTHON;
    Hasard h;
    essai::Casverifier cas;
    auto essayer = [&](const std::string& op, const std::string& operande, const std::string& ordre,
                       const std::function<void(std::string&)>& f) {
        initialiseralgebre();
        std::string r;
        ::testing::internal::CaptureStdout();
        auto e = erreur([&] { f(r); });
        ::testing::internal::GetCapturedStdout();
        if (!e.empty()) return;
        std::vector<std::string> champs{op, operande};
        if (!ordre.empty()) champs.push_back(ordre);
        champs.push_back(r);
        cas.ajouter(champs);
    };
    for (int tour = 0; tour < 40; ++tour) {
        int p = h.entre(1, 3), q = h.entre(1, 3), d = h.entre(2, 3);
        std::string carree = std::to_string(p) + ";" + std::to_string(p) + ";" + h.liste(p * p);
        std::string m = std::to_string(p) + ";" + std::to_string(q) + ";" + h.liste(p * q);
        std::string e = h.expression();
        std::string v = std::to_string(d) + ";" + h.liste(d);
        std::string v3 = "3;" + h.liste(3);
        std::string k = std::to_string(h.entre(0, 3));
        essayer("det", carree, "", [&](std::string& r) { calculerdet(carree, "", r); });
        essayer("trace", carree, "", [&](std::string& r) {
            std::string c = carree;
            calculertrace(c, "", r);
            r = decoderexpr(r);
        });
        essayer("transpose", m, "", [&](std::string& r) { transposer(m, "", r); });
        essayer("pow", e, k, [&](std::string& r) { calculerpuissance(e + "," + k, "", r); });
        essayer("taylor", e, k, [&](std::string& r) { calculertaylor(e, "n=" + k, r); });
        std::string commande;
        essayer("grad", e, "", [&](std::string& r) {
            std::string x = e;
            calculergrad(commande, x, "", r);
        });
        essayer("lap", e, "", [&](std::string& r) {
            std::string x = e;
            calculerdelta(commande, x, "", r);
        });
        essayer("div", v, "", [&](std::string& r) {
            std::string x = v;
            calculerdiv(commande, x, "", r);
        });
        essayer("rot", v3, "", [&](std::string& r) {
            std::string x = v3;
            calculerrot(commande, x, "", r);
        });
        essayer("gradv", v, "", [&](std::string& r) {
            std::string x = v;
            calculergradvect(commande, x, "", r);
        });
        essayer("lapv", v, "", [&](std::string& r) {
            std::string x = v;
            calculerdeltavect(commande, x, "", r);
        });
        essayer("divt", m, "", [&](std::string& r) {
            std::string x = m;
            calculerdivtenseur(commande, x, "", r);
        });
    }
    ASSERT_GT(cas.n, 350);
    essai::verifiercas(banc.base, cas);
}

// ---------------------------------------------------------------- whole requests

// A term c·x^a·y^b·z^c, times sin, cos or exp of one variable; the shapes
// whose partial derivatives stay of the same shapes.
struct Terme {
    int num = 1, den = 1;
    int e[3] = {0, 0, 0};
    int f = 0, fv = 0;  // 0 none, 1 sin, 2 cos, 3 exp; of variable fv
};
using Somme = std::vector<Terme>;

Somme deriver(const Somme& s, int v) {
    Somme r;
    for (const Terme& t : s) {
        if (t.e[v] > 0) {
            Terme u = t;
            u.num *= t.e[v];
            --u.e[v];
            r.push_back(u);
        }
        if (t.f != 0 && t.fv == v) {
            Terme u = t;
            if (t.f == 1) u.f = 2;
            if (t.f == 2) {
                u.f = 1;
                u.num = -u.num;
            }
            r.push_back(u);
        }
    }
    return r;
}

std::string ecrire(const Somme& s) {
    if (s.empty()) return "0";
    static const char* fonctions[] = {"", "sin", "cos", "exp"};
    std::string r;
    for (const Terme& t : s) {
        r += t.num < 0 ? "-" : "+";
        r += std::to_string(t.num < 0 ? -t.num : t.num);
        if (t.den != 1) r += "/" + std::to_string(t.den);
        for (int v = 0; v < 3; ++v)
            if (t.e[v] > 0) r += std::string("*") + "xyz"[v] + (t.e[v] > 1 ? std::to_string(t.e[v]) : "");
        if (t.f != 0) r += std::string("*") + fonctions[t.f] + "(" + "xyz"[t.fv] + ")";
    }
    return r;
}

struct HasardRequetes : Hasard {
    HasardRequetes() { gen.seed(5108); }
    Somme somme() {
        static const int nums[] = {1, 2, 3, -1, -2};
        Somme s;
        for (int k = entre(1, 2); k > 0; --k) {
            Terme t;
            t.num = nums[entre(0, 4)];
            t.den = entre(0, 3) == 0 ? 2 : 1;
            for (int& e : t.e) e = entre(0, 3) == 0 ? 0 : entre(1, 3);
            if (entre(0, 3) == 0) {
                t.f = entre(1, 3);
                t.fv = entre(0, 2);
            }
            s.push_back(t);
        }
        return s;
    }
    // A datum "var=val": zero, a number, one term or several terms, never
    // holding its own variable.
    std::pair<std::string, std::string> donnee() {
        static const char* valeurs[] = {"0", "0", "2", "-1", "a+b", "1-y", "2a", "a-b+1", "y2", "1/2", "-3", "x-2z"};
        std::string val = valeurs[entre(0, 11)];
        std::string var;
        do var = std::string(1, "xxyz"[entre(0, 3)]);
        while (val.find(var) != std::string::npos);
        return {var, val};
    }
    // Letters of code page 437 that are no group codes, with plain ones.
    std::string lettre() {
        static const char* lettres[] = {"\x82", "\x8A", "\x85", "\x87", "\xEB", "\xE6", "\xE1", "\x81", "x", "b"};
        return lettres[entre(0, 9)];
    }
    std::string composante() {
        std::string c = std::to_string(entre(1, 3)) + lettre();
        if (entre(0, 1)) c += "*" + lettre();
        return c;
    }
    std::string vecteur(int n) {
        std::string v = std::to_string(n) + ";";
        for (int i = 0; i < n; ++i) v += (i ? "," : "") + composante();
        return n == 1 ? v + "," : v;
    }
    std::string matrice(int p, int q) {
        std::string m = std::to_string(p) + ";" + std::to_string(q) + ";";
        for (int i = 0; i < p * q; ++i) m += (i ? "," : "") + composante();
        return m;
    }
    // The text with a ";" put at the start or the end of one of the pieces
    // that its head announces (`tete` semicolons, then `nombre` pieces).
    std::string pointvirgule(const std::string& t, int tete, int nombre) {
        std::size_t d = 0;
        for (int k = 0; k < tete; ++k) d = t.find(';', d) + 1;
        for (int k = entre(0, nombre - 1); k > 0; --k) d = t.find(',', d) + 1;
        if (entre(0, 1)) d = std::min(t.find(',', d), t.size());
        return t.substr(0, d) + ";" + (entre(0, 1) ? "" : "w") + t.substr(d);
    }
};

const std::string PRECEDENT = "resultat precedent";
const std::string REFUS = "!erreur";

// A request answered in-process: the result line, or "!erreur" when the run
// ended with status 1 and kept the previous result.
std::string demander(const harnais::Bancessai& banc, int (*programme)(), const std::string& requete) {
    banc.poser("c/rq8/ent.prv", requete);
    banc.poser("c/rq8/sort.prv", PRECEDENT);
    ::testing::internal::CaptureStdout();
    int statut = executeralgebre(programme);
    std::string console = ::testing::internal::GetCapturedStdout();
    std::string r = banc.lire("c/rq8/sort.prv");
    if (statut == 0) return r;
    // A refusal prints its French lines and leaves the previous result.
    if (r == PRECEDENT && console.find("erreur") != std::string::npos) return REFUS;
    return "!statut " + std::to_string(statut) + ": " + r;
}

TEST_F(ProgrammesSympy, RequetesEntieres) {
    if (!essai::sympypresent((banc.base / "sortie.txt").string())) GTEST_SKIP() << "no SymPy for " << essai::PYTHON;
    essai::poserforminput(banc.natif("./rq8/tirlune/forminput"), essai::FORMINPUT_SUITE);
    HasardRequetes h;
    essai::Casverifier cas;
    auto ajouter = [&](const std::vector<std::string>& champs) { cas.ajouter(champs); };
    // fieldops: forminput gives the true derivatives, in the order fieldops asks for them.
    auto champs = [&](const std::string& op, const std::string& operande, const Somme* pieces, int nombre,
                      bool second) {
        auto [var, val] = h.donnee();
        std::string reponses;
        for (int i = 0; i < nombre; ++i) {
            int v = op == "divd" ? i : i % 3;
            Somme d = deriver(pieces[op == "divd" ? i : 0], v);
            if (second) d = deriver(d, v);
            reponses += ecrire(d) + "\n";
        }
        banc.poser("c/rq8/reponses.txt", reponses);
        std::filesystem::remove(banc.natif("c/rq8/compte"));
        std::string commande = op == "gradd" ? "grad" : op == "lapd" ? "delta" : "div";
        std::string r = demander(banc, executerfieldops, commande + ":" + operande + ":" + var + "=" + val);
        // A product beyond the library's length is refused, never wrong.
        if (r != REFUS) ajouter({op, operande, var, val, r});
    };
    for (int tour = 0; tour < 20; ++tour) {
        Somme f = h.somme();
        champs("gradd", ecrire(f), &f, 3, false);
        champs("lapd", ecrire(f), &f, 3, true);
        int d = h.entre(2, 3);
        std::vector<Somme> v;
        std::string texte = std::to_string(d) + ";";
        for (int i = 0; i < d; ++i) {
            v.push_back(h.somme());
            texte += (i ? "," : "") + ecrire(v.back());
        }
        champs("divd", texte, v.data(), d, false);
    }
    // Formal powers, up to and beyond exponents of 32 bits, both signs alike.
    static const char* bases[] = {"x", "2x", "-x", "x2", "1/2x", "3", "x+1", "2x3", "a-b"};
    static const char* exposants[] = {"2", "-3", "2147483647", "-2147483647", "2147483648", "-2147483648",
                                      "99999999999", "-99999999999", "1073741824", "-200"};
    for (const char* b : bases)
        for (const char* e : exposants) {
            std::string r = demander(banc, executeranaops, std::string("p:") + b + "," + e);
            ajouter({"puiss", b, e, r});
        }
    // Letters of code page 437 in operands, and operands that must be refused:
    // a ";" where a scalar or a component is expected, a list as the scalar, a
    // byte of the group codes.
    for (int tour = 0; tour < 20; ++tour) {
        int k = h.entre(1, 3), p = h.entre(1, 3), q = h.entre(1, 3);
        std::string u = h.vecteur(k), v = h.vecteur(k);
        std::string r = demander(banc, executerlinops, "scal:" + u + ":" + v);
        if (r != REFUS) ajouter({"scal", u, v, r});
        std::string m = h.matrice(p, q), m2 = h.matrice(p, q), carree = h.matrice(p, p);
        const std::vector<std::pair<int (*)(), std::string>> refusees = {
            {executerlinops, "prodscal:" + h.pointvirgule(h.composante(), 0, 1) + ":" + u},
            {executerlinops, "prodscal:" + u + ":" + m},
            {executerlinops, "prodscal:" + h.composante() + "," + h.composante() + ":" + u},
            {executerlinops, "scal:" + h.pointvirgule(u, 1, k) + ":" + v},
            {executerlinops, "vect:" + h.vecteur(3) + ":" + h.pointvirgule(h.vecteur(3), 1, 3)},
            {executerlinops, (h.entre(0, 1) ? "plusvect:" : "moinsvect:") + h.pointvirgule(u, 1, k) + ":" + v},
            {executerlinops, "plusmat:" + m + ":" + h.pointvirgule(m2, 2, p * q)},
            {executerlinops, "prodvect:" + h.pointvirgule(m, 2, p * q) + ":" + h.vecteur(q)},
            {executerlinops, "prodmat:" + m + ":" + h.pointvirgule(h.matrice(q, p), 2, p * q)},
            {executerlinops, "prodscal:x:" + h.pointvirgule(m, 2, p * q)},
            {executeranaops, "det:" + h.pointvirgule(carree, 2, p * p)},
            {executeranaops, "Transpo:" + h.pointvirgule(m, 2, p * q)},
            {executerfieldops, "Rot:" + h.pointvirgule("3;x,y,z", 1, 3)},
            {executerfieldops, "div:" + h.pointvirgule("2;x2,y", 1, 2)},
            {executerfieldops, "delta:" + h.pointvirgule("x2+y", 0, 1)},
        };
        for (const auto& [programme, requete] : refusees) ajouter({"refus", requete, demander(banc, programme, requete)});
        // A byte of the group codes typed anywhere in a valid request.
        const std::vector<std::pair<int (*)(), std::string>> valides = {
            {executerlinops, "scal:" + u + ":" + v},
            {executerfieldops, "grad:" + ecrire(h.somme()) + ":x=1"},
            {executeranaops, "p:" + ecrire(h.somme()) + ",2"},
        };
        for (auto [programme, requete] : valides) {
            std::size_t at = static_cast<std::size_t>(h.entre(0, static_cast<int>(requete.size())));
            requete.insert(at, 1, static_cast<char>(h.entre(0xB4, 0xDF)));
            ajouter({"refus", requete, demander(banc, programme, requete)});
        }
    }
    ASSERT_GT(cas.n, 400);
    essai::verifiercas(banc.base, cas);
}

}  // namespace

// ---------------------------------------------------------------- data of every form

namespace {

// An expression of x, y, z, a and b in which sin, cos and exp nest in one
// another, with its exact partial derivatives written as forminput writes
// them: signs and minus signs inside the calls, products of letters with
// powers, sums as arguments.
struct Arbre {
    enum Genre { NOMBRE, LETTRE, SOMME, PRODUIT, PUISSANCE, FONCTION } genre = NOMBRE;
    int n = 0;             // the number, or the power's exponent
    char lettre = 0;
    std::string fonction;  // sin, cos or exp
    std::vector<Arbre> fils;
};

bool nul(const Arbre& a) {
    return (a.genre == Arbre::NOMBRE && a.n == 0) || (a.genre == Arbre::SOMME && a.fils.empty());
}

Arbre nombre(int n) {
    Arbre a;
    a.n = n;
    return a;
}

Arbre lettre(char c) {
    Arbre a;
    a.genre = Arbre::LETTRE;
    a.lettre = c;
    return a;
}

Arbre fonction(const std::string& f, Arbre u) {
    Arbre a;
    a.genre = Arbre::FONCTION;
    a.fonction = f;
    a.fils = {std::move(u)};
    return a;
}

Arbre puissance(Arbre u, int n) {
    if (n == 1) return u;
    Arbre a;
    a.genre = Arbre::PUISSANCE;
    a.n = n;
    a.fils = {std::move(u)};
    return a;
}

// Zero terms dropped; one term is itself.
Arbre somme(const std::vector<Arbre>& termes) {
    Arbre a;
    a.genre = Arbre::SOMME;
    for (const Arbre& t : termes) {
        if (nul(t)) continue;
        if (t.genre == Arbre::SOMME)
            a.fils.insert(a.fils.end(), t.fils.begin(), t.fils.end());
        else
            a.fils.push_back(t);
    }
    if (a.fils.size() == 1) return a.fils[0];
    return a.fils.empty() ? nombre(0) : a;
}

// Numbers gathered in front, inner products flattened, zero absorbing.
Arbre produit(const std::vector<Arbre>& facteurs) {
    int c = 1;
    std::vector<Arbre> f;
    for (const Arbre& t : facteurs) {
        if (nul(t)) return nombre(0);
        if (t.genre == Arbre::NOMBRE) {
            c *= t.n;
        } else if (t.genre == Arbre::PRODUIT) {
            for (const Arbre& u : t.fils) {
                if (u.genre == Arbre::NOMBRE)
                    c *= u.n;
                else
                    f.push_back(u);
            }
        } else {
            f.push_back(t);
        }
    }
    if (f.empty()) return nombre(c);
    if (c == 1 && f.size() == 1) return f[0];
    Arbre a;
    a.genre = Arbre::PRODUIT;
    if (c != 1) a.fils.push_back(nombre(c));
    a.fils.insert(a.fils.end(), f.begin(), f.end());
    return a;
}

Arbre deriver(const Arbre& a, char v) {
    switch (a.genre) {
        case Arbre::NOMBRE:
            return nombre(0);
        case Arbre::LETTRE:
            return nombre(a.lettre == v ? 1 : 0);
        case Arbre::SOMME: {
            std::vector<Arbre> d;
            for (const Arbre& t : a.fils) d.push_back(deriver(t, v));
            return somme(d);
        }
        case Arbre::PRODUIT: {
            std::vector<Arbre> termes;
            for (std::size_t i = 0; i < a.fils.size(); ++i) {
                std::vector<Arbre> f = a.fils;
                f[i] = deriver(a.fils[i], v);
                termes.push_back(produit(f));
            }
            return somme(termes);
        }
        case Arbre::PUISSANCE:
            return produit({nombre(a.n), puissance(a.fils[0], a.n - 1), deriver(a.fils[0], v)});
        case Arbre::FONCTION: {
            const Arbre& u = a.fils[0];
            if (a.fonction == "sin") return produit({fonction("cos", u), deriver(u, v)});
            if (a.fonction == "cos") return produit({nombre(-1), fonction("sin", u), deriver(u, v)});
            return produit({a, deriver(u, v)});
        }
    }
    return nombre(0);
}

std::string ecrire(const Arbre& a) {
    switch (a.genre) {
        case Arbre::NOMBRE:
            return a.n < 0 ? "(" + std::to_string(a.n) + ")" : std::to_string(a.n);
        case Arbre::LETTRE:
            return std::string(1, a.lettre);
        case Arbre::SOMME: {
            std::string r;
            for (const Arbre& t : a.fils) {
                std::string s = ecrire(t);
                if (!r.empty() && s[0] != '-') r += '+';
                r += s;
            }
            return r;
        }
        case Arbre::PRODUIT: {
            // A minus sign in front of the letters: "-a", "-2*x*sin(y)".
            std::string r;
            std::size_t i = 0;
            if (a.fils[0].genre == Arbre::NOMBRE) {
                int c = a.fils[0].n;
                if (c < 0) r = "-";
                if (c != 1 && c != -1) r += std::to_string(c < 0 ? -c : c) + "*";
                i = 1;
            }
            for (std::size_t k = i; k < a.fils.size(); ++k) {
                const Arbre& f = a.fils[k];
                r += k > i ? "*" : "";
                r += f.genre == Arbre::SOMME ? "(" + ecrire(f) + ")" : ecrire(f);
            }
            return r;
        }
        case Arbre::PUISSANCE: {
            const Arbre& u = a.fils[0];
            return (u.genre == Arbre::LETTRE ? ecrire(u) : "(" + ecrire(u) + ")") + std::to_string(a.n);
        }
        case Arbre::FONCTION:
            return a.fonction + "(" + ecrire(a.fils[0]) + ")";
    }
    return "";
}

struct HasardDonnees {
    std::mt19937 gen{4108};
    int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); }
    char variable() { return "xyzab"[entre(0, 4)]; }
    // An argument: a letter, a minus sign before it, a difference, a product
    // with a power ("ab2"), or a call of its own.
    Arbre argument(int profondeur) {
        switch (entre(0, profondeur > 0 ? 5 : 3)) {
            case 0:
                return lettre(variable());
            case 1:
                return produit({nombre(-1), lettre(variable())});
            case 2:
                return somme({lettre(variable()), produit({nombre(entre(0, 1) ? -1 : 1), lettre(variable())})});
            case 3:
                return produit({lettre(variable()), puissance(lettre(variable()), entre(1, 2))});
            default:
                return appel(profondeur - 1);
        }
    }
    Arbre appel(int profondeur) {
        static const char* fonctions[] = {"sin", "cos", "exp"};
        return fonction(fonctions[entre(0, 2)], argument(profondeur));
    }
    Arbre facteur() {
        if (entre(0, 2) == 0) return puissance(lettre("xyz"[entre(0, 2)]), entre(1, 3));
        return appel(entre(0, 2));
    }
    Arbre expression() {
        std::vector<Arbre> termes;
        for (int k = entre(1, 2); k > 0; --k) {
            static const int coefficients[] = {1, 2, -1, 3, -2};
            std::vector<Arbre> f{nombre(coefficients[entre(0, 4)])};
            for (int j = entre(1, 2); j > 0; --j) f.push_back(facteur());
            termes.push_back(produit(f));
        }
        return somme(termes);
    }
    // A value of any form: a call or a group, a negative number, a number
    // written as a quotient, a sum or a product, another variable, or the
    // variable itself.
    std::string valeur(char v) {
        const std::string s(1, v);
        const std::vector<std::string> valeurs = {
            "sin(a)", "exp(b)", "cos(a+b)", "(a+b)", "(a-b)2", "exp(-a)",
            "-3", "-1", "2", "0", "-2", "3/4", "2+1", "2*3", "-2/3", "1-3",
            "y", "x+z", "a2", "2" + s, "-" + s, s + "+1", "(" + s + "-b)", s + "2"};
        return valeurs[entre(0, static_cast<int>(valeurs.size()) - 1)];
    }
    // One to three data of distinct variables, separated by "," or ":".
    std::string donnees() {
        std::string d, vues;
        for (int k = entre(1, 3); k > 0; --k) {
            char v = variable();
            if (vues.find(v) != std::string::npos) continue;
            vues += v;
            if (!d.empty()) d += entre(0, 1) ? "," : ":";
            d += std::string(1, v) + "=" + valeur(v);
        }
        return d;
    }
};

// The derivatives fieldops asks forminput for, in its order, for each
// operation of the checker: (component, variable, order).
struct Demande {
    int composante;
    char variable;
    int ordre;
};

std::vector<Demande> demandes(const std::string& op, int n) {
    std::vector<Demande> d;
    if (op == "grad" || op == "gradv")
        for (int i = 0; i < n; ++i)
            for (char v : {'x', 'y', 'z'}) d.push_back({i, v, 1});
    if (op == "lap" || op == "lapv")
        for (int i = 0; i < n; ++i)
            for (char v : {'x', 'y', 'z'}) d.push_back({i, v, 2});
    if (op == "div")
        for (int i = 0; i < n; ++i) d.push_back({i, "xyz"[i], 1});
    if (op == "rot")
        d = {{2, 'y', 1}, {1, 'z', 1}, {0, 'z', 1}, {2, 'x', 1}, {1, 'x', 1}, {0, 'y', 1}};
    return d;
}

}  // namespace

TEST_F(ProgrammesSympy, DonneesDeToutesFormes) {
    if (!essai::sympypresent((banc.base / "sortie.txt").string())) GTEST_SKIP() << "no SymPy for " << essai::PYTHON;
    essai::poserforminput(banc.natif("./rq8/tirlune/forminput"), essai::FORMINPUT_SUITE);
    HasardDonnees h;
    essai::Casverifier cas;
    // Texts that collect to 0, put in place of a component of value 0.
    const std::vector<std::string> nuls = {"x-x", "2y-2y", "a-a", "x*y-y*x", "sin(x)-sin(x)", "0"};
    std::vector<std::string> textes;  // the text of each piece, when not its own
    auto essayer = [&](const std::string& op, const std::string& commande, const std::vector<Arbre>& pieces,
                       bool vecteur, const std::string& donnees) {
        std::string operande;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            operande += (operande.empty() ? "" : ",") +
                        (i < textes.size() && !textes[i].empty() ? textes[i] : ecrire(pieces[i]));
        if (vecteur) operande = std::to_string(pieces.size()) + ";" + operande + (pieces.size() == 1 ? "," : "");
        std::string reponses;
        for (const Demande& d : demandes(op, static_cast<int>(pieces.size()))) {
            Arbre r = deriver(pieces[d.composante], d.variable);
            if (d.ordre == 2) r = deriver(r, d.variable);
            reponses += ecrire(r) + "\n";
        }
        banc.poser("c/rq8/reponses.txt", reponses);
        std::filesystem::remove(banc.natif("c/rq8/compte"));
        std::string requete = commande + ":" + operande + (donnees.empty() ? "" : ":" + donnees);
        std::string r = demander(banc, executerfieldops, requete);
        // A result beyond the library's limits is refused, never wrong.
        if (r != REFUS) cas.ajouter({"donnees", op, operande, donnees, r});
    };
    for (int tour = 0; tour < 60; ++tour) {
        essayer("grad", "grad", {h.expression()}, false, h.donnees());
        essayer("lap", "delta", {h.expression()}, false, h.donnees());
        int n = h.entre(1, 3);
        std::vector<Arbre> v;
        for (int i = 0; i < n; ++i) v.push_back(h.expression());
        // The vector laplacian of functions, with data or without.
        essayer("lapv", "Delta", v, true, h.entre(0, 2) ? h.donnees() : "");
        if (tour % 3 == 0) {
            essayer("div", "div", {h.expression(), h.expression()}, true, h.donnees());
            essayer("gradv", "Grad", {h.expression(), h.expression()}, true, h.donnees());
            essayer("rot", "Rot", {h.expression(), h.expression(), h.expression()}, true, h.donnees());
        }
        // A component, or a whole function, of value 0 written as a text that collects to 0.
        const std::size_t zero = static_cast<std::size_t>(h.entre(0, 2));
        textes.assign(3, "");
        textes[zero] = nuls[static_cast<std::size_t>(h.entre(0, static_cast<int>(nuls.size()) - 1))];
        std::vector<Arbre> z{h.expression(), h.expression(), h.expression()};
        z[zero] = nombre(0);
        const std::string d = h.entre(0, 1) ? h.donnees() : "";
        switch (tour % 4) {
            case 0:
                essayer("rot", "Rot", z, true, d);
                break;
            case 1:
                essayer("lapv", "Delta", z, true, d);
                break;
            case 2:
                z.resize(2);
                essayer("div", "div", z, true, d);
                break;
            default:
                textes.assign(1, textes[zero]);
                essayer("grad", "grad", {nombre(0)}, false, d);
        }
        textes.clear();
    }
    essai::verifiercas(banc.base, cas);
}

// ---------------------------------------------------------------- numbers and signs

namespace {

// Number texts and signs as a user types them: two signs side by side, small
// coefficients, groups of argument 0, exponents and list elements that are no
// integers or no numbers, lines that end with a CR alone or run past 255
// characters. The terms of one expression, and the products of one scalar
// product, are never like terms: a sum of floats that cancel can keep no
// small coefficient exactly.
struct HasardNombres : Hasard {
    HasardNombres() { gen.seed(2201); }
    std::string tire(const std::vector<std::string>& choix) {
        return choix[static_cast<std::size_t>(entre(0, static_cast<int>(choix.size()) - 1))];
    }
    std::string signe() { return tire({"+", "-", "--", "-+", "+-", "++"}); }
    std::string coefficient() {
        return tire({"", "2", "1/2", "0.0000006", "0.000001", "0.0001", "0.001", "1/2000000", "0.0000000123",
                     "0.25", "3", "0.1234567", "1.0000006", "0.9999996", "12345.67", "0.3333333"});
    }
    // Up to three terms in the letters given, each of its own letters.
    std::string expression(const std::string& lettres) {
        std::vector<std::string> parties;
        for (char l : lettres)
            if (entre(0, 1)) parties.push_back(std::string(1, l) + (entre(0, 2) == 0 ? "2" : ""));
        if (parties.empty()) parties.push_back(std::string(1, lettres[0]));
        std::string e = entre(0, 1) ? signe() : "";
        for (std::size_t k = 0; k < parties.size(); ++k) {
            if (k) e += signe();
            e += coefficient() + parties[k];
            if (entre(0, 4) == 0) e += "*" + tire({"cos(a-a)", "(b-b+1)", "exp(x-x)", "(c-c)", "sin(y-y)"});
        }
        return e;
    }
    // Component i of the first vector in the letters of `premiers[i]`, of
    // the second in those of `seconds[i]`.
    std::string vecteur(int n, bool premier) {
        static const char* premiers[] = {"pq", "rs", "tu"};
        static const char* seconds[] = {"vw", "xy", "zd"};
        std::string v = std::to_string(n) + ";";
        for (int i = 0; i < n; ++i) v += (i ? "," : "") + expression(premier ? premiers[i] : seconds[i]);
        return n == 1 ? v + "," : v;
    }
    std::string nombre() {
        return tire({"", "-", "--", "+-"}) + tire({"3", "0.5", ".25", "7.", "0.0000001", "0.0000123", "12", "0"});
    }
    std::string liste() {
        std::vector<std::string> e;
        for (int k = entre(1, 4); k > 0; --k) e.push_back(nombre());
        if (entre(0, 2) == 0)
            e[static_cast<std::size_t>(entre(0, static_cast<int>(e.size()) - 1))] =
                tire({"", "1+2", "4;5", "1.2.3", ".", "-", "2-"});
        std::string l;
        for (std::size_t i = 0; i < e.size(); ++i) l += (i ? "," : "") + e[i];
        const int tete = entre(0, 3);
        if (tete == 1) l = std::to_string(e.size() + (entre(0, 3) == 0 ? 1 : 0)) + ";" + l;
        if (tete == 2 && e.size() % 2 == 0) l = "2;" + std::to_string(e.size() / 2) + ";" + l;
        return l;
    }
};

}  // namespace

TEST_F(ProgrammesSympy, NombresSignesEtLignes) {
    if (!essai::sympypresent((banc.base / "sortie.txt").string())) GTEST_SKIP() << "no SymPy for " << essai::PYTHON;
    HasardNombres h;
    essai::Casverifier cas;
    // A CR alone ends the line: what follows it is never read.
    auto fin = [&] { return h.entre(0, 2) == 0 ? "\r" + h.tire({"second", ":x+1", "0,9"}) : std::string(); };
    for (int tour = 0; tour < 40; ++tour) {
        const int n = h.entre(1, 3);
        const std::string u = h.vecteur(n, true), v = h.vecteur(n, false);
        std::string r = demander(banc, executerlinops, "scal:" + u + ":" + v + fin());
        // A product beyond the library's length is refused, never wrong.
        if (r != REFUS) cas.ajouter({"strict", "scal", u, v, r});
        const std::string e = h.expression("xyz"), k = h.tire({"0", "1", "2", "3", "+2"});
        r = demander(banc, executeranaops, "p:" + e + "," + k + fin());
        if (r != REFUS) cas.ajouter({"strict", "pow", e, k, r});
        const std::string m = "2;2;" + h.expression("ab") + "," + h.expression("c") + "," + h.expression("d") +
                              "," + h.expression("xy");
        // Each component once, times 1: the coefficients as they were typed.
        std::string uns = std::to_string(n) + ";";
        for (int i = 0; i < n; ++i) uns += i ? ",1" : "1";
        if (n == 1) uns += ",";
        r = demander(banc, executerlinops, "scal:" + u + ":" + uns);
        if (r != REFUS) cas.ajouter({"strict", "scal", u, uns, r});
        r = demander(banc, executeranaops, "det:" + m + fin());
        if (r != REFUS) cas.ajouter({"strict", "det", m, r});
        // An exponent that is no integer is refused, so is a number or a
        // letter's exponent that would be read in part.
        std::string requete = "p:" + e + "," + h.tire({"0.5", "2.5", "", "--2", "-+1", "1,2", "2.", ".5", "+-3"});
        cas.ajouter({"refus", requete, demander(banc, executeranaops, requete)});
        requete = "scal:1;" + e + h.signe() + h.tire({"1.2.3x", "x2.5", "y.5", "2..5z", "."}) + ",:1;" +
                  h.expression("d") + ",";
        cas.ajouter({"refus", requete, demander(banc, executerlinops, requete)});
        // The modulus and extrema of lists, some of whose elements are no numbers.
        const std::string commande = h.tire({"module", "min", "max", "minabs", "maxabs"}), l = h.liste();
        cas.ajouter({"liste", commande, l, demander(banc, executeranaops, commande + ":" + l + fin())});
        // A line of more than 255 characters is refused, one of 255 answered.
        std::string longue = "p:";
        const std::size_t taille = static_cast<std::size_t>(h.entre(253, 300));
        while (longue.size() + 5 <= taille) longue += "a+";
        longue += "b,2";
        r = demander(banc, executeranaops, longue + fin());
        if (longue.size() > 255)
            cas.ajouter({"refus", longue, r});
        else
            cas.ajouter({"strict", "pow", longue.substr(2, longue.size() - 4), "2", r});
    }
    essai::verifiercas(banc.base, cas);
}

// ---------------------------------------------------------------- operators, data lists, long lines

namespace {

// "*" and "/" that do not stand between two factors, in every place a text
// is read: two side by side, one at the start or the end of a term, of a
// group or of a function's argument.
struct HasardOperateurs : Hasard {
    HasardOperateurs() { gen.seed(2202); }
    std::string tire(const std::vector<std::string>& choix) {
        return choix[static_cast<std::size_t>(entre(0, static_cast<int>(choix.size()) - 1))];
    }
    std::string facteur() { return tire({"x", "2", "y2", "a", "sin(b)", "(a+b)", "0.5"}); }
    std::string malplace() {
        std::string f = facteur(), g = facteur(), op = tire({"*", "/"});
        std::string t;
        switch (entre(0, 3)) {
            case 0:
                t = f + op + tire({"*", "/", "+*", "-/"}) + g;
                break;
            case 1:
                t = op + f;
                break;
            case 2:
                t = f + op + tire({"", "+", "-"});
                break;
            default:
                t = tire({"sin(", "(", "exp("}) + (entre(0, 1) ? op + f : f + op) + ")";
        }
        if (entre(0, 1)) t = expression() + tire({"+", "-", "*"}) + t;
        return t;
    }
    std::string compte() { return std::to_string(entre(1, 3)) + tire({".5", ".0", "x", "e1", "a", ".7"}); }
    // A text with a sign that no term follows.
    std::string sansterme() {
        const std::string s = tire({"+", "-", "--", "+ "});
        switch (entre(0, 2)) {
            case 0:
                return expression() + s;
            case 1:
                return s;
            default:
                return tire({"sin(", "(", "x*("}) + expression() + s + ")";
        }
    }
    // A data value holding a list or a colon where an expression is expected.
    std::string valeurliste() {
        return tire({"(", "sin(", "exp(", "(a+", "x*("}) + facteur() + tire({",", ":"}) + facteur() + ")";
    }
};

}  // namespace

TEST_F(ProgrammesSympy, OperateursListesEtLignesLongues) {
    if (!essai::sympypresent((banc.base / "sortie.txt").string())) GTEST_SKIP() << "no SymPy for " << essai::PYTHON;
    essai::poserforminput(banc.natif("./rq8/tirlune/forminput"), essai::FORMINPUT_SUITE);
    HasardOperateurs h;
    essai::Casverifier cas;
    auto repondre = [&](const std::vector<std::string>& reponses) {
        std::string r;
        for (const auto& t : reponses) r += t + "\n";
        banc.poser("c/rq8/reponses.txt", r);
        std::filesystem::remove(banc.natif("c/rq8/compte"));
    };
    for (int tour = 0; tour < 30; ++tour) {
        const std::string m = h.malplace(), e = h.expression();
        const std::vector<std::pair<int (*)(), std::string>> refusees = {
            {executerlinops, "scal:1;" + m + ",:1;" + e + ","},
            {executerlinops, "plusvect:2;" + e + "," + m + ":2;1,1"},
            {executeranaops, "p:" + m + "," + std::to_string(h.entre(1, 2))},
            {executeranaops, "det:2;2;" + e + ",1," + m + ",2"},
            {executerfieldops, "grad:xy:" + std::string(1, "xyab"[h.entre(0, 3)]) + "=" + m},
            {executerfieldops, "grad:xyz:x=1" + std::string(h.entre(0, 1) ? "," : ":") + "y=" + h.valeurliste()},
            {executerfieldops, "grad:" + h.tire({"(x,y)", "(x,y)2", "x,y", "x*(a,b)", "sin(x,y)"})},
            // A count that is no whole number, pieces beyond the count, a sign
            // with no term after it, in operands and data.
            {executerlinops, "scal:" + h.compte() + ";" + e + "," + e + ":2;1,1"},
            {executerlinops, "prodmat:2;" + h.compte() + ";" + h.liste(4) + ":2;2;1,0,0,1"},
            {executeranaops, h.tire({"det", "trace", "Transpo"}) + ":" + h.compte() + ";2;" + h.liste(4)},
            {executerfieldops, h.tire({"Rot:3", "Grad:2", "div:2"}) + h.tire({".5", "e1", "x", ".0"}) + ";" +
                                   h.liste(3)},
            {executerlinops, "scal:2;" + h.liste(2 + h.entre(1, 2)) + ":2;c,d"},
            {executeranaops, "trace:2;2;" + h.liste(5 + h.entre(0, 1) * 3) + ","},
            {executerlinops, "plusvect:1;" + h.sansterme() + ",:1;" + e + ","},
            {executeranaops, "p:" + h.sansterme() + "," + std::to_string(h.entre(1, 2))},
            {executerfieldops, "grad:" + h.sansterme()},
            {executerfieldops, "grad:xy:x=" + h.sansterme() + h.tire({"", ":y=2", ",y=2"})},
        };
        for (const auto& [programme, requete] : refusees) {
            repondre({"y", "x", "0"});
            cas.ajouter({"refus", requete, demander(banc, programme, requete)});
        }
        // An answer of forminput that is no expression is refused.
        std::vector<std::string> reponses{"y", "x", "0"};
        reponses[static_cast<std::size_t>(h.entre(0, 2))] = m;
        repondre(reponses);
        const std::string requete = "grad:xy" + std::string(h.entre(0, 1) ? ":x=2" : "");
        cas.ajouter({"refus", requete + " (" + m + ")", demander(banc, executerfieldops, requete)});
        // A result line of more than 255 characters is refused, one of 255 written.
        std::string longue;
        for (int k = h.entre(240, 255); k > 0; --k) longue += "ab"[k % 2];
        repondre({longue, "0", "0"});
        const std::string r = demander(banc, executerfieldops, "grad:x");
        const std::string attendu = "3;" + longue + ",0,0";
        if (attendu.size() > 255)
            cas.ajouter({"refus", "grad:x (" + longue + ")", r});
        else
            EXPECT_EQ(r, attendu);
    }
    essai::verifiercas(banc.base, cas);
}
