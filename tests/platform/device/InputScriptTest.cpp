/*
 * Follows input scripts, one JSON object per line, from text to delivery. ParseInputScript skips
 * blank lines and # comments and returns the events sorted by time, or throws an InputScriptError
 * carrying the line at fault. InputScriptPlayer, added to the engine as a system, then puts each
 * event into the input queue in the frame whose time reaches it.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "platform/device/InputScript.h"

namespace sw::test {
namespace {

TEST(InputScriptTest, ParsesPointerAndKeyLinesInTimeOrder) {
  auto events = ParseInputScript(
      "# a drag\n"
      "{\"t\": 0.5, \"pointer\": \"down\", \"x\": 540, \"y\": 1600}\n"
      "\n"
      "{\"t\": 0.25, \"key\": \"down\", \"name\": \"Escape\"}\n"
      "{\"t\": 1, \"pointer\": \"up\", \"x\": 600.5, \"y\": 1500, \"id\": 2}");
  ASSERT_EQ(events.size(), 3u);
  // The key event at 0.25 s stands after the pointer event at 0.5 s in the text but comes out
  // first.
  EXPECT_FALSE(events[0].isPointer);
  EXPECT_EQ(events[0].key.name, "Escape");
  EXPECT_EQ(events[1].pointer.phase, PointerPhase::Down);
  EXPECT_EQ(events[1].pointer.position, (Vec2{540, 1600}));
  EXPECT_EQ(events[2].pointer.pointerId, 2);
}

TEST(InputScriptTest, BadLinesNameTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"{\"t\": 1, \"pointer\": \"down\", \"x\": 1, \"y\": 2}\nnot json", 2},
      {"{\"pointer\": \"down\", \"x\": 1, \"y\": 2}", 1},
      {"\n\n{\"t\": -1, \"key\": \"down\", \"name\": \"A\"}", 3},
      {"{\"t\": 1, \"pointer\": \"press\", \"x\": 1, \"y\": 2}", 1},
      {"{\"t\": 1, \"pointer\": \"down\", \"x\": 1}", 1},
      {"{\"t\": 1, \"key\": \"down\"}", 1},
      {"{\"t\": 1}", 1},
      {"[1, 2]", 1},
      {"{\"t\": 1, \"pointer\": \"down\", \"x\": 1e300, \"y\": 2}", 1},
      {"{\"t\": 0, \"key\": \"down\", \"name\": \"A\"}\n{\"t\": 1e400, \"key\": \"up\", \"name\": \"A\"}", 2},
  };
  for (const Case& c : cases) {
    try {
      ParseInputScript(c.text);
      ADD_FAILURE() << c.text;
    } catch (const InputScriptError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text << ": " << e.what();
    }
  }
}

class InputScriptPlayerTest : public EngineFixture {};

TEST_F(InputScriptPlayerTest, EventsEnterTheQueueWhenTheirTimeComes) {
  engine().AddSystem<InputScriptPlayer>(ParseInputScript(
      "{\"t\": 0.1, \"pointer\": \"down\", \"x\": 10, \"y\": 20}\n"
      "{\"t\": 0.1, \"pointer\": \"move\", \"x\": 15, \"y\": 20}\n"
      "{\"t\": 0.5, \"pointer\": \"up\", \"x\": 15, \"y\": 20}"));
  int seen = 0;
  for (int frame = 1; frame <= 40; ++frame) {
    engine().Frame();
    // Taking empties the queue, so each count covers one frame's arrivals. At 60 frames a second,
    // 0.1 s falls on frame 6 and 0.5 s on frame 30.
    auto pointers = engine().Input().TakePointers();
    size_t expected = frame == 6 ? 2 : frame == 30 ? 1 : 0;  // t = 0.1 and t = 0.5
    EXPECT_EQ(pointers.size(), expected) << frame;
    seen += static_cast<int>(pointers.size());
  }
  EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace sw::test
