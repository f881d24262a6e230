#include "frontends/window/window_console.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "frontends/vga/vga_screen.h"
#include "frontends/window/audio_pacing.h"
#include "frontends/window/sdl_keys.h"
#include "frontends/window/tone_synth.h"
#include "frontends/window/window_icon.h"
#include "frontends/window/window_picture.h"
#include "frontends/window/window_title.h"
#include "frontends/window/x11_guard.h"
#include "platform/key_queue.h"

namespace {

constexpr const char* kClosedReason = "Das Fenster wurde geschlossen.";
// SDL turns SIGINT and SIGTERM into a quit without a window being closed.
constexpr const char* kStoppedReason = "Das Spiel wurde von außen beendet (SIGTERM oder SIGINT).";
// Events taken in one go before the game gets its key, so that an endless
// stream of them cannot hold it up.
constexpr int kMostEventsPerPoll = 4096;
// How long the title shows that the sound was switched.
constexpr Uint64 kSoundNoticeMs = 2000;
// The audio device's buffer: the latency from tone() to sound, about 5 ms.
constexpr int kAudioRate = 48000;
constexpr Uint16 kAudioBufferFrames = 256;
constexpr Uint64 kAudioBufferMs = kAudioBufferFrames * 1000 / kAudioRate + 1;
// An open audio device wakes its thread for every buffer even in silence: it
// is closed after this long without a tone and opened again for the next.
constexpr Uint64 kAudioRestMs = 1500;

// Drivers that show nothing. SDL falls back on them when there is no display,
// and the game would run unseen for ever: they serve only when named in
// SDL_VIDEODRIVER.
constexpr std::array<std::string_view, 3> kUnseenDrivers = {"offscreen", "dummy", "evdev"};

std::string driversThatShowAWindow() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (std::find(kUnseenDrivers.begin(), kUnseenDrivers.end(), name) != kUnseenDrivers.end())
            continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

std::string noDisplayReason() {
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0'))
        return "keine Anzeige (DISPLAY ist nicht gesetzt).";
    return std::string("die Anzeige ") + (x != nullptr && *x != '\0' ? x : wayland) +
           " ist nicht erreichbar (" + SDL_GetError() + ").";
}

bool cursorAt(const TextBuffer& b, int x, int y) {
    return b.cursorVisible && b.cursorX == x && b.cursorY == y;
}

// The rows and columns (0-based cells) a drawing touched.
struct DirtyCells {
    int left = TextBuffer::kWidth, top = TextBuffer::kHeight, right = -1, bottom = -1;
    int count = 0;
    void add(int x, int y) {
        left = std::min(left, x - 1);
        right = std::max(right, x - 1);
        top = std::min(top, y - 1);
        bottom = std::max(bottom, y - 1);
        ++count;
    }
    bool empty() const { return count == 0; }
};

}  // namespace

struct WindowConsole::Impl {
    SDL_Window* window = nullptr;
    SDL_AudioDeviceID audio = 0;  // 0 while resting or without sound
    bool hasSound = false;
    Uint64 audioRestAt = 0;  // when an open device with nothing queued is closed
    ToneSynth synth{kAudioRate};
    AudioPacing pacing{kAudioRate};
    std::vector<int16_t> samples;
    bool muted = false;

    std::vector<uint32_t> pixels =
        std::vector<uint32_t>(static_cast<std::size_t>(vga::kScreenWidth * vga::kScreenHeight));
    const std::array<uint32_t, 16> colours = vga::argbPalette();
    WindowPicture picture{pixels};
    TextBuffer shown;  // what `pixels` holds
    bool drawnOnce = false;
    bool blinking = false;  // the shown screen has cells that change with the blink
    vga::BlinkPhase phase = vga::BlinkPhase::Shown;        // of blinking characters
    vga::BlinkPhase cursorPhase = vga::BlinkPhase::Shown;  // the cursor blinks at its own rate
    int lastDrawn = 0;

