/*
 * Keeps the running beads and folds their attribute values into one combined map. AddBead
 * instantiates a template, hooks the bead's callbacks and starts it; the bead then calls back into
 * EventAttributeChange at its start and end, and into EventBeadEnd when done. GetAttribute reads
 * the result of the last fold, so a bead's values count only once a recomputation has run.
 */
#include "pickup/BeadCon.h"

#include <algorithm>
#include <string>

#include "pickup/BeadBase.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"
#include "userdata/GUserAttribute.h"

namespace sw {

namespace {

// Text for the log, with the name added only when the enum has one: "bead 7", or "bead 7 (Name)".
std::string Describe(GTable::BeadID id) {
  std::string text = "bead " + std::to_string(static_cast<int>(id));
  std::string_view name = EnumName(id);
  if (!name.empty()) text += " (" + std::string(name) + ")";
  return text;
}

// The attribute table's defaults and overlay rules; it holds no state of its own.
const GUserAttribute& Attributes() {
  static const GUserAttribute attributes;
  return attributes;
}

}  // namespace

void BeadCon::Reflect(TypeBuilder<BeadCon>& /*t*/) {}

void BeadCon::Init(RoleActor* role) { _role = role; }

BeadBase* BeadCon::AddBead(GTable::BeadID id) {
  // A bead whose object went without ending (its node destroyed) no longer runs.
  std::erase_if(_dic_beads, [](const auto& entry) { return entry.second.Get() == nullptr; });
  if (BeadBase* running = Bead(id)) {
    running->DoNew();
    return running;
  }
  const GTable::GTableBead& table = GTableData::Instance()->DBead();
  if (!table.Contains(id)) {
    Log::Error("BeadCon: the bead table has no row for " + Describe(id));
    return nullptr;
  }
  const std::string& path = table.Info(id).Prefab;
  SceneObject* node = GetEngine().Instantiate(path, &Object());
  if (!node) {
    Log::Error("BeadCon: " + Describe(id) + " names the template '" + path + "', which is no template");
    return nullptr;
  }
  auto* bead = node->GetComponent<BeadBase>();
  if (!bead) {
    Log::Error("BeadCon: the template '" + path + "' of " + Describe(id) + " has no bead on its root");
    GetEngine().Destroy(node);
    return nullptr;
  }
  // Both callbacks must be set before Init, which reports the new attributes through
  // ActionAttribute.
  bead->ActionAttribute = [this](const std::vector<GTable::AttributeID>& att) { EventAttributeChange(att); };
  bead->ActionEnd = [this](BeadBase* done) { EventBeadEnd(done); };
  // The bead has to be listed before Init runs, since the recomputation that Init triggers walks
  // this list and would otherwise miss it.
  _dic_beads.emplace_back(id, bead);
  bead->Init(_role);
  return bead;
}

void BeadCon::EventAttributeChange(const std::vector<GTable::AttributeID>& att) {
  // Rebuilding from nothing lets an ended bead's share vanish without having to undo its overlay.
  _attributes.clear();
  for (const auto& entry : _dic_beads) {
    const BeadBase* bead = entry.second.Get();
    if (!bead) continue;
    for (const auto& [key, value] : bead->DicAttributes) {
      auto it = _attributes.find(key);
      // The first bead to set a key overlays the table default, and a later one overlays the
      // result so far, so start order can matter to the outcome.
      const float old = it != _attributes.end() ? it->second : Attributes().DefaultValue(key);
      _attributes[key] = Attributes().Overlay(key, old, value);
    }
  }
  if (ActionAttributeUpdate) ActionAttributeUpdate(att);
}

// Only the entry goes here; the combined map stays as it was until DoEnd reports the bead's
// attributes right afterwards.
void BeadCon::EventBeadEnd(BeadBase* bead) {
  if (!bead) return;
  auto it = std::find_if(_dic_beads.begin(), _dic_beads.end(),
                         [bead](const auto& entry) { return entry.second.Get() == bead; });
  if (it != _dic_beads.end()) _dic_beads.erase(it);
}

float BeadCon::GetAttribute(GTable::AttributeID att) const {
  auto it = _attributes.find(att);
  return it != _attributes.end() ? it->second : Attributes().DefaultValue(att);
}

// Stops at the first entry with this id, even one whose bead is gone. AddBead therefore clears
// dead entries first, or an old one would hide its successor.
BeadBase* BeadCon::Bead(GTable::BeadID id) const {
  for (const auto& [key, bead] : _dic_beads) {
    if (key == id) return bead.Get();
  }
  return nullptr;
}

SW_REGISTER_COMPONENT(BeadCon);

}  // namespace sw
