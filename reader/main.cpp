// readaloud: the talking reader.
#include "lecteur.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    demarrerprogramme("readaloud", 1252, argc, argv);
    quitterprogramme(lirehautevoix());
}
