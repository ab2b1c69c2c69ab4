/*
 * Checks typed preference helpers that keep an array as joined text under one key of the engine's
 * preference store. Several tests write through a helper and read the raw text from the store,
 * which pins the stored format as well as the round trip. An absent key or a missing store gives
 * defaults, while stored text that does not convert raises FormatError.
 */
#include "shell/ZKPrefsX.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/PrefStore.h"
#include "shell/ShellFixture.h"

namespace {

class ZKPrefsXTest : public sw::test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The store lies under the fixture's folder, and the engine takes ownership of it.
    engine().SetPrefs(std::make_unique<sw::PrefStore>(root_ / "data"));
  }
  // Dereferences the engine's store, so it may not be called once a test has set the store to
  // null.
  sw::PrefStore& Store() { return *engine().Prefs(); }
};

TEST_F(ZKPrefsXTest, ArraysAreStoredAsJoinedText) {
  EXPECT_TRUE(ZKPrefsX::SetIntArray("ints", {1, 2, 3}));
  EXPECT_EQ(Store().GetString("ints"), "1|2|3");
  EXPECT_EQ(ZKPrefsX::GetIntArray("ints"), (std::vector<int32_t>{1, 2, 3}));

  EXPECT_TRUE(ZKPrefsX::SetBoolArray("bools", {true, false}));
  EXPECT_EQ(Store().GetString("bools"), "True|False");
  EXPECT_EQ(ZKPrefsX::GetBoolArray("bools"), (std::vector<bool>{true, false}));

  EXPECT_TRUE(ZKPrefsX::SetFloatArray("floats", {0.1f, -2.5f, 1e-7f}));
  // The floats are compared exactly, so the stored text must carry enough digits to restore the
  // same value, even for 1e-7.
  EXPECT_EQ(ZKPrefsX::GetFloatArray("floats"), (std::vector<float>{0.1f, -2.5f, 1e-7f}));

  EXPECT_TRUE(ZKPrefsX::SetStringArray("lines", {"a|b", "", "c"}));
  // Strings are joined with line breaks, so a bar inside an element survives. The empty middle
  // element shows up as two breaks in a row.
  EXPECT_EQ(Store().GetString("lines"), "a|b\n\nc");
  EXPECT_EQ(ZKPrefsX::GetStringArray("lines"), (std::vector<std::string>{"a|b", "", "c"}));
  // The separator is not stored with the text, so the reader has to pass the same one.
  EXPECT_TRUE(ZKPrefsX::SetStringArray("csv", ',', {"x", "y"}));
  EXPECT_EQ(ZKPrefsX::GetStringArray("csv", ','), (std::vector<std::string>{"x", "y"}));
}

TEST_F(ZKPrefsXTest, AnEmptyArrayStoresNothing) {
  // An older value is put in place first, to show that an empty array leaves it alone instead of
  // clearing it.
  ZKPrefsX::SetString("ints", "9|9");
  EXPECT_FALSE(ZKPrefsX::SetIntArray("ints", {}));
  EXPECT_FALSE(ZKPrefsX::SetStringArray("ints", {}));
  EXPECT_FALSE(ZKPrefsX::SetBoolArray("ints", {}));
  EXPECT_EQ(Store().GetString("ints"), "9|9");
  EXPECT_FALSE(ZKPrefsX::SetFloatArray("fresh", {}));
  EXPECT_FALSE(ZKPrefsX::HasKey("fresh"));
}

