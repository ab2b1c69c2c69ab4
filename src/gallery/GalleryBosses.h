#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace sw {
class ClipPlayer;
class UiButton;
class UiText;
}  // namespace sw

namespace sw::gallery {

// The bosses gallery's picker. It shows one boss of `bosses` at a time at its position, built
// from the model template the monster table names for it, standing still (its skills, moves and
// actor parts switched off), and plays the clips of every clip player on the model in turn: the
// body's first, then each part's (the hand's warning sign, the final boss's clouds, both clouds
// at once; the hand stands in from the edge it hides behind). Each clip plays on a freshly built model, so that no clip's last pose carries into
// the next; a looping clip holds for at least `loopHold` seconds, any other for its length and
// `endHold` more. `poses` show or hide nodes of the model while one clip plays (the cracked body
// for the weak clip, the shield gone once it breaks). Left and Right (keys, or the `left` and
// `right` buttons) step through the bosses, wrapping; `label` shows the boss's id and `clipLabel`
// the clip's name. A boss whose template is missing is named in one log line as the gallery
// opens and left out of the list.
// Trace ("gallery" lines): {"event": "boss", "id"} on each pick, {"event": "clip", "id", "clip"}
// as each clip starts, {"event": "missing", "id", "template"} for a boss left out.
class GalleryBossPicker : public Component {
 public:
  struct Boss {
    int ID = 0;
    Vec3 Position{};
    std::string Template;  // the model template; the monster table's when empty
  };
  struct Pose {
    std::string Clip;
    std::vector<std::string> Show;  // node paths below the model
    std::vector<std::string> Hide;
  };
  // One turn of the show: a clip of one clip player (the path of its object below the model),
  // played on that player and on every later one with the same clip list.
  struct Turn {
    std::vector<std::string> Players;
    int Index = 0;
    std::string Name;
    float Length = 0;
    bool Loop = false;
  };

  std::vector<Boss> bosses{{5101, {0, 1, 0}, ""}, {5102, {-4.2f, 1, 0}, ""}, {5103, {0, 3, 0}, ""},
                           {5104, {0, 1, 0}, ""}, {5105, {0, 1, 0}, ""}};
  std::vector<Pose> poses;
  float loopHold = 2.4f;
  float endHold = 0.8f;
  Ref<UiButton> left;
  Ref<UiButton> right;
  Ref<UiText> label;      // the boss's id
  Ref<UiText> clipLabel;  // the clip playing

  // The boss shown (0 when none can be).
  int BossID() const;
  // The clip playing on the shown boss ("" for a boss without clips).
  const std::string& ClipName() const;
  // The shown boss's turns, in order.
  const std::vector<Turn>& Turns() const { return turns_; }
  SceneObject* Model() const { return model_.Get(); }
  // Steps `by` bosses along the list (negative: back), wrapping.
  void Step(int by);

  static void Reflect(TypeBuilder<GalleryBossPicker>& t);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  void Show();
  void Build();
  void CollectTurns();
  void PlayTurn();
  void ApplyPose(const std::string& clip);
  void Still(SceneObject& model);

  std::vector<Boss> shown_;  // the bosses whose templates exist
  std::vector<Turn> turns_;
  ObjectRef model_;
  int index_ = 0;
  size_t turn_ = 0;
  float turnLeft_ = 0;
  bool started_ = false;
  bool fresh_ = false;  // the model was just built for the pick and has played nothing yet
};

}  // namespace sw::gallery
