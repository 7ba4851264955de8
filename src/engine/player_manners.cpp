#include "engine/player_manners.h"

#include <algorithm>

#include "engine/options.h"
#include "text/characters.h"

namespace parlo {
namespace {

// Cooldowns last at most an hour, so a flood of new names each answered could grow the table
// without end: past this many the oldest cooldowns end early.
constexpr std::size_t kMostCooling = 4096;
constexpr std::int64_t kLongestCooldownMs = std::int64_t{kLongestCooldownSeconds} * 1000;
// The log names this many players held back; a flood of new names after them goes unnamed.
constexpr std::size_t kMostNamedInLog = 4096;

}  // namespace

bool ListsName(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& listed) { return SameName(listed, name); });
}

std::vector<std::string> TidyNames(const std::vector<std::string>& names) {
    std::vector<std::string> tidy;
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        const std::string_view trimmed = TrimBlanks(name);
        if (!trimmed.empty() && seen.insert(FoldCase(trimmed)).second) tidy.emplace_back(trimmed);
    }
    return tidy;
}

void PlayerManners::SetIgnored(const std::vector<std::string>& names) {
    ignored_.clear();
    for (const std::string& name : names) ignored_.insert(FoldCase(name));
}

bool PlayerManners::IsIgnored(std::string_view speaker) const {
    return !ignored_.empty() && ignored_.contains(FoldCase(speaker));
}

void PlayerManners::OwnPostReadBack(std::string_view speaker) {
    if (user_known_) return;
    user_ = std::string(speaker);
    user_known_ = true;
}

bool PlayerManners::IsUser(std::string_view speaker) const {
    return user_known_ && speaker == user_;
}

void PlayerManners::DropExpired(std::int64_t now_ms) {
    // Kept for the longest cooldown there is, so that a cooldown raised later holds for them.
    while (!cooling_order_.empty() &&
           (cooling_order_.front().began_ms + kLongestCooldownMs <= now_ms ||
            cooling_order_.size() > kMostCooling)) {
        const auto it = cooling_since_.find(cooling_order_.front().name);
        // A later cooldown of the same player has its own entry further back.
        if (it != cooling_since_.end() && it->second == cooling_order_.front().began_ms)
            cooling_since_.erase(it);
        cooling_order_.pop_front();
    }
}

bool PlayerManners::IsCooling(std::string_view speaker, std::int64_t now_ms, int seconds) {
    DropExpired(now_ms);
    if (cooling_since_.empty()) return false;
    const auto it = cooling_since_.find(FoldCase(speaker));
    return it != cooling_since_.end() && it->second + std::int64_t{seconds} * 1000 > now_ms;
}

void PlayerManners::StartCooldown(std::string_view speaker, std::int64_t now_ms) {
    std::string name = FoldCase(speaker);
    cooling_since_[name] = now_ms;
    cooling_order_.push_back({std::move(name), now_ms});
    DropExpired(now_ms);
}

bool PlayerManners::FirstHeldBack(std::string_view speaker, Held held) {
    std::unordered_set<std::string>& named =
        held == Held::Line ? held_back_ : zone_messages_held_back_;
    if (named.size() >= kMostNamedInLog) return false;
    return named.insert(FoldCase(speaker)).second;
}

}  // namespace parlo
