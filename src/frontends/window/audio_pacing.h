#pragma once

#include <cstddef>

// How the window keeps the audio device fed within a sequence of tones (the
// chime's 500 Hz straight into its 1000 Hz). The device takes its samples from
// SDL's queue a buffer at a time, on its own clock; the game queues each wait's
// samples and sleeps. Timed by the wall clock, every late wake-up of a busy
// machine would add to the one before, and a device that plays a little fast
// (SDL's disk driver takes 5.33 ms of samples every 5 ms) would empty the queue
// in the middle of a sequence: a hole in the chime. So a wait that queued its
// samples ends by the queue: once no more than kKeepMs are left to play, which
// gives the next part of the sequence that long to come, however late the game
// wakes. That is a little more than the longest sequence the game plays (the
// chime, 100 ms), so that one goes into the queue whole before the game waits
// at all. The game runs that far ahead of its sound, and never further.
class AudioPacing {
  public:
    static constexpr int kKeepMs = 110;
    // More than this waiting in the queue: the device is not playing.
    static constexpr int kMostQueuedMs = 1000;

    explicit AudioPacing(int sampleRate);

    // Whether a wait's samples go into the queue that holds `queued`: a tone
    // always; silence only where it carries on what is still being played, so
    // that the next tone keeps its distance. Silence on an empty queue is the
    // device's own.
    bool queues(bool quiet, std::size_t queued) const;

    // How much longer a wait of `ms` goes on, `elapsedMs` into it, while
    // `queued` samples are still to play; 0 once it is over. A wait that
    // queued nothing (`paced` false) lasts its time on the clock.
    int remainingMs(bool paced, std::size_t queued, int elapsedMs, int ms) const;

  private:
    int rate_;
};
