// The news chime on a busy machine: 100 chimes through the window's audio
// queue to SDL's disk driver, which writes every sample the device plays, while
// busy processes (the argument: so many per core) compete for the cores.
// Counted: chimes that reach the device with a hole (silence between their
// first and last sample) or not whole (not 100 ms of sound).
//   build/release/bench/window_chime_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/window/window_console.h"

namespace {

constexpr int kChimes = 100;
constexpr std::size_t kChimeSamples = 100 * 48;  // at 48 kHz

std::vector<pid_t> startLoad(int processes) {
    std::vector<pid_t> pids;
    for (int i = 0; i < processes; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            volatile unsigned long spin = 0;
            for (;;) spin = spin + 1;
        }
        if (pid > 0) pids.push_back(pid);
    }
    return pids;
}

void stopLoad(const std::vector<pid_t>& pids) {
    for (pid_t pid : pids) ::kill(pid, SIGKILL);
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
}

struct Heard {
    int chimes = 0;
    int withHole = 0;
    int notWhole = 0;
    std::size_t longestHole = 0;  // samples
};

// Sounds apart by 100 ms or more are separate chimes; shorter silence inside
// one is a hole.
Heard listen(const std::vector<int16_t>& s) {
    Heard h;
    const std::size_t apart = 100 * 48;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == 0) ++i;
        if (i == s.size()) break;
        const std::size_t first = i;
        std::size_t end = i;
        std::size_t holes = 0;
        while (i < s.size()) {
            if (s[i] != 0) {
                end = ++i;
                continue;
            }
            std::size_t zeros = i;
            while (zeros < s.size() && s[zeros] == 0) ++zeros;
            if (zeros - i >= apart || zeros == s.size()) break;
            holes += zeros - i;
            h.longestHole = std::max(h.longestHole, zeros - i);
            i = zeros;
        }
        ++h.chimes;
        if (holes > 0) ++h.withHole;
        if (end - first - holes != kChimeSamples) ++h.notWhole;
        i = end;
    }
    return h;
}

void ChimesOnABusyMachine(benchmark::State& state) {
    const std::string file = "/tmp/kalmeranto_chime_bench_" + std::to_string(::getpid()) + ".raw";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    const int loadProcesses = static_cast<int>(state.range(0) * cores);
    Heard heard;
    for (auto _ : state) {
        std::remove(file.c_str());
        SDL_Init(0);
        const std::vector<pid_t> load = startLoad(loadProcesses);
        {
            WindowConsole console{WindowOptions{}};
            for (int i = 0; i < kChimes; ++i) {
                console.tone(500);
                console.delay(50);
                console.tone(1000);
                console.delay(50);
                console.silence();
                // The news message waits for a key; the player reads it a moment.
                SDL_Event ev{};
                ev.type = SDL_TEXTINPUT;
                SDL_strlcpy(ev.text.text, "x", sizeof(ev.text.text));
                SDL_PushEvent(&ev);
                console.readByte();
                SDL_Delay(400);
            }
            console.delay(200);
        }
        stopLoad(load);
        SDL_Quit();
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        heard = listen(samples);
        std::remove(file.c_str());
    }
    state.counters["load_processes"] = loadProcesses;
    state.counters["chimes"] = heard.chimes;
    state.counters["with_hole"] = heard.withHole;
    state.counters["not_whole"] = heard.notWhole;
    state.counters["longest_hole_ms"] = static_cast<double>(heard.longestHole) / 48.0;
}
BENCHMARK(ChimesOnABusyMachine)->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
