// ".tab" arguments of sorvane: the file read as one tablature text and shown
// before anything else is done with the argument.
#include <gtest/gtest.h>

#include "outils.h"

using namespace essaisorvane;

TEST(FichierTab, MontreLeTexteDuFichier) {
    struct Cas {
        std::string nom, argument;
        std::map<std::string, std::string> fichiers;
        V boites;
    } cas[] = {
        {"deux lignes", "air.tab", {{"./air.tab", "c d e\nf g a\n"}}, {"0 boite extrairetab :|c d ef g a"}},
        // prv.tab is read in the current folder, not the conversions' file.
        {"prv.tab", "PRV.TAB", {{"./PRV.TAB", "o3 c\n"}, {"c/konet/prv.tab", "d\n"}},
         {"0 boite extrairetab :|o3 c"}},
        {"fichier absent", "absent.tab", {},
         {"0 boite absent.tab|impossible d'ouvrir le fichier en lecture", "0 boite extrairetab :|"}},
    };
    for (const auto& c : cas) {
        // Cancel on the box after them ends the run.
        auto r = sorvane({{c.argument}, V(c.boites.size(), "oui"), std::nullopt, c.fichiers});
        EXPECT_EQ(r.statut, 0) << c.nom;
        const V boites = lignes(r, " boite ");
        ASSERT_GE(boites.size(), c.boites.size()) << c.nom;
        EXPECT_EQ(V(boites.begin(), boites.begin() + static_cast<long>(c.boites.size())), c.boites) << c.nom;
    }
}

TEST(FichierTab, AnnulerSurLaBoiteTermine) {
    auto r = sorvane({{"air.tab", "o3 c"}, {"annuler"}, std::nullopt, {{"./air.tab", "c\n"}}});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(lignes(r, " boite "), V{"0 boite extrairetab :|c"});
    EXPECT_TRUE(notes(r).empty());
}
