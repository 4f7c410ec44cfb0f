#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace plat {

/// Flags of a message box, combined with "|": one button set, one icon, one
/// default button, and modifiers. The values are those the stations' message
/// boxes always took, so that a number sent by a web service (262179 =
/// TopMost | IconQuestion | YesNoCancel) means the same box here.
namespace mb {
inline constexpr int Ok = 0x0;
inline constexpr int OkCancel = 0x1;
inline constexpr int AbortRetryIgnore = 0x2;
inline constexpr int YesNoCancel = 0x3;
inline constexpr int YesNo = 0x4;
inline constexpr int RetryCancel = 0x5;
inline constexpr int CancelTryContinue = 0x6;
inline constexpr int ButtonsMask = 0xF;

inline constexpr int IconError = 0x10;
inline constexpr int IconQuestion = 0x20;
inline constexpr int IconWarning = 0x30;
inline constexpr int IconInformation = 0x40;
inline constexpr int IconMask = 0xF0;

inline constexpr int DefaultButton1 = 0x000;
inline constexpr int DefaultButton2 = 0x100;
inline constexpr int DefaultButton3 = 0x200;
inline constexpr int DefaultButtonMask = 0xF00;

/// Above every other window.
inline constexpr int TopMost = 0x40000;
} // namespace mb

/// The button that closed a message box (numbered as the stations' boxes number them).
enum class DialogResult
{
  None = 0, ///< closed without a button
  Ok = 1,
  Cancel = 2,
  Abort = 3,
  Retry = 4,
  Ignore = 5,
  Yes = 6,
  No = 7,
  TryAgain = 10,
  Continue = 11,
};

/// "Ok", "Cancel", ... for log lines.
const char* dialogResultName(DialogResult result) noexcept;

/// The answer of a box that nobody can see: the refusing button of its button set
/// (Cancel when there is one, else No, Abort for Abort/Retry/Ignore), Ok for a box
/// with a single OK button.
DialogResult unattendedAnswer(int flags) noexcept;

/// Message, confirmation and input boxes. The configurator shows windows; the
/// service never waits for one (ServiceDialogs). May be called from any thread;
/// an implementation with windows brings the call to its own thread.
class Dialogs
{
public:
  virtual ~Dialogs() = default;

  /// Shows `text` under `caption`; `flags` (plat::mb) choose the buttons, the icon and
  /// the default button. Returns the button that closed the box.
  virtual DialogResult messageBox(std::string_view text, std::string_view caption, int flags) = 0;

  /// Asks for a text: `value` is shown and, when the user confirms, replaced by what
  /// was entered (true). Cancelled: false, `value` unchanged.
  virtual bool inputBox(std::string_view caption, std::string_view prompt, std::string& value) = 0;

  /// Shows or hides the busy cursor while a request runs. Called from the thread
  /// that sends; an implementation changes the cursor only on its own thread.
  virtual void busyCursor(bool busy);
};

/// The dialogs of a background service: nothing is shown and nothing waits. Every
/// box and question is written through the log hook with the answer given
/// (unattendedAnswer); an input box keeps its default value.
class ServiceDialogs final : public Dialogs
{
public:
  using LogHook = std::function<void(const std::string& line)>;

  DialogResult messageBox(std::string_view text, std::string_view caption, int flags) override;
  bool inputBox(std::string_view caption, std::string_view prompt, std::string& value) override;

  /// Where the lines go; until set (or with an empty hook), to standard error, which
  /// the service manager's journal keeps. The service installs its log writer here.
  void setLogHook(LogHook hook);

private:
  void log(const std::string& line);

  std::mutex m_mutex;
  LogHook m_hook;
};

/// The process's dialogs: the ServiceDialogs, unless setDialogs() installed others.
Dialogs& dialogs();

/// Installs the process's dialogs (the configurator's windows, a test's fake);
/// nullptr goes back to the ServiceDialogs. The object must outlive its use.
void setDialogs(Dialogs* dialogs);

/// The process's ServiceDialogs (to install its log hook).
ServiceDialogs& serviceDialogs();

} // namespace plat
