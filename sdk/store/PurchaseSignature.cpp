/*
 * Converts between raw bytes and Base64 text and uses Nettle's Ed25519 functions to sign records
 * and check signatures. PurchaseSigner derives its public key from the private one, and the text
 * from PublicKeyBase64 is what a PurchaseVerifier is built from. Malformed text gives an empty
 * optional or a false result, not an exception; only a failed read of the random source throws.
 */
#include "sdk/store/PurchaseSignature.h"

#include <nettle/base64.h>
#include <nettle/eddsa.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace tt {

namespace {

const std::uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

}  // namespace

std::string EncodeBase64Text(std::string_view bytes) {
    // The length includes padding: a 32-byte key becomes 44 characters and a 64-byte signature 88.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), Bytes(bytes));
    return out;
}

std::optional<std::string> DecodeBase64Text(std::string_view text) {
    // Padded Base64 comes in groups of four characters, so any other length is refused before
    // decoding. Empty text passes and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // This size is an upper bound: 44 characters reserve 33 bytes, and a 32-byte key is cut back
    // to 32 by the resize below.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    std::size_t length = out.size();
    // The update step refuses characters outside the alphabet, and the final step refuses text
    // whose padding is incomplete.
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&ctx))
        return std::nullopt;
    out.resize(length);
    return out;
}

PurchaseVerifier::PurchaseVerifier(std::string_view publicKeyBase64) {
    const auto bytes = DecodeBase64Text(publicKeyBase64);
    // Returning early leaves key_ empty, which is what IsUsable and Verify test.
    if (!bytes || bytes->size() != ED25519_KEY_SIZE) return;
    Ed25519Key key{};
    std::copy(bytes->begin(), bytes->end(), key.begin());
    key_ = key;
}

bool PurchaseVerifier::Verify(std::string_view signedData, std::string_view signatureBase64) const {
    if (!key_) return false;
    const auto signature = DecodeBase64Text(signatureBase64);
    // The length must be checked first, because Nettle takes only a pointer and reads a full
    // signature from it.
    if (!signature || signature->size() != ED25519_SIGNATURE_SIZE) return false;
    return ed25519_sha512_verify(key_->data(), signedData.size(), Bytes(signedData), Bytes(*signature)) == 1;
}

PurchaseSigner::PurchaseSigner(const Ed25519Key& privateKey) : private_(privateKey) {
    // Nettle's signing call needs both halves, so the public key is computed once here and kept.
    ed25519_sha512_public_key(public_.data(), private_.data());
}

PurchaseSigner PurchaseSigner::Generate() {
    Ed25519Key key{};
    std::ifstream random("/dev/urandom", std::ios::binary);
    // A short read also fails, so a key only partly filled with random bytes is never used.
    if (!random.read(reinterpret_cast<char*>(key.data()), static_cast<std::streamsize>(key.size())))
        throw std::runtime_error("cannot read /dev/urandom for a signing key");
    return PurchaseSigner(key);
}

std::string PurchaseSigner::PublicKeyBase64() const {
    return EncodeBase64Text({reinterpret_cast<const char*>(public_.data()), public_.size()});
}

std::string PurchaseSigner::PrivateKeyBase64() const {
    return EncodeBase64Text({reinterpret_cast<const char*>(private_.data()), private_.size()});
}

std::string PurchaseSigner::Sign(std::string_view data) const {
    std::array<std::uint8_t, ED25519_SIGNATURE_SIZE> signature{};
    ed25519_sha512_sign(public_.data(), private_.data(), data.size(), Bytes(data), signature.data());
    return EncodeBase64Text({reinterpret_cast<const char*>(signature.data()), signature.size()});
}

}  // namespace tt
