// Any operand given to anaops' and fieldops' operations ends either with a
// result or with the library's error: no crash, no overrun, no endless loop.
// The request line of the three command programs is read whole or refused.
#include <random>

#include "../algebra/outils.h"
#include "anaops.h"
#include "bancessai.h"
#include "fieldops.h"
#include "linops.h"
#include "plateforme.h"

using essai::erreur;

namespace {

class RobustesseProgrammes : public essai::Algebre {
protected:
    harnais::Bancessai banc;  // a current folder without forminput

    // Runs the program on the request, the result file holding "precedent";
    // its status, its console text in `sortie`.
    int repondre(int (*programme)(), const std::string& requete, std::string& sortie) {
        initialiseralgebre();
        banc.poser("c/rq8/ent.prv", requete);
        banc.poser("c/rq8/sort.prv", "precedent");
        ::testing::internal::CaptureStdout();
        const int statut = executeralgebre(programme);
        sortie = ::testing::internal::GetCapturedStdout();
        return statut;
    }
};

TEST_F(RobustesseProgrammes, OperandesAuHasard) {
    const std::string alphabet = "xyzaAB 0123456789..++--**//(()[],,;;==:\xB4\xCC\xEB\xE6";
    std::mt19937 gen(5102);
    auto texte = [&] {
        std::string t;
        int n = std::uniform_int_distribution<int>(0, 24)(gen);
        for (int i = 0; i < n; ++i)
            t += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(gen)];
        return t;
    };
    const std::vector<std::string> tetes = {"", "2;", "3;", "2;2;", "3;3;", "1;1;", "2;3;"};
    for (int tour = 0; tour < 400; ++tour) {
        const std::string a = tetes[tour % tetes.size()] + texte(), b = texte();
        const std::string mots[] = {"module", "min", "maxabs", "odu"};
        ::testing::internal::CaptureStdout();
        auto appel = [&](const std::function<void(std::string&)>& f) {
            initialiseralgebre();
            std::string r;
            erreur([&] { f(r); });
        };
        appel([&](std::string& r) { calculerpuissance(a + "," + b, b, r); });
        appel([&](std::string& r) { calculertaylor(a, "n=" + b, r); });
        appel([&](std::string& r) {
            std::string m = a;
            calculertrace(m, b, r);
        });
        appel([&](std::string& r) { calculerdet(a, b, r); });
        appel([&](std::string& r) { transposer(a, b, r); });
        appel([&](std::string& r) { calculerliste(mots[tour % 4], a, b, r); });
        using Gestionnaire = int32_t (*)(std::string&, std::string&, const std::string&, std::string&);
        for (Gestionnaire g : {calculergrad, calculerdelta, calculerdeltavect, calculergradvect, calculerdiv,
                               calculerdivtenseur, calculerrot})
            appel([&](std::string& r) {
                std::string commande = "x", e = a;
                g(commande, e, b, r);
            });
        appel([&](std::string& r) {
            std::string s;
            appliquercomposantes("\xEBx", a, b, r, s);
        });
        ::testing::internal::GetCapturedStdout();
    }
    SUCCEED();
}

TEST_F(RobustesseProgrammes, LigneDeRequeteEntiereOuRefusee) {
    // A request line of 255 characters is answered; one character more and
    // it is refused with its French line and status 1, the previous result
    // kept; a CR alone ends the line, what follows it is not read.
    const std::string refus = "erreur : la requ\x88te de \\rq8\\ent.prv d\x82passe 255 caract\x8Ares\n";
    auto remplir = [](const std::string& debut, const std::string& fin, std::size_t taille) {
        std::string milieu;
        while (debut.size() + milieu.size() + fin.size() + 2 <= taille) milieu += "a+";
        if (debut.size() + milieu.size() + fin.size() < taille) milieu += "a";
        return debut + milieu + fin;
    };
    struct Cas {
        int (*programme)();
        std::string debut, fin;  // the request is debut, "a+a+...", fin
    };
    const std::vector<Cas> cas = {
        {executerlinops, "prodscal:", "b:1;x,"},
        {executeranaops, "p:", "b,2"},
        {executerfieldops, "grad:", "b"},
    };
    for (const auto& c : cas) {
        for (std::size_t taille : {255u, 256u, 300u}) {
            const std::string requete = remplir(c.debut, c.fin, taille);
            ASSERT_EQ(requete.size(), taille);
            for (const std::string fin : {"", "\n", "\r\n", "\rsecond:ligne"}) {
                std::string sortie;
                const int statut = repondre(c.programme, requete + fin, sortie);
                const std::string resultat = banc.lire("c/rq8/sort.prv");
                SCOPED_TRACE(c.debut + " " + std::to_string(taille) + " " + essai::montrer(fin));
                if (taille > 255) {
                    EXPECT_EQ(statut, 1);
                    EXPECT_EQ(sortie, versutf8(refus, 437));
                    EXPECT_EQ(resultat, "precedent");
                } else {
                    EXPECT_EQ(statut, 0) << sortie;
                    EXPECT_NE(resultat, "precedent");
                    EXPECT_EQ(resultat.find("second"), std::string::npos);
                }
            }
        }
    }
}

TEST_F(RobustesseProgrammes, RequeteAvecNulRefusee) {
    // A NUL byte anywhere in the request line, its first or last character
    // included, refuses it whole; after the line end it is not read.
    const std::string refus = "erreur : la requ\x88te de \\rq8\\ent.prv contient le caract\x8Are de code 0\n";
    struct Cas {
        int (*programme)();
        std::string requete;
    };
    const std::vector<Cas> cas = {
        {executerlinops, "scal:2;a,b:2;c,d"},
        {executeranaops, "p:x+y,3"},
        {executerfieldops, "div:3;x2,y,z"},
    };
    for (const auto& c : cas) {
        for (std::size_t k = 0; k <= c.requete.size(); ++k) {
            for (const std::string fin : {"", "\n", "\r\n"}) {
                std::string requete = c.requete;
                requete.insert(k, 1, '\0');
                std::string sortie;
                const int statut = repondre(c.programme, requete + fin, sortie);
                SCOPED_TRACE(c.requete + " " + std::to_string(k) + " " + essai::montrer(fin));
                EXPECT_EQ(statut, 1);
                EXPECT_EQ(sortie, versutf8(refus, 437));
                EXPECT_EQ(banc.lire("c/rq8/sort.prv"), "precedent");
            }
        }
        std::string sortie;
        EXPECT_EQ(repondre(c.programme, c.requete + "\n" + std::string(1, '\0'), sortie), 0) << c.requete;
    }
}

}  // namespace
