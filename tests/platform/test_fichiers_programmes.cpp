// Every program, end to end, with a FIFO, a link to /dev/zero or a huge
// sparse file in place of a file that it reads or writes: the run ends
// quickly, as it does when the name is a folder (a file that cannot be
// opened), and the cannot-open path shows. And every program that writes, on
// a full disk: the old file is kept whole and the failure is said.
#include "../algebraprograms/forminput.h"
#include "bancessai.h"
#include "harnais.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using harnais::Special;
using V = std::vector<std::string>;

struct Entree {
    std::string nom;
    harnais::Cas cas;
    std::string fichier;      // the name replaced, as harnais::Cas names files
    std::string signe;        // a text of the journal or the error stream that shows the failure
    std::uint64_t gros = 0;   // above 0: also a sparse file of that many bytes
};

std::string tout(const harnais::Resultat& r) {
    std::string s = r.erreurs;
    for (const auto& l : r.journal) s += l + "\n";
    return s;
}

// Runs the case with the file replaced by `s`; a run that hangs is killed
// after 10 seconds, one that grows past 256 MiB fails.
harnais::Resultat courir(const Entree& e, const Special& s) {
    harnais::Cas c = e.cas;
    c.fichiers.erase(e.fichier);
    c.speciaux[e.fichier] = s;
    c.delaisecondes = 10;
    c.limitememoire = std::size_t{256} << 20;
    return harnais::executer(c);
}

void verifier(const std::vector<Entree>& table) {
    for (const Entree& e : table) {
        const auto reference = courir(e, {Special::DOSSIER, "", 0});
        ASSERT_FALSE(reference.journal.empty()) << e.nom;
        EXPECT_EQ(harnais::champ(reference.journal.back(), "e"), "fin") << e.nom;
        EXPECT_NE(tout(reference).find(e.signe), std::string::npos) << e.nom << "\n" << tout(reference);
        std::vector<std::pair<std::string, Special>> genres = {
            {"tube", {Special::TUBE, "", 0}},
            {"/dev/zero", {Special::LIEN, "/dev/zero", 0}},
        };
        if (e.gros > 0) genres.push_back({"creux", {Special::CREUX, "", e.gros}});
        for (const auto& [genre, special] : genres) {
            const auto r = courir(e, special);
            EXPECT_EQ(r.statut, reference.statut) << e.nom << " " << genre;
            EXPECT_EQ(r.sortie, reference.sortie) << e.nom << " " << genre;
            EXPECT_EQ(r.erreurs, reference.erreurs) << e.nom << " " << genre;
            EXPECT_EQ(r.journal, reference.journal) << e.nom << " " << genre;
        }
    }
}

// A program that writes `fichier`, run on a full disk with the file holding
// `ancien`: the file keeps it, `signe` shows and the status is `statut`.
struct Plein {
    std::string nom;
    harnais::Cas cas;
    std::string fichier;
    std::string ancien;
    std::string signe;
    int statut;
};

void verifierplein(const std::vector<Plein>& table) {
    for (const Plein& e : table) {
        harnais::Cas c = e.cas;
        c.fichiers[e.fichier] = e.ancien;
        c.disqueplein = true;
        c.delaisecondes = 10;
        const auto r = harnais::executer(c);
        ASSERT_FALSE(r.journal.empty()) << e.nom;
        EXPECT_EQ(harnais::champ(r.journal.back(), "e"), "fin") << e.nom;
        EXPECT_EQ(r.statut, e.statut) << e.nom;
        EXPECT_EQ(r.fichier(e.fichier), e.ancien) << e.nom;
        EXPECT_NE(tout(r).find(e.signe), std::string::npos) << e.nom << "\n" << tout(r);
    }
}

harnais::Cas programme(const std::string& nom, V arguments, V reponses,
                       std::map<std::string, std::string> fichiers, std::string entree = "") {
    harnais::Cas c;
    c.programme = nom;
    c.arguments = std::move(arguments);
    c.reponses = std::move(reponses);
    c.fichiers = std::move(fichiers);
    c.entree = std::move(entree);
    return c;
}

std::string son(unsigned char octet) { return harnais::wav8(std::string(100, static_cast<char>(octet))); }

// readaloud in the character mode: a one-unit bank, a document "C", the
// character's voice file and the reader's words.
harnais::Cas lecteur(const std::string& reglages) {
    return programme("readaloud", {}, {"oui", "oui", "oui"},
                     {{"./kitdyna.ini", reglages},
                      {"./kitpho.wav", son(0x21)},
                      {"./kitpho.ind", "un.wav144\r\n"},
                      {"./listecha.prv", "a"},
                      {"./listecod.prv", "b"},
                      {"./lisez.txt", "C\r\n"},
                      {"c/rq8/bralune/67.wav", son(0x43)},
                      {"c/rq8/wav/fin.wav", son(0x34)}});
}

