/*
 * Checks how ZKAnimatorEvent passes a key on, both to handler components on the objects it lists
 * and to listeners added from code. Keys arrive through Event directly or through the name of a
 * clip event, and a template can fill the object list.
 */
#include "shell/ZKAnimatorEvent.h"

#include <gtest/gtest.h>

#include "shell/ShellFixture.h"

namespace {

// Implements the handler interface on a component, so the relay can find it through the object it
// is attached to.
class KeyRecorder : public sw::Component, public ZKAnimatorEventHandler {
 public:
  std::vector<std::string> keys;
  void OnAnimatorEvent(const std::string& key) override { keys.push_back(key); }
};

class ZKAnimatorEventTest : public sw::test::ShellFixture {};

TEST_F(ZKAnimatorEventTest, EveryHandlerGetsTheKey) {
  sw::SceneObject& model = engine().CreateObject("Model");
  sw::SceneObject& a = engine().CreateObject("A", &model);
  sw::SceneObject& b = engine().CreateObject("B", &model);
  auto& first = a.AddComponent<KeyRecorder>();
  auto& second = b.AddComponent<KeyRecorder>();
  auto& relay = model.AddComponent<ZKAnimatorEvent>();
  relay.event = {&b, &a};
  std::vector<std::string> order;
  int id = relay.AddListener([&](const std::string& k) { order.push_back("code " + k); });

  relay.Event("attack");
  EXPECT_EQ(first.keys, std::vector<std::string>{"attack"});
  EXPECT_EQ(second.keys, std::vector<std::string>{"attack"});
  EXPECT_EQ(order, std::vector<std::string>{"code attack"});

  relay.RemoveListener(id);
  // The relay still lists this object, so the next event must step over a dead entry. The
  // reference first is invalid from here on and is not read again.
  engine().DestroyImmediate(&a);
  relay.Event("end");  // a handler that is gone is skipped
  EXPECT_EQ(second.keys, (std::vector<std::string>{"attack", "end"}));
  // Still the one entry from before RemoveListener.
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(ZKAnimatorEventTest, ClipEventsNamedEventRelayTheirKey) {
  sw::SceneObject& model = engine().CreateObject("Model");
  auto& relay = model.AddComponent<ZKAnimatorEvent>();
  std::vector<std::string> keys;
  relay.AddListener([&](const std::string& k) { keys.push_back(k); });
  // The part after "Event:" becomes the key; a name without that prefix, such as AniShowEnd, is
  // not relayed.
  relay.OnClipEvent("Event:burst");
  relay.OnClipEvent("AniShowEnd");
  EXPECT_EQ(keys, std::vector<std::string>{"burst"});
}

TEST_F(ZKAnimatorEventTest, TemplatesWireTheHandlers) {
  // The component names Body although that child is listed after it, so the name must be resolved
  // to the new copy's own child.
  WriteResource("Test/Relay.json", R"({"version": 1, "root": {"name": "Model",
      "components": [{"type": "ZKAnimatorEvent", "event": ["Body"]}],
      "children": [{"name": "Body"}]}})");
  sw::SceneObject* model = engine().Instantiate("Test/Relay");
  ASSERT_NE(model, nullptr);
  auto* relay = model->GetComponent<ZKAnimatorEvent>();
  ASSERT_NE(relay, nullptr);
  ASSERT_EQ(relay->event.size(), 1u);
  EXPECT_EQ(relay->event[0].Get(), model->FindChild("Body"));
}

}  // namespace
