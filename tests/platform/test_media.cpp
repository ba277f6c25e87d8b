// Media players: the test backend's journal and clock, the refused opens and
// unknown devices, and the real wave player on ALSA's null output.
#include <condition_variable>
#include <mutex>

#include "appareils.h"
#include "environnement_essai.h"
#include "harnais.h"
#include "sons_essai.h"

namespace {

using harnais::champ;
using sons::octets;
using sons::vlq;

// Two seconds: a note held one second at the default tempo, twice.
std::string deuxsecondes() {
    const std::string fin = octets({0xFF, 0x2F, 0x00});
    return sons::smf(0, 96, {vlq(0) + octets({0x90, 60, 100}) + vlq(192) + octets({0x80, 60, 0}) +
                             vlq(192) + fin});
}

class Media : public EnvironnementEssai {
protected:
    std::vector<std::string> medias() const { return banc->enregistrements("media"); }
    void TearDown() override {
        appareils::mediatoutfermer();
        EnvironnementEssai::TearDown();
    }
};

TEST_F(Media, OuverturesRefusees) {
    poser(base / "courant" / "air.mid", deuxsecondes());
    struct Cas { const char* type; const char* chemin; int32_t erreur; };
    const std::vector<Cas> cas = {
        {"sequencer", "absent.mid", appareils::MEDIA_FICHIER_INTROUVABLE},
        {"waveaudio", "c:\\rq8\\absent.wav", appareils::MEDIA_FICHIER_INTROUVABLE},
        {"cdaudio", "air.mid", appareils::MEDIA_TYPE_INCONNU},
        {"", "air.mid", appareils::MEDIA_TYPE_INCONNU},
    };
    for (const auto& c : cas) {
        int32_t erreur = 0;
        EXPECT_EQ(mediaouvrir(c.type, c.chemin, &erreur), 0) << c.type << " " << c.chemin;
        EXPECT_EQ(erreur, c.erreur) << c.type << " " << c.chemin;
        const auto m = medias();
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(champ(m.back(), "op"), "ouvrir");
        EXPECT_EQ(champ(m.back(), "chemin"), c.chemin);
        EXPECT_EQ(champ(m.back(), "appareil"), "0");
        EXPECT_EQ(champ(m.back(), "resultat"), std::to_string(c.erreur));
        EXPECT_FALSE(mediatexteerreur(c.erreur).empty());
    }
    // Any device number that is not open.
    for (int32_t n : {0, -1, 12345}) {
        int32_t erreur = 0;
        EXPECT_EQ(mediaport(n, &erreur), -1);
        EXPECT_EQ(erreur, appareils::MEDIA_APPAREIL_INCONNU);
        EXPECT_EQ(mediajouerplage(n, 0, 10, true), appareils::MEDIA_APPAREIL_INCONNU);
        EXPECT_EQ(mediajouer(n, true), appareils::MEDIA_APPAREIL_INCONNU);
        EXPECT_EQ(mediapause(n), appareils::MEDIA_APPAREIL_INCONNU);
        EXPECT_EQ(mediareprendre(n), appareils::MEDIA_APPAREIL_INCONNU);
        EXPECT_EQ(mediarevenir(n), appareils::MEDIA_APPAREIL_INCONNU);
        EXPECT_EQ(mediafermer(n), appareils::MEDIA_APPAREIL_INCONNU);
    }
}

TEST_F(Media, SequenceurDEssai) {
    poser(racine / "c" / "rq8" / "tirlune" / "prv.mid", deuxsecondes());
    const std::string chemin = "c:\\rq8\\tirlune\\prv.mid";
    int32_t erreur = -1;
    const int32_t a = mediaouvrir("SEQUENCER", chemin, &erreur);
    ASSERT_GT(a, 0);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(mediaport(a, &erreur), 0);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(mediajouer(a, false), 0);
    EXPECT_EQ(horloge(), 0u);
    EXPECT_EQ(mediapause(a), 0);
    EXPECT_EQ(mediareprendre(a), 0);
    EXPECT_EQ(mediarevenir(a), 0);
    EXPECT_EQ(mediajouer(a, true), 0);
    EXPECT_EQ(horloge(), 2000u);
    EXPECT_EQ(mediafermer(a), 0);
    EXPECT_EQ(mediajouer(a, false), appareils::MEDIA_APPAREIL_INCONNU);
    const auto m = medias();
    const std::vector<std::string> ops = {"ouvrir", "port",  "jouer", "pause", "reprendre",
                                          "revenir", "jouer", "fermer", "jouer"};
    ASSERT_EQ(m.size(), ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(champ(m[i], "op"), ops[i]);
        EXPECT_EQ(champ(m[i], "type"), i + 1 < ops.size() ? "sequencer" : "");
        EXPECT_EQ(champ(m[i], "chemin"), i + 1 < ops.size() ? chemin : "");
    }
    EXPECT_EQ(champ(m[2], "attente"), "false");
    EXPECT_EQ(champ(m[6], "attente"), "true");
    EXPECT_EQ(champ(m[6], "t"), "0");
    // Without a MIDI device the sequencer has no port.
    setenv("OREILLE_MIDI", "", 1);
    interne::relirereglages();
    const int32_t b = mediaouvrir("sequencer", chemin);
    ASSERT_GT(b, a);
    EXPECT_EQ(mediaport(b, &erreur), -1);
    EXPECT_EQ(erreur, appareils::MEDIA_SANS_SORTIE_MIDI);
    unsetenv("OREILLE_MIDI");
}

// A stretch plays from its start to its end (at most the file's end) and the
// clock moves by its length; one that ends before it starts, or starts past
// the end, is refused and does not move it.
TEST_F(Media, PlageDEssai) {
    poser(base / "courant" / "air.mid", deuxsecondes());
    poser(base / "courant" / "son.wav", sons::wav(std::string(1500, 'x'), 1000));
    poser(base / "courant" / "faux.wav", "pas un son");
    struct Cas { const char* type; const char* chemin; uint32_t de, a; int32_t resultat; uint64_t duree; };
    const std::vector<Cas> cas = {
        {"sequencer", "air.mid", 500, 1500, 0, 1000},
        {"sequencer", "air.mid", 1000, 9000, 0, 1000},
        {"sequencer", "air.mid", 700, 700, 0, 0},
        {"sequencer", "air.mid", 2000, 2000, 0, 0},
        {"sequencer", "air.mid", 1500, 500, appareils::MEDIA_HORS_LIMITES, 0},
        {"sequencer", "air.mid", 2001, 3000, appareils::MEDIA_HORS_LIMITES, 0},
        {"waveaudio", "son.wav", 0, 1000, 0, 1000},
        {"waveaudio", "son.wav", 1200, 4000000000u, 0, 300},
        {"waveaudio", "son.wav", 1600, 1700, appareils::MEDIA_HORS_LIMITES, 0},
        // A file the test backend could not parse has no length to bound it.
        {"waveaudio", "faux.wav", 100, 400, 0, 300},
    };
    for (const auto& c : cas) {
        const int32_t a = mediaouvrir(c.type, c.chemin);
        ASSERT_GT(a, 0);
        const uint64_t avant = horloge();
        EXPECT_EQ(mediajouerplage(a, c.de, c.a, true), c.resultat) << c.chemin << " " << c.de << " " << c.a;
        EXPECT_EQ(horloge() - avant, c.duree) << c.chemin << " " << c.de << " " << c.a;
        const std::string j = medias().back();
        EXPECT_EQ(champ(j, "op"), "jouer");
        EXPECT_EQ(champ(j, "de"), std::to_string(c.de));
        EXPECT_EQ(champ(j, "a"), std::to_string(c.a));
        EXPECT_EQ(champ(j, "attente"), "true");
        EXPECT_EQ(champ(j, "resultat"), std::to_string(c.resultat));
        EXPECT_EQ(mediafermer(a), 0);
    }
    // Without waiting the clock stands still; a play to the end after a
    // stretch is no longer bounded by it.
    const int32_t a = mediaouvrir("sequencer", "air.mid");
    const uint64_t avant = horloge();
    EXPECT_EQ(mediajouerplage(a, 0, 1000, false), 0);
    EXPECT_EQ(horloge(), avant);
    EXPECT_EQ(mediajouer(a, true), 0);
    EXPECT_EQ(horloge() - avant, 2000u);
}

TEST_F(Media, OndeDEssai) {
    poser(base / "courant" / "son.wav", sons::wav(std::string(1500, 'x'), 1000));
    poser(base / "courant" / "faux.wav", "pas un son");
    const int32_t a = mediaouvrir("waveaudio", "SON.WAV");
    ASSERT_GT(a, 0);
    EXPECT_EQ(mediaport(a), -1);  // the port is a sequencer's item
    EXPECT_EQ(mediajouer(a, true), 0);
    EXPECT_EQ(horloge(), 1500u);
    // The test backend takes a file it cannot parse, with no length.
    const int32_t b = mediaouvrir("waveaudio", "faux.wav");
    ASSERT_GT(b, 0);
    EXPECT_EQ(mediajouer(b, true), 0);
    EXPECT_EQ(horloge(), 1500u);
    EXPECT_EQ(champ(medias()[1], "op"), "port");
    EXPECT_EQ(champ(medias()[1], "resultat"), "-1");
}

class MediaAlsa : public Media {
protected:
    void SetUp() override {
        Media::SetUp();
        unsetenv("OREILLE_MODE");
        interne::relirereglages();
        ancienpcm = appareils::nompcm();
        ancienseq = appareils::cheminseq();
        appareils::definirnompcm("null");
        appareils::definircheminseq((base / "sans" / "seq").string());
    }
    void TearDown() override {
        Media::TearDown();
        appareils::definirnompcm(ancienpcm);
        appareils::definircheminseq(ancienseq);
    }
    std::string ancienpcm, ancienseq;
};

TEST_F(MediaAlsa, OndeSurLaSortieNulle) {
    poser(base / "courant" / "son.wav", sons::wav(std::string(20000, '\x80'), 8000));
    poser(base / "courant" / "faux.wav", "pas un son");
    EXPECT_EQ(mediaouvrir("waveaudio", "faux.wav"), 0);
    EXPECT_EQ(champ(medias().back(), "resultat"), std::to_string(appareils::MEDIA_FICHIER_INVALIDE));
    const int32_t a = mediaouvrir("waveaudio", "son.wav");
    ASSERT_GT(a, 0);
    EXPECT_EQ(mediajouer(a, true), 0);
    // Played to its end: playing again from there plays nothing more, and
    // every control still answers.
    EXPECT_EQ(mediajouer(a, false), 0);
    EXPECT_EQ(mediapause(a), 0);
    EXPECT_EQ(mediareprendre(a), 0);
    EXPECT_EQ(mediarevenir(a), 0);
    EXPECT_EQ(mediajouer(a, false), 0);
    EXPECT_EQ(mediajouer(a, false), 0);
    EXPECT_EQ(mediafermer(a), 0);
    // A player still playing when the process ends is stopped.
    const int32_t b = mediaouvrir("waveaudio", "son.wav");
    ASSERT_GT(b, 0);
    EXPECT_EQ(mediajouer(b, false), 0);
    appareils::mediatoutfermer();
    EXPECT_EQ(mediapause(b), appareils::MEDIA_APPAREIL_INCONNU);
}

TEST_F(MediaAlsa, SequenceurSansSortieMidi) {
    poser(base / "courant" / "air.mid", deuxsecondes());
    poser(base / "courant" / "faux.mid", "MThd");
    EXPECT_EQ(mediaouvrir("sequencer", "faux.mid"), 0);
    const int32_t a = mediaouvrir("sequencer", "air.mid");
    ASSERT_GT(a, 0);
    EXPECT_EQ(mediaport(a), -1);
    EXPECT_EQ(champ(medias().back(), "erreur"), std::to_string(appareils::MEDIA_SANS_SORTIE_MIDI));
    EXPECT_EQ(mediajouer(a, true), appareils::MEDIA_SANS_SORTIE_MIDI);
    EXPECT_EQ(mediapause(a), 0);
    EXPECT_EQ(mediafermer(a), 0);
}

// A sequencer output that records what the player sends.
struct Enregistreur {
    std::mutex verrou;
    std::condition_variable signal;
    std::vector<std::string> messages;
    int ouvertures = 0, fermetures = 0;
};

Enregistreur& enregistreur() {
    static Enregistreur e;
    return e;
}

uint32_t ouvrirfaux(uint32_t, appareils::Destinationmidi& d) {
    std::lock_guard<std::mutex> v(enregistreur().verrou);
    ++enregistreur().ouvertures;
    d = {128, 0};
    return 0;
}

bool envoyerfaux(const appareils::Destinationmidi&, const uint8_t* o, std::size_t n) {
    std::string m;
    for (std::size_t i = 0; i < n; ++i) m += (i ? " " : "") + std::to_string(o[i]);
    {
        std::lock_guard<std::mutex> v(enregistreur().verrou);
        enregistreur().messages.push_back(m);
    }
    enregistreur().signal.notify_all();
    return true;
}

void fermerfaux(const appareils::Destinationmidi&) {
    std::lock_guard<std::mutex> v(enregistreur().verrou);
    ++enregistreur().fermetures;
}

class MediaSequenceur : public MediaAlsa {
protected:
    void SetUp() override {
        MediaAlsa::SetUp();
        ancienne = appareils::sortiesequenceur();
        appareils::sortiesequenceur() = {ouvrirfaux, envoyerfaux, fermerfaux};
        std::lock_guard<std::mutex> v(enregistreur().verrou);
        enregistreur().messages.clear();
        enregistreur().ouvertures = enregistreur().fermetures = 0;
    }
    void TearDown() override {
        MediaAlsa::TearDown();
        appareils::sortiesequenceur() = ancienne;
    }
    // Waits (at most 10 s) until the player has sent `n` messages.
    bool attendremessages(std::size_t n) {
        std::unique_lock<std::mutex> v(enregistreur().verrou);
        return enregistreur().signal.wait_for(v, std::chrono::seconds(10),
                                              [n] { return enregistreur().messages.size() >= n; });
    }
    std::vector<std::string> messages() {
        std::lock_guard<std::mutex> v(enregistreur().verrou);
        return enregistreur().messages;
    }
    appareils::Sortiesequenceur ancienne;
};

TEST_F(MediaSequenceur, PauseRepriseRetourEtFermeture) {
    // A note struck at once and released after ten seconds.
    const std::string fin = octets({0xFF, 0x2F, 0x00});
    poser(base / "courant" / "long.mid",
          sons::smf(0, 96, {vlq(0) + octets({0x90, 60, 100}) + vlq(1920) + octets({0x80, 60, 0}) + fin}));
    const int32_t a = mediaouvrir("sequencer", "long.mid");
    ASSERT_GT(a, 0);
    ASSERT_EQ(mediajouer(a, false), 0);
    ASSERT_TRUE(attendremessages(1));
    // The pause releases the note still sounding; the resume goes on towards
    // the release, which a seek back to the start cuts.
    EXPECT_EQ(mediapause(a), 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"144 60 100", "128 60 0"}));
    EXPECT_EQ(mediareprendre(a), 0);
    EXPECT_EQ(mediarevenir(a), 0);
    EXPECT_EQ(messages().size(), 2u);
    ASSERT_EQ(mediajouer(a, false), 0);
    ASSERT_TRUE(attendremessages(3));
    EXPECT_EQ(mediafermer(a), 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"144 60 100", "128 60 0", "144 60 100", "128 60 0"}));
    std::lock_guard<std::mutex> v(enregistreur().verrou);
    EXPECT_EQ(enregistreur().ouvertures, 3);
    EXPECT_EQ(enregistreur().fermetures, 3);
}

