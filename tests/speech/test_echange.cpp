// The substring helper and the one-line exchange-file reader and writer.
#include <gtest/gtest.h>

#include <filesystem>

#include "bancessai.h"
#include "parole.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder for one test. The member chemin is a reference into d, so d must stay
// declared first, and a copy of the struct would still refer to the folder of the original.
struct Dossier {
    harnais::Dossiertemporaire d{"oreille-echange"};
    const fs::path& chemin = d.chemin;
    // Returns the full path, so that a test can write the file and pass it to the reader in one
    // expression.
    std::string ecrire(const std::string& nom, const std::string& octets) const {
        harnais::ecrirebrut(chemin / nom, octets);
        return (chemin / nom).string();
    }
    std::string lire(const std::string& nom) const { return harnais::lirebrut(chemin / nom); }
};

}  // namespace

TEST(Souschaine, PositionsEtComptes) {
    // Positions count from 1. The flag is 0 only when the whole count was delivered: 2 characters
    // from position 2 of "abcdef" give "bc" and 0, while 5 from position 2 of "abc" give "bc" and
    // 1. The INT32_MAX rows would overflow a plain 32-bit sum of start and count.
    struct Cas {
        std::string texte;
        int32_t debut, nb;
        std::string attendu;
        uint8_t drapeau;
    } cas[] = {
        {"abc", 2, 5, "bc", 1},  {"abc", 3, 1, "c", 0}, {"abc", 1, 3, "abc", 0},
        {"abc", 4, 1, "", 1},    {"abc", 0, 1, "", 1},  {"abc", 1, 0, "", 1},
        {"", 1, 1, "", 1},       {"abc", -5, 2, "", 1}, {"abc", 2, -1, "", 1},
        {"abcdef", 2, 2, "bc", 0},
        {std::string("ab\0cd", 5), 2, 3, "b", 1},  // the text ends at its NUL
        {std::string("ab\0cd", 5), 4, 1, "", 1},
        {"abc", INT32_MAX, 1, "", 1}, {"abc", 1, INT32_MAX, "abc", 1},
    };
    for (const auto& c : cas) {
        // The old content must vanish even when nothing is extracted.
        std::string dest = "reste";
        EXPECT_EQ(souschaine(dest, c.texte, c.debut, c.nb), c.drapeau) << c.texte << " " << c.debut << " " << c.nb;
        EXPECT_EQ(dest, c.attendu) << c.texte << " " << c.debut << " " << c.nb;
    }
}

TEST(Lirefichier, PremiereLigne) {
    Dossier d;
    // A line is cut at 510 bytes, its newline included: after 509 characters the newline is kept,
    // after 510 there is no room left for it. CR LF comes back as a single newline.
    struct Cas {
        std::string contenu, attendu;
    } cas[] = {
        {std::string(600, 'a'), std::string(510, 'a')},
        {std::string(510, 'b') + "\n", std::string(510, 'b')},
        {std::string(509, 'c') + "\nsuite", std::string(509, 'c') + "\n"},
        {"x=1\r\n", "x=1\n"},
        {"un\ndeux\n", "un\n"},
        {"sans fin", "sans fin"},
        {"\xff\x85\x8c", "\xff\x85\x8c"},
    };
    for (const auto& c : cas) {
        std::string tampon = "avant";
        EXPECT_EQ(lirefichier(tampon, d.ecrire("f.prv", c.contenu)), 0);
        EXPECT_EQ(tampon, c.attendu);
    }
}

TEST(Lirefichier, VideOuAbsentLaisseLeTampon) {
    Dossier d;
    std::string tampon = "avant";
    // An empty file reports success yet leaves the buffer alone, so the result does not tell the
    // caller whether a line was read.
    EXPECT_EQ(lirefichier(tampon, d.ecrire("vide.prv", "")), 0);
    EXPECT_EQ(tampon, "avant");
    EXPECT_EQ(lirefichier(tampon, (d.chemin / "absent.prv").string()), 1);
    EXPECT_EQ(tampon, "avant");
}

