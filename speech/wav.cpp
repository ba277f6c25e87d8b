// WAV images and files: building, loading, recording pieces, checking headers.
#include "outils.h"
#include "parole.h"
#include "plateforme.h"

#include <algorithm>

using outilsparole::ecrire32;
using outilsparole::lire32;

namespace {

// Sound moves through here as byte strings holding a 44-byte WAV header and 8-bit samples, with
// 0x80, the silent level, as filler. Buffers may be longer than the sound they hold, so the
// functions return the count of useful bytes and callers must carry it along. File writes replace
// the old file through one shared reporting step. The index builders walk a list of names and rely
// on the header check for each size.
constexpr int32_t MAXLECTURE = 99999;  // bytes of a file loaded into a sound buffer

// Only the low 8 bits of ivoix are kept: 300 gives 44.
char octetvoix() { return static_cast<char>(static_cast<uint32_t>(parole.reg.ivoix) & 0xFFu); }

}  // namespace

// n is the whole size, header included; a value out of range, even too large, falls back to a bare
// 44-byte header. Only the two size fields and the voice bytes are written, so dst must already
// hold the rest of the header. With n = 144 and 60 bytes in src, the sizes become 136 and 100,
// then 60 samples are copied and 40 filled with silence.
int32_t construirewav(std::string& dst, const std::string& src, int32_t n) {
    if (n > TAILLEBANQUE || n < 44) n = 44;
    if (dst.size() < static_cast<std::size_t>(TAILLEBANQUE)) dst.resize(TAILLEBANQUE, '\x80');
    ecrire32(dst, 4, static_cast<uint32_t>(n - 8));
    ecrire32(dst, 40, static_cast<uint32_t>(n - 44));
    // Bytes 25 and 29 are the second bytes of the sample rate and of the byte rate, so one step of
    // ivoix shifts both by 256. With 8-bit mono sound the two rates are equal and must change
    // together.
    dst[25] = octetvoix();
    dst[29] = octetvoix();
    const auto echantillons = static_cast<std::size_t>(n - 44);
    const std::size_t pris = std::min(echantillons, src.size());
    std::copy_n(src.begin(), pris, dst.begin() + 44);
    std::fill_n(dst.begin() + 44 + static_cast<std::ptrdiff_t>(pris), echantillons - pris, '\x80');
    return n;
}

// Returns the number of bytes read, or 0 with son untouched when the read fails. Bytes of son
// beyond that number keep their earlier content.
int32_t lireson(const std::string& chemin, std::string& son) {
    std::string contenu;
    if (!lirefichierbinaire(chemin, contenu, MAXLECTURE)) {
        outilsparole::boitelecture(chemin);
        return 0;
    }
    if (son.size() < static_cast<std::size_t>(TAILLEBANQUE)) son.resize(TAILLEBANQUE, '\x80');
    // The copy has no bound of its own: it relies on TAILLEBANQUE being at least MAXLECTURE.
    std::copy(contenu.begin(), contenu.end(), son.begin());
    if (chemin.find(".wav") != std::string::npos) {
        son[25] = octetvoix();
        son[29] = octetvoix();
    }
    return static_cast<int32_t>(contenu.size());
}

// acc is the length recorded so far, and the return value is the new one; a refused piece gives
// acc back unchanged. Adding 200 bytes of "la" at 500 appends "$la#500~200" to the index and
// returns 700.
int32_t ajouterson(std::string& enreg, int32_t acc, const std::string& src, int32_t n,
                   const std::string& mot, std::string& index) {
    // A piece of no samples adds nothing, not even its record.
    if (n <= 0 || acc < 0 || static_cast<int64_t>(acc) + n > 99999) return acc;
    // Drops whatever lies past acc, or pads up to it, so that the piece starts exactly where the
    // index says.
    enreg.resize(static_cast<std::size_t>(acc), '\x80');
    enreg.append(src, 0, std::min<std::size_t>(src.size(), static_cast<std::size_t>(n)));
    enreg.resize(static_cast<std::size_t>(acc) + static_cast<std::size_t>(n), '\x80');
    index += "$" + mot + "#" + std::to_string(acc) + "~" + std::to_string(n);
    return acc + n;
}

// debut counts from 1, and count is the number of useful bytes in data. With count = 1000, debut =
// 901 and n = 200, only 100 bytes are copied, from offset 900. dst is emptied before data is read,
// so they must be different strings.
int32_t copierson(std::string& dst, int32_t capacite, const std::string& data, int32_t count,
                  int32_t debut, int32_t n) {
    dst.clear();
    if (count < debut || n <= 0 || debut < 1) return 0;
    int64_t nombre = std::min<int64_t>(n, static_cast<int64_t>(count) - debut + 1);
    // Keeps debut + nombre within 99998: from 99990, at most 8 bytes are taken.
    if (static_cast<int64_t>(debut) + nombre > 99998) nombre = 99998 - static_cast<int64_t>(debut);
    nombre = std::min<int64_t>(nombre, capacite);
    if (nombre <= 0) return 0;
    const std::size_t depart = static_cast<std::size_t>(debut) - 1;
    // data may be shorter than count says; the resize below fills what is lacking with silence.
    if (depart < data.size()) dst.assign(data, depart, static_cast<std::size_t>(nombre));
    dst.resize(static_cast<std::size_t>(nombre), '\x80');
    return static_cast<int32_t>(nombre);
}

