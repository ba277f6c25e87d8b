// What the device files of the platform layer share: WAV and Standard MIDI
// File parsing, the ALSA sequencer and PCM backends, the test backends, and
// the media player record. Not for use outside platform/ (tests excepted).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace appareils {

// Largest files that the players load whole; a longer one is refused as a
// file that cannot be opened. A Standard MIDI File of a piece takes a few
// hundred KiB; 256 MiB of WAV is about 25 minutes of CD sound.
constexpr std::size_t TAILLEMAXMIDI = std::size_t{16} << 20;
constexpr std::size_t TAILLEMAXWAV = std::size_t{256} << 20;

// ---------------------------------------------------------------- WAV images

enum : uint16_t { WAV_PCM = 1, WAV_FLOTTANT = 3, WAV_EXTENSIBLE = 0xFFFE };

// What a RIFF WAVE image holds: its format and where its samples lie.
// `octets` counts whole frames only and never goes past the image's end,
// whatever size the data chunk announces.
struct Infowav {
    uint16_t format = 0;     // WAV_PCM or WAV_FLOTTANT (extensible resolved)
    uint16_t canaux = 0;
    uint32_t frequence = 0;  // frames per second
    uint16_t bits = 0;       // bits per sample
    std::size_t debut = 0;   // offset of the first sample byte
    std::size_t octets = 0;  // sample bytes present
};

// Parses the fmt and data chunks; false when the image is no playable WAV
// (not RIFF/WAVE, no fmt or data chunk, or a format ALSA cannot take).
bool analyserwav(const std::string& image, Infowav& info);
// Bytes of one frame (all channels of one sample).
uint32_t octetsparimage(const Infowav& info);
// Duration of the data in milliseconds (rounded down).
uint64_t dureewavms(const Infowav& info);
// FNV-1a 64-bit hash, and its 16 lower-case hex digits.
uint64_t hachagefnv(const char* octets, std::size_t n);
std::string hexfnv(uint64_t hachage);

// ---------------------------------------------------------------- MIDI files

// One channel message of a Standard MIDI File at its time from the start.
struct Evenementsmf {
    uint64_t us = 0;
    uint8_t octets[3] = {0, 0, 0};
    uint8_t n = 0;
};
// Parses a format 0 or 1 file: the channel messages of every track merged in
// time order (tempo changes applied), and the time of the last event or track
// end. A track cut short or malformed keeps the events read before the fault.
// False when the image is no MIDI file.
bool analysersmf(const std::string& image, std::vector<Evenementsmf>& evenements,
                 uint64_t& dureeus);

// Data bytes following a status byte in a short message: 1 or 2 for channel
// messages, 0 to 2 for system messages, -1 for a status that cannot stand in
// a short message (a data byte, sysex, undefined).
int octetsdonnees(uint8_t statut);

// ---------------------------------------------------------------- ALSA sequencer

// Device file whose absence means there is no sequencer ("/dev/snd/seq").
std::string cheminseq();
void definircheminseq(const std::string& chemin);

struct Destinationmidi {
    int client = -1;
    int port = -1;
};
uint32_t alsamidinombre();
int32_t alsamidipolyphonie(uint32_t id);
// Connects the suite's output port to device `id`: 0, or a MIDI error code.
uint32_t alsamidiouvrir(uint32_t id, Destinationmidi& destination);
// Sends one short message at once; false when it could not go out.
bool alsamidienvoyer(const Destinationmidi& destination, const uint8_t* octets, std::size_t n);
// Drops the connection once no open handle uses it any more.
void alsamidifermer(const Destinationmidi& destination);

// Test backend: the devices of OREILLE_MIDI, as their polyphony.
std::vector<int32_t> essaimidiappareils();

// ---------------------------------------------------------------- ALSA PCM

// Name of the PCM output (OREILLE_PCM, default "default").
std::string nompcm();
void definirnompcm(const std::string& nom);

enum : int { ORDRE_JOUER = 0, ORDRE_ARRET = 1, ORDRE_PAUSE = 2 };

