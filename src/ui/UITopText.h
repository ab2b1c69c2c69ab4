#pragma once
#include <string>
#include <vector>

#include "platform/core/ReflectFwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "shell/GEventKey.h"

namespace sw {
class ClipPlayer;
class ZKEventArg;
}  // namespace sw
class ZKText;

// The banner at the top of the screen. Style 1 (a name and a description) shows on
// "TOPTEXT_SHOW" and leaves on "TOPTEXT_HIDE"; style 2 (one line, an unlock reached) shows on
// "TOPTEXT_SHOW_2" and leaves by itself 2 s later, in real time.
class UITopText : public sw::Component {
 public:
  static constexpr float kStyle2Time = 2;

  using Style1Info = sw::UITopTextStyle1Info;

  sw::Ref<sw::ClipPlayer> _animation;
  // Clip names: show style 1, hide style 1, show style 2, hide style 2.
  std::vector<std::string> _anis;
  sw::ObjectRef _node1;
  sw::Ref<ZKText> _textName1;
  sw::Ref<ZKText> _textDescribe1;
  sw::ObjectRef _node2;
  sw::Ref<ZKText> _textDescribe2;

  static void Reflect(sw::TypeBuilder<UITopText>& t);

  void HideStyle2();

 protected:
  void OnEnable() override;

 private:
  void OnShow(const sw::ZKEventArg& arg);
  void OnHide();
  void OnShow2(const sw::ZKEventArg& arg);
  void PlayClip(size_t index);

  bool _enabledOnce = false;
};
