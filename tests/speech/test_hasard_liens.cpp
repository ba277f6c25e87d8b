// Random settings lines, anchors, link records and indexes: the settings
// command line and the link layer end on any text, in both builds, with
// records that only ever shrink the text they are taken from.
#include "appareils.h"
#include "banc.h"

#include <random>

using banc::Banc;

namespace {

using HasardLiens = Banc;

TEST_F(HasardLiens, TextesAuHasard) {
    // The smallest useful MIDI file: a 14-byte header announcing one track, then a 4-byte track
    // holding just the end-of-track event. The explicit lengths are needed because the literals
    // contain NUL bytes.
    poser("./air.mid", std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + std::string("\0\0\0\x04", 4) +
                           std::string("\0\xFF\x2F\0", 4));
    poser("./son.wav", harnais::wav8(std::string(1024, '\x80')));
    // Pieces of real syntax let the random text get past the first checks of the parsers.
    // 4294967296 is 2 to the power 32, one more than 32 bits can hold.
    static const char* const morceaux[] = {
        "\x9C", "#", "~", "!", " ", "<a href=\"", "\">", "</a>", "isel=", "imode=", "ivoix=", "iparle=",
        "ilang=", "ipos=", "iligne=", "ipage=", "chembase=", "ficlec=", "listeind=", ".exe", ".BAT", ".txt",
        ".wav", ".mid", "://", "\n", "\r", "-", "4294967296", "99999999999", "0", "7", "do", "air", "son", "x"};
    // The fixed seed repeats the same draws on each run of a build, so a failing round can be
    // found again by its number.
    std::mt19937 aleas(20261218);
    auto hasard = [&](std::size_t n) { return static_cast<std::size_t>(aleas() % n); };
    auto texte = [&](std::size_t n) {
        std::string t;
        for (std::size_t i = 0; i < n; ++i)
            t += hasard(6) == 0 ? std::string(1, static_cast<char>(hasard(256))) : morceaux[hasard(std::size(morceaux))];
        return t;
    };
    // The round number hides the fixture member essai inside the loop; helpers such as repondre
    // still reach the member.
    for (int essai = 0; essai < 300; ++essai) {
        SCOPED_TRACE(essai);
        parole = etatparole{};
        parole.profil = essai % 2 ? PROFIL_READALOUD : PROFIL_SORVANE;
        initreglages();
        // Drawn after initreglages, so that the defaults do not overwrite it.
        parole.reg.iparle = static_cast<int32_t>(hasard(4));
        std::vector<std::string> r;
        for (std::size_t i = hasard(6); i > 0; --i) r.push_back(hasard(2) ? "oui" : "non");
        repondre(r);
        interne::relirereglages();

        const int32_t resultat = executerligne(texte(hasard(12)));
        EXPECT_TRUE(resultat >= 0 && resultat <= 4);
        EXPECT_LE(parole.reg.chembase.size(), LONGUEURCHAMP);
        EXPECT_LE(parole.reg.listeind.size(), LONGUEURCHAMP);

        std::string t = texte(hasard(30)), liens = texte(hasard(4));
        const std::size_t avant = liens.size();
        const int32_t n = lirehref(t, liens);
        // A result of 0 means nothing was added to liens; otherwise it is the new total length of
        // liens, not the length added.
        EXPECT_TRUE(n == 0 ? liens.size() == avant : static_cast<std::size_t>(n) == liens.size());

        // Taking records one by one always ends.
        std::string index = texte(hasard(40)), nom;
        uint32_t debut = 0, fin = 0;
        std::string reste = index;
        // longueur holds the size left by the previous record, and starts one above the full size
        // for the first comparison. A record that took nothing away would fail the assertion
        // instead of looping forever.
        for (std::size_t longueur = reste.size() + 1; lirelien(reste, nom, debut, fin) == 1; longueur = reste.size())
            ASSERT_LT(reste.size(), longueur);
        chercherlien(texte(hasard(3)), index, nom, debut, fin);
        std::string morceau;
        reste = index;
        // The number of cuts is fixed, since couperlien is also tried with separators the text may
        // not contain, including the plain letter x.
        for (int i = 0; i < 8; ++i) couperlien(reste, "\x9C#~!x"[hasard(5)], morceau);

        const int32_t mode = static_cast<int32_t>(hasard(5));
        // The two positions span all 32 bits and come in no order, so the start may lie after the
        // end. The calls to jouermci below stay under 3000.
        jouermciindex(texte(hasard(6)), hasard(2) ? "air.mid" : "son.wav", index, static_cast<uint32_t>(aleas()),
                      static_cast<uint32_t>(aleas()), mode);
        jouermci(hasard(2) ? "air.mid" : texte(hasard(3)), static_cast<uint32_t>(aleas() % 3000),
                 static_cast<uint32_t>(aleas() % 3000), mode);
        activerlien(hasard(2) ? "!" : "?", texte(hasard(4)));
        // Closes what this round opened, so that no media carries over into the next.
        appareils::mediatoutfermer();
    }
}

}  // namespace
