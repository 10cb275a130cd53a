#pragma once
// Signed purchase records. A store signs the exact bytes of each purchase record with its private
// Ed25519 key; the game checks them with the store's public key from its settings before it grants
// anything. Keys and signatures travel as standard Base64.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

using Ed25519Key = std::array<std::uint8_t, 32>;

// Standard Base64 with padding; none when the text is not Base64.
std::string EncodeBase64Text(std::string_view bytes);
std::optional<std::string> DecodeBase64Text(std::string_view text);

class PurchaseVerifier {
public:
    // publicKey: Base64 of the 32-byte key. An empty or malformed key makes a verifier that
    // accepts nothing (IsUsable is false).
    explicit PurchaseVerifier(std::string_view publicKeyBase64);

    bool IsUsable() const { return key_.has_value(); }
    // True only when `signatureBase64` is this key's signature of exactly `signedData`.
    bool Verify(std::string_view signedData, std::string_view signatureBase64) const;

private:
    std::optional<Ed25519Key> key_;
};

// The signing side (the sandbox store, tests).
class PurchaseSigner {
public:
    explicit PurchaseSigner(const Ed25519Key& privateKey);
    // A new key from the system's random source.
    static PurchaseSigner Generate();

    std::string PublicKeyBase64() const;
    std::string PrivateKeyBase64() const;
    // Base64 of the signature of `data`.
    std::string Sign(std::string_view data) const;

private:
    Ed25519Key private_{};
    Ed25519Key public_{};
};

}  // namespace tt
