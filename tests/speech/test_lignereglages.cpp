// The settings command line: checked values said aloud, path keys, programs
// and documents, in both builds of the engine.
#include "banc.h"

#include <functional>

using banc::Banc;

namespace {

using LigneReglages = Banc;

// The starts journaled: a program's argv, or "document <name> <argv>".
std::vector<std::string> lancements(const std::vector<std::string>& l) {
    // An entry with a "document" field is a document, whose text may hold spaces, as in
    // "absent.doc imode=2"; without that field it is a program, shown by its argv.
    std::vector<std::string> r;
    for (const auto& e : l) {
        const auto doc = harnais::champ(e, "document");
        r.push_back(doc ? "document " + *doc : harnais::champ(e, "argv").value_or(""));
    }
    return r;
}

// The expected settings are a copy of the starting ones with the case's change applied, so the
// compared fields that a line should leave alone are checked too. The journal then shows which
// voice files were played, in order.
TEST_F(LigneReglages, ValeursVerifieesEtDites) {
    const std::string w = "\\rq8\\wav\\", v = "\\rq8\\bralune\\";
    const std::string espace = v + "32.wav";
    using Changement = std::function<void(reglages&)>;
    struct Cas {
        std::string ligne;
        int32_t resultat;
        Changement changement;
        std::vector<std::string> fichiers;
    };
    // Values out of range are replaced, not refused: ivoix=70 gives 38, imode=3 gives 1 and isel=3
    // gives 0, with the same result as a good value. A key is found inside a longer word
    // ("xisel=1") but not in capitals. The result varies with the keys: 2 with iligne, 3 with ipos
    // and ipage, 4 with ficlec, 0 when none is found. listeind keeps 79 of the 100 characters.
    const std::vector<Cas> cas = {
        {"iparle=0", 1, [](reglages& r) { r.iparle = 0; }, {}},
        {"iparle=2", 1, [](reglages&) {}, {w + "mode_syn.wav", espace}},
        {"iparle=5", 1, [](reglages& r) { r.iparle = 1; }, {}},
        {"imode=3", 1, [](reglages& r) { r.imode = 1; }, {w + "mode.wav", espace}},
        {"imode=7", 1, [](reglages& r) { r.imode = 7; }, {w + "mode.wav", espace, w + "wav.wav", espace}},
        {"imode=-1", 1, [](reglages& r) { r.imode = 1; }, {w + "mode.wav", espace}},
        {"ivoix=70", 1, [](reglages& r) { r.ivoix = 38; }, {}},
        {"ivoix=45", 1, [](reglages& r) { r.ivoix = 45; }, {}},
        {"ivoix=36 ", 1, [](reglages& r) { r.ivoix = 36; }, {}},
        {"ivoix=61", 1, [](reglages& r) { r.ivoix = 38; }, {}},
        {"ilang=2", 1, [](reglages&) {}, {}},
        // The name is said before the voice directory changes.
        {"ilang=6", 1, [](reglages& r) { r.ilang = 6; r.chemvoix = "\\rq8\\tirlune\\"; },
         {w + "mathemat.wav", espace}},
        {"isel=2", 1, [](reglages& r) { r.isel = 2; }, {w + "sortie.wav", espace, w + "dos.wav", espace}},
        {"isel=3", 1, [](reglages& r) { r.isel = 0; }, {}},
        {"isel=1 imode=5", 1, [](reglages& r) { r.isel = 1; r.imode = 5; },
         {w + "fichier.wav", espace, w + "mode.wav", espace, w + "caracter.wav", espace}},
        // The keys are taken in their own order, not the line's.
        {"imode=0 isel=0", 1, [](reglages& r) { r.imode = 0; },
         {w + "clavier.wav", espace, w + "mode.wav", espace, w + "texte.wav", espace}},
        {"ipos=5 ipage=2", 3, [](reglages& r) { r.ipos = 5; r.ipage = 2; }, {}},
        {"iligne=-4", 2, [](reglages& r) { r.iligne = -4; }, {}},
        {"ivoix=40 iligne=3", 2, [](reglages& r) { r.ivoix = 40; r.iligne = 3; }, {}},
        {"xisel=1", 1, [](reglages& r) { r.isel = 1; }, {w + "fichier.wav", espace}},
        {"ISEL=1", 0, [](reglages&) {}, {}},
        {"bonjour", 0, [](reglages&) {}, {}},
        {"", 0, [](reglages&) {}, {}},
        // Path keys take the whole rest of the line and nothing is said.
        {"chembase=\\voix\\ imode=2", 1, [](reglages& r) { r.chembase = "\\voix\\ imode=2"; }, {}},
        {"ficlec=autre.txt\nisel=1", 4, [](reglages& r) { r.ficlec = "autre.txt\nisel=1"; }, {}},
        {"listeind=" + std::string(100, '*'), 1, [](reglages& r) { r.listeind = std::string(79, '*'); }, {}},
    };
    for (profilmoteur profil : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::to_string(profil) + " " + c.ligne);
            parole = etatparole{};
            parole.profil = profil;
            initreglages();
            // Language and voice are set before attendu is copied, so both sides start from the
            // same voice directory; the journal is emptied after that, to hold the effects of the
            // line alone.
            parole.reg.ilang = 0;
            choisirvoix(0);
            reglages attendu = parole.reg;
            c.changement(attendu);
            oublierjournal();
            EXPECT_EQ(executerligne(c.ligne), c.resultat);
            const reglages& r = parole.reg;
            // The fields are compared one by one, so a new setting needs its own line here to be
            // covered.
            EXPECT_EQ(r.isel, attendu.isel);
            EXPECT_EQ(r.imode, attendu.imode);
            EXPECT_EQ(r.ivoix, attendu.ivoix);
            EXPECT_EQ(r.iparle, attendu.iparle);
            EXPECT_EQ(r.ilang, attendu.ilang);
            EXPECT_EQ(r.ipos, attendu.ipos);
            EXPECT_EQ(r.iligne, attendu.iligne);
            EXPECT_EQ(r.ipage, attendu.ipage);
            EXPECT_EQ(r.chembase, attendu.chembase);
            EXPECT_EQ(r.chemvoix, attendu.chemvoix);
            EXPECT_EQ(r.listeind, attendu.listeind);
            EXPECT_EQ(r.ficlec, attendu.ficlec);
            EXPECT_EQ(fichiersjoues(), c.fichiers);
            EXPECT_TRUE(enregistrements("lancement").empty());
        }
    }
}

