// The patterns of `expect post~`, in RE2's syntax (Perl's, without backreferences and
// lookaround). RE2 matches in time linear in the text and never recurses, so no pattern and no
// post can exhaust the stack. The one place that knows the engine: post_pattern.cpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace parlo::simtool {

class PostPattern {
  public:
    // Why a pattern is refused: the engine's words and the offending part of the pattern (empty
    // when there is none, or when it is the whole pattern).
    struct Error {
        std::string what;
        std::string part;
    };

    static std::variant<std::shared_ptr<const PostPattern>, Error> Compile(const std::string& utf8);

    class Engine;
    explicit PostPattern(std::unique_ptr<const Engine> engine);
    ~PostPattern();

    // Whether the whole of `utf8` matches.
    bool MatchesWhole(std::string_view utf8) const;

  private:
    std::unique_ptr<const Engine> engine_;
};

}  // namespace parlo::simtool
