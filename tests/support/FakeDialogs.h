#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// Scripted dialogs, installed as the process's dialogs for its lifetime. Boxes
/// take the scripted answers in order and, once these run out, the answer of an
/// unattended box; every box and input is recorded. Thread-safe.
///
///   testsupport::FakeDialogs dialogs;
///   dialogs.answer(plat::DialogResult::Yes);
///   ... code that asks ...
///   EXPECT_EQ(dialogs.boxes().at(0).caption, "Brantix Automação");
class FakeDialogs final : public plat::Dialogs
{
public:
  struct Box
  {
    std::string text;
    std::string caption;
    int flags = 0;
  };
  struct Input
  {
    std::string caption;
    std::string prompt;
    std::string value; ///< the value offered
  };

  FakeDialogs() { plat::setDialogs(this); }
  ~FakeDialogs() override { plat::setDialogs(nullptr); }
  FakeDialogs(const FakeDialogs&) = delete;
  FakeDialogs& operator=(const FakeDialogs&) = delete;

  /// The next message box closes with `result`.
  void answer(plat::DialogResult result)
  {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(result);
  }
  /// The next input box is confirmed with `text`, or cancelled with nullopt.
  void answerInput(std::optional<std::string> text)
  {
    std::lock_guard lock(m_mutex);
    m_inputs.push_back(std::move(text));
  }

  plat::DialogResult messageBox(std::string_view text, std::string_view caption, int flags) override
  {
    std::lock_guard lock(m_mutex);
    m_boxes.push_back({ std::string(text), std::string(caption), flags });
    if (m_answers.empty()) {
      return plat::unattendedAnswer(flags);
    }
    const auto result = m_answers.front();
    m_answers.pop_front();
    return result;
  }

  bool inputBox(std::string_view caption, std::string_view prompt, std::string& value) override
  {
    std::lock_guard lock(m_mutex);
    m_asked.push_back({ std::string(caption), std::string(prompt), value });
    if (m_inputs.empty() || !m_inputs.front()) {
      if (!m_inputs.empty()) {
        m_inputs.pop_front();
      }
      return false;
    }
    value = *m_inputs.front();
    m_inputs.pop_front();
    return true;
  }

  void busyCursor(bool busy) override
  {
    std::lock_guard lock(m_mutex);
    m_cursor.push_back(busy);
  }

  std::vector<Box> boxes() const
  {
    std::lock_guard lock(m_mutex);
    return m_boxes;
  }
  std::vector<Input> inputs() const
  {
    std::lock_guard lock(m_mutex);
    return m_asked;
  }
  /// Every busy-cursor change, in order.
  std::vector<bool> cursorChanges() const
  {
    std::lock_guard lock(m_mutex);
    return m_cursor;
  }

private:
  mutable std::mutex m_mutex;
  std::deque<plat::DialogResult> m_answers;
  std::deque<std::optional<std::string>> m_inputs;
  std::vector<Box> m_boxes;
  std::vector<Input> m_asked;
  std::vector<bool> m_cursor;
};

} // namespace testsupport
