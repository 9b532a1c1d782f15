// zombie-content COMMAND ARGS...: the commands are the registered ones (see Inspectors.h).
#include "Inspectors.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void usage() {
    std::fprintf(stderr, "usage:\n");
    for (const content::Command& c : content::commands())
        std::fprintf(stderr, "  zombie-content %s %s\n", c.name, c.usage);
}

} // namespace

int main(int argc, char** argv) {
    // argc is tested first, so argv[1] is not read when absent. Asking for help exits with 0,
    // giving no command with 2.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        usage();
        return argc < 2 ? 2 : 0;
    }
    // At least two arguments exist here, so the range is valid, and empty for a bare command.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const content::Command& c : content::commands())
        if (c.name == std::string(argv[1])) return c.run(args);
    std::fprintf(stderr, "zombie-content: unknown command \"%s\"\n", argv[1]);
    usage();
    return 2;
}
