/*
 * Checks the hit flash, which fills a sprite with a colour for a given time. FillStart raises the
 * renderer's _FillPhase to the target, and engine time brings it back to 0. The values are read
 * from the renderer, where the flash writes them.
 */
#include "support/EngineFixture.h"
#include "fx/SpriteFillColor.h"
#include "platform/render/SpriteRenderer.h"

namespace sw::test {
namespace {

class SpriteFillColorTest : public EngineFixture {
 protected:
  SpriteFillColor& Flash() {
    WriteResource("Flash.json", R"({"version": 1, "root": {"name": "Monster", "components": [
      {"type": "SpriteRenderer"}, {"type": "SpriteFillColor", "_fillColor": "#ff0000", "FillPhaseTarget": 0.6}]}})");
    SceneObject* o = engine().Instantiate("Flash");
    return *o->GetComponent<SpriteFillColor>();
  }
};

TEST_F(SpriteFillColorTest, AFlashFillsItsOwnRendererAndEndsAfterItsTime) {
  SpriteFillColor& flash = Flash();
  auto& renderer = *flash.Object().GetComponent<SpriteRenderer>();
  auto& other = engine().CreateObject("Other").AddComponent<SpriteRenderer>();
  EXPECT_EQ(renderer.GetColor("_FillColor"), (Color{1, 0, 0, 1})) << "written when created";
  EXPECT_EQ(renderer.GetFloat("_FillPhase"), 0);

  flash.FillStart(0.5f);
  EXPECT_FLOAT_EQ(renderer.GetFloat("_FillPhase"), 0.6f);
  // The phase is set on one renderer and must not spread to others.
  EXPECT_EQ(other.GetFloat("_FillPhase"), 0);
  engine().RunSeconds(0.45);
  EXPECT_TRUE(flash.IsFilling());
  // 0.55 s in all, past the flash's 0.5 s.
  engine().RunSeconds(0.1);
  EXPECT_EQ(renderer.GetFloat("_FillPhase"), 0);
}

TEST_F(SpriteFillColorTest, ASecondFlashRestartsTheEndFromItsOwnCall) {
  SpriteFillColor& flash = Flash();
  flash.FillStart(0.5f);
  engine().RunSeconds(0.3);
  flash.FillStart(0.5f);
  engine().RunSeconds(0.35);  // 0.65 s after the first call, 0.35 s after the second
  EXPECT_TRUE(flash.IsFilling());
  // Now 0.55 s after the second call, which alone decides the end.
  engine().RunSeconds(0.2);
  EXPECT_FALSE(flash.IsFilling());
}

TEST_F(SpriteFillColorTest, WithoutARendererItWarnsAndDoesNothing) {
  auto& flash = engine().CreateObject("Bare").AddComponent<SpriteFillColor>();
  EXPECT_TRUE(Logged("no sprite renderer"));
  flash.FillStart(1);
  EXPECT_FALSE(flash.IsFilling());
  // Runs past the one second asked for, to show that no end is left waiting to reach for the
  // absent renderer.
  engine().RunSeconds(1.1);
}

}  // namespace
}  // namespace sw::test
