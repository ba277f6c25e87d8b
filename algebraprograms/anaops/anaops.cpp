// anaops' command table.
#include "algebre.h"
#include "anaops.h"
#include "plateforme.h"

namespace {

// Prints the command list shown when no application matches the command word. It only writes
// lines; what becomes the current result is settled by executeranaops.
void inconnue(const std::string& w) {
    ecrireligne("l'application " + w + " n'est pas disponible");
    ecrireligne("liste des applications de plusieurs variables accessibles par les symboles "
                "d'activation ! $ \x9C :");
    ecrireligne("p puissance formelle exemple $p:sin(x)+a,2 donne le d\x82veloppement de (sin(x)+a)2");
    ecrireligne("taylor:f(x):n=ordre; donne le d\x82veloppement de taylor de f(x) \x85 l'ordre n>=0");
    ecrireligne("trace det Transpo module min max minabs maxabs");
    ecrireligne("vous pouvez de plus d\x82" "finir des op\x82rateurs de la forme $opera o\x97 opera est "
                "une expression qui doit contenir au moins un symbole - + * / \xEB ou \xE6");
    ecrireligne("par exemple $a+2\xEBx2 op\x8Are sur les entr\x82" "es (scalaires ou) tensorielles en "
                "s'appliquant \x85 toutes les composantes");
    ecrireligne("je conserve l'entr\x82" "e comme r\x82sultat courant pour vous permettre d'entrer une "
                "application disponible");
}

}  // namespace

// Runs one request: read it, pick the calculation by its command word, then write the result text.
// The calculations share one shape, two operands in and resultat out, so the chain below only
// chooses among them. A refused operand usually comes back as the result with status 0, so the run
// still writes it.
int executeranaops() {
    requete r;
    if (!lirerequete(r)) return 1;
    // A request with nothing in it has no entry to keep: nothing is written.
    if (requetevide(r)) {
        inconnue(r.commande);
        return 1;
    }
    const std::string& w = r.commande;
    std::string resultat;
    // Only the trace and the determinant set this; the other calculations' return values are
    // dropped, as they put the operand itself in resultat when they refuse it.
    int32_t statut = 0;
    if (w.empty())
        resultat = r.operande1;
    else if (memecommande(w, "p"))
        calculerpuissance(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "taylor"))
        calculertaylor(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "tr") || memecommande(w, "trace"))
        statut = calculertrace(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "det"))
        statut = calculerdet(r.operande1, r.operande2, resultat);
    else if (memecommande(w, "Transpo") || memecommande(w, "Transposer"))
        transposer(r.operande1, r.operande2, resultat);
    else if (w.size() > 2 && std::string("module minabs maxabs").find(w) != std::string::npos)
        calculerliste(w, r.operande1, r.operande2, resultat);
    else {
        // An unknown word is not a failure: the operand becomes the result and the run can still
        // return 0.
        inconnue(w);
        resultat = r.operande1;
    }
    // A failed check of the trace or the determinant keeps the previous result.
    if (statut != 0) return 1;
    return ecrireresultat(decoderexpr(resultat)) ? 0 : 1;
}