TEST(Lirelignebornee, LaLigneEntiereOuRien) {
    Dossier d;
    // The limit of 5 does not count the line end: "abcde" followed by CR LF passes, "abcdef" is
    // refused whole rather than cut. A NUL in sixth place is reported as a NUL, not as excess
    // length. Unlike lirefichier, an empty file empties the buffer.
    struct Cas {
        std::string contenu;
        int32_t resultat;
        std::string attendu;  // "avant": the buffer untouched
    } cas[] = {
        {"abcde", LIGNELUE, "abcde"},
        {"abcde\n", LIGNELUE, "abcde\n"},
        {"abcde\r\nsuite", LIGNELUE, "abcde\n"},
        {"ab\ncdefgh", LIGNELUE, "ab\n"},
        {"ab\n\0", LIGNELUE, "ab\n"},
        {"", LIGNELUE, ""},
        {"abcdef", LIGNETROPLONGUE, "avant"},
        {"abcdef\n", LIGNETROPLONGUE, "avant"},
        {std::string("a\0b", 3), LIGNEAVECNUL, "avant"},
        {std::string("abcde\0", 6), LIGNEAVECNUL, "avant"},
    };
    for (const auto& c : cas) {
        std::string tampon = "avant";
        EXPECT_EQ(lirelignebornee(tampon, d.ecrire("f.prv", c.contenu), 5), c.resultat) << c.contenu;
        EXPECT_EQ(tampon, c.attendu) << c.contenu;
    }
    std::string tampon = "avant";
    EXPECT_EQ(lirelignebornee(tampon, (d.chemin / "absent.prv").string(), 5), LIGNEILLISIBLE);
    // A folder given as the path must fail like an absent file, even though some systems let it be
    // opened and fail only at the read.
    EXPECT_EQ(lirelignebornee(tampon, d.chemin.string(), 5), LIGNEILLISIBLE);
    EXPECT_EQ(tampon, "avant");
}

TEST(Ecrirefichier, RemplaceLeFichierEntier) {
    Dossier d;
    std::string chemin = (d.chemin / "sortie.prv").string();
    EXPECT_EQ(ecrirefichier("une longue premiere ligne", chemin), 0);
    // The shorter text goes over a longer one, so a write that did not truncate would leave the
    // old tail behind.
    EXPECT_EQ(ecrirefichier("court", chemin), 0);
    EXPECT_EQ(d.lire("sortie.prv"), "court");
    EXPECT_EQ(ecrirefichier("", chemin), 0);
    EXPECT_TRUE(fs::exists(chemin));
    EXPECT_EQ(d.lire("sortie.prv"), "");
    // A missing parent folder is not created; the write returns 1.
    EXPECT_EQ(ecrirefichier("x", (d.chemin / "absent" / "sortie.prv").string()), 1);
}

TEST(Lirenombreentier, CommeAtolSurTrenteDeuxBits) {
    // Here debut is an offset from 0, and one past the end gives 0. Values out of range stop at
    // the nearest limit, so 2147483648 gives INT32_MAX. A blank after the sign ends the number,
    // hence 0 for "- 3".
    struct Cas {
        std::string texte;
        std::size_t debut;
        int32_t attendu;
    } cas[] = {
        {"42", 0, 42},          {"  -17x", 0, -17},      {"+8", 0, 8},
        {"\t\n 5", 0, 5},       {"abc", 0, 0},           {"-", 0, 0},
        {"", 0, 0},             {"x=12", 2, 12},         {"12", 5, 0},
        {"2147483647", 0, INT32_MAX},                    {"2147483648", 0, INT32_MAX},
        {"-2147483648", 0, INT32_MIN},                   {"-99999999999999999999", 0, INT32_MIN},
        {"99999999999999999999", 0, INT32_MAX},          {"- 3", 0, 0},
    };
    for (const auto& c : cas) EXPECT_EQ(lirenombreentier(c.texte, c.debut), c.attendu) << c.texte;
}
