// The outside reference of the music tests: ABC tunes played by abc2midi and
// listed by mftext (Debian package abcmidi), and tablatures played by sorvane,
// both as notes with their times in milliseconds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace abcmidi {

struct Note {
    int hauteur;
    double debut, fin;  // milliseconds
};

// Runs a program without a shell, its standard output into `sortie`. False
// when it cannot be started or fails.
bool lancer(std::vector<std::string> argv, const std::filesystem::path& sortie);

// True when the program is found along PATH.
bool disponible(const char* programme);

// The notes of the first channel of an ABC text as abc2midi plays it (tune
// `numero`, or the first), with its options, at the tempi its MIDI file
// gives. Empty when abc2midi or mftext fails.
std::vector<Note> reference(const std::string& abc, const std::vector<std::string>& options = {},
                            const std::string& numero = "");

// The notes sorvane plays for a tablature given as its only argument.
std::vector<Note> joue(const std::string& tablature);

}  // namespace abcmidi
