/*
 * Checks AES-128-CBC encryption against fixed results, its padding, and its refusal of bad keys
 * and damaged input. It also covers the reversible XOR scramble for strings and the parsing of the
 * JSON settings that carry the keys and the scramble value. ApplySettings sets the value
 * EncryptMemory uses, so it has to come first.
 */
#include "shell/GEncrypt.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/ZKString.h"

namespace {

using Bytes = GEncrypt::Bytes;

// AES-128 takes a 16-byte key, and CBC an IV of one 16-byte block.
const std::string kKey = "0123456789abcdef";
const std::string kIv = "fedcba9876543210";

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Hex(const Bytes& b) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // High half first: 0x3c becomes 3, then c.
  for (uint8_t v : b) {
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}

GEncrypt::Settings TestSettings(int scramble) {
  return {{kKey, kIv}, {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ012345"}, scramble};
}

// The same bytes as `openssl enc -aes-128-cbc -K <key hex> -iv <iv hex>` gives.
TEST(GEncryptTest, MatchesTheStandardCipher) {
  EXPECT_EQ(Hex(GEncrypt::AESEncrypt(Text("Spinward"), kKey, kIv)), "307c55fddc3c17fa3e1e8c3f4cd74a20");
  EXPECT_EQ(Hex(GEncrypt::AESEncrypt({}, kKey, kIv)), "3c492cedd954cc383f3d3ee93e728484");
}

TEST(GEncryptTest, PadsEveryLengthToTheNextBlock) {
  for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
    Bytes plain(n, 'q');
    Bytes cipher = GEncrypt::AESEncrypt(plain, kKey, kIv);
    // Padding adds 1 to 16 bytes: 15 bytes give 16, but 16 give 32, because a full block is
    // followed by a whole block of padding.
    EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
    EXPECT_EQ(GEncrypt::AESDecrypt(cipher, kKey, kIv), plain) << n;
  }
}

TEST(GEncryptTest, RejectsWrongKeysAndDamagedCipherText) {
  Bytes cipher = GEncrypt::AESEncrypt(Text("a secret payload of some length"), kKey, kIv);
  EXPECT_THROW(GEncrypt::AESDecrypt(cipher, "0123456789abcdeX", kIv), GCodecError);
  EXPECT_THROW(GEncrypt::AESDecrypt({}, kKey, kIv), GCodecError);
  EXPECT_THROW(GEncrypt::AESDecrypt(Bytes(cipher.begin(), cipher.end() - 1), kKey, kIv), GCodecError);
  Bytes lastBlock = cipher;
  // Changing a byte of the last cipher block garbles that whole block on decryption, padding
  // included.
  lastBlock.back() ^= 0x5a;
  EXPECT_THROW(GEncrypt::AESDecrypt(lastBlock, kKey, kIv), GCodecError);
  EXPECT_THROW(GEncrypt::AESEncrypt(Text("x"), "short", kIv), GCodecError);
  // This IV is 16 bytes long but not plain ASCII: its last character takes two bytes.
  EXPECT_THROW(GEncrypt::AESEncrypt(Text("x"), kKey, "fedcba98765432\xC3\xA9"), GCodecError);
}

TEST(GEncryptTest, ScrambleTwiceGivesTheTextBack) {
  GEncrypt::ApplySettings(TestSettings(811));
  for (std::string s : {"", "12345", "-0.25", "星星 звезда", "🎮x🎮"}) {
    std::string once = GEncrypt::EncryptMemory(s);
    // An empty string has no unit to change.
    if (!s.empty()) {
      EXPECT_NE(once, s);
    }
    EXPECT_EQ(GEncrypt::EncryptMemory(once), s);
  }
  std::u16string units = u"7\U0001F3AE";  // a surrogate pair
  std::u16string scrambled = GEncrypt::EncryptMemory(units);
  // 55 ^ 811 = 796. A value below 1024 changes only the low ten bits, so half of a surrogate pair
  // stays such a half and the text remains valid UTF-16.
  EXPECT_EQ(scrambled[0], u'7' ^ 811);
  EXPECT_EQ(GEncrypt::EncryptMemory(scrambled), units);
  EXPECT_THROW(GEncrypt::EncryptMemory(std::string("\xff")), GCodecError);
}

TEST(GEncryptTest, SettingsNameTheMemberAtFault) {
  struct Case {
    std::string json, expected;
  };
  const Case cases[] = {
      {"[]", "not a JSON object"},
      {R"({"User": {"Key": "ABCDEFGHIJKLMNOP", "IV": "QRSTUVWXYZ012345"}, "Scramble": 3})", "\"Table\""},
      {R"({"Table": {"Key": "short", "IV": "QRSTUVWXYZ012345"}, "User": {}, "Scramble": 3})", "\"Table\".Key"},
      {R"({"Table": {"Key": "ABCDEFGHIJKLMNOP", "IV": "QRSTUVWXYZ012345"},
           "User": {"Key": "ABCDEFGHIJKLMNOP", "IV": "QRSTUVWXYZ012345"}, "Scramble": 1024})", "\"Scramble\""},
      {R"({"Table": {"Key": "ABCDEFGHIJKLMNOP", "IV": "QRSTUVWXYZ012345"},
           "User": {"Key": "ABCDEFGHIJKLMNOP", "IV": "QRSTUVWXYZ012345"}})", "\"Scramble\""},
  };
  for (const Case& c : cases) {
    try {
      GEncrypt::ParseSettings(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const GCodecError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      // The message may name the member at fault but must not quote the key from the JSON.
      EXPECT_EQ(std::string(e.what()).find("ABCDEFGHIJKLMNOP"), std::string::npos) << "a key leaked: " << e.what();
    }
  }
  GEncrypt::Settings s = GEncrypt::ParseSettings(R"({"Table": {"Key": "ABCDEFGHIJKLMNOP", "IV": "QRSTUVWXYZ012345"},
      "User": {"Key": "0123456789abcdef", "IV": "fedcba9876543210"}, "Scramble": 5})");
  EXPECT_EQ(s.User.IV, kIv);
  EXPECT_EQ(s.Scramble, 5);
}

}  // namespace
