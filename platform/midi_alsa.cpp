// MIDI output through the ALSA sequencer: the devices are the writable ports
// of the other clients, sorted by client and port; every message goes out at
// once to the port of its handle.
#include <alsa/asoundlib.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <utility>

#include "appareils.h"

namespace appareils {

namespace {

// A destination as listerports finds it: the client and port pair is its sequencer address, `voix`
// the polyphony shown for it.
struct Portmidi {
    int client;
    int port;
    int32_t voix;
};

// State behind all the functions of this backend, used under `verrou`. `seq`, `port` and `codeur`
// are set together by ouvrirseq, so a non-null `seq` means that the other two are ready.
struct Etatseq {
    std::mutex verrou;  // the sequencer handle serves the program and a media player
    std::string chemin = "/dev/snd/seq";
    snd_seq_t* seq = nullptr;
    int port = -1;
    snd_midi_event_t* codeur = nullptr;
    std::map<std::pair<int, int>, int> connexions;  // destination -> open handles
};

Etatseq& etat() {
    static Etatseq* e = new Etatseq;  // lives to the very end of the process
    return *e;
}

// Takes the place of the ALSA library's default error handler, which would print on the program's
// standard error.
void silence(const char*, int, const char*, int, const char*, ...) {}

// Opens the suite's client and output port once; false without a sequencer.
bool ouvrirseq(Etatseq& e) {
    // Only success is remembered: after a failure the next call tries again.
    if (e.seq) return true;
    if (::access(e.chemin.c_str(), F_OK) != 0) return false;
    snd_lib_error_set_handler(silence);
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return false;
    snd_seq_set_client_name(seq, "oreille");
    const int port = snd_seq_create_simple_port(
        seq, "sortie", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    snd_midi_event_t* codeur = nullptr;
    if (port < 0 || snd_midi_event_new(16, &codeur) < 0) {
        snd_seq_close(seq);
        return false;
    }
    // Stored only once the client, the port and the encoder all exist; a failure above closes the
    // local handle and leaves the state as it was.
    e.seq = seq;
    e.port = port;
    e.codeur = codeur;
    return true;
}

// The caller must hold the lock. A device id is an index into this sorted list, which is built
// anew at each call, so an id can mean another port once clients have come or gone.
std::vector<Portmidi> listerports(Etatseq& e) {
    std::vector<Portmidi> ports;
    if (!ouvrirseq(e)) return ports;
    const int moi = snd_seq_client_id(e.seq);
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* info;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&info);
    // The query looks for the next client after the one given, so -1 starts before client 0. The
    // port query below starts the same way for each client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(e.seq, client) >= 0) {
        const int c = snd_seq_client_info_get_client(client);
        if (c == SND_SEQ_CLIENT_SYSTEM || c == moi) continue;
        snd_seq_port_info_set_client(info, c);
        snd_seq_port_info_set_port(info, -1);
        while (snd_seq_query_next_port(e.seq, info) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(info);
            // Both rights are needed: the port must accept events, and it must let others
            // subscribe to it, as alsamidiouvrir does.
            const unsigned voulu = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
            if ((caps & voulu) != voulu || (caps & SND_SEQ_PORT_CAP_NO_EXPORT)) continue;
            const int voix = snd_seq_port_info_get_synth_voices(info);
            // A port that reports no voices is listed with 16.
            ports.push_back({c, snd_seq_port_info_get_port(info), voix > 0 ? voix : 16});
        }
    }
    std::sort(ports.begin(), ports.end(), [](const Portmidi& a, const Portmidi& b) {
        return a.client != b.client ? a.client < b.client : a.port < b.port;
    });
    return ports;
}

}  // namespace

std::string cheminseq() {
    std::lock_guard<std::mutex> v(etat().verrou);
    return etat().chemin;
}

void definircheminseq(const std::string& chemin) {
    std::lock_guard<std::mutex> v(etat().verrou);
    // Counts only until the sequencer is open, since ouvrirseq returns before looking at the path
    // once it has a handle.
    etat().chemin = chemin;
}

uint32_t alsamidinombre() {
    Etatseq& e = etat();
    std::lock_guard<std::mutex> v(e.verrou);
    return static_cast<uint32_t>(listerports(e).size());
}

int32_t alsamidipolyphonie(uint32_t id) {
    Etatseq& e = etat();
    std::lock_guard<std::mutex> v(e.verrou);
    const std::vector<Portmidi> ports = listerports(e);
    return id < ports.size() ? ports[id].voix : 0;
}

uint32_t alsamidiouvrir(uint32_t id, Destinationmidi& destination) {
    Etatseq& e = etat();
    std::lock_guard<std::mutex> v(e.verrou);
    const std::vector<Portmidi> ports = listerports(e);
    // Without a sequencer the list is empty, so every id ends here.
    if (id >= ports.size()) return 2;  // bad device id
    const Portmidi& p = ports[id];
    const auto cle = std::make_pair(p.client, p.port);
    // The first handle on a destination makes the subscription; later ones only raise the count.
    // The lookup creates a missing entry with 0, which is why a failed connection erases it again.
    if (e.connexions[cle] == 0 && snd_seq_connect_to(e.seq, e.port, p.client, p.port) < 0) {
        e.connexions.erase(cle);
        return 1;
    }
    ++e.connexions[cle];
    destination = {p.client, p.port};
    return 0;
}

bool alsamidienvoyer(const Destinationmidi& destination, const uint8_t* octets, std::size_t n) {
    Etatseq& e = etat();
    std::lock_guard<std::mutex> v(e.verrou);
    if (!e.seq || destination.client < 0) return false;
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    // Drops any bytes or running status left from an earlier message, so each message is encoded
    // on its own.
    snd_midi_event_reset_encode(e.codeur);
    const long lus = snd_midi_event_encode(e.codeur, octets, static_cast<long>(n), &ev);
    // The encoder must have taken all n bytes and made a whole event of them; an incomplete
    // message leaves the type at NONE.
    if (lus != static_cast<long>(n) || ev.type == SND_SEQ_EVENT_NONE) return false;
    snd_seq_ev_set_source(&ev, e.port);
    // Addressed to the one port and not to the subscribers: with two destinations open, a message
    // reaches only that of its handle. The direct mode set next bypasses the queues, so nothing is
    // scheduled.
    snd_seq_ev_set_dest(&ev, destination.client, destination.port);
    snd_seq_ev_set_direct(&ev);
    return snd_seq_event_output_direct(e.seq, &ev) >= 0;
}

void alsamidifermer(const Destinationmidi& destination) {
    Etatseq& e = etat();
    std::lock_guard<std::mutex> v(e.verrou);
    auto it = e.connexions.find(std::make_pair(destination.client, destination.port));
    if (!e.seq || it == e.connexions.end()) return;
    // With two handles on one port, the first close takes the count from 2 to 1 and keeps the
    // subscription; the second reaches 0 and removes it.
    if (--it->second <= 0) {
        snd_seq_disconnect_to(e.seq, e.port, destination.client, destination.port);
        e.connexions.erase(it);
    }
}

}  // namespace appareils
