/*
 * Compares the SHA-256 code with published digests and its compression functions with one another.
 * A small helper does its own padding, which makes the portable function a reference independent
 * of the hasher. Parameterised tests run each compression function that the processor supports,
 * and the choice between them is tested with made-up processor features, so it does not depend on
 * the machine.
 */
#include "foundation/sha256.h"
#include "foundation/sha256_compress.h"

#include <cpuid.h>
#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace zvr {
namespace {

// The third message has 56 bytes, so its padding no longer fits into one block. The last one spans
// many blocks.
const std::pair<std::string, std::string> published_vectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

/// Pads by itself, so that one compression function can be tried whatever the processor prefers.
std::string digest_with(void (*compress)(sha256_compress::State&, ByteView), std::string message) {
    // The standard stores the bit count with its highest byte first, hence the swap on a
    // little-endian processor.
    const std::uint64_t bits = std::byteswap(std::uint64_t{8} * message.size());
    message += '\x80';
    // Leaves eight bytes of the last block for the bit count. For \"abc\", 3 bytes, the marker and
    // 52 zeros make 56, and the count fills the block to 64. A 56-byte message grows to 128.
    while (message.size() % 64 != 56)
        message += '\0';
    message.append(reinterpret_cast<const char*>(&bits), sizeof bits);

    // The initial hash value that the standard prescribes.
    sha256_compress::State state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    compress(state, bytes_of(message));
    // The digest is the state with the highest byte of each word first.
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

// The check is kept apart from the function, because merely calling code with unsupported
// instructions would crash the test program.
struct CompressionFunction {
    const char* name;
    bool (*available)();
    Sha256::Compress compress;
};

const CompressionFunction compression_functions[] = {
    {"portable", [] { return true; }, sha256_compress::portable},
    {"with_extensions", sha256_compress::has_extensions, sha256_compress::with_extensions},
    {"with_avx2", sha256_compress::has_avx2, sha256_compress::with_avx2},
};

class Sha256Compression : public testing::TestWithParam<CompressionFunction> {
protected:
    // A skip during set-up also keeps the test body from running.
    void SetUp() override {
        if (!GetParam().available()) GTEST_SKIP() << "this processor cannot run " << GetParam().name;
    }
};

TEST_P(Sha256Compression, GivesThePublishedDigests) {
    for (const auto& [message, digest] : published_vectors) {
        Sha256 hasher(GetParam().compress);
        hasher.update(bytes_of(message));
        EXPECT_EQ(to_hex(hasher.finish()), digest) << message.size();
    }
}

// Code that takes blocks two at a time has a tail of one; the input starts at an odd address.
TEST_P(Sha256Compression, AgreesWithThePortableOneForEveryCountOfBlocks) {
    constexpr std::size_t most_blocks = 40;
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(2);
    // One byte more than the blocks need, because they start at offset 1.
    Bytes input(1 + most_blocks * sha256_compress::block_size);
    for (auto& byte : input)
        byte = static_cast<std::uint8_t>(random());
    // Zero blocks must leave the state as it was.
    for (std::size_t count = 0; count <= most_blocks; ++count) {
        // Starts from a random state, as in the middle of a long message, not only from the
        // initial value.
        sha256_compress::State expected;
        for (auto& word : expected)
            word = static_cast<std::uint32_t>(random());
        auto state = expected;
        const auto blocks = ByteView(input).subspan(1, count * sha256_compress::block_size);
        sha256_compress::portable(expected, blocks);
        GetParam().compress(state, blocks);
        EXPECT_EQ(state, expected) << count << " blocks";
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EachFunction, Sha256Compression, testing::ValuesIn(compression_functions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sha256, TakesTheFastestFunctionThatTheProcessorCanRun) {
    using namespace sha256_compress;
    // The extensions win over AVX2 when both are present.
    EXPECT_EQ(fastest(/*extensions=*/true, /*avx2=*/true), with_extensions);
    EXPECT_EQ(fastest(/*extensions=*/true, /*avx2=*/false), with_extensions);
    EXPECT_EQ(fastest(/*extensions=*/false, /*avx2=*/true), with_avx2);
    EXPECT_EQ(fastest(/*extensions=*/false, /*avx2=*/false), portable);
}

TEST(Sha256, RunsTheAvx2CodeOnlyWhereTheProcessorAndTheSystemHaveAllThatItNeeds) {
    using sha256_compress::Features;
    // The two lowest bits after the first in xcr0 say that the system saves the SSE and the YMM
    // registers; without them the code must not run even on a capable processor.
    const Features all{
        .leaf1_ecx = bit_OSXSAVE | bit_AVX, .leaf7_ebx = bit_AVX2 | bit_BMI | bit_BMI2, .xcr0 = 0b111};
    EXPECT_TRUE(sha256_compress::can_run_avx2(all));
    // Each row takes away exactly one requirement, so a forgotten check makes just its own row
    // fail.
    const std::pair<const char*, Features> lacking[] = {
        {"XSAVE off", {bit_AVX, all.leaf7_ebx, all.xcr0}},
        {"no AVX", {bit_OSXSAVE, all.leaf7_ebx, all.xcr0}},
        {"no AVX2", {all.leaf1_ecx, bit_BMI | bit_BMI2, all.xcr0}},
        {"no BMI1", {all.leaf1_ecx, bit_AVX2 | bit_BMI2, all.xcr0}},
        {"no BMI2", {all.leaf1_ecx, bit_AVX2 | bit_BMI, all.xcr0}},
        {"SSE registers not saved", {all.leaf1_ecx, all.leaf7_ebx, 0b101}},
        {"YMM registers not saved", {all.leaf1_ecx, all.leaf7_ebx, 0b011}},
    };
    for (const auto& [name, features] : lacking)
        EXPECT_FALSE(sha256_compress::can_run_avx2(features)) << name;
}

TEST(Sha256, AgreesWithThePortableCodeForEveryLengthHoweverTheInputIsCut) {
    std::mt19937 random(1);
    // Adds one random byte a round, which covers the lengths 0 to 299.
    for (std::string message; message.size() < 300; message += static_cast<char>(random())) {
        Sha256 hasher;
        for (auto rest = bytes_of(message); !rest.empty();) {
            // The count can be 0, so an empty update must change nothing. Counts up to 149 leave
            // partly filled blocks and cross one or two block boundaries.
            const auto count = std::min<std::size_t>(rest.size(), random() % 150);
            hasher.update(rest.first(count));
            rest = rest.subspan(count);
        }
        ASSERT_EQ(to_hex(hasher.finish()), digest_with(sha256_compress::portable, message)) << message.size();
    }
}

} // namespace
} // namespace zvr
