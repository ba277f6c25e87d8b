// readaloud end to end: the page box, the line boxes, settings lines, the
// sounds heard (identified by their samples) and the exit status.
#include "bancessai.h"
#include "harnais.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using harnais::fnv1a;
using harnais::wav8;

// A sound made of `n` samples of one byte, as the journal describes it.
std::string son(int n, unsigned char octet) {
    // Gives the same text that sons() builds from a journal entry, so expected and heard sounds
    // compare as plain strings. Length and hash together identify the samples: son(200, 0x22) can
    // only be the unit "chat".
    return "memoire " + std::to_string(n) + " " + fnv1a(std::string(static_cast<std::size_t>(n), static_cast<char>(octet)));
}

// Units of the bank, each of its own byte.
struct Unite {
    std::string nom;
    unsigned char octet;
};
// The bytes must stay distinct: the units all have the same length, so only the hash tells them
// apart. "cinq" and "un" are what the digits 5 and 1 are read as, and "iligne=" is a unit of its
// own.
const std::vector<Unite> unites = {
    {"bonjour", 0x21}, {"chat", 0x22}, {"vert", 0x23}, {"cinq", 0x24},
    {"suite", 0x25},   {"un", 0x26},   {"iligne=", 0x27},
};
// This length comes back in the recording test as "#0~200" and as the file size 244.
constexpr int TAILLEUNITE = 200;

std::string unite(const std::string& nom) {
    for (const auto& u : unites)
        if (u.nom == nom) return son(TAILLEUNITE, u.octet);
    // No entry made by sons() is a lone "?", so a misspelt unit name in an expectation fails
    // instead of passing unnoticed.
    return "?";
}
// The voice files of the reader's own words.
const std::string LIGNE = son(100, 0x31), PAGE = son(100, 0x32), FICHIER = son(100, 0x33), FIN = son(100, 0x34),
                  MODE = son(100, 0x35), CLAVIER = son(100, 0x36), BLANC = son(50, 0x80);

// Title of each line box, which tells what the three answers do.
const std::string LEGENDE = "oui=suivant non=precedent annuler=fin";

// Builds a complete setting in which a run can succeed: bank, index, settings, document and voice
// files. The answers are used in order, the first one normally by the page box. Tests then remove
// or replace entries of fichiers before the run, and an empty `reglages` leaves kitdyna.ini out.
harnais::Cas cas(const std::string& document, const std::vector<std::string>& reponses,
                 const std::string& reglages = "ivoix=40\r\n") {
    harnais::Cas c;
    c.programme = "readaloud";
    c.reponses = reponses;
    std::string echantillons, index;
    for (const auto& u : unites) {
        echantillons += std::string(TAILLEUNITE, static_cast<char>(u.octet));
        // An index line is the name followed by a size, such as "chat.wav244": 200 samples plus
        // the 44 bytes of a WAV header. No offset is written, so the order of the lines must
        // follow the order of the samples; "chat" comes second and its samples begin at 200.
        index += u.nom + ".wav" + std::to_string(TAILLEUNITE + 44) + "\r\n";
    }
    c.fichiers["./kitpho.wav"] = wav8(echantillons);
    c.fichiers["./kitpho.ind"] = index;
    if (!reglages.empty()) c.fichiers["./kitdyna.ini"] = reglages;
    c.fichiers["./lisez.txt"] = document;
    // The bytes passed below must agree with the constants LIGNE to BLANC above, or the expected
    // hashes no longer match.
    auto voix = [&c](const std::string& nom, int n, unsigned char octet) {
        c.fichiers[nom] = wav8(std::string(static_cast<std::size_t>(n), static_cast<char>(octet)));
    };
    voix("c/rq8/wav/ligne.wav", 100, 0x31);
    voix("c/rq8/wav/page.wav", 100, 0x32);
    voix("c/rq8/wav/fichier.wav", 100, 0x33);
    voix("c/rq8/wav/fin.wav", 100, 0x34);
    voix("c/rq8/wav/mode.wav", 100, 0x35);
    voix("c/rq8/wav/clavier.wav", 100, 0x36);
    // These files are named after character codes: 32 is the space, 120 is x and 43 is +. The
    // value 0x80 is the middle level of 8-bit samples, that is, silence.
    voix("c/rq8/bralune/32.wav", 50, 0x80);
    voix("c/rq8/bralune/120.wav", 100, 0x78);
    voix("c/rq8/bralune/43.wav", 100, 0x2B);
    return c;
}

