// SHA-256 against the published test vectors of the standard, and the same
// digest whatever pieces the bytes are fed in.
#include "base/sha256.h"

#include <gtest/gtest.h>

namespace hostelry {
namespace {

TEST(Sha256, PublishedVectors) {
  struct Case { std::string message; const char* digest; };
  for (const Case& c : {
           Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
           Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
           Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
           Case{"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
                "mnopqrstnopqrstu",
                "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
           Case{std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
       })
    EXPECT_EQ(sha256Hex(c.message), c.digest) << c.message.size();
}

// The lengths at which the padding's length field just fits the last block
// or pushes it into another (55 and 56 bytes mod 64), and the block edges,
// which the standard's own vectors pass over; the digests are Python's
// hashlib's of that many "a"s.
TEST(Sha256, LengthsWhereThePaddingTakesOneBlockOrTwo) {
  struct Case { size_t size; const char* digest; };
  for (const Case& c : {
           Case{55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
           Case{56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
           Case{63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
           Case{64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
           Case{119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
           Case{120, "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
       })
    EXPECT_EQ(sha256Hex(std::string(c.size, 'a')), c.digest) << c.size;
}

TEST(Sha256, PiecesMakeTheSameDigestAsTheWhole) {
  // 55, 56 and 64 bytes are where the padding takes one block or two.
  for (size_t size : {55u, 56u, 63u, 64u, 65u, 200u}) {
    std::string message;
    for (size_t i = 0; i < size; ++i) message += static_cast<char>(i * 7 + 3);
    Sha256 pieces;
    for (size_t at = 0; at < size; at += 13) pieces.update(std::string_view(message).substr(at, 13));
    EXPECT_EQ(pieces.hexDigest(), sha256Hex(message)) << size;
  }
}

}  // namespace
}  // namespace hostelry
