// The bank speaker: text modes, pauses, voice-file fallbacks, recordings,
// the phoneme generator and the music tool's entry.
#include "banc.h"

#include <algorithm>
#include <sys/stat.h>

using banc::Banc;
using banc::memoire;

namespace {

class Parler : public Banc {
protected:
    banquesonore b;
    std::string son;

    // The bank of the current folder and the reader's settings, with a voice
    // byte that differs from the bank's own rate byte (40), so that it shows
    // where it is written.
    void reglerlecteur(int32_t imode, int32_t iparle) {
        parole = etatparole{};
        parole.profil = PROFIL_READALOUD;
        chargerbanque("kit", b);  // sets the reader's defaults
        choisirvoix(0);
        regler(imode, iparle);
    }
    void reglermusique(int32_t imode, int32_t iparle) {
        parole = etatparole{};
        chargerbanque("kit", b);
        initreglages();
        regler(imode, iparle);
    }
    void regler(int32_t imode, int32_t iparle) {
        parole.reg.imode = imode;
        parole.reg.iparle = iparle;
        parole.reg.ivoix = 38;
        son.assign(TAILLEBANQUE, '\x80');
        std::copy_n(b.echantillons.begin(), 44, son.begin());
        oublierjournal();
    }
    // Speaks `texte` as the reader does; returns the text as prepared.
    std::string dire(const std::string& texte) {
        std::string t = texte;
        parlertexte(t, b, son);
        return t;
    }
    // The header a recording of `n` samples gets from the bank's.
    static std::string enteteenreg(uint32_t n, uint32_t taux = 10240) {
        std::string h = banc::entete(taux, n);
        h[25] = 38;
        h[29] = 38;
        return h;
    }
};

TEST_F(Parler, EnregistrementEnModeDeParole2) {
    banque({{"bon", 1500, 0x21}, {"jour", 1800, 0x22}});
    reglerlecteur(1, 2);
    dire("bon jour");
    EXPECT_EQ(sons(), std::vector<std::string>{banc::fichier("\\rq8\\prv.wav", false)});
    EXPECT_EQ(lire("c/rq8/prv.ind"), "imode=1$bon#0~1500$jour#1500~1800");
    EXPECT_EQ(lire("c/rq8/prv.txt"), "bon jour");
    EXPECT_EQ(lire("c/rq8/prv.wav"), enteteenreg(3300) + std::string(1500, '\x21') + std::string(1800, '\x22'));
}

TEST_F(Parler, EnregistrementEnModeDeParole3NommeParPageEtLigne) {
    banque({{"bon", 1500, 0x21}});
    reglerlecteur(3, 3);
    parole.reg.ipage = 2;
    parole.reg.iligne = 5;
    dire("bon , bon");  // in text mode 3 punctuation is no pause
    EXPECT_EQ(lire("./prv2_5.ind"), "imode=3$bon#0~1500$bon#1500~1500");
    EXPECT_EQ(lire("./prv2_5.txt"), "bon , bon");
    EXPECT_EQ(lire("./prv2_5.wav"), enteteenreg(3000) + std::string(3000, '\x21'));
    EXPECT_EQ(sons(), std::vector<std::string>{banc::fichier("prv2_5.wav", false)});
    EXPECT_EQ(boites(), std::vector<std::string>{"\\rq8\\bralune\\44.wav | impossible d'ouvrir en lecture | ok"});
}

TEST_F(Parler, UnitesEtPausesJoueesUneAUne) {
    banque({{"bon", 1500, 0x21}, {"jour", 1800, 0x22}});
    reglerlecteur(1, 1);
    dire("bon , jour .");
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(1500, 0x21), memoire(1956, 0x80), memoire(1800, 0x22),
                                                 memoire(3956, 0x80)}));
    EXPECT_TRUE(boites().empty());
    // The voice byte 38 sets the rate of the images played: 1500 samples at
    // 38 x 256 per second last 154 ms (146 ms at the bank's own 40).
    EXPECT_EQ(harnais::champ(enregistrements("son").at(0), "duree"), "154");
    // The silent speaking mode does not silence the bank speaker.
    reglerlecteur(1, 0);
    dire("bon");
    EXPECT_EQ(sons(), std::vector<std::string>{memoire(1500, 0x21)});
}

