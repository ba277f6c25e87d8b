// macrohelp: prints the help that the request of "\rq8\macro.prv" asks for.
#include "algebre.h"
#include "macrohelp.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("macrohelp", 437, argc, argv);
    int statut = executeralgebre([] {
        // An unreadable request has no key: the header alone is printed. A
        // request cut at its length or at a NUL byte would ask for other help.
        std::string ligne;
        lirelignecomplete(ligne, "\\rq8\\macro.prv", "la demande d'aide de \\rq8\\macro.prv");
        afficheraide(ligne);
        return 0;
    });
    // Help lost on the way out is said.
    if (verifierconsole() != 0) statut = 1;
    quitterprogramme(statut);
}
