/*
 * Makes and checks Ed25519 signatures with libsodium. Secret keys are derived from the 32-byte
 * seed for each use and live no longer than the `KeyPair` that holds them.
 */
#include "updates/keys.h"

#include <sodium.h>

#include <stdexcept>

namespace zvr::launcher {
namespace {

// `sodium_init` answers 1 when it has already run, so only a negative result is a failure. The
// outcome is kept, so after a failure each later call throws too.
void start_sodium() {
    static const bool started = sodium_init() >= 0;
    if (!started) throw std::runtime_error("libsodium did not start");
}

/// Wipes its secret half when it goes.
struct KeyPair {
    explicit KeyPair(std::span<const std::uint8_t, 32> seed) {
        start_sodium();
        crypto_sign_ed25519_seed_keypair(public_key.data(), secret_key.data(), seed.data());
    }
    // Unlike a plain memset, `sodium_memzero` is not dropped by the optimiser as a write to dying
    // memory.
    ~KeyPair() { sodium_memzero(secret_key.data(), secret_key.size()); }
    KeyPair(const KeyPair&) = delete;
    KeyPair& operator=(const KeyPair&) = delete;

    PublicKey public_key{};
    std::array<std::uint8_t, crypto_sign_ed25519_SECRETKEYBYTES> secret_key{};
};

} // namespace

PublicKey public_key_from_seed(std::span<const std::uint8_t, 32> seed) {
    return KeyPair(seed).public_key;
}

Bytes sign_message(const KeySeed& seed, ByteView message) {
    const KeyPair pair(seed);
    Bytes signature(crypto_sign_ed25519_BYTES);
    crypto_sign_ed25519_detached(signature.data(), nullptr, message.data(), message.size(),
                                 pair.secret_key.data());
    return signature;
}

bool is_valid_signature(const PublicKey& public_key, ByteView message, ByteView signature) {
    start_sodium();
    // The length must be checked first, because libsodium takes no length for the signature and
    // reads 64 bytes regardless.
    return signature.size() == crypto_sign_ed25519_BYTES &&
           crypto_sign_ed25519_verify_detached(signature.data(), message.data(), message.size(),
                                               public_key.data()) == 0;
}

} // namespace zvr::launcher
