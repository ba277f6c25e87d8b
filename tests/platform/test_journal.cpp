// Journal records, the clock and the scripted box answers.
#include "environnement_essai.h"

namespace {

using Journal = EnvironnementEssai;

TEST(JournalEchappement, Textes) {
    struct Cas { std::string entree; std::string json; };
    // The explicit length 4 keeps the NUL inside the string, and the split literals stop a hex
    // escape from swallowing the following b.
    const std::vector<Cas> cas = {
        {"simple", "\"simple\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"l1\nl2\r\t", "\"l1\\nl2\\r\\t\""},
        {std::string("\x01\x1b\0\x7f", 4), "\"\\u0001\\u001b\\u0000\\u007f\""},
        {"\\konet\\edition.wav", "\"\\\\konet\\\\edition.wav\""},
        {"\xc3\xa9\xe2\x82\xac", "\"\xc3\xa9\xe2\x82\xac\""},
        {"a\xff" "b\xc3", "\"a\xef\xbf\xbd" "b\xef\xbf\xbd\""},
    };
    for (const auto& c : cas) EXPECT_EQ(interne::jsonutf8(c.entree), c.json);
    // Code page texts are converted first (437 before any start).
    EXPECT_EQ(interne::jsontexte("\x85\xeb\""), "\"\xc3\xa0\xce\xb4\\\"\"");
}

TEST_F(Journal, EnregistrementsEtHorloge) {
    EXPECT_EQ(horloge(), 0u);
    interne::journaliser("essai", "\"x\":1");
    // The clock must advance by exactly the time asked for: 1500 + 250 gives 1750, which the
    // second record then carries as t.
    attendrems(1500);
    attendrems(250);
    EXPECT_EQ(horloge(), 1750u);
    interne::journaliser("vide", "");
    auto l = lignesjournal();
    // Stops the test here, since indexing a shorter list would be undefined.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "{\"p\":\"\",\"t\":0,\"e\":\"essai\",\"x\":1}");
    // With no extra fields, no comma follows the event name.
    EXPECT_EQ(l[1], "{\"p\":\"\",\"t\":1750,\"e\":\"vide\"}");
}

TEST_F(Journal, ReponsesScriptees) {
    poser(reponses, "# commentaire\n\noui\r\nN\n 7 \nannuler\nO\n6\na\n2\ninconnu\n");
    interne::relirereglages();
    // The comment and the blank line use up no answer. The nine others give 6, 7, 7, 2, 6, 6, 2,
    // 2, 2, the unknown word counting as cancel; the last two 2s come after the script has run
    // out.
    const std::vector<int> attendu = {6, 7, 7, 2, 6, 6, 2, 2, 2, 2, 2};
    std::vector<int> obtenu;
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        obtenu.push_back(afficherboite("t", "c", BOITE_OUINONANNULER));
        // OK boxes take no answer.
        EXPECT_EQ(afficherboite("info", "", BOITE_OKINFO), REPONSE_OK);
    }
    EXPECT_EQ(obtenu, attendu);
    auto l = lignesjournal();
    // Each turn logs two records, the question box and then the OK box.
    ASSERT_EQ(l.size(), 2 * attendu.size());
    EXPECT_EQ(l[0], "{\"p\":\"\",\"t\":0,\"e\":\"boite\",\"boutons\":\"ouinonannuler\",\"icone\":\"\","
                    "\"titre\":\"c\",\"texte\":\"t\",\"reponse\":6}");
    EXPECT_EQ(l[1], "{\"p\":\"\",\"t\":0,\"e\":\"boite\",\"boutons\":\"ok\",\"icone\":\"info\","
                    "\"titre\":\"\",\"texte\":\"info\",\"reponse\":1}");
}

TEST_F(Journal, SansFichierDeReponses) {
    unsetenv("OREILLE_REPONSES");
    interne::relirereglages();
    EXPECT_EQ(afficherboite("t", "c", BOITE_OUINONANNULER), REPONSE_ANNULER);
    EXPECT_EQ(afficherboite("t", "c", BOITE_OK), REPONSE_OK);
    auto l = lignesjournal();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_NE(l[1].find("\"boutons\":\"ok\",\"icone\":\"\""), std::string::npos);
}

TEST_F(Journal, ReglagesLus) {
    const auto& r = interne::reglagesplateforme();
    EXPECT_EQ(r.racine, racine.string());
    EXPECT_EQ(r.lecteur, 'd');
    EXPECT_TRUE(r.essai);
    EXPECT_TRUE(modeessai());
    EXPECT_FALSE(r.midifixe);
    EXPECT_EQ(r.midi, "32");
    // Set but empty still counts as a fixed choice, unlike unset.
    setenv("OREILLE_MIDI", "", 1);
    unsetenv("OREILLE_RACINE");
    setenv("XDG_DATA_HOME", "/donnees", 1);
    interne::relirereglages();
    EXPECT_TRUE(interne::reglagesplateforme().midifixe);
    EXPECT_EQ(interne::reglagesplateforme().midi, "");
    EXPECT_EQ(interne::reglagesplateforme().racine, "/donnees/oreille");
    // The environment outlives the test, so these would reach later ones.
    unsetenv("OREILLE_MIDI");
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
