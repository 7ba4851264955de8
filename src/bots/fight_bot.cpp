// FightBOT: two players sign up with "!me" and the bot plays the fight out, one blow every
// 13 seconds, until one of them has no hit points left. The winner scores a point.
#include <array>
#include <string>

#include "bots/all_bots.h"
#include "engine/program.h"

namespace parlo {
namespace {

constexpr std::string_view kWelcome = "*** Welcome to FightClub - 2 Fighters Needed: !me ***";
constexpr std::string_view kRunning =
    "*** Parlo v1.0 -- FightBOT: Running -- Commands: !fight, !top5 ***";
// Both fighters are reset to this at each title match.
constexpr int kFullHitPoints = 100;

struct BodyPart {
    std::string_view name;
    // The attack table's damage is multiplied by this: 1 for limbs, up to 3 for head, face, eye
    // and genitals.
    int multiplier;
};

// Indexed by the draw Int(Rnd * 14).
constexpr std::array<BodyPart, 14> kBodyParts = {{
    {"arm", 1},
    {"leg", 1},
    {"torso", 2},
    {"butt", 2},
    {"genitals", 3},
    {"head", 3},
    {"eye", 3},
    {"face", 3},
    {"knee", 2},
    {"foot", 1},
    {"hand", 1},
    {"nose", 2},
    {"neck", 2},
    {"ear", 1},
}};

// The leading whole number of a table cell; blanks before it are skipped, no digits give 0.
int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int value = 0;
    // Digits stop being added once value reaches 100000, so the result stays below 1000000 and
    // cannot overflow; for example "  25 dmg" gives 25.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The whole part of r * m, kept inside 0..m-1.
int Choice(double r, int m) {
    // For r = 0.99 and m = 14, r * m is 13.86 and gives 13; a product that reaches m is pulled
    // back to m - 1, and a negative one to 0.
    const int c = static_cast<int>(r * m);
    return c < 0 ? 0 : (c >= m ? m - 1 : c);
}

class FightBot final : public Bot {
  public:
    explicit FightBot(Program& program) : Bot(program) {
        window_.caption = "FightBOT";
        window_.headings = {"What is FightBOT?", "Target Window"};
        window_.description = {
            "A fight between two chat players.",
            "!fight opens the sign-up, two players type !me, then one blow every 13 seconds.",
            "The winner scores a point; !top5 lists the best fighters.",
        };
    }

    BotId Id() const override { return BotId::Fight; }
    std::string_view MenuCaption() const override { return "FightBOT"; }

    // Only the room option is reset here; fight state and fighters are left as they are.
    void OnLoad() override { window_.selected_option = 0; }

    void OnCommand1() override {
        program_.ReadRoomOption(*this);
        if (window_.ShowsStop()) {
            // The fight itself is left as it stands: it goes on when the bot is started again.
            program_.MarkStopped(*this);
            Post(Banner("Parlo v1.0 - FightBOT: Off "));
            program_.HideWindow(*this);
            return;
        }
        if (program_.RefuseIfBusy(*this)) return;
        program_.SetRoomFromWindow(*this);
        Post(Banner("Parlo v1.0 -- FightBOT: On -- Commands: !fight, !top5"));
        program_.Games().BeginGameScores();
        program_.MarkRunning(*this);
        program_.HideWindow(*this);
    }

    bool IsPlayerCommand(std::string_view text) const override {
        return program_.Games().IsScoreCommand(text);
    }
    std::vector<std::string> Commands() const override {
        return {"!top5", "!alltime", "!fight", "!me"};
    }

    void OnChat(std::string& text, std::string& speaker, RoomKind room) override {
        // Only when ScoreCommand returns true does the line go on to the fight steps.
        if (!program_.Games().ScoreCommand(Id(), text, room, " wins")) return;
        if (StepMustWait()) return;

        // The three state checks run in turn on one line, so "!fight" and the first "!me" take
        // separate lines, and the speaker test below keeps one "!me" from filling both places.
        if (fight_state_ == 0) {
            ArmIdleTick();
            if (text == "!fight") {
                program_.PostChat(kWelcome, room, LineKind::GameNews);
                fight_state_ = 1;
            }
        }
        if (fight_state_ == 1 && text == "!me") {
            program_.PostChat("*** Fighter1: " + speaker + " ***", room, LineKind::GameNews);
            fighter1_ = speaker;
            fight_state_ = 2;
        }
        if (fight_state_ == 2 && text == "!me" && speaker != fighter1_) {
            program_.PostChat("*** Fighter2: " + speaker + " ***", room, LineKind::GameNews);
            fighter2_ = speaker;
            program_.Pause(1000);
            program_.PostChat("*** TITLE MATCH: " + fighter1_ + " vs. " + fighter2_ + " ***", room,
                              LineKind::GameNews);
            fight_state_ = 3;
            hp1_ = kFullHitPoints;
            hp2_ = kFullHitPoints;
            // Minute announcements stop for the fight, and each Timer3 event deals one blow.
            program_.State().game_tick_armed = false;
            DisarmMinuteTick();
            program_.Timers().Enable(TimerId::Timer3);
        }
    }

