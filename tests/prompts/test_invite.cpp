// The four one-line prompt programs, run end to end.
#include "harnais.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fichiers = std::map<std::string, std::optional<std::string>>;

// One row of the table below, filled by position in the braces, so moving a field means moving a
// value in each row.
struct CasInvite {
    const char* nom;
    std::string programme;
    std::string entree;
    std::map<std::string, std::string> avant;  // fixture files
    std::string dossiercourant;                // empty: beside the drive root
    std::string sortie;                        // UTF-8 console text
    // std::nullopt demands that the file be absent, while "" demands that it exist with no bytes;
    // the two are never equal.
    Fichiers apres;                            // expected bytes; none: absent
};

// The leading c/ stands for drive c:, as the error text c:\rq8\tirlune\subentry.prv further down
// shows. The final slash lets a file name be appended directly.
const std::string tirlune = "c/rq8/tirlune/";
// The longest line that is accepted; LigneRefusee takes the other side of the bound with 512.
const std::string a511(511, 'a');

std::string repete(const std::string& motif, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += motif;
    return s;
}

TEST(Invite, LigneTapeeDansLeFichierDeLaConstruction) {
    // The line end, LF or CR LF, is not stored, and blanks are. An empty line differs from an
    // immediate end of input: "\n" empties an existing exprentry.prv, while "" leaves it as it was
    // and creates nothing. Three programs write beside the current folder; subentry writes to its
    // absolute path from wherever it runs.
    const std::vector<CasInvite> cas = {
        {"tablature dans le dossier courant", "tabentry", "o3 c d e f\n", {}, "",
         "entrez une tablature\n",
         {{"./tabentry.tab", "o3 c d e f"}, {tirlune + "tabentry.tab", std::nullopt}}},
        {"ligne vide: fichier vide", "exprentry", "\n",
         {{"./exprentry.prv", "ancienne expression longue"}}, "",
         "entrez une expression\n", {{"./exprentry.prv", ""}}},
        {"ligne plus courte remplace tout", "exprentry", "x+1\n",
         {{"./exprentry.prv", "ancienne expression longue"}}, "",
         "entrez une expression\n", {{"./exprentry.prv", "x+1"}}},
        {"blancs gardes, fin sans fin de ligne", "varentry", "  y z ", {}, "",
         "entrez un nom de variable\n", {{"./varentry.prv", "  y z "}}},
        {"CR LF: le CR ne reste pas", "exprentry", "x\r\n", {}, "",
         "entrez une expression\n", {{"./exprentry.prv", "x"}}},
        {"une seule ligne lue", "varentry", "x\ny\n", {}, "",
         "entrez un nom de variable\n", {{"./varentry.prv", "x"}}},
        {"511 caracteres gardes entiers", "exprentry", a511 + "\n", {}, "",
         "entrez une expression\n", {{"./exprentry.prv", a511}}},
        {"511 caracteres de la page de code", "exprentry", repete("\u00e0", 511) + "\r\n", {}, "",
         "entrez une expression\n", {{"./exprentry.prv", std::string(511, '\x85')}}},
        {"lettres accentuees en page 437", "tabentry", "\u00e0\u00ee\u00e9 \u00df\n", {}, "",
         "entrez une tablature\n", {{"./tabentry.tab", "\x85\x8c\x82 \xe1"}}},
        {"signes mathematiques en page 437", "exprentry", "\u03b4x=1 \u00b5\n", {}, "",
         "entrez une expression\n", {{"./exprentry.prv", "\xeb" "x=1 \xe6"}}},
        {"caractere absent de la page: ?", "varentry", "\u20ac\n", {}, "",
         "entrez un nom de variable\n", {{"./varentry.prv", "?"}}},
        {"fin d'entree tout de suite: fichier garde", "exprentry", "",
         {{"./exprentry.prv", "ancienne"}}, "",
         "entrez une expression\n", {{"./exprentry.prv", "ancienne"}}},
        {"fin d'entree tout de suite: rien de cree", "tabentry", "", {}, "",
         "entrez une tablature\n", {{"./tabentry.tab", std::nullopt}}},
        {"substitution: chemin absolu", "subentry", "x=a+b\n",
         {{tirlune + "phrnom.prv", "substituer"}}, "",
         "entrez une cha\u00eene \u00e0 substituer\n",
         {{tirlune + "subentry.prv", "x=a+b"}, {"./subentry.prv", std::nullopt}}},
        {"substitution depuis un autre dossier du lecteur", "subentry", "y=2\n",
         {{tirlune + "subentry.prv", "ancienne"}}, "c/autre",
         "entrez une cha\u00eene \u00e0 substituer\n",
         {{tirlune + "subentry.prv", "y=2"}, {"c/autre/subentry.prv", std::nullopt}}},
        {"nom simple: ecrit dans le dossier courant", "exprentry", "x*y\n", {}, "c/rq8/tirlune",
         "entrez une expression\n", {{tirlune + "exprentry.prv", "x*y"}}},
        {"nom simple hors de tirlune: formcalc ne le voit pas", "varentry", "t\n", {}, "",
         "entrez un nom de variable\n",
         {{"./varentry.prv", "t"}, {tirlune + "varentry.prv", std::nullopt}}},
        {"nom simple dans tirlune", "varentry", "t\n", {}, "c/rq8/tirlune",
         "entrez un nom de variable\n", {{tirlune + "varentry.prv", "t"}}},
    };
    for (const auto& c : cas) {
        // All rows share the same checks, so the row's name is needed to tell which one failed.
        SCOPED_TRACE(c.nom);
        harnais::Cas essai;
        essai.programme = c.programme;
        // The expected results take no account of these two words: arguments must change neither
        // the prompt nor the file.
        essai.arguments = {"ignore", "tout"};
        essai.entree = c.entree;
        essai.fichiers = c.avant;
        essai.dossiercourant = c.dossiercourant;
        const auto r = harnais::executer(essai);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.sortie, c.sortie);
        // An end of input before any line is not an error either: those rows also want status 0
        // and a silent error stream.
        EXPECT_EQ(r.erreurs, "");
        // Only the files named in the row are checked. Those with std::nullopt catch a file
        // written in the wrong folder.
        for (const auto& [nom, attendu] : c.apres) EXPECT_EQ(r.fichier(nom), attendu) << nom;
        // The dialogue stays on the console; no message box may be recorded.
        EXPECT_TRUE(r.evenements("boite").empty());
    }
}

