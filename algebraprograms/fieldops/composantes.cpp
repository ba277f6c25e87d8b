// An operator applied to every component or element of an operand, and the
// hand-off of other words to anaops.
#include "algebre.h"
#include "fieldops.h"
#include "plateforme.h"

int32_t appliquercomposantes(const std::string& operateur, const std::string& operande,
                             const std::string& donnee, std::string& sortie1, std::string& sortie2) {
    std::string copie = operande;
    simplifierdonnee(copie);
    // The head of a vector or matrix ("n;" or "p;q;") starts both outputs.
    std::string tete;
    for (int k = 0; k < 2; ++k) {
        std::size_t pv = copie.find(';');
        if (pv == std::string::npos) break;
        tete += copie.substr(0, pv + 1);
        copie = copie.substr(pv + 1);
    }
    std::string un = tete, deux = tete;
    copie += ',';
    int32_t pieces = 0;
    for (std::size_t d = 0, f; (f = copie.find(',', d)) != std::string::npos; d = f + 1) {
        std::string piece = decoderexpr(copie.substr(d, f - d)), s1, s2;
        deriverpartielle(operateur, piece, donnee, s1, s2);
        un += s1 + ",";
        deux += s2 + ",";
        ++pieces;
    }
    // A vector or matrix of one piece keeps its "," so that it still reads as one.
    if (tete.empty() || pieces > 1) {
        un.pop_back();
        deux.pop_back();
    }
    sortie1 = un;
    sortie2 = deux;
    return 0;
}

int32_t deleguerapplication(const std::string& commande, const std::string& operande,
                            const std::string& donnee, std::string& sortie1, std::string& sortie2) {
    if (commande.find_first_of("\xE6\xEB*)") != std::string::npos)
        return appliquercomposantes(commande, operande, donnee, sortie1, sortie2);
    appliquercomposantes("", operande, donnee, sortie1, sortie2);
    // A request that could not be written is not handed on.
    if (ecriretexte(commande + ":" + sortie2 + ":" + donnee, "\\rq8\\ent.prv") != 0) return 0;
    // Only a result of a run that ended well is taken.
    if (executerprogramme("\\rq8\\tirlune\\anaops") != 0) return 0;
    std::string resultat;
    if (lirepremiereligne(resultat, "\\rq8\\sort.prv") != 0) return 0;
    sortie1 = sortie2 = resultat;
    return 0;
}
