// The event journal: one JSON object per line, each written by one write()
// to a file opened for appending, so that records of several processes never
// mix and nothing waits in a buffer at an immediate exit.
#include "interne.h"
#include "plateforme.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace interne {

namespace {

std::mutex verrou;  // players run beside the main thread
int descripteur = -1;
bool ouverturetentee = false;

const char hexa[] = "0123456789abcdef";

}  // namespace

void fermerjournal() {
    std::lock_guard<std::mutex> garde(verrou);
    if (descripteur >= 0) close(descripteur);
    descripteur = -1;
    ouverturetentee = false;
}

std::string jsonutf8(const std::string& utf8) {
    std::string s = "\"";
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t debut = i;
        int32_t point = lireutf8(utf8, i);
        if (point < 0) {
            s += "\xef\xbf\xbd";
            continue;
        }
        switch (point) {
            case '"': s += "\\\""; break;
            case '\\': s += "\\\\"; break;
            case '\n': s += "\\n"; break;
            case '\r': s += "\\r"; break;
            case '\t': s += "\\t"; break;
            case '\b': s += "\\b"; break;
            case '\f': s += "\\f"; break;
            default:
                if (point < 0x20 || point == 0x7f) {
                    s += "\\u00";
                    s += hexa[(point >> 4) & 0xf];
                    s += hexa[point & 0xf];
                } else {
                    s.append(utf8, debut, i - debut);
                }
        }
    }
    s += '"';
    return s;
}

std::string jsontexte(const std::string& octets) {
    return jsonutf8(versutf8(octets, pagecodeprogramme()));
}

void journaliser(const char* evenement, const std::string& champs) {
    const std::string& chemin = reglagesplateforme().journal;
    if (chemin.empty()) return;
    std::string ligne = "{\"p\":" + jsonutf8(nomprogramme()) + ",\"t\":" + std::to_string(horloge()) +
                        ",\"e\":" + jsonutf8(evenement ? evenement : "");
    if (!champs.empty()) ligne += "," + champs;
    ligne += "}\n";
    std::lock_guard<std::mutex> garde(verrou);
    if (descripteur < 0) {
        if (ouverturetentee) return;
        ouverturetentee = true;
        descripteur = open(chemin.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (descripteur < 0) return;
    }
    // One write keeps the record whole; a short write (full disk) is not retried
    // so that no half record is ever followed by the rest of another one.
    ssize_t n;
    do {
        n = write(descripteur, ligne.data(), ligne.size());
    } while (n < 0 && errno == EINTR);
}

}  // namespace interne
