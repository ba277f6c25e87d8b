// The "@" dispatcher and the parameter commands of sorvane end to end: the
// parameter box, the help boxes, the resets, the choosers and the steppers.
#include <gtest/gtest.h>

#include "outils.h"

using namespace essaisorvane;

namespace {

// The leading 0 is the time of the event, so this prefix fits only boxes shown before any note has
// sounded. Boxes that follow a test note are written out in full with their own time.
const std::string pas = "0 boite oui=augmenter non=diminuer escape=saisie|";
// Only boxes with exactly this button text can use the prefix. The chord chooser and the fourth
// voice have slightly different texts and are spelled out.
const std::string choix = "0 boite oui=saisie non=suivant annuler=quitter|";
const std::string confirmation = "0 son \\konet\\edition.wav";

}  // namespace

// A course lists the arguments, then the answers, the clipboard and the files. The whole event
// list is compared, so an extra or missing event fails as well as a wrong one. In the case without
// answers, the first help box ends the program: the tablature "o3 c" is not played and no "fermer"
// is logged. In MIDI bytes, "c1 00" is a program change to 0 on the channel encoded as 1.
TEST(Commandes, DispatchEtBoites) {
    struct Cas {
        const char* nom;
        Course course;
        V attendu;
    } cas[] = {
        {"nom inconnu", {{"@xyz"}, {"oui", "oui", "oui", "oui"}},
         {"0 ouvrir 0", "0 boite xyz|la commande @ n'existe pas",
          "0 boite @p suivi de b d i m t v ou vo|liste des commandes pour choisir un parametre",
          "0 boite @suivi de deg ins oct rep tem ton tra voi vol puis du signe = puis d'une valeur|modifie un "
          "param\xc3\xa8tre MIDI",
          "0 boite @h suivi de a c g j r rep|liste des commande pour l'harmonie", "0 fermer"}},
        {"annuler a la premiere boite d'aide", {{"@xyz", "o3 c"}}, {"0 ouvrir 0", "0 boite xyz|la commande @ n'existe pas"}},
        {"parametre", {{"@dur=8"}, {"oui"}}, {"0 ouvrir 0", "0 boite 8|dur=", "0 fermer"}},
        {"trois caracteres de valeur", {{"@tem=1200"}, {"oui"}}, {"0 ouvrir 0", "0 boite 120|tem=", "0 fermer"}},
        {"la casse n'y fait rien", {{"@PAT"}}, {"0 ouvrir 0", confirmation, "0 fermer"}},
        {"rejouee pour chaque texte", {{"@pat", "a", "b"}},
         {"0 ouvrir 0", confirmation, confirmation, confirmation, "0 fermer"}},
        {"pd", {{"@pd"}}, {"0 ouvrir 0", "0 envoi c1 00", confirmation, "0 fermer"}},
        {"pm", {{"@pm"}, {"oui"}, {}, {{"c/konet/mididyna.ini", "tempo=90"}}},
         {"0 ouvrir 0", "0 envoi c1 00", "0 envoi c1 00", "0 boite tempo=90|param\xc3\xa8tres courants", confirmation, "0 fermer"}},
    };
    // The case name is attached to both checks because the rows share these lines, and a failure
    // would otherwise not tell which course ran.
    for (const auto& c : cas) {
        auto r = sorvane(c.course);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(resume(r), c.attendu) << c.nom;
    }
}