TEST_F(LigneReglages, ProgrammesEtDocuments) {
    poser("./notes.txt", "notes");
    // The line gives just the file's name, but the opener receives the full path, so the expected
    // argv is built from the bench's current folder.
    const std::string notes = (courant / "notes.txt").string();
    struct Cas {
        std::string ligne;
        int32_t resultat;
        std::vector<std::string> lancements;
    };
    // A program line is split at spaces into arguments, so ";" and "$(y)" stay plain words. A
    // document is the whole line, spaces included, less its line end. The ending must close the
    // first word and have a name before it: "mon.compte" merely contains ".com", and ".exe" has no
    // name. Capitals are accepted in "Prog.BAT" but not in "NOTES.TXT".
    const std::vector<Cas> cas = {
        {"prog.exe /x", 1, {"[\"prog.exe\",\"/x\"]"}},
        // No shell reads the line; its line end is no argument.
        {"  Prog.BAT ; rm -rf x $(y)\r\n", 1, {"[\"Prog.BAT\",\";\",\"rm\",\"-rf\",\"x\",\"$(y)\"]"}},
        {"x.com", 1, {"[\"x.com\"]"}},
        {"notes.txt", 1, {"document notes.txt"}},
        {"notes.txt\n", 1, {"document notes.txt"}},
        // A document that cannot be opened is not reported.
        {"absent.doc imode=2", 1, {"document absent.doc imode=2"}},
        {"son.wav", 1, {"document son.wav"}},
        // Only the first word's ending makes a program.
        {"voir mon.compte", 0, {}},
        {"un.exemple", 0, {}},
        {"lire notes.exe", 0, {}},
        {".exe", 0, {}},
        {"http://site/x.exe", 0, {}},
        {"http://site/x.exe page.txt", 1, {"document http://site/x.exe page.txt"}},
        {"NOTES.TXT", 0, {}},
        // A path key comes first.
        {"ficlec=prog.exe", 4, {}},
    };
    for (profilmoteur profil : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::to_string(profil) + " " + c.ligne);
            parole = etatparole{};
            parole.profil = profil;
            initreglages();
            oublierjournal();
            EXPECT_EQ(executerligne(c.ligne), c.resultat);
            const auto l = enregistrements("lancement");
            EXPECT_EQ(lancements(l), c.lancements);
            EXPECT_TRUE(fichiersjoues().empty());
            // rfind from position 0 is a prefix test, so it takes in notes.txt with and without
            // its line end.
            if (c.ligne.rfind("notes.txt", 0) == 0) {
                // ASSERT leaves the test here if there is no entry, since the next lines read
                // l[0].
                ASSERT_EQ(l.size(), 1u);
                EXPECT_EQ(harnais::champ(l[0], "argv"), "[\"xdg-open\",\"" + notes + "\"]");
                EXPECT_EQ(harnais::champ(l[0], "resultat"), "33");
            }
        }
    }
}

}  // namespace
