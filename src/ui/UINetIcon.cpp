/*
 * Requests a picture by URL and puts it on the neighbouring image when it arrives. SetIcon
 * remembers the address, and Show compares it with the one the answer belongs to, so a late answer
 * to an earlier request is ignored.
 */
#include "ui/UINetIcon.h"

#include "fx/UIImageAdjust.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/GResource.h"

SW_REGISTER_COMPONENT(UINetIcon);

sw::UIImageAdjust* UINetIcon::Icon() const { return Object().GetComponent<sw::UIImageAdjust>(); }

void UINetIcon::SetIcon(std::string_view url) {
  // Returns before _url changes, so a fetch already under way can still show its picture.
  if (url.empty()) return;
  sw::GResource* resources = sw::GResource::Instance();
  if (!resources) return;
  _url = std::string(url);
  // Both answers are dropped once this widget is gone.
  resources->GetURLTexture2D(
      _url, [this, asked = _url](const std::shared_ptr<sw::GPictureSprite>& picture) { Show(asked, picture); },
      [] {}, this);
}

void UINetIcon::Show(const std::string& url, const std::shared_ptr<sw::GPictureSprite>& picture) {
  if (url != _url || !picture) return;
  sw::UIImageAdjust* icon = Icon();
  if (!icon) return;
  // One atlas per picture, kept by the sprite library like the packed one.
  sw::SpriteLibrary& library = GetEngine().Sprites();
  const std::string path = "Picture/" + url;
  // The path is the cache key: a URL shown before reuses its atlas instead of adding another.
  const sw::SpriteAtlas* atlas = library.Loaded(path);
  if (!atlas) atlas = library.AddAtlas(path, sw::SpriteAtlas::FromPicture(path, picture->Surface.get(), picture->Frame));
  const sw::SpriteFrame* frame = atlas ? atlas->Find(picture->Frame.name) : nullptr;
  if (frame) icon->UpdateSprite(sw::Sprite{atlas, frame});
}
