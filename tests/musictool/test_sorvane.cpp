// sorvane run end to end in test mode: usage boxes, the argument forms, and
// the MIDI bytes and virtual times of what it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "banc.h"
#include "harnais.h"

using V = std::vector<std::string>;

namespace {

V resume(const harnais::Resultat& r) { return banc::Banc::digest(r.journal); }

harnais::Resultat sorvane(const V& arguments, const V& reponses = {}, const std::string& midi = "32") {
    harnais::Cas c;
    c.programme = "sorvane";
    c.arguments = arguments;
    c.reponses = reponses;
    c.midi = midi;
    return harnais::executer(c);
}

const V usages = {
    "|syntaxe : sorvane arg1 arg2... où les arguments sont des commandes ou des tablatures",
    "|Les arguments de commandes doivent commencer par le symbole @ # $ ! ou '",
    "|Les arguments qui ne commencent pas par un @, un # un $ une exclamation ou une apostrophe doivent "
    "être des noms de fichiers .tab, .abc, .mid, ou des tablatures écrites avec les conventions de l'éditeur "
    "quillora",
    "|Les commandes sont de la forme @nom #sn $sn !s:n ou 's:n où nom est un nom de commande, s est un "
    "symbole et où n est un nombre",
    "|le symbole s définit la commande et le nombre n définit son paramètre",
    "|exemple : $m2 utilise le midimapper 2",
    "|Exemples : sorvane #t5 \"cdefgab>c\" transpose la tablature indiquée de 5 demi-tons",
    "|il faut mettre la tablature entre guillemets, quand elle contient des symboles comme < > . *",
    "|sorvane @pi @pt @hg permet de choisir un instrument , un tempo et une gamme",
};

}  // namespace

