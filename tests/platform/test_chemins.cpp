// Path mapping and whole-file reads and writes.
#include "environnement_essai.h"

namespace {

using Chemins = EnvironnementEssai;

// The expected paths fix the rules: the drive letter becomes a lower-case folder, a rooted name
// without a drive goes to d, and ".." cannot climb above the drive's folder. So c:\a\..\..\b\..\c
// ends at /c/c. Relative names stay relative, and names starting with "/" keep their backslashes
// and "..", with only their bytes converted to UTF-8.
TEST_F(Chemins, FormesDeNoms) {
    const std::string R = racine.string();
    struct Cas { std::string nom; std::string natif; };
    const std::vector<Cas> cas = {
        {"c:\\rq8\\x.prv", R + "/c/rq8/x.prv"},
        {"C:\\RQ8\\x.prv", R + "/c/RQ8/x.prv"},
        {"e:\\outils\\x.exe", R + "/e/outils/x.exe"},
        {"c:/rq8/x.prv", R + "/c/rq8/x.prv"},
        {"\\konet\\edition.wav", R + "/d/konet/edition.wav"},
        {"\\", R + "/d"},
        {"c:", R + "/c"},
        {"c:x.prv", R + "/c/x.prv"},
        {"tabentry.tab", "tabentry.tab"},
        {"wav\\x.wav", "wav/x.wav"},
        {".\\a\\.\\b", "a/b"},
        {"..\\x", "../x"},
        {"/tmp/un\\deux", "/tmp/un\\deux"},
        {"/tmp/R\x82p/../x", "/tmp/R\xc3\xa9p/../x"},
        {"c:\\..\\..\\x", R + "/c/x"},
        {"c:\\a\\..\\..\\b\\..\\c", R + "/c/c"},
        {"\\rq8\\..\\..\\etc\\passwd", R + "/d/etc/passwd"},
        {"c:\\a\\\\b\\", R + "/c/a/b"},
        {"", ""},
    };
    for (const auto& c : cas) EXPECT_EQ(cheminnatif(c.nom), c.natif) << c.nom;
}

TEST_F(Chemins, OctetsDeLaPageDeCodeEnUtf8) {
    // 0x82 is é in code page 437, the program's page before any start.
    EXPECT_EQ(cheminnatif("c:\\voix\\b\x82.wav"), racine.string() + "/c/voix/b\xc3\xa9.wav");
    // The name on disk must be the UTF-8 one, and the lookup below must still find it when its
    // ASCII letters change case.
    ASSERT_TRUE(ecrirefichierbinaire("c:\\b\x82.wav", "x"));
    EXPECT_TRUE(std::filesystem::exists(racine / "c" / "b\xc3\xa9.wav"));
    EXPECT_TRUE(fichierexiste("c:\\B\x82.WAV"));
}

// Two files here differ only by case, so the test needs a temporary folder on a case-sensitive
// file system.
TEST_F(Chemins, CasseIgnoreeQuandLeNomExactManque) {
    poser(racine / "c/RQ8/Wav/Bonjour.wav", "b");
    poser(racine / "c/RQ8/Wav/exact.wav", "1");
    poser(racine / "c/RQ8/Wav/EXACT.wav", "2");
    const std::string R = racine.string();
    EXPECT_EQ(cheminnatif("c:\\rq8\\wav\\bonjour.wav"), R + "/c/RQ8/Wav/Bonjour.wav");
    EXPECT_EQ(cheminnatif("c:\\rq8\\wav\\exact.wav"), R + "/c/RQ8/Wav/exact.wav");
    // "Exact" matches neither spelling; the expected choice is EXACT.wav, first of the two in byte
    // order although written second.
    EXPECT_EQ(cheminnatif("c:\\rq8\\wav\\Exact.wav"), R + "/c/RQ8/Wav/EXACT.wav");
    // A new file keeps its case; its folders are found ignoring case.
    EXPECT_EQ(cheminnatif("c:\\rq8\\wav\\Nouveau.wav", true), R + "/c/RQ8/Wav/Nouveau.wav");
    // The existing folder takes its spelling on disk, RQ8; from the first missing part on, the
    // name keeps the case it was given.
    EXPECT_EQ(cheminnatif("c:\\rq8\\manque\\Un\\Deux"), R + "/c/RQ8/manque/Un/Deux");

    std::string contenu;
    ASSERT_TRUE(lirefichierbinaire("\\..\\..\\C:\\x", contenu, SIZE_MAX) == false);
    ASSERT_TRUE(lirefichierbinaire("c:\\RQ8\\WAV\\BONJOUR.WAV", contenu, SIZE_MAX));
    EXPECT_EQ(contenu, "b");
    // Writing an existing file under another case replaces that file.
    ASSERT_TRUE(ecrirefichiertexte("c:\\rq8\\wav\\BONJOUR.wav", "neuf"));
    EXPECT_EQ(lire(racine / "c/RQ8/Wav/Bonjour.wav"), "neuf");
    EXPECT_FALSE(std::filesystem::exists(racine / "c/RQ8/Wav/BONJOUR.wav"));
    ASSERT_TRUE(ecrirefichiertexte("c:\\rq8\\wav\\Autre.wav", "a"));
    EXPECT_EQ(lire(racine / "c/RQ8/Wav/Autre.wav"), "a");
}

// Only a CR directly before an LF is dropped: a lone or final CR, a zero byte and 0x1A all stay.
// The maximum counts characters after conversion, so "abc\r\ndef" read with 4 gives "abc\n".
TEST_F(Chemins, ModeTexteEnLecture) {
    struct Cas { std::string disque; std::size_t maximum; std::string texte; };
    const std::vector<Cas> cas = {
        {"x=1\r\n", SIZE_MAX, "x=1\n"},
        {"a\r\nb\r\n", SIZE_MAX, "a\nb\n"},
        {"a\rb", SIZE_MAX, "a\rb"},
        {"fin\r", SIZE_MAX, "fin\r"},
        {"\r\r\n\n", SIZE_MAX, "\r\n\n"},
        {std::string("a\0b\xff\x1a" "c", 6), SIZE_MAX, std::string("a\0b\xff\x1a" "c", 6)},
        {"abc\r\ndef", 4, "abc\n"},
        {"abc\rdef", 4, "abc\r"},
        {"abcdef", 0, ""},
        {"", 10, ""},
    };
    for (const auto& c : cas) {
        // The file is placed in the bench's "courant" folder and read by a bare name, so the
        // process must be running in that folder.
        poser(base / "courant/t.txt", c.disque);
        // Old content makes sure that an empty file or a maximum of 0 really empties the string.
        std::string lu = "ancien";
        ASSERT_TRUE(lirefichiertexte("t.txt", lu, c.maximum));
        EXPECT_EQ(lu, c.texte);
        ASSERT_TRUE(lirefichierbinaire("t.txt", lu, c.maximum));
        // The binary read counts raw bytes: the same "abc\r\ndef" with 4 gives "abc\r".
        EXPECT_EQ(lu, c.disque.substr(0, std::min(c.maximum, c.disque.size())));
    }
}

TEST_F(Chemins, ModeTexteCrLfACheval) {
    // The CR LF pair straddles the reader's block boundary.
    std::string disque(65535, 'a');
    // After 65535 letters the CR is the last byte of the first 64 KiB and the LF the first byte
    // after it.
    disque += "\r\nz";
    poser(base / "courant/grand.txt", disque);
    std::string lu;
    ASSERT_TRUE(lirefichiertexte("grand.txt", lu, SIZE_MAX));
    EXPECT_EQ(lu, std::string(65535, 'a') + "\nz");
}

TEST_F(Chemins, EcrituresEtEchecs) {
    // Text mode changes nothing on writing: a lone LF gains no CR, and an existing CR LF is kept
    // as it is.
    ASSERT_TRUE(ecrirefichiertexte("c:\\f.txt", "l1\nl2\r\n"));
    EXPECT_EQ(lire(racine / "c/f.txt"), "l1\nl2\r\n");
    ASSERT_TRUE(ecrirefichiertexte("c:\\f.txt", ""));
    EXPECT_EQ(lire(racine / "c/f.txt"), "");
    // The explicit length keeps the zero byte. This first append creates the file; the next, under
    // another case, must extend it rather than make a second one.
    ASSERT_TRUE(ajouterfichierbinaire("c:\\g.bin", std::string("a\0", 2)));
    ASSERT_TRUE(ajouterfichierbinaire("c:\\G.BIN", "b"));
    EXPECT_EQ(lire(racine / "c/g.bin"), std::string("a\0b", 3));

    // A missing folder is never made; a folder is not a file.
    EXPECT_FALSE(ecrirefichiertexte("c:\\absent\\f.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists(racine / "c/absent"));
    // A failed read must leave the caller's string as it was, which the check after both reads
    // confirms.
    std::string contenu = "intact";
    EXPECT_FALSE(lirefichiertexte("c:\\absent\\f.txt", contenu, SIZE_MAX));
    EXPECT_FALSE(lirefichiertexte("c:\\", contenu, SIZE_MAX));
    EXPECT_EQ(contenu, "intact");
    EXPECT_FALSE(fichierexiste("c:\\"));
    EXPECT_FALSE(ecrirefichierbinaire("c:\\", "x"));

    EXPECT_TRUE(fichierexiste("C:\\F.TXT"));
    EXPECT_TRUE(supprimerfichier("c:\\F.txt"));
    EXPECT_FALSE(fichierexiste("c:\\f.txt"));
    // The file is already gone, so a second removal reports failure.
    EXPECT_FALSE(supprimerfichier("c:\\f.txt"));
}

}  // namespace
