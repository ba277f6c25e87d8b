// The desktop's clipboard through its command-line tools (Wayland or X),
// run without a shell and under a time limit. Text comes back as code page
// 1252 with CR LF line ends, and goes out as UTF-8 with LF line ends.
#include "interne.h"
#include "plateforme.h"

#include <cstdlib>

namespace interne {

namespace {

// Long enough for a slow start on a loaded machine; a hung tool still ends.
constexpr uint32_t LIMITEMS = 10000;
constexpr std::size_t MAXIMUM = 16u << 20;

enum class Outil { aucun, wayland, xclip, xsel };

bool variable(const char* nom) {
    const char* v = std::getenv(nom);
    return v && *v;
}

Outil outil() {
    if (variable("WAYLAND_DISPLAY") && !trouverprogramme("wl-paste").empty()) return Outil::wayland;
    if (variable("DISPLAY")) {
        if (!trouverprogramme("xclip").empty()) return Outil::xclip;
        if (!trouverprogramme("xsel").empty()) return Outil::xsel;
    }
    return Outil::aucun;
}

int32_t executer(std::vector<std::string> argv, std::string& sortie, const std::string& entree = "") {
    argv[0] = trouverprogramme(argv[0]);
    if (argv[0].empty()) return -1;
    return executercapture(argv, entree, sortie, MAXIMUM, LIMITEMS);
}

}  // namespace

bool pressepapiersouvrirreel() { return outil() != Outil::aucun; }

bool pressepapierslirereel(std::string& texte) {
    std::string brut;
    int32_t r = -1;
    switch (outil()) {
        case Outil::wayland: r = executer({"wl-paste", "--no-newline"}, brut); break;
        case Outil::xclip: r = executer({"xclip", "-selection", "clipboard", "-o"}, brut); break;
        case Outil::xsel: r = executer({"xsel", "--clipboard", "--output"}, brut); break;
        case Outil::aucun: break;
    }
    if (r != 0 || brut.empty()) return false;
    std::string page = verspagecode(brut, 1252);
    texte.clear();
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\n' && (i == 0 || page[i - 1] != '\r')) texte += '\r';
        texte += page[i];
    }
    return true;
}

bool pressepapiersecrirereel(const std::string& texte) {
    // The desktop's text: UTF-8 with LF line ends.
    std::string utf8;
    const std::string brut = versutf8(texte, 1252);
    for (std::size_t i = 0; i < brut.size(); ++i)
        if (!(brut[i] == '\r' && i + 1 < brut.size() && brut[i + 1] == '\n')) utf8 += brut[i];
    std::string rien;
    int32_t r = -1;
    switch (outil()) {
        case Outil::wayland: r = executer({"wl-copy"}, rien, utf8); break;
        case Outil::xclip: r = executer({"xclip", "-selection", "clipboard", "-i"}, rien, utf8); break;
        case Outil::xsel: r = executer({"xsel", "--clipboard", "--input"}, rien, utf8); break;
        case Outil::aucun: break;
    }
    return r == 0;
}

void pressepapiersviderreel() {
    std::string rien;
    switch (outil()) {
        case Outil::wayland: executer({"wl-copy", "--clear"}, rien); break;
        case Outil::xclip: executer({"xclip", "-selection", "clipboard", "-i", "/dev/null"}, rien); break;
        case Outil::xsel: executer({"xsel", "--clipboard", "--clear"}, rien); break;
        case Outil::aucun: break;
    }
}

}  // namespace interne