    void OnOwnLine(RoomKind /*room*/) override {
        // Our own lines re-arm the idle tick only while no fight is set up.
        if (fight_state_ == 0) ArmIdleTick();
    }

    void OnTimer(TimerId id) override {
        if (id == TimerId::Timer3) Blow();
    }

    void OnMinuteTick(bool announce) override {
        // During a fight (state 3) nothing is posted either.
        if (!announce) return;
        if (fight_state_ == 0) {
            Post(kRunning, LineKind::Unprompted);
        } else if (fight_state_ == 1 || fight_state_ == 2) {
            Post(kWelcome, LineKind::Unprompted);
        }
    }

  private:
    // Any line while idle, our own posts included, switches the minute tick on.
    void ArmIdleTick() {
        ArmMinuteTick();
        program_.State().game_tick_armed = true;
    }

    void Blow() {
        // The timer keeps running while the bot is stopped; its blows wait for its return.
        if (!Running() || fight_state_ != 3) return;

        const Tables& tables = program_.ContentTables();
        // One row indexes both attack_phrases and attack_damages, keeping phrase and damage
        // paired; a row outside a table gives an empty phrase or zero damage through at.
        const int row = program_.RandomRow(tables.attack_phrases.size());
        const BodyPart& part = kBodyParts[static_cast<std::size_t>(Choice(program_.Random(), 14))];
        // The HP texts are taken before damage, so the line shows both fighters' points as they
        // were before this blow.
        const std::string hp1_text = std::to_string(hp1_);
        const std::string hp2_text = std::to_string(hp2_);
        // Six of the eleven values (0 to 5) let fighter 1 strike; 6 to 10 let fighter 2.
        const bool first_strikes = Choice(program_.Random(), 11) <= 5;

        const auto at = [](const Table& t, int i) -> std::string_view {
            return i >= 0 && static_cast<std::size_t>(i) < t.size()
                       ? std::string_view(t[static_cast<std::size_t>(i)])
                       : std::string_view();
        };
        const std::string_view phrase = at(tables.attack_phrases, row);
        // A damage cell of "15" on the head (multiplier 3) deals 45.
        const int damage = LeadingNumber(at(tables.attack_damages, row)) * part.multiplier;

        const std::string& attacker = first_strikes ? fighter1_ : fighter2_;
        const std::string& defender = first_strikes ? fighter2_ : fighter1_;
        const std::string& attacker_hp = first_strikes ? hp1_text : hp2_text;
        const std::string& defender_hp = first_strikes ? hp2_text : hp1_text;
        int& defender_points = first_strikes ? hp2_ : hp1_;

        std::string line = "*** " + attacker + "(" + attacker_hp + "HP) ";
        line += phrase;
        line += defender + "(" + defender_hp + "HP)'s ";
        line += part.name;
        line += ". " + std::to_string(damage) + " Damage! ***";
        Post(line, LineKind::GameNews);

        // Points are floored at 0, and the fight ends exactly when they reach it: 30 points hit
        // for 45 become 0.
        defender_points = defender_points - damage > 0 ? defender_points - damage : 0;
        if (defender_points != 0) return;

        program_.Pause(100);
        Post(
            "*** " + attacker + "(" + attacker_hp + "HP) wins! " + defender + " died. OWNED!!! ***",
            LineKind::GameNews);
        program_.Games().AddPoint(Id(), attacker);
        // State 0 and a disabled Timer3 end the fight, and the next "!fight" opens a new sign-up.
        fight_state_ = 0;
        program_.Timers().Disable(TimerId::Timer3);
    }

    // 0 idle, 1 waiting for the first fighter, 2 for the second, 3 fighting.
    int fight_state_ = 0;
    // Fighter names are not cleared after a fight; the next sign-up overwrites them.
    std::string fighter1_;
    std::string fighter2_;
    int hp1_ = 0;
    int hp2_ = 0;
};

}  // namespace

std::unique_ptr<Bot> MakeFightBot(Program& program) {
    return std::make_unique<FightBot>(program);
}

}  // namespace parlo
