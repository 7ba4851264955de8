#include <cmath>

#include "content/tables.h"

namespace parlo {

int RandomRowIndex(std::size_t rows, RandomSource& random) {
    const double r = random.Next();
    if (rows <= 1) return 0;
    // The built-in tables never reach 32,768 rows, so their rows are the classic 16-bit draw's;
    // the user's own rows may take a table far beyond that, and every row stays in reach.
    return static_cast<int>(std::floor(r * static_cast<double>(rows - 1)));
}

}  // namespace parlo