TEST(FichiersSpeciaux, Readaloud) {
    const std::string lire = "impossible d'ouvrir en lecture";
    const std::string carac = "imode=5\r\n";
    const std::vector<Entree> table = {
        {"reglages", lecteur(carac), "./kitdyna.ini", lire},
        {"echantillons", lecteur(carac), "./kitpho.wav", "impossible de charger la banque sonore"},
        {"index", lecteur(carac), "./kitpho.ind", "impossible de charger la banque sonore"},
        {"liste des caracteres", lecteur(carac), "./listecha.prv", "\"fin\""},
        {"liste des codes", lecteur(carac), "./listecod.prv", "\"fin\""},
        {"voix", lecteur(carac), "c/rq8/bralune/67.wav", "bralune\\\\67.wav"},
        {"document", lecteur(carac), "./lisez.txt", lire},
        {"enregistrement", lecteur(carac + "iparle=2\r\n"), "c/rq8/prv.wav", "impossible d'ouvrir en ecriture"},
        {"index d'enregistrement", lecteur(carac + "iparle=2\r\n"), "c/rq8/prv.ind", "\"fin\""},
    };
    verifier(table);
}

TEST(FichiersSpeciaux, IndexDeBanqueTropLong) {
    // An index longer than any that the tables can hold is too large: its
    // whole lines before the cut still give their units, and nothing says
    // that the bank cannot be loaded. A huge sparse index is never read whole.
    const std::string unite = harnais::fnv1a(std::string(100, '\x21'));
    struct Cas {
        std::string nom;
        std::optional<std::string> index;  // none: a sparse file of 1 GiB
        bool entendu;
    };
    const std::vector<Cas> table = {
        {"lignes puis trop", "un.wav144\r\n" + std::string(200000, 'x'), true},
        {"creux", std::nullopt, false},
    };
    for (const Cas& t : table) {
        auto c = programme("readaloud", {}, {"oui", "oui"},
                           {{"./kitdyna.ini", "ivoix=40\r\n"}, {"./kitpho.wav", son(0x21)}, {"./lisez.txt", "un\r\n"}});
        if (t.index)
            c.fichiers["./kitpho.ind"] = *t.index;
        else
            c.speciaux["./kitpho.ind"] = {Special::CREUX, "", std::uint64_t{1} << 30};
        c.delaisecondes = 10;
        c.limitememoire = std::size_t{256} << 20;
        const auto r = harnais::executer(c);
        ASSERT_FALSE(r.journal.empty()) << t.nom;
        EXPECT_EQ(harnais::champ(r.journal.back(), "e"), "fin") << t.nom;
        EXPECT_EQ(tout(r).find("impossible de charger la banque sonore"), std::string::npos) << t.nom;
        bool entendu = false;
        for (const auto& e : r.evenements("son")) entendu = entendu || harnais::champ(e, "fnv") == unite;
        EXPECT_EQ(entendu, t.entendu) << t.nom;
    }
}

harnais::Cas sorvane(V arguments, std::map<std::string, std::string> fichiers = {},
                     std::optional<std::string> pressepapiers = std::nullopt, V reponses = V(30, "non")) {
    fichiers.emplace("c/konet/edition.wav", son(0x80));
    auto c = programme("sorvane", std::move(arguments), std::move(reponses), std::move(fichiers));
    c.pressepapiers = std::move(pressepapiers);
    return c;
}

TEST(FichiersSpeciaux, Sorvane) {
    const std::string lire = "impossible d'ouvrir en lecture";
    const std::string introuvable = "\"resultat\":275";
    const std::uint64_t mio = 1u << 20;
    const std::string abc = "X:1\nK:C\ncde|\n";
    const std::vector<Entree> table = {
        {"tablature", sorvane({"song.tab"}), "./song.tab", "impossible d'ouvrir le fichier en lecture"},
        {"wav", sorvane({"tube.wav"}), "./tube.wav", introuvable, 256 * mio + 1},
        {"midi", sorvane({"z.mid"}), "./z.mid", "erreur mcimidi", 16 * mio + 1},
        {"son", sorvane({"$cloche.wav"}), "c/rq8/wav/cloche.wav", "\"op\":\"echec\"", 256 * mio + 1},
        {"confirmation", sorvane({"@op"}), "c/konet/edition.wav", "\"op\":\"echec\""},
        {"abc", sorvane({"x.abc"}), "./x.abc", "x.abc", 16 * mio + 1},
        {"tablature de l'abc", sorvane({"x.abc"}, {{"./x.abc", abc}}), "c/konet/prv.tab", "c:\\\\konet\\\\prv.tab"},
        {"midiinit.dev", sorvane({"@op"}, {{"c/konet/midiinit.dev", "0"}}), "c/konet/midiinit.dev", lire},
        {"prv.tab", sorvane({"@ojt"}, {{"c/konet/prv.tab", "c d e"}}), "c/konet/prv.tab", lire},
        {"prvinfo.tab lu", sorvane({"@hp"}, {{"c/konet/prvinfo.tab", "do"}}), "c/konet/prvinfo.tab", lire},
        {"prvinfo.tab ecrit", sorvane({"@hg"}), "c/konet/prvinfo.tab", "\"fin\""},
        {"mididyna.ini", sorvane({"@pm"}, {{"c/konet/mididyna.ini", "tempo=90\n"}}), "c/konet/mididyna.ini", lire},
        {"prv.tab ecrit", sorvane({"@ojp"}, {}, "c d"), "c/konet/prv.tab", "\"fin\""},
        {"dictionnaire",
         sorvane({"@ojp", "@oih"}, {{"c/konet/mididyna.dic", "[do]ut\n"}, {"c/konet/midiinit.dev", "0"}},
                 "c [do] d", {"non", "non", "oui", "non", "non"}),
         "c/konet/mididyna.dic", "dictionnaire nontrouv\xc3\xa9", mio + 1},
    };
    verifier(table);
}

