// sorvane: plays, announces and transforms music given on its command line.
#include "outilmusique.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments = demarrerprogramme("sorvane", 1252, argc, argv);
    executerarguments(arguments);
    quitterprogramme(0);
}
