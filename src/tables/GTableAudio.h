/*
 * Maps audio identifiers to clip names; loading and lookup come from GTableRows.
 */
#pragma once
#include <string>
#include <vector>

#include "tables/GTableBase.h"

namespace GTable {

struct Audio {
  AudioID ID = AudioID::None;
  std::string Key;  // clip name in the audio folder
  void Visit(GTableFieldVisitor& v);
};

struct TableAudio {
  std::vector<Audio> Items;
};

class GTableAudio : public GTableRows<Audio, AudioID> {
 public:
  std::string TableKey() const override { return "Audio"; }
  // Throws GTableMissingRow for an unknown id; a later InitData invalidates the reference.
  const std::string& Key(AudioID id) const { return Info(id).Key; }
};

}  // namespace GTable
