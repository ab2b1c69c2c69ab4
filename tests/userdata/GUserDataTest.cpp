// The hub's start-up, the once-a-second save and what survives a relaunch.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "UserDataFixture.h"
#include "platform/audio/Audio.h"
#include "services/PXSDK.h"
#include "shell/ZKAudio.h"
#include "shell/ZKTool.h"
#include "tables/GTableData.h"

namespace udtest {
namespace {

using GTable::AudioID;

class GUserDataTest : public UserDataFixture {};

TEST_F(GUserDataTest, StartLoadsEveryUnitInOrderThenPostsReadyOnce) {
  Launch();
  // Launch makes no hub, so the tap is in place before the first call to Instance creates one and
  // its start-up can post.
  EventTap& ready = Tap(sw::GEventKey::USER_DATA_INIT);
  GUserData& hub = *GUserData::Instance();
  std::vector<std::string> names;
  for (GUserBase* unit : hub.DataUnit()) names.push_back(unit->UnitName());
  // The order is part of the contract here: this list is the order in which the units are loaded.
  // It is complete before the hub is ready.
  EXPECT_EQ(names, (std::vector<std::string>{"attribute", "time", "common", "language", "audio", "role", "battle",
                                             "unlock", "pet"}));
  EXPECT_FALSE(hub.IsInit());
  // Start-up is spread over frames, and ten must be enough for it.
  for (int i = 0; i < 10; ++i) engine_->RunFrames(1);
  EXPECT_TRUE(hub.IsInit());
  EXPECT_TRUE(hub.IsAllInit());
  EXPECT_EQ(ready.args.size(), 1u);
  EXPECT_EQ(engine_->GetClock().targetFrameRate, 60);
  EXPECT_TRUE(GTableData::Instance()->IsInit());
  EXPECT_NE(engine_->FindFirst<sw::PXSDK>(), nullptr) << "the platform services are up";
}

TEST_F(GUserDataTest, FirstLaunchWritesCommonAboutASecondLaterWithToday) {
  Start();
  EXPECT_FALSE(Store().HasKey("UD_COMMON"));
  // The two waits, 0.9 and 0.2 seconds, lie on either side of the first save at about one second.
  engine_->RunSeconds(0.9);
  EXPECT_FALSE(Store().HasKey("UD_COMMON"));
  engine_->RunSeconds(0.2);
  const std::string text = ZKString::GZipDecrypt(Store().GetString("UD_COMMON"), UserKey().Key, UserKey().IV);
  // Compares the whole text, so the order of the fields and the way numbers are written are fixed
  // as well. A changed default or a new field shows up here.
  EXPECT_EQ(text, R"({"Today":)" + std::to_string(ZKTool::TimeDay()) +
                      R"(,"IsVibration":true,"IsJoyStickHide":false,"JoyStickDirection":16,"IsSkillBtnLeft":true,)"
                      R"("SkillBtnPosition":0.5,"SkillBtnScale":1.4,"SkillBtnAlpha":1.0,"ComboMax":0})");
  EXPECT_EQ(Store().Keys(), std::vector<std::string>{"UD_COMMON"}) << "the other units are written when they change";
}

TEST_F(GUserDataTest, SameDayRelaunchWritesNothingAndALaterDayStampsTheNewDay) {
  Start();
  engine_->RunSeconds(1.1);
  // Read before the relaunch, as the day stored on the first run is the base for the last check.
  int today = Stored("UD_COMMON")["Today"];

  Start();
  engine_->RunSeconds(2.5);
  EXPECT_EQ(Store().Save(), 1u) << "nothing was asked of the store on the same day";

  const int64_t tomorrow = engine_->Device().Now().epochSeconds + 86400;
  // The clock is captured as a plain number. Start replaces the engine, so the function must not
  // ask the old one for the time.
  clock_ = [tomorrow] { return tomorrow; };
  Start();
  engine_->RunSeconds(1.1);
  // 86400 seconds are one day, so the stamp grows by exactly 1.
  EXPECT_EQ(Stored("UD_COMMON")["Today"], today + 1);
}

TEST_F(GUserDataTest, ADayStampFromTheFutureIsRepairedSoTheDailyResetComesBack) {
  Launch();
  const int today = ZKTool::TimeDay();
  // A stamp of tomorrow is still accepted as it stands; one 400 days ahead is put back to today
  // and logged. The far one comes last, so the relaunch below continues from the repaired case.
  for (int stamp : {today + 1, today + 400}) {
    Seal("UD_COMMON", R"({"Today": )" + std::to_string(stamp) + "}");
    log_.Clear();
    GUserData& hub = Start();
    EXPECT_EQ(hub.DCommon().Data.Today, stamp == today + 1 ? stamp : today) << stamp;
    EXPECT_EQ(Logged("Today", "later than tomorrow"), stamp != today + 1) << stamp;
  }
  const int64_t tomorrow = engine_->Device().Now().epochSeconds + 86400;
  clock_ = [tomorrow] { return tomorrow; };
  Start();
  engine_->RunSeconds(1.1);
  // Had the far stamp been kept, tomorrow would still lie before it and would not count as a new
  // day.
  EXPECT_EQ(Stored("UD_COMMON")["Today"], today + 1) << "the next day is a new day again";
}

TEST_F(GUserDataTest, TwoChangesWithinASecondAreWrittenOnceWithTheSecondValue) {
  GUserData& hub = Start();
  engine_->RunSeconds(1.1);  // the first-launch stamp is out of the way
  // Both changes fall between two saves, so the 8 must never be seen in the store.
  hub.DCommon().SetJoyStickDirection(8);
  engine_->RunFrames(3);
  hub.DCommon().SetJoyStickDirection(360);
  std::vector<int> seen;
  // Looks at the store after every frame and notes a value only when it differs from the last one.
  // The 90 frames are 1.5 seconds at 60 a second, enough to include a save; the list then holds
  // the default 16 and the final 360.
  for (int i = 0; i < 90; ++i) {
    engine_->RunFrames(1);
    int stored = Stored("UD_COMMON")["JoyStickDirection"];
    if (seen.empty() || seen.back() != stored) seen.push_back(stored);
  }
  EXPECT_EQ(seen, (std::vector<int>{16, 360}));
}

TEST_F(GUserDataTest, SelectionsAndSettingsSurviveARelaunch) {
  GUserData& first = Start();
  // Role 3 has to be unlocked before it can be chosen, so its unlock is entered as finished by
  // hand; weapon 2 is unlocked through its factor instead.
  first.DUnlock().Data.Finish.push_back(GTableData::Instance()->DRole().Info(3).UnlockID);
  first.DRole().RoleChange(3);
  first.DUnlock().DoFactor(GTable::UnlockFactor::Ads, 1);  // unlocks weapon 2
  first.DRole().WeaponChange(2);
  first.DAudio().SetMusicVolume(0.3f);
  first.DCommon().ComboMaxUpdate(12);
  engine_->RunSeconds(1.1);

  GUserData& hub = Start();
  EXPECT_EQ(hub.DRole().CurrentRoleID(), 3);
  EXPECT_EQ(hub.DRole().CurrentWeaponID(), 2);
  const int hp = GTableData::Instance()->DRole().Info(3).HP;
  // Both values come from the table row of the role that was restored, which shows that health is
  // set up after the selection has been loaded.
  EXPECT_EQ(hub.DRole().HPMax(), hp);
  EXPECT_EQ(hub.DRole().HP(), hp);
  EXPECT_FLOAT_EQ(hub.DAudio().MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(engine_->GetSystem<sw::Audio>()->MusicVolume(), 0.3f) << "applied at load";
  EXPECT_EQ(hub.DUnlock().GetFactorValue(GTable::UnlockFactor::Ads), 1);
  EXPECT_TRUE(hub.DUnlock().IsUnlock(GTable::UnlockID::Weapon2));
  EXPECT_EQ(hub.DCommon().ComboMax(), 12);
  // Run progress isn't stored, unlike the selections above.
  EXPECT_EQ(hub.DBattle().Level(), 1) << "run progress starts afresh";
  EXPECT_EQ(hub.DBattle().StarFragment(), 0);
  nlohmann::json role = Stored("UD_ROLE");
  // The ID is stored as a string that is not its plain digits.
  EXPECT_TRUE(role["Role"]["Data"].is_string());
  EXPECT_NE(role["Role"]["Data"], "3") << "kept scrambled";
}

TEST_F(GUserDataTest, LeavingTheGameWritesAChangeOfTheLastSecond) {
  GUserData& first = Start();
  engine_->RunSeconds(1.1);
  first.DCommon().SetSkillBtnLeft(false);
  // Two frames are far less than the save interval, so the change is still unsaved when the engine
  // goes.
  engine_->RunFrames(2);
  // Destroying the engine is what triggers the write; the next Start reads the result from the
  // same store.
  engine_.reset();  // the app ends before the next save tick

  GUserData& hub = Start();
  EXPECT_FALSE(hub.DCommon().IsSkillBtnLeft());
}

TEST_F(GUserDataTest, TheAppsExitSaveWritesAtOnceAndNeverMakesAHub) {
  Launch();
  GUserData::SaveAllIfRunning();
  // FindFirst only looks, whereas Instance would create the hub whose absence is being checked.
  EXPECT_EQ(engine_->FindFirst<GUserData>(), nullptr);

  GUserData& hub = Start();
  hub.DAudio().SetSoundVolume(0.25f);
  GUserData::SaveAllIfRunning();
  // No frame runs between the change and this check, so the write can't have come from the regular
  // save.
  EXPECT_FALSE(hub.DAudio().IsSave);
  EXPECT_EQ(Stored("UD_AUDIO")["SoundVolume"], 0.25);
}

// Stored values that cannot be read: start-up goes on with defaults and keeps the text.
struct Damage {
  const char* name;
  // The store key of the unit whose saved value is damaged.
  const char* key;
  std::string stored;  // raw text, or JSON to seal when `seal`
  bool seal;
  // GoogleTest finds this function by the argument's type and prints the case by name rather than
  // as raw bytes.
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class GUserDataDamageTest : public UserDataFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(GUserDataDamageTest, UnitStartsFromDefaultsAndKeepsTheDamagedText) {
  const Damage& d = GetParam();
  // The store has to exist before the damage can be written, and the damage has to be there before
  // the hub reads it.
  Launch();
  if (d.seal) Seal(d.key, d.stored);
  else Store().SetString(d.key, d.stored);
  // Read back from the store, since a sealed case is stored as something other than the text in
  // the parameter.
  const std::string raw = Store().GetString(d.key);

  GUserData& hub = Start();
  EXPECT_EQ(Store().GetString(std::string(d.key) + ".damaged"), raw);
  EXPECT_TRUE(Logged(d.key, "damaged")) << "the log names the unit";
  // These three look at different units, so damage to one must not keep the others from starting
  // with their defaults.
  EXPECT_EQ(hub.DRole().CurrentRoleID(), 1);
  EXPECT_EQ(hub.DCommon().JoyStickDirection(), 16);
  EXPECT_FLOAT_EQ(hub.DAudio().MusicVolume(), 1);

  engine_->RunSeconds(1.1);
  EXPECT_TRUE(Stored(d.key).is_object()) << "the defaults replace the damaged value";
  // The save of the defaults goes to the unit's own key and leaves the kept copy as it was.
  EXPECT_EQ(Store().GetString(std::string(d.key) + ".damaged"), raw);
}

// Each case fails at a later step of reading: decoding the text, decrypting it, parsing the JSON,
// and finding an object in it. The function at the end turns the case names into test names.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GUserDataDamageTest,
    ::testing::Values(Damage{"NotBase64", "UD_COMMON", "not an envelope!", false},
                      Damage{"WrongKey", "UD_ROLE", ZKString::GZipEncrypt("{}", "0123456789abcdef", "0123456789abcdef"), false},
                      Damage{"NotJson", "UD_AUDIO", "{\"IsSoundOn\": tru", true},
                      Damage{"NotAnObject", "UD_UNLOCK", "[1, 2]", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GUserDataTest, ANumberWhereAUnitIsSavedIsKeptAsDamaged) {
  Launch();
  // The store keeps numbers apart from strings. The copies must keep their type too, so they are
  // read back below as an integer and a float.
  Store().SetInt("UD_ROLE", 3);
  Store().SetFloat("UD_AUDIO", 0.5f);
  GUserData& hub = Start();
  EXPECT_EQ(Store().GetInt("UD_ROLE.damaged"), 3);
  EXPECT_EQ(Store().GetFloat("UD_AUDIO.damaged"), 0.5f);
  EXPECT_TRUE(Logged("UD_ROLE", "damaged"));
  EXPECT_TRUE(Logged("UD_AUDIO", "damaged"));
  EXPECT_TRUE(hub.DRole().IsSave) << "the defaults replace it at the next save";
  engine_->RunSeconds(1.1);
  EXPECT_EQ(Stored("UD_ROLE")["Role"]["Data"].is_string(), true);
  EXPECT_TRUE(Stored("UD_AUDIO").is_object());
}

TEST_F(GUserDataTest, UnusableFieldsAreMendedOneByOneAndTheRestKept) {
  Launch();
  // Each bad field is bad in its own way: 0 is below the allowed 1, "half" is not a number, 1 is
  // not a boolean, and 1e40 is beyond what a float can hold. The fields between them are usable
  // and must come through unchanged.
  Seal("UD_COMMON", R"({"Today": 5, "JoyStickDirection": 0, "ComboMax": 12, "SkillBtnAlpha": "half",
                        "SkillBtnPosition": 0.25, "IsVibration": false, "IsJoyStickHide": 1,
                        "SkillBtnScale": 1e40, "IsSkillBtnLeft": false})");
  Seal("UD_AUDIO", R"({"MusicVolume": 1.5, "SoundVolume": 0.4, "IsBgmOn": false})");
  // The role can't be unscrambled at all, while the weapon unscrambles properly to 99, an ID that
  // can't be used. Both end at 1.
  Seal("UD_ROLE", R"({"Role": {"Data": "not a number"}, "Weapon": {"Data": ")" +
                      GEncrypt::EncryptMemory(std::string_view("99")) + R"("}})");
  // Lists are mended entry by entry: 999 and factor 77 are dropped, while 201 and factor 3 with
  // its value 4 stay.
  Seal("UD_UNLOCK", R"({"Finish": [201, 999], "UnlockInfos": [{"Factor": 3, "Value": 4}, {"Factor": 77, "Value": 1}]})");

