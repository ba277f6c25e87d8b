// A text file read by lines through a window of the file, so that memory
// holds a part of it only; shared by the ABC reader and the tablature files'
// readers.
#pragma once
#include <cstdint>
#include <string>

struct Lecteur {
    std::string chemin;
    uint64_t borne;          // a larger file is refused
    uint64_t position = 0;   // characters of the file before the window
    std::string fenetre;
    std::size_t dans = 0;
    bool fin = false;
    bool echec = false;      // a later window could not be read: the file vanished or shrank

    Lecteur(const std::string& c, uint64_t b) : chemin(c), borne(b) {}
    // Reads the first window; false when the file cannot be read.
    bool ouvrir();
    bool remplir();
    // The next line with its line end when it has one; false at the end or
    // on `echec`. A line longer than 2047 characters besides its line end is
    // kept up to there and said `longue`.
    bool lire(std::string& ligne, bool& longue);
};
