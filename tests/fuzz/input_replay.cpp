// The input file given with --input.
#include "engine/input/InputReplay.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tt::fuzz::QuietLog();
    try {
        // Raw bytes go in unfiltered, zero bytes and empty input included; a std::exception counts
        // as a normal refusal.
        tt::ParseInputReplay(tt::fuzz::Text(data, size), "fuzz.input");
    } catch (const std::exception&) {
    }
    return 0;
}
