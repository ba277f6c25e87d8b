// Start and the two exit paths of every program.
#include "interne.h"
#include "plateforme.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <unistd.h>

namespace {

std::string& nomcourant() {
    static std::string nom;
    return nom;
}
int pagecourante = 437;

// The last guard: an exception that nothing caught ends the program with a
// French line on the error stream, the journal's end record and status 1.
[[noreturn]] void finsurexception() {
    std::string quoi = "exception inconnue";
    try {
        if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
    } catch (const std::exception& e) {
        quoi = e.what();
    } catch (...) {
    }
    try {
        ecrireerreur("erreur interne : " + quoi + "\n");
        interne::journaliser("fin", "\"statut\":1");
    } catch (...) {
    }
    _exit(1);
}

}  // namespace

std::vector<std::string> demarrerprogramme(const char* nom, int pagecode, int argc, char** argv) {
    nomcourant() = nom ? nom : "";
    pagecourante = pagecode == 1252 ? 1252 : 437;
    interne::relirereglages();
    interne::remettrehorloge();
    // A reader that went away must not kill the program before its end record.
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit makes a write fail, which the program says; it must
    // not kill the program instead.
    std::signal(SIGXFSZ, SIG_IGN);
    std::set_terminate(finsurexception);

    std::vector<std::string> arguments{nomcourant()};
    std::string champs = "\"args\":[";
    for (int i = 1; i < argc && argv; ++i) {
        std::string brut = argv[i] ? argv[i] : "";
        if (i > 1) champs += ',';
        champs += interne::jsonutf8(brut);
        arguments.push_back(verspagecode(brut, pagecourante));
    }
    champs += ']';
    interne::journaliser("debut", champs);
    return arguments;
}

const std::string& nomprogramme() { return nomcourant(); }
int pagecodeprogramme() { return pagecourante; }

[[noreturn]] void quitterprogramme(int statut) {
    interne::sonfinnormale();
    interne::journaliser("fin", "\"statut\":" + std::to_string(statut));
    interne::fermerjournal();
    std::exit(statut);
}

[[noreturn]] void quitterimmediat(int statut) {
    interne::sonfinimmediate();
    interne::midifinimmediate();
    interne::journaliser("fin", "\"statut\":" + std::to_string(statut));
    _exit(statut);
}
