// The chance of a program that runs on a thread of zone-sim: seeded and queued by the script, as
// parlo-sim's is, from zone-sim's thread while the program draws on its own.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/random_source.h"
#include "platform/sim/sim_random.h"

namespace parlo::zonesim {

class ScriptedRandom final : public RandomSource {
  public:
    void Seed(std::uint64_t seed) {
        const std::lock_guard lock(mutex_);
        random_.Seed(seed);
    }
    void Queue(double value) {
        const std::lock_guard lock(mutex_);
        random_.Queue(value);
    }

    // Runs repeat, as in parlo-sim: the clock is not a source of chance here.
    void SeedFromClock() override {}
    double Next() override {
        const std::lock_guard lock(mutex_);
        return random_.Next();
    }

  private:
    std::mutex mutex_;
    sim::SimRandom random_;
};

}  // namespace parlo::zonesim
