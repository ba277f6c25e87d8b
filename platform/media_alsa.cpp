// Media players in real use: a sequencer that plays the parsed MIDI file on
// MIDI output device 0, and a wave player on the PCM output; each plays on a
// thread of its own and keeps its position across a pause.
#include <algorithm>
#include <bitset>
#include <chrono>

#include "appareils.h"

namespace appareils {

namespace {

using horlogereelle = std::chrono::steady_clock;

// Runs each play on its own thread and steers it through the player's shared state. A stop or
// pause sets the order under the lock, wakes the thread and joins it; before ending, the thread
// stores its position and clears enlecture. Functions that move the position therefore stop the
// thread first, or it would overwrite their values. Starting again goes on from the stored
// position.
void arreterfil(Appareilmedia& a, int ordre) {
    if (!a.fil.joinable()) return;
    {
        std::lock_guard<std::mutex> v(a.verrou);
        a.ordre = ordre;
    }
    a.signal.notify_all();
    a.fil.join();
}

void jouersequence(Appareilmedia& a, Destinationmidi destination) {
    const Sortiesequenceur sortie = sortiesequenceur();
    std::bitset<16 * 128> notes;
    const std::size_t n = a.evenements.size();
    std::unique_lock<std::mutex> verrou(a.verrou);
    // The moment at which position 0 would have played. Resuming at 2 s puts it 2 s in the past,
    // so an event at 2.5 s falls due in half a second.
    const auto depart = horlogereelle::now() - std::chrono::microseconds(a.positionus);
    std::size_t i = a.indexevenement;
    // After a jump, the controller, program and pitch bend messages before the start are sent at
    // once, so that the channels sound as they should. Skipped notes are not replayed.
    if (a.rattraper) {
        for (std::size_t k = 0; k < i; ++k) {
            const uint8_t type = a.evenements[k].octets[0] & 0xF0;
            if (type == 0xB0 || type == 0xC0 || type == 0xE0)
                sortie.envoyer(destination, a.evenements[k].octets, a.evenements[k].n);
        }
        a.rattraper = false;
    }
    // A play to the end sends the events at the very end too; a stretch stops
    // before the events at its end.
    const bool entier = a.finus >= a.dureeus;
    const uint64_t limite = entier ? a.dureeus : a.finus;
    bool fini = false;
    while (true) {
        const bool evenement = i < n && (entier || a.evenements[i].us < limite);
        const uint64_t cible = evenement ? a.evenements[i].us : limite;
        const auto quand = depart + std::chrono::microseconds(cible);
        // The wait releases the lock, which lets an order in. It returns true only for an order; a
        // time already past returns at once, so simultaneous events go out together.
        if (a.signal.wait_until(verrou, quand, [&a] { return a.ordre.load() != ORDRE_JOUER; }))
            break;
        if (!evenement) {
            fini = true;
            break;
        }
        const Evenementsmf& e = a.evenements[i++];
        sortie.envoyer(destination, e.octets, e.n);
        const uint8_t type = e.octets[0] & 0xF0;
        // A note-on with velocity 0 is a note-off. Channel 3, note 60 is bit 3 * 128 + 60 = 444,
        // which the clean-up below turns back into 0x83, 60.
        if (type == 0x80 || type == 0x90)
            notes.set((e.octets[0] & 0x0Fu) * 128u + e.octets[1], type == 0x90 && e.octets[2] > 0);
    }
    if (fini) {
        a.positionus = limite;
    } else {
        const auto ecoule = std::chrono::duration_cast<std::chrono::microseconds>(
            horlogereelle::now() - depart);
        const uint64_t us = static_cast<uint64_t>(ecoule.count() > 0 ? ecoule.count() : 0);
        a.positionus = us < limite ? us : limite;
    }
    a.indexevenement = i;
    // Nothing may keep sounding once the player stops.
    for (std::size_t k = 0; k < notes.size(); ++k) {
        if (!notes.test(k)) continue;
        const uint8_t off[3] = {static_cast<uint8_t>(0x80 | k / 128), static_cast<uint8_t>(k % 128), 0};
        sortie.envoyer(destination, off, 3);
    }
    sortie.fermer(destination);
    a.enlecture = false;
}

// The data bytes of the whole frames played in `us` microseconds, at most
// those the file holds.
std::size_t octetsau(const Infowav& info, uint64_t us) {
    // Whole seconds and the rest are scaled apart. At 44100 Hz, 1500000 us gives 44100 + 22050 =
    // 66150 frames, or 264600 bytes at 4 bytes a frame.
    const uint64_t images = us / 1000000u * info.frequence + us % 1000000u * info.frequence / 1000000u;
    const uint64_t parimage = octetsparimage(info);
    if (parimage == 0 || images >= info.octets / parimage) return info.octets;
    return static_cast<std::size_t>(images * parimage);
}

void jouerwav(Appareilmedia& a, Sortiepcm* sortie) {
    std::size_t debut;
    Infowav info = a.wav;
    {
        std::lock_guard<std::mutex> v(a.verrou);
        debut = a.positionoctets;
        // The data stops where the play must stop.
        if (a.finus != UINT64_MAX) info.octets = octetsau(info, a.finus);
    }
    // Played without the lock, which arreterfil needs to give its order.
    const std::size_t position = pcmjouer(sortie, a.image, info, debut, a.ordre);
    pcmfermer(sortie);
    std::lock_guard<std::mutex> v(a.verrou);
    a.positionoctets = position;
    a.enlecture = false;
}

}  // namespace

Sortiesequenceur& sortiesequenceur() {
    static Sortiesequenceur* s = new Sortiesequenceur;
    return *s;
}

int32_t alsamediajouer(Appareilmedia& a) {
    if (!a.enlecture.load()) {
        if (a.fil.joinable()) a.fil.join();  // a play that ended by itself
        a.ordre = ORDRE_JOUER;
        if (a.sequenceur) {
            Destinationmidi destination;
            if (sortiesequenceur().ouvrir(0, destination) != 0) return MEDIA_SANS_SORTIE_MIDI;
            // Set before the thread exists: a very short play could otherwise clear it first and
            // leave it true for good.
            a.enlecture = true;
            a.fil = std::thread(jouersequence, std::ref(a), destination);
        } else {
            Sortiepcm* sortie = pcmouvrir(a.wav);
            if (!sortie) return MEDIA_SORTIE_AUDIO;
            a.enlecture = true;
            a.fil = std::thread(jouerwav, std::ref(a), sortie);
        }
        a.enpause = false;
    }
    return 0;
}

int32_t alsamediajouerdepuis(Appareilmedia& a, uint64_t debutus) {
    arreterfil(a, ORDRE_ARRET);
    if (a.sequenceur) {
        a.positionus = std::min(debutus, a.dureeus);
        // Finds the first event at or after the start, so events exactly there are played. The
        // events must be sorted by time.
        const auto premier = std::lower_bound(
            a.evenements.begin(), a.evenements.end(), a.positionus,
            [](const Evenementsmf& e, uint64_t us) { return e.us < us; });
        a.indexevenement = static_cast<std::size_t>(premier - a.evenements.begin());
        a.rattraper = a.indexevenement > 0;
    } else {
        a.positionoctets = octetsau(a.wav, debutus);
    }
    a.enpause = false;
    return alsamediajouer(a);
}

// Gives no order, so the play runs to its own end.
void alsamediaattendre(Appareilmedia& a) {
    if (a.fil.joinable()) a.fil.join();
}

int32_t alsamediapause(Appareilmedia& a) {
    if (a.enlecture.load()) {
        arreterfil(a, ORDRE_PAUSE);
        a.enpause = true;
    }
    return 0;
}

// Does nothing unless a pause stopped the player; a finished play is not restarted.
int32_t alsamediareprendre(Appareilmedia& a) {
    if (!a.enpause) return 0;
    return alsamediajouer(a);
}

int32_t alsamediarevenir(Appareilmedia& a) {
    arreterfil(a, ORDRE_ARRET);
    a.positionus = 0;
    a.indexevenement = 0;
    a.positionoctets = 0;
    a.enpause = false;
    return 0;
}

void alsamediafermer(Appareilmedia& a) {
    arreterfil(a, ORDRE_ARRET);
    a.enpause = false;
}

}  // namespace appareils
