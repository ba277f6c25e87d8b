// Link records, and media files played through them, in both builds of the
// engine: the records taken apart, the media journal and the dialogue boxes.
#include "appareils.h"
#include "banc.h"

using banc::Banc;

namespace {

const std::string O = "\x9C";  // the opening mark of a record

// Both files have a known length, 2000 ms of MIDI and 1500 ms of sound, so clock readings can be
// compared exactly. A test calls profil() to choose a build and empty the journal, runs the
// engine, then reads deroulement() for the operations and boxes it caused.
class Liens : public Banc {
protected:
    void SetUp() override {
        Banc::SetUp();
        poser("./air.mid", deuxsecondes());
        poser("./son.wav", harnais::wav8(std::string(15360, '\x80')));  // 1.5 s
    }
    void TearDown() override {
        appareils::mediatoutfermer();
        Banc::TearDown();
    }
    // A MIDI file of one note held two seconds (96 ticks a quarter note at
    // the default tempo, 384 ticks).
    static std::string deuxsecondes() {
        // The length is given because the bytes hold zeros, at which a plain C string would stop.
        // The 13 must agree with the \x0D on the next line. The 384 ticks are four quarter notes
        // of half a second each.
        const std::string piste("\x00\x90\x3C\x64\x83\x00\x80\x3C\x00\x00\xFF\x2F\x00", 13);
        return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + std::string("\0\0\0\x0D", 4) + piste;
    }
    // The order matters: clearing parole would wipe a profile set before it, and the journal is
    // emptied last so that deroulement() shows nothing of the preparation.
    void profil(profilmoteur p) {
        parole = etatparole{};
        parole.profil = p;
        initreglages();
        oublierjournal();
    }
    // The media operations and boxes in order: "ouvrir sequencer", "jouer",
    // "jouer+" (waiting), "jouer 100-200", " !code" after a failure, and
    // "boite <text>".
    std::vector<std::string> deroulement() const {
        std::vector<std::string> r;
        for (const auto& l : essai->lignesjournal()) {
            const std::string e = harnais::champ(l, "e").value_or("");
            if (e == "boite") {
                // The journal holds UTF-8, while B1 and B2 are written in the program's code page,
                // so the text is converted back before it is compared.
                r.push_back("boite " + verspagecode(harnais::champ(l, "texte").value_or(""), pagecodeprogramme()));
            } else if (e == "media") {
                std::string d = harnais::champ(l, "op").value_or("");
                // An empty type leaves a trailing space: the failed opening of notes.txt gives
                // "ouvrir ", then " !263", hence two spaces in "ouvrir  !263".
                if (d == "ouvrir") d += " " + harnais::champ(l, "type").value_or("");
                if (harnais::champ(l, "attente") == "true") d += "+";
                if (const auto de = harnais::champ(l, "de")) d += " " + *de + "-" + *harnais::champ(l, "a");
                const std::string resultat = harnais::champ(l, "resultat").value_or("0");
                const std::string erreur = harnais::champ(l, "erreur").value_or("0");
                // The port step reports its failure under "erreur", the other operations under
                // "resultat"; a missing field counts as "0", success.
                if (d == "port" ? erreur != "0" : resultat != "0") d += " !" + (d == "port" ? erreur : resultat);
                r.push_back(d);
            }
        }
        return r;
    }
};

// The literal is split after \xe9 because a hex escape takes in the hex digits that follow it, and
// the "b" of "but" is one.
const std::string B1 = "boite OUI pour PAUSE, NON pour RECOMMENCER au d\xe9" "but, ANNULER pour STOP";
const std::string B2 = "boite oui=continuer non=d\xe9" "but esc=pause";

TEST_F(Liens, AncresEnEnregistrements) {
    struct Cas {
        std::string texte, liens;
        int32_t resultat;
        std::string texteapres, liensapres;
    };
    // The result is the length of the whole list after the call: the mark and "ici#0~0!a.wav" make
    // 14; with 6 characters already there, the second case gives 6 + 13 = 19. One call takes the
    // first anchor, drops the text before it and leaves what follows.
    const std::vector<Cas> cas = {
        {"voir <a href=\"a.wav\">ici</a> fin", "", 14, " fin", O + "ici#0~0!a.wav"},
        {"<a href=\"b.doc\">l\xe0</a>", O + "x#1~2", 19, "", O + "x#1~2" + O + "l\xe0#0~0!b.doc"},
        {"<a href=\"1\">un</a><a href=\"2\">deux</a>", "", 9, "<a href=\"2\">deux</a>", O + "un#0~0!1"},
        {"<a href=\"\"></a>", "", 6, "", O + "#0~0!"},
        // No complete anchor: nothing changes.
        {"voir", "L", 0, "voir", "L"},
        {"<a href=\"a.wav\">ici", "L", 0, "<a href=\"a.wav\">ici", "L"},
        {"<a href=\"a.wav\" >ici</a>", "L", 0, "<a href=\"a.wav\" >ici</a>", "L"},
        {"<a href=a.wav>ici</a>", "L", 0, "<a href=a.wav>ici</a>", "L"},
    };
    for (profilmoteur p : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        profil(p);
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.texte);
            std::string texte = c.texte, liens = c.liens;
            EXPECT_EQ(lirehref(texte, liens), c.resultat);
            EXPECT_EQ(texte, c.texteapres);
            EXPECT_EQ(liens, c.liensapres);
        }
    }
}

