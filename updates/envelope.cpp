/*
 * Reads, writes, signs and checks envelopes, which carry a typed payload with its signatures.
 * Signing and checking both work on the bytes from pre_authentication, so the JSON around the
 * payload can be laid out anew without breaking a signature. verify counts the distinct keys among
 * what signatures_for finds valid, and parse_envelope checks only the form, so callers must verify
 * before they rely on a payload.
 */
#include "updates/envelope.h"

#include "foundation/base64.h"
#include "foundation/launcher_error.h"
#include "foundation/sha256.h"
#include "updates/documents.h"
#include "updates/root.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace zvr::launcher {
namespace {

using nlohmann::json;

constexpr std::size_t max_signatures = 16;
constexpr std::size_t key_id_length = 16;

Envelope read_envelope(const json& document) {
    Envelope envelope;
    envelope.type = field<std::string>(document, "type");
    envelope.payload = text_of(base64_decode(field<std::string>(document, "payload")));

    // The limit bounds how many signature checks one document can cause.
    const json signatures = field(document, "signatures");
    if (!signatures.is_array() || signatures.size() > max_signatures)
        throw std::runtime_error("invalid signature list");
    for (const json& entry : signatures) {
        Envelope::Signature& signature = envelope.signatures.emplace_back();
        signature.key_id = field<std::string>(entry, "key");
        signature.sig = base64_decode(field<std::string>(entry, "sig"));
    }
    return envelope;
}

std::string with_length(const std::string& text) {
    return std::to_string(text.size()) + " " + text;
}

} // namespace

// The lengths, counted in bytes, fix where type and payload end, so no text can move from one to
// the other under the same signature. Type "root" and payload "{}" give "DSSEv1 4 root 2 {}".
std::string Envelope::pre_authentication() const {
    return "DSSEv1 " + with_length(type) + " " + with_length(payload);
}

bool Envelope::verify(const RootDocument& keys, const Role& role) const {
    // A set, so that two valid signatures by one key count once and cannot meet a threshold of 2.
    std::set<std::string> signers;
    for (const Signature& signature : signatures_for(keys, role))
        signers.insert(signature.key_id);
    return signers.size() >= role.threshold;
}

std::vector<Envelope::Signature> Envelope::signatures_for(const RootDocument& keys, const Role& role) const {
    const std::string message = pre_authentication();
    std::vector<Signature> valid;
    for (const Signature& signature : signatures) {
        const auto key = keys.keys.find(signature.key_id);
        // The key must be in the root and also be named by this role; a key of another role counts
        // for nothing here.
        if (key == keys.keys.end() || std::ranges::count(role.keys, signature.key_id) == 0) continue;
        if (is_valid_signature(key->second, bytes_of(message), signature.sig)) valid.push_back(signature);
    }
    return valid;
}

void Envelope::sign(const KeySeed& seed) {
    Signature signature;
    signature.key_id = key_id(public_key_from_seed(seed));
    signature.sig = sign_message(seed, bytes_of(pre_authentication()));
    // Signing again with the same key replaces its earlier signature, so a key appears once after
    // signing.
    std::erase_if(signatures, [&](const Signature& earlier) { return earlier.key_id == signature.key_id; });
    signatures.push_back(std::move(signature));
}

std::string key_id(const PublicKey& public_key) {
    // Sixteen hex digits are the first 8 bytes of the hash.
    return sha256_hex(public_key).substr(0, key_id_length);
}

Envelope parse_envelope(std::string_view text) {
    return read_document("envelope", text, read_envelope);
}

std::string write_envelope(const Envelope& envelope) {
    json signatures = json::array();
    for (const Envelope::Signature& signature : envelope.signatures)
        signatures.push_back({{"key", signature.key_id}, {"sig", base64_encode(signature.sig)}});
    const json document{{"type", envelope.type},
                        {"payload", base64_encode(bytes_of(envelope.payload))},
                        {"signatures", signatures}};
    return document_text(document) + "\n";
}

void throw_unverified(const std::string& detail) {
    throw LauncherError(ErrorKind::damaged,
                        "The update information could not be verified, so nothing was changed.", detail);
}

} // namespace zvr::launcher
