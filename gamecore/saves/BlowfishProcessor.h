#pragma once
// The cipher stage of a save file: Blowfish in CBC mode keyed with the bytes of the file's key
// text, a fixed 8-byte initialisation vector, the plain data padded with zero bytes to whole
// blocks (the padding is not removed on reading), and the cipher text stored as standard Base64.
// Reading also accepts the raw cipher text without the Base64 layer.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nettle/blowfish.h>

#include "gamecore/saves/IEncodeProcessor.h"

namespace tt {

class BlowfishProcessor final : public IEncodeProcessor {
public:
    using Iv = std::array<std::uint8_t, 8>;

    // Throws std::invalid_argument when the key text is not 8 to 56 bytes long (Blowfish's range).
    BlowfishProcessor(const std::string& salt, const Iv& iv);

    // Base64 text (ASCII bytes) of the CBC encipherment of the zero-padded bytes.
    Bytes Encode(const Bytes& plain) override;
    // Base64 first; when the bytes are not Base64 text they are taken as the cipher text itself.
    // Throws std::runtime_error ("cipher: ...") when there are no whole blocks to decipher.
    Bytes Decode(const Bytes& stored) override;

    // The separate steps, for tools that report which layer of a file failed.
    static std::optional<Bytes> DecodeBase64(const Bytes& text);
    static Bytes EncodeBase64(const Bytes& data);
    Bytes Encipher(const Bytes& plain) const;
    Bytes Decipher(const Bytes& cipher) const;

private:
    blowfish_ctx blowFish_{};
    Iv iv_;
};

}  // namespace tt