TEST_F(Parler, Ponctuation) {
    banque({{"bon", 10, 0x21}});
    voix("c/rq8/bralune/44.wav", 300, 0x44);
    struct Cas {
        int32_t imode;
        std::string mot;
        std::vector<std::string> sons;
        std::string boite;  // the voice file looked for, when missing
    };
    const auto court = memoire(1956, 0x80), long_ = memoire(3956, 0x80);
    const std::vector<Cas> cas = {
        {1, ",", {court}, ""},   {1, ";", {court}, ""},  {1, "_", {court}, ""},  {1, "/", {court}, ""},
        {1, "\xAD", {court}, ""}, {1, ":", {long_}, ""}, {1, "!", {long_}, ""},  {1, "?", {long_}, ""},
        {1, ".", {long_}, ""},   {0, ",", {court}, ""},  {0, ".", {long_}, ""},  {0, ",;:", {court}, ""},
        {0, ":!", {long_}, ""},  {0, "?_", {court}, ""}, {0, "./", {court}, ""},
        {0, ";,", {}, "\\rq8\\wav\\;,.wav"},  // not in the order of the list
        {2, ",", {memoire(300, 0x44)}, ""},
        {2, ".", {}, "\\rq8\\bralune\\46.wav"},
        {3, ":", {}, "\\rq8\\bralune\\58.wav"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.imode) + " " + c.mot);
        reglerlecteur(c.imode, 1);
        dire(c.mot);
        EXPECT_EQ(sons(), c.sons);
        EXPECT_EQ(boites(), c.boite.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.boite + " | impossible d'ouvrir en lecture | ok"});
    }
}

TEST_F(Parler, KEtQDitsCommeC) {
    banque({{"c", 100, 0x33}, {"k", 100, 0x34}});
    reglerlecteur(3, 1);
    dire("k q kq kk");
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(100, 0x33), memoire(100, 0x33), memoire(100, 0x33)}));
    EXPECT_EQ(boites(), std::vector<std::string>{"\\rq8\\wav\\kk.wav | impossible d'ouvrir en lecture | ok"});
}

TEST_F(Parler, CodesDesCaracteres) {
    voix("c/rq8/bralune/97.wav", 100, 0x61);
    voix("c/rq8/bralune/32.wav", 100, 0x20);
    voix("./97.wav", 200, 0x61);
    voix("./32.wav", 200, 0x20);
    banque({{"98", 100, 0x62}});
    reglerlecteur(5, 1);
    dire("ab");
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(100, 0x61), memoire(100, 0x62), memoire(100, 0x20)}));
    reglerlecteur(6, 1);
    dire("a");
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(200, 0x61), memoire(200, 0x20)}));
}

TEST_F(Parler, FichiersDeVoixParModeDeTexte) {
    voix("c/rq8/wav/bonjour.wav", 100, 0x41);
    voix("c/rq8/bralune/bonjour.wav", 100, 0x42);
    voix("./bonjour.wav", 100, 0x43);
    voix("c/rq8/bralune/233.wav", 100, 0x44);
    struct Cas {
        int32_t imode;
        std::string texte;
        std::string son;
    };
    const std::vector<Cas> cas = {
        {0, "bonjour", memoire(100, 0x41)}, {3, "bonjour", memoire(100, 0x41)}, {9, "bonjour", memoire(100, 0x41)},
        {7, "bonjour", memoire(100, 0x42)}, {8, "bonjour", memoire(100, 0x43)}, {3, "\xE9", memoire(100, 0x44)},
    };
    for (const Cas& c : cas) {
        reglerlecteur(c.imode, 1);
        dire(c.texte);
        EXPECT_EQ(sons(), std::vector<std::string>{c.son}) << c.imode;
    }
}

