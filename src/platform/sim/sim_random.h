// The generator of the simulated world: queued values first, then a seeded sequence that
// repeats from run to run.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

#include "platform/random_source.h"

namespace parlo::sim {

class SimRandom final : public RandomSource {
public:
    explicit SimRandom(std::uint64_t seed = 1) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // The next draws return these values, in order.
    void Queue(double value) { queued_.push_back(value); }
    std::size_t QueuedCount() const { return queued_.size(); }

    // The simulated clock is not a source of chance: runs must repeat.
    void SeedFromClock() override {}
    double Next() override {
        if (!queued_.empty()) {
            const double v = queued_.front();
            queued_.pop_front();
            return v;
        }
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

private:
    std::mt19937_64 engine_;
    std::deque<double> queued_;
};

}  // namespace parlo::sim
