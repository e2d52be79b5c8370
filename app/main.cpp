/*
 * Parses the command line and hands it to RunGame; a parse error exits with 2, --help with 0.
 */
#include <cstdio>

#include "app/Boot.h"

int main(int argc, char** argv) {
    CommandLine cmd;
    std::string error;
    if (!cmd.Parse(argc, argv, error)) {
        std::fprintf(stderr, "skyroll: %s\n", error.c_str());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    return RunGame(cmd);
}
