// File arguments of sorvane end to end: programs started without a shell,
// ".mid" and ".wav" files played with their boxes, ".tab" files offered.
#include <gtest/gtest.h>

#include "appareils.h"
#include "outils.h"
#include "outilmusique.h"

using namespace essaisorvane;

namespace {

const std::string midi1 = "boite OUI pour PAUSE, NON pour RECOMMENCER au début, ANNULER pour STOP|"
                          "Pause, retour au début ou arrêt du canal sonore";
const std::string midi2 = "boite oui=continuer non=début esc=pause|";
const std::string wav = "boite oui=pause non=continuer esc=terminer|";

// Boxes, media operations, MIDI opens and closes, sounds and starts, in order.
V deroulement(const harnais::Resultat& r) {
    V v;
    for (const auto& l : r.journal) {
        const std::string e = harnais::champ(l, "e").value_or("");
        const std::string op = harnais::champ(l, "op").value_or("");
        if (e == "media") {
            v.push_back("media " + op +
                        (op == "ouvrir" ? " " + harnais::champ(l, "type").value_or("") + " " +
                                              harnais::champ(l, "chemin").value_or("")
                                        : ""));
        } else if (e == "midi" && (op == "ouvrir" || op == "fermer")) {
            v.push_back("midi " + op);
        } else if (e == "boite") {
            v.push_back("boite " + harnais::champ(l, "texte").value_or("") + "|" +
                        harnais::champ(l, "titre").value_or(""));
        } else if (e == "son") {
            v.push_back("son " + harnais::champ(l, "chemin").value_or(""));
        } else if (e == "lancement") {
            v.push_back("lancement " + harnais::champ(l, "argv").value_or(""));
        }
    }
    return v;
}

}  // namespace

TEST(Fichiers, Programmes) {
    struct Cas {
        std::string argument;
        V attendu;
    } cas[] = {
        {"FERLANC.EXE",
         {"lancement [\"c:\\\\rq8\\\\tirlune\\\\ferlanc.exe\"]", "boite commande :|c:\\rq8\\tirlune\\ferlanc.exe"}},
        {"d:\\outils\\x.exe", {"lancement [\"d:\\\\outils\\\\x.exe\"]", "boite commande :|d:\\outils\\x.exe"}},
        // The rest of the line are the program's arguments; no shell reads it.
        {"prog.exe a;b $(x)", {"lancement [\"prog.exe\",\"a;b\",\"$(x)\"]", "boite commande :|prog.exe a;b $(x)"}},
        {"Outil.Bat", {"lancement [\"Outil.Bat\"]", "boite commande :|Outil.Bat"}},
        {"\"c:\\mes outils\\y.com\" z",
         {"lancement [\"c:\\\\mes outils\\\\y.com\",\"z\"]", "boite commande :|\"c:\\mes outils\\y.com\" z"}},
    };
    for (const auto& c : cas) {
        // The emptied argument is then an empty text, which plays nothing.
        auto r = sorvane({{c.argument}, {"oui"}});
        EXPECT_EQ(r.statut, 0) << c.argument;
        V attendu = c.attendu;
        attendu.insert(attendu.end(), {"midi ouvrir", "midi fermer"});
        EXPECT_EQ(deroulement(r), attendu) << c.argument;
    }
    // Texts that only hold a program's ending are no programs: they play.
    struct Texte {
        std::string argument;
        std::vector<int> joue;
    } textes[] = {
        {"BATTERIE", {47, 45, 40}},
        {"c bat", {36, 47, 45}},
        {"c d.exe", {36, 38, 40, 40}},
        {"http://x.org/a.exe", {}},
        {"notes.txt", {}},
    };
    for (const auto& t : textes) {
        auto r = sorvane({{t.argument}});
        EXPECT_TRUE(r.evenements("lancement").empty()) << t.argument;
        EXPECT_TRUE(r.evenements("media").empty()) << t.argument;
        if (t.joue.empty()) {
            EXPECT_FALSE(notes(r).empty()) << t.argument;
        } else {
            EXPECT_EQ(notes(r), t.joue) << t.argument;
        }
    }
    // Cancel in the "commande :" box ends the program.
    auto r = sorvane({{"x.exe", "o3 c"}, {"annuler"}});
    EXPECT_EQ(r.statut, 0);
    EXPECT_TRUE(notes(r).empty());
}

