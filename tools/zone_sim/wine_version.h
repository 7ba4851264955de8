// The Windows version that Wine reports to the programs it starts: the `Version` value under
// HKCU\Software\Wine, which Wine reads once, when a process starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system_info.h"

namespace parlo::zonesim {

bool RunningUnderWine();

// Wine's name for the version a script asks for ("win98", "winxp", "win7", "win10"...), or why
// Wine cannot report it. Wine fixes the build, service pack, suite and product of each version,
// so only MAJOR.MINOR (and, for 4.0, the platform that tells Windows 95 from NT 4.0) can be
// chosen.
struct WineVersionChoice {
    std::string name;
    std::string refusal;  // set when there is no name
};
WineVersionChoice ChooseWineVersion(const OsVersionRecord& wanted);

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
