/*
 * Turns one 64-bit state into all the draws a generator needs. Every distribution goes through
 * Next, so results depend on the order and number of draws: one added call shifts all that follow.
 * MixSeed derives another seed from a text, which lets a separate stream be started.
 */
#pragma once
// A deterministic random source with its own distributions, so the same seed gives the same
// location with any standard library.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tt::locgen {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // The top 53 bits fit a double exactly, so the result can be 0 but never 1.
    double Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53); }
    float Range(float a, float b) { return a + static_cast<float>((b - a) * Unit()); }
    int Int(int lo, int hiExclusive) {
        // An empty range returns lo without using up a draw. Int(2, 5) adds a remainder of 0 to 2,
        // giving 2 to 4.
        return hiExclusive <= lo
                   ? lo
                   : lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hiExclusive - lo));
    }
    bool Chance(float p) { return Unit() < p; }
    float Normal(float sigma) {  // Box-Muller
        // The floor keeps the logarithm finite when Unit returns 0.
        const double u = std::max(Unit(), 1e-12), v = Unit();
        return static_cast<float>(sigma * std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v));
    }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        // Fisher-Yates from the back; lists of one or none take no draws.
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<size_t>(Int(0, static_cast<int>(i)))]);
    }

private:
    std::uint64_t state_;
};

inline std::uint64_t MixSeed(std::uint64_t seed, const std::string& salt) {
    std::uint64_t h = seed ^ 1469598103934665603ULL;
    // The cast gives bytes above 127 the same value whether char is signed or not.
    for (char c : salt) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

}  // namespace tt::locgen
