// WAV sound: the test backend's journal and virtual clock, the clamping of
// images that announce more data than they hold, and the ALSA PCM backend
// played for real through ALSA's null output.
#include <algorithm>
#include <chrono>

#include "appareils.h"
#include "environnement_essai.h"
#include "bancessai.h"
#include "harnais.h"
#include "sons_essai.h"

namespace {

using harnais::champ;

class Son : public EnvironnementEssai {
protected:
    std::vector<std::string> sons() const { return banc->enregistrements("son"); }
    void TearDown() override {
        interne::sonfinimmediate();
        EnvironnementEssai::TearDown();
    }
};

using harnais::fnv1a;

TEST_F(Son, FichierJoueJusquAuBout) {
    const std::string donnees(4000, '\x90');
    poser(racine / "d" / "konet" / "edition.wav", sons::wav(donnees, 8000));
    EXPECT_TRUE(jouerson("\\konet\\edition.wav", true));
    EXPECT_EQ(horloge(), 500u);
    const auto s = sons();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(champ(s[0], "t"), "0");
    EXPECT_EQ(champ(s[0], "op"), "jouer");
    EXPECT_EQ(champ(s[0], "source"), "fichier");
    EXPECT_EQ(champ(s[0], "chemin"), "\\konet\\edition.wav");
    EXPECT_EQ(champ(s[0], "attente"), "true");
    EXPECT_EQ(champ(s[0], "octets"), "4000");
    EXPECT_EQ(champ(s[0], "fnv"), fnv1a(donnees));
}

TEST_F(Son, ImagesEnMemoire) {
    struct Cas {
        const char* nom;
        std::string image;
        bool joue;
        std::string donnees;  // what is played and hashed
        uint64_t ms;
    };
    const std::string mille(1000, '\x81');
    const std::vector<Cas> cas = {
        {"plain", sons::wav(mille, 1000), true, mille, 1000},
        // A bank file cut at 99999 bytes still announces its full size.
        {"announces more than it holds", sons::wav(mille, 1000, 1, 8, 150000), true, mille, 1000},
        {"announces less than it holds", sons::wav(mille, 1000, 1, 8, 10), true, mille.substr(0, 10), 10},
        {"16-bit stereo", sons::wav(std::string(4000, 'x'), 1000, 2, 16), true, std::string(4000, 'x'), 1000},
        {"no WAV", std::string(200, '\0'), false, "", 0},
        {"empty", "", false, "", 0},
    };
    for (const auto& c : cas) {
        const uint64_t avant = horloge();
        const std::size_t nombre = sons().size();
        EXPECT_EQ(jouersonmemoire(c.image, true), c.joue) << c.nom;
        EXPECT_EQ(horloge() - avant, c.ms) << c.nom;
        const auto s = sons();
        ASSERT_EQ(s.size(), nombre + 1) << c.nom;
        EXPECT_EQ(champ(s.back(), "source"), "memoire") << c.nom;
        EXPECT_EQ(champ(s.back(), "chemin"), "") << c.nom;
        EXPECT_EQ(champ(s.back(), "op"), c.joue ? "jouer" : "echec") << c.nom;
        if (!c.joue) continue;
        EXPECT_EQ(champ(s.back(), "octets"), std::to_string(c.donnees.size())) << c.nom;
        EXPECT_EQ(champ(s.back(), "fnv"), fnv1a(c.donnees)) << c.nom;
    }
}

TEST_F(Son, FichierAbsentOuIllisible) {
    poser(base / "courant" / "texte.wav", "pas un son");
    EXPECT_FALSE(jouerson("absent.wav", true));
    EXPECT_FALSE(jouerson("texte.wav", false));
    EXPECT_EQ(horloge(), 0u);
    const auto s = sons();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(champ(s[0], "op"), "echec");
    EXPECT_EQ(champ(s[0], "chemin"), "absent.wav");
    EXPECT_EQ(champ(s[1], "attente"), "false");
}

TEST_F(Son, SonAsynchroneSurLHorlogeVirtuelle) {
    poser(base / "courant" / "long.wav", sons::wav(std::string(3000, 'a'), 1000));
    // Played without waiting: the clock does not move, and the normal end
    // lets the sound finish.
    EXPECT_TRUE(jouerson("long.wav", false));
    EXPECT_EQ(horloge(), 0u);
    attendrems(1000);
    interne::sonfinnormale();
    EXPECT_EQ(horloge(), 3000u);
    // A new sound cuts it: nothing is left to wait for.
    EXPECT_TRUE(jouerson("long.wav", false));
    EXPECT_TRUE(jouersonmemoire(sons::wav("ab", 1000), true));
    EXPECT_EQ(horloge(), 3002u);
    interne::sonfinnormale();
    EXPECT_EQ(horloge(), 3002u);
    // So does a stop.
    EXPECT_TRUE(jouerson("long.wav", false));
    arreterson();
    interne::sonfinnormale();
    EXPECT_EQ(horloge(), 3002u);
    const auto s = sons();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(champ(s[4], "op"), "arret");
    EXPECT_EQ(champ(s[4], "t"), "3002");
}

class SonAlsa : public EnvironnementEssai {
protected:
    void SetUp() override {
        EnvironnementEssai::SetUp();
        unsetenv("OREILLE_MODE");
        interne::relirereglages();
        ancien = appareils::nompcm();
        appareils::definirnompcm("null");
    }
    void TearDown() override {
        interne::sonfinimmediate();
        appareils::definirnompcm(ancien);
        EnvironnementEssai::TearDown();
    }
    std::string ancien;
};

TEST_F(SonAlsa, FormatsJouesSurLaSortieNulle) {
    struct Cas { uint32_t frequence; uint16_t canaux, bits, format; };
    const std::vector<Cas> cas = {
        {11025, 1, 8, 1}, {17, 1, 8, 1}, {44100, 2, 16, 1}, {48000, 2, 24, 1},
        {22050, 1, 32, 1}, {48000, 2, 32, 3}, {8000, 1, 64, 3},
    };
    for (const auto& c : cas) {
        const std::string image =
            sons::wav(std::string(static_cast<std::size_t>(c.canaux) * c.bits / 8 * 100, '\0'),
                      c.frequence, c.canaux, c.bits, -1, c.format);
        EXPECT_TRUE(jouersonmemoire(image, true)) << c.frequence << " " << c.bits;
        EXPECT_TRUE(jouersonmemoire(image, false)) << c.frequence << " " << c.bits;
    }
    EXPECT_FALSE(modeessai());
}

TEST_F(SonAlsa, LectureEntiereEtArret) {
    const std::string image = sons::wav(std::string(50000, '\x80'), 8000);
    appareils::Infowav info;
    ASSERT_TRUE(appareils::analyserwav(image, info));
    appareils::Sortiepcm* sortie = appareils::pcmouvrir(info);
    ASSERT_NE(sortie, nullptr);
    std::atomic<int> ordre{appareils::ORDRE_JOUER};
    EXPECT_EQ(appareils::pcmjouer(sortie, image, info, 0, ordre), 50000u);
    // From a position, and past the end.
    EXPECT_EQ(appareils::pcmjouer(sortie, image, info, 49000, ordre), 50000u);
    EXPECT_EQ(appareils::pcmjouer(sortie, image, info, 70000, ordre), 50000u);
    ordre = appareils::ORDRE_PAUSE;
    EXPECT_EQ(appareils::pcmjouer(sortie, image, info, 1234, ordre), 1234u);
    appareils::pcmfermer(sortie);
    // An asynchronous sound, cut by a stop and by the next sound.
    EXPECT_TRUE(jouersonmemoire(image, false));
    arreterson();
    EXPECT_TRUE(jouersonmemoire(image, false));
    EXPECT_TRUE(jouersonmemoire(image, false));
    interne::sonfinnormale();
    // Data beyond the image is never read: a header announcing 1 MB.
    EXPECT_TRUE(jouersonmemoire(sons::wav(std::string(10, 'x'), 8000, 1, 8, 1000000), true));
    const auto l = lignesjournal();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(champ(l.back(), "octets"), "10");
}

TEST_F(SonAlsa, SortieIntrouvable) {
    appareils::definirnompcm("oreille_sortie_inexistante");
    EXPECT_FALSE(jouersonmemoire(sons::wav(std::string(100, 'x')), true));
    EXPECT_FALSE(jouersonmemoire(sons::wav(std::string(100, 'x')), false));
}

TEST(SonAlsaProgramme, SortieIntrouvableDiteUneFoisEtJournaliseeEnEchec) {
    // Real use with a PCM name that does not exist: each sound is journaled
    // as a failure with the device's reason, the program says once on the
    // error stream that the output cannot be used, and goes on.
    harnais::Cas c;
    c.programme = "essai_plateforme";
    c.arguments = {"son", "x.wav", "2"};
    c.fichiers["./x.wav"] = harnais::wav8(std::string(800, '\x90'));
    c.environnement["OREILLE_MODE"] = "";
    c.environnement["OREILLE_PCM"] = "oreille_sortie_inexistante";
    const auto r = harnais::executer(c);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, "echec\nechec\n");
    const std::string debut = "impossible d'utiliser la sortie sonore \"oreille_sortie_inexistante\" : ";
    ASSERT_EQ(r.erreurs.rfind(debut, 0), 0u) << r.erreurs;
    EXPECT_GT(r.erreurs.size(), debut.size() + 1);
    EXPECT_EQ(std::count(r.erreurs.begin(), r.erreurs.end(), '\n'), 1);
    const auto s = r.evenements("son");
    ASSERT_EQ(s.size(), 2u);
    for (const auto& e : s) {
        EXPECT_EQ(champ(e, "op"), "echec");
        EXPECT_EQ(champ(e, "chemin"), "x.wav");
        EXPECT_EQ(r.erreurs, debut + champ(e, "raison").value_or("") + "\n");
        EXPECT_FALSE(champ(e, "duree"));
    }
}

}  // namespace
