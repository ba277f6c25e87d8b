// MIDI output: the test devices, the journal of opens, sends and closes, the
// lost and refused messages, the release of sounding notes at an immediate
// exit, and the sequencer backend without a sequencer device.
#include "appareils.h"
#include "environnement_essai.h"
#include "harnais.h"

namespace {

using harnais::champ;

class Midi : public EnvironnementEssai {
protected:
    // The "midi" records of the journal as "op octets" (or "op resultat").
    std::vector<std::string> midi() const {
        std::vector<std::string> r;
        for (const auto& l : lignesjournal()) {
            if (champ(l, "e") != "midi") continue;
            const std::string op = champ(l, "op").value_or("?");
            if (auto o = champ(l, "octets"))
                r.push_back(op + " " + *o);
            else
                r.push_back(op + " " + champ(l, "resultat").value_or("?"));
        }
        return r;
    }
};

TEST_F(Midi, AppareilsDeLEnvironnement) {
    struct Cas { const char* valeur; std::vector<int32_t> polyphonies; };
    const std::vector<Cas> cas = {
        {nullptr, {32}}, {"", {}}, {"32", {32}}, {"32,0", {32, 0}}, {"16,,8", {16, 0, 8}},
        {"x", {0}}, {"99999999999", {0x7FFFFFFF}},
    };
    for (const auto& c : cas) {
        if (c.valeur)
            setenv("OREILLE_MIDI", c.valeur, 1);
        else
            unsetenv("OREILLE_MIDI");
        interne::relirereglages();
        EXPECT_EQ(midinombre(), c.polyphonies.size()) << (c.valeur ? c.valeur : "(unset)");
        for (uint32_t id = 0; id < c.polyphonies.size(); ++id)
            EXPECT_EQ(midipolyphonie(id), c.polyphonies[id]) << c.valeur << " " << id;
        EXPECT_EQ(midipolyphonie(static_cast<uint32_t>(c.polyphonies.size())), 0);
        EXPECT_EQ(midipolyphonie(0xFFFFFFFF), 0);
    }
    unsetenv("OREILLE_MIDI");
}

TEST_F(Midi, OuvrirEnvoyerFermer) {
    setenv("OREILLE_MIDI", "32,0", 1);
    interne::relirereglages();
    EXPECT_EQ(midiouvrir(2), -1);
    const int32_t h = midiouvrir(1);  // a device without polyphony still opens
    ASSERT_GE(h, 0);
    const int32_t h2 = midiouvrir(0);
    ASSERT_GE(h2, 0);
    EXPECT_NE(h, h2);
    midienvoyer(h, 0x7F2491);          // note on, channel 2
    midienvoyer(h, 0x0005C3);          // program change: one data byte
    midienvoyer(h, 0xAB7F3C80);        // the top byte is no part of the message
    midienvoyer(h, 0x7F8090);          // pitch above 127
    midienvoyer(h, 0x80C0 | 0x050000); // program above 127; the unused byte does not matter
    midienvoyer(h, 0x007F40);          // a data byte as status
    midienvoyer(h, 0x0000F0);          // sysex cannot be a short message
    midienvoyer(h, 0x0000F8);          // clock: status alone
    midifermer(h);
    midienvoyer(h, 0x7F3C90);          // closed: lost
    midienvoyer(-1, 0x7F3C90);         // never opened: lost
    midifermer(h);                     // closing twice does nothing more
    EXPECT_EQ(midi(), (std::vector<std::string>{
                          "ouvrir 2", "ouvrir 0", "ouvrir 0", "envoi 91 24 7f", "envoi c3 05",
                          "envoi 80 3c 7f", "refus 90 80 7f", "refus c0 80", "refus 40 7f 00",
                          "refus f0 00 00", "envoi f8", "fermer 0", "perdu 90 3c 7f",
                          "perdu 90 3c 7f", "fermer 5"}));
    const auto l = lignesjournal();
    EXPECT_EQ(champ(l[0], "id"), "2");
    EXPECT_EQ(champ(l[0], "poignee"), "-1");
    EXPECT_EQ(champ(l[1], "id"), "1");
    EXPECT_EQ(champ(l[1], "poignee"), std::to_string(h));
    midifermer(h2);
    unsetenv("OREILLE_MIDI");
}

TEST_F(Midi, NotesRelacheesALaSortieImmediate) {
    const int32_t h = midiouvrir(0);
    const int32_t autre = midiouvrir(0);
    ASSERT_GE(h, 0);
    midienvoyer(h, 0x643C90);      // sounds
    midienvoyer(h, 0x64409F);      // sounds, channel 16
    midienvoyer(h, 0x643E90);      // released by a note on at velocity 0 below
    midienvoyer(h, 0x003E90);
    midienvoyer(h, 0x644190);      // released by a note off
    midienvoyer(h, 0x004180);
    midienvoyer(autre, 0x643091);  // sounds on the other handle
    midienvoyer(autre, 0x643191);
    const int32_t fermee = midiouvrir(0);
    midienvoyer(fermee, 0x643291);  // a closed handle keeps nothing to release
    midifermer(fermee);
    const std::size_t avant = midi().size();
    interne::midifinimmediate();
    auto r = midi();
    r.erase(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(avant));
    EXPECT_EQ(r, (std::vector<std::string>{"envoi 80 3c 00", "envoi 8f 40 00", "envoi 81 30 00",
                                          "envoi 81 31 00"}));
    // Nothing sounds any more: a second call sends nothing.
    interne::midifinimmediate();
    EXPECT_EQ(midi().size(), avant + 4);
    midifermer(h);
    midifermer(autre);
}

TEST_F(Midi, TextesDErreur) {
    EXPECT_EQ(miditexteerreur(5), "invalid handle");
    for (uint32_t code : {0u, 1u, 2u, 6u, 64u, 1000u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(miditexteerreur(code).empty());
        EXPECT_LE(miditexteerreur(code).size(), 512u);
    }
}

class MidiSequenceur : public EnvironnementEssai {
protected:
    void SetUp() override {
        EnvironnementEssai::SetUp();
        unsetenv("OREILLE_MODE");
        interne::relirereglages();
        ancienchemin = appareils::cheminseq();
        appareils::definircheminseq((base / "snd" / "seq").string());
    }
    void TearDown() override {
        appareils::definircheminseq(ancienchemin);
        EnvironnementEssai::TearDown();
    }
    std::string ancienchemin;
};

TEST_F(MidiSequenceur, SansSequenceurAucunAppareil) {
    ASSERT_FALSE(modeessai());
    EXPECT_EQ(midinombre(), 0u);
    EXPECT_EQ(midipolyphonie(0), 0);
    EXPECT_EQ(midiouvrir(0), -1);
    midienvoyer(-1, 0x7F3C90);
    midifermer(-1);
    interne::midifinimmediate();
    const auto l = lignesjournal();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(champ(l[0], "op"), "ouvrir");
    EXPECT_EQ(champ(l[0], "resultat"), "2");
    EXPECT_EQ(champ(l[1], "op"), "perdu");
    EXPECT_EQ(champ(l[2], "op"), "fermer");
}

}  // namespace