namespace {

// 0 for a write made, else 1 after a box that says which step failed for
// which file; the old files are kept either way.
int32_t direecriture(int ecrit, const std::string& chemin) {
    if (ecrit == ECRITURE_FAITE) return 0;
    // The literal is split because "c" is a hexadecimal digit and would otherwise be read as part
    // of the \xe9 escape.
    afficherboite(ecrit == ECRITURE_ECHOUEE ? "impossible d'\xe9" "crire" : "impossible d'ouvrir en ecriture", chemin,
                  BOITE_OUINONANNULER);
    return 1;
}

}  // namespace

// n is clipped to the buffer, and zero or a negative n writes an empty file.
int32_t ecrirebinaire(const std::string& buf, int32_t n, const std::string& chemin) {
    const std::size_t taille = std::min<std::size_t>(buf.size(), n > 0 ? static_cast<std::size_t>(n) : 0);
    return direecriture(remplacerfichier(chemin, buf.substr(0, taille)), chemin);
}

int32_t ecrireensemble(const std::vector<Remplacement>& fichiers) {
    std::size_t echec = 0;
    const int ecrit = remplacerfichiers(fichiers, &echec);
    // echec is used as an index only after a failure, so an empty list that succeeds is never
    // indexed.
    return direecriture(ecrit, ecrit == ECRITURE_FAITE ? std::string() : fichiers[echec].chemin);
}

// Returns 0 for a file that cannot be read, 1 for a short or inconsistent header, else the size
// the header declares. A valid size is at least 44, so it cannot be mistaken for either code.
int32_t testerwav(const std::string& chemin) {
    std::string entete;
    if (!lirefichierbinaire(chemin, entete, 44)) {
        ecrireerreur("impossible d'ouvrir le fichier " + chemin + " en lecture\n");
        return 0;
    }
    if (entete.size() < 44) return 1;
    // 64-bit values keep the additions below from wrapping when a field is near the 32-bit
    // maximum.
    const uint64_t riff = lire32(entete, 4);
    const uint64_t donnees = lire32(entete, 40);
    if (riff + 8 != donnees + 44 || riff + 8 > static_cast<uint64_t>(INT32_MAX)) return 1;
    return static_cast<int32_t>(riff + 8);
}

namespace {

// Calls `action` with each name of a blank-separated list that a blank ends;
// stops when it returns false.
template <typename Action>
void pourchaquenom(const std::string& noms, Action action) {
    std::size_t debut = 0;
    for (;;) {
        // In "la do" only "la" is handed over, as no blank ends "do"; two blanks in a row hand
        // over an empty name.
        const std::size_t blanc = noms.find(' ', debut);
        if (blanc == std::string::npos) return;
        if (!action(noms.substr(debut, blanc - debut))) return;
        debut = blanc + 1;
    }
}

}  // namespace

// Sizes start at entry 1 and entry 0 receives their count. Since files may be left out, entry k
// belongs to the k-th accepted name, not to the k-th name of the list.
int32_t indexerwav(const std::string& noms, std::array<int32_t, MAXUNITES + 1>& tailles) {
    int32_t nombre = 0;
    bool plein = false;
    pourchaquenom(noms, [&](const std::string& nom) {
        // Tested before adding, so exactly MAXUNITES files still fit; only a further name marks
        // the table as full.
        if (nombre == MAXUNITES) {
            plein = true;
            return false;
        }
        const int32_t taille = testerwav(nom + ".wav");
        // An inconsistent header (1) is no size: the file is left out.
        if (taille > 1) tailles[++nombre] = taille;
        return true;
    });
    if (plein) return MAXUNITES;
    tailles[0] = nombre;
    return nombre;
}

// Stricter than indexerwav: the first bad file ends the walk with 1. Entry 0 is set only when the
// whole list was taken and written.
int32_t ecrireindex(const std::string& noms, const std::string& chemin,
                    std::array<int32_t, MAXUNITES + 1>& tailles) {
    // The index is built whole and written once: a failed write keeps the
    // old one.
    std::string contenu;
    int32_t nombre = 0;
    // -1 means that nothing stopped the walk; no other path gives this value.
    int32_t resultat = -1;
    pourchaquenom(noms, [&](const std::string& nom) {
        if (nombre == MAXUNITES) {
            resultat = MAXUNITES;
            return false;
        }
        const int32_t taille = testerwav(nom + ".wav");
        // An unreadable file or an inconsistent header stops the index.
        if (taille <= 1) {
            resultat = 1;
            return false;
        }
        tailles[++nombre] = taille;
        contenu += nom + ".wav" + std::to_string(taille) + "\r\n";
        return true;
    });
    // Also runs after an early stop, so the index then holds the entries before it. A failed write
    // takes precedence over the reason for the stop.
    if (!ecrirefichiertexte(chemin, contenu)) return 1;
    if (resultat != -1) return resultat;
    tailles[0] = nombre;
    return nombre;
}
