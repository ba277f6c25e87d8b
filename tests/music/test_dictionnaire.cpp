// The dictionary look-up and the translation of the bracketed words of a
// tablature.
#include <gtest/gtest.h>

#include <random>

#include "banc.h"

using banc::Banc;
using V = std::vector<std::string>;

namespace {

const char* const dic = "\\konet\\mididyna.dic";

const std::string lignes = "[do]ut\n[re]r\xe9\nvoir [mi]suite de ligne\n[do]autre\n[fa]fin sans retour";

struct Traduction {
    std::string texte, cles, traductions;
};

Traduction traduire(const std::string& texte) {
    Traduction t{texte, "ancien", "ancien"};
    EXPECT_EQ(traduiretab(t.texte, t.cles, t.traductions, dic), 0);
    return t;
}

}  // namespace

TEST(Traduiretab, GroupesClesEtTraductions) {
    struct Cas {
        std::string texte;
        Traduction attendu;
    } cas[] = {
        {"c d [do re] e", {"c d  e", "[do][re]", "(ut\n)(r\xe9\n)"}},
        {"{do}", {"", "{do}", "ut\n"}},
        {"[]", {"", "", ""}},
        {"[ do ]", {"", "[do]", "(ut\n)"}},
        {"c d e", {"c d e", "", ""}},
        // The rest of the line after the key; the first line that holds it.
        {"[mi]", {"", "[mi]", "(suite de ligne\n)"}},
        {"[fa]", {"", "[fa]", "(fin sans retour)"}},
        // Either closer closes either opener; the end of the text closes too.
        {"a{do re]b[mi}c", {"abc", "{do}{re}[mi]", "ut\nr\xe9\n(suite de ligne\n)"}},
        {"x [sol do", {"x ", "[sol][do]", "(ut\n)"}},
        // Keys match with their case; an opener inside a group is a character.
        {"[DO] [do[re]", {" ", "[DO][do[re]", ""}},
        {"] c", {"] c", "", ""}},
    };
    Banc b;
    b.fichier("c/konet/mididyna.dic", lignes);
    for (const auto& c : cas) {
        const Traduction t = traduire(c.texte);
        EXPECT_EQ(t.texte, c.attendu.texte) << c.texte;
        EXPECT_EQ(t.cles, c.attendu.cles) << c.texte;
        EXPECT_EQ(t.traductions, c.attendu.traductions) << c.texte;
    }
    EXPECT_TRUE(b.resume().empty());
}

TEST(Chercherdic, LignesCrLfEtLignesLongues) {
    Banc b;
    // Line ends written CR LF are read as LF.
    b.fichier("c/konet/mididyna.dic", "[do]ut\r\n[re]r\xe9\r\n");
    std::string r = "ancien";
    EXPECT_EQ(chercherdic("[re]", r, dic), 3);
    EXPECT_EQ(r, "r\xe9\n");
    EXPECT_EQ(chercherdic("[mi]", r, dic), 0);
    EXPECT_EQ(r, "");
    // A key beyond any cut of a long line is found, with the line's whole rest.
    const std::string long_(3000, 'x');
    b.fichier("c/konet/mididyna.dic", "[la]court\n" + long_.substr(0, 2045) + "[si]" + long_ + "\n[si]non\n");
    EXPECT_EQ(chercherdic("[si]", r, dic), 3001);
    EXPECT_EQ(r, long_ + "\n");
    EXPECT_TRUE(b.resume().empty());
}

TEST(Chercherdic, BorneCompteeSurLeDisque) {
    // The bound is 1 MiB of the file as it lies on disk, whatever its line
    // ends: a CR LF dictionary whose LF form would fit is still too large.
    const std::size_t mio = std::size_t{1} << 20;
    auto dictionnaire = [](std::size_t taille, const std::string& fin) {
        std::string d = "[do]ut" + fin;
        const std::string ligne = std::string(62, 'x') + fin;
        while (d.size() + ligne.size() <= taille) d += ligne;
        return d + std::string(taille - d.size(), 'y');
    };
    struct Cas {
        std::string nom;
        std::string contenu;
        bool lu;
    };
    const std::vector<Cas> table = {
        {"LF, 1 MiB", dictionnaire(mio, "\n"), true},
        {"CR LF, 1 MiB", dictionnaire(mio, "\r\n"), true},
        {"LF, 1 MiB + 1", dictionnaire(mio + 1, "\n"), false},
        {"CR LF, 1 MiB + 1", dictionnaire(mio + 1, "\r\n"), false},
        {"CR LF, 1 MiB + 64 Kio", dictionnaire(mio + (mio >> 4), "\r\n"), false},
    };
    for (const Cas& c : table) {
        Banc b({"oui"});
        b.fichier("c/konet/mididyna.dic", c.contenu);
        std::string r;
        EXPECT_EQ(chercherdic("[do]", r, dic), c.lu ? 3 : 0) << c.nom;
        EXPECT_EQ(r, c.lu ? "ut\n" : "") << c.nom;
        EXPECT_EQ(b.resume().empty(), c.lu) << c.nom;
    }
}

TEST(Traduiretab, DictionnaireAbsentUneBoiteParMot) {
    Banc b({"oui", "non"});
    const Traduction t = traduire("c [do re] d");
    EXPECT_EQ(t.texte, "c  d");
    EXPECT_EQ(t.cles, "[do][re]");
    EXPECT_EQ(t.traductions, "");
    EXPECT_EQ(b.resume(), (V{"0 boite dictionnaire nontrouvé|\\konet\\mididyna.dic",
                             "0 boite dictionnaire nontrouvé|\\konet\\mididyna.dic"}));
}

TEST(Traduiretab, DictionnairesEtTextesAuHasard) {
    Banc b;
    std::mt19937 gen(2107);
    auto hasard = [&](uint32_t n) { return static_cast<uint32_t>(gen() % n); };
    const std::string alphabet = "[]{} \r\nabdo";
    auto texte = [&](uint32_t longueur) {
        std::string t;
        for (uint32_t i = hasard(longueur); i > 0; --i)
            t += hasard(8) == 0 ? static_cast<char>(hasard(256)) : alphabet[hasard(alphabet.size())];
        return t;
    };
    for (int tour = 0; tour < 300; ++tour) {
        b.fichier("c/konet/mididyna.dic", texte(400));
        Traduction t = traduire(texte(200));
        // No opener is left in the text; every key is bracketed.
        EXPECT_EQ(t.texte.find_first_of("[{"), std::string::npos) << t.texte;
        if (!t.cles.empty()) {
            EXPECT_TRUE(t.cles.back() == ']' || t.cles.back() == '}') << t.cles;
        }
    }
}
