// Products, quotients and negation of polynomials, and the operations
// between parenthesised groups of a written-back expression.
#include "formcalc.h"

#include <string_view>

namespace {

bool dans(char c, std::string_view ensemble) { return c != '\0' && ensemble.find(c) != std::string_view::npos; }

bool signe(const std::string& t) { return !t.empty() && (t[0] == '+' || t[0] == '-'); }

// Whether a text ends with "*" or "/", or with the sign of the factor after
// one ("x*-"): what follows is a factor.
bool attendfacteur(const std::string& t) {
    if (t.empty()) return false;
    if (t.back() == '*' || t.back() == '/') return true;
    return (t.back() == '+' || t.back() == '-') && t.size() > 1 && dans(t[t.size() - 2], "*/");
}

// Whether the text after its first character holds neither "+" nor "-".
bool sanssigneinterne(const std::string& t) {
    return t.size() <= 1 || t.find_first_of("+-", 1) == std::string::npos;
}

// Appends a simplified term to a sum, with a "+" when it has no sign; false
// when the sum grows too long.
bool ajouterterme(std::string& somme, std::string terme) {
    simplifierpoly(terme);
    if (!signe(terme)) somme += '+';
    somme += terme;
    return !troplong(somme);
}

}  // namespace

int32_t multipliermonopoly(std::string& a, std::string& b, std::string& resu) {
    simplifierpoly(a);
    simplifierpoly(b);
    if (testmono(b) == 1) {
        std::string r = a + "*" + b;
        simplifierpoly(r);
        if (troplong(r)) {
            resu.clear();
            return 0;
        }
        resu = r;
        tracer(TITRE_RESULTAT, resu);
        return 1;
    }
    std::string r;
    for (const std::string& m : decoupermonomes(b)) {
        if (!ajouterterme(r, a + "*" + m)) {
            resu.clear();
            return 0;
        }
    }
    simplifiertoutpoly(r);
    resu = r;
    tracer(TITRE_RESULTAT, resu);
    return 1;
}

int32_t multiplierpoly(std::string& a, std::string& b, std::string& resu) {
    simplifierpoly(a);
    simplifierpoly(b);
    if (sanssigneinterne(a)) {
        const int32_t ok = multipliermonopoly(a, b, resu);
        tracer(TITRE_RESULTAT, resu);
        return ok;
    }
    if (sanssigneinterne(b)) return multipliermonopoly(b, a, resu);
    std::string r;
    for (std::string m : decoupermonomes(a)) {
        std::string t;
        if (multipliermonopoly(m, b, t) != 1) {
            resu.clear();
            return 0;
        }
        if (!ajouterterme(r, t)) {
            resu.clear();
            return 0;
        }
        simplifierpoly(r);
    }
    resu = r;
    tracer(TITRE_RESULTAT, resu);
    simplifiertoutpoly(resu);
    return 1;
}

int32_t diviserpoly(std::string& a, const std::string& b, std::string& resu) {
    resu.clear();
    if (testmono(b) != 1) return 0;
    std::string r;
    unsur(b, r);
    const int32_t ok = multiplierpoly(a, r, resu);
    tracer(TITRE_RESULTAT, resu);
    return ok;
}

int32_t moinspoly(std::string& texte, std::string& resu) {
    std::string r = signe(texte) ? "" : "-";
    for (char c : texte) r += c == '+' ? '-' : (c == '-' ? '+' : c);
    resu = r;
    texte = r;
    tracer(TITRE_RESULTAT, texte);
    return 1;
}

