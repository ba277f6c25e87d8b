// mono: the console test bench of the algebra library, a fixed dialogue
// that builds a matrix, normalises a term and adds, multiplies and raises
// polynomials typed one word at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Gives the next typed word; false at the end of the input.
using lecteurmot = std::function<bool(std::string&)>;

// The next word typed at the console: the lines are read bounded and split
// at blanks; a word too long for the library comes longer than 255
// characters (and is refused); a line longer than 4095 characters (not read
// past them), a line holding a NUL byte, or more than 4095 blanks and line
// ends before a word end the run with their French line.
bool liremotconsole(std::string& mot);
// Puts the library's tables as the bench starts with them.
void initialisermono();
// The dialogue after the screen is cleared: 0 at its end; a library error
// ends it.
int32_t dialoguermono(const lecteurmot& lire);
// The whole run: the dialogue's status, 1 after a library error (its lines
// printed).
int executermono(const lecteurmot& lire);