TEST(FichiersSpeciaux, TablatureTropGrande) {
    // The extraction refuses a tablature file of more than 1 MiB; the file
    // dispatcher still offers its first block, as for any long file.
    auto c = sorvane({"song.tab"});
    c.speciaux["./song.tab"] = {Special::CREUX, "", (std::uint64_t{1} << 20) + 1};
    c.delaisecondes = 10;
    const auto r = harnais::executer(c);
    const auto boites = r.evenements("boite");
    ASSERT_GE(boites.size(), 2u);
    EXPECT_EQ(harnais::champ(boites[0], "titre"), "impossible d'ouvrir le fichier en lecture");
    EXPECT_EQ(harnais::champ(boites[0], "texte"), "song.tab");
    EXPECT_EQ(harnais::champ(r.journal.back(), "e"), "fin");
}

TEST(FichiersSpeciaux, FormcalcInvitesEtAlgebre) {
    const std::string t = "c/rq8/tirlune/";
    auto formcalc = [&](const std::string& commande) {
        return programme("formcalc", {}, V(10, "oui"),
                         {{t + "phrnom.prv", commande},
                          {t + "exprentry.prv", "x^2+y"},
                          {t + "varentry.prv", "x"},
                          {t + "subentry.prv", "x=a+b"}});
    };
    const std::string requete = "scal:3;1,2,3:3;1,1,1";
    const std::string lire = "impossible de lire c:\\\\rq8\\\\tirlune\\\\";
    const std::vector<Entree> table = {
        {"formcalc commande", formcalc("deriver"), t + "phrnom.prv", lire + "phrnom.prv"},
        {"formcalc expression", formcalc("calculer"), t + "exprentry.prv", lire + "exprentry.prv", 1u << 30},
        {"formcalc variable", formcalc("deriver"), t + "varentry.prv", lire + "varentry.prv"},
        {"formcalc substitution", formcalc("substituer"), t + "subentry.prv", lire + "subentry.prv"},
        {"formcalc resultat", formcalc("deriver"), t + "phrresu.prv", "impossible d'ouvrir c:"},
        {"saisir commande", programme("saisir", {}, {}, {{t + "phrnom.prv", "saisir"}}, "x+1\n"),
         t + "phrnom.prv", "\"fin\""},
        {"exprentry", programme("exprentry", {}, {}, {}, "x+1\n"), "./exprentry.prv",
         "impossible d'ouvrir exprentry.prv"},
        {"tabentry", programme("tabentry", {}, {}, {}, "c d e\n"), "./tabentry.tab",
         "impossible d'ouvrir tabentry.tab"},
        {"linops requete", programme("linops", {}, {}, {{"c/rq8/ent.prv", requete}}), "c/rq8/ent.prv",
         "impossible d'ouvrir"},
        {"linops resultat", programme("linops", {}, {}, {{"c/rq8/ent.prv", requete}}), "c/rq8/sort.prv",
         "impossible d'ouvrir"},
        {"macrohelp", programme("macrohelp", {}, {}, {{"c/rq8/macro.prv", "?grad"}}), "c/rq8/macro.prv",
         "impossible d'ouvrir"},
    };
    verifier(table);
}

TEST(DisquePlein, Parole) {
    // The recordings of the speech engine, in readaloud and in sorvane, and
    // the phoneme generator's request: the first file that cannot be written
    // shows its box, and no file of the recording is replaced after it.
    const std::string ecrire = "impossible d'\xc3\xa9" "crire";
    const std::string carac = "imode=5\r\n";
    auto parler = [](V arguments) { return sorvane(std::move(arguments), {}, std::nullopt, V(30, "oui")); };
    const std::vector<Plein> table = {
        {"readaloud texte", lecteur(carac + "iparle=2\r\n"), "c/rq8/prv.txt", "ancien", ecrire, 0},
        {"readaloud son", lecteur(carac + "iparle=2\r\n"), "c/rq8/prv.wav", son(0x55), ecrire, 0},
        {"readaloud index", lecteur(carac + "iparle=2\r\n"), "c/rq8/prv.ind", "imode=5$C#0~56", ecrire, 0},
        {"readaloud page et ligne", lecteur(carac + "iparle=3\r\n"), "./prv1_1.wav", son(0x55), ecrire, 0},
        {"sorvane texte", parler({"#m1", "bon"}), "c/rq8/prv.txt", "ancien", ecrire, 0},
        {"sorvane son", parler({"#m1", "bon"}), "c/rq8/prv.wav", son(0x55), ecrire, 0},
        {"sorvane index", parler({"#m1", "bon"}), "c/rq8/prv.ind", "imode=0", ecrire, 0},
        {"sorvane generateur", parler({"#m1", "bon"}), "./phr.prv", "ancien", ecrire, 0},
    };
    verifierplein(table);
}

