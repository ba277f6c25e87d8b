// fieldops: answers one request of "\rq8\ent.prv" into "\rq8\sort.prv".
#include "algebre.h"
#include "fieldops.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("fieldops", 437, argc, argv);
    quitterprogramme(executeralgebre(executerfieldops));
}
