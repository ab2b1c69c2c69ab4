/*
 * Shows one boss model at a time and plays its clips in turn. OnStart filters the configured
 * bosses into shown_, and Step moves the index and calls Show. Show builds the model, collects its
 * clips as turns and starts the first; OnUpdate counts the turn down and goes on to the next.
 * Turns name their nodes by path and not by pointer, because the model is replaced between clips
 * while the turns stay.
 */
#include "gallery/GalleryBosses.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "actor/ActorBase.h"
#include "actor/ActorMove.h"
#include "actor/ActorRender.h"
#include "actor/ActorSkill.h"
#include "monster/Monster5102Tip.h"
#include "monster/Monster5103Cloud.h"
#include "monster/MonsterFieldReaders.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Trace.h"
#include "platform/render/ClipCache.h"
#include "platform/render/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "tables/GTableData.h"
#include "ui/UIBackKey.h"

namespace sw {

template <>
struct FieldReader<gallery::GalleryBossPicker::Boss> {
  static void Read(const Json& v, gallery::GalleryBossPicker::Boss& out, const FieldContext& ctx) {
    if (!v.is_object() || !v.contains("ID") || !v["ID"].is_number_integer()) {
      ctx.Expected("a boss {\"ID\": monster id, \"Position\": [x, y], \"Template\": optional model template}", v);
    }
    // Cleared first, so an optional field missing from the JSON ends up at its default and not at
    // a value already in out.
    out = {};
    out.ID = v["ID"].get<int>();
    if (v.contains("Position")) FieldReader<Vec3>::Read(v["Position"], out.Position, ctx);
    if (v.contains("Template")) FieldReader<std::string>::Read(v["Template"], out.Template, ctx);
  }
};

template <>
struct FieldReader<gallery::GalleryBossPicker::Pose> {
  static void Read(const Json& v, gallery::GalleryBossPicker::Pose& out, const FieldContext& ctx) {
    if (!v.is_object() || !v.contains("Clip") || !v["Clip"].is_string()) {
      ctx.Expected("a pose {\"Clip\": clip name, \"Show\": [node paths], \"Hide\": [node paths]}", v);
    }
    // As for a boss, a missing Show or Hide leaves an empty list.
    out = {};
    out.Clip = v["Clip"].get<std::string>();
    if (v.contains("Show")) FieldReader<std::vector<std::string>>::Read(v["Show"], out.Show, ctx);
    if (v.contains("Hide")) FieldReader<std::vector<std::string>>::Read(v["Hide"], out.Hide, ctx);
  }
};

}  // namespace sw