TEST(DisquePlein, FormcalcInvitesEtAlgebre) {
    const std::string requete = "scal:3;1,2,3:3;1,1,1";
    const std::string t = "c/rq8/tirlune/";
    auto formcalc = [&](const std::string& commande) {
        return programme("formcalc", {}, {},
                         {{t + "phrnom.prv", commande},
                          {t + "exprentry.prv", "x*x+y"},
                          {t + "varentry.prv", "x"},
                          {t + "subentry.prv", "x=a+b"},
                          {t + "phrresu.prv", "+ancien"}});
    };
    const std::string ecrire = "impossible d'\xc3\xa9" "crire";
    const std::string tirlune = " c:\\\\rq8\\\\tirlune\\\\";
    // fieldops finds forminput in a folder of the search path, and its
    // request for it cannot be written either.
    harnais::Dossiertemporaire derivees("oreille-forminput");
    essai::poserforminput(derivees.chemin / "rq8/tirlune/forminput");
    auto fieldops = programme("fieldops", {}, {}, {{"c/rq8/ent.prv", "grad:x*y:x=2"}});
    const char* path = std::getenv("PATH");
    fieldops.environnement["PATH"] = derivees.chemin.string() + ":" + (path ? path : "/usr/bin:/bin");
    const std::string resultat = "impossible d'\xC3\xA9" "crire \\rq8\\sort.prv\n";
    auto algebre = [](const std::string& nom, const std::string& requete) {
        return programme(nom, {}, {}, {{"c/rq8/ent.prv", requete}});
    };
    const std::vector<Plein> table = {
        {"tabentry", programme("tabentry", {}, {}, {}, "c d e\n"), "./tabentry.tab", "f g", ecrire, 1},
        {"exprentry", programme("exprentry", {}, {}, {}, "x+1\n"), "./exprentry.prv", "y", ecrire, 1},
        {"varentry", programme("varentry", {}, {}, {}, "x\n"), "./varentry.prv", "y", ecrire, 1},
        {"subentry", programme("subentry", {}, {}, {}, "x=a+b\n"), t + "subentry.prv", "y=c", ecrire, 1},
        {"saisir formule", programme("saisir", {}, {}, {{t + "phrnom.prv", "saisir"}}, "x+1\n"),
         t + "exprentry.prv", "y", ecrire, 1},
        {"saisir substitution", programme("saisir", {}, {}, {{t + "phrnom.prv", "substituer"}}, "x=a+b\n"),
         t + "subentry.prv", "y=c", ecrire, 1},
        {"linops resultat", algebre("linops", requete), "c/rq8/sort.prv", "+1", resultat, 1},
        {"anaops resultat", algebre("anaops", "det:2;2;a,b,c,d"), "c/rq8/sort.prv", "+1", resultat, 1},
        {"anaops liste", algebre("anaops", "module:3,4"), "c/rq8/sort.prv", "+1", resultat, 1},
        {"fieldops resultat", algebre("fieldops", "div:3;x2,y,z"), "c/rq8/sort.prv", "+1", resultat, 1},
        {"fieldops demande", fieldops, "c/rq8/phr.prv", "\xEBx[+xy]:y=1", "impossible d'\xC3\xA9" "crire \\rq8\\phr.prv", 1},
        {"formcalc deriver", formcalc("deriver"), t + "phrresu.prv", "+ancien", ecrire + tirlune + "phrresu.prv", 1},
        {"formcalc substituer", formcalc("substituer"), t + "phrresu.prv", "+ancien",
         ecrire + tirlune + "phrresu.prv", 1},
        {"formcalc simplifier", formcalc("simplifier"), t + "phrresu.prv", "+ancien",
         ecrire + tirlune + "phrresu.prv", 1},
        {"formcalc differencier", formcalc("differencier"), t + "phrresu.prv", "+ancien",
         ecrire + tirlune + "phrresu.prv", 1},
        {"formcalc calculer", formcalc("calculer"), t + "phrresu.prv", "+ancien", ecrire + tirlune + "phrresu.prv", 1},
        {"formcalc effectuer", formcalc("effectuer"), t + "phrresu.prv", "+ancien",
         ecrire + tirlune + "phrresu.prv", 1},
        // "integrer" writes the new expression, then the answer: neither changes.
        {"formcalc integrer expression", formcalc("integrer"), t + "exprentry.prv", "x*x+y",
         ecrire + tirlune + "exprentry.prv", 1},
        {"formcalc integrer resultat", formcalc("integrer"), t + "phrresu.prv", "+ancien",
         ecrire + tirlune + "exprentry.prv", 1},
    };
    verifierplein(table);
}