// A file that cannot be written is said on the error stream, status 1, and
// nothing takes its place.
TEST(Invite, FichierImpossibleAEcrire) {
    struct Cas {
        const char* nom;
        std::string programme;
        std::map<std::string, std::string> avant;
        std::string message;
    };
    // In the first row there are no fixture files, so the tirlune folder is missing. In the
    // second, the fixture ./tabentry.tab/x turns tabentry.tab into a folder, which cannot be
    // opened for writing. The message gives the name as the program opens it: absolute for
    // subentry, bare for tabentry.
    const std::vector<Cas> cas = {
        {"dossier absent", "subentry", {},
         "impossible d'ouvrir c:\\rq8\\tirlune\\subentry.prv en \u00e9criture\n"},
        {"un dossier porte le nom du fichier", "tabentry", {{"./tabentry.tab/x", "garde"}},
         "impossible d'ouvrir tabentry.tab en \u00e9criture\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        harnais::Cas essai;
        essai.programme = c.programme;
        // A valid line, so that the write is the only thing that can fail.
        essai.entree = "x=1\n";
        essai.fichiers = c.avant;
        const auto r = harnais::executer(essai);
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, c.message);
        EXPECT_FALSE(r.fichier(tirlune + "subentry.prv"));
        // What stood in the way must survive with its content; the first row has nothing to
        // compare here.
        for (const auto& [nom, contenu] : c.avant) EXPECT_EQ(r.fichier(nom), contenu);
    }
}