namespace sw::gallery {

namespace {
bool IsPickerKey(const KeyEvent& key) { return key.name == "Left" || key.name == "Right"; }

// The path of `o` below `root` ("" for the root itself).
std::string PathBelow(const SceneObject& root, const SceneObject* o) {
  // Built from the node upwards by putting each parent's name in front: an "eye" inside a "head"
  // below the root gives "head/eye".
  std::string path;
  for (; o && o != &root; o = o->Parent()) path = path.empty() ? o->Name() : o->Name() + "/" + path;
  return path;
}

// The reverse of PathBelow, whose empty path stands for the root itself.
SceneObject* NodeBelow(SceneObject& root, const std::string& path) {
  return path.empty() ? &root : root.FindPath(path);
}

// ClipName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoClip;
}  // namespace

void GalleryBossPicker::Reflect(TypeBuilder<GalleryBossPicker>& t) {
  t.Field("bosses", &GalleryBossPicker::bosses)
      .Field("poses", &GalleryBossPicker::poses)
      .Field("loopHold", &GalleryBossPicker::loopHold)
      .Field("endHold", &GalleryBossPicker::endHold)
      .Field("left", &GalleryBossPicker::left)
      .Field("right", &GalleryBossPicker::right)
      .Field("label", &GalleryBossPicker::label)
      .Field("clipLabel", &GalleryBossPicker::clipLabel);
}

// Show takes the 0 given for an empty list as no boss: it writes "-" and leaves out the trace
// line.
int GalleryBossPicker::BossID() const { return shown_.empty() ? 0 : shown_[static_cast<size_t>(index_)].ID; }

const std::string& GalleryBossPicker::ClipName() const {
  return turn_ < turns_.size() ? turns_[turn_].Name : kNoClip;
}

void GalleryBossPicker::Step(int by) {
  if (shown_.empty()) return;
  const int n = static_cast<int>(shown_.size());
  // % keeps the sign of its left side in C++, so a step back needs the second round: index 0, step
  // -1 and 3 bosses give -1, then 2, then 2.
  index_ = ((index_ + by) % n + n) % n;
  if (started_) Show();
}

void GalleryBossPicker::OnStart() {
  if (UiButton* b = left.Get()) b->onClick.AddListener([this] { Step(-1); });
  if (UiButton* b = right.Get()) b->onClick.AddListener([this] { Step(1); });
  // Bosses whose model is not there are named once and left out, so stepping never lands on them.
  const GTableData* tables = GTableData::Instance();
  Trace& trace = GetEngine().GetTrace();
  shown_.clear();
  // Each boss is copied, so a template filled in from the monster table does not alter the
  // configured list. A template set on the boss itself wins over the table.
  for (Boss b : bosses) {
    if (b.Template.empty() && tables && tables->DMonster().Contains(b.ID)) b.Template = tables->DMonster().Info(b.ID).Prefab;
    if (b.Template.empty() || !GetEngine().GetResources().Exists(b.Template)) {
      Log::Warning("GalleryBosses: boss " + std::to_string(b.ID) + " has no model template" +
                   (b.Template.empty() ? std::string(" in the monster table") : " '" + b.Template + "'") + "; skipped");
      if (trace.IsOpen()) trace.Write("gallery", {{"event", "missing"}, {"id", b.ID}, {"template", b.Template}});
      continue;
    }
    shown_.push_back(std::move(b));
  }
  index_ = 0;
  started_ = true;
  Show();
}

void GalleryBossPicker::OnUpdate(float dt) {
  for (const KeyEvent& key : UIBackKey::Keys(GetEngine())) {
    if (key.down && IsPickerKey(key)) Step(key.name == "Left" ? -1 : 1);
  }
  if (turns_.empty()) return;
  turnLeft_ -= dt;
  if (turnLeft_ > 0) return;
  // With a single turn this comes back to 0, so the same clip plays again on a new model.
  turn_ = (turn_ + 1) % turns_.size();
  PlayTurn();
}

void GalleryBossPicker::Show() {
  // Old turns hold paths into the previous model and must go before the new one is read; if the
  // build fails, the list stays empty and OnUpdate has nothing to advance.
  turns_.clear();
  turn_ = 0;
  const int id = BossID();
  if (UiText* l = label.Get()) l->text = id ? std::to_string(id) : "-";
  Trace& trace = GetEngine().GetTrace();
  if (id && trace.IsOpen()) trace.Write("gallery", {{"event", "boss"}, {"id", id}});
  Build();
  // Tells PlayTurn that this model has not played yet, so the first clip uses it instead of
  // building a second one.
  fresh_ = true;
  CollectTurns();
  if (turns_.empty()) {
    if (UiText* c = clipLabel.Get()) c->text = "-";
    return;
  }
  PlayTurn();
}

void GalleryBossPicker::Build() {
  if (SceneObject* old = model_.Get()) {
    // Gone from this frame's picture, freed at its end.
    old->SetActive(false);
    GetEngine().Destroy(old);
  }
  // Emptied before the early returns below, so a failed build leaves no model and not a reference
  // to the one just destroyed.
  model_ = {};
  if (shown_.empty()) return;
  const Boss& b = shown_[static_cast<size_t>(index_)];
  SceneObject* model = nullptr;
  // A template that throws is logged and leaves the picker without a model; the buttons and keys
  // still step on to another boss.
  try {
    model = GetEngine().Instantiate(b.Template);
  } catch (const std::exception& e) {
    Log::Error("GalleryBosses: boss " + std::to_string(b.ID) + "'s template '" + b.Template + "' cannot be built: " + e.what());
  }
  if (!model) return;
  model->SetPosition(b.Position.xy());
  Still(*model);
  model_ = ObjectRef(model);
}

void GalleryBossPicker::Still(SceneObject& model) {
  // The boss only poses: nothing of it thinks, moves or fights.
  for (ActorSkill* c : model.GetComponentsInChildren<ActorSkill>()) c->SetEnabled(false);
  for (ActorMove* c : model.GetComponentsInChildren<ActorMove>()) c->SetEnabled(false);
  for (ActorRender* c : model.GetComponentsInChildren<ActorRender>()) c->SetEnabled(false);
  for (ActorBase* c : model.GetComponentsInChildren<ActorBase>()) c->SetEnabled(false);
}

void GalleryBossPicker::CollectTurns() {
  SceneObject* model = model_.Get();
  if (!model) return;
  std::vector<ClipPlayer*> players = model->GetComponentsInChildren<ClipPlayer>();
  std::vector<bool> taken(players.size(), false);
  for (size_t i = 0; i < players.size(); ++i) {
    if (taken[i]) continue;
    std::vector<std::string> paths{PathBelow(*model, &players[i]->Object())};
    for (size_t j = i + 1; j < players.size(); ++j) {
      // Players with the same clip list are taken as parts of one boss and share their turns. Two
      // players that both list two clips give two turns with two paths each, not four turns.
      if (!taken[j] && players[j]->clips == players[i]->clips) {
        taken[j] = true;
        paths.push_back(PathBelow(*model, &players[j]->Object()));
      }
    }
    // From the list itself: a player on an object made inactive has not loaded its clips yet.
    const std::vector<std::string>& list = players[i]->clips;
    for (size_t c = 0; c < list.size(); ++c) {
      std::shared_ptr<const Clip> clip = GetEngine().Clips().Load(list[c]);
      // A clip that does not load gets no turn. The others keep their place in the full list as
      // index, which is what Play is given later.
      if (!clip) continue;
      turns_.push_back(Turn{paths, static_cast<int>(c), clip->name, clip->length, clip->loop});
    }
  }
}

void GalleryBossPicker::PlayTurn() {
  // This is a reference into turns_, so it must not be used once the list is cleared, as happens
  // below when there is no model.
  const Turn& turn = turns_[turn_];
  // A fresh model for every clip: a death or a burst leaves nodes hidden that later clips never key.
  if (!fresh_) Build();
  fresh_ = false;
  SceneObject* model = model_.Get();
  if (!model) {
    turns_.clear();
    return;
  }
  // The pose comes before the players, so a node that the pose hides is still switched on when its
  // own ClipPlayer has a part in this turn.
  ApplyPose(turn.Name);
  for (const std::string& path : turn.Players) {
    SceneObject* node = NodeBelow(*model, path);
    if (!node) continue;
    // A node with one of these two components is started through it, and its ClipPlayer is not
    // called directly. For the cloud, index 0 plays the show and any other index the boom.
    if (auto* tip = node->GetComponent<Monster5102Tip>()) {
      tip->ShowTip({});
    } else if (auto* cloud = node->GetComponent<Monster5103Cloud>()) {
      cloud->SetShow(true);
      if (turn.Index == 0) {
        cloud->PlayShow();
      } else {
        cloud->PlayBoom();
      }
    } else if (auto* clips = node->GetComponent<ClipPlayer>()) {
      node->SetActive(true);
      clips->Play(turn.Index);
    }
  }
  // A loop stays for at least its whole length: with a loopHold of 2, a loop of 0.8 seconds stays
  // for 2 and one of 3 seconds for 3. Other clips rest on their end, so a length of 1.2 with an
  // endHold of 0.5 gives 1.7.
  turnLeft_ = turn.Loop ? std::max(loopHold, turn.Length) : turn.Length + endHold;
  if (UiText* c = clipLabel.Get()) c->text = turn.Name;
  Trace& trace = GetEngine().GetTrace();
  if (trace.IsOpen()) trace.Write("gallery", {{"event", "clip"}, {"id", BossID()}, {"clip", turn.Name}});
}

void GalleryBossPicker::ApplyPose(const std::string& clip) {
  SceneObject* model = model_.Get();
  if (!model) return;
  // Every pose with this clip name is applied in list order, showing before hiding, so a path
  // found in both lists of a pose ends up hidden. Paths the model does not have are passed over.
  for (const Pose& p : poses) {
    if (p.Clip != clip) continue;
    for (const std::string& path : p.Show) {
      if (SceneObject* n = model->FindPath(path)) n->SetActive(true);
    }
    for (const std::string& path : p.Hide) {
      if (SceneObject* n = model->FindPath(path)) n->SetActive(false);
    }
  }
}

SW_REGISTER_COMPONENT(GalleryBossPicker);

}  // namespace sw::gallery
