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

// A number value written into the argument being rebuilt, `terme` being
// where its current term starts (its sign, when it has one). The value's
// sign goes to the term's sign, never after a "*" or "/" where the unit
// clean-up could leave two signs side by side: "x-y" with y=-2 gives
// "x+1*2", "ab" with a=-1 gives "-1*1b". After "/" the value is the divisor
// itself ("2/y" with y=4 gives "2/4"); "1*" starts it where a factor is
// expected.
void ecrirenombre(std::string& r, std::size_t terme, std::string v) {
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        bool negatif = v[0] == '-';
        v.erase(0, 1);
        if (!r.empty() && (r.back() == '+' || r.back() == '-')) {
            if (negatif) r.back() = r.back() == '-' ? '+' : '-';
        } else if (terme < r.size() && (r[terme] == '+' || r[terme] == '-')) {
            if (negatif) r[terme] = r[terme] == '-' ? '+' : '-';
        } else if (negatif) {
            r.insert(terme, 1, '-');
        }
    }
    if (!r.empty() && r.back() == '/') {
        r += v;
        return;
    }
    r += r.empty() || dans(r.back(), "+-*/([,;") ? "1*" : "*";
    r += v;
}

// The argument rebuilt with the data values of its variables.
std::string remplacerdonnees(const std::string& a) {
    std::string r;
    std::size_t terme = 0;
    auto copier = [&](char ch) {
        if ((ch == '+' || ch == '-') && (r.empty() || !dans(r.back(), "*/")))
            terme = r.size();
        else if (dans(ch, ",;(["))
            terme = r.size() + 1;
        r += ch;
    };
    for (std::size_t j = 0; j < a.size(); ++j) {
        if (std::size_t n = nomdefonction(a, j)) {
            // Function names are not variables.
            for (std::size_t k = 0; k < n; ++k) copier(a[j + k]);
            j += n - 1;
            continue;
        }
        char ch = a[j];
        std::string v;
        if (chercherliste(ch, algebre.listedon, v) != 0) {
            copier(ch);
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
            ecrirenombre(r, terme, v);
        } else {
            // A group of its own, also as an argument of a list.
            r += r.empty() || dans(r.back(), "+-*/),([;") ? "(" : "*(";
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

// A sign, digits and at most one ".": a number read whole by its leading value.
bool nombresimple(const std::string& a) {
    std::size_t i = !a.empty() && (a[0] == '+' || a[0] == '-') ? 1 : 0;
    bool point = false, chiffres = false;
    for (; i < a.size(); ++i) {
        if (chiffre(a[i]))
            chiffres = true;
        else if (a[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return chiffres || a.empty();
}

// The value of nom(a) for a number a, collected first so that a number
// written as a sum, a product or a quotient is taken whole, never its
// leading number: `a` becomes the value, `nom` empty, `op` may change.
void evaluernombre(const std::string& cumul, std::string& op, std::string& nom, std::string& a) {
    if (!nombresimple(a)) a = reduit(a);
    std::string v;
    calculerfon(cumul, op, nom, a, 1, v);
}

// `cumul` combined by `op` with the factor nom(arg) to the power p, the
// argument taken as it stands.
void combiner(const std::string& cumul, const std::string& op, const std::string& n, const std::string& arg,
              int32_t p, std::string& resultat) {
    std::string c = testparenthese(cumul) == -1 ? "(" + cumul + ")" : cumul;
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
                // The value as it stands: data are put in once, all at the
                // same time, so a value's own variables are not replaced.
                if (valeur.empty()) valeur = "0";
                std::string sansnom;
                if (testformel(valeur) == 0) evaluernombre(r, op, sansnom, valeur);
                combiner(r, op, "", valeur, p, r);
            }
            substitue = true;
        } else if (!ouvert(lettre) && chercherliste(lettre, algebre.listefon, nom) == 0) {
            int32_t p = puissancefacteur(t, i + 2, n);
            std::string a;
            chercherliste(lettre, algebre.listearg, a);
            // Inner groups get their data and are written back first, in one
            // pass: what that pass put in is not substituted again. A byte no
            // table knows stays.
            Ouverture groupe(lettre);
            const bool imbrique = testdecode(a) == 0;
            if (imbrique) a = simplifierexpr(a);
            if (testformel(a) == 0) {
                // A number: a plain factor of the term.
                if (!nombresimple(a)) a = reduit(a);
                std::string v;
                calculerfon(r, op, nom, a, p, v);
                (substitue ? facteurs : r) += op + v;
            } else {
                rattacher();
                if (substitue && r.empty()) {
                    // Zero times the group is zero.
                } else if (imbrique) {
                    combiner(r, op, nom, a, p, r);
                } else {
                    appliqueroperation(r, op, nom, a, p, r);
                }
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
    std::string n = nom;
    std::string a = arg;
    if (arg.size() == 1 && chercherliste(arg[0], algebre.listedon, arg) == 0 && arg.empty())
        arg = "0";
    if (testformel(a) == 0) {
        evaluernombre(cumul, op, n, a);
        arg = a;
    } else if (a.size() > 1) {
        arg = remplacerdonnees(a);
    }
    combiner(cumul, op, n, arg, p, resultat);
    return 0;
}

std::string simplifierexpr(const std::string& texte) {
    std::string r;
    simplifierexpr(texte, r);
    return r;
}