TEST_F(Liens, EnregistrementsLusCherchesEtCoupes) {
    for (profilmoteur p : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        profil(p);
        const std::string index = O + "do#10~20" + O + "re#30~40";
        // Taken one after the other.
        std::string texte = index, nom = "?";
        uint32_t debut = 9, fin = 9;
        // In these cases 1 means that another record follows, not that one was read: the last
        // record gives 0 although its name and numbers are filled in. The end number stays in the
        // text, and the next call passes over it to the opening mark.
        EXPECT_EQ(lirelien(texte, nom, debut, fin), 1);
        EXPECT_EQ(nom, "do");
        EXPECT_EQ(debut, 10u);
        EXPECT_EQ(fin, 20u);
        EXPECT_EQ(texte, "20" + O + "re#30~40");
        EXPECT_EQ(lirelien(texte, nom, debut, fin), 0);
        EXPECT_EQ(nom, "re");
        EXPECT_EQ(debut, 30u);
        EXPECT_EQ(fin, 40u);
        EXPECT_EQ(texte, "40");
        // No record; a record cut short.
        EXPECT_EQ(lirelien(texte, nom, debut, fin), 0);
        EXPECT_EQ(texte, "40");
        texte = "a" + O + "mi#50";
        EXPECT_EQ(lirelien(texte, nom, debut, fin), 0);
        EXPECT_EQ(nom, "mi");
        EXPECT_EQ(debut, 50u);
        // Without a "~" the end is not written, so 40 is still the value from the earlier record.
        EXPECT_EQ(fin, 40u);

        // Looked up by the mark, the name and "#".
        struct Cas { std::string cle, index; int32_t resultat; std::string nom; uint32_t debut, fin; };
        // The key carries the mark and the "#" so that a whole name must match: "r#" does not find
        // "re". Here 1 means found and complete, even for the last record; the cut one gives its
        // name and start but 0. A name not found clears the outputs.
        const std::vector<Cas> cas = {
            {O + "re#", index, 1, "re", 30, 40},
            {O + "do#", index, 1, "do", 10, 20},
            {O + "r#", index, 0, "", 0, 0},
            {O + "mi#", index, 0, "", 0, 0},
            {O + "re#", O + "re#30", 0, "re", 30, 0},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.cle + " " + c.index);
            nom = "?";
            debut = fin = 9;
            EXPECT_EQ(chercherlien(c.cle, c.index, nom, debut, fin), c.resultat);
            EXPECT_EQ(nom, c.nom);
            EXPECT_EQ(debut, c.debut);
            EXPECT_EQ(fin, c.fin);
        }

        // Cut piece by piece at the marks of the settings.
        struct Coupe { char marque; std::string morceau, reste; };
        // The rows form a chain, each cutting what the previous one left. After the opening mark
        // and "#", the piece runs up to the next mark, which stays at the head of the rest. With
        // "~" the piece is empty and just the mark goes; "!" gives "a.wav" but leaves the text as
        // it was.
        const std::vector<Coupe> coupes = {
            {'\x9C', "do", "#10~20!a.wav"}, {'#', "10", "~20!a.wav"}, {'~', "", "20!a.wav"},
            {'!', "a.wav", "20!a.wav"},      {'?', "", "20!a.wav"},
        };
        texte = O + "do#10~20!a.wav";
        for (const Coupe& c : coupes) {
            SCOPED_TRACE(std::string(1, c.marque));
            std::string morceau = "?";
            EXPECT_EQ(couperlien(texte, c.marque, morceau), static_cast<int32_t>(c.morceau.size()));
            EXPECT_EQ(morceau, c.morceau);
            EXPECT_EQ(texte, c.reste);
        }
        // The next mark missing: the whole rest is the piece.
        texte = O + "do";
        std::string morceau;
        EXPECT_EQ(couperlien(texte, '\x9C', morceau), 2);
        EXPECT_EQ(morceau, "do");
        EXPECT_EQ(texte, "");
        // The marks come from the settings.
        parole.reg.listeind = "<:>";
        // The piece stops before ":", now one of the marks, and the rest keeps it. profil() sets
        // the state up anew at the next turn, so "<:>" does not reach the second build's checks.
        texte = "<do:1>2";
        EXPECT_EQ(couperlien(texte, '<', morceau), 2);
        EXPECT_EQ(texte, ":1>2");
    }
}