// One "text | title" entry per box, in the order shown. A missing field counts as empty, which is
// why the page box, having no text, starts with " | ".
std::vector<std::string> boites(const harnais::Resultat& r) {
    std::vector<std::string> v;
    for (const auto& e : r.evenements("boite"))
        v.push_back(harnais::champ(e, "texte").value_or("") + " | " + harnais::champ(e, "titre").value_or(""));
    return v;
}

// Turns the sound events into short lines, in order. Samples played from memory give "memoire 200
// <hash>", with the operation left out when it is "jouer". A file gives the operation and its
// path, with + if the program waits for the end and - if it does not, as in "jouer fichier-
// prv1_1.wav". A stop is "arret".
std::vector<std::string> sons(const harnais::Resultat& r) {
    std::vector<std::string> v;
    for (const auto& e : r.evenements("son")) {
        const std::string op = harnais::champ(e, "op").value_or("");
        if (op == "arret") {
            v.push_back("arret");
        } else if (harnais::champ(e, "source") == "memoire") {
            v.push_back((op == "jouer" ? "" : op + " ") + "memoire " + harnais::champ(e, "octets").value_or("?") + " " +
                        harnais::champ(e, "fnv").value_or("?"));
        } else {
            v.push_back(op + " fichier" + (harnais::champ(e, "attente") == "true" ? "+ " : "- ") +
                        harnais::champ(e, "chemin").value_or(""));
        }
    }
    return v;
}

// Expected entry of a page box. The numbers are those asked for, even when the document has no
// such page or line.
std::string page(int p, int l, const std::string& fichier = "lisez.txt") {
    return " | " + fichier + " page " + std::to_string(p) + " ligne " + std::to_string(l);
}
std::string ligne(const std::string& texte) { return texte + " | " + LEGENDE; }

// Four answers for four boxes: one for the page box, then one for each line. The run ends by
// itself after the last line.
TEST(Readaloud, TroisLignesLuesAvecOui) {
    const auto r = harnais::executer(cas("bonjour\r\nchat\r\nvert\r\n", {"oui", "oui", "oui", "oui"}));
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(boites(r), (std::vector<std::string>{page(1, 1), ligne("bonjour"), ligne("chat"), ligne("vert")}));
    EXPECT_EQ(sons(r), (std::vector<std::string>{unite("bonjour"), unite("chat"), unite("vert")}));
}

TEST(Readaloud, NonRevientALaLignePrecedente) {
    struct Cas {
        std::string document;
        std::vector<std::string> reponses;
        std::vector<std::string> lignes;
    };
    // In the first row, "oui" passes the page box, "non" on bonjour finds no earlier line and
    // shows it again, "oui" leads to chat, "non" goes back to bonjour, and two "oui" lead through
    // chat to the end.
    const std::vector<Cas> tous = {
        {"bonjour\r\nchat\r\n", {"oui", "non", "oui", "non", "oui", "oui"},
         {"bonjour", "bonjour", "chat", "bonjour", "chat"}},
        // No cannot step back over an empty line: the same line comes again.
        {"bonjour\r\n\r\nchat\r\n", {"oui", "oui", "non", "oui"}, {"bonjour", "chat", "chat"}},
    };
    for (const Cas& c : tous) {
        const auto r = harnais::executer(cas(c.document, c.reponses));
        EXPECT_EQ(r.statut, 0);
        // The page box comes once at the start; going back a line does not bring it up again.
        std::vector<std::string> attendues{page(1, 1)};
        for (const auto& l : c.lignes) attendues.push_back(ligne(l));
        EXPECT_EQ(boites(r), attendues);
    }
}