// Ten milliseconds a step (1000 ticks per second): a program change, then
// three notes of ten milliseconds each.
std::string troisnotes() {
    const std::string fin = octets({0xFF, 0x2F, 0x00});
    return sons::smf(0, 0xE728, {vlq(0) + octets({0xC0, 5}) + vlq(0) + octets({0x90, 60, 100}) +
                                 vlq(10) + octets({0x80, 60, 0}) + vlq(10) + octets({0x90, 62, 100}) +
                                 vlq(10) + octets({0x80, 62, 0}) + vlq(10) + octets({0x90, 64, 100}) +
                                 vlq(10) + octets({0x80, 64, 0}) + fin});
}

TEST_F(MediaSequenceur, PlageAvecLeProgrammeEnCoursEtNotesRelachees) {
    poser(base / "courant" / "notes.mid", troisnotes());
    const int32_t a = mediaouvrir("sequencer", "notes.mid");
    ASSERT_GT(a, 0);
    // From 15 to 35 ms: the program set before the start, then the second
    // note whole; nothing at or after the end.
    EXPECT_EQ(mediajouerplage(a, 15, 35, true), 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"192 5", "144 62 100", "128 62 0"}));
    // A play to the end goes on from there.
    EXPECT_EQ(mediajouer(a, true), 0);
    EXPECT_EQ(messages().size(), 5u);
    EXPECT_EQ(messages()[3], "144 64 100");
    EXPECT_EQ(messages()[4], "128 64 0");
    // A stretch that ends while a note sounds releases it; one from the start
    // sends the program in its place.
    EXPECT_EQ(mediajouerplage(a, 0, 25, true), 0);
    const auto m = messages();
    ASSERT_GE(m.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(m.begin() + 5, m.end()),
              (std::vector<std::string>{"192 5", "144 60 100", "128 60 0", "144 62 100", "128 62 0"}));
    EXPECT_EQ(mediajouerplage(a, 45, 10, true), appareils::MEDIA_HORS_LIMITES);
    EXPECT_EQ(mediafermer(a), 0);
}

TEST_F(MediaSequenceur, JoueJusquAuBoutPuisPlusRien) {
    // Three events within three milliseconds (1000 ticks per second).
    const std::string fin = octets({0xFF, 0x2F, 0x00});
    poser(base / "courant" / "court.mid",
          sons::smf(0, 0xE728, {vlq(0) + octets({0xC1, 7}) + vlq(1) + octets({0x91, 62, 90}) +
                                vlq(2) + octets({0x91, 62, 0}) + fin}));
    const int32_t a = mediaouvrir("sequencer", "court.mid");
    ASSERT_GT(a, 0);
    EXPECT_EQ(mediajouer(a, true), 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"193 7", "145 62 90", "145 62 0"}));
    // Played from its end: nothing more; from the start again: the same.
    EXPECT_EQ(mediajouer(a, true), 0);
    EXPECT_EQ(messages().size(), 3u);
    EXPECT_EQ(mediarevenir(a), 0);
    EXPECT_EQ(mediajouer(a, true), 0);
    EXPECT_EQ(messages().size(), 6u);
    EXPECT_EQ(mediafermer(a), 0);
}

}  // namespace
