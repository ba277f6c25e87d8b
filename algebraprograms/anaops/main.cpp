// anaops: answers one request of "\rq8\ent.prv" into "\rq8\sort.prv".
#include "algebre.h"
#include "anaops.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("anaops", 437, argc, argv);
    quitterprogramme(executeralgebre(executeranaops));
}
