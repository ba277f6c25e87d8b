// The music state and its defaults.
#include "musique.h"

// The single shared instance: the signature pass writes arma here and the announcer reads it.
etatmusique musique;

int32_t initmusique() {
    musique.canal = 1;
    musique.vol = 127;
    musique.instru = 0;
    changerinstru(0);
    musique.dur = 4;
    musique.trans = 0;
    musique.rep = 0;
    musique.ton = 0;
    musique.deg = 1;
    musique.tempo = 60;
    musique.octa = 3;
    musique.voix = 0;
    musique.mesuredeb = 1;
    musique.mesurefin = 1000;
    musique.mesure = 1000;
    musique.arma.clear();
    musique.indi.clear();
    musique.fictab = "\\konet\\prv.tab";
    musique.rythme[0] = 0;
    // 4000 is the code of a noire. Element 0 is set apart because the entries proper start at 1.
    for (std::size_t i = 1; i < musique.rythme.size(); ++i) musique.rythme[i] = 4000;
    for (std::size_t i = 1; i < musique.gamme.size(); ++i) musique.gamme[i] = 36;
    musique.info.clear();
    musique.tabcourante = "o3 c e g";
    // Both readings are given rythme after its defaults are filled in. tabcourante ends up holding
    // the scale, not this chord.
    analysertab(musique.tabcourante, musique.accord, musique.rythme);
    musique.tabcourante = "o3 c d e f g a b >c\n";
    analysertab(musique.tabcourante, musique.gamme, musique.rythme);
    return 0;
}
