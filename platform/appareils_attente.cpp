// Placeholder device side until the MIDI, sound and media backends land.
#include "interne.h"
#include "plateforme.h"

namespace interne {
// Fixed results stand in for the MIDI, sound and media calls: each returns at once, ignores its
// arguments and keeps no state.
void sonfinnormale() {}
void sonfinimmediate() {}
void midifinimmediate() {}
}  // namespace interne

// Zero devices, so a loop over the device numbers below this count makes no pass.
uint32_t midinombre() { return 0; }
int32_t midipolyphonie(uint32_t) { return 0; }
int32_t midiouvrir(uint32_t) { return -1; }
void midienvoyer(int32_t, uint32_t) {}
void midifermer(int32_t) {}
std::string miditexteerreur(uint32_t) { return ""; }
bool jouerson(const std::string&, bool) { return false; }
bool jouersonmemoire(const std::string&, bool) { return false; }
void arreterson() {}
// Opening gives 0, while the play, pause, resume, rewind and close calls give 1 whatever number
// they receive.
int32_t mediaouvrir(const std::string&, const std::string&) { return 0; }
int32_t mediaport(int32_t) { return -1; }
int32_t mediajouer(int32_t, bool) { return 1; }
int32_t mediapause(int32_t) { return 1; }
int32_t mediareprendre(int32_t) { return 1; }
int32_t mediarevenir(int32_t) { return 1; }
int32_t mediafermer(int32_t) { return 1; }
std::string mediatexteerreur(int32_t) { return ""; }
