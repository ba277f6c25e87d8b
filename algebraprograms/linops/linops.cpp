// linops' command table.
#include "algebre.h"
#include "linops.h"
#include "plateforme.h"
#include "programmes.h"

namespace {

// Serves both an empty request and a word outside the table; it only prints, and the caller
// decides what is written.
void inconnue(const std::string& w) {
    ecrireligne("l'application " + w + " n'est pas disponible");
    ecrireligne("je conserve l'entr\x82" "e comme r\x82sultat courant pour vous permettre "
                "d'entrer une application disponible");
}

}  // namespace

// The differences have no handler of their own: they use those of the sums, with '-' as first
// argument.
int executerlinops() {
    requete r;
    if (!lirerequete(r)) return 1;
    // A request with nothing in it has no entry to keep: nothing is written.
    if (requetevide(r)) {
        inconnue(r.commande);
        return 1;
    }
    const std::string& w = r.commande;
    std::string resultat;
    // With no command word the first operand passes through as the result.
    if (w.empty())
        resultat = r.operande1;
    else if (memecommande(w, "scal"))
        calculerscal(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "vect"))
        calculervect(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "prodscal"))
        calculerprodscal(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "prodvect"))
        calculerprodvect(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "prodmat"))
        calculerprodmat(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "plusvect"))
        calculerplusvect('+', r.operande1, r.operande2, resultat);
    else if (memecommande(w, "plusmat"))
        calculerplusmat('+', r.operande1, r.operande2, resultat);
    else if (memecommande(w, "moinsvect"))
        calculerplusvect('-', r.operande1, r.operande2, resultat);
    else if (memecommande(w, "moinsmat"))
        calculerplusmat('-', r.operande1, r.operande2, resultat);
    else {
        inconnue(w);
        // The run still ends with 0 when this operand is written, although the word was refused.
        resultat = r.operande1;
    }
    // Some handlers have already decoded their result and others leave evaluer's form; decoding
    // here covers every branch, the kept operand included.
    return ecrireresultat(decoderexpr(resultat)) ? 0 : 1;
}
