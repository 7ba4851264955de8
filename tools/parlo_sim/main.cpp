// parlo-sim: runs Parlo against the simulated desktop and Zone client on virtual time.
#include <unistd.h>

#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return parlo::simtool::RunCli(args, std::cin, isatty(STDIN_FILENO) != 0, std::cout, std::cerr);
}
