// The command line of parlo-sim: scripts one after the other, or commands read interactively.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace parlo::simtool {

// Exit status: 0 when every check held, 1 when one failed, 2 on a script error (nothing runs)
// or a bad command line. `args` are the arguments after the program name.
int RunCli(const std::vector<std::string>& args, std::istream& in, bool in_is_terminal,
           std::ostream& out, std::ostream& err);

}  // namespace parlo::simtool