TEST(Fichiers, MidiAvecSesBoites) {
    const std::map<std::string, std::string> fichier = {{"c/rq8/tirlune/prv.mid", "MThd"}};
    const std::string ouvrir = "media ouvrir sequencer c:\\rq8\\tirlune\\prv.mid";
    struct Cas {
        const char* nom;
        V reponses;
        V attendu;  // after the open, the port and the first play
    } cas[] = {
        {"pause, reprise, debut, arret", {"oui", "oui", "non", "annuler"},
         {midi1, "media pause", midi2, "media reprendre", midi1, "media revenir", "media jouer", midi1,
          "media fermer"}},
        {"pause puis echap ferme", {"oui", "annuler"}, {midi1, "media pause", midi2, "media fermer"}},
        {"pause puis debut", {"oui", "non", "annuler"},
         {midi1, "media pause", midi2, "media revenir", "media jouer", midi1, "media fermer"}},
        {"debut", {"non", "annuler"}, {midi1, "media revenir", "media jouer", midi1, "media fermer"}},
        {"arret", {"annuler"}, {midi1, "media fermer"}},
    };
    for (const auto& c : cas) {
        // The output that "@pat" opened is closed before the file plays; the
        // emptied argument then runs "@pat" again.
        auto r = sorvane({{"@pat", "PRV.MID"}, c.reponses, {}, fichier});
        EXPECT_EQ(r.statut, 0) << c.nom;
        V attendu = {"midi ouvrir", "son \\konet\\edition.wav", "midi fermer", ouvrir, "media port", "media jouer"};
        attendu.insert(attendu.end(), c.attendu.begin(), c.attendu.end());
        attendu.push_back("son \\konet\\edition.wav");
        EXPECT_EQ(deroulement(r), attendu) << c.nom;
    }
    // A file that does not open, and no MIDI output for the sequencer.
    auto r = sorvane({{"absent.mid"}, {"oui"}});
    EXPECT_EQ(deroulement(r), (V{"media ouvrir sequencer absent.mid", "boite erreur mcimidi|", "midi ouvrir",
                                 "midi fermer"}));
    r = sorvane({{"prv.mid"}, {}, {}, fichier, ""});
    EXPECT_EQ(deroulement(r), (V{ouvrir, "media port", "media fermer", "boite port midi introuvable|", "midi ouvrir",
                                 "boite |votre environnement ne supporte pas ce midi mapper"}));
}

TEST(Fichiers, Wav) {
    const std::map<std::string, std::string> fichiers = {{"./SON.WAV", harnais::wav8("\x80")}};
    struct Cas {
        V arguments;
        V reponses;
        V attendu;
    } cas[] = {
        {{"SON.WAV"}, {"oui", "non", "annuler"},
         {"media ouvrir waveaudio SON.WAV", "media jouer", wav, "media pause", wav, "media reprendre", wav,
          "media fermer", "midi ouvrir", "midi fermer"}},
        // Played to their end without a box; the prefix then counts as an
        // argument of its own with an empty letter or name.
        {{"$cloche.wav"}, {}, {"son \\rq8\\wav\\cloche.wav"}},
        {{"#cloche.wav"}, {}, {"son cloche.wav"}},
        {{"@cloche.wav"}, {"oui", "oui", "oui", "oui"},
         {"son cloche.wav", "midi ouvrir", "boite |la commande @ n'existe pas",
          "boite @p suivi de b d i m t v ou vo|liste des commandes pour choisir un parametre",
          "boite @suivi de deg ins oct rep tem ton tra voi vol puis du signe = puis d'une valeur|modifie un "
          "paramètre MIDI",
          "boite @h suivi de a c g j r rep|liste des commande pour l'harmonie", "midi fermer"}},
        // A file that does not open: nothing is shown.
        {{"absent.wav"}, {}, {"media ouvrir waveaudio absent.wav", "midi ouvrir", "midi fermer"}},
    };
    for (const auto& c : cas) {
        auto r = sorvane({c.arguments, c.reponses, {}, fichiers});
        EXPECT_EQ(r.statut, 0) << c.arguments[0];
        EXPECT_EQ(deroulement(r), c.attendu) << c.arguments[0];
    }
    // A long name after "$" makes a long path, nothing cut or overrun.
    const std::string nom(2040, 'n');
    auto r = sorvane({{"$" + nom + ".wav"}});
    EXPECT_EQ(deroulement(r), V{"son \\rq8\\wav\\" + nom + ".wav"});
}

