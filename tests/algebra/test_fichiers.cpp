// The one-line file reader and writer, and the request line's split.
#include <cmath>
#include <filesystem>

#include "bancessai.h"
#include "outils.h"

namespace fs = std::filesystem;

namespace {

// Files are put in place and read back through the harness, not through the functions under test,
// so a wrong read and a wrong write cannot cancel out. gtest builds a new fixture for each test.
struct Fichiers : ::testing::Test {
    harnais::Dossiertemporaire temporaire{"oreille-algebre"};
    // A reference into temporaire, which must stay declared above it: members are built in
    // declaration order.
    const fs::path& dossier = temporaire.chemin;
    std::string chemin(const std::string& nom) const { return (dossier / nom).string(); }
    void poser(const std::string& nom, const std::string& octets) const { harnais::ecrirebrut(dossier / nom, octets); }
    std::string lire(const std::string& nom) const { return harnais::lirebrut(dossier / nom); }
};

TEST_F(Fichiers, PremiereLigne) {
    struct Cas {
        std::string nom, contenu, attendu;
        // Rows that leave this out expect aucun.
        defautligne defaut = defautligne::aucun;  // a line too long, or one holding a NUL
    };
    const std::string long_(300, 'a');
    // The limit is 255 characters of text, line end not counted: 255 "d" and CR LF give 256
    // characters and no defect, while 256 "c" are cut to 255 and marked troplongue. LF, CR LF and
    // a lone CR all come back as one LF, and a text without line end gets none. When no character
    // comes before the end of the file or a NUL, the buffer keeps "avant". Contents holding a NUL
    // are built with an explicit length, since a plain literal would stop there.
    const std::vector<Cas> cas = {
        {"line end kept", "scal:3;a,b,c:3;x,y,z\r\nsecond\r\n", "scal:3;a,b,c:3;x,y,z\n"},
        {"LF", "x\ny", "x\n"},
        {"no line end", "x+y", "x+y"},
        {"300 characters", long_ + "\n", std::string(255, 'a'), defautligne::troplongue},
        {"256 characters", std::string(256, 'c'), std::string(255, 'c'), defautligne::troplongue},
        {"255 and a line end", std::string(255, 'd') + "\r\nz", std::string(255, 'd') + "\n"},
        {"255 and a CR", std::string(255, 'd') + "\rz", std::string(255, 'd') + "\n"},
        {"255 without line end", std::string(255, 'e'), std::string(255, 'e')},
        {"254 and a line end", std::string(254, 'b') + "\nz", std::string(254, 'b') + "\n"},
        {"empty file leaves the buffer", "", "avant"},
        {"NUL ends the text", std::string("ab\0cd", 5), "ab", defautligne::nul},
        {"NUL before the line end", std::string("ab\0c\nd", 6), "ab", defautligne::nul},
        {"NUL after the line end", std::string("ab\n\0c", 5), "ab\n"},
        {"NUL first", std::string("\0x\n", 3), "avant", defautligne::nul},
        // a CR alone ends the line as LF does
        {"CR alone", "scal:1;a,:1;b,\rsecond", "scal:1;a,:1;b,\n"},
        {"CR before LF later", "x\ry\nz", "x\n"},
        {"CR at the end", "x+y\r", "x+y\n"},
        {"CR first", "\rx", "\n"},
    };
    for (const auto& c : cas) {
        poser("f.prv", c.contenu);
        std::string tampon = "avant";
        // Starts at a value other than aucun, so the rows without a defect prove that the call
        // writes it.
        defautligne defaut = defautligne::troplongue;
        EXPECT_EQ(lirepremiereligne(tampon, chemin("f.prv"), defaut), 0) << c.nom;
        EXPECT_EQ(tampon, c.attendu) << c.nom;
        EXPECT_EQ(defaut, c.defaut) << c.nom;
        // The form without the defect argument gives the same text and still returns 0, even for a
        // line that was cut.
        std::string seul = "avant";
        EXPECT_EQ(lirepremiereligne(seul, chemin("f.prv")), 0) << c.nom;
        EXPECT_EQ(seul, c.attendu) << c.nom;
    }
}

TEST_F(Fichiers, FichierAbsent) {
    std::string tampon = "avant";
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // A file that cannot be opened gives 1 and leaves the buffer alone. The message goes to the
    // error stream; standard output is captured too, to show that it stays empty.
    int32_t r = lirepremiereligne(tampon, chemin("absent.prv"));
    std::string sortie = ::testing::internal::GetCapturedStdout();
    std::string erreurs = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, 1);
    EXPECT_EQ(tampon, "avant");
    EXPECT_EQ(erreurs, "impossible d'ouvrir " + chemin("absent.prv") + " en lecture\n");
    EXPECT_EQ(sortie, "");
}

TEST_F(Fichiers, Ecriture) {
    poser("s.prv", "ancien\nsur\nplusieurs lignes\n");
    EXPECT_EQ(ecriretexte("x", chemin("s.prv")), 0);
    // The longer old content is gone entirely, and no line end is added after the text.
    EXPECT_EQ(lire("s.prv"), "x");
    EXPECT_EQ(ecriretexte("+2a,\xB4", chemin("n.prv")), 0);  // created, bytes as given
    EXPECT_EQ(lire("n.prv"), "+2a,\xB4");
    ::testing::internal::CaptureStderr();
    // The parent directory does not exist: the writer fails with 1 instead of creating it.
    int32_t r = ecriretexte("x", chemin("absent/s.prv"));
    std::string erreurs = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, 1);
    // The literal is split after \xA9 because a hex escape takes in every hex digit that follows,
    // and the "c" of "criture" is one.
    EXPECT_EQ(erreurs, "impossible d'ouvrir " + chemin("absent/s.prv") + " en \xC3\xA9" "criture\n");
}

