// The two exit paths as the device files take part in them: an immediate
// exit releases the notes still sounding and cuts the sound; a normal exit
// lets an asynchronous sound play to its end (on the virtual clock).
#include "environnement_essai.h"
#include "harnais.h"
#include "sons_essai.h"

namespace {

using harnais::champ;

class Sorties : public EnvironnementEssai {
protected:
    void SetUp() override {
        EnvironnementEssai::SetUp();
        poser(base / "courant" / "long.wav", sons::wav(std::string(3000, 'a'), 1000));
    }
    // The journal's records after the first `debut` as "e op octets t".
    std::vector<std::string> resume() const {
        std::vector<std::string> r;
        for (const auto& l : lignesjournal()) {
            std::string x = champ(l, "e").value_or("");
            for (const char* cle : {"op", "octets", "statut"})
                if (auto v = champ(l, cle)) x += " " + *v;
            r.push_back(x + " t=" + champ(l, "t").value_or(""));
        }
        return r;
    }
};

TEST_F(Sorties, ImmediateRelacheLesNotes) {
    EXPECT_EXIT(
        {
            const int32_t h = midiouvrir(0);
            midienvoyer(h, 0x643C90);
            midienvoyer(h, 0x7F4091);
            midienvoyer(h, 0x004091);
            jouerson("long.wav", false);
            quitterimmediat(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(resume(), (std::vector<std::string>{
                            "midi ouvrir t=0", "midi envoi 90 3c 64 t=0", "midi envoi 91 40 7f t=0",
                            "midi envoi 91 40 00 t=0", "son jouer 3000 t=0", "midi envoi 80 3c 00 t=0",
                            "fin 3 t=0"}));
}

TEST_F(Sorties, NormaleLaisseFinirLeSon) {
    EXPECT_EXIT(
        {
            const int32_t h = midiouvrir(0);
            midienvoyer(h, 0x643C90);
            jouerson("long.wav", false);
            attendrems(1000);
            quitterprogramme(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The sound's 3 seconds run out before the end; the MIDI output is the
    // program's to close.
    EXPECT_EQ(resume(), (std::vector<std::string>{"midi ouvrir t=0", "midi envoi 90 3c 64 t=0",
                                                  "son jouer 3000 t=0", "fin 0 t=3000"}));
}

}  // namespace