    KeyQueue typedAhead;
    bool closed = false;
    const char* closedReason = kClosedReason;
    Uint64 titleResetAt = 0;  // 0: the title shows no notice
    const char* soundNotice = nullptr;
    std::string company, date;  // the game's caption
    std::function<void()> keyWait;

    void open(const WindowOptions& options, WindowConsole::DisplayLost displayLost);
    bool audioLookedFor = false;
    void findAudio();
    bool openAudio();
    void restAudio(Uint64 now);
    void close();

    void draw(const TextBuffer& wanted);
    void redrawBlink(vga::BlinkPhase newPhase, vga::BlinkPhase newCursorPhase);
    void upload(const DirtyCells& dirty);
    void show();

    void handle(const SDL_Event& ev);
    void take(const DosKey& key) { typedAhead.push(key); }
    void toggleSound();
    void showTitle();
    void toggleFullScreen();
    // Waits for one event until `deadline` (SDL ticks; 0 for none) or the next
    // blink or title change, and handles what came.
    void waitOnce(Uint64 deadline);
    void pollAll();
    void timers(Uint64 now);
    // Whether the samples went into the queue, so that the wait goes by it.
    bool queueSamples();
    std::size_t queuedSamples() const;
};

void WindowConsole::Impl::open(const WindowOptions& options,
                               WindowConsole::DisplayLost displayLost) {
    // SDL turns SIGINT and SIGTERM into a close of the window, so that a game
    // stopped from outside is saved as when the window is closed. Ctrl-C typed
    // into the window is an ordinary key.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The game waits for a key as long as the player likes, as in a terminal:
    // the desktop's screen saver comes as for any other program.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    x11guard::install();
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    const bool asked = named != nullptr && *named != '\0';
    if (!asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, driversThatShowAWindow().c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw WindowUnavailable(std::string("Kein Fenster möglich: ") +
                                (asked ? std::string(SDL_GetError()) : noDisplayReason()));
    }
    const std::string failed = picture.open(windowTitle({}, {}, {}).c_str(), options.scale,
                                            options.monitor43, options.fullScreen);
    if (!failed.empty()) throw WindowUnavailable("Kein Fenster möglich: " + failed);
    window = picture.window();
    x11guard::guard(window, std::move(displayLost));
    setWindowIcon(window);
    SDL_StartTextInput();
    muted = options.muted;
    if (muted) showTitle();
}

// Looked for once the first frame is shown, or when a sound or the question
// comes first: reaching a sound server can take longer than the rest of the start.
void WindowConsole::Impl::findAudio() {
    if (audioLookedFor) return;
    audioLookedFor = true;
    hasSound = openAudio();
    if (!hasSound) {
        std::fprintf(stderr, "KALMERANTO 1993: kein Tonausgang (%s), das Spiel bleibt stumm.\n",
                     SDL_GetError());
    }
}

bool WindowConsole::Impl::openAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kAudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBufferFrames;
    SDL_AudioSpec have{};
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio == 0) return false;
    // The synthesizer keeps its state (a tone may be sounding) unless the
    // device's rate differs from the one it counts in.
    if (have.freq != synth.sampleRate()) {
        synth = ToneSynth(have.freq);
        pacing = AudioPacing(have.freq);
    }
    SDL_PauseAudioDevice(audio, 0);
    audioRestAt = SDL_GetTicks64() + kAudioRestMs;
    return true;
}

void WindowConsole::Impl::restAudio(Uint64 now) {
    if (audio == 0) return;
    if (synth.sounding() || SDL_GetQueuedAudioSize(audio) != 0) {
        audioRestAt = now + kAudioRestMs;
        return;
    }
    if (now < audioRestAt) return;
    SDL_CloseAudioDevice(audio);
    audio = 0;
}

