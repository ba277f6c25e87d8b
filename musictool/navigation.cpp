// The measure navigation and reading-option commands ("ojt", "ojp", "ojm",
// "op", "os", "oia" to "oip").
#include "outilmusique.h"

// STUB: not built yet; the dispatcher already routes these names here.
int32_t executernavigation(const std::string& nom) {
    (void)nom;
    return 0;
}
