#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Routine.h"

namespace sw {
class ClipPlayer;
class RoleWeapon;
}  // namespace sw
class ActionSpriteFlash;

namespace sw::gallery {

// The role models and the weapons of the tables side by side, built from their rows' templates
// as the role builds them: the models in a row from `roleOrigin`, playing their normal clip, the
// weapons spinning below in rows of `weaponColumns` from `weaponOrigin`, each round a small hub;
// weapons of even id show their enhanced look. Every `step` seconds one of them shows off in turn:
// a role plays its hit clip and then blinks as the hit guard does for `blinkTime` (every second
// round it plays its death clip instead, standing up again `reviveAfter` seconds after it falls),
// then a weapon is flung, from alternate sides.
class GalleryRoleShow : public Component {
 public:
  Vec2 roleOrigin{-3.9f, 6.9f};
  float roleSpacing = 2.6f;
  Vec2 weaponOrigin{-2.7f, 2.9f};
  Vec2 weaponSpacing{5.4f, -4.5f};
  int weaponColumns = 2;
  float step = 1;
  float reviveAfter = 1.6f;
  float blinkTime = 1.2f;

  static void Reflect(TypeBuilder<GalleryRoleShow>& t);

  bool IsBuilt() const { return built_; }
  int ModelCount() const { return static_cast<int>(models_.size()); }
  int WeaponCount() const { return static_cast<int>(weapons_.size()); }

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  enum class Pose { Standing, Hit, Blinking, Down };
  struct Model {
    Ref<ClipPlayer> clips;
    Ref<::ActionSpriteFlash> blink;
    Pose pose = Pose::Standing;
    float until = 0;  // show clock second the blink ends or the fallen role stands up
  };
  struct Weapon {
    Ref<RoleWeapon> weapon;
    bool fromLeft = false;
  };
  Routine Build();
  void ShowOff(int turn);

  std::vector<Model> models_;
  std::vector<Weapon> weapons_;
  bool built_ = false;
  float clock_ = 0;
  float nextTurn_ = 0;
  int turn_ = 0;
};

}  // namespace sw::gallery
