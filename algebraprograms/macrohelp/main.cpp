// macrohelp: prints the help that the request of "\rq8\macro.prv" asks for.
#include "algebre.h"
#include "macrohelp.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("macrohelp", 437, argc, argv);
    // An unreadable request has no key: the header alone is printed.
    std::string ligne;
    lirepremiereligne(ligne, "\\rq8\\macro.prv");
    afficheraide(ligne);
    // Help lost on the way out is said.
    quitterprogramme(verifierconsole());
}
