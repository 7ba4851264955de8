/*
 * Drives the program through a seeded, randomly generated scenario on the simulated platform, one
 * parlo-sim script line at a time, and checks what the program does. Run starts a watchdog thread,
 * opens the rooms and starts the program. It then gives each bot a session in menu order until the
 * virtual days are used up. A session configures and starts its bot, then plays weighted random
 * events, with checkpoints that may raise a fault burst, settle and probe that the bot still
 * answers. Every line passes through Do, which executes it, turns the runner's failures into
 * problems stamped with the virtual clock, and hands new posts to Collect. The scenario also
 * checks the list files around each START and restart, and the heap after each ZoneMessage
 * session; Describe formats the resulting report.
 */
#include "soak.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <thread>

#include "bots/list_file.h"
#include "bots/quiz_games.h"
#include "runner.h"
#include "script.h"
#include "text/characters.h"

#if defined(__SANITIZE_ADDRESS__)
// Set under the address sanitizer, detected through GCC's macro or Clang's __has_feature. It
// chooses which counter HeapInUse reads.
#define PARLO_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARLO_SOAK_ASAN 1
#endif
#endif
#ifdef PARLO_SOAK_ASAN
// The address sanitizer's own count (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace parlo::soak {
namespace {

namespace fs = std::filesystem;
using simtool::BotMenuCaption;

// Durations in milliseconds, the unit of the simulator's clock (NowMs) and of the "wait Nms"
// lines.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// No step may block the program for longer than this much virtual time...
constexpr std::int64_t kLongestStepMs = kMinute;
// ...nor for this long in real time.
constexpr auto kHangAfter = std::chrono::seconds(120);
// The listing commands' shared cool-down, and a little more.
constexpr std::int64_t kCooldownMs = 16 * kSecond;
// How much the heap may grow from the first sample to the largest later one. Samples are
// taken with every room and dialog closed, so the program and the world hold no more than they
// need; the slack covers containers that keep the size of their busiest moment.
constexpr std::size_t kHeapSlackBytes = 256 << 10;

// Speaker names for generated lines. They go through Word, so a name with a blank such as "Zed?
// Kay" is quoted.
constexpr std::array<std::string_view, 12> kPlayers = {
    "Ann", "Bob", "Cal", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jon", "Zed? Kay", "Mo?"};
// Picked at random for chat lines. Unlike the speaker, these are appended to "say" lines without
// Word, so their blanks, accents and marks reach the script parser as written.
constexpr std::array<std::string_view, 14> kChatter = {
    "hi all",
    "anyone up for a game?",
    "brb",
    "lol~that was close",
    "GG everyone",
    "Who wants to play spades?",
    "Café au lait time",
    "naïve question: how do I join a table?",
    "!help",
    "hello > everyone",
    "Tokyo",
    "what's the score?",
    "   spaced out   ",
    "ÀÉÎÕÜ shouting",
};
// Titles for the foreign dialog that OtherProgram opens, quoted through Word.
constexpr std::array<std::string_view, 4> kDialogTitles = {"Save As", "Print", "Open",
                                                           "ZoneMessage? no, a mail"};

// Discards every character while reporting each write as done. This lets the runner write its
// transcript to null_out_ when no --transcript was given.
struct NullBuffer final : std::streambuf {
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Bytes currently allocated. Under the sanitizer this is its own count; otherwise it is
// mallinfo2's uordblks, the bytes in use in malloc's arenas. Only the differences between samples
// are judged.
std::size_t HeapInUse() {
#ifdef PARLO_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// ru_maxrss is in kilobytes on Linux; Describe multiplies it by 1024 before formatting.
long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A word of the script language: quoted, with its escapes, when it must be.
std::string Word(std::string_view text) {
    // Text is left bare only when it is nonempty and holds no blank, tab, CR, LF, quote or
    // backslash. Otherwise it is wrapped in quotes with those characters escaped, e.g. a"b becomes
    // "a\"b", and a pasted CR LF becomes the four characters \r\n.
    if (!text.empty() && text.find_first_of(" \t\r\n\"\\") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

// The bot's menu caption as one script word, the form every bot command line names it by.
std::string Name(BotId bot) {
    return Word(BotMenuCaption(bot));
}

std::string Kind(RoomKind kind) {
    return std::string(RoomKindName(kind));
}

// Days count from 1. For example, 90,000,000 ms is 25 hours, so it prints "day 2" followed by
// FormatTime of 3,600,000 ms.
std::string Clock(std::int64_t ms) {
    return "day " + std::to_string(ms / kDay + 1) + " " + simtool::FormatTime(ms % kDay);
}

// A post that begins with kBannerBullets. The Joke probe takes any other post in the room as the
// joke.
bool IsBanner(std::string_view post) {
    return post.starts_with(kBannerBullets);
}

// The bots whose settings offer check 0 or 1 plus a text value. Configure may tick one and, for 1,
// type the value, which ProbeOnce then reads back from text1.
bool HasPairOfChecks(BotId bot) {
    return bot == BotId::Greeting || bot == BotId::Echo || bot == BotId::Joke ||
           bot == BotId::Insult || bot == BotId::Yomomma;
}

using Entries = std::optional<EntryList>;  // nothing: no file

// One scenario run. Everything happens on the calling thread except the watchdog, which reads only
// progress_ and current_line_. options_ is a reference, so the Options must outlive the Soak.
class Soak {
  public:
    // The initialisers follow declaration order. null_ and null_out_ are declared before out_, so
    // the null stream exists before out_ may bind to it, and runner_ is built after out_.
    explicit Soak(const Options& options)
        : options_(options),
          out_(options.transcript ? *options.transcript : null_out_),
          runner_(out_),
          rng_(options.seed) {}

    Report Run();

  private:
    // --- Driving parlo-sim ------------------------------------------------------------------
    void Do(const std::string& line);
    void Wait(std::int64_t ms);
    std::int64_t Now() { return runner_.World().timers.NowMs(); }
    void Collect();
    void Problem(const std::string& what) {
        report_.problems.push_back(Clock(Now()) + ": " + what);
    }

    // --- Chance of the scenario (never the program's) ---------------------------------------
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(rng_);
    }
    // All scenario chance comes from rng_, seeded with --seed, so the same options replay the same
    // script.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    template <typename Array>
    std::string Any(const Array& items) {
        // Picks a uniformly random element; each index from 0 to size - 1 is equally likely.
        return std::string(items[static_cast<std::size_t>(Between(0, items.size() - 1))]);
    }
    std::string Unique(std::string_view stem) {
        // counter_ is shared by every stem and only grows, so "Prb5" and "probe 6" never repeat
        // within a run.
        return std::string(stem) + std::to_string(++counter_);
    }
    // Text for a one-line box as typed, or now and then pasted with a second line after it.
    std::string Pasted(const std::string& text) {
        // One time in ten the text gains a CR LF and a second line, and is then quoted by Word so
        // the script carries the break as escapes.
        return Chance(0.1) ? Word(text + "\r\nsecond line") : text;
    }

    // --- The program's state, as a check sees it --------------------------------------------
    SettingsWindow* WindowOf(BotId bot) {
        // Yields null when no program runs, the bot is not found, or its window is not loaded.
        // Checks then treat the bot as absent rather than reading a stale window.
        Program* program = runner_.CurrentProgram();
        Bot* b = program && program->Running() ? program->FindBot(bot) : nullptr;
        return b && b->Window().loaded ? &b->Window() : nullptr;
    }
    bool Runs(BotId bot) {
        const SettingsWindow* w = WindowOf(bot);
        // A loaded window offering STOP is how every check decides the bot is running.
        return w && w->ShowsStop();
    }

    // --- The scenario -----------------------------------------------------------------------
    void Session(BotId bot, std::int64_t end);
    void Event();
    void Checkpoint(std::int64_t session_end);
    void Settle();
    void Probe();
    bool ProbeOnce(std::string& sent);
    void Drain();
    void SampleHeap();

    void EnsureRoom(RoomKind kind);
    void PlayerLine();
    void Entry();
    void Chatter();
    void SecondInstance();
    std::string BotLine(const std::string& speaker);
    void OtherRoom();
    void ZoneMessage();
    void RoomChurn();
    void OtherProgram();
    void LookAtWindow();
    void StopAndStart();
    void Restart();

    void Configure();
    void PressStart();
    void StopBot();
    std::size_t ClearOrRemove();
    void EditCustomA();
    void EditCustomB();
    void LearnAnswers();

    // --- The list files ---------------------------------------------------------------------
    Entries ReadList(std::string_view name);
    void CheckSavedLists(const Entries& a, const Entries& b, const Entries& c);
    void CheckLoadedLists();

    const Options& options_;
    Report report_;
    NullBuffer null_;
    std::ostream null_out_{&null_};
    std::ostream& out_;
    simtool::Runner runner_;
    std::mt19937_64 rng_;
    int line_number_ = 0;
    std::size_t failures_seen_ = 0;

    // Which room kinds the script has opened, indexed by Index(kind). EnsureRoom, RoomChurn and
    // SampleHeap keep it in step with each "room" and "leave" line.
    std::array<bool, kRoomKindCount> open_{};
    bool other_dialog_ = false;
    bool windows98_ = false;
    bool check_loaded_lists_ = false;
    BotId bot_ = BotId::None;
    RoomKind room_ = RoomKind::CdRomLobby;
    int counter_ = 0;
    // Starts a minute in the past so the first cool-down wait in Settle or Probe is already over.
    std::int64_t last_listing_ = -kMinute;
    std::vector<sim::SimZoneClient::Post> recent_;           // posts since the last probe began
    std::vector<sim::SimZoneClient::Reply> recent_replies_;  // ZoneMessage replies, likewise
    std::map<std::string, std::string> answers_;             // quiz question line -> its answer
    std::string open_answer_;                                // the answer to the open question

    // For the watchdog thread.
    std::atomic<std::uint64_t> progress_{0};
    std::mutex line_mutex_;
    std::string current_line_;
};

// --- Driving parlo-sim ----------------------------------------------------------------------

void Soak::Do(const std::string& line) {
    // Every generated line goes to the script file before it is parsed, so even a line that is
    // refused is kept for replay.
    if (options_.script) *options_.script << line << '\n';
    {
        // The watchdog prints current_line_ from its own thread, so it is written under
        // line_mutex_.
        std::lock_guard lock(line_mutex_);
        current_line_ = line;
    }
    std::optional<simtool::ScriptError> error;
    // Line numbers run from 1 across the whole run, matching the lines written to the script file.
    const std::optional<simtool::Command> command =
        simtool::ParseLine(line, "soak", ++line_number_, error);
    if (error) {
        Problem("the generator wrote a bad line: " + error->Format());
        return;
    }
    // A line that yields neither a command nor an error is neither executed nor counted.
    if (!command) return;
    runner_.Execute(*command);
    ++report_.commands;
    // The watchdog counts a finished step by this counter, so it only grows once Execute has
    // returned.
    ++progress_;
    const auto& failures = runner_.Failures();
    // failures_seen_ indexes the runner's growing failure list, so each failure becomes a problem
    // exactly once.
    for (; failures_seen_ < failures.size(); ++failures_seen_) {
        const simtool::Failure& failure = failures[failures_seen_];
        Problem((failure.kind == simtool::Failure::Kind::Error ? "an error escaped the program: "
                                                               : "a check failed: ") +
                failure.report);
    }
    // Posts are collected after every command, while room_ and answers_ still describe the moment
    // they were posted.
    Collect();
}

void Soak::Wait(std::int64_t ms) {
    // A deadline already passed is a no-op, so callers may pass the cool-down remainder
    // last_listing_ + kCooldownMs - Now() even when it is negative.
    if (ms <= 0) return;
    const std::int64_t end = Now() + ms;
    Do("wait " + std::to_string(ms) + "ms");
    // The clock ran past the requested end by more than a minute. For example, with end at
    // 10:00:00 and the clock at 10:01:30, the problem reports 90 s.
    if (Now() - end > kLongestStepMs) {
        Problem("a step blocked the program for " + std::to_string((Now() - end) / kSecond) +
                " s of virtual time");
    }
}

void Soak::Collect() {
    simtool::Runner::Unchecked taken = runner_.TakeUnchecked();
    for (auto& post : taken.posts) {
        ++report_.posts;
        // Only posts in the session's room track the open quiz question. A post equal to a learned
        // question line sets its answer, and a CORRECT or TIMES UP post clears it.
        if (post.kind == room_) {
            if (auto it = answers_.find(post.text); it != answers_.end()) open_answer_ = it->second;
            if (post.text.starts_with("*** CORRECT!!!") || post.text.starts_with("*** TIMES UP")) {
                open_answer_.clear();
            }
        }
        // A listing answer restarts the cool-down clock that Settle and Probe wait out.
        if (post.text.starts_with("*** Top5: ") || post.text == "*** No Scores Recorded ***" ||
            post.text.starts_with("*** Custom Commands: ")) {
            last_listing_ = Now();
        }
        // Kept only for the probe under way, so that nothing piles up.
        if (recent_.size() < 1000) recent_.push_back(std::move(post));
    }
    for (auto& reply : taken.replies) {
        if (recent_replies_.size() < 1000) recent_replies_.push_back(std::move(reply));
    }
    for (const auto& message : taken.messages) {
        if (message.text == "Error Loading Saved Trigger/Response List!") {
            Problem("CustomBOT B's list files were out of step when loaded");
        }
    }
}

// --- The whole run --------------------------------------------------------------------------

Report Soak::Run() {
    const auto started = std::chrono::steady_clock::now();
    std::mutex done_mutex;
    std::condition_variable done_signal;
    bool done = false;
    // The watchdog wakes every 250 ms. If progress_ has not changed for more than kHangAfter of
    // real time, it prints the current line and ends the process with status 3 through _Exit,
    // skipping destructors and the report.
    std::thread watchdog([&] {
        std::uint64_t seen = progress_;
        auto last_change = std::chrono::steady_clock::now();
        std::unique_lock lock(done_mutex);
        // The predicate ends the loop once done is set under done_mutex, which Run does after the
        // scenario.
        while (!done_signal.wait_for(lock, std::chrono::milliseconds(250), [&] { return done; })) {
            const auto now = std::chrono::steady_clock::now();
            if (progress_ != seen) {
                seen = progress_;
                last_change = now;
            } else if (now - last_change > kHangAfter) {
                std::lock_guard line_lock(line_mutex_);
                std::fprintf(stderr, "parlo-soak: hang: no step finished in %lld s; the step: %s\n",
                             static_cast<long long>(kHangAfter.count()), current_line_.c_str());
                std::_Exit(3);
            }
        }
    });

    // The seed line comes first and every room is opened before the program starts.
    Do("seed " + std::to_string(options_.seed));
    for (RoomKind kind : kAllRoomKinds) EnsureRoom(kind);
    Do("start");
    const std::int64_t end = options_.days * kDay;
    const std::vector<BotId>& bots = simtool::MenuOrder();
    const std::int64_t session_length = options_.session_minutes * kMinute;
    // round counts full passes through the bot list. For example, with 15 bots, session 16 is
    // round 1 and gives the second bot, with room index 17 modulo the number of room kinds.
    for (std::size_t session = 0; Now() < end; ++session) {
        const std::size_t round = session / bots.size();
        const BotId bot = bots[session % bots.size()];
        room_ = kAllRoomKinds[(session + round) % kAllRoomKinds.size()];
        // The last session is cut short at the run's end.
        Session(bot, std::min(end, Now() + session_length));
        // The ZoneMessage bots have just closed every dialog: the world holds no more than
        // at the last sample.
        if (bot == BotId::ZmEcho || bot == BotId::ZmRedirect) SampleHeap();
    }
    Do("exit");

    {
        std::lock_guard lock(done_mutex);
        done = true;
    }
    done_signal.notify_all();
    watchdog.join();

    // The first sample is the baseline and the largest later one is compared with it. For example,
    // 4096 KB first and 4500 KB later is 404 KB of growth, over the 256 KB slack, so a problem is
    // recorded. Fewer than two samples judge nothing.
    const auto& heap = report_.heap_in_use;
    if (heap.size() >= 2) {
        const std::size_t latest = *std::max_element(heap.begin() + 1, heap.end());
        if (latest > heap.front() + kHeapSlackBytes) {
            Problem("the heap grew from " + std::to_string(heap.front() / 1024) + " KB to " +
                    std::to_string(latest / 1024) + " KB");
        }
    }
    report_.virtual_ms = Now();
    report_.real_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report_.peak_resident_kb = PeakResidentKb();
    // The summary is read from the simulated world after the final exit, so it covers the whole
    // run.
    report_.faults = runner_.World().faults.Summary();
    return report_;
}

void Soak::SampleHeap() {
    // Every room closes, so that what is measured is the program and not the chat of the day.
    for (RoomKind kind : kAllRoomKinds) {
        // Each open room is left and marked closed; the next EnsureRoom reopens it.
        if (open_[static_cast<std::size_t>(Index(kind))]) {
            Do("leave " + Kind(kind));
            open_[static_cast<std::size_t>(Index(kind))] = false;
        }
    }
    recent_.clear();
    recent_replies_.clear();
    // A sample is taken only when no ZoneMessage dialog is open. Dialogs left open after a drain
    // are already reported by Drain and would skew the figures.
    if (runner_.World().zone.OpenZoneMessages() == 0) report_.heap_in_use.push_back(HeapInUse());
}

// --- A bot's session ------------------------------------------------------------------------

void Soak::Session(BotId bot, std::int64_t end) {
    ++report_.sessions;
    bot_ = bot;
    // The quiz answers belong to the previous bot; PressStart's LearnAnswers refills them for the
    // quiz bots.
    answers_.clear();
    open_answer_.clear();
    EnsureRoom(room_);
    Do("front " + Kind(room_));
    Configure();
    PressStart();
    // The first checkpoint falls 8 to 20 minutes into the session, and each later one 8 to 20
    // minutes after the last finished.
    std::int64_t next_checkpoint = Now() + Between(8 * kMinute, 20 * kMinute);
    // Events stop two minutes before the end, leaving time for the drain and the stop; bursts are
    // clipped to the same margin.
    while (Now() + 2 * kMinute < end) {
        if (Now() >= next_checkpoint) {
            Checkpoint(end);
            next_checkpoint = Now() + Between(8 * kMinute, 20 * kMinute);
            continue;
        }
        Wait(Between(500, 15 * kSecond));
        Event();
    }
    if (bot == BotId::ZmEcho || bot == BotId::ZmRedirect) Drain();
    StopBot();
    // The session idles to its exact end, so each session fills its full slice of virtual time.
    Wait(end - Now());
}

void Soak::Event() {
    // The custom bots' users edit their lists often, and each START saves them.
    if ((bot_ == BotId::CustomA || bot_ == BotId::CustomB) && Chance(0.05)) {
        StopAndStart();
        return;
    }
    // What happens next, by weight out of 1000.
    struct Weighted {
        int weight;
        void (Soak::*happen)();
    };
    // The weights add up to 1000. For example, roll 700 passes PlayerLine (600 left 100), passes
    // Entry (80 left 20), and 20 < 80 picks OtherRoom.
    static constexpr Weighted kMix[] = {
        {600, &Soak::PlayerLine},   {80, &Soak::Entry},        {80, &Soak::OtherRoom},
        {80, &Soak::ZoneMessage},   {30, &Soak::RoomChurn},    {15, &Soak::StopAndStart},
        {30, &Soak::OtherProgram},  {30, &Soak::LookAtWindow}, {2, &Soak::Restart},
        {1, &Soak::SecondInstance}, {52, &Soak::Chatter},
    };
    std::int64_t roll = Between(0, 999);
    for (const Weighted& w : kMix) {
        if (roll < w.weight) return (this->*w.happen)();
        roll -= w.weight;
    }
}

void Soak::Entry() {
    Do("enters " + Kind(room_) + " " + Word(Any(kPlayers)));
}

void Soak::Chatter() {
    Do("say " + Kind(room_) + " " + Word(Any(kPlayers)) + " " + Any(kChatter));
    ++report_.chat_lines;
}

// A second start while the program runs: the second instance ends at once.
void Soak::SecondInstance() {
    Do("start");
}

// A fault burst (with faults on), then a quiet spell and a probe: the bot must answer.
void Soak::Checkpoint(std::int64_t session_end) {
    // With a rate of 0 no burst happens and the checkpoint only settles and probes.
    if (options_.fault_rate > 0) {
        ++report_.bursts;
        // Now and then a heavy burst, ten times the rate, but shorter.
        const bool heavy = Chance(0.2);
        // Rate 0.05 becomes 0.5 in a heavy burst; rate 0.2 would be 2 and is capped at 1.
        const double rate = heavy ? std::min(1.0, options_.fault_rate * 10) : options_.fault_rate;
        std::ostringstream line;
        // The burst's own seed is drawn from rng_, so the faults replay from --seed like the rest
        // of the scenario.
        line << "faults " << rate << " seed " << rng_();
        Do(line.str());
        // A heavy burst lasts 1 to 3 minutes and a normal one 3 to 10 whole minutes. Both end no
        // later than two minutes before the session end; if that point has passed, no events run.
        const std::int64_t burst_end =
            std::min(session_end - 2 * kMinute,
                     Now() + (heavy ? Between(kMinute, 3 * kMinute) : Between(3, 10) * kMinute));
        while (Now() < burst_end) {
            Wait(Between(500, 15 * kSecond));
            Event();
        }
        Do("faults 0");
        // A listing command may have been read during the burst without its answer getting
        // through; the cool-down it started may still run.
        last_listing_ = Now();
    }
    Settle();
    Probe();
}

void Soak::Settle() {
    // A foreign dialog is closed and the bot's room is brought to the front, so nothing stands
    // between the probe's line and the bot.
    if (other_dialog_) {
        Do("dialog close");
        other_dialog_ = false;
    }
    EnsureRoom(room_);
    Do("front " + Kind(room_));
    // A line held up by the burst is read now; a listing it answers starts the cool-down.
    Wait(2 * kSecond);
    Wait(last_listing_ + kCooldownMs - Now());
    // A stopped bot is a problem, but it is configured and started again so the probe can still
    // judge it.
    if (!Runs(bot_)) {
        Problem(std::string(BotMenuCaption(bot_)) + " is not running");
        Configure();
        PressStart();
        Wait(2 * kSecond);
    }
}

// The bot must answer a new player's command. The program reads only the newest line at each
// poll, so a line the bot's own timed post (a blackjack turn, a fight blow) follows within the
// same tenth of a second is never read: the player tries again, three times in all.
void Soak::Probe() {
    ++report_.probes;
    std::string sent;
    // Each attempt first waits out the cool-down. A !top5 probe sets last_listing_ itself, so a
    // retry waits about 16 s.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Wait(last_listing_ + kCooldownMs - Now());
        if (ProbeOnce(sent)) return;
    }
    Problem(std::string(BotMenuCaption(bot_)) + " did not answer `" + sent + "` in " + Kind(room_) +
            (options_.fault_rate > 0 ? " after a fault burst" : "") + ", three times");
}

bool Soak::ProbeOnce(std::string& sent) {
    // A fresh player and text per attempt, so an answer to an earlier line cannot count. recent_
    // is also cleared before sending, so only posts that follow the send are searched.
    const std::string player = Unique("Prb");
    const std::string said = Unique("probe ");
    const std::string room = Kind(room_);
    const SettingsWindow* w = WindowOf(bot_);
    // Box 1 ticked means the bot was configured with the text in text1; several cases below speak
    // as, target or wait on that value.
    const bool second_box = w && w->IsTicked(1);
    const std::string chosen = w && w->text1 ? w->text1->text : std::string();
    std::int64_t wait = 3 * kSecond;
    std::function<bool(const std::string&)> answers;
    // send runs the line and returns it, so sent names the line in the problem text.
    const auto send = [this](std::string_view cmd) {
        Do(std::string(cmd));
        return std::string(cmd);
    };
    recent_.clear();
    recent_replies_.clear();
    switch (bot_) {
        case BotId::Greeting:
            sent = send("enters " + room + " " + player);
            answers = [&](const std::string& p) { return p.starts_with(player + ", "); };
            break;
        case BotId::Echo:
            // With box 1 ticked the probe speaks as the name typed in text1; otherwise the new
            // player speaks. Either way the echo must equal said exactly.
            sent = send("say " + room + " " + (second_box ? Word(chosen) : player) + " " + said);
            answers = [&](const std::string& p) { return p == said; };
            break;
        case BotId::Joke:
            if (second_box) {
                // An interval joke comes on its own within the interval.
                wait = (std::atoi(chosen.c_str()) + 3) * kSecond;
                sent = "(the joke interval)";
            } else {
                sent = send("say " + room + " " + player + " !joke");
            }
            answers = [](const std::string& p) { return !IsBanner(p); };
            break;
        case BotId::Insult:
        case BotId::Yomomma: {
            // With box 1 ticked the chosen name speaks a plain line; otherwise the new player
            // names a new target after the command.
            const std::string victim = second_box ? chosen : Unique("Tgt");
            const std::string command = bot_ == BotId::Insult ? "!insult " : "!momma ";
            sent = send("say " + room + " " + (second_box ? Word(victim) : player) + " " +
                        (second_box ? said : command + victim));
            // The victim is what follows the command word, its blank included.
            answers = [victim](const std::string& p) {
                return p.find(victim + ": ") != std::string::npos;
            };
            break;
        }
        case BotId::Fortune:
            sent = send("say " + room + " " + player + " !fortune");
            answers = [&](const std::string& p) { return p.starts_with(player + ": "); };
            break;
        case BotId::Sex:
            sent = send("say " + room + " " + player + " !sex");
            answers = [&](const std::string& p) {
                return p.starts_with("*** " + player + " just ");
            };
            break;
        case BotId::Fight:
        case BotId::Scramble:
        case BotId::Trivia:
        case BotId::BlackJack:
            sent = send("say " + room + " " + player + " !top5");
            last_listing_ = Now();
            answers = [](const std::string& p) {
                return p.starts_with("*** Top5: ") || p == "*** No Scores Recorded ***";
            };
            break;
        case BotId::ZmRedirect:
            sent = send("zm " + player + " " + said);
            // Either the text alone or the text with the sender's name in front counts as the
            // redirect.
            answers = [&](const std::string& p) { return p == said || p == player + ": " + said; };
            break;
        case BotId::ZmEcho:
            sent = send("zm " + player + " " + said);
            // No post test is set: ZmEcho is judged by its replies below.
            break;
        case BotId::CustomA: {
            // Without a loaded trigger the probe falls back to "!trigger".
            const std::string trigger = w && w->text1 ? w->text1->text : "!trigger";
            sent = send("say " + room + " " + player + " " + trigger);
            answers = [](const std::string& p) {
                return p.starts_with("*** ") && p.ends_with(" ***");
            };
            break;
        }
        case BotId::CustomB: {
            // The first row is split at its first comma. For example, "!t3,answer, number 7" gives
            // trigger "!t3" and answer "answer, number 7". With no rows, "," gives an empty
            // trigger and an empty answer.
            const std::string row =
                w && w->list1 && !w->list1->rows.empty() ? w->list1->rows[0] : std::string(",");
            const std::string trigger = row.substr(0, row.find(','));
            const std::string answer = row.substr(row.find(',') + 1);
            sent = send("say " + room + " " + player + " " + trigger);
            answers = [answer](const std::string& p) {
                return p.starts_with("*** ") && p.ends_with(answer + " ***");
            };
            break;
        }
        case BotId::None:
            // With no bot there is nothing to probe, so the attempt counts as answered.
            return true;
    }
    Wait(wait);
    bool answered = false;
    // ZmEcho answers with a ZoneMessage reply to the player, not a room post. Every other bot must
    // post in the session's room.
    if (bot_ == BotId::ZmEcho) {
        answered = std::any_of(recent_replies_.begin(), recent_replies_.end(),
                               [&](const auto& r) { return r.to == player && r.text == said; });
    } else {
        answered = std::any_of(recent_.begin(), recent_.end(), [&](const auto& post) {
            return post.kind == room_ && answers(post.text);
        });
    }
    return answered;
}

// The ZoneMessage bots close every dialog left open, once nothing stands in their way.
void Soak::Drain() {
    // Settle first clears the foreign dialog and the cool-down. Then the drain is polled every 10
    // s for at most 20 minutes of virtual time.
    Settle();
    const std::int64_t give_up = Now() + 20 * kMinute;
    while (runner_.World().zone.OpenZoneMessages() > 0 && Now() < give_up) Wait(10 * kSecond);
    if (const std::size_t left = runner_.World().zone.OpenZoneMessages(); left > 0) {
        Problem(std::string(BotMenuCaption(bot_)) + " left " + std::to_string(left) +
                " ZoneMessage dialogs open");
    }
}

// --- Events ---------------------------------------------------------------------------------

void Soak::EnsureRoom(RoomKind kind) {
    // The "room" line is issued only for a room not already marked open, so no room is opened
    // twice.
    bool& open = open_[static_cast<std::size_t>(Index(kind))];
    if (open) return;
    Do("room " + Kind(kind));
    open = true;
}

void Soak::PlayerLine() {
    const std::string speaker = Any(kPlayers);
    // Seven lines in ten are addressed to the running bot; the rest are chatter.
    const std::string text = Chance(0.7) ? BotLine(speaker) : Any(kChatter);
    // Listing commands start the cool-down when said, so a later probe waits even if the listing's
    // answer never arrives.
    if (text == "!top5" || text == "!list") last_listing_ = Now();
    Do("say " + Kind(room_) + " " + Word(speaker) + " " + text);
    ++report_.chat_lines;
}

// What a player says to the running bot: its commands, in any letter case, and near misses.
std::string Soak::BotLine(const std::string& speaker) {
    const SettingsWindow* w = WindowOf(bot_);
    switch (bot_) {
        case BotId::Joke:
            return Any(std::array{"!joke", "!JOKE", "!joke please", "!Joke"});
        case BotId::Insult:
            return Any(std::array{"!insult ", "!INSULT ", "!insult"}) + Any(kPlayers);
        case BotId::Yomomma:
            return Any(std::array{"!momma ", "!MOMMA ", "!momma"}) + Any(kPlayers);
        case BotId::Fortune:
            return Any(std::array{"!fortune", "!FORTUNE", "!fortune?"});
        case BotId::Sex:
            return Any(std::array{"!sex", "!Sex", "!sex now"});
        case BotId::Fight:
            return Any(std::array{"!fight", "!me", "!me", "!me", "!top5", "!FIGHT"});
        case BotId::BlackJack:
            return Any(std::array{"!deal", "!me", "!me", "!hit", "!stand", "!hit", "!top5"});
        case BotId::Scramble:
        case BotId::Trivia:
            // Four times in ten a player answers the open question, as posted or lowercased.
            // Answers starting with a quote, or made only of blanks, are never typed.
            if (!open_answer_.empty() && Chance(0.4) && !open_answer_.starts_with("\"") &&
                open_answer_.find_first_not_of(' ') != std::string::npos) {
                return Chance(0.5) ? open_answer_ : Lower(open_answer_);
            }
            return Any(std::array{"no idea", "!top5", "Zorro", "42", "Paris"});
        case BotId::CustomA:
            if (w && w->text1 && !w->text1->text.empty() && Chance(0.7)) {
                const std::string& trigger = w->text1->text;
                return Chance(0.5) ? trigger : trigger + " now";
            }
            return "!trigger";
        case BotId::CustomB:
            // Eight times in ten a player says a random listed trigger, the part of a row before
            // its first comma.
            if (w && w->list1 && !w->list1->rows.empty() && Chance(0.8)) {
                const auto& rows = w->list1->rows;
                const std::string& row =
                    rows[static_cast<std::size_t>(Between(0, rows.size() - 1))];
                return row.substr(0, row.find(','));
            }
            return "!list";
        case BotId::Echo:
            // With box 1 ticked, half the lines mention the speaker.
            if (w && w->IsTicked(1) && Chance(0.5)) return "talking to " + speaker;
            return Any(kChatter);
        default:
            return Any(kChatter);
    }
}

void Soak::OtherRoom() {
    // Only other rooms already open are used; with none open the event does nothing.
    std::vector<RoomKind> others;
    for (RoomKind kind : kAllRoomKinds) {
        if (kind != room_ && open_[static_cast<std::size_t>(Index(kind))]) others.push_back(kind);
    }
    if (others.empty()) return;
    const RoomKind kind = others[static_cast<std::size_t>(Between(0, others.size() - 1))];
    if (Chance(0.2)) {
        Do("enters " + Kind(kind) + " " + Word(Any(kPlayers)));
    } else {
        Do("say " + Kind(kind) + " " + Word(Any(kPlayers)) + " " + Any(kChatter));
        ++report_.chat_lines;
    }
}

void Soak::ZoneMessage() {
    static constexpr std::array<std::string_view, 5> kMessages = {
        "hey, want to play?", "gg~wp", "you there?", "{Enter}%{F4} not keys", "same old"};
    ++report_.zone_messages;
    Do("zm " + Word(Any(kPlayers)) + " " + (Chance(0.6) ? Any(kMessages) : Unique("message ")));
}

void Soak::RoomChurn() {
    // One of the first four room kinds is picked. A closed room is opened and another open room is
    // left. The bot's own room closes 30% of the time for 2 to 40 s, and otherwise nothing
    // happens.
    const RoomKind kind = kAllRoomKinds[static_cast<std::size_t>(Between(0, 3))];
    bool& open = open_[static_cast<std::size_t>(Index(kind))];
    if (!open) {
        EnsureRoom(kind);
    } else if (kind != room_) {
        Do("leave " + Kind(kind));
        open = false;
    } else if (Chance(0.3)) {
        // The bot's own room closes for a while.
        Do("leave " + Kind(kind));
        open = false;
        Wait(Between(2 * kSecond, 40 * kSecond));
        EnsureRoom(kind);
    }
}

void Soak::OtherProgram() {
    // other_dialog_ keeps at most one foreign dialog open, and Settle relies on it to close that
    // dialog.
    switch (Between(0, 3)) {
        case 0:
            Do("front other");
            break;
        case 1:
            if (!other_dialog_) {
                Do("dialog " + Word(Any(kDialogTitles)));
                other_dialog_ = true;
            }
            break;
        case 2:
            if (other_dialog_) {
                Do("dialog close");
                other_dialog_ = false;
            }
            break;
        default:
            EnsureRoom(room_);
            Do("front " + Kind(room_));
            break;
    }
}

// The user opens the running bot's window, looks, perhaps changes what may change, closes it.
void Soak::LookAtWindow() {
    Do("menu " + Name(bot_));
    if (Chance(0.3)) Do("show " + Name(bot_));
    // Only these two bots have a check changed while running.
    if ((bot_ == BotId::Greeting || bot_ == BotId::ZmRedirect) && Chance(0.5)) {
        Do("check " + Name(bot_) + " " + (Chance(0.5) ? "0" : "1"));
    }
    Do("close " + Name(bot_));
}

void Soak::StopAndStart() {
    StopBot();
    Wait(Between(kSecond, 30 * kSecond));
    // ZmEcho is never moved, matching Configure, which gives it no room option. The new room may
    // be the same as the old one.
    if (bot_ != BotId::ZmEcho && Chance(0.3)) {
        room_ = kAllRoomKinds[static_cast<std::size_t>(Between(0, 3))];
        EnsureRoom(room_);
        Do("front " + Kind(room_));
    }
    Configure();
    PressStart();
}

void Soak::Restart() {
    ++report_.restarts;
    Do("exit");
    if (Chance(0.5)) {
        // Half the restarts switch between the two OS lines, so the program starts on both.
        windows98_ = !windows98_;
        Do(windows98_ ? "os 4.10 platform 1" : "os 5.1");
    }
    Do("start");
    // The next Configure compares the custom windows with their files, since those lists were just
    // loaded at start.
    check_loaded_lists_ = true;
    Configure();
    PressStart();
}

// --- Setting up and starting the session's bot ----------------------------------------------

// Opens the bot's window (the bot is stopped) and chooses its room and settings.
void Soak::Configure() {
    const std::string name = Name(bot_);
    Do("menu " + name);
    // This runs once, with the first window opened after a restart.
    if (check_loaded_lists_) {
        CheckLoadedLists();
        check_loaded_lists_ = false;
    }
    // ZmEcho is given no room.
    if (bot_ != BotId::ZmEcho) {
        Do("option " + name + " " + Kind(room_));
    }
    if (HasPairOfChecks(bot_) && Chance(0.5)) {
        const bool second = Chance(0.5);
        Do("check " + name + " " + (second ? "1" : "0"));
        if (second) {
            std::string value;
            switch (bot_) {
                case BotId::Greeting:
                    value = Any(std::array{"Welcome aboard!", "Hi there", "Yo"});
                    break;
                case BotId::Joke:
                    value = std::to_string(Between(5, 90));
                    break;
                default:
                    value = Any(std::array{"Bob", "Cal", "Eve", "Ivy"});
                    break;
            }
            Do("text " + name + " " + value);
        }
    }
    if (bot_ == BotId::ZmRedirect && Chance(0.5))
        Do("check " + name + " " + (Chance(0.5) ? "0" : "1"));
    if (bot_ == BotId::CustomA) EditCustomA();
    if (bot_ == BotId::CustomB) EditCustomB();
}

void Soak::PressStart() {
    // The lists are read before START so CheckSavedLists can accept either the old contents or the
    // new.
    Entries a, b, c;
    if (bot_ == BotId::CustomA) a = ReadList("LIST.log");
    if (bot_ == BotId::CustomB) {
        b = ReadList("LISTB.log");
        c = ReadList("LISTC.log");
    }
    Do("press " + Name(bot_));
    // A bot that did not start gets no list check and no learned answers.
    if (!Runs(bot_)) {
        Problem(std::string(BotMenuCaption(bot_)) + " did not start");
        return;
    }
    if (bot_ == BotId::CustomA || bot_ == BotId::CustomB) CheckSavedLists(a, b, c);
    if (bot_ == BotId::Scramble || bot_ == BotId::Trivia) LearnAnswers();
}

void Soak::StopBot() {
    Do("menu " + Name(bot_));
    // Pressing the button of a running bot is what stops it; if STOP still shows afterwards, the
    // stop failed.
    Do("press " + Name(bot_));
    if (Runs(bot_)) Problem(std::string(BotMenuCaption(bot_)) + " did not stop");
}

// Now and then clears the custom bot's list or removes a row (always once it holds 20);
// returns the rows left.
std::size_t Soak::ClearOrRemove() {
    const std::string name = Name(bot_);
    const SettingsWindow* w = WindowOf(bot_);
    std::size_t rows = w && w->list1 ? w->list1->rows.size() : 0;
    // One time in twenty a nonempty list is cleared and 0 is returned.
    if (rows > 0 && Chance(0.05)) {
        Do("clear " + name);
        return 0;
    }
    // At 20 rows or more a row is always removed; below that, three times in ten.
    if (rows > 0 && (rows >= 20 || Chance(0.3))) {
        Do("select " + name + " " + std::to_string(Between(0, rows - 1)));
        Do("remove " + name);
        --rows;
    }
    return rows;
}

void Soak::EditCustomA() {
    const std::string name = Name(bot_);
    if (Chance(0.3))
        Do("text " + name + " " + Any(std::array{"!trigger", "!tell~me", "!Hey", "!q"}));
    if (Chance(0.2)) Do("check " + name + " 0");
    // An empty list gets two adds and any other list 0 to 2; the window may refuse an add.
    for (std::int64_t adds = ClearOrRemove() == 0 ? 2 : Between(0, 2); adds > 0; --adds) {
        Do("text2 " + name + " " +
           Pasted(Unique(Any(std::array{"answer ", "a~tilde answer ", "so, yes "}))));
        Do("add " + name);
    }
}

void Soak::EditCustomB() {
    const std::string name = Name(bot_);
    for (std::int64_t adds = ClearOrRemove() == 0 ? 2 : Between(0, 2); adds > 0; --adds) {
        // Now and then a trigger that is already listed, in another letter case.
        const std::int64_t k = Between(0, 40);
        Do("text " + name + " " + (Chance(0.5) ? "!t" : "!T") + std::to_string(k));
        Do("text2 " + name + " " + Pasted(Unique("answer, number ")));
        Do("add " + name);
    }
    // Adding may have been refused every time; START needs one pair.
    const SettingsWindow* w = WindowOf(bot_);
    if (!w || !w->list1 || w->list1->rows.empty()) {
        Do("text " + name + " " + Unique("!u"));
        Do("text2 " + name + " fallback answer");
        Do("add " + name);
    }
}

// A player who knows the tables: every question line the quiz can post, with its answer.
void Soak::LearnAnswers() {
    // Answers are learned once per session, since Session clears them.
    if (!answers_.empty()) return;
    Program* program = runner_.CurrentProgram();
    if (!program) return;
    const Tables& tables = program->ContentTables();
    // Each key is built in the form of the question line the quiz posts, so Collect can match a
    // post exactly and set open_answer_.
    if (bot_ == BotId::Scramble) {
        for (std::size_t i = 0; i < tables.words.size(); ++i) {
            std::string word = tables.words[i];
            const std::string scrambled = ScrambleText(word);
            answers_["*** Unscramble: " + scrambled + " - Hint: " + std::string(WordCategory(i)) +
                     " ***"] = tables.words[i];
        }
    } else {
        // Trivia questions and answers are paired by index, up to the shorter table.
        const std::size_t n =
            std::min(tables.trivia_questions.size(), tables.trivia_answers.size());
        for (std::size_t i = 0; i < n; ++i) {
            answers_["*** " + tables.trivia_questions[i] + " ***"] = tables.trivia_answers[i];
        }
    }
}

// --- The list files -------------------------------------------------------------------------

Entries Soak::ReadList(std::string_view name) {
    std::ifstream in(runner_.Directory() / std::string(name), std::ios::binary);
    // A file that cannot be opened counts as no file (nullopt), distinct from an empty list.
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    EntryList entries = ParseListFile(text, runner_.World().system);
    // Formatting the parsed entries must give back the file's exact bytes; a file that does not
    // round-trip is reported as not whole.
    if (FormatListFile(entries) != text) {
        Problem(std::string(name) + " is not whole: " + std::to_string(text.size()) + " bytes");
    }
    return entries;
}

// After a START: each file holds the list it held before or the list saved now, never part of
// one, and CustomBOT B's pair is one pair or the other.
void Soak::CheckSavedLists(const Entries& a, const Entries& b, const Entries& c) {
    ++report_.list_saves;
    // Only .log files and the settings file may sit in the directory after a START; any other name
    // is reported.
    for (const auto& entry : fs::directory_iterator(runner_.Directory())) {
        // The remembered settings are written at every START too, replaced whole the same way.
        if (entry.path().extension() != ".log" &&
            entry.path().filename() != std::string(kSettingsFileName)) {
            Problem("a stray file beside the lists: " + entry.path().filename().string());
        }
    }
    const SettingsWindow* w = WindowOf(bot_);
    if (!w || !w->list1) return;
    const EntryList& rows = w->list1->rows;
    if (bot_ == BotId::CustomA) {
        const Entries now = ReadList("LIST.log");
        // LIST.log must equal either the snapshot taken before START or the window's rows.
        if (now != a && now != Entries(rows))
            Problem("LIST.log holds neither the old list nor the new");
        return;
    }
    // The rows are split at their first comma into the expected LISTB.log triggers and LISTC.log
    // answers.
    EntryList triggers, answers;
    for (const std::string& row : rows) {
        const std::size_t comma = row.find(',');
        triggers.push_back(row.substr(0, comma));
        answers.push_back(row.substr(comma + 1));
    }
    const Entries now_b = ReadList("LISTB.log");
    const Entries now_c = ReadList("LISTC.log");
    // Both files must be old or both new; one old and one new is the out-of-step case.
    const bool old_pair = now_b == b && now_c == c;
    const bool new_pair = now_b == Entries(triggers) && now_c == Entries(answers);
    if (!old_pair && !new_pair) {
        // Each file is labelled old, new or neither, with its entry count (0 when missing).
        const auto state = [](const Entries& now, const Entries& before, const EntryList& saved) {
            const std::string count = std::to_string(now ? now->size() : 0);
            if (now == before) return "the old " + count;
            return now == Entries(saved) ? "the new " + count : "neither list, " + count;
        };
        Problem("LISTB.log and LISTC.log out of step after a START: LISTB.log holds " +
                state(now_b, b, triggers) + " triggers, LISTC.log " + state(now_c, c, answers) +
                " answers");
    }
}

// After a restart the custom windows show what their files hold.
void Soak::CheckLoadedLists() {
    if (const SettingsWindow* a = WindowOf(BotId::CustomA); a && a->list1) {
        // A missing file is treated as an empty list.
        if (ReadList("LIST.log").value_or(EntryList{}) != a->list1->rows) {
            Problem("CustomBOT A did not load LIST.log as saved");
        }
    }
    if (const SettingsWindow* b = WindowOf(BotId::CustomB); b && b->list1) {
        const EntryList triggers = ReadList("LISTB.log").value_or(EntryList{});
        const EntryList answers = ReadList("LISTC.log").value_or(EntryList{});
        EntryList rows;
        // Triggers and answers are joined by index with a comma, up to the shorter list, to
        // rebuild the rows the window should show.
        for (std::size_t i = 0; i < triggers.size() && i < answers.size(); ++i) {
            rows.push_back(triggers[i] + "," + answers[i]);
        }
        if (rows != b->list1->rows) Problem("CustomBOT B did not load its pair as saved");
    }
}

std::string Megabytes(double bytes) {
    char buf[32];
    // 1.5 MiB prints as "1.5 MB".
    std::snprintf(buf, sizeof buf, "%.1f MB", bytes / (1024.0 * 1024.0));
    return buf;
}

}  // namespace

// Each call builds a fresh Soak, so no state carries over between runs.
Report Run(const Options& options) {
    Soak soak(options);
    return soak.Run();
}

std::string Describe(const Options& options, const Report& r) {
    std::ostringstream out;
    // The header names the days, whether faults were on, and the seed.
    out << "parlo-soak: " << options.days << (options.days == 1 ? " virtual day" : " virtual days")
        << ", " << (options.fault_rate > 0 ? "fault bursts" : "a healthy platform");
    if (options.fault_rate > 0) out << " at rate " << options.fault_rate;
    out << ", seed " << options.seed << "\n";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", r.real_seconds);
    out << "  real time " << seconds << "; peak resident memory "
        << Megabytes(static_cast<double>(r.peak_resident_kb) * 1024.0);
    // Heap figures are whole KB, truncated.
    if (!r.heap_in_use.empty()) {
        out << "\n  heap in use (KB) at each sample:";
        for (std::size_t bytes : r.heap_in_use) out << " " << bytes / 1024;
    }
    out << "\n  " << r.sessions << " bot sessions, " << r.commands << " commands, " << r.chat_lines
        << " chat lines, " << r.posts << " posts, " << r.zone_messages << " ZoneMessages, "
        << r.restarts << " restarts, " << r.list_saves << " list saves, " << r.bursts
        << " fault bursts, " << r.probes << " probes\n";
    // Failed platform calls are shown only when bursts were on.
    if (options.fault_rate > 0) out << "  failed platform calls: " << r.faults << "\n";
    if (r.problems.empty()) {
        out << "  no problem found\n";
    } else {
        // Each problem carries its virtual time from Problem.
        out << "  " << r.problems.size()
            << (r.problems.size() == 1 ? " problem:\n" : " problems:\n");
        for (const std::string& p : r.problems) out << "  " << p << "\n";
    }
    return out.str();
}

}  // namespace parlo::soak