TEST(Sorvane, JoueUneTablature) {
    auto r = sorvane({"o3 c d e f"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(resume(r), (V{"0 perdu c1 00", "0 ouvrir 0", "0 envoi 91 24 7f", "1000 envoi 81 24 00",
                            "1000 envoi 91 26 7f", "2000 envoi 81 26 00", "2000 envoi 91 28 7f",
                            "3000 envoi 81 28 00", "3000 envoi 91 29 7f", "4000 envoi 81 29 00",
                            "4000 fermer"}));
}

TEST(Sorvane, DixBoitesDUsage) {
    auto r = sorvane({}, V(10, "oui"));
    EXPECT_EQ(r.statut, 0);
    auto v = resume(r);
    ASSERT_EQ(v.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(v[i], "0 boite " + usages[i]) << i;
    EXPECT_EQ(v[9].rfind("0 boite aide en ligne :|file://", 0), 0u) << v[9];
    EXPECT_NE(v[9].find("README.md"), std::string::npos);
    EXPECT_TRUE(r.evenements("midi").empty());
    // Cancel on the third box ends the program there.
    r = sorvane({}, {"oui", "non", "annuler"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(resume(r), (V{"0 boite " + usages[0], "0 boite " + usages[1], "0 boite " + usages[2]}));
}

TEST(Sorvane, FormesDArguments) {
    struct Cas {
        const char* nom;
        V arguments;
        V reponses;
        std::string midi;
        V attendu;  // after the lost program change of the start
    } cas[] = {
        {"plusieurs textes", {"o3 c", "d"}, {}, "32",
         {"0 ouvrir 0", "0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 fermer", "1000 ouvrir 0",
          "1000 envoi 91 26 7f", "2000 envoi 81 26 00", "2000 fermer"}},
        {"$m2 puis # rejoue sur l'appareil 2", {"$m2", "o3 c", "#", "o3 c"}, {}, "32,32,32",
         {"0 ouvrir 2", "0 fermer", "0 ouvrir 2", "0 envoi 91 24 7f", "1000 envoi 81 24 00", "1000 fermer"}},
        {"$ seul garde le texte sans le jouer", {"$", "o3 c"}, {}, "32", {}},
        {"@ ouvre la sortie jusqu'a la fin", {"@tem=120", "o3 c"}, {"oui", "oui"}, "32",
         {"0 ouvrir 0", "0 boite 120|tem=", "0 boite 120|tem=", "0 fermer"}},
        // "!" only sets how the next argument is taken: nothing to play.
        {"! seul ne joue rien", {"!c"}, {}, "32", {}},
        {"appareil inutilisable", {"o3 c"}, {"oui"}, "0",
         {"0 ouvrir 0", "0 boite |votre environnement ne supporte pas ce midi mapper", "0 fermer"}},
        {"appareil inutilisable, annuler", {"o3 c", "d"}, {"annuler"}, "0",
         {"0 ouvrir 0", "0 boite |votre environnement ne supporte pas ce midi mapper"}},
        {"aucun appareil", {"@", "o3 c"}, {"oui"}, "",
         {"0 ouvrir 0", "0 boite |votre environnement ne supporte pas ce midi mapper",
          "0 boite |la commande @ n'existe pas"}},
        {"abc absent: ses boites, puis rien a jouer", {"chanson.abc"}, V(3, "oui"), "32",
         {"0 boite chanson.abc|impossible d'ouvrir le fichier en lecture", "0 boite nombre de mesure -1|",
          "0 boite c:\\konet\\prv.tab|t240 o4l4", "0 ouvrir 0", "0 fermer"}},
        {"selecteur ' puis texte", {"'", "c d e"}, V(2, "oui"), "32",
         {"0 boite dans extraire|o6 l4c l4d l4e", "0 boite |o6 l4c l4d l4e", "0 ouvrir 0", "0 fermer"}},
    };
    for (const auto& c : cas) {
        auto r = sorvane(c.arguments, c.reponses, c.midi);
        EXPECT_EQ(r.statut, 0) << c.nom;
        V v = resume(r);
        ASSERT_FALSE(v.empty()) << c.nom;
        EXPECT_EQ(v.front(), "0 perdu c1 00") << c.nom;
        v.erase(v.begin());
        EXPECT_EQ(v, c.attendu) << c.nom;
    }
}

// An argument past 2047 characters, or a tablature file name past 79, is
// refused in a box and never taken cut; the next argument runs as usual.
TEST(Sorvane, ArgumentTropLongEstRefuse) {
    const std::string refus = "boite erreur : l'argument d\xC3\xA9passe 2047 caract\xC3\xA8res|";
    const std::string nomlong = std::string(80, 'n') + ".tab";
    struct Cas {
        V arguments;
        std::string boite;
    } cas[] = {
        {{std::string(3000, 'c'), "d"}, refus + std::string(40, 'c')},
        {{"!1", std::string(2048, 'c'), "d"}, refus + std::string(40, 'c')},
        {{nomlong, "d"}, "boite erreur : le nom de fichier d\xC3\xA9passe 79 caract\xC3\xA8res|" + nomlong},
        {{"!1", nomlong, "d"}, "boite erreur : le nom de fichier d\xC3\xA9passe 79 caract\xC3\xA8res|" + nomlong},
    };
    for (const auto& c : cas) {
        auto r = sorvane(c.arguments, {"oui", "oui", "oui"});
        EXPECT_EQ(r.statut, 0);
        const V v = resume(r);
        EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const std::string& s) { return s.find("envoi 91 24") != std::string::npos; }), 0);
        EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const std::string& s) { return s.find("envoi 91 26") != std::string::npos; }), 1);
        EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const std::string& s) { return s == "0 " + c.boite; }))
            << c.boite;
        EXPECT_FALSE(r.fichier("c/rq8/tirlune/prv.abc").has_value());
    }
}