TEST(Fichiers, TablatureOfferte) {
    std::string long_;
    for (int i = 0; i < 1500; ++i) long_ += "c ";
    struct Cas {
        const char* nom;
        V arguments;
        V reponses;
        std::map<std::string, std::string> fichiers;
        V boites;
        std::vector<int> joue;
    } cas[] = {
        // The first answer goes to the box that shows the file's text.
        {"prv.tab oui", {"prv.tab"}, {"oui", "oui"}, {{"c/konet/prv.tab", "c d e"}, {"./prv.tab", "g"}},
         {"boite oui=jouer|c d e"}, {36, 38, 40}},
        {"non ne joue pas", {"a.TAB"}, {"oui", "non"}, {{"./a.TAB", "c d e"}}, {"boite oui=jouer|c d e"}, {}},
        {"fichier absent", {"absent.tab"}, V(4, "oui"), {},
         {"boite absent.tab|impossible d'ouvrir en lecture", "boite oui=jouer|"}, {}},
        // The file names the current tablature file: "@ojt" plays it.
        {"puis ojt", {"x.tab", "@ojt"}, {"oui", "non"}, {{"./x.tab", "g"}}, {"boite oui=jouer|g"}, {43}},
    };
    for (const auto& c : cas) {
        auto r = sorvane({c.arguments, c.reponses, {}, c.fichiers});
        EXPECT_EQ(r.statut, 0) << c.nom;
        // The last boxes are the offer's.
        V boites;
        for (const auto& l : deroulement(r))
            if (l.rfind("boite ", 0) == 0) boites.push_back(l);
        ASSERT_GE(boites.size(), c.boites.size()) << c.nom;
        EXPECT_EQ(V(boites.end() - static_cast<long>(c.boites.size()), boites.end()), c.boites) << c.nom;
        EXPECT_EQ(notes(r), c.joue) << c.nom;
    }
    // A file past 2048 characters is offered up to its 2048th (after the
    // extraction's "too large" box and its text).
    auto r = sorvane({{"long.tab"}, {"oui", "oui", "oui"}, {}, {{"./long.tab", long_}}});
    V offres;
    for (const auto& l : r.evenements("boite"))
        if (harnais::champ(l, "texte") == "oui=jouer") offres.push_back(harnais::champ(l, "titre").value_or(""));
    EXPECT_EQ(offres, V{long_.substr(0, 2048)});
    EXPECT_EQ(notes(r).size(), 100u);
}

TEST(Fichiers, ResultatsDesLecteurs) {
    {
        banc::Banc b({"annuler"});
        b.fichier("./x.mid", "MThd");
        EXPECT_EQ(jouermidmci("absent.mid"), appareils::MEDIA_FICHIER_INTROUVABLE);
        EXPECT_EQ(jouermidmci("x.mid"), 0);
    }
    {
        banc::Banc b({}, "");
        b.fichier("./x.mid", "MThd");
        EXPECT_EQ(jouermidmci("x.mid"), appareils::MEDIA_SANS_SORTIE_MIDI);
    }
    banc::Banc b({"annuler"});
    b.fichier("./x.wav", harnais::wav8("\x80"));
    EXPECT_EQ(jouerwavmci("absent"), 1);
    EXPECT_EQ(jouerwavmci("x"), 0);
    V chemins;
    for (const auto& l : b.essai.enregistrements("media"))
        if (harnais::champ(l, "op") == "ouvrir") chemins.push_back(harnais::champ(l, "chemin").value_or(""));
    EXPECT_EQ(chemins, (V{"absent.wav", "x.wav"}));
}
