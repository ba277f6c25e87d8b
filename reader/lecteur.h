// The talking reader: reads the lines of a page of its document aloud, one by
// one, under the user's control through message boxes.
#pragma once

#include <cstdint>

// Runs the reader with the engine in the reader's profile. Result: the exit
// status, 0 when the reading ends by itself or in the page box, 1 when the
// user leaves in a line box.
int32_t lirehautevoix();
