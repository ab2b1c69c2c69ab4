#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace sw {
class UIImageAdjust;
struct GPictureSprite;
}  // namespace sw

// An icon fetched by URL (an http, https or file address) and shown through the self-sizing image
// on the same object. A failed fetch leaves the icon as it was; of several fetches under way only
// the latest asked for is shown.
class UINetIcon : public sw::Component {
 public:
  // The self-sizing image on this object (null when it has none).
  sw::UIImageAdjust* Icon() const;
  // Nothing for an empty URL.
  void SetIcon(std::string_view url);
  const std::string& Url() const { return _url; }

 private:
  void Show(const std::string& url, const std::shared_ptr<sw::GPictureSprite>& picture);

  std::string _url;
};
