// The key-signature pass: every note gets the accidental that the key
// signature, or an earlier accidental of the same bar, gives it.
#include "musique.h"

namespace {

bool alteration(char c) {
    // The cast is needed where char is signed: there the byte 0xE1 is negative and would never
    // equal 0xE1.
    return c == '+' || c == '-' || c == '0' || c == '*' || static_cast<unsigned char>(c) == 0xE1;
}

bool barre(char c) { return c == '|' || c == '\r' || c == '\n'; }

}  // namespace

// With signature "f+", the text "f g f0 f|f" becomes "f+ g f0 f0|f+ " and 1 is returned. The final
// space is the one added here, which also ends an unclosed 'i' field.
int32_t appliquerarmature(const std::string& texte, std::string& resultat, bool lecture) {
    std::string t = minuscules(texte) + " ";
    // Holds pairs of a note letter and its accidental: the signature, as changed by the
    // accidentals met so far in the bar.
    std::string courante = musique.arma;
    resultat.clear();
    int32_t barres = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == 'i') {
            std::size_t fin = t.find(':', i + 1);
            std::size_t dernier = fin == std::string::npos ? t.size() - 1 : fin;
            std::string recueil = t.substr(i + 1, dernier - i);
            i = dernier;
            if (!recueil.empty() && recueil[0] == 'a') {
                // Cuts off the leading 'a' and the final ':' or added space: "af+c+:" gives
                // "f+c+". The new signature stays in musique after the call.
                musique.arma = recueil.size() >= 2 ? couper(recueil.substr(1, recueil.size() - 2), LONGUEURCOURTE)
                                                   : std::string();
                courante = musique.arma;
                // The reading shows it where it stands.
                if (lecture) resultat += "i" + recueil;
            } else {
                // Other 'i' fields are copied whole, so that their letters are not taken for
                // notes.
                resultat += 'i';
                resultat += recueil;
            }
        } else if (barre(c)) {
            resultat += c;
            courante = musique.arma;
            // A CR LF pair counts as two.
            ++barres;
        } else if (lecture && c == 'm') {
            resultat += c;
            // The mark's letter is copied with its 'm'; otherwise the a of "ma" would be handled
            // as a note.
            if (i + 1 < t.size()) resultat += t[++i];
        } else if (c >= 'a' && c <= 'g') {
            char acc = i + 1 < t.size() ? t[i + 1] : '\0';
            std::size_t p = courante.find(c);
            resultat += c;
            if (alteration(acc)) {
                resultat += acc;
                ++i;
                if (p == std::string::npos) {
                    courante += c;
                    courante += acc;
                } else if (p + 1 < courante.size()) {
                    // The pair is overwritten, not added again, because find stops at the first
                    // one.
                    courante[p + 1] = acc;
                } else {
                    courante += acc;
                }
            } else if (p != std::string::npos && p + 1 < courante.size()) {
                resultat += courante[p + 1];
            }
        } else {
            resultat += c;
        }
    }
    return barres;
}
