// Message boxes: the backend chosen by the mode, and the journal record.
#include "interne.h"
#include "plateforme.h"

// Shows a box through the scripted or the terminal backend, according to the mode, then journals
// its buttons, icon, caption, text and answer.
int afficherboite(const std::string& texte, const std::string& titre, int boutons) {
    const bool question = boutons == BOITE_OUINONANNULER;
    int reponse = modeessai() ? interne::boiteessai(boutons) : interne::boiteterminal(texte, titre, boutons);
    // Settled before the journal call, so that the record and the caller get the same answer.
    if (!question) reponse = REPONSE_OK;
    interne::journaliser(
        "boite", std::string("\"boutons\":\"") + (question ? "ouinonannuler" : "ok") + "\",\"icone\":\"" +
                     (boutons == BOITE_OKINFO ? "info" : "") + "\",\"titre\":" + interne::jsontexte(titre) +
                     ",\"texte\":" + interne::jsontexte(texte) + ",\"reponse\":" + std::to_string(reponse));
    return reponse;
}
