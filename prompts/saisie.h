// Keyboard prompt programs: each shows a prompt on the console, reads one
// typed line and stores it, as typed, in its exchange file for the program
// that runs next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Characters of a typed line that are kept; the rest of the line is dropped.
constexpr std::size_t LONGUEURSAISIE = 511;

// Reads one typed line of at most LONGUEURSAISIE characters (line end not
// kept, a NUL ends the text). False when the input ends before any character.
bool lirelignesaisie(std::string& ligne);

// Replaces `fichier` with `ligne`. On failure, which keeps the old file,
// prints "impossible d'ouvrir %s en écriture" (the file cannot be opened) or
// "impossible d'écrire %s" (the write itself failed: a full disk) on the error
// stream. Result: the program's exit status, 0 when written, 1 otherwise.
int32_t enregistrerligne(const std::string& ligne, const std::string& fichier);

// Writes `invite` as one console line, reads one line and stores it in
// `fichier`. Nothing is written when the input ends at once. Exit status.
int32_t inviter(const std::string& invite, const std::string& fichier);

// The program that chooses its prompt from the command word in
// "c:\rq8\tirlune\phrnom.prv" ("saisir" or "substituer", case ignored; any
// other word, or none, does nothing). Exit status.
int32_t saisir();