TEST(Readaloud, LignesDeReglages) {
    // A line end counts as one character: 7 for "ipage=2", 1, then 1991 and 1 make 2000. That
    // fills page 1 exactly, so "vert" opens page 2. Changing the first line means changing the
    // 1991 with it.
    const std::string page1 = "ipage=2\r\n" + std::string(1991, 'x') + "\r\n";  // 2000 characters once read
    struct Cas {
        std::string nom;
        std::string document;
        std::vector<std::string> reponses;
        std::vector<std::string> boites;
        std::vector<std::string> sons;
        std::map<std::string, std::string> autres;
    };
    const std::vector<Cas> tous = {
        {"ipage", page1 + "vert\r\n", {"oui", "oui", "oui"},
         {page(1, 1), page(2, 1), ligne("vert")},
         {PAGE, BLANC, unite("vert")}, {}},
        {"ficlec", "ficlec=autre.txt\r\nbonjour\r\n", {"oui", "oui", "oui"},
         {page(1, 1), page(1, 1, "autre.txt"), ligne("chat")},
         {FICHIER, BLANC, unite("chat")}, {{"./autre.txt", "chat\r\n"}}},
        {"iligne", "iligne=5 suite\r\n2\r\n3\r\n4\r\n5\r\nvert\r\n", {"oui", "oui", "oui"},
         {page(1, 1), ligne("iligne=5 suite"), ligne("vert")},
         {LIGNE, BLANC, unite("iligne="), unite("cinq"), unite("suite"), unite("vert")}, {}},
        {"imode", "imode=4 x+1\r\n", {"oui", "oui"},
         {page(1, 1), ligne("imode=4 x+1")},
         {son(100, 0x78), son(100, 0x2B), unite("un")}, {}},
        {"cle seule", "imode=1\r\nvert\r\n", {"oui", "oui"},
         {page(1, 1), ligne("vert")},
         {unite("vert")}, {}},
        {"plusieurs cles", "ficlec=autre.txt imode=1\r\nvert\r\n", {"oui", "oui"},
         {page(1, 1), ligne("vert")},
         {unite("vert")}, {}},
    };
    for (const Cas& c : tous) {
        SCOPED_TRACE(c.nom);
        auto k = cas(c.document, c.reponses);
        // Added after cas() has filled the map, so a row could also replace one of the standard
        // files.
        for (const auto& [nom, contenu] : c.autres) k.fichiers[nom] = contenu;
        const auto r = harnais::executer(k);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(boites(r), c.boites);
        EXPECT_EQ(sons(r), c.sons);
    }
}

TEST(Readaloud, AnnulerDansUneBoiteDeLigne) {
    // Even in the silent speaking mode "fin" is heard: the mode is set to 1 first.
    const auto r = harnais::executer(cas("bonjour\r\nchat\r\n", {"oui", "annuler"}, "iparle=0\r\n"));
    // Cancelling in a line box ends with status 1, whereas the next test expects 0 for the page
    // box.
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(boites(r), (std::vector<std::string>{page(1, 1), ligne("bonjour")}));
    EXPECT_EQ(sons(r), (std::vector<std::string>{unite("bonjour"), FIN, BLANC}));
}

TEST(Readaloud, AnnulerDansLaBoiteDePage) {
    const auto r = harnais::executer(cas("bonjour\r\n", {"annuler"}));
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(boites(r), std::vector<std::string>{page(1, 1)});
    EXPECT_TRUE(sons(r).empty());
}

TEST(Readaloud, FichierDeReglages) {
    struct Cas {
        std::string nom, reglages;
        std::vector<std::string> reponses;
        std::vector<std::string> boites;
        std::vector<std::string> sons;
    };
    // With isel=0 there is no box, and imode=4 adds a blank after each word. isel=2 neither shows
    // nor says anything. Positions count from 1 with the line end as one character: "vert" takes 1
    // to 4, the line end 5, so ipos=6 is the c of "chat", and ipos=0 finds nothing. A hugely
    // negative line starts at the first one. Page 2147483647 would begin near character 4.29e12,
    // far outside 32 bits.
    const std::vector<Cas> tous = {
        {"clavier", "isel=0\r\n", {}, {}, {MODE, CLAVIER}},
        {"clavier mode fichiers", "isel=0 imode=4\r\n", {}, {}, {MODE, BLANC, CLAVIER, BLANC}},
        {"autre selection", "isel=2\r\n", {"oui"}, {}, {}},
        {"ligne 20", "iligne=20\r\n", {"oui"}, {page(1, 20)}, {}},
        {"colonne 0", "ipos=0\r\n", {"oui"}, {page(1, 1)}, {}},
        {"colonne 6", "ipos=6\r\n", {"oui", "oui"}, {page(1, 1), ligne("chat")}, {unite("chat")}},
        {"ligne 2", "iligne=2\r\n", {"oui", "oui"}, {page(1, 2), ligne("chat")}, {unite("chat")}},
        {"ligne tres negative", "iligne=-2000000000\r\n", {"oui", "oui", "oui"},
         {page(1, -2000000000), ligne("vert"), ligne("chat")}, {unite("vert"), unite("chat")}},
        {"page au-dela de la fin", "ipage=2147483647\r\n", {"oui"}, {page(2147483647, 1)}, {}},
    };
    for (const Cas& c : tous) {
        SCOPED_TRACE(c.nom);
        auto k = cas("vert\r\nchat\r\n", c.reponses, c.reglages);
        // The keyboard selection leaves the document untouched: none is needed.
        if (c.nom.find("clavier") != std::string::npos) k.fichiers.erase("./lisez.txt");
        const auto r = harnais::executer(k);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(boites(r), c.boites);
        EXPECT_EQ(sons(r), c.sons);
    }
}

