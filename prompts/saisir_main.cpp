// saisir: asks for a formula or a substitution, as the command word says.
#include "plateforme.h"
#include "saisie.h"

int main(int argc, char** argv) {
    demarrerprogramme("saisir", 437, argc, argv);
    quitterprogramme(saisir());
}