TEST(Requete, Decoupage) {
    struct Cas {
        std::string ligne, commande, operande1, operande2;
    };
    // The first ":" ends the command and the second ends operande1; later ones stay in operande2,
    // so "cmd:a:b:c" gives "b:c". With no ":" the whole line is operande1. One final LF or CR LF
    // is dropped.
    const std::vector<Cas> cas = {
        {"scal:3;1,2,3:3;4,5,6", "scal", "3;1,2,3", "3;4,5,6"},
        {"cmd:a:b:c", "cmd", "a", "b:c"},
        {":x+y", "", "x+y", ""},
        {"rot:x", "rot", "x", ""},
        {"x+y", "", "x+y", ""},  // no ":": an empty command word
        {"scal:3;a,b,c:3;x,y,z\n", "scal", "3;a,b,c", "3;x,y,z"},
        {"rot:x\r\n", "rot", "x", ""},
        {"rot:x\n\n", "rot", "x\n", ""},  // only one line end goes
        {"", "", "", ""},
        {"unmotdecommandedeplusdevingtcaracteres:a", "unmotdecommandedeplusdevingtcaracteres", "a", ""},
    };
    for (const auto& c : cas) {
        requete r = decouperrequete(c.ligne);
        EXPECT_EQ(r.commande, c.commande) << c.ligne;
        EXPECT_EQ(r.operande1, c.operande1) << c.ligne;
        EXPECT_EQ(r.operande2, c.operande2) << c.ligne;
    }
}

TEST(Requete, CommandeSansCasse) {
    EXPECT_TRUE(memecommande("Scal", "scal"));
    EXPECT_TRUE(memecommande("SCAL", "scal"));
    EXPECT_FALSE(memecommande("scal", "scal2"));
    EXPECT_FALSE(memecommande("\x82", "\x90"));  // é and É in code page 437 stay apart
    // "@" (0x40) and "`" (0x60) differ by the same bit as "A" and "a", so a comparison that just
    // masked that bit would wrongly match them.
    EXPECT_FALSE(memecommande("sc@l", "sc`l"));
}

}  // namespace

namespace {

TEST(Nombres, LectureDesNombres) {
    struct Cas {
        std::string texte;
        double valeur;
    };
    // The longest numeric start is read and the rest ignored: "1.2.3" stops at the second point,
    // and "1e5" gives 1 because no exponent is read. A text with no digits at its start gives 0.
    const std::vector<Cas> cas = {
        {"2.5x", 2.5}, {"-3", -3.0}, {"+.5", 0.5}, {"5.", 5.0}, {".", 0.0}, {"x2", 0.0},
        {"", 0.0}, {" 7", 7.0}, {"1.2.3", 1.2}, {"1e5", 1.0},
        {"0." + std::string(400, '0') + "1", 0.0},
    };
    for (const auto& c : cas) EXPECT_DOUBLE_EQ(valeurnombre(c.texte), c.valeur) << c.texte;
    // 10 to the power 400 is beyond a double and becomes infinity, not an error.
    EXPECT_TRUE(std::isinf(valeurnombre("1" + std::string(400, '0'))));
    EXPECT_EQ(valeurentiere("12ab"), 12);
    EXPECT_EQ(valeurentiere("-7;"), -7);
    // Too large a value is held at the 32-bit maximum, unlike an exponent, which is refused.
    EXPECT_EQ(valeurentiere("99999999999;"), 2147483647);
    EXPECT_EQ(valeurentiere("x"), 0);
}

TEST(Nombres, LectureDesExposants) {
    // An exponent read from a text: beyond 32 bits it is refused, both signs alike.
    struct Cas {
        std::string texte;
        int32_t valeur;
        bool refuse;
    };
    // The bound is on the magnitude: -2147483648 would fit in 32 bits but is refused, so an
    // accepted exponent can change sign without overflow. Leading zeros do not count, as the
    // 21-digit text worth 1 shows.
    const std::vector<Cas> cas = {
        {"2147483647", 2147483647, false}, {"-2147483647", -2147483647, false}, {" +12x", 12, false},
        {"-0", 0, false},                  {"k", 0, false},                     {"2147483648", 0, true},
        {"-2147483648", 0, true},          {"99999999999", 0, true},            {"-99999999999", 0, true},
        {"000000000000000000001", 1, false},
    };
    for (const auto& c : cas) {
        // Starts at -1, so the rows expecting 0 prove that a value was returned.
        int32_t v = -1;
        auto lignes = essai::erreur([&] { v = valeurexposant(c.texte); });
        if (c.refuse) {
            EXPECT_EQ(lignes, std::vector<std::string>{"erreur : exposant trop grand dans un mon\x93me"}) << c.texte;
        } else {
            EXPECT_TRUE(lignes.empty()) << c.texte;
            EXPECT_EQ(v, c.valeur) << c.texte;
        }
    }
}

}  // namespace
