#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Resources.h"
#include "shell/ZKSingletonMono.h"
#include "tables/GTableAttribute.h"
#include "tables/GTableAudio.h"
#include "tables/GTableBead.h"
#include "tables/GTableBullet.h"
#include "tables/GTableDrop.h"
#include "tables/GTableEffect.h"
#include "tables/GTableEquip.h"
#include "tables/GTableLanguage.h"
#include "tables/GTableLevel.h"
#include "tables/GTableMonster.h"
#include "tables/GTableObstacle.h"
#include "tables/GTablePet.h"
#include "tables/GTableRole.h"
#include "tables/GTableRoleWeapon.h"
#include "tables/GTableSkillParam.h"
#include "tables/GTableUnlock.h"

// The table store: decodes the sixteen resources of "Table" once, synchronously, while it is
// created, and hands each table its JSON. A missing resource, a text that does not decode or
// JSON that does not parse is a broken package: IsInit stays false, the reason is logged as one
// line and kept in LoadFailure(), and the run is asked to stop.
class GTableData : public sw::ZKSingletonMono<GTableData> {
 public:
  // Out of line: the sixteen tables are built and torn down in one place, not in every caller
  // of Instance().
  GTableData();
  ~GTableData() override;

  std::string AES_KEY;
  std::string AES_IV;

  bool IsInit() const { return _isInit; }

  const GTable::GTableAttribute& DAttribute() const { return _attribute; }
  const GTable::GTableAudio& DAudio() const { return _audio; }
  const GTable::GTableLanguage& DLanguage() const { return _language; }
  const GTable::GTableRole& DRole() const { return _role; }
  const GTable::GTableRoleWeapon& DRoleWeapon() const { return _roleWeapon; }
  const GTable::GTableObstacle& DObstacle() const { return _obstacle; }
  const GTable::GTableMonster& DMonster() const { return _monster; }
  const GTable::GTableEffect& DEffect() const { return _effect; }
  const GTable::GTableDrop& DDrop() const { return _drop; }
  const GTable::GTableSkillParam& DSkillParam() const { return _skillParam; }
  const GTable::GTableBullet& DBullet() const { return _bullet; }
  const GTable::GTableLevel& DLevel() const { return _level; }
  const GTable::GTableEquip& DEquip() const { return _equip; }
  const GTable::GTableUnlock& DUnlock() const { return _unlock; }
  const GTable::GTableBead& DBead() const { return _bead; }
  const GTable::GTablePet& DPet() const { return _pet; }

  // The tables in registration order.
  const std::vector<GTable::GTableBase*>& TableUnits() const { return _table_units; }

  // The envelope decoding under the table key pair; throws GCodecError.
  std::string DecryptTable(std::string_view _data) const;

  // Fills every table from these resources (a later one of a name replaces an earlier one).
  // Returns false with the reason in `failure` ("Monster: does not decode: ...").
  bool LoadTables(const std::vector<sw::Resources::TextResource>& resources, std::string& failure);

  // Why the last table load of this engine failed; empty when none did.
  static const std::string& LoadFailure() { return _loadFailure; }

 protected:
  void OnCreate() override;

 private:
  bool _isInit = false;
  GTable::GTableAttribute _attribute;
  GTable::GTableAudio _audio;
  GTable::GTableLanguage _language;
  GTable::GTableRole _role;
  GTable::GTableRoleWeapon _roleWeapon;
  GTable::GTableObstacle _obstacle;
  GTable::GTableMonster _monster;
  GTable::GTableEffect _effect;
  GTable::GTableDrop _drop;
  GTable::GTableSkillParam _skillParam;
  GTable::GTableBullet _bullet;
  GTable::GTableLevel _level;
  GTable::GTableEquip _equip;
  GTable::GTableUnlock _unlock;
  GTable::GTableBead _bead;
  GTable::GTablePet _pet;
  std::vector<GTable::GTableBase*> _table_units{&_attribute, &_audio,    &_language, &_role,  &_roleWeapon, &_obstacle,
                                                &_monster,   &_effect,   &_drop,     &_skillParam, &_bullet, &_level,
                                                &_equip,     &_unlock,   &_bead,     &_pet};

  static inline std::string _loadFailure;
};
