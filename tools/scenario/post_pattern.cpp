/*
 * Wraps an RE2 regex behind PostPattern, so that RE2 is included only here. Compile builds the
 * engine with RE2's own error logging off. On success the engine becomes an immutable shared
 * pattern; on failure its error text is trimmed and returned instead. MatchesWhole asks RE2 for a
 * match over the whole post.
 */
#include "post_pattern.h"

#include <re2/re2.h>

namespace parlo::simtool {

class PostPattern::Engine {
  public:
    Engine(const std::string& utf8, const re2::RE2::Options& options) : regex(utf8, options) {}
    re2::RE2 regex;
};

PostPattern::PostPattern(std::unique_ptr<const Engine> engine) : engine_(std::move(engine)) {}

PostPattern::~PostPattern() = default;

std::variant<std::shared_ptr<const PostPattern>, PostPattern::Error> PostPattern::Compile(
    const std::string& utf8) {
    re2::RE2::Options options;
    options.set_log_errors(false);  // the caller reports the error, shortened
    auto engine = std::make_unique<const Engine>(utf8, options);
    const re2::RE2& regex = engine->regex;
    if (regex.ok()) return std::make_shared<const PostPattern>(std::move(engine));
    // RE2's words end with the offending part, which may be the whole pattern.
    Error error{regex.error(), regex.error_arg()};
    // When the engine's text ends with ": " plus the offending part, that tail is cut so the
    // caller can quote the part itself: what "X: ab" with part "ab" becomes "X".
    if (!error.part.empty() && error.what.ends_with(": " + error.part)) {
        error.what.resize(error.what.size() - error.part.size() - 2);
    }
    // A part equal to the whole pattern is cleared, because CompilePattern already quotes the
    // pattern.
    if (error.part == utf8) error.part.clear();
    return error;
}

bool PostPattern::MatchesWhole(std::string_view utf8) const {
    return re2::RE2::FullMatch(utf8, engine_->regex);
}

}  // namespace parlo::simtool