// "!" takes the next argument, whatever its name, as a tablature file (a name
// holding ".tab") or one tablature line; a value after "!" also writes it as
// an ABC tune into prv.abc, and into no other file. The argument after that
// one is an ordinary text again.
TEST(Sorvane, FormeExclamation) {
    const std::string entete = "X:1\nL:1/4\nM:4/4\nQ:1/4=60\nK:C\n";
    const std::string tabcourante = "o3 c";  // "c:\konet\prv.tab", never written
    const std::string erreurindication =
        "erreur codenotetab :|une indication doit se terminer par le signe deux-points";
    struct Cas {
        const char* nom;
        V arguments;
        V boites;                         // "texte|titre"
        std::vector<int> joue;            // pitches of the note-ons
        std::string abc;                  // "c:\rq8\tirlune\prv.abc" afterwards
    } cas[] = {
        {"ligne montree en abc puis jouee", {"!", "c d"},
         {"dans extraire|C,, D,,", "extrairetab :|C,, D,,"}, {36, 38}, "ancien"},
        {"ligne ecrite en abc, l'argument suivant joue", {"!1", "icA: 8c d | e", "f"},
         {"|/2", "|/2", "|/2", "dans extraire|C:A\n C,,/2 D,,/2 | E,,/2", "extrairetab :|C:A\n C,,/2 D,,/2 | E,,/2",
          "\nicA:\n 8c d | e|codenotetab", "|/2", "|/2", "|/2",
          "X:1\nC:A\nL:1/4\nM:4/4\nQ:1/4=60\nK:C\n C,,/2 D,,/2 | E,,/2|\nicA:\n 8c d | e"},
         {41}, "X:1\nC:A\nL:1/4\nM:4/4\nQ:1/4=60\nK:C\n C,,/2 D,,/2 | E,,/2"},
        {"fichier tab ecrit en abc, sans offre de le jouer", {"!s:2", "morceau.tab"},
         {"extrairetab :|c de f", "ligne tabla|c d\n", "ligne tablaabc|" + entete + "C,, D,,\n", "ligne tabla|e f\n",
          "ligne tablaabc|E,, F,,\n", "E,, F,,\n|e f\n"},
         {}, entete + "C,, D,,\nE,, F,,\n"},
        // A file it cannot read: its box, and every file as it was.
        {"fichier absent", {"!1", "absent.tab"},
         {"absent.tab|impossible d'ouvrir le fichier en lecture", "extrairetab :|"}, {}, "ancien"},
        // Without a value the file is only shown, then offered as any ".tab".
        {"fichier tab sans valeur", {"!", "morceau.tab"},
         {"extrairetab :|c de f", "oui=jouer|c d\ne f\n"}, {36, 38, 40, 41}, "ancien"},
        // A line that cannot be converted whole (an indication without its
        // ":"): its error box, and every file as it was.
        {"fichier tab faux", {"!1", "faux.tab"},
         {"extrairetab :|o4 c d \nic oops", "ligne tabla|o4 c d ic oops\n", erreurindication, "|o4 c d ic oops\n"},
         {}, "ancien"},
        {"ligne fausse", {"!1", "o4 c d ic oops"},
         {erreurindication, "dans extraire| C, D, ", "extrairetab :| C, D, ", "o4 c d \nic oops|codenotetab",
          erreurindication, "|o4 c d \nic oops"},
         {}, "ancien"},
        // A line longer than 2047 characters is refused whole, never read in pieces.
        {"fichier tab ligne trop longue", {"!1", "long.tab"},
         {"erreur : tablature trop grande|long.tab", "extrairetab :|"}, {}, "ancien"},
        // In the "#" form a text beginning with "!" is spoken and not kept.
        {"forme # : ! reste un texte", {"#l4", "!1", "c"}, {}, {36}, "ancien"},
    };
    for (const auto& c : cas) {
        harnais::Cas h;
        h.programme = "sorvane";
        h.arguments = c.arguments;
        h.reponses = V(20, "oui");
        h.fichiers = {{"c/rq8/tirlune/prv.abc", "ancien"}, {"./morceau.tab", "c d\ne f\n"},
                      {"./faux.tab", "o4 c d ic oops\n"}, {"./long.tab", "o4 " + std::string(2100, 'c') + "\nd e |\n"}};
        h.fichiers["c/konet/prv.tab"] = tabcourante;
        auto r = harnais::executer(h);
        EXPECT_EQ(r.statut, 0) << c.nom;
        V boites, v = resume(r);
        std::vector<int> joue;
        for (const auto& l : v) {
            if (l.find(" boite ") != std::string::npos) boites.push_back(l.substr(l.find(" boite ") + 7));
            const auto p = l.find(" envoi 9");
            if (p != std::string::npos) joue.push_back(std::stoi(l.substr(p + 10, 2), nullptr, 16));
        }
        EXPECT_EQ(boites, c.boites) << c.nom;
        EXPECT_EQ(joue, c.joue) << c.nom;
        EXPECT_EQ(r.fichier("c/rq8/tirlune/prv.abc"), c.abc) << c.nom;
        EXPECT_EQ(r.fichier("c/konet/prv.tab"), tabcourante) << c.nom;
    }
}
