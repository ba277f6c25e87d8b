// Speaking from voice files: words, character codes, named items, one file.
#include "banc.h"

using banc::Banc;
using banc::memoire;

namespace {

using FichiersVoix = Banc;

TEST_F(FichiersVoix, CheminsDesFichiersJoues) {
    struct Cas {
        std::string nom;
        profilmoteur profil;
        int32_t imode;
        std::string texte;
        std::vector<std::string> chemins;
    };
    const std::string v = "\\rq8\\bralune\\";
    // Character files are named by code: in mode 1 "a" plays 97.wav, then 32.wav for the blank,
    // and a last 32.wav closes the text. Modes 5 and 7 look in the voice folder, 6 and 8 use the
    // bare name. Items holding "..", a slash or a colon are dropped in mode 8, while mode 1 spells
    // "..%x" by its codes, so the text never becomes a path.
    const std::vector<Cas> cas = {
        {"mots", PROFIL_READALOUD, 1, "a b", {v + "97.wav", v + "32.wav", v + "98.wav", v + "32.wav"}},
        {"signes", PROFIL_READALOUD, 4, "x+y", {v + "120.wav", v + "43.wav", v + "121.wav", v + "32.wav"}},
        {"nombre sorvane", PROFIL_SORVANE, 0, "bonjour 12",
         {"\\rq8\\wav\\bonjour.wav", v + "32.wav", v + "32.wav", "\\rq8\\wav\\douze.wav", v + "32.wav", v + "32.wav"}},
        {"nombre lecteur", PROFIL_READALOUD, 0, "bonjour 12",
         {"\\rq8\\wav\\bonjour.wav", v + "32.wav", v + "32.wav", "\\rq8\\wav\\douze.wav", v + "32.wav"}},
        {"lettres epelees non", PROFIL_READALOUD, 2, "l'eau", {"\\rq8\\wav\\l'eau.wav", v + "32.wav"}},
        {"codes mode 5", PROFIL_READALOUD, 5, "\xE9" "a", {v + "233.wav", v + "97.wav"}},
        {"codes mode 6", PROFIL_READALOUD, 6, "\xE9", {"233.wav"}},
        {"rubriques mode 8", PROFIL_READALOUD, 8, "do  re", {"do.wav", "re.wav"}},
        {"rubriques mode 7", PROFIL_READALOUD, 7, " do re ", {v + "do.wav", v + "re.wav"}},
        {"rubrique hors des dossiers", PROFIL_READALOUD, 8, "..\\x a/b c:d x..y ok", {"ok.wav"}},
        {"mot hors des dossiers", PROFIL_READALOUD, 1, "..%x", {v + "46.wav", v + "46.wav", v + "37.wav", v + "120.wav", v + "32.wav"}},
        {"mode 9", PROFIL_READALOUD, 9, "abc", {}},
        {"mode negatif", PROFIL_READALOUD, -4, "a", {v + "97.wav", v + "32.wav"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        oublierjournal();
        parole = etatparole{};
        parole.profil = c.profil;
        chargerreglages("absent.ini");
        choisirvoix(0);
        // Set after the settings and the voice are loaded, so that neither call can replace the
        // mode under test.
        parole.reg.imode = c.imode;
        // Mode 2 plays each file by its name, which is what fichiersjoues collects. Sounds played
        // from memory carry no path, and the voice files themselves need not exist here.
        parole.reg.iparle = 2;
        parlerfichiers(c.texte);
        EXPECT_EQ(fichiersjoues(), c.chemins);
    }
}

TEST_F(FichiersVoix, UnFichierSelonLeModeDeParole) {
    voix("c/rq8/wav/oui.wav", 300, 0x31);
    struct Cas {
        int32_t iparle;
        std::string chemin;
        std::vector<std::string> sons;
        std::vector<std::string> boites;
    };
    const std::string oui = "\\rq8\\wav\\oui.wav", non = "\\rq8\\wav\\non.wav";
    const std::string boite = non + " | impossible d'ouvrir en lecture | ok";
    // Mode 0 stays silent. Modes 1 and 3 play from memory and show a box when the file is missing.
    // Mode 2 plays by name and waits, and a missing file leaves only a failure in the journal.
    // Other values, 4 and -1 here, play by name without waiting.
    const std::vector<Cas> cas = {
        {0, oui, {}, {}},
        {0, non, {}, {}},
        {1, oui, {memoire(300, 0x31)}, {}},
        {1, non, {}, {boite}},
        {3, oui, {memoire(300, 0x31)}, {}},
        {3, non, {}, {boite}},
        {2, oui, {banc::fichier(oui, true)}, {}},
        {2, non, {"echec " + banc::fichier(non, true)}, {}},
        {4, oui, {banc::fichier(oui, false)}, {}},
        {-1, oui, {banc::fichier(oui, false)}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.iparle) + " " + c.chemin);
        oublierjournal();
        arreterson();
        // Cleared again after arreterson, whose own stop entry would otherwise be counted among
        // the sounds of the case.
        oublierjournal();
        parole.reg.iparle = c.iparle;
        // 40 is also byte 25 of a header at 10240 samples per second (10240 / 256), so the voice
        // byte leaves the rate unchanged.
        parole.reg.ivoix = 40;
        std::string son(TAILLEBANQUE, '\x80');
        // The result is 0 even for a missing file; only the journal tells the cases apart.
        EXPECT_EQ(jouerwav(c.chemin, son), 0);
        EXPECT_EQ(sons(), c.sons);
        EXPECT_EQ(boites(), c.boites);
    }
}

TEST_F(FichiersVoix, LeModeMuetNeLitRien) {
    parole.profil = PROFIL_READALOUD;
    chargerreglages("absent.ini");
    // Forgets whatever loading the settings logged, so that the empty lists below speak for
    // parlerfichiers alone.
    oublierjournal();
    parole.reg.iparle = 0;
    for (int32_t mode : {0, 5, 6, 7, 8}) {
        parole.reg.imode = mode;
        parlerfichiers("a b");
    }
    EXPECT_TRUE(sons().empty());
    EXPECT_TRUE(boites().empty());
}

}  // namespace
