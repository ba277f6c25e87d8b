// The speech settings: defaults, settings texts, voice directories, the file.
#include "banc.h"

#include <functional>

using banc::Banc;

namespace {

using Reglages = Banc;

// The music tool starts from other values than the reader: text mode 5, voice byte 38 and speaking
// mode 2, where the reader has 1, 40 and 1. A value changed for one of them must not leak into the
// other.
TEST_F(Reglages, DefautsDuProgrammeDeMusique) {
    EXPECT_EQ(initreglages(), 1);
    const reglages& r = parole.reg;
    EXPECT_EQ(r.isel, 0);
    EXPECT_EQ(r.imode, 5);
    EXPECT_EQ(r.ivoix, 38);
    EXPECT_EQ(r.iparle, 2);
    EXPECT_EQ(r.ilang, 4);
    EXPECT_EQ(r.ipos, 1);
    EXPECT_EQ(r.iligne, 1);
    EXPECT_EQ(r.ipage, 1);
    EXPECT_EQ(r.chembase, "\\rq8\\");
    // Language 4 and the base folder give this path, the same one that choisirvoix builds for 4.
    EXPECT_EQ(r.chemvoix, "\\rq8\\kolune\\");
    EXPECT_EQ(r.listeind, "\x9C#~");
    EXPECT_EQ(r.ficlec, "lisez.txt");
    EXPECT_EQ(r.listesep, listesepdefaut());
}

// The size pins the whole list; the two loops only sample which characters are inside and outside
// it.
TEST_F(Reglages, ListeDesSeparateurs) {
    const std::string l = listesepdefaut();
    EXPECT_EQ(l.size(), 67u);
    // Plain char may be signed, so a failing \xE0 is cast through unsigned char to be printed as
    // 224 and not as -32.
    for (char c : std::string(" !\"#$%&()*+,-./09:;<=>?@[\\]^`{|\xE0\xE9\xF8\xFB\xFC\xFD"))
        EXPECT_NE(l.find(c), std::string::npos) << static_cast<int>(static_cast<unsigned char>(c));
    // The apostrophe has to stay out of the list: epeler relies on that to leave "l'homme"
    // unspelled.
    for (char c : std::string("'_}~aZ\xF9\xFA\xF9\xFE\xDF"))
        EXPECT_EQ(l.find(c), std::string::npos) << static_cast<int>(static_cast<unsigned char>(c));
}

// A missing file gives 0 and one box, yet the defaults are set all the same. Between the two
// profiles only the language differs.
TEST_F(Reglages, FichierAbsentLaisseLesDefautsDuLecteur) {
    struct Cas {
        profilmoteur profil;
        int32_t ilang;
    };
    for (const Cas& c : {Cas{PROFIL_READALOUD, 0}, Cas{PROFIL_SORVANE, 1}}) {
        // Starting afresh keeps the second profile from passing on values that the first one left
        // behind.
        parole = etatparole{};
        parole.profil = c.profil;
        oublierjournal();
        EXPECT_EQ(chargerreglages("kitdyna.ini"), 0);
        const reglages& r = parole.reg;
        EXPECT_EQ(r.isel, 1);
        EXPECT_EQ(r.imode, 1);
        EXPECT_EQ(r.ivoix, 40);
        EXPECT_EQ(r.iparle, 1);
        EXPECT_EQ(r.ilang, c.ilang);
        EXPECT_EQ(r.ipos, 1);
        EXPECT_EQ(r.iligne, 1);
        EXPECT_EQ(r.ipage, 1);
        EXPECT_EQ(r.chembase, "\\rq8\\");
        EXPECT_EQ(r.ficlec, "lisez.txt");
        EXPECT_EQ(r.chemvoix, "");  // untouched when nothing was read
        EXPECT_EQ(boites(), std::vector<std::string>{"kitdyna.ini | impossible d'ouvrir en lecture | ouinonannuler"});
    }
}

TEST_F(Reglages, FichierDeReglagesDuLecteur) {
    parole.profil = PROFIL_READALOUD;
    // Only page 1 (2000 characters) is read: the key after it is not seen.
    poser("./kitdyna.ini", "isel=0\r\n" + std::string(2000, 'x') + "imode=7");
    EXPECT_EQ(chargerreglages("kitdyna.ini"), 1);
    // The default is 1, so the 0 proves that the file was read.
    EXPECT_EQ(parole.reg.isel, 0);
    EXPECT_EQ(parole.reg.imode, 1);
    EXPECT_EQ(parole.reg.ilang, 0);
    // The file names neither a base nor a language: a successful read builds the voice folder from
    // the defaults.
    EXPECT_EQ(parole.reg.chemvoix, "\\rq8\\bralune\\");
    EXPECT_TRUE(boites().empty());
}

TEST_F(Reglages, TextesDeReglages) {
    struct Cas {
        std::string texte;
        int32_t resultat;
        std::string reste;
        std::function<void(const reglages&)> verifier;
    };
    const std::string long100(100, 'd');
    // Keys are found anywhere in the text, in lower case only, and the first occurrence counts.
    // The result is 1 for general settings, 2 for iligne, 3 for ipos or ipage, 4 for ficlec, 0 for
    // no key. After a number the rest starts a fixed distance on, whatever the number's length:
    // two characters for ivoix, one for imode, so "imode=12 x" reads 12 but leaves "2 x". Position
    // keys leave the text whole.
    const std::vector<Cas> cas = {
        {"chembase=\\voix\\\nimode=4", 1, "",
         [](const reglages& r) {
             // The value ends at the newline, so the key on the next line is still read, and the
             // voice folder follows the new base.
             EXPECT_EQ(r.chembase, "\\voix\\");
             EXPECT_EQ(r.imode, 4);
             EXPECT_EQ(r.chemvoix, "\\voix\\bralune\\");
         }},
        {"bonjour iligne=3", 2, "bonjour iligne=3", [](const reglages& r) { EXPECT_EQ(r.iligne, 3); }},
        {"ipos=5 ipage=2", 3, "ipos=5 ipage=2",
         [](const reglages& r) {
             EXPECT_EQ(r.ipos, 5);
             EXPECT_EQ(r.ipage, 2);
         }},
        {"ficlec=autre.txt", 4, "autre.txt", [](const reglages& r) { EXPECT_EQ(r.ficlec, "autre.txt"); }},
        {"pas de cle", 0, "pas de cle", [](const reglages& r) { EXPECT_EQ(r.isel, 1); }},
        {"xisel=2", 1, "", [](const reglages& r) { EXPECT_EQ(r.isel, 2); }},
        {"ISEL=2", 0, "ISEL=2", [](const reglages& r) { EXPECT_EQ(r.isel, 1); }},
        {"imode=3 imode=6", 1, " imode=6", [](const reglages& r) { EXPECT_EQ(r.imode, 3); }},
        {"ivoix=7 a", 1, "a", [](const reglages& r) { EXPECT_EQ(r.ivoix, 7); }},
        {"ivoix=40 bonjour", 1, " bonjour", [](const reglages& r) { EXPECT_EQ(r.ivoix, 40); }},
        {"imode=1 texte", 1, " texte", [](const reglages& r) { EXPECT_EQ(r.imode, 1); }},
        {"imode=12 x", 1, "2 x", [](const reglages& r) { EXPECT_EQ(r.imode, 12); }},
        {"imode=-3", 1, "3", [](const reglages& r) { EXPECT_EQ(r.imode, -3); }},
        {"imode=  +9z", 1, " +9z", [](const reglages& r) { EXPECT_EQ(r.imode, 9); }},
        // The fixed skip stops at the end of the text.
        {"ivoix=7", 1, "", [](const reglages& r) { EXPECT_EQ(r.ivoix, 7); }},
        {"imode=", 1, "", [](const reglages& r) { EXPECT_EQ(r.imode, 0); }},
        {"iparle=99999999999", 1, "9999999999", [](const reglages& r) { EXPECT_EQ(r.iparle, INT32_MAX); }},
        {"ilang=4", 1, "", [](const reglages& r) { EXPECT_EQ(r.chemvoix, "\\rq8\\kolune\\"); }},
        // A value longer than a field is cut in the field, whole in the rest.
        {"chembase=" + long100, 1, long100, [](const reglages& r) { EXPECT_EQ(r.chembase, std::string(79, 'd')); }},
        // The last kind of key in the order of reading decides the result.
        {"ficlec=x imode=1", 1, "", [](const reglages& r) { EXPECT_EQ(r.ficlec, "x imode=1"); }},
        {"ipage=2 iligne=4 ficlec=y", 3, "y",
         [](const reglages& r) {
             // The result 3 comes from ipage, but the rest is still what ficlec left.
             EXPECT_EQ(r.ficlec, "y");
             EXPECT_EQ(r.iligne, 4);
         }},
        {"iligne=5 suite", 2, "iligne=5 suite", [](const reglages& r) { EXPECT_EQ(r.iligne, 5); }},
        {"listesep= \nlisteind=abc", 1, "abc",
         [](const reglages& r) {
             // A separator list may be a single blank: the value is not trimmed.
             EXPECT_EQ(r.listesep, " ");
             EXPECT_EQ(r.listeind, "abc");
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        parole = etatparole{};
        parole.profil = PROFIL_READALOUD;
        // The failed load is wanted here: it sets the reader's defaults, which rows such as "pas
        // de cle" expect to find unchanged. The profile must be set before it, since the default
        // language depends on it.
        chargerreglages("absent.ini");
        // A filled string shows that the rest is replaced, even by an empty one.
        std::string reste = "ancien";
        EXPECT_EQ(lirereglages(c.texte, reste), c.resultat);
        EXPECT_EQ(reste, c.reste);
        c.verifier(parole.reg);
    }
}

TEST_F(Reglages, RepertoiresDeVoix) {
    struct Cas {
        int32_t ilang;
        std::string sorvane, readaloud;
    };
    // The first profile has names for 0 to 8, the reader only for 0, 4 and 6. Any other number
    // tried, down to INT32_MIN, gives the base folder alone.
    const std::vector<Cas> cas = {
        {0, "bralune\\", "bralune\\"}, {1, "perlune\\", ""}, {2, "dolune\\", ""},     {3, "wenlune\\", ""},
        {4, "kolune\\", "kolune\\"},   {5, "holune\\", ""},  {6, "tirlune\\", "tirlune\\"}, {7, "zilune\\", ""},
        {8, "lune\\", ""},             {9, "", ""},          {-1, "", ""},          {INT32_MIN, "", ""},
    };
    for (const Cas& c : cas) {
        // The state is not reset between the profiles, so for language 1 the reader must replace
        // "\base\perlune\" with "\base\", not just leave the field alone.
        for (profilmoteur p : {PROFIL_SORVANE, PROFIL_READALOUD}) {
            parole.profil = p;
            parole.reg.chembase = "\\base\\";
            EXPECT_EQ(choisirvoix(c.ilang), 0);
            EXPECT_EQ(parole.reg.chemvoix, "\\base\\" + (p == PROFIL_SORVANE ? c.sorvane : c.readaloud))
                << c.ilang << " " << int(p);
        }
    }
}

}  // namespace