TEST_F(Liens, FichiersMediaJoues) {
    using appareils::MEDIA_FICHIER_INTROUVABLE;
    using appareils::MEDIA_HORS_LIMITES;
    using appareils::MEDIA_TYPE_INCONNU;
    using V = std::vector<std::string>;
    struct Cas {
        std::string chemin;
        uint32_t debut, fin;
        int32_t mode;
        V reponses;
        int32_t resultat;
        V deroulement;
        // Milliseconds by which the call must move the clock; the dialogue cases leave it where it
        // was.
        uint64_t duree;
    };
    // Mode 2 waits for the end, so 500 to 1500 takes 1000 ms. In the dialogue "oui" pauses, "non"
    // goes back and plays again, and "annuler" closes; in the second box "oui" resumes. Both
    // bounds at 0 play the whole file, but 1500 to 0 is refused. A failed opening leaves nothing
    // to close, while a failed play closes the file before the box.
    const std::vector<Cas> cas = {
        {"air.mid", 0, 0, 2, {}, 0, {"ouvrir sequencer", "port", "jouer+", "fermer"}, 2000},
        {"air.mid", 500, 1500, 2, {}, 0, {"ouvrir sequencer", "port", "jouer+ 500-1500", "fermer"}, 1000},
        {"air.mid", 0, 700, 2, {}, 0, {"ouvrir sequencer", "port", "jouer+ 0-700", "fermer"}, 700},
        {"son.wav", 0, 0, 2, {}, 0, {"ouvrir waveaudio", "jouer+", "fermer"}, 1500},
        {"son.wav", 0, 0, 1, {"oui", "non", "annuler"}, 0,
         {"ouvrir waveaudio", "jouer", B1, "pause", B2, "revenir", "jouer", B1, "fermer"}, 0},
        {"son.wav", 0, 0, 3, {"oui", "oui", "non", "oui", "annuler"}, 0,
         {"ouvrir waveaudio", "jouer", B1, "pause", B2, "reprendre", B1, "revenir", "jouer", B1, "pause", B2,
          "fermer"}, 0},
        {"air.mid", 100, 200, 1, {"non", "annuler"}, 0,
         {"ouvrir sequencer", "port", "jouer 100-200", B1, "revenir", "jouer 100-200", B1, "fermer"}, 0},
        // Failures: the box of the step, then the media error code.
        {"absent.mid", 0, 0, 2, {}, MEDIA_FICHIER_INTROUVABLE, {"ouvrir sequencer !275", "boite erreur mci"}, 0},
        {"notes.txt", 0, 0, 1, {}, MEDIA_TYPE_INCONNU, {"ouvrir  !263", "boite erreur mci"}, 0},
        {"air.mid", 3000, 4000, 2, {}, MEDIA_HORS_LIMITES,
         {"ouvrir sequencer", "port", "jouer+ 3000-4000 !282", "fermer", "boite lecture du fichier mci impossible"}, 0},
        {"air.mid", 1500, 0, 1, {}, MEDIA_HORS_LIMITES,
         {"ouvrir sequencer", "port", "jouer 1500-0 !282", "fermer", "boite lecture du fichier mci impossible"}, 0},
        // Another mode plays nothing.
        {"air.mid", 0, 0, 4, {}, 0, {"ouvrir sequencer", "port", "fermer"}, 0},
    };
    for (profilmoteur p : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.chemin + " " + std::to_string(c.mode) + " " + std::to_string(p));
            profil(p);
            repondre(c.reponses);
            interne::relirereglages();
            const uint64_t avant = horloge();
            EXPECT_EQ(jouermci(c.chemin, c.debut, c.fin, c.mode), c.resultat);
            EXPECT_EQ(deroulement(), c.deroulement);
            EXPECT_EQ(horloge() - avant, c.duree);
        }
    }
}

