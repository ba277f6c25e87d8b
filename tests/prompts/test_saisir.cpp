// saisir, run end to end: the command word chooses the prompt and the file.
#include "harnais.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// saisir takes its command from this file and not from its arguments.
const std::string phrnom = "c/rq8/tirlune/phrnom.prv";
// The two possible targets. Both are absolute, so the current folder plays no part in where saisir
// writes.
const std::string expr = "c/rq8/tirlune/exprentry.prv";
const std::string subs = "c/rq8/tirlune/subentry.prv";

const std::string invitesaisir = "entrez une formule\n";
// Adjacent literals join into a single text of two lines, which is compared to the byte, final
// line break included.
const std::string invitesubstituer =
    "entrez une expression \u00e0 substituer\n"
    "exemple : x=a+b substituera la cha\u00eene a+b \u00e0 la place de la variable x "
    "dans la donn\u00e9e courante\n";

// At most one of the last two fields is set in a row, since one run writes one file or none.
struct CasSaisir {
    const char* nom;
    // A missing file and an empty one are separate rows, although both must lead to nothing.
    std::optional<std::string> mot;  // phrnom.prv; none: missing
    std::string entree;
    std::string sortie;
    std::optional<std::string> exprapres;
    std::optional<std::string> subsapres;
};

TEST(Saisir, MotDeCommandeChoisitInviteEtFichier) {
    // The word must match whole: case is ignored, but "saisir\n", "saisir ", "sais" and "saisirx"
    // are all turned down. A word turned down also prints no prompt, hence the empty expected
    // output. The typed line is not checked for meaning: "a+b" without = is stored as it is under
    // substituer.
    const std::vector<CasSaisir> cas = {
        {"saisir", "saisir", "x*y\n", invitesaisir, "x*y", std::nullopt},
        {"SAISIR en capitales", "SAISIR", "x*y\n", invitesaisir, "x*y", std::nullopt},
        {"Substituer", "Substituer", "x=a+b\n", invitesubstituer, std::nullopt, "x=a+b"},
        {"substitution sans = gardee telle quelle", "substituer", "a+b\n", invitesubstituer,
         std::nullopt, "a+b"},
        {"mot suivi de CR LF: rien", "saisir\r\n", "x\n", "", std::nullopt, std::nullopt},
        {"mot suivi de LF: rien", "saisir\n", "x\n", "", std::nullopt, std::nullopt},
        {"mot suivi d'un blanc: rien", "saisir ", "x\n", "", std::nullopt, std::nullopt},
        {"prefixe du mot: rien", "sais", "x\n", "", std::nullopt, std::nullopt},
        {"mot plus long: rien", "saisirx", "x\n", "", std::nullopt, std::nullopt},
        {"autre mot: rien", "deriver", "x\n", "", std::nullopt, std::nullopt},
        {"fichier de commande vide: rien", "", "x\n", "", std::nullopt, std::nullopt},
        {"fichier de commande absent: rien", std::nullopt, "x\n", "", std::nullopt, std::nullopt},
        {"ligne vide: fichier vide", "saisir", "\n", invitesaisir, "", std::nullopt},
        {"fin d'entree: ni le mot ni rien d'autre", "saisir", "", invitesaisir, std::nullopt,
         std::nullopt},
        {"fin d'entree apres substituer", "substituer", "", invitesubstituer, std::nullopt,
         std::nullopt},
        {"CR LF tape", "saisir", "x^2\r\n", invitesaisir, "x^2", std::nullopt},
        {"page 437 dans le fichier", "saisir", "\u03b4x \u00b5 \u00e0\n", invitesaisir,
         "\xeb" "x \xe6 \x85", std::nullopt},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        harnais::Cas essai;
        essai.programme = "saisir";
        essai.entree = c.entree;
        // Without a command file, another file is put in tirlune so that the folder still exists
        // and only phrnom.prv is missing.
        if (c.mot) essai.fichiers[phrnom] = *c.mot;
        else essai.fichiers["c/rq8/tirlune/autre.prv"] = "";
        const auto r = harnais::executer(essai);
        // An unknown or missing word is not an error: status 0 and an empty error stream in those
        // rows too.
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.sortie, c.sortie);
        EXPECT_EQ(r.erreurs, "");
        // Both targets are compared in each row, so a line that lands in the wrong one of the two
        // fails the test.
        EXPECT_EQ(r.fichier(expr), c.exprapres);
        EXPECT_EQ(r.fichier(subs), c.subsapres);
        // The separate program exprentry writes its file in the current folder; saisir must leave
        // none there.
        EXPECT_FALSE(r.fichier("./exprentry.prv"));
        EXPECT_FALSE(r.fichier("./subentry.prv"));
    }
}