void WindowConsole::Impl::close() {
    // The game's last waits ended with their sound still queued: it plays out
    // before the device goes, unless nobody is listening any more.
    const Uint64 playedOutBy = SDL_GetTicks64() + AudioPacing::kKeepMs + 2 * kAudioBufferMs;
    while (audio != 0 && !closed && queuedSamples() > 0 && SDL_GetTicks64() < playedOutBy) {
        SDL_Delay(1);
    }
    if (audio != 0) SDL_CloseAudioDevice(audio);
    audio = 0;
    picture.close();
    window = nullptr;
    x11guard::release();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowConsole::Impl::draw(const TextBuffer& wanted) {
    const Uint64 ticks = SDL_GetTicks64();
    // A new phase redraws what blinks anyway, so the screen stays in one phase.
    const bool phaseChanged = vga::blinkPhaseAt(ticks) != phase;
    const bool cursorPhaseChanged = vga::cursorPhaseAt(ticks) != cursorPhase;
    phase = vga::blinkPhaseAt(ticks);
    cursorPhase = vga::cursorPhaseAt(ticks);
    DirtyCells dirty;
    for (int y = 1; y <= TextBuffer::kHeight; ++y) {
        for (int x = 1; x <= TextBuffer::kWidth; ++x) {
            const bool changed = !drawnOnce || wanted.at(x, y) != shown.at(x, y) ||
                                 cursorAt(wanted, x, y) != cursorAt(shown, x, y) ||
                                 (phaseChanged && vga::changesWithBlink(wanted, x, y)) ||
                                 (cursorPhaseChanged && cursorAt(wanted, x, y));
            if (!changed) continue;
            vga::drawCell(wanted, x, y, phase, cursorPhase, colours, pixels, vga::kScreenWidth);
            dirty.add(x, y);
        }
    }
    shown = wanted;
    drawnOnce = true;
    blinking = vga::anythingBlinks(shown);
    lastDrawn = dirty.count;
    if (!dirty.empty()) upload(dirty);
    findAudio();
}

void WindowConsole::Impl::redrawBlink(vga::BlinkPhase newPhase, vga::BlinkPhase newCursorPhase) {
    const bool phaseChanged = newPhase != phase;
    const bool cursorPhaseChanged = newCursorPhase != cursorPhase;
    if (!phaseChanged && !cursorPhaseChanged) return;
    phase = newPhase;
    cursorPhase = newCursorPhase;
    DirtyCells dirty;
    for (int y = 1; y <= TextBuffer::kHeight; ++y) {
        for (int x = 1; x <= TextBuffer::kWidth; ++x) {
            const bool changes = (phaseChanged && vga::changesWithBlink(shown, x, y)) ||
                                 (cursorPhaseChanged && cursorAt(shown, x, y));
            if (!changes) continue;
            vga::drawCell(shown, x, y, phase, cursorPhase, colours, pixels, vga::kScreenWidth);
            dirty.add(x, y);
        }
    }
    lastDrawn = dirty.count;
    if (dirty.empty()) return;
    upload(dirty);
}

void WindowConsole::Impl::upload(const DirtyCells& dirty) {
    if (closed) return;
    picture.paint(dirty.left * vga::kCellWidth, dirty.top * vga::kCellHeight,
                  (dirty.right + 1) * vga::kCellWidth, (dirty.bottom + 1) * vga::kCellHeight);
}

void WindowConsole::Impl::show() {
    if (closed) return;
    picture.show();
}

void WindowConsole::Impl::toggleSound() {
    findAudio();
    muted = !muted;
    if (muted && audio != 0) SDL_ClearQueuedAudio(audio);
    soundNotice = !hasSound ? "kein Tonausgang" : muted ? "Ton aus" : "Ton an";
    titleResetAt = SDL_GetTicks64() + kSoundNoticeMs;
    showTitle();
}

void WindowConsole::Impl::showTitle() {
    SDL_SetWindowTitle(window, windowTitle(company, date, soundNote(muted, soundNotice)).c_str());
}

void WindowConsole::Impl::toggleFullScreen() {
    picture.toggleFullScreen();
}

void WindowConsole::Impl::handle(const SDL_Event& ev) {
    x11guard::notice(ev);
    switch (ev.type) {
        case SDL_QUIT:
            // After the close of the window SDL quits as well; alone it is a signal.
            if (!closed) closedReason = kStoppedReason;
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                closed = true;
            } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                show();
            }
            break;
        case SDL_KEYDOWN:
            // A held Alt+Return or Ctrl+T switches once.
            switch (windowCommandOf(ev.key)) {
                case WindowCommand::ToggleFullScreen:
                    if (ev.key.repeat == 0) toggleFullScreen();
                    return;
                case WindowCommand::ToggleSound:
                    if (ev.key.repeat == 0) toggleSound();
                    return;
                case WindowCommand::None:
                    break;
            }
            if (const auto key = dosKeyFromKeyDown(ev.key)) take(*key);
            break;
        case SDL_TEXTINPUT:
            for (const DosKey& key : dosKeysFromText(ev.text.text)) take(key);
            break;
        default:
            break;
    }
    if (closed && window != nullptr) {
        // Nobody is looking any more: the rest of the day and the save happen
        // without a window and without sound.
        SDL_HideWindow(window);
        if (audio != 0) SDL_ClearQueuedAudio(audio);
    }
}

