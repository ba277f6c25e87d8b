// Test program: "quitter texte titre" shows a demanderquitter box, prints the
// answer, then shows a second box and plays a note (none of which may happen
// after Cancel).
#include <string>

#include "musique.h"
#include "plateforme.h"

int main(int argc, char** argv) {
    std::vector<std::string> a = demarrerprogramme("essaimusique", 1252, argc, argv);
    if (a.size() >= 4 && a[1] == "quitter") {
        int32_t r = demanderquitter(a[2], a[3]);
        ecrireligne(std::to_string(r));
        demander("apr\xe8s", "");
        ouvrirmidi();
        enfoncernote(60);
        fermermidi();
        quitterprogramme(3);
    }
    quitterprogramme(1);
}