TEST_F(Liens, SansSortieMidiLeSequenceurEstRefuseMaisPasLOnde) {
    setenv("OREILLE_MIDI", "", 1);
    interne::relirereglages();
    for (profilmoteur p : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        profil(p);
        EXPECT_EQ(jouermci("air.mid", 0, 0, 2), appareils::MEDIA_SANS_SORTIE_MIDI);
        EXPECT_EQ(jouermci("son.wav", 0, 0, 2), 0);
        // Both calls are in one journal, since profil() empties it once per turn. The wave has no
        // port step, so it plays through after the sequencer's failure.
        EXPECT_EQ(deroulement(), (std::vector<std::string>{"ouvrir sequencer", "port !336", "fermer",
                                                             "boite port midi introuvable", "ouvrir waveaudio",
                                                             "jouer+", "fermer"}));
    }
    // The environment belongs to the whole process, so the variable must not stay for later tests.
    // A failed EXPECT does not stop the body, so this line is still reached.
    unsetenv("OREILLE_MIDI");
}

TEST_F(Liens, SegmentsDUnIndex) {
    // The record with an empty name is there to catch a mistake: the double spaces in a list of
    // names must not find it and play 0 to 50. "fa" lies past the 2000 ms of air.mid.
    const std::string index = O + "do#100~300" + O + "re#500~900!x.doc" + O + "#0~50" + O + "fa#2500~2600";
    using V = std::vector<std::string>;
    struct Cas {
        std::string noms;
        uint32_t avance, recul;
        int32_t mode;
        int32_t resultat;
        V deroulement;
        uint64_t duree;
    };
    // avance is added to the start and recul taken from the end: "do" becomes 110 to 280 and "re"
    // 510 to 880, so 170 + 370 = 540 ms, all within one opening. A recul of 600 turns 500~900 into
    // 500-300, which is refused.
    const std::vector<Cas> cas = {
        {"do re", 0, 0, 2, 0, {"ouvrir sequencer", "port", "jouer+ 100-300", "jouer+ 500-900", "fermer"}, 600},
        // Names the index does not hold, and empty names, play nothing.
        {" do  mi re ", 10, 20, 2, 0, {"ouvrir sequencer", "port", "jouer+ 110-280", "jouer+ 510-880", "fermer"}, 540},
        {"mi", 0, 0, 2, 0, {"ouvrir sequencer", "port", "fermer"}, 0},
        // A cut longer than the stretch, or a stretch past the end: the box, and the rest is not played.
        {"re do", 0, 600, 2, appareils::MEDIA_HORS_LIMITES,
         {"ouvrir sequencer", "port", "jouer+ 500-300 !282", "fermer", "boite lecture du fichier mci impossible"}, 0},
        {"fa do", 0, 0, 2, appareils::MEDIA_HORS_LIMITES,
         {"ouvrir sequencer", "port", "jouer+ 2500-2600 !282", "fermer", "boite lecture du fichier mci impossible"}, 0},
        // With the dialogue, the whole file.
        {"do", 0, 0, 1, 0, {"ouvrir sequencer", "port", "jouer", B1, "fermer"}, 0},
        {"do", 0, 0, 7, 0, {"ouvrir sequencer", "port", "fermer"}, 0},
    };
    for (profilmoteur p : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE("'" + c.noms + "' " + std::to_string(c.mode) + " " + std::to_string(p));
            profil(p);
            const uint64_t avant = horloge();
            EXPECT_EQ(jouermciindex(c.noms, "air.mid", index, c.avance, c.recul, c.mode), c.resultat);
            EXPECT_EQ(deroulement(), c.deroulement);
            EXPECT_EQ(horloge() - avant, c.duree);
        }
    }
    profil(PROFIL_SORVANE);
    EXPECT_EQ(jouermciindex("do", "absent.wav", index, 0, 0, 2), appareils::MEDIA_FICHIER_INTROUVABLE);
    EXPECT_EQ(deroulement(), (std::vector<std::string>{"ouvrir waveaudio !275", "boite erreur mci"}));
}

