// With Parlo on a thread of zone-sim, the Windows version Wine reports to it is zone-sim's own,
// which Wine reads once, when a process starts. A script that sets one with `os` is therefore
// played by a zone-sim started anew with that version.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "player.h"
#include "script.h"

namespace parlo::zonesim {

// Wine's name of the version the script sets; nothing when it sets none.
std::optional<std::string> VersionTheScriptSets(const simtool::ParsedScript& script);

// Whether this zone-sim was started anew to play with that version.
bool StartedWithVersion(const std::string& name);

// Plays the script in a zone-sim started anew with the version, its output going where this
// one's goes; its exit status. It ends with this process.
int PlayWithVersion(const std::string& name, const std::filesystem::path& script,
                    const PlayOptions& options, std::ostream& err);

}  // namespace parlo::zonesim
