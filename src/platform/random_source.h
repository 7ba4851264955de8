#pragma once

namespace parlo {

// The program's one generator: uniform values in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void SeedFromClock() = 0;
    virtual double Next() = 0;
};

}  // namespace parlo
