// WAV sound through ALSA PCM. A sound played without waiting plays on a
// thread of its own; a new sound or a stop cuts it.
#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdlib>

#include "appareils.h"

namespace appareils {

namespace {

struct Reglagepcm {
    std::mutex verrou;
    bool lu = false;
    std::string nom;
};

Reglagepcm& reglagepcm() {
    static Reglagepcm* r = new Reglagepcm;
    return *r;
}

void silence(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_format_t formatalsa(const Infowav& info) {
    if (info.format == WAV_FLOTTANT) return info.bits == 64 ? SND_PCM_FORMAT_FLOAT64_LE : SND_PCM_FORMAT_FLOAT_LE;
    switch (info.bits) {
        case 8: return SND_PCM_FORMAT_U8;
        case 16: return SND_PCM_FORMAT_S16_LE;
        case 24: return SND_PCM_FORMAT_S24_3LE;
        default: return SND_PCM_FORMAT_S32_LE;
    }
}

// The sound playing without waiting, if any.
struct Sonasync {
    std::mutex verrou;
    std::thread fil;
    std::atomic<int> ordre{ORDRE_JOUER};
    std::string image;
    Infowav info;
    Sortiepcm* sortie = nullptr;
};

Sonasync& sonasync() {
    static Sonasync* s = new Sonasync;  // never destroyed: no join at exit
    return *s;
}

}  // namespace

struct Sortiepcm {
    snd_pcm_t* pcm = nullptr;
};

std::string nompcm() {
    Reglagepcm& r = reglagepcm();
    std::lock_guard<std::mutex> v(r.verrou);
    if (!r.lu) {
        const char* valeur = std::getenv("OREILLE_PCM");
        r.nom = valeur && *valeur ? valeur : "default";
        r.lu = true;
    }
    return r.nom;
}

void definirnompcm(const std::string& nom) {
    Reglagepcm& r = reglagepcm();
    std::lock_guard<std::mutex> v(r.verrou);
    r.nom = nom;
    r.lu = true;
}

Sortiepcm* pcmouvrir(const Infowav& info, std::string* raison) {
    snd_lib_error_set_handler(silence);
    snd_pcm_t* pcm = nullptr;
    // Opened without blocking, so that a device busy elsewhere fails at once
    // instead of holding the program; writes then block as usual.
    int code = snd_pcm_open(&pcm, nompcm().c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (code < 0) {
        if (raison) *raison = snd_strerror(code);
        return nullptr;
    }
    snd_pcm_nonblock(pcm, 0);
    // Resampling allowed: the speech engine's voice byte moves the rate.
    code = snd_pcm_set_params(pcm, formatalsa(info), SND_PCM_ACCESS_RW_INTERLEAVED, info.canaux,
                              info.frequence, 1, 100000);
    if (code < 0) {
        if (raison) *raison = snd_strerror(code);
        snd_pcm_close(pcm);
        return nullptr;
    }
    return new Sortiepcm{pcm};
}

std::size_t pcmjouer(Sortiepcm* sortie, const std::string& image, const Infowav& info,
                     std::size_t position, const std::atomic<int>& ordre) {
    const uint32_t parimage = octetsparimage(info);
    if (!sortie || parimage == 0) return position;
    position -= position % parimage;
    if (position > info.octets) position = info.octets;
    // Pieces of about 20 ms, so that a stop is heard at once.
    snd_pcm_uframes_t morceau = info.frequence / 50;
    if (morceau == 0) morceau = 1;
    const char* donnees = image.data() + info.debut;
    snd_pcm_t* pcm = sortie->pcm;
    // An output drained or stopped before plays again once prepared.
    const snd_pcm_state_t etatpcm = snd_pcm_state(pcm);
    if (etatpcm != SND_PCM_STATE_PREPARED && etatpcm != SND_PCM_STATE_RUNNING) snd_pcm_prepare(pcm);
    bool echec = false;
    while (position < info.octets && ordre.load() == ORDRE_JOUER) {
        snd_pcm_uframes_t images = (info.octets - position) / parimage;
        if (images > morceau) images = morceau;
        const snd_pcm_sframes_t ecrit = snd_pcm_writei(pcm, donnees + position, images);
        if (ecrit < 0) {
            if (snd_pcm_recover(pcm, static_cast<int>(ecrit), 1) < 0) {
                echec = true;
                break;
            }
            continue;
        }
        position += static_cast<std::size_t>(ecrit) * parimage;
    }
    // What is still in the output's buffer has not been heard yet.
    snd_pcm_sframes_t reste = 0;
    if (!echec && ordre.load() == ORDRE_JOUER) {
        while (ordre.load() == ORDRE_JOUER && snd_pcm_state(pcm) == SND_PCM_STATE_RUNNING &&
               snd_pcm_delay(pcm, &reste) == 0 && reste > 0) {
            const long ms = reste * 1000L / static_cast<long>(info.frequence);
            std::this_thread::sleep_for(std::chrono::milliseconds(ms < 10 ? ms + 1 : 10));
        }
    }
    if (ordre.load() != ORDRE_JOUER || echec) {
        if (snd_pcm_delay(pcm, &reste) != 0 || reste < 0) reste = 0;
        snd_pcm_drop(pcm);
        const std::size_t nonjoue = static_cast<std::size_t>(reste) * parimage;
        position = nonjoue < position ? position - nonjoue : 0;
    } else {
        snd_pcm_drain(pcm);
    }
    return position;
}

void pcmfermer(Sortiepcm* sortie) {
    if (!sortie) return;
    snd_pcm_close(sortie->pcm);
    delete sortie;
}

void alsasonarreter() {
    Sonasync& s = sonasync();
    std::lock_guard<std::mutex> v(s.verrou);
    if (s.fil.joinable()) {
        s.ordre = ORDRE_ARRET;
        s.fil.join();
    }
}

void alsasonattendrefin() {
    Sonasync& s = sonasync();
    std::lock_guard<std::mutex> v(s.verrou);
    if (s.fil.joinable()) s.fil.join();
}

Sortiepcm* alsasonouvrir(const Infowav& info, std::string& raison) {
    alsasonarreter();
    return pcmouvrir(info, &raison);
}

void alsasonjouer(Sortiepcm* sortie, const std::string& image, const Infowav& info, bool attente) {
    if (attente) {
        const std::atomic<int> ordre{ORDRE_JOUER};
        pcmjouer(sortie, image, info, 0, ordre);
        pcmfermer(sortie);
        return;
    }
    Sonasync& s = sonasync();
    std::lock_guard<std::mutex> v(s.verrou);
    s.image = image;
    s.info = info;
    s.ordre = ORDRE_JOUER;
    s.fil = std::thread([&s, sortie] {
        pcmjouer(sortie, s.image, s.info, 0, s.ordre);
        pcmfermer(sortie);
    });
}

}  // namespace appareils
