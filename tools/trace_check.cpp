// trace_check TRACE...: checks game_headless traces (written with --trace -, so the summary is the
// last line) against the invariants every run must keep (app/common/trace_invariants.h). Prints
// each broken one as FILE:line N: check: message. Exit 0 when all hold, 1 when one breaks, 2 when
// a file cannot be read.
#include <fstream>
#include <iostream>

#include "app/common/trace_invariants.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: trace_check TRACE...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << argv[i] << ": cannot read\n";
            return 2;
        }
        for (const game::TraceViolation& v : game::checkTrace(in)) {
            std::cout << argv[i] << ":" << v.toString() << "\n";
            status = 1;
        }
    }
    return status;
}
