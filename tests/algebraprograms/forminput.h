// A test forminput: the k-th run logs its request line to "\rq8\demandes.log"
// and answers the k-th line of "\rq8\reponses.txt" in "\rq8\phr.pho"; the
// line "!rien" writes no reply, "!echec" writes one and ends with status 3.
#pragma once

#include <filesystem>
#include <string>

#include "bancessai.h"

namespace essai {

inline const char* const FORMINPUT = R"(#!/bin/sh
d="$OREILLE_RACINE/c/rq8"
cat "$d/phr.prv" >> "$d/demandes.log"
echo >> "$d/demandes.log"
n=$(wc -l < "$d/demandes.log")
rep=$(sed -n "${n}p" "$d/reponses.txt")
case "$rep" in
  '!rien') exit 0 ;;
  '!echec') printf 'faux' > "$d/phr.pho"; exit 3 ;;
esac
printf '%s' "$rep" > "$d/phr.pho"
)";

// A lighter one for many runs: the k-th run since "\rq8\compte" was removed
// answers the k-th line of "\rq8\reponses.txt", with the shell's own
// commands only, and logs nothing. A request with empty brackets gets a
// wrong answer: an expression of value 0 must be asked about as 0.
inline const char* const FORMINPUT_SUITE = R"(#!/bin/sh
d="$OREILLE_RACINE/c/rq8"
n=0
[ -f "$d/compte" ] && read -r n < "$d/compte"
n=$((n + 1))
echo "$n" > "$d/compte"
q=""
IFS= read -r q < "$d/phr.prv"
case "$q" in *'[]'*) printf '9999' > "$d/phr.pho"; exit 0 ;; esac
i=0
while IFS= read -r rep; do
  i=$((i + 1))
  [ "$i" -eq "$n" ] && break
done < "$d/reponses.txt"
printf '%s' "$rep" > "$d/phr.pho"
)";

// Lays the program down as an executable file.
inline void poserforminput(const std::filesystem::path& fichier, const char* programme = FORMINPUT) {
    namespace fs = std::filesystem;
    harnais::ecrirebrut(fichier, programme);
    fs::permissions(fichier, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

}  // namespace essai
