/*
 * Gathers errors from the log into m_log and shows them in a window made of UI objects that
 * OnStart builds. Messages from other threads wait in _pending, under a mutex, until OnUpdate
 * moves them over, so m_log and the UI are changed on the main thread. A new entry only sets
 * _dirty; Refresh() then places the window and rebuilds its text. The window's position is kept in
 * _rect_window, with y counted downwards from the top, and PlaceWindow() carries it over to the
 * UI.
 */
#include "shell/ZKBugLog.h"

#include <malloc.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiPointerReceiver.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

SW_REGISTER_COMPONENT(ZKBugLog);

// Drags the console window by its title bar.
class BugLogTitleDrag : public sw::UiPointerReceiver {
 public:
  ZKBugLog* owner = nullptr;
  unsigned PointerKinds() const override { return kPress | kDrag; }
  void OnDrag(const sw::UiPointer& p) override {
    if (!owner) return;
    // The move goes into _rect_window because PlaceWindow() sets the position from there; a change
    // made to the UI object alone would be lost at the next refresh.
    owner->_rect_window.x += p.delta.x;
    owner->_rect_window.y += p.delta.y;
    owner->PlaceWindow();
  }
};

namespace {

const sw::Color kWindowColor{0.08f, 0.08f, 0.12f, 0.88f};
const sw::Color kTitleColor{0.22f, 0.24f, 0.36f, 1};
const sw::Color kButtonColor{0.3f, 0.33f, 0.5f, 1};

sw::UiRect& Box(const std::string& name, sw::SceneObject& parent, sw::Vec2 anchorMin, sw::Vec2 anchorMax,
                sw::Vec2 pivot, sw::Vec2 position, sw::Vec2 size) {
  sw::UiRect& r = sw::UiRect::Create(name, &parent);
  r.SetAnchors(anchorMin, anchorMax);
  r.SetPivot(pivot);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(position);
  return r;
}

sw::UiText& Label(sw::SceneObject& parent, const std::string& text, const ZKBugLog::Style& style,
                  sw::TextAlign align = sw::TextAlign::Center) {
  // Anchors from 0 to 1 with no extra size make the label fill its parent.
  sw::UiRect& r = Box("Text", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& label = r.Object().AddComponent<sw::UiText>();
  label.text = text;
  label.fontSize = style.fontSize;
  label.color = style.color;
  label.align = align;
  label.verticalAlign = sw::TextVerticalAlign::Middle;
  // Log messages are shown as they are, so markup characters in them stay visible.
  label.richText = false;
  // Keeps the label from taking pointer input meant for the button or title bar under it.
  label.raycastTarget = false;
  return label;
}

}  // namespace

void ZKBugLog::OnStart() {
  // Must come before the sink is added: OnLogCallback compares against this id, and a main-thread
  // message would otherwise be queued as foreign.
  _mainThread = std::this_thread::get_id();
  _sink = sw::Log::AddSink([this](sw::LogLevel level, std::string_view text) {
    // Every level other than Fault and Error becomes Log, which OnLogCallback drops.
    const LogType type = level == sw::LogLevel::Fault   ? LogType::Exception
                         : level == sw::LogLevel::Error ? LogType::Error
                                                        : LogType::Log;
    OnLogCallback(std::string(text), "", type);
  });
  const sw::Vec2 screen = sw::Canvas::ScreenSize();
  // A screen 1920 high gives a scale of 1.92, a font size of 46 (46.08 cut to a whole number) and
  // a frame rate box of 288 by 57.6.
  _uiSize = screen.y / 1000.0f;
  _fontSize = static_cast<int>(24 * _uiSize);
  _windowStyle = {_fontSize, sw::Color::White()};
  _logStyle = {_fontSize, sw::Color::White()};
  _log_rect = {screen.x - 150 * _uiSize, 0, 150 * _uiSize, 30 * _uiSize};
  _rect_window = {0, 0, screen.x, screen.y / 2};
  _lastCalculateTime = std::chrono::steady_clock::now();
  BuildWindow();
  Refresh();
}

void ZKBugLog::OnSingletonDestroy() {
  // The sink captures this object, so it has to be gone before the object is; zero marks that none
  // is registered.
  if (_sink) sw::Log::RemoveSink(_sink);
  _sink = 0;
}

void ZKBugLog::BuildWindow() {
  sw::UiRect& root = sw::UiRect::Create("BugLogCanvas", &Object());
  auto& canvas = root.Object().AddComponent<sw::Canvas>();
  canvas.sortingOrder = 32000;  // over every game canvas

  const float u = _uiSize;
  sw::UiRect& fps = Box("Fps", root.Object(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {_log_rect.width, _log_rect.height});
  fps.Object().AddComponent<sw::UiImage>().color = kTitleColor;
  fps.Object().AddComponent<sw::UiButton>().onClick.AddListener([this] { Show(); });
  _fpsText = &Label(fps.Object(), "", _logStyle);
  _fpsBox = &fps;

  sw::UiRect& window = Box("Window", root.Object(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {_rect_window.width, _rect_window.height});
  window.Object().AddComponent<sw::UiImage>().color = kWindowColor;
  _window = &window;

  const float titleHeight = 44 * u;
  sw::UiRect& title = Box("Title", window.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, titleHeight});
  title.Object().AddComponent<sw::UiImage>().color = kTitleColor;
  title.Object().AddComponent<BugLogTitleDrag>().owner = this;
  Label(title.Object(), "BugLog", _windowStyle);
  _title = &title;

  const sw::Vec2 buttonSize{160 * u, 44 * u};
  // Offsets from the top edge are negative because anchored y grows upwards. At a scale of 1.92
  // the buttons start at -99.84 and the list at -199.68.
  const float buttonTop = -titleHeight - 8 * u;
  auto button = [&](const char* name, float x, auto onClick) -> sw::UiButton& {
    sw::UiRect& r = Box(name, window.Object(), {0, 1}, {0, 1}, {0, 1}, {x, buttonTop}, buttonSize);
    r.Object().AddComponent<sw::UiImage>().color = kButtonColor;
    auto& b = r.Object().AddComponent<sw::UiButton>();
    b.onClick.AddListener(onClick);
    Label(r.Object(), name, _windowStyle);
    return b;
  };
  _clear = &button("Clear", 8 * u, [this] { Clear(); });
  _close = &button("Close", 16 * u + buttonSize.x, [this] { Close(); });

  const float listTop = buttonTop - buttonSize.y - 8 * u;
  // The list stretches with the window, so its size is given as a difference: 16 units less in
  // width leaves 8 on each side, and the height loses the space above plus 8 below. A window 960
  // high at scale 1.92 leaves 744.96.
  sw::UiRect& list = Box("List", window.Object(), {0, 0}, {1, 1}, {0.5f, 1}, {0, listTop}, {-16 * u, listTop - 8 * u});
  list.Object().AddComponent<sw::UiPointerCatcher>();
  list.Object().AddComponent<sw::UiMask>();
  auto& scroll = list.Object().AddComponent<sw::UiScrollView>();
  scroll.horizontal = false;
  // Pinned to the top with no height of its own; ConsoleWindow() sets the height from the text.
  sw::UiRect& content = Box("Content", list.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  scroll.content = &content;
  auto& text = Label(content.Object(), "", _logStyle, sw::TextAlign::Left);
  text.verticalAlign = sw::TextVerticalAlign::Top;
  _content = &content;
  _text = &text;
  _scroll = &scroll;
  // Also hides the window at the start, unless an error has already made it visible.
  PlaceWindow();
}

void ZKBugLog::PlaceWindow() {
  if (sw::UiRect* w = _window.Get()) {
    w->SetAnchoredPosition({_rect_window.x, -_rect_window.y});
    w->Object().SetActive(_is_visible);
  }
}

void ZKBugLog::ConsoleWindow(int /*_windowID*/) {
  std::string all;
  for (const std::string& entry : m_log) all += entry + "\n";
  if (sw::UiText* text = _text.Get()) {
    text->text = all;
    // Measured after the new text is set, so the scrollable height matches what is shown.
    if (sw::UiRect* content = _content.Get()) content->SetHeight(text->PreferredHeight());
  }
  if (sw::UiScrollView* scroll = _scroll.Get()) _scroll_position = scroll->NormalizedPosition();
}

void ZKBugLog::Refresh() {
  PlaceWindow();
  // A hidden window keeps its old text; Show() refreshes after making it visible, which brings the
  // text up to date.
  if (_is_visible) ConsoleWindow(0);
  _dirty = false;
}

void ZKBugLog::OnUpdate(float dt) {
  std::vector<std::pair<std::string, LogType>> pending;
  {
    std::lock_guard lock(_pendingMutex);
    // Swapping the queue out keeps the lock short, so logging threads do not wait while the
    // entries are processed.
    pending.swap(_pending);
  }
  // Any stack trace was already joined to the text when it was queued, so an empty one is passed
  // here.
  for (auto& [text, type] : pending) OnLogCallback(text, "", type);

  auto now = std::chrono::steady_clock::now();
  // The rate comes from the latest frame alone, at most twice per second of real time. A dt of
  // 0.017 shows "59 fps"; a dt of zero is skipped to avoid dividing by it.
  if (now - _lastCalculateTime >= std::chrono::milliseconds(500) && dt > 0) {
    _lastCalculateTime = now;
    _fps = 1.0f / dt;
    if (sw::UiText* t = _fpsText.Get()) t->text = std::to_string(static_cast<int>(_fps + 0.5f)) + " fps";
  }
  if (_dirty) Refresh();
}

void ZKBugLog::OnLogCallback(const std::string& condition, const std::string& stackTrace, LogType type) {
  if (type != LogType::Error && type != LogType::Exception) return;
  if (std::this_thread::get_id() != _mainThread) {
    std::lock_guard lock(_pendingMutex);
    _pending.emplace_back(condition + (stackTrace.empty() ? "" : "\n" + stackTrace), type);
    return;
  }
  // With an empty stack trace the entry still ends in a line break, which leaves a blank line
  // before the next one in the window.
  m_log.push_back(condition + "\n" + stackTrace);
  _is_visible = true;
  // The text is not rebuilt here, so a burst of errors within one frame costs a single rebuild in
  // OnUpdate.
  _dirty = true;
}

void ZKBugLog::LogMemory(const std::string& _key) {
  struct mallinfo2 info = mallinfo2();
  // Adds the bytes in use from the heap to those in separately mapped blocks, which mallinfo2
  // counts apart. The division below rounds down, so 10.9 MiB is logged as 10.
  size_t bytes = info.uordblks + info.hblkhd;
  sw::Log::Info("总内存::" + _key + "||||" + std::to_string(bytes / (1024 * 1024)));
}

const std::string& ZKBugLog::TestError() const { return m_log.at(100); }

void ZKBugLog::Clear() {
  // Only the entries go; the window stays open or closed as it was.
  m_log.clear();
  _dirty = true;
  Refresh();
}

void ZKBugLog::Show() {
  _is_visible = true;
  Refresh();
}

void ZKBugLog::Close() {
  _is_visible = false;
  Refresh();
}

sw::UiButton* ZKBugLog::ClearButton() const { return _clear.Get(); }
sw::UiButton* ZKBugLog::CloseButton() const { return _close.Get(); }
sw::UiRect* ZKBugLog::TitleBar() const { return _title.Get(); }