int32_t effectuerpoly(std::string& texte) {
    const std::size_t L = texte.size();
    if (L <= 2) return 1;
    const std::string t = texte;
    std::string plain(1, t[0]), groupe, nom, gauche, attente, chaine, sortie;
    std::string gauchegroupe;  // left operand of a group that holds groups
    char op = dans(t[0], "+-*/") ? t[0] : '+';
    // Depth of parentheses: a group ends at the ")" that closes its "(".
    int profondeur = t[0] == '(' ? 1 : 0;
    bool appel = false;
    bool oppose = false;  // the current group stands after "*-" or "/-"
    const std::string_view chiffres = "+-*/.0123456789";
    for (std::size_t pos = 2; pos <= L; ++pos) {
        const char c = t[pos - 1];
        const char p = t[pos - 2];
        const char n = pos < L ? t[pos] : '\0';
        const bool dedans = profondeur > 0;
        // A sign right after "*" or "/" belongs to the factor that follows
        // (x*-0.5): it neither ends a term nor is an operator.
        const bool signefacteur = (c == '+' || c == '-') && (p == '*' || p == '/');
        if (!dedans && dans(c, "+-*/") && !signefacteur) op = c;
        const char nn = pos + 1 < L ? t[pos + 1] : '\0';
        if (p == ')')
            gauche = attente;
        else if ((n == '(' && !signefacteur) || (dans(c, "*/") && (n == '+' || n == '-') && nn == '('))
            gauche = plain;
        if (!dedans && !dans(p, chiffres) && !dans(c, chiffres)) nom += p;

        if ((pos == L && c != ')') || (!dedans && (c == '+' || c == '-') && !signefacteur)) {
            if (pos == L) plain += c;
            if (appel) {
                // The call chain ends with its term, a term of its own.
                if (!sortie.empty() && !attente.empty() && !signe(attente)) sortie += '+';
                sortie += attente;
                attente.clear();
                chaine.clear();
                appel = false;
            } else if (!attente.empty()) {
                // A group followed by plain factors: the factors apply to the
                // group's result, which is not lost.
                std::string resultat = "(" + attente + ")" + plain;
                if ((plain[0] == '*' || plain[0] == '/') && testmono("1" + plain) == 1) {
                    std::string a = attente, b = "1" + plain, q;
                    if (multiplierpoly(a, b, q) == 1 && !q.empty()) resultat = q;
                }
                if (!signe(resultat)) sortie += '+';
                sortie += resultat;
                attente.clear();
                plain.clear();
            }
            sortie += plain;
            plain.clear();
        } else if (c == '(') {
            if (dedans) groupe += c;
            // A sign between the operator and the group belongs to the group.
            std::string avant = plain;
            if (!dedans) {
                oppose = (p == '+' || p == '-') && pos >= 3 && dans(t[pos - 3], "*/");
                if (oppose) {
                    oppose = p == '-';
                    avant.pop_back();
                }
            }
            if (!dedans && !appel && !attente.empty() && avant.size() > 1 && dans(avant.back(), "*/") &&
                dans(avant[0], "*/")) {
                // A group's result, then factors, then this group: the
                // factors apply to the result, which is the left operand.
                std::string a = attente, b = "1" + avant.substr(0, avant.size() - 1), q;
                if (testmono(b) == 1 && multiplierpoly(a, b, q) == 1 && !q.empty()) {
                    gauche = q;
                    attente.clear();
                }
            }
            if (!dedans) {
                gauchegroupe = gauche;
                if (!gauchegroupe.empty() && dans(gauchegroupe.back(), "*/")) gauchegroupe.pop_back();
            }
            ++profondeur;
        } else if (c == ')' && profondeur > 1) {
            --profondeur;
            groupe += c;
        } else if (c == ')') {
            profondeur = 0;
            if (appel || !nom.empty()) {
                appel = true;
                const std::string g = nom + "(" + groupe + ")";
                // Plain factors between two calls stay in the chain.
                const std::string liaison = plain.empty() ? std::string(1, op) : plain;
                if (op == '+' || op == '-') {
                    chaine = std::string(1, op) + g;
                } else if (chaine.empty() && !attente.empty()) {
                    // The call applies to a group's result still pending.
                    chaine = "(" + attente + ")" + liaison + g;
                } else if (chaine.empty()) {
                    chaine = gauche;
                    // A left operand computed from a group's result and the
                    // factors after it has no operator of its own yet.
                    if (!chaine.empty() && !attendfacteur(chaine)) {
                        if (testmono(chaine) != 1) chaine = "(" + chaine + ")";
                        chaine += op;
                    }
                    chaine += g;
                } else {
                    chaine += liaison + g;
                }
                attente = chaine;
                nom.clear();
            } else if (groupe.find_first_of("()") != std::string::npos) {
                // A group that holds groups of its own is left as written.
                attente = (op == '*' || op == '/') ? gauchegroupe + op + (oppose ? "-(" : "(") + groupe + ")"
                                                   : std::string(1, op) + "(" + groupe + ")";
            } else {
                if (oppose) {
                    std::string negation;
                    moinspoly(groupe, negation);
                }
                switch (op) {
                    case '+':
                        attente = groupe;
                        break;
                    case '-':
                        moinspoly(groupe, attente);
                        break;
                    case '*':
                        if (testmono(gauche) == 1 && testmono(groupe) == 1) {
                            multiplier(gauche, groupe, attente);
                        } else {
                            std::string a = gauche, b = groupe;
                            if (multiplierpoly(a, b, attente) != 1 || attente.empty())
                                attente = "(" + gauche + ")*(" + groupe + ")";
                        }
                        break;
                    default:
                        if (testmono(groupe) == 1) {
                            std::string a = gauche;
                            if (diviserpoly(a, groupe, attente) != 1 || attente.empty())
                                attente = "(" + gauche + ")/(" + groupe + ")";
                        } else {
                            attente = "(" + gauche + ")/(" + groupe + ")";
                        }
                        break;
                }
                simplifiertoutpoly(attente);
            }
            if (n == '+' || n == '-' || pos == L) {
                if (!signe(attente)) sortie += '+';
                sortie += attente;
                chaine.clear();
                attente.clear();
                appel = false;
            }
        } else if (dedans) {
            groupe += c;
        }
        if (profondeur == 0 && !groupe.empty()) groupe.clear();
        if (profondeur == 0 && (dans(c, chiffres) || dans(n, chiffres) || n == '\0')) plain += c;
        if (c == ')') plain.clear();
        if (sortie.size() > 4 * LONGMAX) break;
    }
    simplifiertoutpoly(sortie);
    remettre(texte, sortie);
    tracer(TITRE_RESULTAT, texte);
    return 1;
}
