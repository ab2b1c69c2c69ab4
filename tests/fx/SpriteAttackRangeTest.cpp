/*
 * Checks how the attack ring turns a size in world units into an object scale and a width for its
 * material. The scale is the size divided by _originSize. The width is a fraction of the radius,
 * capped at 1, so the ring looks equally thick at every size until it closes into a disc. Each
 * ring comes from a resource written by the test.
 */
#include "support/EngineFixture.h"
#include "fx/SpriteAttackRange.h"
#include "platform/render/SpriteRenderer.h"

namespace sw::test {
namespace {

class SpriteAttackRangeTest : public EngineFixture {
 protected:
  SpriteAttackRange& Ring(const std::string& name, const std::string& fields) {
    WriteResource(name + ".json", R"({"version": 1, "root": {"name": "Ring", "components": [
      {"type": "SpriteRenderer"}, {"type": "SpriteAttackRange")" + fields + "}]}}");
    return *engine().Instantiate(name)->GetComponent<SpriteAttackRange>();
  }
  static float Fraction(SpriteAttackRange& ring) {
    return ring.Object().GetComponent<SpriteRenderer>()->GetFloat("_RoundWidth");
  }
};

TEST_F(SpriteAttackRangeTest, TheRingKeepsItsThicknessAtEverySize) {
  SpriteAttackRange& ring = Ring("Ring", R"(, "_roundColor": "#ff000080")");
  auto& renderer = *ring.Object().GetComponent<SpriteRenderer>();
  EXPECT_EQ(renderer.material, SpriteMaterial::Ring);
  EXPECT_FLOAT_EQ(Fraction(ring), 1) << "0.5 thick on a diameter of 1 is a full disc";
  struct Case {
    float size, scale, fraction;
  };
  // With a thickness of 0.5, size 4 gives 0.5 / 2 = 0.25, and size 0.5 would give 2 and is capped
  // at 1. Zero and negative sizes get scale 0 and a full disc.
  for (Case c : {Case{2, 2, 0.5f}, Case{0.5f, 0.5f, 1}, Case{4, 4, 0.25f}, Case{0, 0, 1}, Case{-1, 0, 1}}) {
    ring.SetSize(c.size);
    EXPECT_FLOAT_EQ(Fraction(ring), c.fraction) << "size " << c.size;
    EXPECT_EQ(ring.Object().LocalScale(), (Vec2{c.scale, c.scale})) << "size " << c.size;
    EXPECT_FLOAT_EQ(ring.RoundWidth(c.size), c.fraction);
  }
  ring.SetAlpha(0.25f);
  // The new alpha replaces the one in the colour, it does not multiply it.
  EXPECT_EQ(renderer.GetColor("_RoundColor"), (Color{1, 0, 0, 0.25f}));
  ring.SetRoundWidth(3);
  EXPECT_EQ(Fraction(ring), 1);
}

TEST_F(SpriteAttackRangeTest, TheOriginSizeIsTheSpritesDiameterAtScaleOne) {
  SpriteAttackRange& ring = Ring("Wide", R"(, "_width": 0.3, "_originSize": 3)");
  // 0.3 thick on a radius of 1.5 is 0.2; at size 1.5 the radius is 0.75 and the fraction 0.4.
  EXPECT_FLOAT_EQ(Fraction(ring), 0.2f);
  ring.SetSize(1.5f);
  EXPECT_FLOAT_EQ(ring.Object().LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(Fraction(ring), 0.4f);

  SpriteAttackRange& broken = Ring("Broken", R"(, "_originSize": 0)");
  EXPECT_TRUE(Logged("_originSize must be above 0"));
  broken.SetSize(2);
  // An origin size of 0 is treated as 1, which avoids dividing by it.
  EXPECT_EQ(broken.Object().LocalScale(), (Vec2{2, 2}));
}

}  // namespace
}  // namespace sw::test
