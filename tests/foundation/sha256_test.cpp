#include "foundation/sha256.h"
#include "foundation/sha256_compress.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace zvr {
namespace {

const std::pair<std::string, std::string> published_vectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

/// Pads by itself, so that one compression function can be tried whatever the processor prefers.
std::string digest_with(void (*compress)(sha256_compress::State&, ByteView), std::string message) {
    const std::uint64_t bits = std::byteswap(std::uint64_t{8} * message.size());
    message += '\x80';
    while (message.size() % 64 != 56)
        message += '\0';
    message.append(reinterpret_cast<const char*>(&bits), sizeof bits);

    sha256_compress::State state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    compress(state, bytes_of(message));
    for (auto& word : state)
        word = std::byteswap(word);
    return to_hex(std::bit_cast<Sha256Digest>(state));
}

TEST(Sha256, GivesThePublishedDigests) {
    for (const auto& [message, digest] : published_vectors) {
        EXPECT_EQ(sha256_hex(bytes_of(message)), digest);
        EXPECT_EQ(digest_with(sha256_compress::portable, message), digest);
    }
}

TEST(Sha256, GivesThemWithTheProcessorsExtensionsToo) {
    if (!sha256_compress::has_extensions()) GTEST_SKIP() << "this processor has no SHA extensions";
    for (const auto& [message, digest] : published_vectors)
        EXPECT_EQ(digest_with(sha256_compress::with_extensions, message), digest);
}

TEST(Sha256, AgreesWithThePortableCodeForEveryLengthHoweverTheInputIsCut) {
    std::mt19937 random(1);
    for (std::string message; message.size() < 300; message += static_cast<char>(random())) {
        Sha256 hasher;
        for (auto rest = bytes_of(message); !rest.empty();) {
            const auto count = std::min<std::size_t>(rest.size(), random() % 150);
            hasher.update(rest.first(count));
            rest = rest.subspan(count);
        }
        ASSERT_EQ(to_hex(hasher.finish()), digest_with(sha256_compress::portable, message)) << message.size();
    }
}

} // namespace
} // namespace zvr
