#include <cmath>
#include <cstdint>

#include "content/tables.h"

namespace parlo {

int RandomRowIndex(std::size_t rows, RandomSource& random) {
    const double r = random.Next();
    if (rows <= 1) return 0;
    const double index = std::floor(r * static_cast<double>(rows - 1));
    return static_cast<int>(static_cast<std::int16_t>(index));
}

}  // namespace parlo
