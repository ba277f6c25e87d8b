// The process clock: monotonic milliseconds since start, or a virtual clock
// in test mode that only waits and synchronous sounds advance.
#include "interne.h"
#include "plateforme.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

std::atomic<uint64_t> virtuel{0};

uint64_t monotonems() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

uint64_t& origine() {
    static uint64_t o = monotonems();
    return o;
}

}  // namespace

namespace interne {

void avancerhorloge(uint64_t ms) { virtuel += ms; }

void remettrehorloge() {
    virtuel = 0;
    origine() = monotonems();
}

}  // namespace interne

uint64_t horloge() {
    if (modeessai()) return virtuel;
    return monotonems() - origine();
}

void attendrems(uint32_t ms) {
    if (modeessai()) {
        interne::avancerhorloge(ms);
        return;
    }
    timespec reste{static_cast<time_t>(ms / 1000u), static_cast<long>(ms % 1000u) * 1000000L};
    while (nanosleep(&reste, &reste) != 0 && errno == EINTR) {
    }
}
