// The speech settings: defaults, the settings text, the voice directory.
#include "cles.h"
#include "outils.h"
#include "parole.h"

// Holds the speech state that the functions below fill, chiefly its settings in parole.reg. Two
// entry points set the settings: initreglages puts in fixed values, while chargerreglages puts in
// its own defaults and then lays a page of "key=value" text over them through lirereglages. Both
// paths lead to choisirvoix, which derives the voice directory from the base directory, the
// language and the profile, so the profile must be set before settings are loaded.
etatparole parole;

// A value longer than LONGUEURCHAMP is cut without notice; a shorter or empty one is kept as it
// is.
void fixerchamp(std::string& champ, const std::string& valeur) {
    champ = valeur.substr(0, LONGUEURCHAMP);
}

// Digits fall inside the second range and so count as separators, while letters, the apostrophe
// (0x27) and the underscore (0x5F) are left out. The gap at the apostrophe matters to epeler: in "
// l'a " the l is not followed by a separator, so it is not spelled as an isolated letter.
std::string listesepdefaut() {
    std::string liste;
    auto plage = [&liste](int de, int a) {
        // The counter is an int because a signed char could not reach bounds such as 0xFD.
        for (int c = de; c <= a; ++c) liste += static_cast<char>(c);
    };
    plage(0x20, 0x26);
    plage(0x28, 0x40);
    plage(0x5B, 0x5E);
    plage(0x60, 0x60);
    plage(0x7B, 0x7C);
    plage(0xE0, 0xF8);
    plage(0xFB, 0xFD);
    return liste;
}

namespace {

// Defaults the two programs share.
void defautscommuns(reglages& r) {
    r.chembase = "\\rq8\\";
    r.listeind = "\x9C#~";
    r.listesep = listesepdefaut();
    r.ficlec = "lisez.txt";
}

// Indexed directly by ilang, from 0 to 8, so the order of the entries is part of the settings
// format.
const char* const sousdossiers[] = {"bralune\\", "perlune\\", "dolune\\", "wenlune\\", "kolune\\",
                                    "holune\\",  "tirlune\\", "zilune\\", "lune\\"};

}  // namespace

// Rebuilds the path from chembase at each call, so repeated calls never pile up subdirectories. A
// language the profile does not know gives the base directory alone: 2 adds "dolune\" in general,
// but nothing under PROFIL_READALOUD.
int32_t choisirvoix(int32_t ilang) {
    reglages& r = parole.reg;
    std::string chemin = r.chembase;
    const bool connu = parole.profil == PROFIL_READALOUD ? (ilang == 0 || ilang == 4 || ilang == 6)
                                                         : (ilang >= 0 && ilang <= 8);
    if (connu) chemin += sousdossiers[ilang];
    fixerchamp(r.chemvoix, chemin);
    return 0;
}

int32_t initreglages() {
    reglages& r = parole.reg;
    defautscommuns(r);
    r.isel = 0;
    r.imode = 5;
    r.ivoix = 38;
    r.iparle = 2;
    r.ilang = 4;
    // Must follow defautscommuns, which sets the chembase that the path starts from.
    choisirvoix(4);
    r.ipos = 1;
    r.iligne = 1;
    r.ipage = 1;
    return 1;
}

namespace clesreglages {

// Each row holds the key, the field it fills and the code lirereglages returns for it.
const std::array<clechemin, 4> chemins = {{{"chembase=", &reglages::chembase, 1},
                                           {"listesep=", &reglages::listesep, 1},
                                           {"listeind=", &reglages::listeind, 1},
                                           {"ficlec=", &reglages::ficlec, 4}}};
// Here the last column is not a code but the number of characters to skip after the key when the
// rest of the text is handed back.
const std::array<clenombre, 5> nombres = {{{"isel=", &reglages::isel, 1},
                                           {"imode=", &reglages::imode, 1},
                                           {"ivoix=", &reglages::ivoix, 2},
                                           {"iparle=", &reglages::iparle, 1},
                                           {"ilang=", &reglages::ilang, 1}}};
const std::array<clepos, 3> positions = {{{"ipos=", &reglages::ipos, 3},
                                          {"iligne=", &reglages::iligne, 2},
                                          {"ipage=", &reglages::ipage, 3}}};

// Gives the position just after the first occurrence of the key, wherever it stands in the text,
// or npos. A key that ends the text gives the text's size, which substr still accepts.
std::size_t valeur(const std::string& texte, const char* cle) {
    const std::size_t ou = texte.find(cle);
    return ou == std::string::npos ? ou : ou + std::char_traits<char>::length(cle);
}

}  // namespace clesreglages

// Keys are taken in the order of the tables, not of the text, and the last one found decides the
// result; 0 means none was found. For "ilang=3\nisel=1", isel is read first and ilang after it, so
// reste ends as "\nisel=1".
int32_t lirereglages(const std::string& texte, std::string& reste) {
    using namespace clesreglages;
    reglages& r = parole.reg;
    const std::string source = outilsparole::jusquanul(texte);
    reste = source;
    int32_t resultat = 0;

    for (const auto& c : chemins) {
        const std::size_t debut = valeur(source, c.cle);
        if (debut == std::string::npos) continue;
        const std::size_t fin = source.find('\n', debut);
        const std::string contenu =
            source.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        fixerchamp(r.*(c.champ), contenu);
        reste = contenu;
        resultat = c.code;
    }

    for (const auto& c : nombres) {
        const std::size_t debut = valeur(source, c.cle);
        if (debut == std::string::npos) continue;
        r.*(c.champ) = lirenombreentier(source, debut);
        // The skip is fixed whatever the value's length, and stops at the end.
        const std::size_t suite = debut + c.saut;
        // substr throws when its start lies beyond the end: "ivoix=7" has 7 characters and the
        // skip leads to 8, so the rest is empty.
        reste = suite < source.size() ? source.substr(suite) : std::string();
        resultat = 1;
    }

    // Waits until both chembase and ilang may have changed, since the voice path depends on the
    // two.
    choisirvoix(r.ilang);

    // These keys change the result but leave reste alone. With both "ipos=" and "iligne=" present
    // and no "ipage=", the result is 2, from the later row.
    for (const auto& c : positions) {
        const std::size_t debut = valeur(source, c.cle);
        if (debut == std::string::npos) continue;
        r.*(c.champ) = lirenombreentier(source, debut);
        resultat = c.code;
    }
    return resultat;
}

// Defaults go in first, so a key absent from the page keeps its default.
int32_t chargerreglages(const std::string& chemin) {
    reglages& r = parole.reg;
    defautscommuns(r);
    r.isel = 1;
    r.imode = 1;
    r.ivoix = 40;
    r.iparle = 1;
    // Language 1 is not among those choisirvoix knows for PROFIL_READALOUD, hence 0 there.
    r.ilang = parole.profil == PROFIL_READALOUD ? 0 : 1;
    r.ipos = 1;
    r.iligne = 1;
    r.ipage = 1;
    std::string page;
    lirepage(page, 1, chemin);
    // The voice directory is set only by way of lirereglages, so this early return leaves chemvoix
    // as it was.
    if (page.empty()) return 0;
    std::string reste;
    lirereglages(page, reste);
    return 1;
}