// sorvane's "!" form writes the ABC of a line or of a file into prv.abc and
// touches the current tablature prv.tab in no case.
TEST(DisquePlein, SorvaneFormeExclamation) {
    const std::string abc = "X:1\nK:C\nc|\n", tab = "o3 c e g";
    const std::string signe = "impossible d'\xc3\xa9" "crire le fichier";
    const auto sorvane = [&](V arguments) {
        return programme("sorvane", std::move(arguments), V(40, "oui"),
                         {{"c/rq8/tirlune/prv.abc", abc}, {"c/konet/prv.tab", tab}, {"./air.tab", "c d\ne f\n"}});
    };
    const std::vector<Plein> table = {
        {"ligne: prv.abc", sorvane({"!1", "c d | e"}), "c/rq8/tirlune/prv.abc", abc, signe, 0},
        {"ligne: prv.tab", sorvane({"!1", "c d | e"}), "c/konet/prv.tab", tab, signe, 0},
        {"fichier: prv.abc", sorvane({"!1", "air.tab"}), "c/rq8/tirlune/prv.abc", abc, signe, 0},
        {"fichier: prv.tab", sorvane({"!1", "air.tab"}), "c/konet/prv.tab", tab, signe, 0},
    };
    verifierplein(table);
}

// A "!" conversion that cannot write prv.abc creates nothing on its way:
// not the missing file, not the target of a link that leads nowhere, nothing
// beside them; the box says which way it failed.
TEST(DisquePlein, SorvaneFormeExclamationNeCreeRien) {
    const std::string dossier = "c/rq8/tirlune/";
    const std::string ouvrir = "impossible d'ouvrir le fichier en \xc3\xa9" "criture";
    struct Cas {
        std::string nom;
        V arguments;
        bool plein;  // else prv.abc is a link to a missing file
        std::string signe;
    };
    const std::vector<Cas> table = {
        {"ligne, disque plein", {"!1", "c d | e"}, true, "impossible d'\xc3\xa9" "crire le fichier"},
        {"fichier, disque plein", {"!1", "air.tab"}, true, "impossible d'\xc3\xa9" "crire le fichier"},
        {"ligne, lien pendant", {"!1", "c d | e"}, false, ouvrir},
        {"fichier, lien pendant", {"!1", "air.tab"}, false, ouvrir},
    };
    for (const Cas& c : table) {
        auto cas = programme("sorvane", c.arguments, V(40, "oui"), {{"./air.tab", "c d\ne f\n"}});
        cas.fichiers[dossier + "garde.txt"] = "x";
        if (!c.plein) cas.speciaux[dossier + "prv.abc"] = {Special::LIEN, "cible.abc", 0};
        cas.disqueplein = c.plein;
        cas.delaisecondes = 10;
        const auto r = harnais::executer(cas);
        ASSERT_FALSE(r.journal.empty()) << c.nom;
        EXPECT_EQ(harnais::champ(r.journal.back(), "e"), "fin") << c.nom;
        EXPECT_NE(tout(r).find(c.signe), std::string::npos) << c.nom << "\n" << tout(r);
        std::vector<std::string> noms;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(r.racine) / dossier))
            noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        EXPECT_EQ(noms, c.plein ? V({"garde.txt"}) : V({"garde.txt", "prv.abc"})) << c.nom;
    }
}

// sorvane's current tablature and harmony information on a full disk: each
// command that replaces them says it could not, and the old file stays.
TEST(DisquePlein, SorvaneTablatureEtInformation) {
    const std::string info = "c/konet/prvinfo.tab", tab = "c/konet/prv.tab";
    const std::string signe = "impossible d'\xc3\xa9" "crire le fichier";
    const std::string ancien = "o3 e g\n";
    const std::string abc = "X:1\nK:C\ncde|\n";
    const V oui(30, "oui");
    const std::vector<Plein> table = {
        {"hg", sorvane({"@hg"}, {}, std::nullopt, oui), info, ancien, signe, 0},
        {"hj", sorvane({"@hg", "@hj"}, {}, std::nullopt, {"oui", "oui", "oui", "annuler"}), info, ancien, signe, 0},
        {"hc", sorvane({"@hc"}, {}, std::nullopt, oui), info, ancien, signe, 0},
        {"hja", sorvane({"@hg", "@hja"}, {}, std::nullopt, {"oui", "oui", "oui", "annuler"}), info, ancien, signe, 0},
        // The clipboard's tablature kept (its own write fails too), then translated.
        {"oih",
         sorvane({"@ojp", "@oih"}, {{"c/konet/mididyna.dic", "[do]ut\n"}}, "c [do] d",
                 {"oui", "non", "oui", "oui", "oui", "oui"}),
         info, ancien, signe, 0},
        {"ojp non", sorvane({"@ojp"}, {}, "c d e", {"oui", "non"}), tab, ancien, signe, 0},
        {"abc", sorvane({"air.abc"}, {{"./air.abc", abc}}, std::nullopt, oui), tab, ancien, signe, 0},
        // The test clipboard is a file beside the current folder, replaced
        // as any file is.
        {"hp", sorvane({"@hp"}, {{info, "do mi sol"}}, std::nullopt, oui), "./../pressepapiers.txt", "ancien",
         "impossible d'\xc3\xa9" "crire dans le presse papier", 0},
    };
    verifierplein(table);
}

