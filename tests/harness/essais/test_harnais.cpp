// The harness itself: reading journal records, the run's folders.
#include "harnais.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(Harnais, ChampDUnEnregistrement) {
    struct Cas {
        const char* nom;
        std::string enregistrement;
        std::string cle;
        std::optional<std::string> valeur;
    };
    // Texts come back decoded and other values as they are written, so the number 1 is the text
    // "1". Commas and brackets inside the strings of an array do not end it, and a key spelled
    // inside a text is not a key. A broken escape keeps its characters, and an unclosed text gives
    // what was read.
    const std::vector<Cas> cas = {
        {"texte", R"({"p":"x","e":"boite","texte":"oui=suivant"})", "texte", "oui=suivant"},
        {"nombre", R"({"e":"fin","statut":1})", "statut", "1"},
        {"litteral", R"({"e":"son","attente":true,"octets":4})", "attente", "true"},
        {"tableau brut", R"({"e":"debut","args":["a,b","c]"],"t":0})", "args", R"(["a,b","c]"])"},
        {"cle absente", R"({"e":"fin"})", "statut", std::nullopt},
        {"cle dans un texte", R"({"texte":"\"statut\":3","e":"x"})", "statut", std::nullopt},
        {"echappements", R"({"texte":"a\"b\\c\nd\te"})", "texte", "a\"b\\c\nd\te"},
        {"unicode", R"({"texte":"\u00e0\u00EE\u20ac"})", "texte", "\u00e0\u00ee\u20ac"},
        {"paire de substitution", R"({"texte":"\ud83c\udfb5"})", "texte", "\U0001F3B5"},
        {"echappement tronque", R"({"texte":"\u00)", "texte", "\\u00"},
        {"echappement invalide", R"({"texte":"\uzzzz"})", "texte", "\\uzzzz"},
        {"texte non ferme", R"({"texte":"abc)", "texte", "abc"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(harnais::champ(c.enregistrement, c.cle), c.valeur);
    }
}

TEST(Harnais, DossierDeLExecution) {
    // Declared outside the block, so the path can still be checked after the results are gone.
    std::string racine;
    {
        harnais::Cas cas;
        cas.programme = "tabentry";
        cas.entree = "c d\n";
        cas.dossiercourant = "c/konet";
        auto r = harnais::executer(cas);
        racine = r.racine;
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.dossier, (fs::path(r.racine) / "c/konet").string());
        EXPECT_EQ(r.fichier("c/konet/tabentry.tab"), "c d");
        // The current folder is c/konet under the root, so both names lead to one file.
        EXPECT_EQ(r.fichier("./tabentry.tab"), "c d");
        EXPECT_EQ(r.evenements("fin").size(), 1u);
        // The copy shares the cleanup handle, so emptying r must not remove the folder yet.
        auto copie = r;
        r = harnais::Resultat{};
        EXPECT_TRUE(fs::exists(racine)) << "removed while a copy of the result lives";
        EXPECT_EQ(copie.fichier("./tabentry.tab"), "c d");
    }
    // The last holder went with the block. This expects OREILLE_GARDER to be unset, as executer
    // keeps the folder otherwise.
    EXPECT_FALSE(fs::exists(racine)) << "temporary folder left behind";
}

}  // namespace
