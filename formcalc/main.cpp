// formcalc: runs the command word that the host left in the exchange files.
#include "formcalc.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("formcalc", 437, argc, argv);
    quitterprogramme(executercalcul());
}
