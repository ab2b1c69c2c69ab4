/*
 * Takes the frame's key events off the input queue into `keys_`, so other systems can still read
 * them there after the queue is drained. The load state is asked again for each back press, not
 * once per frame.
 */
#include "ui/UIBackKey.h"

#include "platform/scene/Engine.h"
#include "shell/GSceneManager.h"
#include "ui/UIManager.h"

void UIBackKey::BeginFrame() {
  keys_.clear();
  sw::InputQueue& input = sw::Engine::Get().Input();
  if (input.Empty()) return;
  keys_ = input.TakeKeys();
  for (const sw::KeyEvent& key : keys_) {
    if (!key.down || !IsBackKey(key.name)) continue;
    sw::GSceneManager* scenes = sw::GSceneManager::Instance();
    if (scenes && scenes->IsInLoad()) continue;
    if (UIManager* manager = UIManager::Instance()) manager->OnBackKey();
  }
}

const std::vector<sw::KeyEvent>& UIBackKey::Keys(const sw::Engine& engine) {
  // A static empty list, so the reference returned without a router stays valid after the call.
  static const std::vector<sw::KeyEvent> kNone;
  const UIBackKey* router = engine.GetSystem<UIBackKey>();
  return router ? router->FrameKeys() : kNone;
}