// A program whose standard output is a full disk (/dev/full): what it could
// not print is said on the error stream, with status 1, and a result whose
// lines were lost is not written (the prompts ask for nothing).
TEST(DisquePlein, SortieStandardAlgebre) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    struct Sortie {
        std::string programme, entree;
        std::map<std::string, std::string> fichiers;  // under the drive root
        std::string garde;                            // a file of `fichiers` that must not change
    };
    const std::string t = "c/rq8/tirlune/";
    const std::vector<Sortie> table = {
        {"mono", "2;2;a,b,c,d\n1\n2\nx\nx+1\nx-1\n2\n", {}, ""},
        {"macrohelp", "", {{"c/rq8/macro.prv", "?grad"}}, ""},
        {"macrohelp", "", {{"c/rq8/macro.prv", "?xyz"}}, ""},
        {"linops", "", {{"c/rq8/ent.prv", "rot:x"}, {"c/rq8/sort.prv", "ancien"}}, "c/rq8/sort.prv"},
        {"linops", "", {{"c/rq8/ent.prv", "scal:1;a,:1;b,"}, {"c/rq8/sort.prv", "ancien"}}, "c/rq8/sort.prv"},
        {"linops", "", {{"c/rq8/ent.prv", "scal:1;a:1;b,"}, {"c/rq8/sort.prv", "ancien"}}, "c/rq8/sort.prv"},
        {"anaops", "", {{"c/rq8/ent.prv", "rot:x"}, {"c/rq8/sort.prv", "ancien"}}, "c/rq8/sort.prv"},
        {"fieldops", "", {{"c/rq8/ent.prv", "rot:x"}, {"c/rq8/sort.prv", "ancien"}}, "c/rq8/sort.prv"},
        {"fieldops", "", {{"c/rq8/ent.prv", "grad:x*y"}, {"c/rq8/sort.prv", "ancien"}}, "c/rq8/sort.prv"},
        {"tabentry", "c d\n", {{t + "tabentry.tab", "ancien"}}, t + "tabentry.tab"},
        {"exprentry", "x\n", {{t + "exprentry.prv", "ancien"}}, t + "exprentry.prv"},
        {"varentry", "x\n", {{t + "varentry.prv", "ancien"}}, t + "varentry.prv"},
        {"subentry", "x=1\n", {{t + "subentry.prv", "ancien"}}, t + "subentry.prv"},
        {"saisir", "x\n", {{t + "phrnom.prv", "saisir"}, {t + "exprentry.prv", "ancien"}}, t + "exprentry.prv"},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.programme + " " + (e.fichiers.empty() ? e.entree : e.fichiers.begin()->second));
        harnais::Cas c = programme(e.programme, {}, {}, e.fichiers, e.entree);
        c.sortienative = "/dev/full";
        c.dossiercourant = "c/rq8/tirlune";
        c.delaisecondes = 10;
        const auto r = harnais::executer(c);
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, "erreur : impossible d'\xC3\xA9" "crire sur la sortie standard\n");
        if (!e.garde.empty()) {
            EXPECT_EQ(r.fichier(e.garde), e.fichiers.at(e.garde));
        }
    }
}

// Every program that reads the console, given an endless input (/dev/zero,
// or a line or a run of empty lines longer than any it takes): refused at
// its bound within the delay, in little memory, with its French line and
// status 1, its file as it was.
TEST(FichiersSpeciaux, EntreeSansFin) {
    const std::string t = "c/rq8/tirlune/";
    const std::string longue = "la ligne entr\xC3\xA9" "e d\xC3\xA9passe";
    struct Cas {
        std::string programme, entree, entreenative;
        std::map<std::string, std::string> fichiers;
        std::string garde;  // a file of `fichiers` that must not change
        std::string signe;  // on the error stream or the output
    };
    const std::string zero = "/dev/zero";
    const std::string lignes(1 << 20, 'a');
    const std::string vides(1 << 20, '\n');
    const std::vector<Cas> table = {
        {"tabentry", "", zero, {{"./tabentry.tab", "ancien"}}, "./tabentry.tab", longue},
        {"exprentry", "", zero, {{"./exprentry.prv", "ancien"}}, "./exprentry.prv", longue},
        {"varentry", lignes, "", {{"./varentry.prv", "ancien"}}, "./varentry.prv", longue},
        {"subentry", "", zero, {{t + "subentry.prv", "ancien"}}, t + "subentry.prv", longue},
        {"saisir", "", zero, {{t + "phrnom.prv", "substituer"}, {t + "subentry.prv", "ancien"}},
         t + "subentry.prv", longue},
        {"mono", "", zero, {}, "", longue},
        {"mono", lignes, "", {}, "", longue},
        {"mono", "2;2;a,b,c,d\n" + vides, "", {}, "", "blancs entr\xC3\xA9s sans un mot"},
        {"macrohelp", "", zero, {{"c/rq8/macro.prv", "??"}}, "", "aide sur l'aide"},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.programme + " " + e.entreenative + " " + std::to_string(e.entree.size()));
        harnais::Cas c = programme(e.programme, {}, {}, e.fichiers, e.entree);
        c.entreenative = e.entreenative;
        c.delaisecondes = 10;
        c.limitememoire = std::size_t{256} << 20;
        const auto r = harnais::executer(c);
        EXPECT_EQ(r.statut, e.programme == "macrohelp" ? 0 : 1);
        EXPECT_NE((r.erreurs + r.sortie).find(e.signe), std::string::npos) << r.erreurs << r.sortie;
        if (!e.garde.empty()) {
            EXPECT_EQ(r.fichier(e.garde), e.fichiers.at(e.garde));
        }
    }
}

