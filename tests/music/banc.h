// In-process test bench of the music library: test mode with a journal,
// scripted box answers and MIDI devices, and a readable digest of the journal.
#pragma once

#include <string>
#include <vector>

#include "bancessai.h"
#include "harnais.h"
#include "interne.h"
#include "musique.h"
#include "plateforme.h"

namespace banc {

struct Banc {
    harnais::Bancessai essai;

    explicit Banc(const std::vector<std::string>& reponses = {}, const std::string& midi = "32")
        : essai(harnais::Reglagesbanc{"oreille-musique", "c", {"c"}, midi}) {
        essai.repondre(reponses);
        demarrerprogramme("essaimusique", 1252, 0, nullptr);
        fermermidi();
        musique = etatmusique{};
        initmusique();
        essai.oublierjournal();  // only what the test does
    }
    ~Banc() { fermermidi(); }

    // A file under the drive root ("c/konet/x"), raw bytes.
    void fichier(const std::string& nom, const std::string& octets) const { essai.poser(nom, octets); }

    // Forgets what the journal holds so far.
    void oublier() const { essai.oublierjournal(); }

    std::vector<std::string> journal() const {
        interne::fermerjournal();
        std::vector<std::string> lignes;
        for (const auto& l : essai.lignesjournal())
            if (!l.empty()) lignes.push_back(l);
        return lignes;
    }

    // One line per MIDI event, box, sound, clipboard use or program start:
    // "t op octets", "t ouvrir id", "t fermer", "t boite texte|titre",
    // "t son chemin", "t pressepapiers op", "t lancement argv" (texts in UTF-8).
    std::vector<std::string> resume() const { return digest(journal()); }

    static std::vector<std::string> digest(const std::vector<std::string>& lignes) {
        std::vector<std::string> r;
        for (const auto& l : lignes) {
            auto e = harnais::champ(l, "e");
            auto t = harnais::champ(l, "t").value_or("?");
            if (!e) continue;
            if (*e == "midi") {
                auto op = harnais::champ(l, "op").value_or("");
                if (op == "ouvrir")
                    r.push_back(t + " ouvrir " + harnais::champ(l, "id").value_or(""));
                else if (op == "fermer")
                    r.push_back(t + " fermer");
                else
                    r.push_back(t + " " + op + " " + harnais::champ(l, "octets").value_or(""));
            } else if (*e == "boite") {
                r.push_back(t + " boite " + harnais::champ(l, "texte").value_or("") + "|" +
                            harnais::champ(l, "titre").value_or(""));
            } else if (*e == "son") {
                r.push_back(t + " son " + harnais::champ(l, "chemin").value_or(""));
            } else if (*e == "pressepapiers") {
                r.push_back(t + " pressepapiers " + harnais::champ(l, "op").value_or(""));
            } else if (*e == "lancement") {
                r.push_back(t + " lancement " + harnais::champ(l, "argv").value_or(""));
            }
        }
        return r;
    }
};

// Lists from a count and values.
inline listenotes notes(std::initializer_list<int> v) {
    listenotes l{};
    l[0] = static_cast<uint8_t>(v.size());
    std::size_t i = 1;
    for (int x : v) l[i++] = static_cast<uint8_t>(x);
    return l;
}
inline listedurees durees(std::initializer_list<int32_t> v) {
    listedurees l{};
    l[0] = static_cast<int32_t>(v.size());
    std::size_t i = 1;
    for (int32_t x : v) l[i++] = x;
    return l;
}
inline std::vector<int> hauteurs(const listenotes& l) {
    std::vector<int> r;
    for (int i = 1; i <= static_cast<int8_t>(l[0]); ++i) r.push_back(l[i]);
    return r;
}
inline std::vector<int32_t> codes(const listedurees& l) {
    std::vector<int32_t> r;
    for (int i = 1; i <= l[0]; ++i) r.push_back(l[i]);
    return r;
}

}  // namespace banc
