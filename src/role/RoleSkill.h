#pragma once
#include <string>

#include "actor/ActorSkill.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/ObjectRef.h"

namespace GTable {
class GTableFieldVisitor;
}

namespace sw {

class RoleMove2;
class RoleMove4;
class RoleWeapon;

// The role's one skill, bound to the skill button. Init reads the role's row of the role table,
// then its row of the skill parameter table, parses the Param text into the kind's _tData and
// shows the icon ("UI_SKILL_ICON_UPDATE"); UseSkill starts the button's cooldown
// ("UI_SKILL_START_CD") and the effect, twice as strong with the role's exclusive weapon.
// The skills keep no cooldown of their own: the button refuses clicks until it ends.
class RoleSkill : public ActorSkill {
 public:
  // Whether the role's current weapon is `exclusiveWeapon`.
  bool IsExclusive(int exclusiveWeapon) const;

 protected:
  // The role's weapon, or null.
  RoleWeapon* Weapon() const;
  // The role's skill parameter text; the place for errors in `where`.
  std::string ParamText(std::string& where) const;
  void PostIcon(const std::string& icon);
  void PostStartCD(float cd);
  // Parses the role's skill parameters into `data` and shows its icon.
  template <class Data>
  void ReadData(Data& data);
};

// A violent swing: the weapon spins at Speed for Time seconds (twice as long when exclusive).
class RoleSkill1 : public RoleSkill {
 public:
  struct TableData {
    float CD = 0;
    float Speed = 0;
    float Time = 0;
    std::string Icon;
    int ExclusiveWeapon = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };
  const TableData& Data() const { return _tData; }
  void Init() override;
  void UseSkill() override;

 private:
  TableData _tData;
};

// A sprint on _roleMove at Speed for Time seconds (twice as fast when exclusive).
// Template settings: _roleMove (the model's own move component when unset).
class RoleSkill2 : public RoleSkill {
 public:
  using TableData = RoleSkill1::TableData;
  const TableData& Data() const { return _tData; }
  void Init() override;
  void UseSkill() override;
  static void Reflect(TypeBuilder<RoleSkill2>& t);

 private:
  Ref<RoleMove2> _roleMove;
  TableData _tData;
};

// A stab of the weapon at Speed for Time seconds (twice as fast when exclusive).
class RoleSkill3 : public RoleSkill {
 public:
  using TableData = RoleSkill1::TableData;
  const TableData& Data() const { return _tData; }
  void Init() override;
  void UseSkill() override;

 private:
  TableData _tData;
};

// An acceleration on _roleMove by SpeedScale for Time seconds (twice as long when exclusive).
// Template settings: _roleMove (the model's own move component when unset).
class RoleSkill4 : public RoleSkill {
 public:
  struct TableData {
    float CD = 0;
    float SpeedScale = 1;
    float Time = 0;
    std::string Icon;
    int ExclusiveWeapon = 0;
    void Visit(GTable::GTableFieldVisitor& v);
  };
  const TableData& Data() const { return _tData; }
  void Init() override;
  void UseSkill() override;
  static void Reflect(TypeBuilder<RoleSkill4>& t);

 private:
  Ref<RoleMove4> _roleMove;
  TableData _tData;
};

}  // namespace sw
