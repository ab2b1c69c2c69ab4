// The run's state belongs to its engine: a second engine in the same process starts clean,
// with nothing reset by hand.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ClipCache.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

// Replaces the engine in the middle of a test while the resource folder stays the same. Whatever
// the second engine knows about the first run can therefore come only from files on disk or from
// state that outlived the first engine.
class EngineRunStateTest : public EngineFixture {
 protected:
  void Relaunch() {
    // The old engine must be gone before the new one is built; assigning directly would construct
    // the second while the first was still alive. References taken from the old engine are invalid
    // afterwards.
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{true, root_});
  }
  // Writes the same path on every call, so a clip kept from an earlier load can be told apart by
  // its length.
  void WriteClip(float length) {
    WriteResource("Clips/T/Blink.json", R"({"version": 1, "length": )" + std::to_string(length) +
                                            R"(, "tracks": [{"path": ".", "property": "active", "keys": [[0, true]]}]})");
  }
  void WriteAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // Sets every byte to 255, which is opaque white in any channel order.
    SDL_memset(s->pixels, 255, static_cast<size_t>(s->pitch) * s->h);
    std::filesystem::create_directories(root_ / "Atlas");
    IMG_SavePNG(s, (root_ / "Atlas/Run.png").c_str());
    SDL_FreeSurface(s);
    WriteResource("Atlas/Run.json", R"({"version": 1, "image": "Run.png", "width": 4, "height": 4, "sprites": [
      {"name": "dot", "x": 0, "y": 0, "w": 4, "h": 4, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0],
       "pixelsPerUnit": 100}]})");
  }
};

TEST_F(EngineRunStateTest, ASecondEngineStartsClean) {
  // A first run that touches every piece of the run's state and leaves its objects alive.
  Engine& first = engine();
  // Seeding and then drawing moves the generator away from its default state in two ways.
  first.Random().Seed(5);
  first.Random().NextU32();
  first.Layers().Load(nlohmann::json::parse(R"({"layers": ["Default", "Role"]})"));
  first.Device().SetOffline(true);
  first.Device().SetScreen(100, 200);
  first.Device().SetLanguageOverride(SystemLanguage::Japanese);
  first.Device().SetClockOverride([] { return int64_t{86400}; });
  first.Canvases().SetScreenSize({500, 500});
  // This lookup has to come before WriteAtlas, so that there is a remembered miss for the second
  // engine to be free of.
  EXPECT_EQ(first.Sprites().Atlas("Atlas/Run"), nullptr) << "not written yet; remembered as missing";
  WriteClip(1);
  ASSERT_TRUE(first.Clips().Load("T/Blink"));
  first.AddSystem<PhysicsWorld>();
  WindowOptions options;
  options.headless = true;
  Window& window = first.AddSystem<Window>(options);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  EXPECT_EQ(first.Renderer(), window.GetRenderer());
  SceneObject& thing = first.CreateObject("Thing");
  Camera& camera = thing.AddComponent<Camera>();
  thing.AddComponent<SpriteRenderer>();
  thing.AddComponent<SortingGroup>();
  thing.AddComponent<BoxCollider>();
  UiRect::Create("Canvas").Object().AddComponent<Canvas>();
  first.RunFrames(2);
  EXPECT_EQ(&camera.GetEngine(), &first) << "a component reaches its engine through its object";
  // These counts show that the registries were really filled, which gives the empty checks on the
  // second engine their meaning.
  EXPECT_EQ(first.Drawables().All().size(), 2u);
  EXPECT_EQ(first.Cameras().All().size(), 1u);
  EXPECT_EQ(first.Drawables().SortingGroupCount(), 1);
  // Copied by value, since the library it comes from goes away with the first engine.
  const uint64_t firstGeneration = first.Sprites().Generation();

  WriteAtlas();
  // Replaces the clip of length 1 while the first engine still holds the old one.
  WriteClip(2);
  Relaunch();
  // The engine must be fetched again: first, window, thing and camera all refer to destroyed
  // objects now.
  Engine& second = engine();
  Random fresh;
  // A default-constructed generator is the reference; three equal draws in a row show that neither
  // the seed 5 nor the extra draw carried over.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(second.Random().NextU32(), fresh.NextU32()) << "draw " << i;
  EXPECT_EQ(second.Layers().Index("Role"), -1);
  EXPECT_EQ(second.Layers().Name(0), "Default");
  EXPECT_TRUE(second.Device().InternetReachable());
  EXPECT_EQ(second.Device().ScreenWidth(), 1080);
  // The safe area is the full default screen again, not something derived from the 100 x 200 set
  // in the first run.
  EXPECT_EQ(second.Device().SafeArea(), (PixelRect{0, 0, 1080, 1920}));
  EXPECT_EQ(second.Device().Language(), Device::EnvironmentLanguage());
  EXPECT_NE(second.Device().Now().epochSeconds, 86400);
  EXPECT_EQ(second.Canvases().ScreenSize(), (Vec2{1080, 1920}));
  EXPECT_TRUE(second.Drawables().All().empty());
  EXPECT_EQ(second.Drawables().SortingGroupCount(), 0);
  EXPECT_TRUE(second.Cameras().All().empty());
  EXPECT_TRUE(second.Canvases().All().empty());
  EXPECT_EQ(second.Physics(), nullptr);
  EXPECT_EQ(second.Renderer(), nullptr);
  // Checked before the load below, which adds a clip to the cache.
  EXPECT_EQ(second.Clips().Size(), 0u);
  auto clip = second.Clips().Load("T/Blink");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 2) << "read again, not the first run's copy";
  EXPECT_NE(second.Sprites().Atlas("Atlas/Run"), nullptr) << "the first run's miss is forgotten";
  EXPECT_NE(second.Sprites().Generation(), firstGeneration) << "a renderer can tell the atlases changed";
}

TEST_F(EngineRunStateTest, SystemsLeaveTheEngineWhenTheyGo) {
  PhysicsWorld& world = engine().AddSystem<PhysicsWorld>();
  EXPECT_EQ(engine().Physics(), &world);
  // The second world is refused with an exception, and the first one stays available for the
  // removal below.
  EXPECT_THROW(engine().AddSystem<PhysicsWorld>(), std::logic_error) << "one world per engine";
  WindowOptions options;
  options.headless = true;
  Window& window = engine().AddSystem<Window>(options);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  engine().RemoveSystem(&world);
  engine().RemoveSystem(&window);
  // One frame runs between the removal and the checks, so the engine must get through a frame
  // without either system, and the null results describe the state after that frame.
  engine().RunFrames(1);
  EXPECT_EQ(engine().Physics(), nullptr);
  EXPECT_EQ(engine().Renderer(), nullptr);
}

}  // namespace
}  // namespace sw::test
