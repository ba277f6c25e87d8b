// mono: the algebra library's test dialogue on the console.
#include "algebre.h"
#include "mono.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("mono", 437, argc, argv);
    effacerecran();
    int statut = executermono(liremotconsole);
    // Lines lost on the way out are a failure too.
    if (verifierconsole() != 0) statut = 1;
    quitterprogramme(statut);
}