// A request, a help request or a forminput reply holding a NUL byte is
// refused whole; an empty request is no command. Status 1, the previous
// result kept.
TEST(FichiersSpeciaux, RequetesAvecNulOuVides) {
    // A forminput whose reply holds a NUL byte.
    harnais::Dossiertemporaire derivees("oreille-forminput");
    essai::poserforminput(derivees.chemin / "rq8/tirlune/forminput",
                          "#!/bin/sh\nprintf 'y\\000z' > \"$OREILLE_RACINE/c/rq8/phr.pho\"\n");
    const char* path = std::getenv("PATH");
    const std::string chemins = derivees.chemin.string() + ":" + (path ? path : "/usr/bin:/bin");
    const std::string nul = "contient le caract\xC3\xA8re de code 0";
    struct Cas {
        std::string programme, requete, forminput, signe;  // forminput: non-empty to find it
    };
    const std::string N(1, '\0');
    const std::vector<Cas> table = {
        {"linops", "scal:1;a,:1;b" + N + "x,", "", "la requ\xC3\xAAte de \\rq8\\ent.prv " + nul},
        {"linops", N + "scal:1;a,:1;b,\n", "", nul},
        {"anaops", "p:x+1,2" + N + "5", "", nul},
        {"fieldops", "div:2;x" + N + "y,y", "", nul},
        {"fieldops", "grad:x*y:y=1", "nul", "la r\xC3\xA9ponse de forminput dans \\rq8\\phr.pho " + nul},
        {"macrohelp", "?det" + N + "!c:", "", "la demande d'aide de \\rq8\\macro.prv " + nul},
        {"linops", "", "", "l'application  n'est pas disponible"},
        {"linops", "\r\n", "", "l'application  n'est pas disponible"},
        {"anaops", "\n", "", "l'application  n'est pas disponible"},
        {"anaops", ":", "", "l'application  n'est pas disponible"},
        {"fieldops", "", "", "la commande  n'est pas disponible"},
    };
    for (const auto& e : table) {
        SCOPED_TRACE(e.programme + " " + std::to_string(e.requete.size()) + " " + e.signe);
        const std::string fichier = e.programme == "macrohelp" ? "c/rq8/macro.prv" : "c/rq8/ent.prv";
        harnais::Cas c = programme(e.programme, {}, {}, {{fichier, e.requete}, {"c/rq8/sort.prv", "ancien"}});
        if (!e.forminput.empty()) c.environnement["PATH"] = chemins;
        c.delaisecondes = 10;
        const auto r = harnais::executer(c);
        EXPECT_EQ(r.statut, 1);
        EXPECT_NE(r.sortie.find(e.signe), std::string::npos) << r.sortie;
        EXPECT_EQ(r.fichier("c/rq8/sort.prv"), "ancien");
    }
}

// sorvane reading an ABC file or the tablature of the "!" form by stretches,
// the file emptied or removed once its first stretch is read: the box says
// the file cannot be read and nothing is written. Untouched, the same files
// convert.
TEST(FichiersSpeciaux, FichierQuiChangePendantLaLecture) {
    std::string abc;
    while (abc.size() < (std::size_t{1} << 20) + 100) abc += "% une ligne de commentaire avant le morceau\n";
    abc += "X:1\nK:C\ncde|\n";
    std::string tab;
    while (tab.size() < 70000) tab += "c d e f\n";
    const std::string ancienabc = "X:1\nK:C\nc|\n", ancientab = "o3 c e g";
    struct Cas {
        std::string nom;
        V arguments;
        std::string source, ecrit;  // the file read, the file written
        std::string lecture;        // the stretch read after which the file changes
    };
    // The "!" form reads the file's first stretch once to show it first.
    const std::vector<Cas> table = {
        {"abc", {"air.abc"}, "./air.abc", "c/konet/prv.tab", "1"},
        {"tablature du !", {"!1", "air.tab"}, "./air.tab", "c/rq8/tirlune/prv.abc", "2"},
    };
    const std::string illisible = "impossible d'ouvrir le fichier en lecture";
    for (const auto& e : table) {
        for (const std::string action : {"", " tronquer", " supprimer"}) {
            SCOPED_TRACE(e.nom + action);
            harnais::Cas c = programme("sorvane", e.arguments, V(200, "oui"),
                                       {{"c/rq8/tirlune/prv.abc", ancienabc},
                                        {"c/konet/prv.tab", ancientab},
                                        {"./air.abc", abc},
                                        {"./air.tab", tab},
                                        {"c/konet/edition.wav", son(0x80)}});
            if (!action.empty()) c.environnement["OREILLE_ESSAI_APRESLECTURE"] = e.lecture + action;
            c.delaisecondes = 20;
            const auto r = harnais::executer(c);
            const std::string ancien = e.ecrit == "c/konet/prv.tab" ? ancientab : ancienabc;
            std::vector<std::string> refus;
            for (const auto& b : r.evenements("boite"))
                if (harnais::champ(b, "titre") == illisible) refus.push_back(harnais::champ(b, "texte").value_or(""));
            if (action.empty()) {
                EXPECT_TRUE(refus.empty());
                // The ABC tune converts; the tablature's many boxes end the run first.
                if (e.nom == "abc") {
                    EXPECT_NE(r.fichier(e.ecrit), ancien);
                }
                continue;
            }
            EXPECT_EQ(refus, V{e.source.substr(2)});
            EXPECT_EQ(r.fichier(e.ecrit), ancien);
        }
    }
}

