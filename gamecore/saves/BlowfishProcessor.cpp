#include "gamecore/saves/BlowfishProcessor.h"

#include <fmt/format.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>

#include <stdexcept>

namespace tt {

BlowfishProcessor::BlowfishProcessor(const std::string& salt, const Iv& iv) : iv_(iv) {
    if (salt.size() < BLOWFISH_MIN_KEY_SIZE || salt.size() > BLOWFISH_MAX_KEY_SIZE)
        throw std::invalid_argument(fmt::format("save key text must be {} to {} bytes, not {}",
                                                BLOWFISH_MIN_KEY_SIZE, BLOWFISH_MAX_KEY_SIZE, salt.size()));
    // The result only flags a "weak" key; the key schedule is the standard one either way, and the
    // files must stay readable with the configured key.
    blowfish_set_key(&blowFish_, salt.size(), reinterpret_cast<const std::uint8_t*>(salt.data()));
}

Bytes BlowfishProcessor::Encode(const Bytes& plain) {
    return EncodeBase64(Encipher(plain));
}

Bytes BlowfishProcessor::Decode(const Bytes& stored) {
    std::optional<Bytes> cipher = DecodeBase64(stored);
    return Decipher(cipher ? *cipher : stored);
}

std::optional<Bytes> BlowfishProcessor::DecodeBase64(const Bytes& text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    Bytes out(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = out.size();
    const char* src = reinterpret_cast<const char*>(text.data());
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), src) || !base64_decode_final(&ctx))
        return std::nullopt;
    out.resize(length);
    return out;
}

Bytes BlowfishProcessor::EncodeBase64(const Bytes& data) {
    Bytes out(BASE64_ENCODE_RAW_LENGTH(data.size()));
    base64_encode_raw(reinterpret_cast<char*>(out.data()), data.size(), data.data());
    return out;
}

Bytes BlowfishProcessor::Encipher(const Bytes& plain) const {
    Bytes padded = plain;
    padded.resize((plain.size() + BLOWFISH_BLOCK_SIZE - 1) / BLOWFISH_BLOCK_SIZE * BLOWFISH_BLOCK_SIZE, 0);
    Iv iv = iv_;
    Bytes out(padded.size());
    cbc_encrypt(&blowFish_, reinterpret_cast<nettle_cipher_func*>(blowfish_encrypt), BLOWFISH_BLOCK_SIZE,
                iv.data(), padded.size(), out.data(), padded.data());
    return out;
}

Bytes BlowfishProcessor::Decipher(const Bytes& cipher) const {
    // Cipher text always comes in whole blocks; anything else is a cut or foreign file, and
    // deciphering it would only turn it into noise for the next layer.
    if (cipher.empty()) throw std::runtime_error("cipher: no cipher text (empty file)");
    if (cipher.size() % BLOWFISH_BLOCK_SIZE != 0)
        throw std::runtime_error(fmt::format("cipher: {} bytes is not a whole number of {}-byte blocks",
                                             cipher.size(), BLOWFISH_BLOCK_SIZE));
    Iv iv = iv_;
    Bytes out(cipher.size());
    cbc_decrypt(&blowFish_, reinterpret_cast<nettle_cipher_func*>(blowfish_decrypt), BLOWFISH_BLOCK_SIZE,
                iv.data(), cipher.size(), out.data(), cipher.data());
    return out;
}

}  // namespace tt
