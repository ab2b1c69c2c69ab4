/*
 * Plays small JSON clips on a three-object hierarchy and checks the poses, the events and the end
 * callbacks they produce, then how malformed clips are reported. SetUp writes the clip files
 * before any test plays them, and its handlers append to one shared list, so a test sees both the
 * order and the number of events. Nearly all player tests call Advance with chosen times instead
 * of running frames, which keeps the expected poses simple fractions of the keys; one test lets
 * the engine do the advancing.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace sw::test {
namespace {

class ClipPlayerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Moves "Body" from (0, 0) to (2, 4) over 1 s, holds "Flag" on from 0.5 s; events at 0, 0.25 and 1.
    WriteResource("Clips/T/Move.json", R"({"version": 1, "name": "Move", "length": 1,
      "tracks": [
        {"path": "Body", "property": "position", "keys": [[0, [0, 0]], [1, [2, 4]]]},
        {"path": "Body", "property": "rotation", "interpolation": "step", "keys": [[0, 0], [0.5, 90]]},
        {"path": "Flag", "property": "active", "keys": [[0, false], [0.5, true]]}
      ],
      "events": [{"time": 0.25, "name": "Quarter"}, {"time": 0, "name": "Start"}, {"time": 1, "name": "End"}]})");
    // The path "." aims the track at the player's own object, while "Body" and "Flag" in the other
    // clip name children of it.
    WriteResource("Clips/T/Spin.json", R"({"version": 1, "loop": true, "length": 0.5,
      "tracks": [{"path": ".", "property": "rotation", "keys": [[0, 0], [0.5, 180]]}],
      "events": [{"time": 0, "name": "Lap"}]})");
    root_obj = &engine().CreateObject("Root");
    // Body and Flag must be children of Root under exactly these names, because the tracks find
    // their targets by path from the player's object.
    body = &engine().CreateObject("Body", root_obj);
    flag = &engine().CreateObject("Flag", root_obj);
    player = &root_obj->AddComponent<ClipPlayer>();
    // The order matters: Play also takes an index into this list, so Play(1) means Spin. Entries
    // are paths below Clips without the extension, whereas Play and IsPlaying use the clip's own
    // name.
    player->clips = {"T/Move", "T/Spin"};
    player->AddEventHandler("Start", [this] { events.push_back("Start"); });
    player->AddEventHandler("Quarter", [this] { events.push_back("Quarter"); });
    player->AddEventHandler("End", [this] { events.push_back("End"); });
    player->AddEventHandler("Lap", [this] { events.push_back("Lap"); });
  }

  SceneObject* root_obj = nullptr;
  SceneObject* body = nullptr;
  SceneObject* flag = nullptr;
  ClipPlayer* player = nullptr;
  // Filled by the handlers in firing order. Move lists Quarter before Start in its file, yet Start
  // is expected first, so events go by time and not by their place in the file.
  std::vector<std::string> events;
};

TEST_F(ClipPlayerTest, PlayAppliesTheFirstPoseThenInterpolatesLinearOrStep) {
  ASSERT_TRUE(player->Play("Move"));
  // Checked before any Advance: Play itself writes the pose at time 0, which also switches Flag
  // off.
  EXPECT_EQ(body->LocalPosition(), (Vec2{0, 0}));
  EXPECT_FALSE(flag->ActiveSelf());
  player->Advance(0.25f);
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(body->LocalRotation(), 0);
  // Now at 0.75 s: the linear track gives 2 * 0.75 = 1.5, while the step track has jumped to its
  // key at 0.5 s.
  player->Advance(0.5f);
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 1.5f);
  EXPECT_FLOAT_EQ(body->LocalRotation(), 90);  // held, not blended
  EXPECT_TRUE(flag->ActiveSelf());
}

TEST_F(ClipPlayerTest, EventsFireOnceAsThePlayheadPassesAndTheEndCallbackRunsOnce) {
  int ended = 0;
  player->Play("Move", [&] { ++ended; });
  player->Advance(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"Start"}));
  player->Advance(0.15f);  // reaches 0.25 exactly: inclusive
  player->Advance(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"Start", "Quarter"}));
  EXPECT_TRUE(player->IsPlaying("Move"));
  // The playhead stops at the length of 1 instead of running on to 5.35, so End fires once, the
  // callback runs and the last keys stay applied.
  player->Advance(5);  // past the end: stops on the last pose
  EXPECT_EQ(events, (std::vector<std::string>{"Start", "Quarter", "End"}));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(body->LocalPosition(), (Vec2{2, 4}));
  // A finished clip takes no more time, so neither the event at the end nor the callback can
  // repeat.
  player->Advance(1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(ClipPlayerTest, LoopingClipsFireTheirEventsEveryLapAndNeverEnd) {
  int ended = 0;
  ASSERT_TRUE(player->Play(1, [&] { ++ended; }));
  player->Advance(0.25f);
  EXPECT_FLOAT_EQ(root_obj->LocalRotation(), 90);
  player->Advance(1.1f);  // 1.35 s: laps started at 0, 0.5 and 1.0
  EXPECT_EQ(events, (std::vector<std::string>{"Lap", "Lap", "Lap"}));
  // Time is the position within the lap: 1.35 - 2 * 0.5 = 0.35. The rotation follows from it as
  // 180 * 0.35 / 0.5 = 126.
  EXPECT_NEAR(player->Time(), 0.35f, 1e-5f);
  EXPECT_NEAR(root_obj->LocalRotation(), 126, 1e-3f);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, AHandlerThatPlaysAnotherClipCutsTheRestOfTheStep) {
  int moveEnded = 0;
  // Added beside the fixture's handler for the same event, not in place of it, so "Quarter" is
  // still recorded. Play is called here from inside the running Advance.
  player->AddEventHandler("Quarter", [this] { player->Play("Spin"); });
  player->Play("Move", [&] { ++moveEnded; });
  player->Advance(2);  // would pass Quarter and End
  EXPECT_EQ(events, (std::vector<std::string>{"Start", "Quarter"}));
  // A clip that is replaced has not ended, so its callback stays silent. The rest of the 2 s is
  // dropped rather than handed to Spin, which therefore stands at time 0.
  EXPECT_EQ(moveEnded, 0);
  EXPECT_TRUE(player->IsPlaying("Spin"));
  EXPECT_FLOAT_EQ(player->Time(), 0);
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 0.5f) << "the pose where the switch happened";
}

TEST_F(ClipPlayerTest, SpeedScalesTimeAndStopKeepsThePose) {
  player->speed = 2;
  player->Play("Move");
  // 0.25 s at speed 2 is 0.5 s of clip time, half of the way to x = 2.
  player->Advance(0.25f);
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 1.0f);
  player->Stop();
  player->Advance(1);
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 1.0f);
  EXPECT_FALSE(player->IsPlaying());
}

// Needs no registration with the player: being a component on the same object is enough to be told
// of each event by name. The name arrives as a view and is copied into a string, so the list does
// not depend on the lifetime of the caller's text.
struct Listener : Component, ClipEventListener {
  std::vector<std::string> heard;
  void OnClipEvent(std::string_view name) override { heard.emplace_back(name); }
};

TEST_F(ClipPlayerTest, ListenersOnTheObjectHearEveryEventAndHandlersCanBeRemoved) {
  auto& listener = root_obj->AddComponent<Listener>();
  int extra = 0;
  int id = player->AddEventHandler("Quarter", [&] { ++extra; });
  // The id removes this one handler, though the fixture has another under the same event name.
  player->RemoveEventHandler(id);
  player->Play("Move");
  player->Advance(1);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Start", "Quarter", "End"}));
  EXPECT_EQ(extra, 0);
}

TEST_F(ClipPlayerTest, TheEngineAdvancesClipsFromTheFrameAfterPlay) {
  player->playOnStart = "Move";
  engine().RunFrames(1);
  EXPECT_TRUE(player->IsPlaying("Move"));
  // The frame that starts the clip adds no time to it. The 30 frames after it make 0.5 s, so one
  // frame here is 1/60 s.
  EXPECT_FLOAT_EQ(player->Time(), 0);
  engine().RunFrames(30);
  EXPECT_NEAR(player->Time(), 0.5f, 1e-4f);
  EXPECT_EQ(events, (std::vector<std::string>{"Start", "Quarter"}));
}

TEST_F(ClipPlayerTest, UnknownClipsAndSpritesAndRegisteredPropertiesAreHandled) {
  // An unknown name and an index beyond the two clips both make Play return false, and a warning
  // is logged; nothing is thrown.
  EXPECT_FALSE(player->Play("Nope"));
  EXPECT_FALSE(player->Play(7));
  EXPECT_EQ(player->IndexOf("Spin"), 1);  // named after its file when the clip has no name
  EXPECT_FALSE(log_.Warnings().empty());

  // A property of another layer: the first setter declines, the second takes it.
  // The registry outlives the test: register once, into storage that lives as long.
  static std::vector<float> seen;
  // A static initialiser runs once per process, so repeating the test does not add the setters a
  // second time.
  static const bool registered = [] {
    ClipProperties::Register("testGauge", ClipValueKind::Float, [](SceneObject&, const ClipValue&) { return false; });
    ClipProperties::Register("testGauge", ClipValueKind::Float, [](SceneObject&, const ClipValue& v) {
      seen.push_back(v.f);
      return true;
    });
    return true;
  }();
  ASSERT_TRUE(registered);
  // The static vector keeps its values from an earlier run in the same process.
  seen.clear();
  WriteResource("Clips/T/Gauge.json", R"({"version": 1, "length": 1,
    "tracks": [{"property": "testGauge", "keys": [[0, 10], [1, 20]]},
               {"path": "Body", "property": "sprite", "keys": [[0, "a"], [0.5, "b"]]}]})");
  SceneObject& holder = engine().CreateObject("Holder");
  // The renderer has to be there before Play, which already applies the first sprite key. This
  // Body sits under Holder, so the fixture's Body is not touched.
  auto& r = engine().CreateObject("Body", &holder).AddComponent<SpriteRenderer>();
  ClipPlayer& other = holder.AddComponent<ClipPlayer>();
  other.clips = {"T/Gauge"};
  ASSERT_TRUE(other.Play("Gauge"));
  EXPECT_EQ(r.sprite, "a");
  other.Advance(0.75f);
  // One value per applied pose: 10 from Play, then 10 + 0.75 * 10 = 17.5 from Advance.
  EXPECT_EQ(seen, (std::vector<float>{10, 17.5f}));
  EXPECT_EQ(r.sprite, "b") << "sprite keys hold until the next key";
}

struct ParseCase {
  const char* name;
  const char* doc;
  const char* where;
};

TEST(ClipParseTest, MalformedClipsNameTheFileAndThePlace) {
  // Each document breaks one rule, and the place is a slash-separated path with indices from 0:
  // "/tracks/0/keys/1/0" is the time of the second key of the first track. Leaving out the version
  // is no error, as the valid clip at the end shows.
  const ParseCase cases[] = {
      {"unknown property", R"({"tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "/tracks/0/property"},
      {"key not a pair", R"({"tracks": [{"property": "rotation", "keys": [[0, 1, 2]]}]})", "/tracks/0/keys/0"},
      {"wrong value kind", R"({"tracks": [{"property": "position", "keys": [[0, "up"]]}]})", "/tracks/0/keys/0/1"},
      {"times going down", R"({"tracks": [{"property": "rotation", "keys": [[1, 0], [0.5, 1]]}]})", "/tracks/0/keys/1/0"},
      {"bad interpolation", R"({"tracks": [{"property": "alpha", "interpolation": "cubic", "keys": [[0, 1]]}]})",
       "/tracks/0/interpolation"},
      {"event without a name", R"({"events": [{"time": 1}]})", "/events/0"},
      {"negative length", R"({"length": -1})", "/length"},
      {"future version", R"({"version": 2})", "/version"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Clip::Parse(Json::parse(c.doc), "Clips/Bad.json");
      // Reached only if Parse accepts the document; without it a missing error would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "Clips/Bad.json");
      EXPECT_EQ(e.Where(), c.where) << e.what();
    }
  }
  auto clip = Clip::Parse(Json::parse(R"({"tracks": [{"property": "scale", "keys": [[0, 1], [0.8, [2, 3]]]}],
                                         "events": [{"time": 1.5, "name": "Late"}]})"), "x");
  EXPECT_FLOAT_EQ(clip->length, 1.5f) << "without a length the clip runs to its last key or event";
  EXPECT_EQ(clip->tracks[0].Sample(0).v, (Vec2{1, 1})) << "a number keys a uniform scale";
}

}  // namespace
}  // namespace sw::test