// A file-size limit with its signal left as the system sets it (which ends
// a process that writes past the limit): each program ignores it from its
// start, so the write fails, the program says so and ends with its status,
// and the old file stays.
TEST(DisquePlein, LimiteDeTailleSansSignalIgnore) {
    struct Limite {
        std::string programme;
        V arguments;
        std::string entree;
        std::map<std::string, std::string> fichiers;  // under the drive root
        std::string ecrit;                            // the file kept, under the drive root
        int statut;
    };
    const std::string t = "c/rq8/tirlune/";
    const std::vector<Limite> table = {
        {"subentry", {}, "x=a+b\n", {{t + "subentry.prv", "y=c"}}, t + "subentry.prv", 1},
        {"formcalc", {}, "", {{t + "phrnom.prv", "deriver"}, {t + "exprentry.prv", "x*x"}, {t + "varentry.prv", "x"},
                              {t + "phrresu.prv", "+ancien"}}, t + "phrresu.prv", 1},
        {"linops", {}, "", {{"c/rq8/ent.prv", "scal:3;1,2,3:3;1,1,1"}, {"c/rq8/sort.prv", "+1"}}, "c/rq8/sort.prv", 1},
        {"sorvane", {"@hg"}, "", {{"c/konet/prvinfo.tab", "o3 e g\n"}}, "c/konet/prvinfo.tab", 0},
    };
    for (const auto& e : table) {
        const harnais::Dossiertemporaire temporaire("oreille-limite");
        const auto& base = temporaire.chemin;
        std::filesystem::create_directories(base / "racine" / "c");
        std::filesystem::create_directories(base / "dossier");
        for (const auto& [nom, contenu] : e.fichiers) harnais::ecrirebrut(base / "racine" / nom, contenu);
        harnais::ecrirebrut(base / "entree.txt", e.entree);
        std::string reponses;
        for (int k = 0; k < 30; ++k) reponses += "oui\n";
        harnais::ecrirebrut(base / "reponses.txt", reponses);
        std::vector<std::string> env = harnais::environnementsansoreille();
        env.push_back("OREILLE_MODE=essai");
        env.push_back("OREILLE_RACINE=" + (base / "racine").string());
        env.push_back("OREILLE_REPONSES=" + (base / "reponses.txt").string());
        std::vector<std::string> arguments = {harnais::dossierprogrammes() + "/" + e.programme};
        arguments.insert(arguments.end(), e.arguments.begin(), e.arguments.end());
        std::vector<char*> av = harnais::pointeurs(arguments), ev = harnais::pointeurs(env);
        const std::string entree = (base / "entree.txt").string(), dossier = (base / "dossier").string();
        const pid_t pid = fork();
        if (pid == 0) {
            const int in = open(entree.c_str(), O_RDONLY), nul = open("/dev/null", O_WRONLY);
            if (in < 0 || nul < 0 || dup2(in, 0) < 0 || dup2(nul, 1) < 0 || dup2(nul, 2) < 0 ||
                chdir(dossier.c_str()) != 0)
                _exit(99);
            signal(SIGXFSZ, SIG_DFL);
            const rlimit zero{0, 0};
            setrlimit(RLIMIT_FSIZE, &zero);
            execve(av[0], av.data(), ev.data());
            _exit(98);
        }
        ASSERT_GT(pid, 0) << e.programme;
        int etat = 0;
        waitpid(pid, &etat, 0);
        EXPECT_TRUE(WIFEXITED(etat)) << e.programme << " ends by the signal " << (WIFSIGNALED(etat) ? WTERMSIG(etat) : 0);
        EXPECT_EQ(WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, e.statut) << e.programme;
        EXPECT_EQ(harnais::lirebrut(base / "racine" / e.ecrit), e.fichiers.at(e.ecrit)) << e.programme;
    }
}

}  // namespace
