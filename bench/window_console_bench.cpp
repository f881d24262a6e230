// What the window edition costs: start to the first frame, presenting a quiet
// day and a full-screen change, a blink, and the latency from tone() to the
// first sample the audio device plays. SDL's dummy video driver (a software
// renderer into memory) and its disk audio driver, so it runs anywhere;
// tools/measure_window.py measures a real X server.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "frontends/window/window_console.h"

namespace {

const bool kDummyDrivers = [] {
    return ::setenv("SDL_VIDEODRIVER", "dummy", 1) == 0 &&
           ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;
}();

// A main menu's worth of screen: shades, a framed menu, the status line.
TextBuffer mainMenuLike() {
    TextBuffer b;
    for (Cell& c : b.cells) c = {0xB0, 0x17};
    for (int y = 6; y <= 18; ++y) {
        for (int x = 10; x <= 30; ++x)
            b.at(x, y) = {static_cast<uint8_t>('A' + (x + y) % 26), 0x70};
    }
    for (int x = 5; x <= 75; ++x) b.at(x, 23) = {' ', 0x1F};
    const char* date = "02.01.1993";
    for (int i = 0; i < 10; ++i) b.at(13 + i, 23) = {static_cast<uint8_t>(date[i]), 0x1E};
    return b;
}

void StartToFirstFrame(benchmark::State& state) {
    SDL_Init(0);
    const TextBuffer screen = mainMenuLike();
    for (auto _ : state) {
        WindowConsole console{WindowOptions{}};
        console.present(screen);
        benchmark::DoNotOptimize(console.lastDrawnCells());
    }
    SDL_Quit();
}
BENCHMARK(StartToFirstFrame)->Unit(benchmark::kMillisecond);

// F1 on a quiet day: the status line's date changes, nothing else.
void PresentQuietDay(benchmark::State& state) {
    SDL_Init(0);
    {
        WindowConsole console{WindowOptions{}};
        TextBuffer a = mainMenuLike();
        TextBuffer b = a;
        b.at(14, 23).ch = '3';
        console.present(a);
        bool flip = false;
        for (auto _ : state) {
            console.present(flip ? a : b);
            flip = !flip;
        }
        state.counters["cells"] = console.lastDrawnCells();
    }
    SDL_Quit();
}
BENCHMARK(PresentQuietDay)->Unit(benchmark::kMicrosecond);

// A new screen: every cell changes.
void PresentFullScreenChange(benchmark::State& state) {
    SDL_Init(0);
    {
        WindowConsole console{WindowOptions{}};
        TextBuffer a = mainMenuLike();
        TextBuffer b;
        for (std::size_t i = 0; i < b.cells.size(); ++i) {
            b.cells[i] = {static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(0x1F + i % 3)};
        }
        console.present(a);
        bool flip = false;
        for (auto _ : state) {
            console.present(flip ? a : b);
            flip = !flip;
        }
        state.counters["cells"] = console.lastDrawnCells();
    }
    SDL_Quit();
}
BENCHMARK(PresentFullScreenChange)->Unit(benchmark::kMicrosecond);

// What wakes an idle game: the cursor and a blinking cell change phase.
void BlinkRedraw(benchmark::State& state) {
    SDL_Init(0);
    {
        WindowConsole console{WindowOptions{}};
        TextBuffer a = mainMenuLike();
        a.at(40, 12) = {'!', 0x9E};
        a.cursorVisible = true;
        a.cursorX = 30;
        a.cursorY = 19;
        console.present(a);
        for (auto _ : state) console.blinkNow();
        state.counters["cells"] = console.lastDrawnCells();
    }
    SDL_Quit();
}
BENCHMARK(BlinkRedraw)->Unit(benchmark::kMicrosecond);

// From tone() to the first sample of the tone that the device plays: the disk
// driver writes what it plays at the pace of a sound card, from the moment
// the device opens, so a sample's place in the file is its time.
void ToneLatency(benchmark::State& state) {
    char name[] = "/tmp/kalmeranto-tone-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", name, 1);
    double total = 0;
    double worst = 0;
    int trials = 0;
    int offset = 0;
    for (auto _ : state) {
        SDL_Init(0);
        double latencyMs = 0;
        {
            WindowConsole console{WindowOptions{}};
            const auto opened = std::chrono::steady_clock::now();
            // Tones come at any moment of the device's buffer.
            std::this_thread::sleep_for(std::chrono::microseconds(20'000 + offset));
            offset = (offset + 1'700) % 6'000;
            const double askedMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened)
                    .count();
            console.tone(1000);
            console.delay(20);
            console.silence();
            console.delay(30);
            std::ifstream in(name, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            std::size_t first = 0;
            while (first + 1 < bytes.size() && bytes[first] == 0 && bytes[first + 1] == 0)
                first += 2;
            latencyMs = static_cast<double>(first / 2) * 1000.0 / 48000.0 - askedMs;
        }
        SDL_Quit();
        total += latencyMs;
        worst = std::max(worst, latencyMs);
        ++trials;
    }
    std::remove(name);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    state.counters["latency_ms"] = trials > 0 ? total / trials : 0;
    state.counters["worst_ms"] = worst;
}
BENCHMARK(ToneLatency)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
