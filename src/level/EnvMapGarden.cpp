/*
 * Plants the trees as children of the map, then runs the ordinary build. A missing tree template
 * is logged and costs only the trees; the map is still built.
 */
#include "level/EnvMapGarden.h"

#include "level/EnvMapGardenTree.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/scene/Engine.h"
#include "shell/GResource.h"

namespace sw {

void EnvMapGarden::Reflect(TypeBuilder<EnvMapGarden>& t) {
  EnvMap::Reflect(t);
  t.Field("_wallTreePrefab", &EnvMapGarden::_wallTreePrefab);
}

void EnvMapGarden::Build() {
  std::shared_ptr<GPrefab> tree = _wallTreePrefab.empty() ? nullptr : GResource::Instance()->Load<GPrefab>(_wallTreePrefab);
  if (!tree) {
    Log::Error("EnvMapGarden " + Object().Name() + ": the tree template \"" + _wallTreePrefab + "\" does not exist");
  } else {
    for (int i = 0; i < kTreeCount; ++i) {
      EnvMapGardenTree* made = tree->Instantiate<EnvMapGardenTree>(&Object());
      if (!made) {
        Log::Error("EnvMapGarden: the template \"" + tree->Path + "\" carries no EnvMapGardenTree");
        // The template is the same on each pass, so the remaining trees are not tried.
        break;
      }
      const bool odd = i % 2 == 1;
      // Tree 0 stands at (4, 20), tree 1 at (-4, 40) and tree 5 at (-4, 120); the odd ones are
      // mirrored.
      made->Object().SetLocalPosition({odd ? -4.f : 4.f, 20.f * static_cast<float>(i) + 20.f});
      made->SetDirection(odd);
    }
  }
  EnvMap::Build();
}

SW_REGISTER_COMPONENT(EnvMapGarden);

}  // namespace sw