struct Sortiepcm;
// Opens the PCM output for the format of `info`; null when it cannot, with
// the device's reason in `raison` when given.
Sortiepcm* pcmouvrir(const Infowav& info, std::string* raison = nullptr);
// Plays the data of `image` from byte `position` of its data until its end
// (and until the output has sounded it) or until `ordre` leaves ORDRE_JOUER;
// returns the data position reached (the bytes actually heard).
std::size_t pcmjouer(Sortiepcm* sortie, const std::string& image, const Infowav& info,
                     std::size_t position, const std::atomic<int>& ordre);
void pcmfermer(Sortiepcm* sortie);

// ---------------------------------------------------------------- sound backends

// Stops the current sound and opens the output for the next one; null, with
// the device's reason, when it cannot be opened.
Sortiepcm* alsasonouvrir(const Infowav& info, std::string& raison);
// Plays on an output that `alsasonouvrir` opened, and closes it at the end.
void alsasonjouer(Sortiepcm* sortie, const std::string& image, const Infowav& info, bool attente);
void alsasonarreter();
void alsasonattendrefin();

void essaisonjouer(const Infowav& info, bool attente);
void essaisonarreter();
void essaisonattendrefin();

// ---------------------------------------------------------------- media players

// Error codes of the media calls (their texts: mediatexteerreur).
enum : int32_t {
    MEDIA_APPAREIL_INCONNU = 257,
    MEDIA_TYPE_INCONNU = 263,
    MEDIA_FICHIER_INTROUVABLE = 275,
    MEDIA_FICHIER_INVALIDE = 296,
    MEDIA_NON_DISPONIBLE = 274,
    MEDIA_SANS_SORTIE_MIDI = 336,
    MEDIA_SORTIE_AUDIO = 262,
    MEDIA_HORS_LIMITES = 282,
};

struct Appareilmedia {
    int32_t numero = 0;
    std::string type;     // "sequencer" or "waveaudio"
    std::string chemin;   // as the program spelled it
    bool sequenceur = false;
    bool lisible = false;           // the file parsed
    std::string image;              // the file's bytes
    Infowav wav;
    std::vector<Evenementsmf> evenements;
    uint64_t dureeus = 0;
    // Where playing stands and the player thread (real use).
    std::size_t positionoctets = 0;
    std::size_t indexevenement = 0;
    uint64_t positionus = 0;
    bool enpause = false;
    // Where a play stops (microseconds from the start): the file's end, or
    // the end of the stretch asked for; a resume goes on to the same place.
    uint64_t finus = UINT64_MAX;
    // The sequencer first sends the controllers and programs set before the
    // place it starts from, as if it had played from the start.
    bool rattraper = false;
    std::thread fil;
    std::atomic<bool> enlecture{false};
    std::atomic<int> ordre{ORDRE_JOUER};
    std::mutex verrou;
    std::condition_variable signal;
};

// Where the sequencer player sends its messages: MIDI output device 0 of the
// ALSA sequencer (tests may put their own).
struct Sortiesequenceur {
    uint32_t (*ouvrir)(uint32_t id, Destinationmidi& destination) = alsamidiouvrir;
    bool (*envoyer)(const Destinationmidi& destination, const uint8_t* octets, std::size_t n) =
        alsamidienvoyer;
    void (*fermer)(const Destinationmidi& destination) = alsamidifermer;
};
Sortiesequenceur& sortiesequenceur();

// Length of the file in microseconds (0 when it did not parse).
uint64_t dureemediaus(const Appareilmedia& a);

// Starts playing from the current position (nothing when already playing).
int32_t alsamediajouer(Appareilmedia& a);
// Stops what plays and starts at `debutus`, up to `a.finus`.
int32_t alsamediajouerdepuis(Appareilmedia& a, uint64_t debutus);
// Waits until the play started ends.
void alsamediaattendre(Appareilmedia& a);
int32_t alsamediapause(Appareilmedia& a);
int32_t alsamediareprendre(Appareilmedia& a);
int32_t alsamediarevenir(Appareilmedia& a);
void alsamediafermer(Appareilmedia& a);

// Moves the virtual clock by what a play from `debutus` up to `a.finus` lasts
// (the whole file when the play was not bounded; a file that did not parse
// has no length, so only a bounded play moves the clock then).
void essaimediaattendre(Appareilmedia& a, uint64_t debutus = 0);

// Stops and closes every media player (the process is ending).
void mediatoutfermer();

}  // namespace appareils