  GUserData& hub = Start();
  GUserCommon& c = hub.DCommon();
  EXPECT_EQ(c.JoyStickDirection(), 16);
  EXPECT_FLOAT_EQ(c.SkillBtnAlpha(), 1);
  EXPECT_EQ(c.ComboMax(), 12);
  EXPECT_FLOAT_EQ(c.SkillBtnPosition(), 0.25f);
  EXPECT_FALSE(c.IsVibration());
  EXPECT_FALSE(c.IsSkillBtnLeft());
  EXPECT_FALSE(c.IsJoyStickHide());
  EXPECT_FLOAT_EQ(c.SkillBtnScale(), 1.4f);
  EXPECT_FLOAT_EQ(hub.DAudio().MusicVolume(), 1);
  EXPECT_FLOAT_EQ(hub.DAudio().SoundVolume(), 0.4f);
  EXPECT_FALSE(hub.DAudio().IsBgmOn());
  EXPECT_EQ(hub.DRole().CurrentRoleID(), 1);
  EXPECT_EQ(hub.DRole().CurrentWeaponID(), 1);
  EXPECT_EQ(hub.DUnlock().Data.Finish, std::vector<GTable::UnlockID>{GTable::UnlockID::Weapon2});
  EXPECT_EQ(hub.DUnlock().GetFactorValue(GTable::UnlockFactor::Ads), 4);
  // Today is not in this list: day 5 is old but usable, and is replaced later as an ordinary new
  // day.
  for (const char* field : {"JoyStickDirection", "SkillBtnAlpha", "IsJoyStickHide", "SkillBtnScale", "MusicVolume",
                            "Role", "Weapon", "Finish", "UnlockInfos"}) {
    EXPECT_TRUE(Logged(field, "default")) << field;
  }
  for (GUserBase* unit : hub.DataUnit()) {
    // A unit without a key has nothing to save and is skipped.
    if (!unit->DataKey().empty()) {
      EXPECT_TRUE(unit->IsSave) << unit->UnitName() << " is marked dirty";
    }
  }
  engine_->RunSeconds(1.1);
  EXPECT_EQ(Stored("UD_COMMON")["JoyStickDirection"], 16);
  EXPECT_EQ(Stored("UD_COMMON")["Today"], ZKTool::TimeDay()) << "a new day since day 5";
  EXPECT_EQ(Stored("UD_UNLOCK").dump(), R"({"Finish":[201],"UnlockInfos":[{"Factor":3,"Value":4}]})");
}

TEST_F(GUserDataTest, AWriteTheStoreCouldNotMakeIsRetriedNotDropped) {
  GUserData& hub = Start();
  engine_->RunSeconds(1.1);
  Store().Flush();  // the first-launch write is done
  // A folder where the store's temporary file goes makes every write fail, even for root.
  const fs::path blocker = dir_ / "data" / "prefs.json.tmp";
  fs::create_directories(blocker);
  // The only change in this test; whatever is written after the blocker is removed has to come
  // from a retry.
  hub.DCommon().SetJoyStickDirection(8);
  // The first second hands the change to the store and the flush carries out the failing write.
  // The second one gives the hub time to notice and log it.
  engine_->RunSeconds(1.0);
  Store().Flush();
  engine_->RunSeconds(1.0);
  EXPECT_GT(Store().FailedWrites(), 0);
  EXPECT_TRUE(Logged("common (UD_COMMON)", "could not write"));

  fs::remove_all(blocker);
  engine_->RunSeconds(2.0);
  Store().Flush();
  // Reads the file itself, because the store would answer from memory with the new value even if
  // nothing had reached the disk.
  std::ifstream in(dir_ / "data" / "prefs.json");
  nlohmann::json file = nlohmann::json::parse(in);
  std::string sealed = file["values"]["UD_COMMON"]["s"];
  EXPECT_EQ(nlohmann::json::parse(ZKString::GZipDecrypt(sealed, UserKey().Key, UserKey().IV))["JoyStickDirection"], 8);
}

}  // namespace
}  // namespace udtest
