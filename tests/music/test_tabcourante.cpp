// Playing the current tablature: the device file, the plain range, the
// navigation by measures, and the unit-by-unit reading with announcements.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "banc.h"

using banc::Banc;
using V = std::vector<std::string>;

namespace {

const char* const appareil = "c/konet/midiinit.dev";

// A note's on and off at its times.
V note(int debut, const char* hauteur, int fin) {
    return {std::to_string(debut) + " envoi 91 " + hauteur + " 7f", std::to_string(fin) + " envoi 81 " + hauteur + " 00"};
}

V suite(std::initializer_list<V> parties) {
    V v;
    for (const V& p : parties) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// A bench with device 0 named by the device file.
struct Courante : Banc {
    explicit Courante(const V& reponses = {}, const std::string& midi = "32") : Banc(reponses, midi) {
        fichier(appareil, "0");
    }
};

}  // namespace

TEST(Jouertabcourante, FichierDeLAppareil) {
    const std::string conseil =
        "0 boite pour choisir un midi mapper disponible dans votre environnement, utilisez la commande devprobe, "
        "puis placez la valeur d'un midi mapper dans un fichier midiinit.dev, dans la rubrique courante|"
        "le midi mapper 0 est utilisé";
    struct Cas {
        const char* nom;
        std::optional<std::string> fichier;
        std::string midi;
        V attendu;  // before the notes
        bool joue;
    } cas[] = {
        {"2 et une fin de ligne", "2\r\n", "32,32,32", {"0 ouvrir 2"}, true},
        {"blancs et signe", "  +1 x", "32,32", {"0 ouvrir 1"}, true},
        {"texte sans nombre: 0 sans conseil", "abc", "32,32", {"0 ouvrir 0"}, true},
        {"fichier vide: le conseil", "", "32", {conseil, "0 ouvrir 0"}, true},
        {"fichier absent: deux boites", std::nullopt, "32",
         {"0 boite \\konet\\midiinit.dev|impossible d'ouvrir en lecture", conseil, "0 ouvrir 0"}, true},
        {"appareil inutilisable", "0", "0",
         {"0 ouvrir 0", "0 boite |votre environnement ne supporte pas ce midi mapper"}, false},
    };
    for (const auto& c : cas) {
        Banc b({"oui", "oui"}, c.midi);
        if (c.fichier) b.fichier(appareil, *c.fichier);
        musique.tabcourante = "c";
        EXPECT_EQ(jouertabcourante(), 0) << c.nom;
        V attendu = c.attendu;
        if (c.joue) attendu = suite({attendu, note(0, "24", 1000)});
        EXPECT_EQ(b.resume(), attendu) << c.nom;
        // The device stays open.
        if (c.joue) {
            EXPECT_GE(musique.sortiemidi, 0) << c.nom;
        }
    }
}

TEST(Jouertabcourante, SansOptionLaPlageDesNotes) {
    Courante b;
    std::string dix;
    for (int i = 0; i < 10; ++i) dix += "c ";
    musique.tabcourante = dix;
    jouertabcourante();
    EXPECT_EQ(b.resume().size(), 21u);  // the open and 10 notes, no box
    b.oublier();
    musique.tabcourante = "c d e f\n";
    musique.mesuredeb = 2;
    musique.mesurefin = 3;
    jouertabcourante();
    // The output left open is closed before it opens again.
    EXPECT_EQ(b.resume(),
              suite({{"10000 fermer", "10000 ouvrir 0"}, note(10000, "26", 11000), note(11000, "28", 12000)}));
}

TEST(Jouertabcourante, NavigationParMesures) {
    const auto boite = [](int m, int de, int a) {
        return "boite mesure " + std::to_string(m) + " : jouer depuis la note " + std::to_string(de) +
               " jusqu'a la note " + std::to_string(a) + "|oui=suivant non=précédent annuler=fin";
    };
    const std::string fin = "boite fin de la tablature|oui=début annuler=quitter";
    struct Cas {
        const char* nom;
        std::string tab;
        int32_t mesuredeb;
        V reponses;
        V attendu;
        int32_t mesurefinale;
    } cas[] = {
        // The last measure, without a bar line, plays too; then the end box.
        {"trois mesures", "c d|e f|g", 1, {"oui", "oui", "oui", "annuler"},
         suite({{"0 ouvrir 0", "0 " + boite(1, 1, 2)}, note(0, "24", 1000), note(1000, "26", 2000),
                {"2000 " + boite(2, 3, 4)}, note(2000, "28", 3000), note(3000, "29", 4000),
                {"4000 " + boite(3, 5, 5)}, note(4000, "2b", 5000), {"5000 " + fin}}),
         4},
        {"non revient, et reste a 1", "c|d|", 2, {"non", "non", "oui", "annuler"},
         suite({{"0 ouvrir 0", "0 " + boite(2, 2, 2)}, note(0, "26", 1000), {"1000 " + boite(1, 1, 1)},
                note(1000, "24", 2000), {"2000 " + boite(1, 1, 1)}, note(2000, "24", 3000),
                {"3000 " + boite(2, 2, 2)}}),
         2},
        // Measures after the last note are none: "|" and the line end close
        // the second measure.
        {"fin de ligne apres la barre, oui recommence", "c|d|\n", 2, {"oui", "oui", "annuler"},
         suite({{"0 ouvrir 0", "0 " + boite(2, 2, 2)}, note(0, "26", 1000), {"1000 " + fin},
                {"1000 " + boite(1, 1, 1)}}),
         1},
        {"sans note", "", 1, {"oui", "non"}, {"0 ouvrir 0", "0 " + boite(1, 1, 0), "0 " + fin}, 2},
        // Measures without notes before the music play nothing; the walk goes
        // on through them to the music, and ends after the last measure.
        {"mesures vides en tete", "ic titre:\nic tempo:\nc d|e f|", 1, {"oui", "oui", "oui", "oui", "annuler"},
         suite({{"0 ouvrir 0", "0 " + boite(1, 1, 0), "0 " + boite(2, 1, 0), "0 " + boite(3, 1, 2)},
                note(0, "24", 1000), note(1000, "26", 2000), {"2000 " + boite(4, 3, 4)}, note(2000, "28", 3000),
                note(3000, "29", 4000), {"4000 " + fin}}),
         5},
        {"mesure vide au milieu, non revient", "|c||d", 3, {"non", "non", "oui", "oui", "annuler"},
         suite({{"0 ouvrir 0", "0 " + boite(3, 2, 1), "0 " + boite(2, 1, 1)}, note(0, "24", 1000),
                {"1000 " + boite(1, 1, 0), "1000 " + boite(2, 1, 1)}, note(1000, "24", 2000),
                {"2000 " + boite(3, 2, 1)}}),
         3},
        {"mesure au-dela de la table", "c|d|", 3000, {"oui", "annuler"},
         {"0 ouvrir 0", "0 " + boite(3000, 1, 0), "0 " + fin}, 3001},
    };
    for (const auto& c : cas) {
        Courante b(c.reponses);
        musique.tabcourante = c.tab;
        musique.indi = " ";
        musique.mesuredeb = c.mesuredeb;
        EXPECT_EQ(jouertabcourante(), 0) << c.nom;
        EXPECT_EQ(b.resume(), c.attendu) << c.nom;
        EXPECT_EQ(musique.mesuredeb, c.mesurefinale) << c.nom;
    }
}

TEST(Jouertabcourante, UniteParUnite) {
    struct Cas {
        const char* nom;
        std::string tab, indi;
        V reponses;
        V attendu;
    } cas[] = {
        {"mesures, non rejoue la precedente", "c d|e f|", "m",
         {"oui", "oui", "oui", "oui", "non", "oui", "oui", "oui", "oui", "annuler"},
         suite({{"0 ouvrir 0", "0 boite mesure 1 |c d", "0 boite |noire", "0 boite do|"}, note(0, "24", 1000),
                {"1000 boite ré|"}, note(1000, "26", 2000), {"2000 boite mesure 2 |e f"},
                {"2000 boite mesure 1 |c d", "2000 boite |noire", "2000 boite do|"}, note(2000, "24", 3000),
                {"3000 boite ré|"}, note(3000, "26", 4000), {"4000 boite mesure 2 |e f"}})},
        // Without "m" a unit is a note, up to the last note.
        {"notes sans barre", "c d e", "x", {"oui", "oui", "oui", "oui", "oui", "oui"},
         suite({{"0 ouvrir 0", "0 boite |noire", "0 boite do|"}, note(0, "24", 1000),
                {"1000 boite |noire", "1000 boite ré|"}, note(1000, "26", 2000),
                {"2000 boite |noire", "2000 boite mi|"}, note(2000, "28", 3000)})},
        // A measure played again is read as the first time: the value found
        // further on does not last.
        {"valeur du texte pas gardee", "c|8d|", "m",
         {"oui", "oui", "oui", "oui", "oui", "non", "oui", "oui", "oui", "annuler"},
         suite({{"0 ouvrir 0", "0 boite mesure 1 |c", "0 boite |noire", "0 boite do|"}, note(0, "24", 1000),
                {"1000 boite mesure 2 |8 d", "1000 boite |croche", "1000 boite ré|"}, note(1000, "26", 1500),
                {"1500 boite mesure 1 |c", "1500 boite |noire", "1500 boite do|"}, note(1500, "24", 2500),
                {"2500 boite mesure 2 |8 d"}})},
        {"annuler arrete", "c d e", "x", {"annuler"}, {"0 ouvrir 0", "0 boite |noire"}},
        // Notes as units: each advice comes with the note it stands before.
        {"conseils avec leur note", "icA: c d | icB: e", "c", V(12, "oui"),
         suite({{"0 ouvrir 0", "0 boite a|conseil", "0 boite |noire", "0 boite do|"}, note(0, "24", 1000),
                {"1000 boite |noire", "1000 boite ré|"}, note(1000, "26", 2000),
                {"2000 boite b|conseil", "2000 boite |noire", "2000 boite mi|"}, note(2000, "28", 3000)})},
    };
    for (const auto& c : cas) {
        Courante b(c.reponses);
        musique.tabcourante = c.tab;
        musique.indi = c.indi;
        EXPECT_EQ(jouertabcourante(), 0) << c.nom;
        EXPECT_EQ(b.resume(), c.attendu) << c.nom;
    }
}

TEST(Compterunites, MesuresEtNotes) {
    struct Cas {
        std::string texte;
        int32_t mesures;
        std::vector<int32_t> fins;
        int32_t notes;
        std::string options = "";  // indications to read
    } cas[] = {
        {"c d|e f|g", 3, {2, 4, 5}, 5},
        {"c d|e f|", 2, {2, 4}, 4},
        {"c d|e f|\r\n", 2, {2, 4}, 4},
        {"|c||d", 4, {0, 1, 1, 2}, 2},
        {"", 0, {}, 0},
        {"|||", 0, {}, 0},
        // "m" takes the next character: "ma" is no note.
        {"ma ms c|d", 2, {1, 2}, 2},
        // An indication is read to its colon.
        {"ipc d e:f|g", 2, {1, 2}, 2},
        // A measure after the last note counts when it holds an indication
        // to read, with or without a bar line after it.
        {"c d|e f|ic bravo:\n", 3, {2, 4, 4}, 4, "cm"},
        {"c d|e f|ic bravo:", 3, {2, 4, 4}, 4, "c"},
        {"c d|e f|ic bravo:\n\n|", 3, {2, 4, 4}, 4, "c"},
        {"c d|e f|ic bravo:\n", 2, {2, 4}, 4, "pm"},
        {"c d|ip la:|ic x:|", 2, {2, 2}, 2, "p"},
        {"ic seul:", 1, {0}, 0, "c"},
        {"c|i", 2, {1, 1}, 1, "x"},
        // A key signature is read where it stands, after the restart it
        // asks for too; one without text shows nothing and makes no measure.
        {"c d|ia f+:|", 2, {2, 2}, 2, "a"},
        {"c d|ia f+:|", 1, {2}, 2, "c"},
        {"c d|ia:|", 1, {2}, 2, "a"},
        {"c d|ia f+:ic x:|", 2, {2, 2}, 2, "c"},
    };
    Banc b;
    for (const auto& c : cas) {
        std::array<int32_t, 2048> m;
        m.fill(99);
        int32_t notes = -1;
        EXPECT_EQ(compterunites(c.texte, m, notes, c.options), c.mesures) << c.texte;
        EXPECT_EQ(notes, c.notes) << c.texte;
        for (std::size_t i = 0; i < m.size(); ++i)
            EXPECT_EQ(m[i], i >= 1 && i <= c.fins.size() ? c.fins[i - 1] : 0) << c.texte << " " << i;
    }
    // The count plays nothing and leaves the state as it was.
    musique.octa = 2;
    musique.tempo = 90;
    std::array<int32_t, 2048> m{};
    int32_t notes = 0;
    compterunites("o5 t120 8c ii40: ia f+: f | ito3:", m, notes);
    EXPECT_EQ(notes, 2);
    EXPECT_EQ(musique.octa, 2);
    EXPECT_EQ(musique.tempo, 90);
    EXPECT_EQ(musique.dur, 4);
    EXPECT_EQ(musique.trans, 0);
    EXPECT_EQ(musique.arma, "");
    EXPECT_EQ(musique.instru, 0);
    EXPECT_TRUE(b.resume().empty());
}

TEST(Jouertabcourante, TextesEtFichiersAuHasard) {
    std::mt19937 gen(2106);
    auto hasard = [&](uint32_t n) { return static_cast<uint32_t>(gen() % n); };
    const std::string alphabet = "cdefgabp|\n+-<>o3t9.mnsia: ";
    const V indis = {"", " ", "m", "n", "mc"};
    for (int tour = 0; tour < 100; ++tour) {
        V reponses;
        for (int i = 0; i < 12; ++i) reponses.push_back(hasard(3) == 0 ? "non" : "oui");
        Banc b(reponses, "32,32");
        std::string dev;
        for (uint32_t i = hasard(6); i > 0; --i) dev += static_cast<char>(hasard(2) ? '0' + hasard(10) : hasard(256));
        b.fichier(appareil, dev);
        std::string tab;
        for (uint32_t i = hasard(40); i > 0; --i) tab += alphabet[hasard(alphabet.size())];
        musique.tabcourante = tab;
        musique.indi = indis[hasard(indis.size())];
        musique.mesuredeb = static_cast<int32_t>(hasard(2100));
        EXPECT_EQ(jouertabcourante(), 0);
    }
}
