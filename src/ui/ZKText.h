#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "shell/ZKString.h"

namespace sw {
class UiText;
class ZKEventArg;
}  // namespace sw

// The game's label over the rich-text label on the same object. With a language key it shows
// that key's text in the player's language: at once when the player data is ready, otherwise as
// soon as it is, and again whenever the language changes. A plain SetText drops the key.
class ZKText : public sw::Component {
 public:
  // Shown when the label is first enabled (nothing when empty).
  std::string _languageKey;

  static void Reflect(sw::TypeBuilder<ZKText>& t);

  // The label on this object (null when it has none).
  sw::UiText* Text() const;

  void SetText(std::string_view text);
  template <class... A>
  void SetText(std::string_view format, const A&... args) {
    SetText(ZKString::Format(format, args...));
  }
  // The key's text in the player's language, formatted with the arguments; kept, so a language
  // change or late player data shows it again.
  void SetTextLanguage(std::string_view key) { SetTextLanguageList(key, {}); }
  template <class... A>
  void SetTextLanguage(std::string_view key, const A&... args) {
    SetTextLanguageList(key, {ZKString::Arg(args)...});
  }
  void SetTextLanguageList(std::string_view key, std::vector<ZKString::Arg> args);

  void SetColor(sw::Color c);
  void SetFontSize(int size);
  void ForceMeshUpdate();
  float PreferredWidth() const;
  float PreferredHeight() const;
  float RenderWidth() const;
  float RenderHeight() const;
  // Shows or hides the label's object.
  void EnabelShow(bool show);

  static std::string ColorAdd(std::string_view text) { return "<color=#63cc5e>" + std::string(text) + "</color>"; }
  static std::string ColorNoEnough(std::string_view text) {
    return "<color=#FF0000>" + std::string(text) + "</color>";
  }

  void OnDataInit(const sw::ZKEventArg& arg);
  void OnLanguageChange(const sw::ZKEventArg& arg);

 protected:
  void OnEnable() override;

 private:
  // Shows the language key now, or once the player data is ready.
  void ShowLanguage();

  std::vector<ZKString::Arg> _languageArgs;
  bool _enabledOnce = false;
  bool _waitingInit = false;
  bool _listeningLanguage = false;
};