TEST_F(ZKPrefsXTest, AbsentKeysGiveDefaults) {
  EXPECT_TRUE(ZKPrefsX::GetIntArray("none").empty());
  // The arguments are a default value and a count, so an absent key gives 7 three times.
  EXPECT_EQ(ZKPrefsX::GetIntArray("none", 7, 3), (std::vector<int32_t>{7, 7, 7}));
  EXPECT_EQ(ZKPrefsX::GetFloatArray("none", 0.5f, 2), (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(ZKPrefsX::GetBoolArray("none", true, 1), (std::vector<bool>{true}));
  EXPECT_EQ(ZKPrefsX::GetStringArray("none", "x", 2), (std::vector<std::string>{"x", "x"}));
  EXPECT_EQ(ZKPrefsX::GetString("none", "dflt"), "dflt");
  ZKPrefsX::SetIntArray("some", {4});
  // A present key wins outright: the single stored element is returned and not padded to three.
  EXPECT_EQ(ZKPrefsX::GetIntArray("some", 7, 3), (std::vector<int32_t>{4}));
}

TEST_F(ZKPrefsXTest, PiecesThatDoNotConvertFail) {
  // Each pair holds a stored text and the piece that the error message must name. The empty piece
  // in the first text is shown as two quotes, and the last number is above the int32 limit of
  // 2147483647.
  const std::pair<const char*, const char*> ints[] = {{"1||3", "\"\""}, {"1|x", "\"x\""}, {"1|2.5", "2.5"},
                                                      {"99999999999", "99999999999"}};
  for (auto [stored, piece] : ints) {
    ZKPrefsX::SetString("bad", stored);
    try {
      ZKPrefsX::GetIntArray("bad");
      ADD_FAILURE() << stored;
    } catch (const ZKPrefsX::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(piece), std::string::npos) << e.what();
    }
  }
  ZKPrefsX::SetString("bad", "True|yes");
  EXPECT_THROW(ZKPrefsX::GetBoolArray("bad"), ZKPrefsX::FormatError);
  // The trailing bar leaves an empty last piece, which is not a number.
  ZKPrefsX::SetString("bad", "1.5|");
  EXPECT_THROW(ZKPrefsX::GetFloatArray("bad"), ZKPrefsX::FormatError);
}

TEST_F(ZKPrefsXTest, Vector3NeedsThreeElements) {
  ZKPrefsX::SetString("v", "1|2");
  // Fewer than three elements give a default vector, not an error; elements beyond the third are
  // ignored.
  EXPECT_EQ(ZKPrefsX::GetVector3("v"), sw::Vec3());
  ZKPrefsX::SetString("v", "1|2|3|4");
  EXPECT_EQ(ZKPrefsX::GetVector3("v"), sw::Vec3(1, 2, 3));
  EXPECT_TRUE(ZKPrefsX::SetVector3("v", {0.25f, -1, 8}));
  EXPECT_EQ(ZKPrefsX::GetVector3("v"), sw::Vec3(0.25f, -1, 8));
}

TEST_F(ZKPrefsXTest, ScalarsAndBooleansReachTheStore) {
  ZKPrefsX::SetBool("flag", true);
  EXPECT_EQ(Store().GetInt("flag"), 1);
  // Written directly to the store to show that reading accepts a nonzero value other than the 1
  // that SetBool writes.
  Store().SetInt("flag", 2);
  EXPECT_TRUE(ZKPrefsX::GetBool("flag"));
  ZKPrefsX::SetInt("TEST_LANGUAGE", 40);
  ZKPrefsX::SetFloat("f", 0.3f);
  EXPECT_EQ(ZKPrefsX::GetInt("TEST_LANGUAGE"), 40);
  EXPECT_EQ(ZKPrefsX::GetFloat("f"), 0.3f);
  ZKPrefsX::DeleteKey("f");
  EXPECT_FALSE(ZKPrefsX::HasKey("f"));
  ZKPrefsX::DeleteAll();
  EXPECT_FALSE(ZKPrefsX::HasKey("flag"));
}

TEST_F(ZKPrefsXTest, WithoutAStoreSettersFailAndGettersDefault) {
  engine().SetPrefs(nullptr);
  EXPECT_FALSE(ZKPrefsX::SetIntArray("ints", {1}));
  // The value is dropped, so the read after it falls back to its default, and the missing store is
  // reported in the log.
  ZKPrefsX::SetString("s", "v");
  EXPECT_EQ(ZKPrefsX::GetString("s", "d"), "d");
  EXPECT_EQ(ZKPrefsX::GetInt("i", 3), 3);
  EXPECT_TRUE(ZKPrefsX::GetIntArray("ints").empty());
  EXPECT_TRUE(Logged("no preference store"));
}

}  // namespace