void WindowConsole::Impl::timers(Uint64 now) {
    // Destroyed from outside, the window is closed as by its close button.
    if (!closed && x11guard::windowGone()) {
        closed = true;
        if (audio != 0) SDL_ClearQueuedAudio(audio);
    }
    restAudio(now);
    if (titleResetAt != 0 && now >= titleResetAt) {
        titleResetAt = 0;
        soundNotice = nullptr;
        showTitle();
    }
    if (blinking) redrawBlink(vga::blinkPhaseAt(now), vga::cursorPhaseAt(now));
}

void WindowConsole::Impl::pollAll() {
    SDL_Event ev;
    for (int n = 0; n < kMostEventsPerPoll && SDL_PollEvent(&ev) != 0; ++n) handle(ev);
    timers(SDL_GetTicks64());
}

void WindowConsole::Impl::waitOnce(Uint64 deadline) {
    const Uint64 now = SDL_GetTicks64();
    Uint64 wake = deadline;
    if (blinking && !closed) {
        // The cursor's changes fall on every change of the characters' blink too.
        const Uint64 blink =
            shown.cursorVisible ? vga::nextCursorChangeAt(now) : vga::nextBlinkChangeAt(now);
        wake = wake == 0 ? blink : std::min(wake, blink);
    }
    if (titleResetAt != 0) wake = wake == 0 ? titleResetAt : std::min(wake, titleResetAt);
    if (audio != 0) wake = wake == 0 ? audioRestAt : std::min(wake, audioRestAt);
    SDL_Event ev;
    int got = 0;
    if (wake == 0) {
        got = SDL_WaitEvent(&ev);
    } else if (wake > now) {
        got = SDL_WaitEventTimeout(&ev, static_cast<int>(wake - now));
    } else {
        got = SDL_PollEvent(&ev);
    }
    if (got != 0) handle(ev);
    timers(SDL_GetTicks64());
}

std::size_t WindowConsole::Impl::queuedSamples() const {
    return audio == 0 ? 0 : SDL_GetQueuedAudioSize(audio) / sizeof(int16_t);
}

bool WindowConsole::Impl::queueSamples() {
    if (samples.empty()) return false;
    const bool quiet =
        std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v == 0; });
    bool queued = false;
    if (hasSound && !muted && !closed && pacing.queues(quiet, queuedSamples()) &&
        (audio != 0 || openAudio())) {
        SDL_QueueAudio(audio, samples.data(),
                       static_cast<Uint32>(samples.size() * sizeof(int16_t)));
        audioRestAt = SDL_GetTicks64() + kAudioRestMs;
        queued = true;
    }
    samples.clear();
    return queued;
}

WindowConsole::WindowConsole(const WindowOptions& options, DisplayLost displayLost)
    : impl_(std::make_unique<Impl>()) {
    try {
        impl_->open(options, std::move(displayLost));
    } catch (...) {
        impl_->close();
        throw;
    }
}

