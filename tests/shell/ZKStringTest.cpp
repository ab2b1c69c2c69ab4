/*
 * Checks the text helpers: sealing and opening with a key and IV, Base64, placeholder formatting,
 * joining and a blank test. Sealed text is Base64 over whole 16-byte blocks, and damaged input
 * raises GCodecError. Formatting takes the opposite course: a faulty template comes back unchanged
 * and is logged.
 */
#include "shell/ZKString.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "support/TestFolder.h"

namespace {

const std::string kKey = "tP0g20HRZlQFiXtr";
const std::string kIv = "IT9fkF0Na3kuU90x";

bool OnlyBase64(const std::string& s) {
  // An empty string also passes, so the round-trip test checks separately that the decoded size is
  // above zero.
  return s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") == std::string::npos;
}

TEST(ZKStringTest, EnvelopeRoundTripsAnyText) {
  // The samples cover empty text, JSON, multi-byte characters with a line break and quotes, and a
  // long repetitive run.
  for (std::string s : {std::string(), std::string("{\"Items\":[]}"), std::string("中文 русский 한국어 🎮\n\"q\""),
                        std::string(5000, 'z')}) {
    std::string sealed = ZKString::GZipEncrypt(s, kKey, kIv);
    EXPECT_TRUE(OnlyBase64(sealed)) << sealed;
    size_t raw = ZKString::Base64Decode(sealed).size();
    // Even the empty text seals to at least one full block.
    EXPECT_TRUE(raw > 0 && raw % 16 == 0) << raw;
    EXPECT_EQ(ZKString::GZipDecrypt(sealed, kKey, kIv), s);
    EXPECT_EQ(ZKString::BrotliDecrypt(ZKString::BrotliEncrypt(s, kKey, kIv), kKey, kIv), s);
    EXPECT_EQ(ZKString::DecryptString(ZKString::EncryptString(s, kKey, kIv), kKey, kIv), s);
    EXPECT_EQ(ZKString::FromBase64(ZKString::ToBase64(s)), s);
  }
}

TEST(ZKStringTest, DamagedEnvelopesFail) {
  std::string sealed = ZKString::GZipEncrypt("{\"Items\":[{\"ID\":1}]}", kKey, kIv);
  std::string middle = sealed;
  // Picks B if the character is already A, so the text surely changes while staying within the
  // Base64 alphabet.
  middle[middle.size() / 2] = middle[middle.size() / 2] == 'A' ? 'B' : 'A';
  // Each case breaks one thing. The plain text is valid Base64 for "hello", but its 5 bytes do not
  // fill a 16-byte block.
  const std::pair<std::string, std::string> cases[] = {
      {"not base64", "***" + sealed.substr(3)},
      {"line break", sealed.substr(0, 8) + "\n" + sealed.substr(8)},
      {"padding missing", sealed.substr(0, sealed.size() - 1)},
      {"a block short", sealed.substr(0, sealed.size() - 24)},
      {"changed character", middle},
      {"plain text", "aGVsbG8="},
      {"empty", ""},
  };
  for (const auto& [label, text] : cases) {
    EXPECT_THROW(ZKString::GZipDecrypt(text, kKey, kIv), GCodecError) << label;
  }
  // Only the case of the key's last letter differs.
  EXPECT_THROW(ZKString::GZipDecrypt(sealed, "tP0g20HRZlQFiXtR", kIv), GCodecError);
}

TEST(ZKStringTest, Base64FollowsTheStandardVectors) {
  const std::pair<std::string, std::string> vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [plain, coded] : vectors) {
    EXPECT_EQ(ZKString::Base64Encode({reinterpret_cast<const uint8_t*>(plain.data()), plain.size()}), coded);
    auto back = ZKString::Base64Decode(coded);
    EXPECT_EQ(std::string(back.begin(), back.end()), plain);
  }
  // Besides misplaced padding and a space, this covers leftover bits that are not zero: in "Zh=="
  // the h is 33, binary 100001, and its low four bits belong to no byte, whereas the g in "Zg=="
  // is 32 and leaves zeros.
  for (const char* bad : {"Zh==", "Zm9=", "Z===", "Zg=a", "=Zg=", "Zm 9"}) {
    EXPECT_THROW(ZKString::Base64Decode(bad), GCodecError) << bad;
  }
  // The bytes FF FE decode without error in the table above; only the conversion to text refuses
  // them.
  EXPECT_THROW(ZKString::FromBase64("//4="), GCodecError) << "not UTF-8";
}

