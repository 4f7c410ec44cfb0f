#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace plat {

/// The process-wide format settings: what the program renders "with the
/// process settings" (numbers shown to people, dates in messages, the time
/// separator of log lines). Defaults are those of the stations' locale
/// (Brazilian Portuguese). SQL text never uses these: its numbers always take
/// ".". Safe to read and change from any thread; a change is seen by every
/// later read.
class FormatSettings
{
public:
  /// A consistent copy of every setting.
  struct Values
  {
    char decimalSeparator = ',';
    char thousandSeparator = '.';
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string shortDateFormat = "dd/mm/yyyy";
    std::string longDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::string shortTimeFormat = "hh:nn";
    std::string longTimeFormat = "hh:nn:ss";
  };

  FormatSettings() { set(Values{}); }
  FormatSettings(const FormatSettings&) = delete;
  FormatSettings& operator=(const FormatSettings&) = delete;

  Values get() const;
  void set(const Values& values);

  char decimalSeparator() const { return m_decimalSeparator.load(std::memory_order_relaxed); }
  char thousandSeparator() const { return m_thousandSeparator.load(std::memory_order_relaxed); }
  char dateSeparator() const { return m_dateSeparator.load(std::memory_order_relaxed); }
  char timeSeparator() const { return m_timeSeparator.load(std::memory_order_relaxed); }
  std::string shortDateFormat() const;
  std::string longTimeFormat() const;

  void setDecimalSeparator(char c);
  void setThousandSeparator(char c);
  void setDateSeparator(char c);
  void setTimeSeparator(char c);
  void setShortDateFormat(std::string format);
  void setLongTimeFormat(std::string format);

private:
  mutable std::mutex m_mutex; // guards the texts and whole-set reads and writes
  std::atomic<char> m_decimalSeparator{ ',' };
  std::atomic<char> m_thousandSeparator{ '.' };
  std::atomic<char> m_dateSeparator{ '/' };
  std::atomic<char> m_timeSeparator{ ':' };
  std::string m_shortDateFormat;
  std::string m_longDateFormat;
  std::string m_shortTimeFormat;
  std::string m_longTimeFormat;
};

/// The one object of the process.
FormatSettings& formatSettings();

} // namespace plat