TEST_F(Liens, ActionsDesLiens) {
    poser("./lettre.doc", "lettre");
    const std::string echec = " | impossible d'executer la commande | ok info";
    struct Cas {
        std::string action, cible;
        std::vector<std::string> documents;
        std::vector<std::string> boites;
        bool media;
    };
    // The absent document is journaled as a launch and then gets the failure box, whereas a
    // program gets the box with no launch at all. Capitals do not hide a program's ending, as
    // FORMAT.COM shows. An empty action and "!!" do nothing.
    const std::vector<Cas> cas = {
        {"!", "lettre.doc", {"lettre.doc"}, {}, false},
        {"!", "absent.doc", {"absent.doc"}, {"start absent.doc" + echec}, false},
        // A link starts no program.
        {"!", "prog.exe /x", {}, {"start prog.exe /x" + echec}, false},
        {"!", "FORMAT.COM", {}, {"start FORMAT.COM" + echec}, false},
        {"!", "son.wav", {},
         {versutf8(B1.substr(6) + " | Pause, retour au d\xe9" "but ou arr\xea" "t du canal sonore", pagecodeprogramme()) +
          " | ouinonannuler"},
         true},
        {"?", "x", {}, {"analyse ? | x | ouinonannuler"}, false},
        {"", "lettre.doc", {}, {}, false},
        {"!!", "lettre.doc", {}, {}, false},
    };
    for (profilmoteur p : {PROFIL_SORVANE, PROFIL_READALOUD}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.action + " " + c.cible);
            profil(p);
            // The result is 0 even when the start fails, so the outcome has to be checked through
            // the journal and the boxes.
            EXPECT_EQ(activerlien(c.action, c.cible), 0);
            std::vector<std::string> documents;
            for (const auto& l : enregistrements("lancement")) documents.push_back(harnais::champ(l, "document").value_or("?"));
            EXPECT_EQ(documents, c.documents);
            EXPECT_EQ(boites(), c.boites);
            EXPECT_EQ(enregistrements("media").empty(), !c.media);
        }
    }
}

}  // namespace
