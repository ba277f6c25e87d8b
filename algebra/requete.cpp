// The request and result protocol shared by the command programs: the request
// line of "\rq8\ent.prv" split into a command word and two operands, the
// result line written to "\rq8\sort.prv".
#include "algebre.h"
#include "plateforme.h"

namespace {
const char* const FICHIER_REQUETE = "\\rq8\\ent.prv";
const char* const FICHIER_RESULTAT = "\\rq8\\sort.prv";
}  // namespace

requete decouperrequete(std::string ligne) {
    // A line end left by the writer is not part of the last operand.
    if (!ligne.empty() && ligne.back() == '\n') {
        ligne.pop_back();
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    }
    requete r;
    std::string reste = ligne;
    std::size_t p = ligne.find(':');
    if (p != std::string::npos) {
        r.commande = ligne.substr(0, p);
        reste = ligne.substr(p + 1);
    }
    p = reste.find(':');
    if (p != std::string::npos) {
        r.operande1 = reste.substr(0, p);
        r.operande2 = reste.substr(p + 1);
    } else {
        r.operande1 = reste;
    }
    return r;
}

bool lirerequete(requete& r) {
    initialiseralgebre();
    std::string ligne;
    if (lirelignecomplete(ligne, FICHIER_REQUETE, std::string("la requ\x88te de ") + FICHIER_REQUETE) != 0)
        return false;
    verifiercodes(ligne);
    r = decouperrequete(ligne);
    verifiersignes(r.operande1);
    verifiersignes(r.operande2);
    return true;
}

bool requetevide(const requete& r) { return r.commande.empty() && r.operande1.empty() && r.operande2.empty(); }

bool ecrireresultat(const std::string& resultat) {
    // A result whose lines on the console were lost is not given either.
    if (sortieechouee()) return false;
    // The result line holds 255 characters: a longer one is refused, never written cut.
    if (resultat.size() > 255) echouer({"erreur : le r\x82sultat d\x82passe 255 caract\x8Ares"});
    // An empty file could not be told from no result: zero is written "0".
    return ecriretexte(resultat.empty() ? std::string("0") : resultat, FICHIER_RESULTAT) == 0;
}

bool memecommande(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
