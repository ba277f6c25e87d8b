// One-line prompt program. The same source makes tabentry, subentry,
// exprentry and varentry: each build names its program, its prompt text and
// its output file (prompts/CMakeLists.txt).
#include "plateforme.h"
#include "saisie.h"

#if !defined(INVITE_PROGRAMME) || !defined(INVITE_TEXTE) || !defined(INVITE_FICHIER)
#error "INVITE_PROGRAMME, INVITE_TEXTE and INVITE_FICHIER name the build"
#endif

int main(int argc, char** argv) {
    demarrerprogramme(INVITE_PROGRAMME, 437, argc, argv);
    quitterprogramme(inviter(INVITE_TEXTE, INVITE_FICHIER));
}