// Both failures are reported in boxes, and reading then goes on with defaults, without the bank.
TEST(Readaloud, SansFichierDeReglagesNiBanque) {
    auto k = cas("bonjour\r\n", {"oui", "oui", "oui"}, "");
    k.fichiers.erase("./kitpho.wav");
    // 300 samples of another byte, so this sound cannot be mistaken for the bank's "bonjour" of
    // 200.
    k.fichiers["c/rq8/wav/bonjour.wav"] = wav8(std::string(300, '\x41'));
    const auto r = harnais::executer(k);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(boites(r), (std::vector<std::string>{"kitdyna.ini | impossible d'ouvrir en lecture",
                                                    "kitpho.wav | impossible d'ouvrir en lecture",
                                                    "impossible de charger la banque sonore | ", page(1, 1),
                                                    ligne("bonjour")}));
    // Every word falls to its voice file.
    EXPECT_EQ(sons(r), std::vector<std::string>{son(300, 0x41)});
}

TEST(Readaloud, DocumentAbsent) {
    auto k = cas("", {"oui", "oui"});
    k.fichiers.erase("./lisez.txt");
    const auto r = harnais::executer(k);
    EXPECT_EQ(r.statut, 0);
    // The page box precedes the failure because the document is only reported missing once that
    // box has been answered.
    EXPECT_EQ(boites(r), (std::vector<std::string>{page(1, 1), "lisez.txt | impossible d'ouvrir en lecture"}));
}

TEST(Readaloud, TranscodageEtTexteDeLaBoite) {
    auto k = cas("ch\xE9t\r\n", {"oui", "oui"});
    // The two lists go together line by line: the character on a line of listecha.prv becomes the
    // one on the same line of listecod.prv. Here \xE9 turns into a, and "ch\xE9t" becomes "chat",
    // which the bank holds.
    k.fichiers["./listecha.prv"] = "\xE9\r\n";
    k.fichiers["./listecod.prv"] = "a\r\n";
    const auto r = harnais::executer(k);
    // The box shows the line as read, before its transcoding.
    EXPECT_EQ(boites(r), (std::vector<std::string>{page(1, 1), ligne("ch\xC3\xA9t")}));
    EXPECT_EQ(sons(r), std::vector<std::string>{unite("chat")});

    // Only a ".txt" document is transcoded.
    k.fichiers["./kitdyna.ini"] = "ficlec=lisez.doc\r\nimode=3\r\n";
    k.fichiers["./lisez.doc"] = "ch\xE9t\r\n";
    k.fichiers["c/rq8/wav/ch\xC3\xA9t.wav"] = wav8(std::string(100, '\x51'));
    const auto r2 = harnais::executer(k);
    EXPECT_EQ(boites(r2), (std::vector<std::string>{page(1, 1, "lisez.doc"), ligne("ch\xC3\xA9t")}));
    EXPECT_EQ(sons(r2), std::vector<std::string>{son(100, 0x51)});
}

TEST(Readaloud, EnregistrementParLigne) {
    // Speaking mode 2: each line is recorded into \rq8\prv.wav and played
    // without waiting; Yes stops it.
    const auto r = harnais::executer(cas("bonjour\r\nchat\r\n", {"oui", "oui", "oui"}, "ivoix=40 iparle=2\r\n"));
    EXPECT_EQ(r.statut, 0);
    // The minus sign is the form sons() gives to a sound played without waiting.
    const std::string prv = "jouer fichier- \\rq8\\prv.wav";
    EXPECT_EQ(sons(r), (std::vector<std::string>{prv, "arret", prv, "arret"}));
    // The same files serve each line in turn, so after the run they hold only the last one,
    // "chat".
    EXPECT_EQ(r.fichier("c/rq8/prv.ind"), "imode=1$chat#0~200");
    EXPECT_EQ(r.fichier("c/rq8/prv.txt"), "chat");
    const auto wav = r.fichier("c/rq8/prv.wav");
    // Must stop the test on failure, since the lines below dereference the optional.
    ASSERT_TRUE(wav);
    // 44 bytes of header and the 200 samples of one unit.
    EXPECT_EQ(wav->size(), 244u);
    EXPECT_EQ(wav->substr(44), std::string(200, '\x22'));
    // Bytes 24 to 27 of a WAV header hold the sample rate, low byte first. ivoix=40 appears as the
    // second of them, worth 40 * 256 = 10240 Hz before the low byte is added.
    EXPECT_EQ((*wav)[25], 40);

    // Speaking mode 3: one set of files per page and line, not stopped.
    const auto r3 = harnais::executer(cas("bonjour\r\nchat\r\n", {"oui", "oui", "oui"}, "ivoix=40 iparle=3\r\n"));
    EXPECT_EQ(r3.statut, 0);
    EXPECT_EQ(sons(r3), (std::vector<std::string>{"jouer fichier- prv1_1.wav", "jouer fichier- prv1_2.wav"}));
    EXPECT_EQ(r3.fichier("./prv1_1.ind"), "imode=1$bonjour#0~200");
    EXPECT_EQ(r3.fichier("./prv1_2.ind"), "imode=1$chat#0~200");
    EXPECT_EQ(r3.fichier("./prv1_2.txt"), "chat");
}

