// Files kept in memory, with a switch that makes writes fail, and names whose files are there
// but cannot be read (held open by another program, no permission).
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/file_store.h"

namespace parlo::sim {

class MemoryFileStore final : public FileStore {
public:
    std::optional<std::string> ReadAtMost(std::string_view name, std::size_t limit) override {
        auto it = files.find(std::string(name));
        if (it == files.end() || unreadable.contains(it->first)) return std::nullopt;
        return it->second.substr(0, limit + 1);
    }
    bool Replace(std::string_view name, std::string_view content) override {
        if (fail_writes) return false;
        files[std::string(name)] = std::string(content);
        return true;
    }
    bool Exists(std::string_view name) override { return files.contains(std::string(name)); }

    std::map<std::string, std::string> files;
    bool fail_writes = false;
    std::set<std::string> unreadable;
};

}  // namespace parlo::sim
