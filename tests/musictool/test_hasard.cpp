// Random sequences of "#", "$" and "@" arguments and file names, random answers and random
// clipboard texts: sorvane always ends, with status 0, whatever it is given.
#include <gtest/gtest.h>

#include <random>

#include "outils.h"

using namespace essaisorvane;

// Each run draws its arguments, answers, clipboard and last setting from one generator, so the
// draws follow one another in a single stream. Adding or removing a draw changes every later run.
TEST(Hasard, FormesReponsesEtPressePapier) {
    // Names ending in "=" get a value appended below. The empty name yields a bare "@", and "xyz"
    // is a command that does not exist.
    static const char* const noms[] = {
        "en",  "er",  "ste", "sta", "pd",  "pm",  "pt",  "pi",   "pvl", "pvo", "ptr", "pb",  "hj",  "ht",
        "hd",  "hg",  "ha",  "hc",  "hre", "hry", "hp",  "hja",  "pat", "pac", "pam", "hrep", "xyz", "",
        "num=", "den=", "deg=", "dur=", "ins=", "oct=", "rep=", "tem=", "vol=", "ton=", "voi=", "tra=",
        "op",  "os",  "ojt", "ojp", "ojm", "oia", "oic", "oid",  "oih", "oim", "oin", "oip"};
    static const char* const fichiers[] = {"prv.tab", "x.TAB", "prv.mid", "$x.wav", "@y.wav", "Y.WAV",
                                           "prog.exe a b", "BATTERIE", "ferlanc.exe"};
    static const char* const reponses[] = {"oui", "non", "annuler"};
    const std::string alphabet = "abcdefgr<>+-*.0123456789 |otmlvih:;()[]";
    std::mt19937 aleas(20261218);
    auto hasard = [&](std::size_t n) { return static_cast<std::size_t>(aleas() % n); };
    // One character in eight is a byte from 1 to 255, so control and non-ASCII bytes occur but NUL
    // does not.
    auto texte = [&](std::size_t longueur) {
        std::string t;
        for (std::size_t i = 0; i < longueur; ++i)
            t += hasard(8) == 0 ? static_cast<char>(1 + hasard(255)) : alphabet[hasard(alphabet.size())];
        return t;
    };
    // The cast to int comes before the subtraction because an unsigned result would wrap below
    // 200. The range is -200 to 1799.
    auto nombre = [&] { return std::to_string(static_cast<int>(hasard(2000)) - 200); };

    for (int essai = 0; essai < 60; ++essai) {
        V arguments;
        const std::size_t n = 1 + hasard(5);
        for (std::size_t i = 0; i < n; ++i) {
            // Draws 4, 5 and 6 all reach default, so about three arguments in seven are "@"
            // commands.
            switch (hasard(7)) {
            case 0: arguments.push_back("#" + std::string(1, "ilmpsvx"[hasard(7)]) + nombre()); break;
            case 1: arguments.push_back("$" + std::string(1, "apmz"[hasard(4)]) + nombre()); break;
            case 2: arguments.push_back(texte(hasard(40))); break;
            case 3: arguments.push_back(fichiers[hasard(std::size(fichiers))]); break;
            default: {
                std::string nom = noms[hasard(std::size(noms))];
                // The empty name must be excluded first, since back() on an empty string is
                // undefined.
                if (!nom.empty() && nom.back() == '=') nom += hasard(4) == 0 ? texte(hasard(6)) : nombre();
                arguments.push_back("@" + nom);
            }
            }
        }
        V r;
        for (std::size_t i = hasard(40); i > 0; --i) r.push_back(reponses[hasard(3)]);
        std::optional<std::string> presse;
        // One run in four has no clipboard at all, which differs from an empty text. One text in
        // five is 2000 to 3999 characters long.
        if (hasard(4) != 0) presse = texte(hasard(5) == 0 ? 2000 + hasard(2000) : hasard(60));
        std::string trace;
        for (const auto& a : arguments) trace += "[" + a + "] ";
        const std::map<std::string, std::string> presents = {
            {"c/rq8/tirlune/prv.mid", "MThd"}, {"./Y.WAV", harnais::wav8("\x80")}, {"./x.TAB", "c d|e"}};
        auto resultat = sorvane({arguments, r, presse, presents, "32", hasard(6) == 0});
        EXPECT_EQ(resultat.statut, 0) << trace;
        // ASSERT is needed here because back() on an empty journal is undefined.
        ASSERT_FALSE(resultat.journal.empty()) << trace;
        EXPECT_EQ(harnais::champ(resultat.journal.back(), "e"), "fin") << trace;
    }
}
