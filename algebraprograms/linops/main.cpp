// linops: answers one request of "\rq8\ent.prv" into "\rq8\sort.prv".
#include "algebre.h"
#include "linops.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("linops", 437, argc, argv);
    int statut = executeralgebre(executerlinops);
    // Lines lost on the way out are said, and are a failure.
    if (verifierconsole() != 0) statut = 1;
    quitterprogramme(statut);
}
