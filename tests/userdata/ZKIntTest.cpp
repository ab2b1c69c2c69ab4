/*
 * Checks that ZKInt and ZKFloat keep their number as scrambled text, give it back exactly, and
 * stay within range in sums. Every test needs a launched engine, which SetUp provides before any
 * value is made.
 */
#include <gtest/gtest.h>

#include <climits>

#include "UserDataFixture.h"
#include "userdata/ZKInt.h"

namespace udtest {
namespace {

class ZKIntTest : public UserDataFixture {
 protected:
  void SetUp() override {
    UserDataFixture::SetUp();
    Launch();  // the scramble constant comes from the resources' key settings
  }
};

TEST_F(ZKIntTest, HoldsValuesAsScrambledTextOnly) {
  for (int v : {0, 1, -7, 123456, INT_MAX, INT_MIN}) {
    ZKInt n(v);
    EXPECT_EQ(n.Value(), v);
    EXPECT_EQ(n.Data.find(std::to_string(v)), std::string::npos) << "the plain text is never held";
    // The same call scrambles and unscrambles, so applying it to Data gives the plain digits.
    EXPECT_EQ(GEncrypt::EncryptMemory(std::string_view(n.Data)), std::to_string(v));
  }
  ZKInt n;
  EXPECT_EQ(n.Value(), 0);
  n.AddValue(14);
  n.SubValue(4);
  EXPECT_EQ(n.Value(), 10);
}

TEST_F(ZKIntTest, SumsSaturateAtTheIntRange) {
  ZKInt n(INT_MAX - 1);
  n.AddValue(5);
  EXPECT_EQ(n.Value(), INT_MAX);
  // Subtracting INT_MIN is adding 2^31, which again ends at the upper limit.
  n.SubValue(INT_MIN);
  EXPECT_EQ(n.Value(), INT_MAX);
  n.SetValue(INT_MIN + 1);
  n.SubValue(5);
  EXPECT_EQ(n.Value(), INT_MIN);
  n.AddValue(INT_MIN);
  EXPECT_EQ(n.Value(), INT_MIN);
  // INT_MIN + INT_MAX is exactly -1, so a saturated value goes on counting normally.
  n.AddValue(INT_MAX);
  EXPECT_EQ(n.Value(), -1);
}

TEST_F(ZKIntTest, FloatsKeepTheirExactValue) {
  for (float v : {0.f, 1.4f, 0.3f, -2.5e-7f, 3.4e38f}) EXPECT_EQ(ZKFloat(v).Value(), v);
  ZKFloat f(1.5f);
  f.AddValue(0.25f);
  EXPECT_EQ(f.Value(), 1.75f);
}

TEST_F(ZKIntTest, ParsingRefusesTextThatIsNoScrambledNumber) {
  int out = 42;
  for (std::string text : {std::string(""), std::string("12"), GEncrypt::EncryptMemory(std::string_view("1x")),
                           GEncrypt::EncryptMemory(std::string_view("99999999999"))}) {
    // Refused are empty text, unscrambled digits, a trailing letter and a number beyond int; `out`
    // keeps its 42 throughout.
    EXPECT_FALSE(ZKInt::TryParse(text, out)) << text;
  }
  EXPECT_EQ(out, 42);
  EXPECT_TRUE(ZKInt::TryParse(ZKInt(-3).Data, out));
  EXPECT_EQ(out, -3);
}

}  // namespace
}  // namespace udtest
