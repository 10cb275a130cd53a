#pragma once
#include <cstdint>
#include <vector>

namespace tt {

using Bytes = std::vector<std::uint8_t>;

// The cipher stage of a save file (Blowfish-CBC + Base64 in the game).
class IEncodeProcessor {
public:
    virtual ~IEncodeProcessor() = default;
    virtual Bytes Encode(const Bytes& plain) = 0;
    // Throws std::runtime_error naming the layer when the bytes cannot be deciphered at all.
    virtual Bytes Decode(const Bytes& stored) = 0;
};

}  // namespace tt
