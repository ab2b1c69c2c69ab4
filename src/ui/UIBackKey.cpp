#include "ui/UIBackKey.h"

#include "platform/scene/Engine.h"
#include "shell/GSceneManager.h"
#include "ui/UIManager.h"

void UIBackKey::BeginFrame() {
  sw::InputQueue& input = sw::Engine::Get().Input();
  if (input.Empty()) return;
  for (const sw::KeyEvent& key : input.TakeKeys()) {
    if (!key.down || !IsBackKey(key.name)) continue;
    sw::GSceneManager* scenes = sw::GSceneManager::Instance();
    if (scenes && scenes->IsInLoad()) continue;
    if (UIManager* manager = UIManager::Instance()) manager->OnBackKey();
  }
}
