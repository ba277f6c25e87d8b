// Data substitution and simplification: every one-letter variable with a
// value in the data table is replaced by it, every group with a numeric
// argument is evaluated, groups with a symbolic argument are written back as
// text, and the expression is collected.
#include <vector>

#include "algebre.h"

namespace {

bool dans(char c, const char* ensemble) {
    for (const char* p = ensemble; *p; ++p)
        if (*p == c) return true;
    return false;
}

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// A character that may stand in a group's name.
bool caracterenom(char c) { return !dans(c, "+-*/()[];,=.:0123456789"); }

// Exponent digits at position i, at most `maximum` of them: their value and
// count (0 digits: none written).
int64_t lirechiffres(const std::string& t, std::size_t i, std::size_t maximum, std::size_t& n) {
    int64_t v = 0;
    n = 0;
    while (i + n < t.size() && n < maximum && chiffre(t[i + n])) {
        v = v * 10 + (t[i + n] - '0');
        ++n;
    }
    return v;
}

// The power of a factor written after its letter: 1 when no digit follows.
int32_t puissancefacteur(const std::string& t, std::size_t i, std::size_t& n) {
    int64_t v = lirechiffres(t, i, 5, n);
    return n == 0 ? 1 : static_cast<int32_t>(v);
}

// A group's name written in an argument ("exp(", "δx2("): its length from
// position j when a "(" follows it, else 0.
std::size_t nomdefonction(const std::string& a, std::size_t j) {
    std::size_t k = j;
    while (k < a.size() && caracterenom(a[k])) ++k;
    if (k == j) return 0;
    // A derivative's order belongs to its name.
    if (static_cast<unsigned char>(a[j]) == 0xEB && k - j == 2)
        while (k < a.size() && chiffre(a[k])) ++k;
    return k < a.size() && a[k] == '(' ? k - j : 0;
}

// The argument rebuilt with the data values of its variables.
std::string remplacerdonnees(const std::string& a) {
    std::string r;
    for (std::size_t j = 0; j < a.size(); ++j) {
        if (std::size_t n = nomdefonction(a, j)) {
            // Function names are not variables.
            r += a.substr(j, n);
            j += n - 1;
            continue;
        }
        char ch = a[j];
        std::string v;
        if (chercherliste(ch, algebre.listedon, v) != 0) {
            r += ch;
            continue;
        }
        // A zero value is written, not left out.
        if (v.empty()) v = "0";
        if (testformel(v) == 0) {
            std::size_t n = 0;
            int64_t e = lirechiffres(a, j + 1, 10, n);
            if (n > 0 && e > 0) {
                if (e > INT32_MAX) echouerexposant();
                v = eleverexpr(reduit(v), static_cast<int32_t>(e));
                j += n;
            }
            r += r.empty() || dans(r.back(), "+-*/([,;") ? "1*" : "*";
            r += v;
        } else {
            r += r.empty() || dans(r.back(), "+-*/)") ? "(" : "*(";
            r += v + ")";
        }
    }
    return r;
}

// Several terms at the top level of a text (signs inside groups and after
// an operator do not count).
bool plusieurstermes(const std::string& t) {
    int profondeur = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '(')
            ++profondeur;
        else if (c == ')')
            --profondeur;
        else if ((c == '+' || c == '-') && i > 0 && profondeur == 0 && !dans(t[i - 1], "*/("))
            return true;
    }
    return false;
}

// The substituted part of a term times the plain factors written after it
// ("*y2", "/z", "*0.500000"): a part of several terms is multiplied as a
// whole, and a part that came to zero stays zero.
std::string multiplierpartie(const std::string& partie, const std::string& facteurs) {
    if (facteurs.empty()) return partie;
    if (partie.find('(') == std::string::npos && facteurs.find('(') == std::string::npos) {
        // A zero part still refuses a division by zero among the factors.
        if (partie.empty()) analysermono("+1" + facteurs);
        return multiplierexpr(partie, "+1" + facteurs);
    }
    return (plusieurstermes(partie) ? "(" + partie + ")" : partie) + facteurs;
}

// The groups being written back, innermost last: a group whose argument
// holds its own byte (typed into a request) is not opened again.
std::vector<char> ouverts;

struct Ouverture {
    explicit Ouverture(char code) { ouverts.push_back(code); }
    ~Ouverture() { ouverts.pop_back(); }
    Ouverture(const Ouverture&) = delete;
    Ouverture& operator=(const Ouverture&) = delete;
};

bool ouvert(char code) {
    for (char c : ouverts)
        if (c == code) return true;
    return false;
}

}  // namespace

