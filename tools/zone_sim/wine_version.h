// The Windows version that Wine reports to the programs it starts: the `Version` value under
// HKCU\Software\Wine, which Wine reads once, when a process starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system_info.h"

namespace parlo::zonesim {

bool RunningUnderWine();

// Wine's name for the version a script asks for ("win98", "winxp", "win7", "win10"...), or why
// Wine cannot report it. Wine fixes the whole record of each version, so the fields the script
// names (`named`: "platform", "build", "csd", "sp", "suite", "product") must be those of one of
// Wine's records for MAJOR.MINOR.
struct WineVersionChoice {
    std::string name;
    std::string refusal;  // set when there is no name
};
WineVersionChoice ChooseWineVersion(const OsVersionRecord& wanted,
                                    const std::vector<std::string>& named);

// Sets the value for the processes started from now on, and puts back what was there (or
// nothing) when it goes.
class WineVersionSetting {
  public:
    WineVersionSetting() = default;
    ~WineVersionSetting() { Restore(); }
    WineVersionSetting(const WineVersionSetting&) = delete;
    WineVersionSetting& operator=(const WineVersionSetting&) = delete;

    bool Set(std::string_view name);
    void Restore();

  private:
    bool changed_ = false;
    std::optional<std::wstring> original_;
};

}  // namespace parlo::zonesim