WindowConsole::~WindowConsole() {
    impl_->close();
}

void WindowConsole::present(const TextBuffer& buffer) {
    if (impl_->closed) return;  // nobody to show it to
    impl_->draw(buffer);
}

void WindowConsole::caption(const std::string& company, const std::string& date) {
    auto& in = *impl_;
    in.company = company;
    in.date = date;
    if (in.window != nullptr) in.showTitle();
}

std::vector<OwnKey> WindowConsole::ownKeys() const {
    return windowCommandKeys();
}

void WindowConsole::tone(int hz) {
    impl_->synth.tone(hz);
}

void WindowConsole::silence() {
    impl_->synth.silence();
}

// Keys typed during a wait go into the type-ahead as they come, as they went
// into the keyboard buffer while a DOS program waited.
void WindowConsole::delay(int ms) {
    if (ms <= 0) return;
    auto& in = *impl_;
    in.findAudio();
    in.synth.wait(ms, in.samples);
    const bool paced = in.queueSamples();
    const Uint64 start = SDL_GetTicks64();
    while (!in.closed) {
        const Uint64 now = SDL_GetTicks64();
        const int left =
            in.pacing.remainingMs(paced, in.queuedSamples(), static_cast<int>(now - start), ms);
        if (left <= 0) break;
        in.waitOnce(now + static_cast<Uint64>(left));
    }
}

uint8_t WindowConsole::nextByte() {
    auto& in = *impl_;
    // The end of the last tone (its fall) goes out before the game waits.
    in.synth.flush(in.samples);
    in.queueSamples();
    if (in.typedAhead.midKey()) return in.typedAhead.nextByte();
    if (!in.closed) in.pollAll();
    if (!in.typedAhead.ready() && in.keyWait && !dayInProgress()) in.keyWait();
    while (!in.typedAhead.ready()) {
        if (in.closed) throw TerminalLost(in.closedReason);
        in.waitOnce(0);
    }
    return in.typedAhead.nextByte();
}

const char* WindowConsole::stopRequest() const {
    return impl_->closed ? impl_->closedReason : nullptr;
}

std::vector<uint32_t> WindowConsole::readScreen() {
    return impl_->picture.readBack();
}

const std::vector<uint32_t>& WindowConsole::frame() const {
    return impl_->pixels;
}

bool WindowConsole::hasSound() const {
    impl_->findAudio();
    return impl_->hasSound;
}

int WindowConsole::windowWidth() const {
    int w = 0;
    SDL_GetWindowSize(impl_->window, &w, nullptr);
    return w;
}

int WindowConsole::windowHeight() const {
    int h = 0;
    SDL_GetWindowSize(impl_->window, nullptr, &h);
    return h;
}

bool WindowConsole::fullScreen() const {
    return impl_->picture.fullScreen();
}

int WindowConsole::scale() const {
    return impl_->picture.scale();
}

bool WindowConsole::muted() const {
    return impl_->muted;
}

std::string WindowConsole::title() const {
    return SDL_GetWindowTitle(impl_->window);
}

void WindowConsole::pollEvents() {
    impl_->pollAll();
}

void WindowConsole::onKeyWait(std::function<void()> waits) {
    impl_->keyWait = std::move(waits);
}

bool WindowConsole::blinkShown() const {
    return impl_->phase == vga::BlinkPhase::Shown;
}

bool WindowConsole::cursorShown() const {
    return impl_->cursorPhase == vga::BlinkPhase::Shown;
}

int WindowConsole::lastDrawnCells() const {
    return impl_->lastDrawn;
}

void WindowConsole::blinkNow() {
    auto& in = *impl_;
    const auto other = [](vga::BlinkPhase p) {
        return p == vga::BlinkPhase::Shown ? vga::BlinkPhase::Hidden : vga::BlinkPhase::Shown;
    };
    in.redrawBlink(other(in.phase), other(in.cursorPhase));
}