TEST(ZKStringTest, FormatFillsPlaceholders) {
  EXPECT_EQ(ZKString::Format("{0} combo", 5), "5 combo");
  EXPECT_EQ(ZKString::Format("{1}/{0}", 20, 7), "7/20");
  EXPECT_EQ(ZKString::Format("{0:D2}:{1:D2}", 5, 42), "05:42");
  // The width of D counts digits alone, so the minus sign comes on top of the three.
  EXPECT_EQ(ZKString::Format("{0:D3}", -5), "-005");
  // A positive width aligns to the right and a negative one to the left.
  EXPECT_EQ(ZKString::Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
  EXPECT_EQ(ZKString::Format("{0} {1} {2}", 1.5f, 0.1f, 2.0), "1.5 0.1 2");
  EXPECT_EQ(ZKString::Format("{0:F1}|{1:F0}", 2.26, 3), "2.3|3");
  EXPECT_EQ(ZKString::Format("{0:X}{1:x2}", 255, 10), "FF0a");
  // A numeric format on a string argument is ignored, not treated as a fault.
  EXPECT_EQ(ZKString::Format("{0}, {1}: {2:D2}", true, std::string("星"), "x"), "True, 星: x");
  // Doubled braces stand for single ones, so the triple brace is a literal brace followed by the
  // placeholder.
  EXPECT_EQ(ZKString::Format("{{{0}}} {{}}", 9), "{9} {}");
  EXPECT_EQ(ZKString::Format("no placeholders"), "no placeholders");
}

// Translated texts may be wrong; a wrong text is shown as written and logged, never thrown.
TEST(ZKStringTest, FormatLeavesFaultyTextsAsWritten) {
  sw::test::LogCapture log;
  // There is one argument, a float, so index 1 or 2 is out of range and D2 does not apply. In "{0}
  // and {2}" the valid placeholder stays unfilled too, since the whole text is returned as
  // written.
  for (const char* text : {"{1} combo", "{0} and {2}", "a } b", "{0", "{x}", "{}", "{0,abc}", "{0:D2}", "{0:Q}"}) {
    EXPECT_EQ(ZKString::Format(text, 1.5f), text);
  }
  const std::vector<std::string> logged = log.Lines();
  // One line for each of the nine texts, in order.
  EXPECT_EQ(logged.size(), 9u);
  EXPECT_NE(logged[0].find("{1} combo"), std::string::npos);
}

TEST(ZKStringTest, FormatAndConcatNestSafely) {
  std::string inner = ZKString::Format("{0}/{1}", 7, 20);
  // inner is held across further Format calls, so results may not share a buffer that a later call
  // overwrites.
  EXPECT_EQ(ZKString::Format("goal {0}: {1}", ZKString::Format("{0}", "kills"), inner), "goal kills: 7/20");
  EXPECT_EQ(ZKString::Concat(ZKString::Concat("a", "b"), "c", ZKString::Concat("d", "e", "f", "g"), "h", "i"),
            "abcdefghi");
}

TEST(ZKStringTest, IsAllSpaceTrimsUnicodeWhiteSpace) {
  for (const char* blank : {"", " ", " \t\r\n", "\u3000", "\u00a0 \u2003"}) EXPECT_TRUE(ZKString::IsAllSpace(blank)) << blank;
  // The zero-width space is not Unicode white space, and a byte that is invalid UTF-8 counts as
  // text.
  for (const char* text : {" a ", "\u200b", "\xff", "_"}) EXPECT_FALSE(ZKString::IsAllSpace(text)) << text;
}

}  // namespace