TEST(Readaloud, CercleDeLignesSansBoite) {
    // A line that sends the reader back to itself without anything to say
    // or show must not hold it for ever.
    const auto r = harnais::executer(cas("iligne=0isel=1\r\n", {"oui"}));
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(boites(r), std::vector<std::string>{page(1, 1)});
}

// A folder of the test's own, outside the drive root, removed at the end.
struct Dossier {
    // Stays empty if the folder could not be made; each test asserts on it before going on.
    std::filesystem::path chemin;
    Dossier() {
        // mkdtemp writes the final name over the XXXXXX, so this must be a writable array and not
        // a pointer to a literal.
        char modele[] = "/tmp/oreille-lecteur-XXXXXX";
        if (mkdtemp(modele)) chemin = modele;
    }
    ~Dossier() {
        // With an error_code remove_all reports failure there instead of throwing a filesystem
        // error out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(chemin, ec);
    }
};

TEST(Readaloud, DernierePageDUnGrandDocumentEnMemoireConstante) {
    // A document of 400 MB made with a seek (never written out): its last page
    // is read with memory far below the document's size.
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    const auto gros = d.chemin / "gros.txt";
    // 200000 pages of 2000 characters. The last page starts at 199999 * 2000 = 399998000, which is
    // TAILLE - 2000, where the text is placed below.
    constexpr off_t TAILLE = 400000000;
    {
        const int fd = open(gros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string fin = "bonjour\r\n";
        ASSERT_EQ(pwrite(fd, fin.data(), fin.size(), TAILLE - 2000), static_cast<ssize_t>(fin.size()));
        // Extends the file to its full size after the text. The unwritten ranges read as zero
        // bytes and need not take up disk space.
        ASSERT_EQ(ftruncate(fd, TAILLE), 0);
        close(fd);
    }
    // lisez.txt stays empty and unused: ficlec points the reader at the large file, and ipage at
    // its last page.
    auto k = cas("", {"oui", "oui"}, "ipage=200000\r\nficlec=" + gros.string() + "\r\n");
    // 200 << 20 is 209715200 bytes, about half the document, so loading it whole cannot succeed.
    k.limitememoire = 200u << 20;
    const auto r = harnais::executer(k);
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(boites(r), (std::vector<std::string>{page(200000, 1, gros.string()), ligne("bonjour")}));
    EXPECT_EQ(sons(r), std::vector<std::string>{unite("bonjour")});
    // The peak must also stay under half of the limit set above.
    EXPECT_LT(r.memoiremaxko, 100 * 1024);
}

TEST(Readaloud, DocumentQuiNEstPasUnFichierOrdinaire) {
    // A FIFO, a device or a folder cannot be opened: the reader's own box, an
    // empty page, and the end; nothing blocks.
    Dossier d;
    ASSERT_FALSE(d.chemin.empty());
    const auto tube = d.chemin / "tube.txt";
    // Nobody ever writes to this FIFO, so an ordinary blocking open for reading would wait without
    // end.
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    struct Cas {
        std::string document;
        int32_t page;
    };
    // Page 400000 of /dev/zero would start at 399999 * 2000 = 799998000, so reaching it by reading
    // would mean going through that many zero bytes first.
    for (const Cas& c : std::vector<Cas>{{tube.string(), 1}, {"/dev/zero", 400000}, {d.chemin.string(), 1}}) {
        auto k = cas("", {"oui", "oui"}, "ipage=" + std::to_string(c.page) + "\r\nficlec=" + c.document + "\r\n");
        // Turns a blocked open or an endless read into a failure of the test.
        k.delaisecondes = 10;
        const auto r = harnais::executer(k);
        EXPECT_EQ(r.statut, 0) << c.document;
        EXPECT_EQ(boites(r), (std::vector<std::string>{page(c.page, 1, c.document),
                                                        c.document + " | impossible d'ouvrir en lecture"}))
            << c.document;
    }
}

}  // namespace