TEST_F(Parler, ModeFormule) {
    banque({{"deux", 100, 0x31}, {"trois", 100, 0x32}});
    voix("c/rq8/bralune/43.wav", 300, 0x43);
    reglerlecteur(4, 1);
    parole.reg.listesep = listesepdefaut();
    const std::string prepare = dire("2+3");
    // The unit words end with their own blank, and the reader's build adds
    // one before the sign that follows the number.
    EXPECT_EQ(prepare, " deux   +  trois   ");
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(100, 0x31), memoire(300, 0x43), memoire(100, 0x32)}));
}

TEST_F(Parler, MorceauMarqueDitFichierParFichier) {
    banque({{"bon", 100, 0x21}, {"jour", 100, 0x22}});
    voix("c/rq8/wav/abc.wav", 100, 0x41);
    voix("c/rq8/bralune/35.wav", 100, 0x42);
    voix("c/rq8/bralune/32.wav", 100, 0x43);
    reglerlecteur(3, 1);
    dire("bon\xB3" "abc# jour");
    // The word being collected ("bon") is ended by the blank after the piece.
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(100, 0x41), memoire(100, 0x42), memoire(100, 0x43),
                                                 memoire(100, 0x21), memoire(100, 0x22)}));
    // The silent speaking mode silences only the marked piece.
    reglerlecteur(3, 0);
    dire("bon\xB3" "abc# jour");
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(100, 0x21), memoire(100, 0x22)}));
    // A mark with no "#" after it takes the rest of the text.
    reglerlecteur(3, 1);
    dire("bon \xB3" "abc");
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(100, 0x21), memoire(100, 0x41), memoire(100, 0x43),
                                                 memoire(100, 0x43)}));
}

TEST_F(Parler, LimiteDeLEnregistrement) {
    banque({{"a", 60000, 0x11}, {"b", 39000, 0x12}, {"c", 10, 0x13}});
    reglerlecteur(3, 2);
    dire("a b a c");
    // The second "a" would pass the limit: the walk stops there, and "c",
    // which would still fit, is not recorded either.
    EXPECT_EQ(lire("c/rq8/prv.ind"), "imode=3$a#0~60000$b#60000~39000");
    const std::string wav = lire("c/rq8/prv.wav");
    EXPECT_EQ(wav.size(), 44u + 99000u);
    EXPECT_EQ(banc::lire32(wav, 40), 99000u);
    EXPECT_EQ(banc::lire32(wav, 4), 99036u);
    EXPECT_EQ(sons(), std::vector<std::string>{banc::fichier("\\rq8\\prv.wav", false)});
}

TEST_F(Parler, FichiersDeVoixEnregistres) {
    std::string rampe;
    for (int i = 0; i < 500; ++i) rampe += static_cast<char>(i % 256);
    poser("c/rq8/wav/vx.wav", banc::wav8(rampe, 11025));
    voix("c/rq8/wav/petit.wav", 100, 0x55);  // 144 bytes: adds nothing
    banque({{"bon", 1500, 0x21}});
    reglerlecteur(3, 2);
    dire("petit vx bon");
    EXPECT_EQ(lire("c/rq8/prv.ind"), "imode=3$vx#0~400$bon#400~1500");
    // The first sample and the last 99 bytes of the file are left out, and
    // the header is now that of the last file loaded.
    EXPECT_EQ(lire("c/rq8/prv.wav"), enteteenreg(1900, 11025) + rampe.substr(1, 400) + std::string(1500, '\x21'));
}

