#pragma once
// Shared by the fuzz targets: each file defines LLVMFuzzerTestOneInput for one reader of outside
// data. A target must never crash, hang or leak on any input; errors the reader reports are fine.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tt::fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The readers log every problem they meet; thousands of runs a second need no log.
inline void QuietLog() {
    static const bool quiet = [] {
        // One above the highest level: nothing is written.
        log::SetMinLevel(static_cast<log::Level>(static_cast<int>(log::Level::Error) + 1));
        return true;
    }();
    (void)quiet;
}

}  // namespace tt::fuzz
