// fieldops: answers one request of "\rq8\ent.prv" into "\rq8\sort.prv".
#include "algebre.h"
#include "fieldops.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("fieldops", 437, argc, argv);
    int statut = executeralgebre(executerfieldops);
    // Lines lost on the way out are said, and are a failure.
    if (verifierconsole() != 0) statut = 1;
    quitterprogramme(statut);
}