TEST_F(Parler, EcritureDeLEnregistrementImpossible) {
    // One file of the recording cannot be opened (a folder stands in its
    // place): its box says so, the three files go together so no other one
    // is replaced, and no older recording is played in its place.
    for (const char* bloque : {"prv.txt", "prv.wav", "prv.ind"}) {
        banque({{"bon", 100, 0x21}});
        reglerlecteur(3, 2);
        for (const char* f : {"prv.txt", "prv.wav", "prv.ind"}) poser(std::string("c/rq8/") + f, "ancien");
        std::filesystem::remove(natif(std::string("c/rq8/") + bloque));
        std::filesystem::create_directory(natif(std::string("c/rq8/") + bloque));
        dire("bon");
        EXPECT_EQ(boites(), std::vector<std::string>{std::string("impossible d'ouvrir en ecriture | \\rq8\\") + bloque +
                                                     " | ouinonannuler"})
            << bloque;
        for (const char* f : {"prv.txt", "prv.wav", "prv.ind"}) {
            if (std::string(f) != bloque) {
                EXPECT_EQ(lire(std::string("c/rq8/") + f), "ancien") << bloque << " " << f;
            }
        }
        EXPECT_TRUE(sons().empty()) << bloque;
        std::filesystem::remove(natif(std::string("c/rq8/") + bloque));
    }

    // A folder that does not exist: nothing can be opened, one box.
    reglerlecteur(3, 2);
    parole.reg.chembase = "\\absent\\";
    dire("bon");
    EXPECT_EQ(boites(), std::vector<std::string>{"impossible d'ouvrir en ecriture | \\absent\\prv.txt | ouinonannuler"});
    EXPECT_TRUE(sons().empty());
}

TEST_F(Parler, MotsQuiSortiraientDesDossiersDeVoix) {
    voix("c/rq8/x.wav", 100, 0x11);
    voix("c/x.wav", 100, 0x11);
    voix("c/rq8/bralune/47.wav", 100, 0x2F);
    struct Cas {
        int32_t imode;
        std::string mot, chemin;
    };
    const std::vector<Cas> cas = {
        {3, "..\\x", "\\rq8\\wav\\..\\x.wav"},
        {3, "a/b", "\\rq8\\wav\\a/b.wav"},
        {0, "c:x", "\\rq8\\wav\\c:x.wav"},
        {7, "..\\x", "\\rq8\\bralune\\..\\x.wav"},
        {8, "..\\x", "..\\x.wav"},
        {8, "\\x", "\\x.wav"},
    };
    for (const Cas& c : cas) {
        reglerlecteur(c.imode, 1);
        dire(c.mot);
        EXPECT_TRUE(sons().empty()) << c.mot;
        EXPECT_EQ(boites(), std::vector<std::string>{c.chemin + " | impossible d'ouvrir en lecture | ok"});
    }
    // A single character is named by its code and stays allowed.
    reglerlecteur(2, 1);
    dire("/");
    EXPECT_EQ(sons(), std::vector<std::string>{memoire(100, 0x2F)});
}

TEST_F(Parler, TextePrepareBorneA511) {
    // The music tool's build speaks one working text and cuts the rest.
    reglermusique(5, 0);
    const std::string prepare = dire(std::string(300, 'a'));
    EXPECT_EQ(prepare.size(), LONGUEURPREPAREE);
    EXPECT_EQ(prepare.substr(0, 6), "97 97 ");
}

