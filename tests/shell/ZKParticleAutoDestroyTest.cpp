/*
 * Checks that an object with the auto-destroy component lives as long as the longest particle
 * system on it or its children, and goes within a frame if there is none.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/render/ParticleEmitter.h"
#include "shell/ZKParticleAutoDestroy.h"

namespace sw {
namespace {

using ZKParticleAutoDestroyTest = test::ShellFixture;

TEST_F(ZKParticleAutoDestroyTest, ObjectGoesAfterItsLongestSystem) {
  WriteResource("Fx/Burst.json", R"({"version": 1, "root": {"name": "Burst",
    "components": [{"type": "ParticleEmitter", "duration": 0.5, "looping": false},
                   {"type": "ZKParticleAutoDestroy"}],
    "children": [{"name": "Sparks", "components": [{"type": "ParticleEmitter", "duration": 1.5}]},
                 {"name": "Smoke", "components": [{"type": "ParticleEmitter", "duration": 1.0}]}]}})");
  engine().RunFrames(1);
  double start = engine().Time();
  ObjectRef burst = engine().Instantiate("Fx/Burst");
  ASSERT_TRUE(burst);
  engine().RunFrames(1);
  // The durations are 0.5 on the root and 1.5 and 1.0 on the children, so the maximum comes from a
  // child.
  EXPECT_FLOAT_EQ(burst->GetComponent<ZKParticleAutoDestroy>()->Lifetime(), 1.5f);
  // 1.45 s stays short of the 1.5 s lifetime and the further 0.1 s passes it. The ObjectRef turns
  // false once its object is destroyed, so testing it afterwards is valid.
  engine().RunSeconds(1.45);
  EXPECT_TRUE(burst) << "still there at " << engine().Time() - start;
  engine().RunSeconds(0.1);
  EXPECT_FALSE(burst) << "gone by " << engine().Time() - start;
}

TEST_F(ZKParticleAutoDestroyTest, WithoutSystemsTheObjectGoesAtOnce) {
  ObjectRef empty = &engine().CreateObject("Empty");
  empty->AddComponent<ZKParticleAutoDestroy>();
  engine().RunFrames(1);
  EXPECT_FALSE(empty);
}

}  // namespace
}  // namespace sw
