// The version records the simulated system reports (Windows XP unless a test says otherwise).
#pragma once

#include "platform/system_info.h"

namespace parlo::sim {

class SimSystemInfo final : public SystemInfo {
public:
    SimSystemInfo() {
        record.major = 5;
        record.minor = 1;
        record.platform = 2;
        record.build = 2600;
        record.product_type = 1;
    }
    std::optional<OsVersionRecord> BasicVersion() override {
        if (fail) return std::nullopt;
        return record;
    }
    std::optional<OsVersionRecord> ExtendedVersion() override {
        if (fail || fail_extended) return std::nullopt;
        return record;
    }

    OsVersionRecord record;
    bool fail = false;
    bool fail_extended = false;
};

}  // namespace parlo::sim
