// fieldops' command table.
#include "algebre.h"
#include "fieldops.h"
#include "plateforme.h"

namespace {

// Only prints the refusal; what is written to the result is left to the caller.
void inconnue(const std::string& w) {
    ecrireligne("la commande " + w + " n'est pas disponible");
    ecrireligne("liste des applications disponibles ");
    ecrireligne("div Div Rot Delta");
    ecrireligne("je conserve l'entr\x82" "e pour vous permettre de choisir une application qui "
                "existe");
}

}  // namespace

int executerfieldops() {
    requete r;
    if (!lirerequete(r)) return 1;
    // A request with nothing in it has no entry to keep: nothing is written.
    if (requetevide(r)) {
        inconnue(r.commande);
        return 1;
    }
    // The handlers overwrite the command text they are given, so they get this copy, while w keeps
    // the word that was asked for.
    std::string commande = r.commande;
    const std::string& w = r.commande;
    std::string& e = r.operande1;
    // Read before a handler can rewrite e; a ";" sends Grad to the vector form instead of the
    // scalar one.
    const bool pointvirgule = e.find(';') != std::string::npos;
    std::string resultat;
    // These two comparisons are exact and come first, so "div" cannot reach the Div test below,
    // nor "Delta" the delta one.
    if (w == "div")
        calculerdiv(commande, e, r.operande2, resultat);
    else if (w == "Delta")
        calculerdeltavect(commande, e, r.operande2, resultat);
    else if (memecommande(w, "Grad") && pointvirgule)
        calculergradvect(commande, e, r.operande2, resultat);
    else if (memecommande(w, "Div") && pointvirgule)
        calculerdivtenseur(commande, e, r.operande2, resultat);
    else if (memecommande(w, "Rot") && pointvirgule)
        calculerrot(commande, e, r.operande2, resultat);
    else if (memecommande(w, "grad"))
        calculergrad(commande, e, r.operande2, resultat);
    else if (memecommande(w, "delta"))
        calculerdelta(commande, e, r.operande2, resultat);
    else {
        inconnue(w);
        // No handler has run on this path, so e is still the operand as read; the run ends with 0
        // once it is written, although the word was refused.
        resultat = e;
    }
    return ecrireresultat(resultat) ? 0 : 1;
}