// A line that does not fit, or that holds a NUL byte, is refused whole: its
// line on the error stream, status 1, the file as it was. An endless input
// is refused at the bound, without waiting for its end.
TEST(Invite, LigneRefusee) {
    const std::string longue = "erreur : la ligne entr\u00e9e d\u00e9passe 511 caract\u00e8res\n";
    const std::string nul = "erreur : la ligne entr\u00e9e contient le caract\u00e8re de code 0\n";
    struct Cas {
        const char* nom;
        std::string programme;
        std::string entree;
        std::string entreenative;  // a native file as standard input
        std::string fichier;       // the file the program writes
        std::string message;
    };
    // Strings with a NUL are built with an explicit length, since a plain literal would stop at
    // the first one: "ab\0cd\n" is 6 bytes. /dev/zero delivers nothing but NUL bytes, yet the
    // message wanted is the one about length. The row without a line end is 3 << 20 = 3145728
    // bytes long.
    const std::vector<Cas> cas = {
        {"512 caracteres", "exprentry", std::string(512, 'a') + "\n", "", "./exprentry.prv", longue},
        {"600 caracteres puis une ligne", "tabentry", std::string(600, 'c') + "\nd\n", "", "./tabentry.tab",
         longue},
        {"512 caracteres de la page de code", "varentry", repete("\u00e0", 512) + "\n", "", "./varentry.prv",
         longue},
        {"ligne sans fin de ligne", "subentry", std::string(3 << 20, 'x'), "", tirlune + "subentry.prv",
         longue},
        {"entree sans fin", "tabentry", "", "/dev/zero", "./tabentry.tab", longue},
        {"NUL au milieu", "varentry", std::string("ab\0cd\n", 6), "", "./varentry.prv", nul},
        {"NUL seul", "exprentry", std::string("\0", 1), "", "./exprentry.prv", nul},
        {"NUL sans fin de ligne, en page de code", "exprentry", std::string("\xc3\xa0\0", 3), "",
         "./exprentry.prv", nul},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        harnais::Cas essai;
        essai.programme = c.programme;
        essai.entree = c.entree;
        essai.entreenative = c.entreenative;
        // Old content makes an early open visible: if the program emptied the file before judging
        // the line, "ancien" would be gone.
        essai.fichiers = {{c.fichier, "ancien"}};
        // Bounds the run on /dev/zero, whose end never comes.
        essai.delaisecondes = 10;
        // 256 << 20 is 268435456 bytes, ample for a line of 511 characters but not for storing an
        // endless input.
        essai.limitememoire = std::size_t{256} << 20;
        const auto r = harnais::executer(essai);
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, c.message);
        EXPECT_EQ(r.fichier(c.fichier), "ancien");
    }
}

// A prompt lost on the way to the user (standard output a full disk) is
// said on the error stream; nothing is read nor written.
TEST(Invite, InvitePerdue) {
    // Writes to /dev/full fail as on a full disk; a system without that device cannot run this
    // test.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // The loop variable is a std::string and not a const char*, because ".prv" is appended to it
    // below.
    for (const std::string programme : {"tabentry", "exprentry", "varentry", "subentry"}) {
        SCOPED_TRACE(programme);
        harnais::Cas essai;
        essai.programme = programme;
        essai.entree = "x\n";
        essai.sortienative = "/dev/full";
        // Run from tirlune, the three programs that use the current folder and subentry with its
        // absolute path all aim at the same place, so one path serves for the check.
        essai.dossiercourant = "c/rq8/tirlune";
        const std::string fichier =
            tirlune + (programme == "tabentry" ? "tabentry.tab" : programme + ".prv");
        essai.fichiers = {{fichier, "ancien"}};
        const auto r = harnais::executer(essai);
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, "erreur : impossible d'\u00e9crire sur la sortie standard\n");
        EXPECT_EQ(r.fichier(fichier), "ancien");
    }
}

}  // namespace
