// The argument walk of sorvane: conversions, the file dispatcher, and the
// "'", "@", "$" and "#" forms; text arguments go to the current form or are
// played as tablature.
#include "musique.h"
#include "outilmusique.h"
#include "parole.h"
#include "plateforme.h"

#include <string_view>

#ifndef OREILLE_AIDE_INSTALLEE
#define OREILLE_AIDE_INSTALLEE "../share/doc/oreille/README.md"
#endif
#ifndef OREILLE_AIDE_SOURCES
#define OREILLE_AIDE_SOURCES ""
#endif

namespace {

const char* const usages[9] = {
    "syntaxe : sorvane arg1 arg2... o\xf9" " les arguments sont des commandes ou des tablatures",
    "Les arguments de commandes doivent commencer par le symbole @ # $ ! ou '",
    "Les arguments qui ne commencent pas par un @, un # un $ une exclamation ou une apostrophe doivent "
    "\xea" "tre des noms de fichiers .tab, .abc, .mid, ou des tablatures \xe9" "crites avec les conventions de "
    "l'\xe9" "diteur quillora",
    "Les commandes sont de la forme @nom #sn $sn !s:n ou 's:n o\xf9" " nom est un nom de commande, s est un "
    "symbole et o\xf9" " n est un nombre",
    "le symbole s d\xe9" "finit la commande et le nombre n d\xe9" "finit son param\xe8" "tre",
    "exemple : $m2 utilise le midimapper 2",
    "Exemples : sorvane #t5 \"cdefgab>c\" transpose la tablature indiqu\xe9" "e de 5 demi-tons",
    "il faut mettre la tablature entre guillemets, quand elle contient des symboles comme < > . *",
    "sorvane @pi @pt @hg permet de choisir un instrument , un tempo et une gamme",
};

// The README that the last usage box names: the one installed with the
// programs, at its place relative to the program's folder; else, for a
// program run where it was built, the one of its sources.
std::string aide() {
    std::string dossier = dossierprogramme();  // ends with "/"
    std::string_view relatif = OREILLE_AIDE_INSTALLEE;
    while (relatif.substr(0, 3) == "../" && dossier.size() > 1) {
        dossier.erase(dossier.rfind('/', dossier.size() - 2) + 1);
        relatif.remove_prefix(3);
    }
    const std::string installee = dossier + std::string(relatif);
    const std::string sources = verspagecode(OREILLE_AIDE_SOURCES, pagecodeprogramme());
    if ((dossier.empty() || !fichierexiste(installee)) && !sources.empty() && fichierexiste(sources))
        return "file://" + sources;
    return "file://" + installee;
}

bool contient(const std::string& texte, const char* motif) { return texte.find(motif) != std::string::npos; }

bool egalsanscasse(const std::string& a, const std::string& b) { return minuscules(a) == minuscules(b); }

std::string majuscules(std::string t) {
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
}

std::string partie(const std::string& texte, int32_t debut, int32_t nb) {
    std::string r;
    souschaine(r, texte, debut, nb);
    return r;
}

// "@" names that set a parameter of the music state.
void reglerparametre(const std::string& nom, const std::string& valeur) {
    const std::string n = minuscules(nom);
    const int32_t v = lirenombreentier(valeur);
    const int8_t octet = static_cast<int8_t>(static_cast<uint8_t>(v));
    if (n == "num=") musique.num = v;
    else if (n == "den=") musique.den = v;
    else if (n == "deg=") musique.deg = octet;
    else if (n == "dur=") musique.dur = v;
    else if (n == "ins=") musique.instru = v;
    else if (n == "oct=") musique.octa = octet;
    else if (n == "rep=") musique.rep = v;
    else if (n == "tem=") musique.tempo = v;
    else if (n == "vol=") musique.vol = v;
    else if (n == "ton=") musique.ton = octet;
    else if (n == "voi=") musique.voix = octet;
    else if (n == "tra=") musique.trans = octet;
}

}  // namespace