// A box shows the value before the step; Yes raises it, No lowers it, and Cancel leaves the
// stepper. Where a command such as "@tra=11" comes first, the first "oui" answers its own box and
// not the stepper. The limits differ: transposition wraps both ways between 0 and 11, and the
// degree goes from 1 down to 7, while repetition wraps from 11 to 0 but stays at 0 on No. The
// instrument stops at 0 and at 127.
TEST(Commandes, Pas) {
    // The instrument stepper sends the program and a test note after each answer, Cancel included,
    // and this moves the clock. Pitch 24 in hexadecimal is 36, held for 1000 ms, so the second box
    // appears at 1000 and the closing sound at 2000. With "@ins=500", No steps the stored value to
    // 499 while both program changes carry 7f, which is 127.
    struct Cas {
        const char* nom;
        Course course;
        V attendu;
    } cas[] = {
        {"transposition de 11 a 0", {{"@tra=11", "@ptr"}, {"oui", "oui", "oui", "annuler"}},
         {"0 ouvrir 0", "0 boite 11|tra=", pas + "transposition courante 11", pas + "transposition courante 0",
          pas + "transposition courante 1", confirmation, "0 fermer"}},
        {"transposition de 0 a 11", {{"@tra=0", "@ptr"}, {"oui", "non", "annuler"}},
         {"0 ouvrir 0", "0 boite 0|tra=", pas + "transposition courante 0", pas + "transposition courante 11",
          confirmation, "0 fermer"}},
        {"degre", {{"@hd"}, {"non", "oui", "annuler"}},
         {"0 ouvrir 0", pas + "degr\xc3\xa9 courant 1", pas + "degr\xc3\xa9 courant 7", pas + "degr\xc3\xa9 courant 1",
          confirmation, "0 fermer"}},
        {"repetition sous 0", {{"@hrep"}, {"non", "annuler"}},
         {"0 ouvrir 0", pas + "r\xc3\xa9p\xc3\xa9tition courante 0", pas + "r\xc3\xa9p\xc3\xa9tition courante 0",
          confirmation, "0 fermer"}},
        {"repetition au-dela de 11", {{"@rep=11", "@hrep"}, {"oui", "oui", "annuler"}},
         {"0 ouvrir 0", "0 boite 11|rep=", pas + "r\xc3\xa9p\xc3\xa9tition courante 11",
          pas + "r\xc3\xa9p\xc3\xa9tition courante 0", confirmation, "0 fermer"}},
        {"ton, puis gamme et accord", {{"@ton=11", "@ht"}, {"oui", "oui", "annuler", "annuler"}},
         {"0 ouvrir 0", "0 boite 11|ton=", pas + "ton courant 11", pas + "ton courant 0", choix + "gamme majeure",
          "0 boite oui=saisie  non=suivant annuler=quitter|triade", "0 fermer"}},
        {"instrument avec la note d'essai", {{"@ins=127", "@pb"}, {"oui", "oui", "annuler"}},
         {"0 ouvrir 0", "0 boite 127|ins=", pas + "instrument courant 127", "0 envoi c1 7f", "0 envoi 91 24 7f",
          "1000 envoi 81 24 00", "1000 boite oui=augmenter non=diminuer escape=saisie|instrument courant 127",
          "1000 envoi c1 7f", "1000 envoi 91 24 7f", "2000 envoi 81 24 00", "2000 son \\konet\\edition.wav",
          "2000 fermer"}},
        {"instrument ne descend pas sous 0", {{"@pb"}, {"non", "annuler"}},
         {"0 ouvrir 0", pas + "instrument courant 0", "0 envoi c1 00", "0 envoi 91 24 7f", "1000 envoi 81 24 00",
          "1000 boite oui=augmenter non=diminuer escape=saisie|instrument courant 0", "1000 envoi c1 00",
          "1000 envoi 91 24 7f", "2000 envoi 81 24 00", "2000 son \\konet\\edition.wav", "2000 fermer"}},
        // Stored as given; each program change is held within MIDI's range.
        {"instrument au-dela de 127", {{"@ins=500", "@pb"}, {"oui", "non", "annuler"}},
         {"0 ouvrir 0", "0 boite 500|ins=", pas + "instrument courant 500", "0 envoi c1 7f", "0 envoi 91 24 7f",
          "1000 envoi 81 24 00", "1000 boite oui=augmenter non=diminuer escape=saisie|instrument courant 499",
          "1000 envoi c1 7f", "1000 envoi 91 24 7f", "2000 envoi 81 24 00", "2000 son \\konet\\edition.wav",
          "2000 fermer"}},
    };
    // Each course is a separate call with its own arguments and answers, and its expected list
    // starts again from time 0 and default values such as transposition or instrument 0.
    for (const auto& c : cas) {
        auto r = sorvane(c.course);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(resume(r), c.attendu) << c.nom;
    }
}

