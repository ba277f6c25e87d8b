// The "#" and "$" forms: a speech setting changed before the text is spoken,
// and a text's melody or block chord played from a chosen pitch.
#include "outilmusique.h"

namespace {

// A "$" text is taken up to this many characters.
constexpr std::size_t LONGUEURTAB = 511;

std::string textenotes(const listenotes& liste) {
    std::string t;
    for (int32_t i = 1; i <= static_cast<int8_t>(liste[0]); ++i) t += std::to_string(static_cast<int8_t>(liste[static_cast<std::size_t>(i)])) + ' ';
    return t;
}

// The text's notes and rests played from `depart`: its first note sounds at
// `depart` and every other note keeps its interval from it, while a rest (an
// entry the text wrote as one) stays a rest. As a melody (`plaquer` false)
// each lasts its own duration; as a block chord the first entry lasts the
// first duration alone and the other notes join it for the second.
void jouerdepuis(int32_t depart, const listenotes& hauteurs, const listedurees& durees,
                 const std::vector<bool>& silences, bool plaquer) {
    const int32_t nombre = static_cast<int8_t>(hauteurs[0]);
    auto silence = [&](int32_t k) { return silences[static_cast<std::size_t>(k - 1)]; };
    auto hauteur = [&](int32_t k) { return hauteurs[static_cast<std::size_t>(k)]; };
    int32_t premiere = 0;
    for (int32_t k = 1; k <= nombre; ++k)
        if (!silence(k)) {
            premiere = hauteur(k);
            break;
        }
    const int32_t base = depart - premiere;
    auto sonner = [&](int32_t k) { return calculeroctave(static_cast<uint8_t>(static_cast<uint32_t>(base) + hauteur(k))); };
    if (!plaquer) {
        for (int32_t k = 1; k <= nombre; ++k) {
            const uint32_t code = static_cast<uint32_t>(durees[static_cast<std::size_t>(k)]);
            if (silence(k)) {
                attendre(code);
                continue;
            }
            const int32_t h = sonner(k);
            enfoncernote(h);
            attendre(code);
            relachernote(h);
        }
        return;
    }
    std::vector<int32_t> sonnantes;
    for (int32_t k = 1; k <= nombre; ++k) {
        if (!silence(k)) {
            sonnantes.push_back(sonner(k));
            enfoncernote(sonnantes.back());
        }
        if (k == 1) attendre(static_cast<uint32_t>(durees[1]));
    }
    attendre(static_cast<uint32_t>(durees[2]));
    for (int32_t h : sonnantes) relachernote(h);
}

}  // namespace

int32_t executervocale(const std::string& lettre, const std::string& valeur, std::string& texte,
                       std::string& reste) {
    reglages& r = parole.reg;
    const std::string l = minuscules(lettre);
    const int32_t n = lirenombreentier(valeur);
    if (l == "i") {
        initreglages();
    } else if (l == "l") {
        r.ilang = n;
        choisirvoix(r.ilang);
    } else if (l == "m") {
        r.imode = n;
    } else if (l == "p") {
        r.iparle = n;
    } else if (l == "s") {
        r.isel = n;
    } else if (l == "v") {
        r.ivoix = n;
    } else {
        demanderquitter("", "la commande #" + lettre + " n'existe pas");
        demanderquitter("# suivi de i l m p s ou v puis d'un param\xe8" "tre", "liste des commandes vocales");
    }
    if (texte.empty()) return 0;
    const bool garde = texte[0] != '!';
    if (r.imode >= 4) parlerfichiers(texte);
    else parler(texte);
    if (garde) reste = couper(texte, LONGUEURTEXTE);
    else reste.clear();
    return 0;
}

int32_t executertab(const std::string& lettre, const std::string& valeur, const std::string& texte,
                    std::string& reste) {
    (void)reste;
    // Opened first, so that the text's own tempo and octave marks hold.
    testermidi();
    const std::string copie = couper(texte, LONGUEURTAB);
    listenotes hauteurs{}, intervalles{};
    listedurees durees{};
    std::vector<bool> silences;
    analysertab(copie, hauteurs, durees, silences);
    std::string texteintervalles;
    calculerintervalles(hauteurs, intervalles, texteintervalles);
    const int32_t depart = static_cast<int8_t>(static_cast<uint8_t>(lirenombreentier(valeur)));
    montrertrace(textenotes(hauteurs), copie);
    montrertrace(textenotes(intervalles), texteintervalles);
    const std::string l = minuscules(lettre);
    // A text with rests is played note by note so that they stay rests; the
    // intervals would make each one a note. A rest is what the text wrote as
    // one: a note may sound at pitch 0.
    bool avecsilences = false;
    for (int32_t k = 1; k <= static_cast<int8_t>(hauteurs[0]); ++k)
        avecsilences = avecsilences || silences[static_cast<std::size_t>(k - 1)];
    if (l == "a") {
        if (avecsilences) jouerdepuis(depart, hauteurs, durees, silences, false);
        else jouerintervalles(depart, intervalles, durees);
    } else if (l == "m") {
        montrertrace("", "changement de midi mapper");
    } else if (l == "p") {
        if (avecsilences) jouerdepuis(depart, hauteurs, durees, silences, true);
        else plaqueraccord(depart, intervalles, durees);
    } else {
        demanderquitter("la commande n'existe pas", "$" + lettre);
        demanderquitter("$ suivi de a m ou p puis d'un parametre", "liste des commandes sur les tablatures");
    }
    fermermidi();
    return 0;
}
