// Where RE2 is not built (the Windows programs): no pattern engine, so `expect post~` is refused
// before a script runs rather than matched by a different engine with different rules.
#include "post_pattern.h"

namespace parlo::simtool {

class PostPattern::Engine {};

PostPattern::PostPattern(std::unique_ptr<const Engine> engine) : engine_(std::move(engine)) {}

PostPattern::~PostPattern() = default;

bool PostPattern::Available() {
    return false;
}

std::variant<std::shared_ptr<const PostPattern>, PostPattern::Error> PostPattern::Compile(
    const std::string&) {
    return Error{"patterns are matched with RE2, which this build does not have", {}};
}

bool PostPattern::MatchesWhole(std::string_view) const {
    return false;
}

}  // namespace parlo::simtool