// Yes takes the name shown, No moves to the next one, and Cancel quits. What follows No on the
// last name depends on the chooser: tempo plays the confirmation, instrument sends the current
// program again and confirms, and voice does nothing.
TEST(Commandes, Choix) {
    const std::string moteur = "4cccc";
    // The tempo case needs twelve answers because the command runs once for itself and once for
    // each of the two texts, with four names each time. The voice cases add "@pb" to expose the
    // channel: voice 1 gives status bytes c0, 90 and 80, whereas without a choice they are c1, 91
    // and 81.
    struct Cas {
        const char* nom;
        Course course;
        V attendu;
    } cas[] = {
        {"tempo: non partout, trois fois", {{"@pt", "a", "b"}, V(12, "non")},
         {"0 ouvrir 0", choix + "largo", choix + "andante", choix + "all\xc3\xa9gro", choix + "presto", confirmation,
          choix + "largo", choix + "andante", choix + "all\xc3\xa9gro", choix + "presto", confirmation,
          choix + "largo", choix + "andante", choix + "all\xc3\xa9gro", choix + "presto", confirmation, "0 fermer"}},
        {"tempo: annuler au dernier nom sonne aussi", {{"@pt"}, {"non", "non", "non", "annuler"}},
         {"0 ouvrir 0", choix + "largo", choix + "andante", choix + "all\xc3\xa9gro", choix + "presto", confirmation,
          "0 fermer"}},
        {"tempo: annuler avant, rien", {{"@pt"}, {"annuler"}}, {"0 ouvrir 0", choix + "largo", "0 fermer"}},
        {"instrument", {{"@pi"}, {"non", "oui"}},
         {"0 ouvrir 0", choix + "piano", choix + "guitare", "0 envoi c1 01", confirmation, "0 fermer"}},
        {"instrument: non au dernier nom", {{"@ins=5", "@pi"}, {"oui", "non", "non", "non", "non"}},
         {"0 ouvrir 0", "0 boite 5|ins=", choix + "piano", choix + "guitare", choix + "orgue", choix + "pizzicatto",
          "0 envoi c1 05", confirmation, "0 fermer"}},
        {"voix: non partout, ni son ni changement", {{"@pvo", "@pb"}, {"non", "non", "non", "non", "annuler"}},
         {"0 ouvrir 0", choix + "voix 1 basse", choix + "voix 2 t\xc3\xa9nor", choix + "voix 3 alto",
          "0 boite oui=saisie non=annuler=quitter|voix 4 soprano", pas + "instrument courant 0", "0 envoi c1 00",
          "0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 son \\konet\\edition.wav", "1000 fermer"}},
        {"voix 1: canal 0", {{"@pvo", "@pb"}, {"oui", "annuler"}},
         {"0 ouvrir 0", choix + "voix 1 basse", confirmation, pas + "instrument courant 0", "0 envoi c0 00",
          "0 envoi 90 24 7f", "1000 envoi 80 24 00", "1000 son \\konet\\edition.wav", "1000 fermer"}},
        // voix 3: channel 2, and the test note two octaves up.
        {"voix 3", {{"@pvo", "@pb"}, {"non", "non", "oui", "annuler"}},
         {"0 ouvrir 0", choix + "voix 1 basse", choix + "voix 2 t\xc3\xa9nor", choix + "voix 3 alto", confirmation,
          pas + "instrument courant 0", "0 envoi c2 00", "0 envoi 92 3c 7f", "1000 envoi 82 3c 00",
          "1000 son \\konet\\edition.wav", "1000 fermer"}},
    };
    // Answers are consumed in order across all the commands of a course, so adding a box to one
    // chooser shifts the answers that later commands receive.
    for (const auto& c : cas) {
        auto r = sorvane(c.course);
        EXPECT_EQ(r.statut, 0) << c.nom;
        EXPECT_EQ(resume(r), c.attendu) << c.nom;
    }
    // The chosen tempo and velocity govern the next play: largo is 32
    // quarter notes a minute, forte velocity 111.
    auto r = sorvane({{"@pt", "@pvl", "@pb"}, {"oui", "non", "oui", "annuler"}});
    // A quarter note at 32 a minute lasts 60000 / 32 = 1875 ms, which is the time of the note-off,
    // and 6f in hexadecimal is 111. The answers split as one for the tempo, two for the velocity,
    // where No passes the first name, and a Cancel that leaves the instrument stepper after a
    // single test note.
    EXPECT_EQ(lignes(r, "envoi"), (V{"0 envoi c1 00", "0 envoi 91 24 6f", "1875 envoi 81 24 00"}));
}
