// The "@o" commands of sorvane end to end: playing and moving through the
// current tablature, the tablature from the clipboard, the tablature file,
// the reading options and the dictionary translation.
#include <gtest/gtest.h>

#include "outils.h"

using namespace essaisorvane;

namespace {

using N = std::vector<int>;

const N gamme = {36, 38, 40, 41, 43, 45, 47, 48};
const std::string confirmation = "son \\konet\\edition.wav";
const std::string optionlegende = "|oui non annuler=pas d'indication";

N apartir(std::size_t i) { return N(gamme.begin() + static_cast<long>(i), gamme.end()); }

N suite(std::initializer_list<N> parties) {
    N v;
    for (const N& p : parties) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// A run with device 0 named in the device file, and more files.
harnais::Resultat lancer(V arguments, V reponses = {}, std::optional<std::string> pressepapiers = std::nullopt,
                         std::map<std::string, std::string> fichiers = {}) {
    fichiers.emplace("c/konet/midiinit.dev", "0");
    return sorvane({std::move(arguments), std::move(reponses), std::move(pressepapiers), std::move(fichiers)});
}

std::size_t compte(const harnais::Resultat& r, const std::string& motif) { return lignes(r, motif).size(); }

V boites(const harnais::Resultat& r) {
    V v;
    for (const auto& l : lignes(r, " boite ")) v.push_back(l.substr(l.find(" boite ") + 7));
    return v;
}

}  // namespace

TEST(Navigation, OpEtOsDeplacentLeDebut) {
    struct Cas {
        const char* nom;
        V arguments;
        N attendu;
    } cas[] = {
        {"os deux fois", {"@os", "@os"}, suite({apartir(1), apartir(2)})},
        {"op reste a 1", {"@op"}, gamme},
        {"os puis op", {"@os", "@op"}, suite({apartir(1), gamme})},
        // The command runs again for each text that follows.
        {"os puis un texte", {"@os", "x"}, suite({apartir(1), apartir(2)})},
    };
    for (const auto& c : cas) {
        auto r = lancer(c.arguments);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(notes(r), c.attendu) << c.nom;
        EXPECT_EQ(compte(r, confirmation), c.attendu.size() > 8 ? 2u : 1u) << c.nom;
        EXPECT_TRUE(boites(r).empty()) << c.nom;
    }
    // The play reads the device file each time and leaves the output open.
    auto r = sorvane({{"@os"}, {}, {}, {{"c/konet/midiinit.dev", "1\r\n"}}, "32,32"});
    V v = resume(r);
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(V(v.begin(), v.begin() + 3), (V{"0 ouvrir 0", "0 fermer", "0 ouvrir 1"}));
}

TEST(Navigation, FichierDAppareilAbsent) {
    auto r = sorvane({{"@op"}, {"oui", "oui"}});
    EXPECT_EQ(boites(r), (V{"\\konet\\midiinit.dev|impossible d'ouvrir en lecture",
                            "pour choisir un midi mapper disponible dans votre environnement, utilisez la commande "
                            "devprobe, puis placez la valeur d'un midi mapper dans un fichier midiinit.dev, dans la "
                            "rubrique courante|le midi mapper 0 est utilisé"}));
    EXPECT_EQ(notes(r), gamme);
    // Cancel in the advice box ends the program.
    r = sorvane({{"@op", "@op"}, {"oui", "annuler"}});
    EXPECT_EQ(r.statut, 0);
    EXPECT_TRUE(notes(r).empty());
    EXPECT_EQ(compte(r, confirmation), 0u);
}

TEST(Navigation, Ojm) {
    auto r = lancer({"@ojm", "@op"}, {"oui", "oui", "annuler"});
    EXPECT_EQ(boites(r), (V{"mesure 1 : jouer depuis la note 1 jusqu'a la note 8|oui=suivant non=précédent annuler=fin",
                            "fin de la tablature|oui=début annuler=quitter",
                            "mesure 1 : jouer depuis la note 1 jusqu'a la note 8|oui=suivant non=précédent annuler=fin"}));
    // The reading options come back empty: "@op" plays silently from the
    // measure the navigation left (1, after "début").
    EXPECT_EQ(notes(r), suite({gamme, gamme}));
    EXPECT_EQ(compte(r, confirmation), 2u);

    // A tablature whose first lines hold only indications (CR and LF each
    // end a measure): the navigation goes through those measures, which play
    // nothing, to the music.
    const std::string legende = "|oui=suivant non=précédent annuler=fin";
    r = lancer({"@ojp", "@ojm"}, {"oui", "non", "oui", "oui", "oui", "oui", "oui", "oui", "annuler"},
               "ic titre:\r\nic tempo:\r\nc d|e f|");
    V attendu;
    for (int m = 1; m <= 4; ++m)
        attendu.push_back("mesure " + std::to_string(m) + " : jouer depuis la note 1 jusqu'a la note 0" + legende);
    attendu.push_back("mesure 5 : jouer depuis la note 1 jusqu'a la note 2" + legende);
    attendu.push_back("mesure 6 : jouer depuis la note 3 jusqu'a la note 4" + legende);
    attendu.push_back("fin de la tablature|oui=début annuler=quitter");
    const V b = boites(r);
    ASSERT_EQ(b.size(), 9u);
    EXPECT_EQ(V(b.begin() + 2, b.end()), attendu);
    EXPECT_EQ(notes(r), (N{36, 38, 40, 41, 36, 38, 40, 41}));
}

TEST(Navigation, OptionsDeLecture) {
    struct Cas {
        const char* nom;
        V arguments;
        V reponses;
        V attendu;  // boxes
        std::size_t sons;
        N joue;
    } cas[] = {
        {"oim deux fois puis oia annule", {"@oim", "@oim", "@oia", "@op"}, {"oui", "oui", "annuler"},
         {"ajouter la lecture des mesures" + optionlegende, "ajouter la lecture des mesures" + optionlegende,
          "ajouter la lecture de l'armature" + optionlegende},
         3, gamme},
        {"non ne change rien", {"@oid", "@op"}, {"non"}, {"ajouter la lecture des doigtés" + optionlegende}, 1, gamme},
        {"oim puis op annonce la mesure", {"@oim", "@op"}, {"oui", "annuler"},
         {"ajouter la lecture des mesures" + optionlegende, "mesure 1 |3 c d e f g a b >c"}, 2, {}},
    };
    for (const auto& c : cas) {
        auto r = lancer(c.arguments, c.reponses);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(boites(r), c.attendu) << c.nom;
        EXPECT_EQ(compte(r, confirmation), c.sons) << c.nom;
        EXPECT_EQ(notes(r), c.joue) << c.nom;
    }
    // Each phrase of the seven options.
    V attendu;
    for (const char* p : {"de l'armature", "des conseils", "des doigtés", "de l'harmonie", "des mesures",
                          "des notes", "des paroles"})
        attendu.push_back(std::string("ajouter la lecture ") + p + optionlegende);
    auto r = lancer({"@oia", "@oic", "@oid", "@oih", "@oim", "@oin", "@oip"}, V(7, "non"));
    EXPECT_EQ(boites(r), attendu);
}

// Reading the clipboard's tablature with announcements: what is shown and
// played once the options are chosen, boxes ("boite texte|titre") and notes
// ("note pitch") in order.
TEST(Navigation, LectureAnnonceeDuPressePapier) {
    const auto lecture = [](const harnais::Resultat& r) {
        V v;
        for (const auto& l : resume(r)) {
            const auto b = l.find(" boite ");
            const auto n = l.find(" envoi 9");
            if (b != std::string::npos) v.push_back(l.substr(b + 1));
            else if (n != std::string::npos) v.push_back("note " + std::to_string(std::stoi(l.substr(n + 10, 2), nullptr, 16)));
            if (l.find("ajouter la lecture") != std::string::npos) v.clear();
        }
        return v;
    };
    // The tablature that sorvane writes for a tune with a key: the key
    // indication follows the header's lines.
    const std::string abc = "in1:\nicEssai:\nim3/4:\nil1/8:\niaf+:\no6 <l4gab>|c <ba>|\n";
    struct Cas {
        const char* nom;
        std::string pressepapiers;
        V options;
        V reponses;  // after "@ojp" and the options
        V attendu;
    } cas[] = {
        // The key that follows the first bar line starts the reading again:
        // each measure is shown once.
        {"une cle apres la barre", "c d|ia f+:f g", {"@oim"}, V(10, "oui"),
         {"boite mesure 1 |c d", "boite |noire", "boite do|", "note 36", "boite ré|", "note 38",
          "boite mesure 2 |f+ g", "boite |noire", "boite fa dièse|", "note 42", "boite sol|", "note 43"}},
        // The answer given to the box before the restart holds.
        {"annuler avant la cle arrete", "c d|ia f+:f g", {"@oim"}, {"annuler"}, {"boite mesure 1 |c d"}},
        {"la tablature d'un air abc", abc, {"@oic", "@oim"}, V(30, "oui"),
         {"boite mesure 1 |", "boite essai|conseil", "boite mesure 2 |", "boite 3/4|mesure", "boite mesure 3 |",
          "boite mesure 4 |", "boite mesure 5 |", "boite mesure 6 |6 <l4 gab>", "boite |noire", "boite sol|",
          "note 67", "boite la|", "note 69", "boite si|", "note 71", "boite mesure 7 |c <ba>", "boite |noire", "boite do|",
          "note 72", "boite si|", "note 71", "boite la|", "note 69"}},
        // An indication alone in the last measure is that measure's reading.
        {"un conseil seul dans la derniere mesure", "c d|e f|ic bravo:", {"@oic", "@oim"}, V(12, "oui"),
         {"boite mesure 1 |c d", "boite |noire", "boite do|", "note 36", "boite ré|", "note 38",
          "boite mesure 2 |e f", "boite |noire", "boite mi|", "note 40", "boite fa|", "note 41",
          "boite  bravo|conseil",
          "boite mesure 3 |"}},
        {"des paroles seules dans la derniere mesure", "c d|e f|ip la la:", {"@oip", "@oim"}, V(12, "oui"),
         {"boite mesure 1 |c d", "boite |noire", "boite do|", "note 36", "boite ré|", "note 38",
          "boite mesure 2 |e f", "boite |noire", "boite mi|", "note 40", "boite fa|", "note 41",
          "boite  la la|paroles",
          "boite mesure 3 |"}},
        // The key signature, with "@oia", once where it stands: in the
        // measure it starts, before the notes it follows by notes, and in the
        // tablature of an ABC tune.
        {"la cle lue par mesures", "c d|ia f+:f g", {"@oia", "@oim"}, V(12, "oui"),
         {"boite mesure 1 |c d", "boite |noire", "boite do|", "note 36", "boite ré|", "note 38", "boite  f+|",
          "boite mesure 2 |f+ g", "boite |noire", "boite fa dièse|", "note 42", "boite sol|", "note 43"}},
        {"la cle lue par notes", "c ia f+: f", {"@oia"}, V(8, "oui"),
         {"boite |noire", "boite do|", "note 36", "boite  f+|", "boite |noire", "boite fa dièse|", "note 42"}},
        {"la cle d'un air abc", abc, {"@oia", "@oim"}, V(30, "oui"),
         {"boite mesure 1 |", "boite mesure 2 |", "boite 3/4|mesure", "boite mesure 3 |", "boite mesure 4 |",
          "boite f+|",
          "boite mesure 5 |", "boite mesure 6 |6 <l4 gab>", "boite |noire", "boite sol|", "note 67", "boite la|",
          "note 69", "boite si|", "note 71", "boite mesure 7 |c <ba>", "boite |noire", "boite do|", "note 72",
          "boite si|", "note 71", "boite la|", "note 69"}},
        // The first Cancel or No in a unit holds: Cancel stops, No reads the
        // unit again.
        {"annuler au conseil puis oui a la mesure", "ic x: c d|e", {"@oic", "@oim"}, {"annuler", "oui", "oui"},
         {"boite  x|conseil"}},
        {"non au conseil puis oui a la mesure", "ic x: c d|e", {"@oic", "@oim"}, {"non", "oui", "annuler"},
         {"boite  x|conseil", "boite  x|conseil", "boite mesure 1 | c d"}},
        // Read by notes, a closing indication comes after the note it follows.
        {"un conseil apres la derniere note", "c d ic fin:", {"@oic"}, V(8, "oui"),
         {"boite |noire", "boite do|", "note 36", "boite |noire", "boite ré|", "note 38", "boite  fin|conseil"}},
        // No to it goes back one note.
        {"non au conseil final", "c d ic fin:", {"@oic"},
         {"oui", "oui", "oui", "oui", "non", "oui", "oui", "oui", "oui", "annuler"},
         {"boite |noire", "boite do|", "note 36", "boite |noire", "boite ré|", "note 38", "boite  fin|conseil",
          "boite |noire", "boite do|", "note 36", "boite |noire", "boite ré|", "note 38", "boite  fin|conseil"}},
    };
    for (const auto& c : cas) {
        V arguments = {"@ojp"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("@op");
        V reponses = {"oui", "non"};
        reponses.insert(reponses.end(), c.options.size(), "oui");
        reponses.insert(reponses.end(), c.reponses.begin(), c.reponses.end());
        auto r = lancer(arguments, reponses, c.pressepapiers);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(lecture(r), c.attendu) << c.nom;
    }
}

TEST(Navigation, TablatureDuPressePapier) {
    const std::map<std::string, std::string> fichier = {{"c/konet/prv.tab", "f g"}};
    const std::string legende = "c d e\n|oui=jouer presse papier non=jouer et sauvegarder escape = quitter";
    struct Cas {
        const char* nom;
        std::optional<std::string> pressepapiers;
        V reponses;
        V attendu;
        N joue;
        std::string fichier;
    } cas[] = {
        // No: played and kept as the current tablature and its file.
        {"non joue et sauvegarde", "c d e", {"oui", "non"}, {"c d e\n|presse papier", legende}, {36, 38, 40, 38, 40},
         "c d e\n"},
        // Yes: played only; the current tablature and the file stay.
        {"oui joue seulement", "c d e", {"oui", "oui"}, {"c d e\n|presse papier", legende},
         suite({{36, 38, 40}, apartir(1)}), "f g"},
        {"annuler ne joue rien", "c d e", {"oui", "annuler"}, {"c d e\n|presse papier", legende}, apartir(1), "f g"},
        {"presse papier vide", std::nullopt, {}, {"impossible de lire le presse papier|"}, apartir(1), "f g"},
    };
    for (const auto& c : cas) {
        // "@os" after it plays the current tablature from its second note.
        auto r = lancer({"@ojp", "@os"}, c.reponses, c.pressepapiers, fichier);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(boites(r), c.attendu) << c.nom;
        EXPECT_EQ(notes(r), c.joue) << c.nom;
        EXPECT_EQ(compte(r, confirmation), 2u) << c.nom;
        EXPECT_EQ(r.fichier("c/konet/prv.tab").value_or("absent"), c.fichier) << c.nom;
    }
}

TEST(Navigation, Ojt) {
    // The tablature file plays on the device already chosen, without the
    // device file.
    auto r = sorvane({{"@ojt"}, {}, {}, {{"c/konet/prv.tab", "c d e"}}});
    EXPECT_EQ(resume(r), (V{"0 ouvrir 0", "0 fermer", "0 ouvrir 0", "0 envoi 91 24 7f", "1000 envoi 81 24 00",
                            "1000 envoi 91 26 7f", "2000 envoi 81 26 00", "2000 envoi 91 28 7f",
                            "3000 envoi 81 28 00", "3000 fermer", "3000 " + confirmation}));
    // The file that the settings name; a missing one plays nothing.
    r = sorvane({{"@pm", "@ojt"},
                 {"oui"},
                 {},
                 {{"c/konet/mididyna.ini", "fictab=\\konet\\autre.tab\r\n"}, {"c/konet/autre.tab", "g"}}});
    EXPECT_EQ(notes(r), N{43});
    r = sorvane({{"@ojt"}, {"oui"}});
    EXPECT_EQ(boites(r), V{"\\konet\\prv.tab|impossible d'ouvrir en lecture"});
    EXPECT_TRUE(notes(r).empty());
    EXPECT_EQ(compte(r, confirmation), 1u);
}

TEST(Navigation, TraductionDuDictionnaire) {
    const std::map<std::string, std::string> dictionnaire = {
        {"c/konet/mididyna.dic", "[do]UT\r\n[re]r\xe9\r\n"}};
    const std::string titre = "|Traduction avec le dictionnaire \\konet\\mididyna.dic";
    // The translations, lower-cased, become the information and its file;
    // the current tablature stays and plays as before.
    auto r = lancer({"@ojp", "@oih", "@oia", "@op"}, {"oui", "non", "oui", "oui", "annuler"}, "c [do re] e",
                    dictionnaire);
    V b = boites(r);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[2], "ajouter la lecture de l'harmonie" + std::string(optionlegende));
    EXPECT_EQ(b[3], "(ut\n)(ré\n)" + titre);
    EXPECT_EQ(r.fichier("c/konet/prvinfo.tab"), "(ut\n)(r\xe9\n)");
    // "@oia" cancelled empties the options: "@op" plays what "@ojp" played.
    const N joue = notes(r);
    ASSERT_FALSE(joue.empty());
    EXPECT_EQ(N(joue.begin(), joue.begin() + static_cast<long>(joue.size() / 2)),
              N(joue.begin() + static_cast<long>(joue.size() / 2), joue.end()));
    EXPECT_EQ(compte(r, confirmation), 3u);

    // Without brackets only the letter is added; a missing dictionary shows
    // its box for each word.
    r = lancer({"@oih"}, {"oui"}, std::nullopt, dictionnaire);
    EXPECT_EQ(boites(r), V{"ajouter la lecture de l'harmonie" + std::string(optionlegende)});
    EXPECT_FALSE(r.fichier("c/konet/prvinfo.tab"));
    r = lancer({"@ojp", "@oih"}, {"oui", "non", "oui", "oui", "oui", "oui"}, "[do re]");
    b = boites(r);
    ASSERT_EQ(b.size(), 6u);
    EXPECT_EQ(b[3], "dictionnaire nontrouvé|\\konet\\mididyna.dic");
    EXPECT_EQ(b[4], "dictionnaire nontrouvé|\\konet\\mididyna.dic");
    EXPECT_EQ(b[5], titre);
}
