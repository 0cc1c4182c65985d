#pragma once

#include "foundation/bytes.h"
#include "updates/keys.h"

#include <string>
#include <string_view>
#include <vector>

namespace zvr::launcher {

struct Role;
struct RootDocument;

/// The signed wrapping in which every document of the update service travels.
struct Envelope {
    struct Signature {
        std::string key_id;
        Bytes sig;

        bool operator==(const Signature&) const = default;
    };

    std::string type;
    /// The document's own bytes, not their base64.
    std::string payload;
    std::vector<Signature> signatures;

    /// What the signatures cover: the DSSE version 1 encoding of type and payload. Two envelopes that agree
    /// in it hold one document, however many signatures each carries.
    std::string pre_authentication() const;

    /// Whether as many different keys of `role` as its threshold asks have signed. Signatures that are bad
    /// or by other keys are passed over.
    bool verify(const RootDocument& keys, const Role& role) const;

    /// Those of `signatures` that are sound and by a key of `role`, in their order and with any repeats.
    /// `verify` counts each key among them once.
    std::vector<Signature> signatures_for(const RootDocument& keys, const Role& role) const;

    /// Puts this key's signature last, in place of any it made before.
    void sign(const KeySeed& seed);

    bool operator==(const Envelope&) const = default;
};

/// The first 16 hexadecimal characters of the key's SHA-256.
std::string key_id(const PublicKey& public_key);

/// Checks the form only, not the signatures. Fails through `throw_unverified`.
Envelope parse_envelope(std::string_view text);

std::string write_envelope(const Envelope& envelope);

/// The one refusal of a signed document: a LauncherError of kind damaged, with the reason as its detail.
[[noreturn]] void throw_unverified(const std::string& detail);

} // namespace zvr::launcher
