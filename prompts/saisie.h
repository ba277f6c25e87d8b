// Keyboard prompt programs: each shows a prompt on the console, reads one
// typed line and stores it, as typed, in its exchange file for the program
// that runs next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Characters a typed line may hold.
constexpr std::size_t LONGUEURSAISIE = 511;

// Reads one typed line (line end not kept): LIGNESAISIE with the line,
// FINSAISIE when the input ends before any character, REFUSSAISIE, its French
// line said on the error stream, for a line longer than LONGUEURSAISIE (not
// read past that) or holding a NUL byte.
enum : int32_t { LIGNESAISIE = 0, FINSAISIE = 1, REFUSSAISIE = 2 };
int32_t lirelignesaisie(std::string& ligne);

// Replaces `fichier` with `ligne`. On failure, which keeps the old file,
// prints "impossible d'ouvrir %s en écriture" (the file cannot be opened) or
// "impossible d'écrire %s" (the write itself failed: a full disk) on the error
// stream. Result: the program's exit status, 0 when written, 1 otherwise.
int32_t enregistrerligne(const std::string& ligne, const std::string& fichier);

// After the prompt is written: reads one line and stores it in `fichier`.
// Nothing is written when the prompt was lost (said on the error stream),
// the input ends at once or the line is refused. Exit status: 0, or 1 after
// a lost prompt, a refused line or a failed write.
int32_t saisirligne(const std::string& fichier);

// Writes `invite` as one console line, then `saisirligne`. Exit status.
int32_t inviter(const std::string& invite, const std::string& fichier);

// The program that chooses its prompt from the command word in
// "c:\rq8\tirlune\phrnom.prv" ("saisir" or "substituer", case ignored; any
// other word, or none, does nothing). Exit status.
int32_t saisir();
