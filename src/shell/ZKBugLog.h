#pragma once
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"
#include "shell/ZKSingletonMono.h"

namespace sw {
class UiButton;
class UiScrollView;
class UiText;
}  // namespace sw

// The on-screen error console for testing: every error (and every exception reported to it)
// opens a window titled "BugLog" over the upper half of the screen, listing the messages with
// "Clear" and "Close" buttons; the window can be dragged by its title. A small box at the top
// right shows the frame rate and opens the window. It exists only where a scene places it.
//
// Sizes follow the screen the UI is drawn on (the design screen): _uiSize = its height / 1000.
class ZKBugLog : public sw::ZKSingletonMono<ZKBugLog> {
 public:
  enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

  struct Style {
    int fontSize = 24;
    sw::Color color = sw::Color::White();
  };

  // Appends errors and exceptions (condition, a line break, the stack trace) and opens the
  // window; other types are ignored. Safe from any thread: other threads' messages are taken
  // in on the next frame.
  void OnLogCallback(const std::string& condition, const std::string& stackTrace, LogType type);
  // Lays the window's contents out: the buttons and the text of every entry.
  void ConsoleWindow(int _windowID);
  // Logs "总内存::", the key, "||||" and the allocated memory in whole MiB.
  void LogMemory(const std::string& _key);
  // Reads the 101st entry with a bounds test: throws std::out_of_range with fewer entries.
  const std::string& TestError() const;

  void Clear();
  void Show();
  void Close();

  const std::vector<std::string>& Entries() const { return m_log; }
  bool IsVisible() const { return _is_visible; }
  sw::UiArea WindowRect() const { return _rect_window; }  // design pixels, x, y = top-left
  sw::UiArea LogRect() const { return _log_rect; }
  float UiSize() const { return _uiSize; }
  int FontSize() const { return _fontSize; }
  float Fps() const { return _fps; }
  sw::UiButton* ClearButton() const;
  sw::UiButton* CloseButton() const;
  sw::UiRect* TitleBar() const;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnSingletonDestroy() override;

 private:
  friend class BugLogTitleDrag;
  void BuildWindow();
  void Refresh();
  void PlaceWindow();

  std::vector<std::string> m_log;
  bool _is_visible = false;
  sw::UiArea _rect_window;
  Style _windowStyle;
  Style _logStyle;
  float _uiSize = 1;
  int _fontSize = 24;
  sw::Vec2 _scroll_position;
  std::chrono::steady_clock::time_point _lastCalculateTime{};
  float _fps = 0;
  sw::UiArea _log_rect;

  int _sink = 0;
  std::thread::id _mainThread;
  std::mutex _pendingMutex;
  std::vector<std::pair<std::string, LogType>> _pending;
  bool _dirty = true;
  sw::Ref<sw::UiRect> _window, _title, _content, _fpsBox;
  sw::Ref<sw::UiText> _text, _fpsText;
  sw::Ref<sw::UiButton> _clear, _close;
  sw::Ref<sw::UiScrollView> _scroll;
};
