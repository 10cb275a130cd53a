/*
 * Supplies keys, masks and checks. Keys and the run's mask come from one generator seeded once per
 * process, while Check depends on its arguments alone.
 */
#include "gamecore/protect/ProtectMask.h"

#include <mutex>
#include <random>

namespace tt::protect {
namespace {

// The order of the members matters: runMask is drawn from the generator, which must be initialised
// before it.
struct Source {
    std::mutex mutex;
    std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t runMask = generator() | 1;
};

// Built on first use, so protected numbers may also be created while other static objects are
// initialised.
Source& Get() {
    static Source source;
    return source;
}

}  // namespace

std::int32_t NewKey() {
    Source& s = Get();
    // Each draw changes the generator, so threads take turns. Mask only reads runMask, which stays
    // fixed after construction, and takes no lock.
    std::lock_guard lock(s.mutex);
    std::uniform_int_distribution<std::int32_t> draw(1, 0x7fffffff);
    return draw(s.generator);
}

std::uint64_t Mask(std::int32_t key) {
    // splitmix64 of the key and this run's mask: every key gives unrelated bits.
    std::uint64_t z = Get().runMask + static_cast<std::uint32_t>(key) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int32_t Check(std::int32_t key, std::string_view decimal) {
    // FNV-1a over the key's bytes and the number's digits.
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    const auto k = static_cast<std::uint32_t>(key);
    for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(k >> shift));
    for (char c : decimal) mix(static_cast<std::uint8_t>(c));
    const auto check = static_cast<std::int32_t>(hash);
    // SplitTextForm takes a check of 0 as unreadable, so a hash of 0 becomes 1.
    return check == 0 ? 1 : check;
}

}  // namespace tt::protect
