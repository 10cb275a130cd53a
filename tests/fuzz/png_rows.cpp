// PNG files read a band of rows at a time (engine/render/PngRows): chunks, their lengths and CRCs,
// the packed pixel stream and the row filters.
#include <stdexcept>
#include <vector>

#include "engine/render/PngRows.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tt;
    fuzz::QuietLog();
    const std::span<const std::uint8_t> bytes(data, size);
    if (!PngRows::CanRead(bytes)) return 0;
    try {
        PngRows rows(bytes, "fuzz.png");
        std::vector<std::uint8_t> band(static_cast<std::size_t>(rows.Width()) * 4 * 3);
        while (rows.Read(band.data(), 3) > 0) {
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
