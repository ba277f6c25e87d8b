// sorvane run end to end for the command tests: a run with its answers,
// clipboard and files, and what the journal shows of it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "banc.h"
#include "harnais.h"

namespace essaisorvane {

using V = std::vector<std::string>;

struct Course {
    Course(V a, V r = {}, std::optional<std::string> p = std::nullopt,
           std::map<std::string, std::string> f = {}, std::string m = "32", bool b = false)
        : arguments(std::move(a)), reponses(std::move(r)), pressepapiers(std::move(p)),
          fichiers(std::move(f)), midi(std::move(m)), bloque(b) {}
    V arguments;
    V reponses;
    std::optional<std::string> pressepapiers;    // the clipboard's text
    std::map<std::string, std::string> fichiers;  // as harnais::Cas
    std::string midi = "32";
    bool bloque = false;                           // the clipboard cannot be opened
};

inline harnais::Resultat sorvane(const Course& c) {
    harnais::Cas cas;
    cas.programme = "sorvane";
    cas.arguments = c.arguments;
    cas.reponses = c.reponses;
    cas.pressepapiers = c.pressepapiers;
    cas.fichiers = c.fichiers;
    // The confirmation and prompt sounds' folder, and a sound in it.
    cas.fichiers.emplace("c/konet/edition.wav", harnais::wav8("\x80"));
    cas.midi = c.midi;
    if (c.bloque) cas.environnement["OREILLE_PRESSEPAPIERS"] = "-";
    return harnais::executer(cas);
}

// The journal's digest (banc::Banc::digest), without the program change
// that the start sends to the closed output.
inline V resume(const harnais::Resultat& r) {
    V v = banc::Banc::digest(r.journal);
    if (!v.empty() && v.front() == "0 perdu c1 00") v.erase(v.begin());
    return v;
}

// The pitches of the note-ons sent, in order.
inline std::vector<int> notes(const harnais::Resultat& r) {
    std::vector<int> n;
    for (const auto& l : banc::Banc::digest(r.journal)) {
        const auto p = l.find(" envoi 9");
        if (p != std::string::npos) n.push_back(std::stoi(l.substr(p + 10, 2), nullptr, 16));
    }
    return n;
}

// The lines of the digest that hold `motif`.
inline V lignes(const harnais::Resultat& r, const std::string& motif) {
    V v;
    for (const auto& l : resume(r))
        if (l.find(motif) != std::string::npos) v.push_back(l);
    return v;
}

}  // namespace essaisorvane
