/*
 * Answers message and input boxes for a process that may have no window. dialogs() hands out the
 * object installed by setDialogs, or the built-in service one while the pointer is null. The
 * service one picks a fixed answer from the flags, writes the question and the answer as one log
 * line and returns without waiting for a user. The installed object is not owned; only the pointer
 * to it is atomic.
 */
#include "platform/Dialogs.h"

#include <atomic>
#include <cstdio>

namespace plat {

namespace {

std::atomic<Dialogs*> g_installed{ nullptr };

} // namespace

const char* dialogResultName(DialogResult result) noexcept
{
  switch (result) {
    case DialogResult::None:
      return "None";
    case DialogResult::Ok:
      return "Ok";
    case DialogResult::Cancel:
      return "Cancel";
    case DialogResult::Abort:
      return "Abort";
    case DialogResult::Retry:
      return "Retry";
    case DialogResult::Ignore:
      return "Ignore";
    case DialogResult::Yes:
      return "Yes";
    case DialogResult::No:
      return "No";
    case DialogResult::TryAgain:
      return "TryAgain";
    case DialogResult::Continue:
      return "Continue";
  }
  return "None";
}

DialogResult unattendedAnswer(int flags) noexcept
{
  // The icon, default button and modifier bits are masked off: 262179 is 0x40023, which leaves 3,
  // YesNoCancel, and so Cancel. A button set not listed also gives Cancel.
  switch (flags & mb::ButtonsMask) {
    case mb::Ok:
      return DialogResult::Ok;
    case mb::AbortRetryIgnore:
      return DialogResult::Abort;
    case mb::YesNo:
      return DialogResult::No;
    case mb::OkCancel:
    case mb::YesNoCancel:
    case mb::RetryCancel:
    case mb::CancelTryContinue:
    default:
      return DialogResult::Cancel;
  }
}

void Dialogs::busyCursor(bool busy)
{
  (void)busy;
}

DialogResult ServiceDialogs::messageBox(std::string_view text, std::string_view caption, int flags)
{
  const DialogResult answer = unattendedAnswer(flags);
  std::string line = "Mensagem sem janela (servico): [";
  line += caption;
  line += "] ";
  line += text;
  line += " - resposta automatica: ";
  line += dialogResultName(answer);
  log(line);
  return answer;
}

bool ServiceDialogs::inputBox(std::string_view caption, std::string_view prompt, std::string& value)
{
  std::string line = "Entrada sem janela (servico): [";
  line += caption;
  line += "] ";
  line += prompt;
  line += " - valor padrao mantido: ";
  line += value;
  log(line);
  return false;
}

void ServiceDialogs::setLogHook(LogHook hook)
{
  std::lock_guard lock(m_mutex);
  m_hook = std::move(hook);
}

void ServiceDialogs::log(const std::string& line)
{
  // The hook is copied under the lock and called without it, so it may itself log or set another
  // hook without a deadlock; a hook just replaced can still get a line.
  LogHook hook;
  {
    std::lock_guard lock(m_mutex);
    hook = m_hook;
  }
  if (hook) {
    hook(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

Dialogs& dialogs()
{
  if (auto* installed = g_installed.load()) {
    return *installed;
  }
  return serviceDialogs();
}

void setDialogs(Dialogs* dialogs)
{
  g_installed.store(dialogs);
}

ServiceDialogs& serviceDialogs()
{
  static ServiceDialogs instance;
  return instance;
}

} // namespace plat
