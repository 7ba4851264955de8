// The four kinds of Zone room a bot can serve, and where their chat controls live.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace parlo {

enum class RoomKind : std::int16_t {
    CdRomLobby = 0,
    FreeLobby = 1,
    CdRomGameroom = 2,
    FreeGameroom = 3,
};
inline constexpr int kRoomKindCount = 4;
inline constexpr std::array<RoomKind, 4> kAllRoomKinds = {
    RoomKind::CdRomLobby, RoomKind::FreeLobby, RoomKind::CdRomGameroom, RoomKind::FreeGameroom};

constexpr int Index(RoomKind kind) { return static_cast<int>(kind); }
constexpr bool IsValid(RoomKind kind) { return Index(kind) >= 0 && Index(kind) < kRoomKindCount; }
// A room's bit in a set of rooms held as bits by Index.
constexpr unsigned RoomBit(RoomKind kind) { return 1u << Index(kind); }

// "CdRomLobby", "FreeLobby", ...
std::string_view RoomKindName(RoomKind kind);
// By name, case-insensitively.
std::optional<RoomKind> ParseRoomKind(std::string_view name);

// The settings windows' option i chooses these kinds: 0, 2, 1, 3.
constexpr RoomKind RoomKindOfOption(int option_index) {
    constexpr std::array<RoomKind, 4> kByOption = {RoomKind::CdRomLobby, RoomKind::CdRomGameroom,
                                                   RoomKind::FreeLobby, RoomKind::FreeGameroom};
    return kByOption[static_cast<std::size_t>(option_index)];
}
// The option that chooses the kind.
constexpr int OptionIndexOf(RoomKind kind) {
    for (int i = 0; i < 4; ++i) {
        if (RoomKindOfOption(i) == kind) return i;
    }
    return 0;
}

namespace zone_class {
inline constexpr std::string_view kClient = "zoneclient";
inline constexpr std::string_view kCdRomLobby = "zonelobbywindow";
inline constexpr std::string_view kFreeLobby = "zonelobbyclientwnd";
inline constexpr std::string_view kCdRomGameroom = "atl:0106e978";
inline constexpr std::string_view kFreeGameroom = "zonegraphicswindowclass-classic";
inline constexpr std::string_view kAtlPrefix = "atl:";
inline constexpr std::string_view kChat = "zonechat";
inline constexpr std::string_view kRichEdit = "richedit20w";
inline constexpr std::string_view kDialog = "#32770";
inline constexpr std::string_view kStatic = "CStatic";
}  // namespace zone_class

std::string_view RoomWindowClass(RoomKind kind);

// One step of a path from a room window down to its "zonechat" window: the n-th direct child
// of a class.
struct PathStep {
    std::string_view class_name;
    int nth;
};

// The steps below the room window that lead to "zonechat" (the last step).
std::span<const PathStep> ChatPath(RoomKind kind);

}  // namespace parlo