int32_t simplifierexpr(const std::string& texte, std::string& resultat) {
    listemonos l = separerexpr(texte);
    std::string r;
    for (int i = 1; i <= l.nbtermes; ++i) {
        const std::string& terme = l.termes[i];
        std::string s;
        if (!terme.empty() && dans(terme.back(), "=;,")) {
            substituerdonnees(terme.substr(0, terme.size() - 1), s);
            reduireexpr(s);
            if (terme.back() != '=') s += terme.back();
        } else {
            substituerdonnees(terme, s);
        }
        if (!r.empty() && !s.empty() && s[0] != '+' && s[0] != '-') r += '+';
        r += s;
    }
    reduireexpr(r);
    ajouteridentite(r);
    oterunites(r);
    resultat = r;
    return 0;
}

int32_t substituerdonnees(const std::string& texte, std::string& resultat) {
    std::string t = texte;
    normalisermono(t);
    // r is the term built so far; once a factor has been substituted it may
    // hold several terms (or none: zero), and the plain factors that follow
    // wait in `facteurs` to multiply it as a whole.
    std::string r, facteurs;
    bool substitue = false;
    auto rattacher = [&]() {
        r = multiplierpartie(r, facteurs);
        facteurs.clear();
    };
    std::size_t i = 0;
    while (i < t.size()) {
        char c = t[i];
        // The end of the text is no factor.
        if (!dans(c, "-+*/") || i + 1 >= t.size()) {
            (substitue ? facteurs : r) += c;
            ++i;
            continue;
        }
        std::string op(1, c);
        char lettre = t[i + 1];
        std::string valeur, nom;
        std::size_t n = 0;
        if (chercherliste(lettre, algebre.listedon, valeur) == 0) {
            int32_t p = puissancefacteur(t, i + 2, n);
            rattacher();
            if (substitue && r.empty()) {
                // Zero times the value is zero; a zero divisor is still refused.
                if (op == "/") eleverexpr(reduit(valeur), -p);
            } else {
                appliqueroperation(r, op, "", valeur, p, r);
            }
            substitue = true;
        } else if (!ouvert(lettre) && chercherliste(lettre, algebre.listefon, nom) == 0) {
            int32_t p = puissancefacteur(t, i + 2, n);
            std::string a;
            chercherliste(lettre, algebre.listearg, a);
            // Inner groups are written back first; a byte no table knows stays.
            Ouverture groupe(lettre);
            for (int passe = 0; passe < 64 && testdecode(a) == 0; ++passe) {
                std::string b;
                simplifierexpr(a, b);
                if (b == a) break;
                a = b;
            }
            if (testformel(a) == 0) {
                // A number: a plain factor of the term.
                std::string v;
                calculerfon(r, op, nom, a, p, v);
                (substitue ? facteurs : r) += op + v;
            } else {
                rattacher();
                if (!(substitue && r.empty())) appliqueroperation(r, op, nom, a, p, r);
                substitue = true;
            }
        } else {
            (substitue ? facteurs : r) += c;
            ++i;
            continue;
        }
        i += 2 + n;
    }
    if (substitue) rattacher();
    resultat = r;
    return 0;
}

int32_t appliqueroperation(const std::string& cumul, std::string& op, const std::string& nom,
                           std::string& arg, int32_t p, std::string& resultat) {
    std::string c = testparenthese(cumul) == -1 ? "(" + cumul + ")" : cumul;
    std::string n = nom;
    std::string a = arg;
    if (arg.size() == 1 && chercherliste(arg[0], algebre.listedon, arg) == 0 && arg.empty())
        arg = "0";
    if (testformel(a) == 0) {
        std::string v;
        calculerfon(cumul, op, n, a, 1, v);
        arg = a;
    } else if (a.size() > 1) {
        arg = remplacerdonnees(a);
    }
    std::string r;
    if (n.empty() && testparenthese(arg) == 0) {
        if (op == "/") p = -p;
        std::string v = eleverexpr(reduit(arg), p);
        bool parentheses = v.find('(') != std::string::npos || cumul.find('(') != std::string::npos;
        if (!parentheses) {
            if (op == "-")
                r = ajouterexpr(c, moinsexpr(v));
            else if (op == "+")
                r = ajouterexpr(c, v);
            else
                r = multiplierexpr(c, v);
            reduireexpr(r);
        } else {
            if (testpoly(c) == 1 && testparenthese(c) <= 0) c = "(" + cumul + ")";
            // Written as a product: the term arithmetic would read a
            // parenthesis as a letter.
            if (op == "*")
                r = c + "*(" + v + ")";
            else
                r = c + "*" + v;
        }
    } else {
        // A part of several terms is multiplied by the group as a whole.
        if (c == cumul && plusieurstermes(cumul)) c = "(" + cumul + ")";
        std::string w = n + "(" + arg + ")";
        r = c + op + w;
        if (p != 1) r += texteentier(p);
    }
    resultat = r;
    return 0;
}

std::string simplifierexpr(const std::string& texte) {
    std::string r;
    simplifierexpr(texte, r);
    return r;
}