// An earlier expression stays when nothing is typed, and is replaced whole
// when a shorter line is.
TEST(Saisir, FichierPrecedent) {
    struct Cas {
        const char* nom;
        std::string entree;
        // A plain string is enough here, because the file exists beforehand and must still exist
        // afterwards in the three rows.
        std::string apres;
    };
    // "z" after a text of 25 characters shows that the old content is cut off and not merely
    // overwritten at its start.
    const std::vector<Cas> cas = {
        {"fin d'entree", "", "ancienne expression longue"},
        {"ligne courte", "z\n", "z"},
        {"ligne vide", "\n", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        harnais::Cas essai;
        essai.programme = "saisir";
        essai.entree = c.entree;
        essai.fichiers = {{phrnom, "saisir"}, {expr, "ancienne expression longue"}};
        const auto r = harnais::executer(essai);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.fichier(expr), c.apres);
    }
}

// A file that cannot be written is said on the error stream, status 1.
TEST(Saisir, FichierImpossibleAEcrire) {
    struct Cas {
        const char* mot;
        // Laying down exprentry.prv/x creates exprentry.prv as a folder, so opening that name for
        // writing must fail.
        std::string obstacle;  // a folder standing where the file goes
        std::string message;
        // The rows give three values and leave this default, a valid line that lets the run get as
        // far as the write.
        std::string entree = "x\n";
    };
    const std::vector<Cas> cas = {
        {"saisir", expr + "/x",
         "impossible d'ouvrir c:\\rq8\\tirlune\\exprentry.prv en \u00e9criture\n"},
        {"substituer", subs + "/x",
         "impossible d'ouvrir c:\\rq8\\tirlune\\subentry.prv en \u00e9criture\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        harnais::Cas essai;
        essai.programme = "saisir";
        essai.entree = c.entree;
        essai.fichiers = {{phrnom, c.mot}, {c.obstacle, "garde"}};
        const auto r = harnais::executer(essai);
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, c.message);
        // The obstacle must not be removed to make room for the file.
        EXPECT_EQ(r.fichier(c.obstacle), "garde");
    }
}

// A typed line that does not fit or holds a NUL byte, an endless input and
// a prompt lost on a full standard output: said on the error stream, status
// 1, both files as they were.
TEST(Saisir, LigneRefuseeOuInvitePerdue) {
    // The same wording as in the tests of the four prompt programs; a change to the message has to
    // be made in both places.
    const std::string longue = "erreur : la ligne entr\u00e9e d\u00e9passe 511 caract\u00e8res\n";
    const std::string nul = "erreur : la ligne entr\u00e9e contient le caract\u00e8re de code 0\n";
    const std::string perdue = "erreur : impossible d'\u00e9crire sur la sortie standard\n";
    struct Cas {
        const char* nom;
        std::string mot, entree;
        // Native paths that take the place of the typed text or of the captured output; empty in
        // the rows that do not need them.
        std::string entreenative, sortienative;
        std::string message;
    };
    // The NUL string is given its length, 5 bytes for x, =, NUL, a and LF, or it would end after
    // "x=". An endless run of NUL bytes from /dev/zero is expected to give the message about
    // length, not the one about code 0.
    const std::vector<Cas> cas = {
        {"substituer, 600 caracteres", "substituer", std::string(600, 'a') + "\n", "", "", longue},
        {"saisir, 512 caracteres", "saisir", std::string(512, 'a') + "\n", "", "", longue},
        {"saisir, entree sans fin", "saisir", "", "/dev/zero", "", longue},
        {"substituer, NUL", "substituer", std::string("x=\0a\n", 5), "", "", nul},
        {"saisir, sortie pleine", "saisir", "x\n", "", "/dev/full", perdue},
        {"substituer, sortie pleine", "substituer", "x=1\n", "", "/dev/full", perdue},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Only the rows on a full output are dropped where that device is missing. GTEST_SKIP
        // would leave the whole test and lose the remaining rows.
        if (!c.sortienative.empty() && access(c.sortienative.c_str(), W_OK) != 0) continue;
        harnais::Cas essai;
        essai.programme = "saisir";
        essai.entree = c.entree;
        essai.entreenative = c.entreenative;
        essai.sortienative = c.sortienative;
        // Keeps the row on /dev/zero from hanging the test if the bound on the line were not
        // applied.
        essai.delaisecondes = 10;
        // Both targets start with content, so touching either one shows, whichever command word is
        // in force.
        essai.fichiers = {{phrnom, c.mot}, {expr, "ancienne"}, {subs, "x=y"}};
        const auto r = harnais::executer(essai);
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, c.message);
        EXPECT_EQ(r.fichier(expr), "ancienne");
        EXPECT_EQ(r.fichier(subs), "x=y");
    }
}

}  // namespace
