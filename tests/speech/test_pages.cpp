// Pages of a text file and lines of a text.
#include "banc.h"

#include <sys/stat.h>

using banc::Banc;

namespace {

using Pages = Banc;

std::string motif(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

TEST_F(Pages, DecoupageEnPagesDe2000) {
    const std::string texte = motif(4500);
    poser("./doc.txt", texte);
    struct Cas {
        int32_t page;
        std::string attendu;
    };
    const std::vector<Cas> cas = {
        {1, texte.substr(0, 2000)}, {2, texte.substr(2000, 2000)}, {3, texte.substr(4000)},
        {4, ""},                    {0, texte.substr(0, 2000)},    {-1, texte.substr(0, 2000)},
        {INT32_MAX, ""},            {INT32_MIN, texte.substr(0, 2000)},
    };
    for (const Cas& c : cas) {
        std::string page = "ancien";
        EXPECT_EQ(lirepage(page, c.page, "doc.txt"), static_cast<int32_t>(c.attendu.size())) << c.page;
        EXPECT_EQ(page, c.attendu) << c.page;
    }
    EXPECT_TRUE(boites().empty());  // a page past the end is no failure
}

TEST_F(Pages, ModeTexte) {
    struct Cas {
        std::string fichier;
        int32_t page;
        std::string attendu;
        int32_t resultat;
    };
    const std::string ligne = std::string(98, 'x') + "\r\n";  // 99 characters once read
    std::string vingtcinq;
    for (int i = 0; i < 25; ++i) vingtcinq += ligne;
    std::string lu;
    for (int i = 0; i < 25; ++i) lu += std::string(98, 'x') + "\n";
    const std::vector<Cas> cas = {
        {vingtcinq, 1, lu.substr(0, 2000), 2000},
        {vingtcinq, 2, lu.substr(2000), 475},
        {"a\xFF" "b\x80" "c", 1, "a\xFF" "b\x80" "c", 5},
        {std::string("a\0b", 3), 1, "ab", 3},       // a NUL counts but adds nothing
        {"ab\x1A" "cd", 1, "ab", 2},                 // 0x1A ends the file
        {"a\rb", 1, "a\rb", 3},                      // a lone CR stays
        {"a\r\x1A" "b", 1, "a\r", 2},                // so does a CR before the end mark
        {"a\r", 1, "a\r", 2},
        {std::string(100, 'x') + "\x1A" + std::string(3000, 'y'), 2, "", 0},  // the end mark in the skip
        // A CR LF cut by the reads' 64 KiB boundary is one character.
        {std::string(65535, 'a') + "\r\nb", 33, std::string(1535, 'a') + "\nb", 1537},
        {std::string(65536, 'a') + "\r\nb", 33, std::string(1536, 'a') + "\nb", 1538},
        {"", 1, "", 0},
    };
    for (const Cas& c : cas) {
        poser("./doc.txt", c.fichier);
        std::string page;
        EXPECT_EQ(lirepage(page, c.page, "doc.txt"), c.resultat);
        EXPECT_EQ(page, c.attendu);
    }
}

TEST_F(Pages, FichierAbsent) {
    std::string page = "ancien";
    EXPECT_EQ(lirepage(page, 1, "\\rq8\\absent.txt"), 0);
    EXPECT_EQ(page, "");
    EXPECT_EQ(boites(), std::vector<std::string>{"\\rq8\\absent.txt | impossible d'ouvrir en lecture | ouinonannuler"});
}

TEST_F(Pages, PasUnFichierOrdinaire) {
    // A FIFO without writer and a folder cannot be opened: no read may block.
    const auto fifo = courant / "tube.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(courant / "dossier.txt");
    for (const char* nom : {"tube.txt", "dossier.txt"}) {
        std::string page = "ancien";
        EXPECT_EQ(lirepage(page, 1, nom), 0) << nom;
        EXPECT_EQ(page, "") << nom;
    }
    EXPECT_EQ(boites(), (std::vector<std::string>{"tube.txt | impossible d'ouvrir en lecture | ouinonannuler",
                                                  "dossier.txt | impossible d'ouvrir en lecture | ouinonannuler"}));
}

TEST(Lignes, FinsDeLigneEtRetours) {
    struct Cas {
        std::string texte;
        int32_t n;
        std::string ligne;
        int32_t resultat;
    };
    const std::vector<Cas> cas = {
        {"a\nb\nc", 1, "a", 2},
        {"a\nb\nc", 2, "b", 4},
        {"a\nb\nc", 3, "c", 6},
        {"a\nb\nc", 4, "", 6},
        {"a\tb", 1, "a", 2},
        {"a\tb", 2, "b", 4},
        {"a\r\nb", 2, "", 3},
        {"a\r\nb", 3, "b", 5},
        {"a\nb", 0, "", 1},
        {"a\nb", -5, "", 4},
        {"\xE9t\xE9\x1F" "\x80\xFF", 2, "\x80\xFF", 7},  // bytes from 128 up are characters
        {"", 1, "", 1},
        {"abc", 1, "abc", 4},
    };
    for (const Cas& c : cas) {
        std::string ligne = "ancien";
        EXPECT_EQ(lireligne(ligne, c.n, c.texte), c.resultat) << c.n;
        EXPECT_EQ(ligne, c.ligne) << c.n;
    }
}

}  // namespace
