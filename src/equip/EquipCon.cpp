/*
 * Creates the role's equipment pieces, routes game events to them and rebuilds the attributes they
 * contribute to. Init adds the owned pieces and then recomputes once. AddEquip records a piece in
 * two places, the identifier list and the listener list of each factor it names, and RemoveEquip
 * has to clear both. A piece reports a change through its callback, which leads back to
 * DoAttribute.
 */
#include "equip/EquipCon.h"

#include <algorithm>

#include "equip/EquipBase.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "tables/GTableData.h"
#include "userdata/GUserData.h"

namespace sw {

void EquipCon::Reflect(TypeBuilder<EquipCon>& /*t*/) {}

void EquipCon::Init(RoleActor* role) {
  // Set before the pieces are added, since AddEquip hands _role to each one's Init.
  _role = role;
  GUserData* data = GUserData::Running();
  if (data) {
    // A copy: the run's list may grow while pieces initialise.
    const std::vector<GTable::EquipID> owned = data->DBattle().EquipOwn();
    for (GTable::EquipID id : owned) AddEquip(id);
  }
  DoAttribute();
}

EquipBase* EquipCon::AddEquip(GTable::EquipID id) {
  const GTable::Equip& row = GTableData::Instance()->DEquip().Info(id);
  const std::string name = "equipment " + std::to_string(static_cast<int>(id));
  SceneObject* node = GetEngine().Instantiate(row.Prefab, &Object());
  if (!node) {
    Log::Error("EquipCon: " + name + " names the template '" + row.Prefab + "', which is no template");
    return nullptr;
  }
  auto* piece = node->GetComponent<EquipBase>();
  if (!piece) {
    Log::Error("EquipCon: the template '" + row.Prefab + "' of " + name + " has no EquipBase on its root");
    // The node is already in the scene, so it has to be destroyed or a useless copy would remain
    // there.
    GetEngine().Destroy(node);
    return nullptr;
  }
  piece->Init(_role);
  piece->TraceAct("ready");
  // Hooked up after Init, so a change a piece reports while initialising triggers no recompute.
  piece->ActionAttributeChange = [this](EquipBase* equip) { AttributeChange(equip); };

  // The key is the identifier the piece itself reports, not the argument, and RemoveEquip compares
  // against the same ID().
  const GTable::EquipID key = piece->ID();
  auto it = std::find_if(_dic_equips.begin(), _dic_equips.end(), [key](const auto& e) { return e.first == key; });
  if (it != _dic_equips.end()) {
    it->second = piece;
  } else {
    _dic_equips.emplace_back(key, piece);
  }

  for (GTable::EquipFactor factor : piece->Factors()) _dic_factors[factor].push_back(piece);
  return piece;
}

bool EquipCon::RemoveEquip(GTable::EquipID id) {
  auto it = std::find_if(_dic_equips.begin(), _dic_equips.end(), [id](const auto& e) { return e.first == id; });
  if (it == _dic_equips.end()) return false;
  // A piece may have moved its node to a point of the role: destroy it by its own object.
  std::vector<EquipBase*> gone;
  if (EquipBase* piece = it->second.Get()) gone.push_back(piece);
  _dic_equips.erase(it);
  for (auto f = _dic_factors.begin(); f != _dic_factors.end();) {
    // References whose piece is already gone are dropped as well, whatever identifier they had.
    std::erase_if(f->second, [id, &gone](const Ref<EquipBase>& ref) {
      EquipBase* piece = ref.Get();
      if (piece && piece->ID() != id) return false;
      // A replaced piece of that id goes too.
      if (piece && std::find(gone.begin(), gone.end(), piece) == gone.end()) gone.push_back(piece);
      return true;
    });
    // Erasing returns the next entry, so the walk stays valid while emptied factors disappear from
    // the map.
    f = f->second.empty() ? _dic_factors.erase(f) : std::next(f);
  }
  // Destroyed only after both lists have let go of them, and before the recompute, which therefore
  // no longer sees them.
  for (EquipBase* piece : gone) GetEngine().Destroy(&piece->Object());
  DoAttribute();
  return true;
}

void EquipCon::DoFactor(GTable::EquipFactor factor, const EquipFactorValue& value) {
  auto it = _dic_factors.find(factor);
  if (it == _dic_factors.end()) return;
  // By index: a listener may add a piece, which appends to this very list.
  for (size_t i = 0; i < it->second.size(); ++i) {
    if (EquipBase* piece = it->second[i].Get()) piece->DoFactor(factor, value);
  }
}

bool EquipCon::IsHasEquipFactor(GTable::EquipFactor factor) const {
  auto it = _dic_factors.find(factor);
  if (it == _dic_factors.end()) return false;
  // A listener list may still hold references to destroyed pieces; those don't count.
  return std::any_of(it->second.begin(), it->second.end(), [](const Ref<EquipBase>& p) { return p.Get() != nullptr; });
}

void EquipCon::AttributeChange(EquipBase* /*equip*/) { DoAttribute(); }

void EquipCon::DoAttribute() {
  // Clearing first keeps contributions from the previous pass, including those of pieces now
  // inactive or removed, out of the new totals.
  if (GUserData* data = GUserData::Running()) data->DBattle().AttributeClear();
  for (size_t i = 0; i < _dic_equips.size(); ++i) {
    if (EquipBase* piece = _dic_equips[i].second.Get()) piece->CalculateAttribute();
  }
}

EquipBase* EquipCon::Equip(GTable::EquipID id) const {
  for (const auto& [key, piece] : _dic_equips) {
    if (key == id) return piece.Get();
  }
  return nullptr;
}

std::vector<GTable::EquipID> EquipCon::EquipIds() const {
  std::vector<GTable::EquipID> ids;
  ids.reserve(_dic_equips.size());
  for (const auto& entry : _dic_equips) ids.push_back(entry.first);
  return ids;
}

SW_REGISTER_COMPONENT(EquipCon);

}  // namespace sw
