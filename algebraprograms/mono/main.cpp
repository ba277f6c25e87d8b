// mono: the algebra library's test dialogue on the console.
#include "mono.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("mono", 437, argc, argv);
    effacerecran();
    quitterprogramme(executermono(liremot));
}
