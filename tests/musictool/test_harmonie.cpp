// The harmony commands of sorvane end to end: scales, the scale played from a
// degree, chords, inversions, cadences, the chord of thirds, rhythm motifs
// and the copy of the harmony information; then the clipboard motifs and the
// program starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "outilmusique.h"
#include "outils.h"

using namespace essaisorvane;

namespace {

const std::string choixgamme = "0 boite oui=saisie non=suivant annuler=quitter|";
const std::string choixaccord = "boite oui=saisie  non=suivant annuler=quitter|";
const std::string jouer = "boite oui=ascendante non=descendante annuler=quitter|jouer";
const std::string confirmation = "son \\konet\\edition.wav";
const std::string majeure = "o3 c d e f g a b >cd e f g a b >cde f g a b >c";
const V sansparole = {"#p0", "x"};  // the scale is chosen without being played

V avec(V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the user meets: boxes, note-ons, sounds, clipboard uses and starts.
V vu(const harnais::Resultat& r) {
    V v;
    for (const auto& l : resume(r))
        if (l.find(" envoi 8") == std::string::npos && l.find(" ouvrir ") == std::string::npos &&
            l.find(" fermer") == std::string::npos)
            v.push_back(l);
    return v;
}

// The clipboard file of a run afterwards; none when missing.
std::optional<std::string> pressepapiers(const harnais::Resultat& r) {
    std::ifstream f(std::filesystem::path(r.racine).parent_path() / "pressepapiers.txt", std::ios::binary);
    if (!f) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<int> gamme(int depuis, const std::vector<int>& pas, std::size_t n) {
    std::vector<int> v{depuis};
    for (std::size_t i = 0; v.size() < n; ++i) v.push_back(v.back() + pas[i % pas.size()]);
    return v;
}

// The pitches of a text read from octave 3, untransposed, without a key
// signature, as hg reads its scale.
std::vector<int> hauteursdutexte(const std::string& texte) {
    musique.octa = 3;
    musique.trans = 0;
    musique.arma.clear();
    listenotes h{};
    listedurees d{};
    analysertab(texte, h, d);
    return banc::hauteurs(h);
}

// Note k (1-based, any k) of a scale's pitches, the scale going on by
// octaves: above its last note by the notes of its top octave, below its
// first by those of its bottom octave.
int noteprolongee(const std::vector<int>& g, int k) {
    const int n = static_cast<int>(g.size());
    int haut = 1, bas = 1;
    while (haut < n && g[static_cast<std::size_t>(n - 1 - haut)] + 12 != g.back()) ++haut;
    while (bas < n && g[static_cast<std::size_t>(bas)] != g[0] + 12) ++bas;
    int decalage = 0;
    for (; k > n; k -= haut) decalage += 12;
    for (; k < 1; k += bas) decalage -= 12;
    return g[static_cast<std::size_t>(k - 1)] + decalage;
}

struct Cas {
    const char* nom;
    Course course;
    V attendu;                          // as vu() shows it
    std::optional<std::string> info;    // "\konet\prvinfo.tab" afterwards
};

void verifier(const Cas& c) {
    auto r = sorvane(c.course);
    EXPECT_EQ(r.statut, 0) << c.nom;
    EXPECT_EQ(vu(r), c.attendu) << c.nom;
    if (c.info) {
        EXPECT_EQ(r.fichier("c/konet/prvinfo.tab"), c.info) << c.nom;
    }
}

}  // namespace

TEST(Harmonie, GammesEtGammeJoueeDepuisUnDegre) {
    const V majeurechoisie = {choixgamme + "gamme majeure", "0 " + confirmation};
    std::vector<std::string> noms = {"gamme majeure",       "gamme mineure m\xc3\xa9lodique",
                                     "gamme mineure harmonique", "gamme mineure naturelle",
                                     "gamme par ton",       "gamme blues mineure",
                                     "gamme blues majeure", "gamme chromatique"};
    V tour;
    for (const auto& n : noms) tour.push_back(choixgamme + n);
    const Cas cas[] = {
        {"hg gamme majeure", {avec(sansparole, {"@hg"}), {"oui"}}, majeurechoisie, majeure + "\n"},
        {"hg: non au dernier nom recommence", {avec(sansparole, {"@hg"}), avec(V(8, "non"), {"oui"})},
         avec(tour, majeurechoisie), majeure + "\n"},
        {"hg annule: rien", {avec(sansparole, {"@hg"}), {"annuler"}}, {choixgamme + "gamme majeure"}, std::nullopt},
        {"hj degre 1",
         {avec(sansparole, {"@hg", "@hj"}), {"oui", "oui", "oui", "annuler"}},
         avec(majeurechoisie,
              {"0 boite o3 c d e f g a b >c\n|voix 1 ton 0 degr\xc3\xa9 1 transposition de 0 demi tons gamme majeure",
               "0 " + jouer, "0 envoi 91 24 7f", "1000 envoi 91 26 7f", "2000 envoi 91 28 7f", "3000 envoi 91 29 7f",
               "4000 envoi 91 2b 7f", "5000 envoi 91 2d 7f", "6000 envoi 91 2f 7f", "7000 envoi 91 30 7f",
               "8000 " + jouer, "8000 " + confirmation}),
         "o3 c d e f g a b >c\n"},
        {"hj degre 5, descendante",
         {avec(sansparole, {"@deg=5", "@hg", "@hj"}), {"oui", "oui", "oui", "non", "annuler"}},
         avec({"0 boite 5|deg="},
              avec(majeurechoisie,
                   {"0 boite o3 g a b >cd e f g \n|voix 1 ton 0 degr\xc3\xa9 5 transposition de 0 demi tons gamme majeure",
                    "0 " + jouer, "0 envoi 91 37 7f", "1000 envoi 91 35 7f", "2000 envoi 91 34 7f",
                    "3000 envoi 91 32 7f", "4000 envoi 91 30 7f", "5000 envoi 91 2f 7f", "6000 envoi 91 2d 7f",
                    "7000 envoi 91 2b 7f", "8000 " + jouer, "8000 " + confirmation})),
         "o3 g a b >cd e f g \n"},
        {"hj sans gamme: la boite d'information, puis le choixgamme annule",
         {{"@hj"}, {"annuler", "oui", "annuler"}},
         {"0 boite choisissez une gamme en utilisant l'item Gamme du menu Harm|gamme vide", choixgamme + "gamme majeure",
          "0 boite \n|voix 1 ton 0 degr\xc3\xa9 1 transposition de 0 demi tons ", "0 " + jouer, "0 " + confirmation},
         "\n"},
    };
    for (const auto& c : cas) verifier(c);

    // hg plays the three octaves of the major scale from pitch 36 when the
    // speech is on.
    auto r = sorvane({{"@hg"}, {"oui"}});
    EXPECT_EQ(notes(r), gamme(36, {2, 2, 1, 2, 2, 2, 1}, 22));

    // The chromatic scale: the cut starts at the transposition, and the
    // notes parsed are moved by it once more.
    r = sorvane({avec(sansparole, {"@tra=2", "@hg", "@hj"}), avec({"oui"}, avec(V(7, "non"), {"oui", "oui", "oui"}))});
    EXPECT_EQ(lignes(r, "chromatique transpos"),
              (V{"0 boite o3 d d+e f f+g g+a a+b >cc+d \n|voix 1 gamme chromatique transpos\xc3\xa9" "e de 2 demi tons"}));
    EXPECT_EQ(notes(r), gamme(40, {1}, 13));
    EXPECT_EQ(r.fichier("c/konet/prvinfo.tab"), "o3 d d+e f f+g g+a a+b >cc+d \n");
}

// hj plays, for every scale, key and degree (and every transposition of the
// chromatic scale), the notes of the scale itself from that degree: each part
// sounds in the scale's own register, so neighbouring degrees never jump an
// octave, and a part that reaches past either end of the scale (a degree
// below 1, the blues scales from their sixth degree) goes on by octaves.
TEST(Harmonie, ChaqueDegreDansLeRegistreDeSaGamme) {
    struct Gamme {
        const char* nom;
        int32_t (*texte)(std::string&);
        std::size_t longueur;  // notes of the part
    } gammes[] = {
        {"gamme majeure", gammemajeure, 8},
        {"gamme mineure m\xe9lodique", gammemelodique, 8},
        {"gamme mineure harmonique", gammeharmonique, 8},
        {"gamme mineure naturelle", gammenaturelle, 8},
        {"gamme par ton", gammeparton, 7},
        {"gamme blues mineure", gammebluesmineure, 12},
        {"gamme blues majeure", gammebluesmajeure, 12},
    };
    const std::string chromatique = "o3 c c+d d+e f f+g g+a a+b >cc+d d+e f f+g g+a a+b >c";
    V reponses;
    for (int i = 0; i < 7 * 12 * 11 + 35; ++i) reponses.insert(reponses.end(), {"oui", "oui", "annuler"});
    banc::Banc b(reponses);
    b.fichier("c/konet/prvinfo.tab", "");  // hj writes the part it played there
    // The part shown, played once upwards: the pitches sent.
    auto joue = [&](const std::string& info, int32_t deg, int32_t trans) {
        musique.info = info;
        musique.deg = static_cast<int8_t>(deg);
        musique.trans = static_cast<int8_t>(trans);
        b.oublier();
        hj();
        std::vector<int> n;
        for (const auto& l : b.resume()) {
            const auto p = l.find(" envoi 9");
            if (p != std::string::npos) n.push_back(std::stoi(l.substr(p + 10, 2), nullptr, 16));
        }
        return n;
    };
    // The scale's pitches as hg keeps them, from note `premier`.
    auto pitches = [](const std::string& texte, int premier, std::size_t nombre, int decalage) {
        const std::vector<int> v = hauteursdutexte(texte);
        std::vector<int> r;
        for (int k = premier; r.size() < nombre; ++k) r.push_back(noteprolongee(v, k) + decalage);
        return r;
    };
    int sauts = 0;
    for (const auto& g : gammes) {
        for (int8_t ton = 0; ton < 12; ++ton) {
            musique.ton = ton;
            std::string texte;
            g.texte(texte);
            const std::string info = texte + " " + g.nom;
            int precedente = -1;
            for (int32_t deg = -3; deg <= 7; ++deg) {
                const std::vector<int> attendu = pitches(texte, deg, g.longueur, 0);
                const std::vector<int> entendu = joue(info, deg, 0);
                EXPECT_EQ(entendu, attendu) << g.nom << " ton " << int(ton) << " degre " << deg;
                if (!entendu.empty() && precedente >= 0 && (entendu[0] - precedente < 1 || entendu[0] - precedente > 4))
                    ++sauts;
                precedente = entendu.empty() ? -1 : entendu[0];
            }
        }
    }
    EXPECT_EQ(sauts, 0);
    // The chromatic part starts at the transposition, which its notes then
    // take once more.
    for (int32_t trans = -10; trans <= 24; ++trans)
        EXPECT_EQ(joue(chromatique + " gamme chromatique", 1, trans), pitches(chromatique, trans + 1, 13, trans))
            << "transposition " << trans;
}

// ha and hre take every chord note from the scale chosen last, and hja its
// chord of thirds from that scale's text, the scale going on by octaves past
// either end (note k + n is note k an octave up, n its notes in an octave,
// and note k - n note k an octave down): for every scale, key, degree (those
// below 1 that "@deg=" reaches too) and chord, the same notes in a fresh run
// as after longer scales left other notes in the list, or after a play left
// a key signature, which the scale's own accidentals never take.
TEST(Harmonie, AccordsAuDelaDeLaGamme) {
    struct Accord {
        void (*commande)();
        int rang;  // in the chooser
        std::vector<int> pas;
    };
    const Accord accords[] = {
        {ha, 0, {1, 3, 5}},          {ha, 1, {1, 3, 5, 7}},       {ha, 2, {1, 3, 5, 7, 9}},
        {ha, 3, {1, 3, 5, 7, 9, 11}}, {ha, 4, {1, 3, 5, 7, 9, 11, 13}},
        {hre, 0, {1, 3, 5}},         {hre, 1, {5, 8, 10}},        {hre, 2, {3, 5, 8}},
        {hre, 3, {7, 8, 10, 12}},    {hre, 4, {9, 10, 12, 14, 15}},
        {hja, 0, {1, 3, 5, 7, 9, 11, 13}},  // its text, read back
    };
    // hg's scales in its chooser's order; the last one is the chromatic scale.
    int32_t (*const textes[])(std::string&) = {gammemajeure,     gammemelodique,    gammeharmonique,
                                                 gammenaturelle,   gammeparton,       gammebluesmineure,
                                                 gammebluesmajeure, nullptr};
    const std::string chromatique = "o3 c c+d d+e f f+g g+a a+b >cc+d d+e f f+g g+a a+b >c";
    // What ran before the scale the chords are built on: none, or longer
    // scales (scale, key), or a tablature played with its key signature.
    struct Avant {
        const char* nom;
        std::vector<std::pair<int, int8_t>> gammes;
        const char* tablature;
    };
    const Avant avants[] = {
        {"seule", {}, nullptr},
        {"apres la chromatique", {{7, 0}}, nullptr},
        {"apres do et si majeur", {{0, 0}, {0, 11}}, nullptr},
        {"apres une armature en bemols", {}, "iab-e-a-: c"},
        {"apres do majeur et une armature en dieses", {{0, 0}}, "c iaf+c+g+d+:"},
    };
    const int32_t premier = -3, dernier = 7;  // degrees

    // The notes of a scale as hg keeps them, then on by octaves.
    auto attendu = [&](int gamme, int8_t ton, int32_t deg, const std::vector<int>& pas) {
        musique.ton = ton;
        std::string texte = chromatique;
        if (textes[gamme]) textes[gamme](texte);
        const std::vector<int> g = hauteursdutexte(texte);
        std::vector<int> v;
        for (int p : pas) v.push_back(noteprolongee(g, deg + p - 1));
        return v;
    };

    for (const Avant& avant : avants) {
        V reponses;
        auto choisir = [&](int rang) {
            reponses.insert(reponses.end(), static_cast<std::size_t>(rang), "non");
            reponses.push_back("oui");
        };
        for (int gamme = 0; gamme < 8; ++gamme)
            for (int8_t ton = 0; ton < 12; ++ton) {
                for (const auto& c : avant.gammes) choisir(c.first);
                choisir(gamme);
                for (int deg = premier; deg <= dernier; ++deg)
                    for (const Accord& a : accords) {
                        if (a.commande == hja) {
                            reponses.insert(reponses.end(), {"oui", "annuler"});
                            continue;
                        }
                        choisir(a.rang);
                        reponses.push_back("oui");
                    }
            }
        banc::Banc b(reponses);
        b.fichier("c/konet/prvinfo.tab", "");  // hg writes the scale there
        for (int gamme = 0; gamme < 8; ++gamme) {
            for (int8_t ton = 0; ton < 12; ++ton) {
                // The music state of a run that starts.
                musique = etatmusique{};
                initmusique();
                for (const auto& [g, t] : avant.gammes) {
                    musique.ton = t;
                    hg();
                }
                if (avant.tablature) jouertab(avant.tablature);
                musique.ton = ton;
                hg();
                b.oublier();
                for (int32_t deg = premier; deg <= dernier; ++deg)
                    for (const Accord& a : accords) {
                        musique.deg = static_cast<int8_t>(deg);
                        a.commande();
                    }
                // The notes each command played, or the chord of thirds hja
                // showed, up to its confirmation sound.
                std::vector<std::vector<int>> entendus(1);
                for (const auto& l : b.resume()) {
                    const auto p = l.find(" envoi 9");
                    const auto t = l.find(" demi tons|");
                    if (p != std::string::npos) entendus.back().push_back(std::stoi(l.substr(p + 10, 2), nullptr, 16));
                    if (t != std::string::npos) entendus.back() = hauteursdutexte(l.substr(t + 11));
                    if (l.find(confirmation) != std::string::npos) entendus.emplace_back();
                }
                const std::size_t n = static_cast<std::size_t>(dernier - premier + 1) * std::size(accords);
                ASSERT_EQ(entendus.size(), n + 1) << avant.nom << ": gamme " << gamme << " ton " << int(ton);
                std::size_t i = 0;
                for (int32_t deg = premier; deg <= dernier; ++deg)
                    for (const Accord& a : accords)
                        EXPECT_EQ(entendus[i++], attendu(gamme, ton, deg, a.pas))
                            << avant.nom << ": gamme " << gamme << " ton " << int(ton) << " degre " << deg
                            << " accord " << (a.commande == ha ? "ha " : a.commande == hre ? "hre " : "hja ") << a.rang;
            }
        }
    }
}

// The scale and its chords are the same whatever ran before in the run: a
// key signature that a played tablature, the clipboard's, a converted ABC
// tune or the settings left never changes the scale's accidentals; a degree
// below 1 takes the scale an octave down; a chord of thirds past the scale's
// end goes on by octaves.
TEST(Harmonie, GammeEtAccordsQuoiQuAitJoueAvant) {
    // hg, then the triad on the degree.
    const V triade = {"oui", "oui", "oui"};
    struct Ligne {
        const char* nom;
        Course course;
        std::string accord;       // the chord's text, as its box shows it
        std::vector<int> notes;   // the notes of ha, or of hj played upwards
    } cas[] = {
        {"sans rien avant", {avec(sansparole, {"@hg", "@ha"}), triade}, "o3 ceg", {36, 40, 43}},
        {"apres une tablature jouee", {avec(sansparole, {"@ojt", "@hg", "@ha"}), triade, {}, {{"c/konet/prv.tab", "iab-e-:c"}}},
         "o3 ceg", {36, 36, 40, 43}},
        {"apres le presse papier joue",
         {avec(sansparole, {"@ojp", "@deg=4", "@hg", "@ha"}), V(6, "oui"), "iaf+:c", {{"c/konet/midiinit.dev", "0"}}},
         "o3 fa>c", {36, 41, 45, 48}},
        {"apres le presse papier sauvegarde et op",
         {avec(sansparole, {"@ojp", "@op", "@deg=3", "@hg", "@ha"}), {"oui", "non", "oui", "oui", "oui", "oui"},
          "iab-e-:c", {{"c/konet/midiinit.dev", "0"}}},
         "o3 egb", {36, 36, 40, 43, 47}},
        {"apres un air abc converti",
         {{"t.abc", "#p0", "x", "@ojt", "@deg=3", "@hg", "@ha"}, V(20, "oui"), {}, {{"./t.abc", "X:1\nT:Essai\nK:Bb\nB c d|\n"}}},
         "o3 egb", {70, 72, 74, 40, 43, 47}},
        {"apres les reglages", {avec(sansparole, {"@pm", "@hg", "@ha"}), V(4, "oui"), {}, {{"c/konet/mididyna.ini", "arma=b-e-\n"}}},
         "o3 ceg", {36, 40, 43}},
        {"degre 0", {avec(sansparole, {"@deg=0", "@hg", "@ha"}), V(4, "oui")}, "o2 b>df", {35, 38, 41}},
        {"degre -1, gamme par ton", {avec(sansparole, {"@deg=-1", "@hg", "@ha"}), {"oui", "non", "non", "non", "non", "oui", "oui", "oui"}},
         "o2 g+>ce", {32, 36, 40}},
        {"degre 0, la gamme jouee", {avec(sansparole, {"@deg=0", "@hg", "@hj"}), {"oui", "oui", "oui", "oui", "annuler"}},
         "o2 b >c d e f g a b \n", {35, 36, 38, 40, 41, 43, 45, 47}},
        {"tierces en la mineur melodique depuis le degre 4",
         {avec(sansparole, {"@ton=9", "@hg", "@deg=4", "@hja"}), {"oui", "non", "oui", "oui", "oui", "annuler"}},
         "o4 d f+a >c e g+b ", {}},
        {"tierces de la gamme blues majeure depuis le degre 5",
         {avec(sansparole, {"@hg", "@deg=5", "@hja"}), avec(V(6, "non"), {"oui", "oui", "oui", "annuler"})},
         "o3 a >e-g >c e a >e-", {}},
    };
    for (const auto& c : cas) {
        auto r = sorvane(c.course);
        EXPECT_EQ(r.statut, 0) << c.nom;
        V accords;
        // ha and hja show the chord as the caption, hj its part as the text.
        for (const auto& l : lignes(r, " demi tons")) {
            const std::string boite = l.substr(l.find(" boite ") + 7);
            const std::size_t barre = boite.find('|');
            accords.push_back(boite.rfind("voix", 0) == 0 ? boite.substr(barre + 1) : boite.substr(0, barre));
        }
        EXPECT_EQ(accords, V{c.accord}) << c.nom;
        if (!c.notes.empty()) {
            EXPECT_EQ(notes(r), c.notes) << c.nom;
        }
    }
}

TEST(Harmonie, AccordsCadencesEtTierces) {
    const V majeurechoisie = {choixgamme + "gamme majeure", "0 " + confirmation};
    const std::string triade = "0 boite voix 1 ton 0 degr\xc3\xa9 1 transposition de 0 demi tons triade|o3 ceg";
    const V ceg = {"0 envoi 91 24 7f", "1000 envoi 91 28 7f", "2000 envoi 91 2b 7f"};
    const Cas cas[] = {
        {"ha triade sur le degre 1",
         {avec(sansparole, {"@hg", "@ha"}), {"oui", "oui", "oui"}},
         avec(majeurechoisie, avec({"0 " + choixaccord + "triade", triade}, avec(ceg, {"3000 " + confirmation}))),
         majeure + "\n"},
        {"ha: non au dernier nom finit", {{"@ha"}, V(5, "non")},
         {"0 " + choixaccord + "triade", "0 " + choixaccord + "accord de septi\xc3\xa8me",
          "0 " + choixaccord + "accord de neuvi\xc3\xa8me", "0 " + choixaccord + "accord de onzi\xc3\xa8me",
          "0 " + choixaccord + "accord de treizi\xc3\xa8me"},
         std::nullopt},
        {"hre quarte et sixte",
         {avec(sansparole, {"@hg", "@hre"}), {"oui", "non", "oui", "oui"}},
         avec(majeurechoisie,
              {"0 " + choixaccord + "fondamental", "0 " + choixaccord + "quarte et sixte",
               "0 boite voix 1 ton 0 degr\xc3\xa9 1 transposition de 0 demi tons quarte et sixte|o3 g>ce",
               "0 envoi 91 2b 7f", "1000 envoi 91 30 7f", "2000 envoi 91 34 7f", "3000 " + confirmation}),
         majeure + "\n"},
        {"hc cadence parfaite: deux accords",
         {avec(sansparole, {"@hg", "@hc"}), {"oui", "oui", "oui"}},
         avec(majeurechoisie,
              {"0 " + choixaccord + "cadence parfaite", "0 envoi 91 2b 7f", "1000 envoi 91 2f 7f",
               "2000 envoi 91 32 7f", "3000 envoi 91 35 7f", "4000 envoi 91 24 7f", "5000 envoi 91 28 7f",
               "6000 envoi 91 2b 7f", "7000 envoi 91 2f 7f", "8000 boite |o3 ih5:gb>dfih1:<cegb",
               "8000 " + confirmation}),
         "o3 ih5:gb>dfih1:<cegb"},
        {"hja arpege trois fois avec rep 2",
         {avec(sansparole, {"@rep=2", "@hg", "@ha", "@hja"}), {"oui", "oui", "oui", "oui", "oui", "oui", "annuler"}},
         avec({"0 boite 2|rep="},
              avec(majeurechoisie,
                   avec({"0 " + choixaccord + "triade", triade},
                        avec(ceg, {"3000 " + confirmation,
                                   "3000 boite voix 1 ton 0 degr\xc3\xa9 1 transposition de 0 demi tons|o3 c e g b >d f a ",
                                   "3000 boite oui=arp\xc3\xa9ger non=plaquer annuler=quitter|jouer", "3000 envoi 91 24 7f",
                                   "4000 envoi 91 28 7f", "5000 envoi 91 2b 7f", "6000 envoi 91 24 7f",
                                   "7000 envoi 91 28 7f", "8000 envoi 91 2b 7f", "9000 envoi 91 24 7f",
                                   "10000 envoi 91 28 7f", "11000 envoi 91 2b 7f",
                                   "12000 boite oui=arp\xc3\xa9ger non=plaquer annuler=quitter|jouer",
                                   "12000 " + confirmation})))),
         "o3 c e g b >d f a "},
    };
    for (const auto& c : cas) verifier(c);

    // hja No: three block chords from the chord's own first pitch.
    auto r = sorvane({avec(sansparole, {"@rep=2", "@hg", "@ha", "@hja"}), {"oui", "oui", "oui", "oui", "oui", "non"}});
    EXPECT_EQ(notes(r), (std::vector<int>{36, 40, 43, 36, 40, 43, 36, 40, 43, 36, 40, 43}));
    EXPECT_EQ(lignes(r, "envoi 91 24").size(), 4u);
    EXPECT_EQ(lignes(r, "envoi 81 24").size(), 4u);  // every note ends
}

TEST(Harmonie, MotifsRythmiques) {
    // hry: the motif is heard on c, then its durations govern the chords.
    auto r = sorvane({avec(sansparole, {"@hry", "@hg", "@ha"}), {"non", "oui", "oui", "oui", "oui"}});
    EXPECT_EQ(lignes(r, "envoi 9"), (V{"0 envoi 91 24 7f", "2000 envoi 91 24 7f", "3000 envoi 91 24 7f",
                                       "4000 envoi 91 24 7f", "6000 envoi 91 28 7f", "7000 envoi 91 2b 7f"}));
    // Cancel: no sound, the rhythm unchanged.
    r = sorvane({{"@hry"}, {"annuler"}});
    EXPECT_TRUE(lignes(r, "edition").empty());
    // er: the clipboard motif once, then 21 copies of it as the rhythm.
    r = sorvane({avec(sansparole, {"@er", "@hg", "@ha"}), {"oui", "oui", "oui", "oui", "oui"}, "4c8c8c"});
    EXPECT_EQ(lignes(r, "envoi 9"), (V{"0 envoi 91 24 7f", "1000 envoi 91 24 7f", "1500 envoi 91 24 7f",
                                       "2000 envoi 91 24 7f", "3000 envoi 91 28 7f", "3500 envoi 91 2b 7f"}));
}

TEST(Harmonie, CopieDeLInformation) {
    const std::string info = "o3 ih5:gb>df\nc d e\n";
    const V debut = {"0 boite o3 ih5:gb>df\nc d e\n|information courante",
                     "0 boite oui=copier non=annuler=quitter|voulez vous copier dans le presse papier l'information "
                     "courante"};
    const std::string impossible = "0 boite impossible d'\xc3\xa9" "crire dans le presse papier|";
    struct Copie {
        const char* nom;
        V reponses;
        std::optional<std::string> presse;
        bool bloque;
        V attendu;
        std::optional<std::string> apres;  // the clipboard afterwards
    } cas[] = {
        // Yes: the information shown replaces the clipboard's text.
        {"oui, presse papier plein", {"oui", "oui", "oui"}, "abc", false,
         avec(debut, {"0 pressepapiers lire", "0 pressepapiers ecrire", "0 boite Le presse papier n'est pas vide|",
                      "0 " + confirmation}),
         info},
        {"oui, presse papier sans texte: pas de boite", {"oui", "oui"}, std::nullopt, false,
         avec(debut, {"0 pressepapiers lire", "0 pressepapiers ecrire", "0 " + confirmation}), info},
        {"non: le presse papier reste", {"oui", "non"}, "abc", false, avec(debut, {"0 " + confirmation}), "abc"},
        // A clipboard that cannot be written: said, and no confirmation.
        {"presse papier bloque", {"oui", "oui", "oui"}, "abc", true, avec(debut, {impossible}), "abc"},
    };
    for (const auto& c : cas) {
        auto r = sorvane({{"@hp"}, c.reponses, c.presse, {{"c/konet/prvinfo.tab", info}}, "32", c.bloque});
        EXPECT_EQ(r.statut, 0) << c.nom;
        V v;
        for (const auto& l : vu(r))
            if (l.find("pressepapiers ouvrir") == std::string::npos && l.find("pressepapiers fermer") == std::string::npos)
                v.push_back(l);
        EXPECT_EQ(v, c.attendu) << c.nom;
        EXPECT_TRUE(r.evenements("lancement").empty()) << c.nom;
        EXPECT_EQ(pressepapiers(r), c.apres) << c.nom;
    }
    // The text written is the one the journal shows.
    auto r = sorvane({{"@hp"}, {"oui", "oui"}, std::nullopt, {{"c/konet/prvinfo.tab", "d\xe9" "but"}}});
    const V p = r.evenements("pressepapiers");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(harnais::champ(p[2], "op"), "ecrire");
    EXPECT_EQ(harnais::champ(p[2], "texte"), "d\xc3\xa9" "but");
    EXPECT_EQ(harnais::champ(p[2], "resultat"), "true");
}

TEST(PressePapier, MotifsEtProgrammes) {
    const std::string note = "oui=saisir le motif de note non ou escape = annuler";
    struct Copie {
        const char* nom;
        Course course;
        V attendu;
    } cas[] = {
        {"en oui: trois notes",
         {{"@en"}, {"oui", "oui"}, "c d e"},
         {"0 pressepapiers lire", "0 boite c d e\n|presse papier", "0 boite " + note + "|presse papier courant : c d e\n",
          "0 envoi 91 24 7f", "1000 envoi 91 26 7f", "2000 envoi 91 28 7f", "3000 " + confirmation}},
        {"en non: seulement la confirmation",
         {{"@en"}, {"oui", "non"}, "c d e"},
         {"0 pressepapiers lire", "0 boite c d e\n|presse papier", "0 boite " + note + "|presse papier courant : c d e\n",
          "0 " + confirmation}},
        {"en, presse papier bloque: erreur.wav et motif vide",
         {{"@en"}, {"oui"}, "c d e", {}, "32", true},
         {"0 son erreur.wav", "0 boite " + note + "|presse papier courant : ", "0 " + confirmation}},
        {"programmes", {{"@ste", "@sta", "@pam"}},
         {"0 son \\konet\\entrez_u.wav", "0 lancement [\"textentry.exe\"]", "0 son \\konet\\entrez_u.wav",
          "0 lancement [\"tabentry.exe\"]", "0 lancement [\"tuneplay\"]", "0 " + confirmation}},
    };
    for (const auto& c : cas) {
        auto r = sorvane(c.course);
        EXPECT_EQ(r.statut, 0) << c.nom;
        V v;
        for (const auto& l : vu(r))
            if (l.find("pressepapiers ouvrir") == std::string::npos && l.find("pressepapiers fermer") == std::string::npos)
                v.push_back(l);
        EXPECT_EQ(v, c.attendu) << c.nom;
    }
    // en Yes makes the motif the current information, which hj then cuts.
    auto r = sorvane({{"@en", "@hj"}, {"oui", "oui", "oui", "annuler"}, "c e"});
    EXPECT_EQ(lignes(r, "voix 1 ton"), (V{"2000 boite c e\n\n|voix 1 ton 0 degr\xc3\xa9 1 transposition de 0 demi tons "}));
    // A clipboard text beyond the text's size is cut, never overrun.
    r = sorvane({{"@er"}, {"oui", "oui"}, std::string(5000, 'c')});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(lignes(r, "|presse papier courant : ").size(), 1u);
}

// Nothing to copy or nothing translated: the clipboard and the information
// file keep what they held (their hashes before and after).
TEST(Harmonie, RienACopierNiATraduire) {
    const std::string info = "o3 c e g\n";
    const std::string illisible = "\\konet\\prvinfo.tab|impossible d'ouvrir en lecture";
    const std::string aucune = "aucune information|information courante";
    struct Cas {
        const char* nom;
        V arguments;
        V reponses;
        std::optional<std::string> presse;           // the clipboard before
        std::map<std::string, std::string> fichiers;
        V dites;                                     // boxes shown, in order, among others
    } cas[] = {
        {"hp sans fichier", {"@hp"}, V(4, "oui"), "abc", {}, {illisible, aucune}},
        {"hp fichier vide", {"@hp"}, V(4, "oui"), "abc", {{"c/konet/prvinfo.tab", ""}}, {aucune}},
        {"hp presse papier vide", {"@hp"}, V(4, "oui"), std::nullopt, {{"c/konet/prvinfo.tab", ""}}, {aucune}},
        // Line ends and blanks alone are no information either.
        {"hp fichier d'une fin de ligne", {"@hp"}, V(4, "oui"), "abc", {{"c/konet/prvinfo.tab", "\n"}}, {aucune}},
        {"hp fichier de fins de ligne et blancs", {"@hp"}, V(4, "oui"), "abc",
         {{"c/konet/prvinfo.tab", "  \r\n\t \r\n"}}, {aucune}},
        // The dictionary cannot be read: the information stays, and "@hp"
        // then shows it.
        {"oih sans dictionnaire", {"@ojp", "@oih", "@hp"}, avec({"oui", "non"}, avec(V(7, "oui"), {"non"})), "[do re]",
         {{"c/konet/prvinfo.tab", info}},
         {"dictionnaire nontrouvé|\\konet\\mididyna.dic", "|Traduction avec le dictionnaire \\konet\\mididyna.dic",
          info + "|information courante"}},
        {"oih mot absent", {"@ojp", "@oih"}, {"oui", "non", "oui", "oui", "oui", "oui", "oui"}, "c [mi] d",
         {{"c/konet/prvinfo.tab", info}, {"c/konet/mididyna.dic", "[do]ut\n"}},
         {"|Traduction avec le dictionnaire \\konet\\mididyna.dic"}},
    };
    for (const auto& c : cas) {
        auto r = sorvane({c.arguments, c.reponses, c.presse, c.fichiers});
        EXPECT_EQ(r.statut, 0) << c.nom;
        const auto empreinte = [](const std::optional<std::string>& t) {
            return t ? harnais::fnv1a(*t) : std::string("absent");
        };
        EXPECT_EQ(empreinte(pressepapiers(r)), empreinte(c.presse)) << c.nom;
        const auto f = c.fichiers.find("c/konet/prvinfo.tab");
        EXPECT_EQ(empreinte(r.fichier("c/konet/prvinfo.tab")),
                  empreinte(f == c.fichiers.end() ? std::nullopt : std::optional<std::string>(f->second)))
            << c.nom;
        for (const auto& e : r.evenements("pressepapiers"))
            EXPECT_NE(harnais::champ(e, "op"), "ecrire") << c.nom;
        // The boxes named, in their order.
        std::size_t suivante = 0;
        for (const auto& l : r.evenements("boite")) {
            const std::string b = harnais::champ(l, "texte").value_or("") + "|" + harnais::champ(l, "titre").value_or("");
            if (suivante < c.dites.size() && b == c.dites[suivante]) ++suivante;
        }
        EXPECT_EQ(suivante, c.dites.size()) << c.nom;
    }
}
