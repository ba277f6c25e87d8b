// Partial derivatives asked of the outside program forminput through
// "\rq8\phr.prv" and "\rq8\phr.pho", or written symbolically.
#include <utility>

#include "algebre.h"
#include "fieldops.h"
#include "plateforme.h"
#include "programmes.h"

namespace {

const char* const FICHIER_DEMANDE = "\\rq8\\phr.prv";
const char* const FICHIER_REPONSE = "\\rq8\\phr.pho";

bool contient(const std::string& t, char c) { return t.find(c) != std::string::npos; }

// A name that can only be a file of the mathematics folder.
bool nomsur(const std::string& nom) {
    if (nom.empty()) return false;
    for (char c : nom)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Where the program "\rq8\tirlune\<nom>.exe" is looked for: under the
// current folder, then under each folder of the search path.
std::vector<std::string> emplacements(const std::string& nom) {
    std::vector<std::string> e{"rq8\\tirlune\\" + nom + ".exe"};
    for (const auto& dossier : dossiersrecherche()) e.push_back(dossier + "rq8/tirlune/" + nom + ".exe");
    return e;
}

// The program found, as the path to run; empty when none.
std::string trouver(const std::string& nom) {
    for (const auto& chemin : emplacements(nom))
        if (!contient(chemin, '"') && programmetrouvable(chemin)) return chemin;
    return "";
}

void symbolique(const std::string& operateur, std::string& expression, std::string& sortie1,
                std::string& sortie2) {
    expression = decoderexpr(evaluer(expression));
    sortie2 = operateur + "(" + piece(expression) + ")";
    sortie1 = sortie2;
}

// The text with the groups whose argument the data made a number evaluated,
// the data themselves left out: they were put in once already.
std::string evaluergroupes(const std::string& texte) {
    struct Sansdonnees {
        std::string donnees = std::exchange(algebre.listedon, ":");
        ~Sansdonnees() { algebre.listedon = donnees; }
    } sansdonnees;
    return simplifierexpr(evaluer(texte));
}

}  // namespace

int32_t deriverpartielle(const std::string& operateur, std::string& expression, const std::string& donnee,
                         std::string& sortie1, std::string& sortie2) {
    // An expression that collected to 0 (an empty text) is written 0 in the
    // request, never as empty brackets that any answer would fill.
    std::string demande, programme = "forminput";
    if (operateur.empty() || memecommande(operateur, "saisir")) {
        demande = piece(expression) + ":" + donnee;
    } else if (memecommande(operateur, "Grad") || contient(operateur, '\xEB') || contient(operateur, '\xE6')) {
        demande = operateur + "[" + piece(expression) + "]:" + donnee;
    } else {
        demande = piece(expression);
        programme = operateur;
    }
    std::string chemin = nomsur(programme) ? trouver(programme) : "";
    if (chemin.empty()) {
        symbolique(operateur, expression, sortie1, sortie2);
        return 0;
    }
    // A request that could not be written is not answered: forminput would
    // answer the one left there by an earlier run.
    if (ecriretexte(demande, FICHIER_DEMANDE) != 0)
        echouer({"erreur : la demande de d\x82riv\x82" "e \\rq8\\phr.prv n'a pas pu \x88tre \x82" "crite pour "
                 "forminput"});
    // Only a reply written by this run is an answer.
    supprimerfichier(FICHIER_REPONSE);
    int32_t statut = executerprogramme("\"" + chemin + "\"");
    std::string reponse;
    if (statut != 0 || !fichierexiste(FICHIER_REPONSE) ||
        lirelignecomplete(reponse, FICHIER_REPONSE,
                          std::string("la r\x82ponse de forminput dans ") + FICHIER_REPONSE) != 0) {
        symbolique(operateur, expression, sortie1, sortie2);
        return 0;
    }
    // The line end of the reply is not part of the derivative.
    if (!reponse.empty() && reponse.back() == '\n') reponse.pop_back();
    if (!reponse.empty() && reponse.back() == '\r') reponse.pop_back();
    // A reply may have been typed: it is read as the request is.
    verifiercodes(reponse);
    verifieroperateurs(reponse);
    verifiersignes(reponse);
    std::size_t deuxpoints = reponse.find(':');
    if (deuxpoints != std::string::npos) {
        sortie1 = reponse.substr(0, deuxpoints);
        sortie2 = reponse.substr(deuxpoints + 1);
    } else if (contient(donnee, '=')) {
        evaluerdonnees(donnee);
        sortie1 = reponse;
        sortie2 = decoderexpr(evaluergroupes(simplifierexpr(evaluer(reponse))));
        ecrireligne("r\x82sultat apr\x8As substitution des donn\x82" "es " + sortie2);
    } else {
        sortie1 = sortie2 = reponse;
    }
    return 0;
}