TEST_F(Parler, LongueLigneDiteEnEntierParLeLecteur) {
    banque({{"bon", 100, 0x21}, {"jour", 100, 0x22}, {"vingt", 100, 0x23}, {"et", 100, 0x24}, {"un", 100, 0x25},
            {"deux", 100, 0x26}, {"trois", 100, 0x27}, {"97", 100, 0x28}, {"32", 100, 0x29}, {"b\x82", 100, 0x2A}});
    voix("c/rq8/bralune/43.wav", 100, 0x2B);
    voix("c/rq8/bralune/32.wav", 100, 0x2C);
    voix("c/rq8/bralune/35.wav", 100, 0x2D);
    voix("c/rq8/wav/bon.wav", 100, 0x2E);
    const auto bon = memoire(100, 0x21), jour = memoire(100, 0x22), vingt = memoire(100, 0x23),
               et = memoire(100, 0x24), un = memoire(100, 0x25), deux = memoire(100, 0x26),
               trois = memoire(100, 0x27), a = memoire(100, 0x28), blanc = memoire(100, 0x29),
               be = memoire(100, 0x2A), plus = memoire(100, 0x2B), blancvoix = memoire(100, 0x2C),
               diese = memoire(100, 0x2D), bonvoix = memoire(100, 0x2E), court = memoire(1956, 0x80),
               long_ = memoire(3956, 0x80);
    // A text of `n` copies of `motif`, said as `n` copies of `dit`.
    struct Repetition {
        std::string motif;
        int n;
        std::vector<std::string> dit;
    };
    struct Cas {
        std::string nom;
        int32_t imode;
        std::vector<Repetition> texte;
    };
    const std::vector<Cas> cas = {
        {"mots", 3, {{"bon jour ", 120, {bon, jour}}}},
        {"nombres et pauses", 1, {{"21 , ", 150, {vingt, et, un, court}}}},
        {"lettres epelees", 1, {{"b ", 400, {be}}}},
        {"formule", 4, {{"2+3 ", 150, {deux, plus, trois}}}},
        {"texte brut", 0, {{"bon . ", 150, {bon, long_}}}},
        // One word longer than a piece: every character is still said.
        {"codes", 5, {{"a", 700, {a}}, {"", 1, {blanc}}}},
        // A marked piece is handed whole to the per-file speaker.
        {"morceau marque", 3,
         {{"bon ", 110, {bon}}, {"\xB3", 1, {}}, {"bon ", 30, {bonvoix, blancvoix}}, {"#", 1, {diese, blancvoix}},
          {" jour", 1, {jour}}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::string texte;
        std::vector<std::string> attendus;
        for (const Repetition& r : c.texte) {
            for (int k = 0; k < r.n; ++k) {
                texte += r.motif;
                attendus.insert(attendus.end(), r.dit.begin(), r.dit.end());
            }
        }
        ASSERT_GT(texte.size(), LONGUEURPREPAREE);
        reglerlecteur(c.imode, 1);
        parole.reg.listesep = listesepdefaut();
        dire(texte);
        EXPECT_EQ(sons(), attendus);
        EXPECT_TRUE(boites().empty());
    }
}

TEST_F(Parler, MotPlusLongQuUnMorceauCoupeALaLimite) {
    reglerlecteur(3, 1);
    dire(std::string(600, 'z') + " bon");
    // Said as two words, then the next one: nothing lost, nothing twice.
    const std::string fin = " | impossible d'ouvrir en lecture | ok";
    EXPECT_EQ(boites(), (std::vector<std::string>{"\\rq8\\wav\\" + std::string(LONGUEURPREPAREE, 'z') + ".wav" + fin,
                                                   "\\rq8\\wav\\" + std::string(600 - LONGUEURPREPAREE, 'z') + ".wav" + fin,
                                                   "\\rq8\\wav\\bon.wav" + fin}));
}

TEST_F(Parler, LongueLigneEnregistreeJusquALaLimite) {
    banque({{"a", 100, 0x11}});
    struct Cas {
        int n;         // words of the line
        int recorded;  // words recorded before the recording is full
    };
    for (const Cas& c : std::vector<Cas>{{300, 300}, {1100, 999}}) {
        SCOPED_TRACE(c.n);
        reglerlecteur(3, 3);
        std::string texte;
        for (int k = 0; k < c.n; ++k) texte += "a ";
        dire(texte);
        std::string index = "imode=3";
        for (int k = 0; k < c.recorded; ++k) index += "$a#" + std::to_string(100 * k) + "~100";
        EXPECT_EQ(lire("./prv1_1.ind"), index);
        EXPECT_EQ(lire("./prv1_1.wav"), enteteenreg(static_cast<uint32_t>(100 * c.recorded)) +
                                            std::string(static_cast<std::size_t>(100 * c.recorded), '\x11'));
        EXPECT_EQ(lire("./prv1_1.txt"), texte);
    }
}

TEST_F(Parler, GenerateurDePhonemes) {
    banque({{"bon", 100, 0x21}, {"faux", 100, 0x22}});
    reglermusique(0, 1);
    poser("./phr.pho", "faux \n");  // left by an earlier run
    const std::string prepare = dire("bon");
    EXPECT_EQ(lire("./phr.prv"), "bon  ");
    EXPECT_FALSE(existe("./phr.pho"));
    EXPECT_EQ(prepare, "bon  ");
    EXPECT_EQ(sons(), std::vector<std::string>{memoire(100, 0x21)});
    const auto lancements = enregistrements("lancement");
    ASSERT_EQ(lancements.size(), 1u);
    EXPECT_EQ(harnais::champ(lancements[0], "argv"), "[\"sayplan.exe\"]");
    EXPECT_EQ(harnais::champ(lancements[0], "attente"), "false");

    // The reader's build hands nothing to the generator.
    reglerlecteur(0, 1);
    dire("bon");
    EXPECT_TRUE(enregistrements("lancement").empty());
}

TEST_F(Parler, ReponseFraicheDuGenerateur) {
    // A real generator: the reply of this run is taken.
    setenv("OREILLE_MODE", "reel", 1);
    interne::relirereglages();
    const std::string script = (courant / "generateur").string();
    poser("./generateur", "#!/bin/sh\n{ printf 'dit:'; cat phr.prv; printf '\\n'; } > phr.tmp && mv phr.tmp phr.pho\n");
    chmod(script.c_str(), 0755);
    parole.generateur = script;
    poser("./phr.pho", "faux\n");
    std::string texte = "bonjour";
    phonetiser(texte);
    EXPECT_EQ(texte, "dit:bonjour\n");

    // No generator at all: the text stays as it was.
    parole.generateur = (courant / "absent").string();
    texte = "bonjour";
    phonetiser(texte);
    EXPECT_EQ(texte, "bonjour");
    EXPECT_FALSE(existe("./phr.pho"));
}

TEST_F(Parler, EntreeDuProgrammeDeMusique) {
    banque({{"bon", 100, 0x21}, {"deux", 100, 0x31}});
    voix("c/rq8/kolune/97.wav", 100, 0x61);
    voix("c/rq8/wav/xon.wav", 100, 0x62);
    poser("./listecha.prv", "x\r\n");
    poser("./listecod.prv", "b\r\n");
    struct Cas {
        int32_t isel, imode;
        std::string texte;
        std::vector<std::string> sons;
        std::string garde;  // the text as the speaking left it
    };
    const std::vector<Cas> cas = {
        {1, 3, "xon", {memoire(100, 0x21)}, "bon "},  // transcoded
        {0, 3, "xon", {memoire(100, 0x62)}, "xon "},
        {0, 4, "2", {memoire(100, 0x31)}, " deux    "},
        {0, 5, "a", {memoire(100, 0x61)}, "a"},   // to the per-file speakers
        {1, 8, "bon", {memoire(100, 0x21)}, "bon "},
        {1, 9, "bon", {}, "bon"},
        {2, 3, "bon", {}, "bon"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.isel) + " " + std::to_string(c.imode) + " " + c.texte);
        parole = etatparole{};
        initreglages();
        parole.reg.isel = c.isel;
        parole.reg.imode = c.imode;
        parole.reg.iparle = 1;
        parole.reg.listesep = "";  // set back to the default list by each call
        oublierjournal();
        std::string texte = c.texte;
        EXPECT_EQ(parler(texte), 0);
        EXPECT_EQ(sons(), c.sons);
        EXPECT_EQ(texte, c.garde);
        EXPECT_EQ(parole.reg.listesep, listesepdefaut());
    }
}

TEST_F(Parler, SansBanque) {
    voix("c/rq8/wav/bon.wav", 100, 0x41);
    initreglages();
    parole.reg.imode = 1;
    parole.reg.iparle = 1;
    std::string texte = ", bon";
    parler(texte);
    EXPECT_EQ(boites(), (std::vector<std::string>{"kitpho.wav | impossible d'ouvrir en lecture | ok",
                                                   "impossible de charger la banque sonore |  | ok info"}));
    // Pauses still sound before any voice file has lent its header.
    EXPECT_EQ(sons(), (std::vector<std::string>{memoire(1956, 0x80), memoire(100, 0x41)}));
}

}  // namespace