void traiterargument(etatarguments& e, const std::string& brut) {
    // An argument past 2047 characters is refused whole, never taken cut; a
    // conversion that a "!" set for it is dropped with it.
    if (brut.substr(0, brut.find('\0')).size() > LONGUEURTEXTE) {
        e.argument.clear();
        e.modeconversion.clear();
        e.valeurconversion.clear();
        demanderquitter("erreur : l'argument d\xe9passe 2047 caract\xe8res", brut.substr(0, 40));
        return;
    }
    e.argument = brut.substr(0, brut.find('\0'));
    // A "!" argument sets the conversion of the next argument, unless the
    // "#" form is current, which speaks it as a text.
    const bool formevocale = e.modearguments == 0 && !e.lettrevocale.empty();
    if (e.modeconversion.empty() && !formevocale && !e.argument.empty() && e.argument[0] == '!') {
        e.modeconversion = "!";
        e.valeurconversion = e.argument.substr(1);
        return;
    }

    // A. Conversions of tablature files and ABC tunes.
    const bool conversion = e.modeconversion == "!";
    if (conversion || contient(e.argument, ".tab") || contient(e.argument, ".TAB")) {
        const bool ligne = conversion && !contient(e.argument, ".tab");
        // The current tablature file keeps 79 characters of its name: a longer
        // name is refused, never cut into the name of another file.
        if (!ligne && e.argument.size() > LONGUEURCOURTE) {
            demanderquitter("erreur : le nom de fichier d\xe9passe 79 caract\xe8res", e.argument);
            e.argument.clear();
            e.modeconversion.clear();
            e.valeurconversion.clear();
            return;
        }
        musique.fictab = couper(e.argument, LONGUEURCOURTE);
        if (egalsanscasse(e.argument, "prv.tab")) musique.fictab = "c:\\konet\\prv.tab";
        // The file as named (prv.tab of the current folder too), shown as one
        // text; after "!" a name without ".tab" is one tablature line, shown
        // as ABC.
        std::string source = e.argument, tampon, texte;
        const int32_t illisible = extrairetab(ligne ? "'" : "", source, tampon, texte);
        demanderquitter("extrairetab :", texte);
        if (conversion && !e.valeurconversion.empty()) {
            // The file, or the whole line (a file name keeps 79 characters),
            // written as an ABC tune into prv.abc alone; a file that cannot
            // be read writes nothing (its box was shown). The writer empties
            // the line it took, and with it the file name that stood for it.
            if (illisible == 0) {
                std::string origine = ligne ? e.argument : musique.fictab, cheminabc, sortie;
                tab2abc(e.modeconversion, e.valeurconversion, cheminabc, origine, e.argument, sortie);
                if (ligne) musique.fictab = origine;
                demanderquitter(e.argument, sortie);
            }
            e.argument.clear();
        }
        e.modeconversion.clear();
        e.valeurconversion.clear();
    } else if (e.selecteurabc == "'" || contient(e.argument, ".abc") || contient(e.argument, ".ABC")) {
        if (egalsanscasse(e.argument, "prv.abc")) e.argument = "c:\\rq8\\tirlune\\prv.abc";
        if (e.selecteurabc.empty()) {
            e.selecteurabc = "X:";
            e.valeurabc = "1";
        }
        if (!e.valeurabc.empty()) {
            // The tune, or one line, into the tablature file, with its bar count.
            std::string ligne, tab;
            const int32_t n = abc2tab(e.selecteurabc, e.valeurabc, e.argument, musique.fictab, ligne, tab);
            demanderquitter("nombre de mesure " + std::to_string(n), ligne);
            demanderquitter(musique.fictab, "t240 o4l4" + tab);
        } else {
            // One line converted, or the file's text, shown.
            std::string tampon, texte;
            extraireabc(e.selecteurabc, e.argument, tampon, texte);
            demanderquitter("", texte);
        }
        e.argument.clear();
    }

    // B. The first character, taken before the file dispatcher.
    const std::string premier = e.argument.substr(0, 1);

    // C. Programs, ".mid", ".wav" and ".tab" files are handled and emptied;
    // other arguments pass unchanged.
    executerfichier(e.argument);

    // D. By the first character.
    if (premier == "'") {
        std::string selecteur = majuscules(partie(e.argument, 2, 2));
        if (contient(selecteur, ":")) {
            e.selecteurabc = selecteur;
            e.valeurabc = partie(e.argument, 4, LONGUEURTEXTE);
        } else {
            e.selecteurabc = "'";
            e.valeurabc.clear();
        }
    } else if (premier == "@") {
        if (e.modearguments != 2) testermidi();
        e.modearguments = 2;
        e.nomcommande = partie(e.argument, 2, 4);
        e.valeurcommande = partie(e.argument, 6, 3);
        reglerparametre(e.nomcommande, e.valeurcommande);
        executercommande(e.nomcommande, e.valeurcommande, e.argument, e.reste);
    } else if (premier == "$") {
        e.modearguments = 1;
        e.lettretab = partie(e.argument, 2, 1);
        e.valeurtab = e.lettretab.empty() ? std::string() : partie(e.argument, 3, LONGUEURTEXTE);
        if (minuscules(e.lettretab) == "m") musique.mapper = lirenombreentier(e.valeurtab);
    } else if (premier == "#") {
        e.modearguments = 0;
        e.lettrevocale = partie(e.argument, 2, 1);
        e.valeurvocale = partie(e.argument, 3, 2);
    } else {
        if (!e.lettrevocale.empty() && e.modearguments == 0) {
            executervocale(e.lettrevocale, e.valeurvocale, e.argument, e.reste);
        } else if (!e.lettretab.empty() && e.modearguments == 1) {
            executertab(e.lettretab, e.valeurtab, e.argument, e.reste);
        } else if (!e.nomcommande.empty() && e.modearguments == 2) {
            executercommande(e.nomcommande, e.valeurcommande, e.argument, e.reste);
        } else {
            e.reste = e.argument;
        }
        if (parole.reg.ilang == 4 && e.modearguments == 0) jouertab(e.reste);
    }
}

int32_t executerarguments(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) {
        for (const char* ligne : usages) demanderquitter("", ligne);
        demanderquitter("aide en ligne :", aide());
        return 0;
    }
    musique.modetrace = 0;
    musique.mapper = 0;
    etatarguments etat;
    initmusique();
    initreglages();
    for (std::size_t i = 1; i < arguments.size(); ++i) traiterargument(etat, arguments[i]);
    fermermidi();
    return 0;
}
