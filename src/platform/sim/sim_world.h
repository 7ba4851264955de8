// One simulated world: the desktop, the Zone client on it, virtual time, chance, the shell,
// the files, the system version and the faults on demand. Two worlds never share anything.
#pragma once

#include "platform/platform.h"
#include "platform/sim/memory_file_store.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_faults.h"
#include "platform/sim/sim_random.h"
#include "platform/sim/sim_shell.h"
#include "platform/sim/sim_system_info.h"
#include "platform/sim/sim_zone_client.h"
#include "platform/sim/virtual_timers.h"

namespace parlo::sim {

struct SimWorld {
    SimFaults faults;  // off until a rate is set
    SimDesktop desktop{&faults};
    SimZoneClient zone{desktop};
    VirtualTimers timers;
    SimRandom random;
    SimShell shell;
    MemoryFileStore files;
    FaultyFileStore faulty_files{files, faults};
    SimSystemInfo system;

    Platform platform() {
        return Platform{desktop, desktop, timers, random, shell, faulty_files, system};
    }
};

}  // namespace parlo::sim
