// WAV images and files: building, loading, recording pieces, checking headers.
#include "banc.h"

using banc::Banc;
using banc::lire32;
using banc::wav8;

namespace {

using Wav = Banc;

// construirewav takes the wanted total size, 44-byte header included, and returns the size it
// used. The cases show 2000 and 100000 kept, while 10 and 100001 both fall back to 44, a header
// with no samples.
TEST_F(Wav, ImageConstruiteDepuisLeSilence) {
    parole.reg.ivoix = 38;
    const std::string silence(TAILLEBANQUE, '\x80');
    struct Cas {
        int32_t n, utilise;
    };
    for (const Cas& c : {Cas{2000, 2000}, Cas{100000, 100000}, Cas{100001, 44}, Cas{44, 44}, Cas{10, 44}}) {
        // The 0x11 filler differs from the 0x80 silence, so the byte just after the used part
        // shows whether the copy ran too far.
        std::string dst = banc::entete(10240, 0) + std::string(TAILLEBANQUE - 44, '\x11');
        EXPECT_EQ(construirewav(dst, silence, c.n), c.utilise) << c.n;
        // The RIFF size leaves out its own first 8 bytes and the data size the whole header: 2000
        // gives 1992 and 1956, 44 gives 36 and 0.
        EXPECT_EQ(lire32(dst, 4), static_cast<uint32_t>(c.utilise - 8)) << c.n;
        EXPECT_EQ(lire32(dst, 40), static_cast<uint32_t>(c.utilise - 44)) << c.n;
        // Bytes 25 and 29 are the second bytes of the little-endian sample rate and byte rate.
        // With byte 24 at zero, 38 stands for 38 * 256 = 9728 samples a second in place of 10240.
        EXPECT_EQ(dst[25], 38);
        EXPECT_EQ(dst[29], 38);
        EXPECT_EQ(dst.substr(0, 4), "RIFF");  // the rest of the header stays
        EXPECT_EQ(dst[24], '\x00');
        EXPECT_EQ(dst.substr(44, static_cast<std::size_t>(c.utilise - 44)), std::string(static_cast<std::size_t>(c.utilise - 44), '\x80'));
        if (c.utilise < TAILLEBANQUE) {
            EXPECT_EQ(dst[static_cast<std::size_t>(c.utilise)], '\x11');
        }
    }
}

TEST_F(Wav, ChargementDUnFichier) {
    parole.reg.ivoix = 38;
    std::string echantillons;
    // 2956 samples and the 44-byte header make the 3000 bytes expected from the load.
    for (int i = 0; i < 2956; ++i) echantillons += static_cast<char>(i % 251);
    // A read in text mode could alter or stop at such bytes. Four replace four, so the length
    // stays 2956.
    echantillons.replace(100, 4, std::string("\xFF\x1A\r\n", 4));
    const std::string fichier = wav8(echantillons);
    poser("c/rq8/wav/x.wav", fichier);
    poser("./x.txt", fichier);

    std::string son(TAILLEBANQUE, '\x55');
    EXPECT_EQ(lireson("\\rq8\\wav\\x.wav", son), 3000);
    std::string attendu = fichier;
    attendu[25] = 38;
    attendu[29] = 38;
    EXPECT_EQ(son.substr(0, 3000), attendu);
    EXPECT_EQ(son[3000], '\x55');

    // The same buffer is loaded again, so the 38 left in bytes 25 and 29 must give way to the
    // file's own values.
    EXPECT_EQ(lireson("x.txt", son), 3000);
    EXPECT_EQ(son.substr(0, 3000), fichier);  // no voice byte in a file that is no ".wav"
    EXPECT_TRUE(boites().empty());
}

TEST_F(Wav, ChargementBorneEtFichierAbsent) {
    // The file is 120044 bytes long. Loading stops at 99999 bytes, so index 99998 is the last one
    // filled and 99999 keeps its 0x55.
    poser("./gros.wav", wav8(std::string(120000, '\x11')));
    std::string son(TAILLEBANQUE, '\x55');
    EXPECT_EQ(lireson("gros.wav", son), 99999);
    EXPECT_EQ(son[99998], '\x11');
    EXPECT_EQ(son[99999], '\x55');
    EXPECT_EQ(son.size(), static_cast<std::size_t>(TAILLEBANQUE));

    EXPECT_EQ(lireson("\\rq8\\absent.wav", son), 0);
    EXPECT_EQ(boites(), std::vector<std::string>{"\\rq8\\absent.wav | impossible d'ouvrir en lecture | ok"});
}

TEST_F(Wav, AjoutALEnregistrement) {
    struct Cas {
        int32_t acc, n;
        int32_t resultat;
        std::string index;
    };
    // A piece is added whole or not at all: 99990 + 9 reaches 99999 and fits, 99990 + 20 is
    // refused rather than cut. An accepted piece adds its start offset and length to the index; a
    // refused, empty or negative one leaves both strings alone.
    const std::vector<Cas> cas = {
        {0, 10, 10, "$m#0~10"},
        {99990, 9, 99999, "$m#99990~9"},
        {99990, 20, 99990, ""},
        {5, 0, 5, ""},
        {5, -100, 5, ""},
    };
    for (const Cas& c : cas) {
        std::string enreg(static_cast<std::size_t>(c.acc), '\x80');
        std::string index = "imode=1";
        EXPECT_EQ(ajouterson(enreg, c.acc, std::string(100, '\x21'), c.n, "m", index), c.resultat) << c.acc << " " << c.n;
        EXPECT_EQ(index, "imode=1" + c.index);
        EXPECT_EQ(enreg.size(), static_cast<std::size_t>(c.resultat));
        if (c.resultat > c.acc) {
            EXPECT_EQ(enreg.substr(static_cast<std::size_t>(c.acc)), std::string(static_cast<std::size_t>(c.n), '\x21'));
        }
    }
}

TEST_F(Wav, CopieDEchantillons) {
    std::string data;
    for (int i = 0; i < 300; ++i) data += static_cast<char>(i % 200);
    struct Cas {
        int32_t capacite, count, debut, n;
        int32_t copie;
        // Zero means the samples are not compared, either because none are copied or because the
        // start lies past the 300 bytes of data.
        int32_t premier;  // 1-based position of the first sample copied
    };
    const std::vector<Cas> cas = {
        {1000, 300, 1, 10, 10, 1},
        {1000, 300, 295, 10, 6, 295},  // cut to what the buffer holds
        {4, 300, 1, 10, 4, 1},         // cut to the capacity
        {1000, 300, 301, 10, 0, 0},    // count below the start
        {1000, 300, 5, 0, 0, 0},
        {1000, 300, 0, 10, 0, 0},
        {1000, 99999, 99990, 50, 8, 0},  // never beyond position 99998
    };
    for (const Cas& c : cas) {
        // The old text must go even when nothing is copied, since the size is checked against zero
        // too.
        std::string dst = "ancien";
        EXPECT_EQ(copierson(dst, c.capacite, data, c.count, c.debut, c.n), c.copie) << c.debut << " " << c.n;
        EXPECT_EQ(dst.size(), static_cast<std::size_t>(c.copie));
        if (c.copie > 0 && c.premier > 0) {
            EXPECT_EQ(dst, data.substr(static_cast<std::size_t>(c.premier - 1), static_cast<std::size_t>(c.copie)));
        }
    }
}

TEST_F(Wav, EcritureBinaire) {
    // The explicit length 7 keeps the zero byte in the string; only the first 5 bytes are to be
    // written, with CR LF unchanged.
    EXPECT_EQ(ecrirebinaire(std::string("ab\0\r\ncd", 7), 5, "\\rq8\\b.bin"), 0);
    EXPECT_EQ(lire("c/rq8/b.bin"), std::string("ab\0\r\n", 5));
    EXPECT_EQ(ecrirebinaire("xyz", 3, "\\absent\\dossier\\b.bin"), 1);
    EXPECT_EQ(boites(), std::vector<std::string>{"impossible d'ouvrir en ecriture | \\absent\\dossier\\b.bin | ouinonannuler"});
}

TEST_F(Wav, EnTetesVerifies) {
    auto entete = [](uint32_t riff, uint32_t data) {
        std::string h = banc::entete(10240, 0);
        for (int k = 0; k < 4; ++k) {
            h[4 + k] = static_cast<char>((riff >> (8 * k)) & 0xFF);
            h[40 + k] = static_cast<char>((data >> (8 * k)) & 0xFF);
        }
        return h;
    };
    struct Cas {
        std::string contenu;
        int32_t resultat;
    };
    // The data size must be the RIFF size less 36, and the result is the RIFF size plus 8: 1000
    // and 964 give 1008. The file itself holds only 44 bytes, so the answer comes from the header
    // fields.
    const std::vector<Cas> cas = {
        {entete(1000, 964), 1008},
        {entete(1000, 900), 1},
        {entete(0xFFFFFFF0u, 0xFFFFFFD4u), 1},  // consistent but beyond any size
        {"RIFF", 1},                            // no whole header
    };
    for (const Cas& c : cas) {
        poser("./t.wav", c.contenu);
        EXPECT_EQ(testerwav("t.wav"), c.resultat);
    }
    // A missing file gives 0, distinct from the 1 of a bad header.
    EXPECT_EQ(testerwav("absent.wav"), 0);
}

TEST_F(Wav, IndexEcritDepuisLesFichiersDUnites) {
    poser("./bon.wav", wav8(std::string(1500, '\x21')));
    poser("./jour.wav", wav8(std::string(1800, '\x22')));
    std::string casse = wav8(std::string(10, '\x23'));
    casse[40] = 9;  // the data size no longer matches the RIFF size
    poser("./casse.wav", casse);

    // Slot 0 holds the number of units and their sizes start at slot 1, hence the extra element.
    std::array<int32_t, MAXUNITES + 1> tailles{};
    EXPECT_EQ(ecrireindex("bon jour ", "kitpho.ind", tailles), 2);
    EXPECT_EQ(lire("./kitpho.ind"), "bon.wav1544\r\njour.wav1844\r\n");
    EXPECT_EQ(tailles[0], 2);
    std::string noms;
    EXPECT_EQ(lireindex(noms, "kitpho.ind", tailles), 2);
    EXPECT_EQ(noms, "bon jour ");

    // An inconsistent header or a missing file stops the index; the lines
    // written before stay.
    EXPECT_EQ(ecrireindex("bon casse jour ", "kitpho.ind", tailles), 1);
    // The valid jour after casse is not written either.
    EXPECT_EQ(lire("./kitpho.ind"), "bon.wav1544\r\n");
    EXPECT_EQ(ecrireindex("absent bon ", "kitpho.ind", tailles), 1);
    // The earlier bon line is gone, so the index is emptied even when the first unit fails.
    EXPECT_EQ(lire("./kitpho.ind"), "");

    // The listing leaves such files out.
    tailles.fill(0);
    // Skipped names take no slot: jour comes right after bon, in slot 2.
    EXPECT_EQ(indexerwav("bon casse absent jour sansblanc", tailles), 2);
    EXPECT_EQ(tailles[0], 2);
    EXPECT_EQ(tailles[1], 1544);
    EXPECT_EQ(tailles[2], 1844);
}

}  // namespace
