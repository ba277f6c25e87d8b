// Test backend of the MIDI output: the devices OREILLE_MIDI lists as their
// polyphony ("32,0"; empty: none); nothing is sent anywhere.
#include "appareils.h"
#include "interne.h"

namespace appareils {

std::vector<int32_t> essaimidiappareils() {
    std::vector<int32_t> appareils;
    const std::string& liste = interne::reglagesplateforme().midi;
    if (liste.empty()) return appareils;
    std::size_t debut = 0;
    while (true) {
        const std::size_t virgule = liste.find(',', debut);
        const std::string element =
            liste.substr(debut, virgule == std::string::npos ? std::string::npos : virgule - debut);
        // A decimal number; anything else in the element is ignored.
        int64_t valeur = 0;
        std::size_t i = 0;
        while (i < element.size() && element[i] == ' ') ++i;
        for (; i < element.size() && element[i] >= '0' && element[i] <= '9'; ++i)
            if (valeur < 0x7FFFFFFF) valeur = valeur * 10 + (element[i] - '0');
        appareils.push_back(static_cast<int32_t>(valeur < 0x7FFFFFFF ? valeur : 0x7FFFFFFF));
        if (virgule == std::string::npos) break;
        debut = virgule + 1;
    }
    return appareils;
}

}  // namespace appareils
