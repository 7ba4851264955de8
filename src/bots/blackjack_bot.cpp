// BlackJackBOT: up to four players against the bot as dealer. "!deal" opens a table, players
// sit down with "!me" for 30 seconds (or until the fourth comes), then each gets a turn of
// 15 seconds to "!hit" or "!stand"; the dealer plays last and every winner scores a point.
#include <array>
#include <string>

#include "bots/all_bots.h"
#include "bots/blackjack_hand.h"
#include "engine/program.h"
#include "text/characters.h"

namespace parlo {

// Out-of-range draws are clamped: -1 gives "A" and 13 gives "K".
std::string_view CardFace(int c) {
    static constexpr std::array<std::string_view, 13> kFaces = {"A", "2", "3",  "4", "5", "6", "7",
                                                                "8", "9", "10", "J", "Q", "K"};
    return kFaces[static_cast<std::size_t>(c < 0 ? 0 : (c > 12 ? 12 : c))];
}

std::string DrawCard(Program& program) {
    // The clamp in CardFace keeps any product outside 0 to 12 on A or K.
    return std::string(CardFace(static_cast<int>(program.Random() * 13)));
}

int HandValue(std::string_view hand) {
    constexpr int kMaxCards = 101;
    int sum = 0;
    int aces = 0;
    std::size_t start = 0;
    // The last face, with no comma after it, ends the loop; kMaxCards caps the loop for longer
    // strings.
    for (int card = 0; card < kMaxCards; ++card) {
        const std::size_t comma = hand.find(',', start);
        const std::string_view face = hand.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (face == "A") {
            ++aces;
        } else if (face == "J" || face == "Q" || face == "K") {
            sum += 10;
        } else {
            // Anything else counts its leading number, as "2" to "10" do.
            std::size_t i = 0;
            while (i < face.size() && face[i] == ' ') ++i;
            int value = 0;
            // Digits stop being read once the value reaches 1000, so no face adds more than 9999.
            // A face without a leading digit, such as "x", adds 0.
            for (; i < face.size() && face[i] >= '0' && face[i] <= '9' && value < 1000; ++i) {
                value = value * 10 + (face[i] - '0');
            }
            sum += value;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // All aces count 1, plus 10 more when the total stays at 21 or less. A,A,9 gives 9 + 12 = 21;
    // A,K,5 gives 15 + 1 = 16.
    if (aces > 0) sum += sum + aces > 11 ? aces : aces + 10;
    return sum;
}

namespace {

constexpr std::string_view kInvitation = "*** Join BlackJack Now: !me ***";
constexpr std::string_view kFull = "*** BlackJack game is full. Shuffling cards. ***";
constexpr std::string_view kRunning =
    "*** Parlo v1.0 -- BlackJackBOT: Running -- Commands: !deal, !top5 ***";
constexpr int kSeats = 4;

// Where a played hand stands; 1 to 4 are the seats' turns.
enum Position : int { kDealt = 0, kReveal = 5, kDealerPlays = 6, kSettle = 7 };

class BlackJackBot final : public Bot {
  public:
    explicit BlackJackBot(Program& program) : Bot(program) {
        window_.caption = "BlackJackBOT";
        window_.headings = {"What is BlackJackBOT?", "Target Window"};
        window_.description = {
            "Blackjack for up to four players against the bot as dealer.",
            "!deal opens a table, !me takes a seat, then !hit or !stand on your turn.",
            "Every hand that beats the dealer scores a point; !top5 lists the best players.",
        };
    }

    BotId Id() const override { return BotId::BlackJack; }
    std::string_view MenuCaption() const override { return "BlackJackBOT"; }

    void OnLoad() override { window_.selected_option = 0; }

    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        // When the window shows STOP, both timers are disabled before the table is reset, so no
        // join or turn tick lands on the cleared table.
        if (window_.ShowsStop()) {
            program_.MarkStopped(*this);
            program_.Timers().Disable(TimerId::Timer6);
            program_.Timers().Disable(TimerId::Timer7);
            ResetTable();
            Post(Banner("Parlo v1.0 - BlackJackBOT: Off "));
            program_.HideWindow(*this);
            return;
        }
        if (program_.RefuseIfBusy(*this)) return;
        program_.SetRoomFromWindow(*this);
        program_.Games().BeginGameScores();
        Post(Banner("Parlo v1.0 -- BlackJackBOT: On -- Command: !deal, !top5"));
        program_.MarkRunning(*this);
        program_.HideWindow(*this);
    }

    bool IsPlayerCommand(std::string_view text) const override {
        return program_.Games().IsScoreCommand(text);
    }
    std::vector<std::string> Commands() const override {
        return {"!top5", "!alltime", "!deal", "!me", "!hit", "!stand"};
    }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        // Only while a hand is played: a STOP in the middle of a hand leaves the turn behind,
        // and a player seated at the next table must not play on the old hand.
        if (!StepMustWait() && table_state_ == 2 && turn_position_ >= 1 &&
            turn_position_ <= kSeats && !turn_acted_) {
            const std::size_t seat = static_cast<std::size_t>(turn_position_ - 1);
            // turn_acted_ lets a seat act once per tick: a second !hit before the next TurnTick is
            // ignored.
            if (SameName(speaker, seat_names_[seat])) TurnAction(text, seat, room);
        }

        // A line that ScoreCommand rejects goes no further. While the room's queue holds steps
        // back, the line takes no seat and opens no table.
        if (!program_.Games().ScoreCommand(Id(), text, room, " wins")) return;
        if (StepMustWait()) return;

        if (table_state_ == 1 && text == "!me") Join(speaker, room);

        // Any line while idle arms the tick. !deal opens joining with no seats taken, and the
        // first !me starts the join timer.
        if (table_state_ == 0) {
            ArmIdleTick();
            if (text == "!deal") {
                program_.PostChat(kInvitation, room, LineKind::GameNews);
                seat_count_ = 0;
                table_state_ = 1;
            }
        }
    }

    void OnOwnLine(RoomKind /*room*/) override {
        // Own posts read back while idle arm the minute tick as other lines do.
        if (table_state_ == 0) ArmIdleTick();
    }

    void OnTimer(TimerId id) override {
        if (id == TimerId::Timer6) {
            // The joining window is over: play with whoever sat down.
            table_state_ = 2;
            Post(kFull, LineKind::GameNews);
            // Deal posts into the room of the last START. Join, which fills the fourth seat, deals
            // into the room of the line instead and disables Timer6 itself.
            Deal(Room());
            program_.Timers().Disable(TimerId::Timer6);
        } else if (id == TimerId::Timer7) {
            TurnTick();
        }
    }

    void OnMinuteTick(bool announce) override {
        if (!announce) return;
        // Only announce minutes post: the running line while idle, and the invitation again while
        // joining with no one seated yet.
        if (table_state_ == 0) {
            Post(kRunning, LineKind::Unprompted);
        } else if (table_state_ == 1 && seat_count_ == 0) {
            Post(kInvitation, LineKind::Unprompted);
        }
    }

  private:
    // Any line while the table is idle, our own posts included, switches the minute tick on.
    void ArmIdleTick() {
        // Each bot's own tick: arming it again keeps its rhythm.
        ArmMinuteTick();
        bool& armed = program_.State().game_tick_armed;
        if (armed) return;
        // seat_done_ is cleared only when the shared flag was down; later idle lines leave both as
        // they are.
        seat_done_.fill(false);
        armed = true;
    }

    static std::string Valued(std::string_view hand) {
        return std::string(hand) + " [" + std::to_string(HandValue(hand)) + "]";
    }

    // A hit at 21 or under sets turn_repeat_, so the next tick prompts the same seat again with
    // the new hand. A bust or a stand marks the seat done and lets the turn pass. Any other text
    // leaves turn_acted_ false.
    void TurnAction(const std::string& text, std::size_t seat, RoomKind room) {
        const std::string& name = seat_names_[seat];
        std::string& hand = seat_hands_[seat];
        if (text == "!hit") {
            hand += ",";
            hand += DrawCard(program_);
            if (HandValue(hand) <= 21) {
                program_.PostChat("*** " + name + ": You now have: " + Valued(hand) + " ***", room,
                                  LineKind::GameNews);
                turn_repeat_ = true;
            } else {
                program_.PostChat(
                    "*** " + name + ": You now have: " + Valued(hand) + " - YOU HAVE BUSTED! ***",
                    room, LineKind::GameNews);
                seat_done_[seat] = true;
                turn_repeat_ = false;
            }
            turn_acted_ = true;
        } else if (text == "!stand") {
            program_.PostChat("*** " + name + " has chosen to stand. ***", room,
                              LineKind::GameNews);
            turn_repeat_ = false;
            seat_done_[seat] = true;
            turn_acted_ = true;
        }
    }

    void Join(const std::string& speaker, RoomKind room) {
        // Only the first !me of a table starts the join timer; ResetTable clears the flag for the
        // next table.
        if (!join_timer_started_) {
            program_.Timers().Enable(TimerId::Timer6);
            join_timer_started_ = true;
        }
        for (const std::string& name : seat_names_) {
            if (name == speaker) return;  // exact: names differing in case take two seats
        }
        program_.PostChat("*** " + speaker + " has joined the BlackJack Table ***", room,
                          LineKind::GameNews);
        // seat_count_ is below four here: the fourth seat deals and leaves the joining state, so
        // no later !me reaches this line.
        seat_names_[static_cast<std::size_t>(seat_count_)] = speaker;
        ++seat_count_;
        if (seat_count_ == kSeats) {
            table_state_ = 2;
            program_.Timers().Disable(TimerId::Timer6);
            program_.PostChat(kFull, room, LineKind::GameNews);
            Deal(room);
        }
    }

    void Deal(RoomKind room) {
        dealer_hand_.clear();
        for (std::string& hand : seat_hands_) hand.clear();
        program_.Pause(1000);

        // The dealer's second card comes only when he reveals.
        dealer_hand_ = DrawCard(program_);
        // Seat 1 is always dealt, and the others up to seat_count_. With two seated, seats 1 and 2
        // get two cards each, while seats 3 and 4 keep empty hands. The deal line, TurnTick and
        // Settle all read an empty hand as an empty seat.
        for (int seat = 1; seat <= kSeats && (seat == 1 || seat <= seat_count_); ++seat) {
            std::string hand = DrawCard(program_);
            hand += ",";
            hand += DrawCard(program_);
            seat_hands_[static_cast<std::size_t>(seat - 1)] = std::move(hand);
        }

        // The dealer's one card is shown after a "?" that stands for the card drawn at the reveal.
        std::string line = "*** The cards have been dealt ::: DEALER: ?," + dealer_hand_ + " [?]";
        for (std::size_t seat = 0; seat < kSeats; ++seat) {
            if (seat > 0 && seat_hands_[seat].empty()) continue;
            line += " ::: " + seat_names_[seat] + ": " + Valued(seat_hands_[seat]);
        }
        line += " ***";
        program_.PostChat(line, room, LineKind::GameNews);

        // Position 0 lets the first TurnTick advance to seat 1 and prompt it.
        turn_position_ = kDealt;
        // A hand stopped half-way may have left these set; the new hand starts its turns clean.
        turn_repeat_ = false;
        turn_acted_ = false;
        program_.Timers().Enable(TimerId::Timer7);
    }

    void Prompt(int position) {
        const std::size_t seat = static_cast<std::size_t>(position - 1);
        Post("*** " + seat_names_[seat] + ": " + Valued(seat_hands_[seat]) +
                 ", Its your turn- !hit or !stand. ***",
             LineKind::GameNews);
    }

    void TurnTick() {
        // Without a repeat, the position moves on, and a seat that neither stood nor busted is
        // told it was skipped. With a repeat, the same seat, or the dealer, goes again.
        if (!turn_repeat_) {
            if (turn_position_ >= 1 && turn_position_ <= kSeats) {
                const std::size_t seat = static_cast<std::size_t>(turn_position_ - 1);
                if (!seat_done_[seat]) {
                    Post("*** " + seat_names_[seat] + "'s turn has been skipped. ***",
                         LineKind::GameNews);
                }
                program_.Pause(1000);
            }
            ++turn_position_;
        }
        turn_repeat_ = false;
        turn_acted_ = false;

        if (turn_position_ == 1) Prompt(1);
        // An empty seat moves the position on, and the loop then sees the next position in the
        // same pass. With two seated, position 3 passes to 4 and then to 5, the reveal, in one
        // tick. Seat 1 is never empty, as Deal always fills it.
        for (int position = 2; position <= kSeats; ++position) {
            if (turn_position_ != position) continue;
            if (seat_hands_[static_cast<std::size_t>(position - 1)].empty()) {
                ++turn_position_;  // an empty seat is passed within the same tick
            } else {
                Prompt(position);
            }
        }

        // Tested in this order, so one tick settles, plays or reveals at most once.
        if (turn_position_ == kSettle) {
            Settle();
        } else if (turn_position_ == kDealerPlays) {
            DealerPlays();
        } else if (turn_position_ == kReveal) {
            // The drawn card goes in front, where the deal line showed "?".
            dealer_hand_ = DrawCard(program_) + "," + dealer_hand_;
            Post("*** The DEALER has: " + Valued(dealer_hand_) + " ***", LineKind::GameNews);
        }
    }

    void DealerPlays() {
        // The dealer stands on 17 or more. A hit that does not bust sets turn_repeat_, so the
        // dealer draws again on the next tick; a stand or a bust lets the next tick settle.
        if (HandValue(dealer_hand_) >= 17) {
            Post("*** The DEALER stands. ***", LineKind::GameNews);
            turn_repeat_ = false;
            return;
        }
        dealer_hand_ += ",";
        dealer_hand_ += DrawCard(program_);
        const bool busts = HandValue(dealer_hand_) > 21;
        Post("*** The DEALER hits. The DEALER now has: " + Valued(dealer_hand_) +
                 (busts ? " - THE DEALER BUSTS! ***" : " ***"),
             LineKind::GameNews);
        turn_repeat_ = !busts;
    }

    void Settle() {
        const int dealer = HandValue(dealer_hand_);
        std::string line = "*** Winners: - ";
        bool any = false;
        for (std::size_t seat = 0; seat < kSeats; ++seat) {
            if (seat_hands_[seat].empty()) continue;
            const int value = HandValue(seat_hands_[seat]);
            // A bust never wins, and a tie with a dealer at 21 or under goes to the dealer. With a
            // busted dealer, every hand at 21 or under wins. Example: against a dealer's 19, a
            // seat of 19 loses and a seat of 20 wins.
            if (value > 21 || (dealer <= 21 && value <= dealer)) continue;
            line += seat_names_[seat] + " - ";
            program_.Games().AddPoint(Id(), seat_names_[seat]);
            any = true;
        }
        if (!any) line += " NONE -";
        line += " ***";
        Post(line, LineKind::GameNews);

        // The hands and the position stay as they are until the next deal.
        ResetTable();
        program_.Timers().Disable(TimerId::Timer7);
    }

    void ResetTable() {
        seat_count_ = 0;
        for (std::string& name : seat_names_) name.clear();
        table_state_ = 0;
        seat_done_.fill(false);
        join_timer_started_ = false;
    }

    int table_state_ = 0;  // 0 idle, 1 joining, 2 playing
    int seat_count_ = 0;
    std::array<std::string, kSeats> seat_names_{};
    std::array<std::string, kSeats> seat_hands_{};
    std::string dealer_hand_;
    // True once a seat stood or busted, so that TurnTick does not report its turn as skipped.
    std::array<bool, kSeats> seat_done_{};
    int turn_position_ = kDealt;
    // Set when the seat or the dealer at turn_position_ takes another turn at the next tick.
    bool turn_repeat_ = false;
    // Set once the seat whose turn it is has acted in this tick; TurnTick and Deal clear it.
    bool turn_acted_ = false;
    bool join_timer_started_ = false;
};

}  // namespace

std::unique_ptr<Bot> MakeBlackJackBot(Program& program) {
    return std::make_unique<BlackJackBot>(program);
}

}  // namespace parlo
