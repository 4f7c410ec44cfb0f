/*
 * Keeps one set of format settings that threads can read and change concurrently. Single
 * separators are atomics read without a lock; the format texts and whole-set copies go through the
 * mutex. Every setter takes that mutex too, so get() cannot return a mix of two states.
 */
#include "platform/FormatSettings.h"

namespace plat {

FormatSettings::Values FormatSettings::get() const
{
  std::lock_guard lock(m_mutex);
  Values v;
  // These getters only load atomics, so calling them with the mutex held is fine. The text getters
  // lock it themselves and would deadlock here, hence the direct member reads below.
  v.decimalSeparator = decimalSeparator();
  v.thousandSeparator = thousandSeparator();
  v.dateSeparator = dateSeparator();
  v.timeSeparator = timeSeparator();
  v.shortDateFormat = m_shortDateFormat;
  v.longDateFormat = m_longDateFormat;
  v.shortTimeFormat = m_shortTimeFormat;
  v.longTimeFormat = m_longTimeFormat;
  return v;
}

void FormatSettings::set(const Values& v)
{
  std::lock_guard lock(m_mutex);
  // A reader of single separators takes no lock and may briefly see the new decimal separator
  // beside the old thousand separator; get() cannot.
  m_decimalSeparator.store(v.decimalSeparator, std::memory_order_relaxed);
  m_thousandSeparator.store(v.thousandSeparator, std::memory_order_relaxed);
  m_dateSeparator.store(v.dateSeparator, std::memory_order_relaxed);
  m_timeSeparator.store(v.timeSeparator, std::memory_order_relaxed);
  m_shortDateFormat = v.shortDateFormat;
  m_longDateFormat = v.longDateFormat;
  m_shortTimeFormat = v.shortTimeFormat;
  m_longTimeFormat = v.longTimeFormat;
}

std::string FormatSettings::shortDateFormat() const
{
  std::lock_guard lock(m_mutex);
  return m_shortDateFormat;
}

std::string FormatSettings::longTimeFormat() const
{
  std::lock_guard lock(m_mutex);
  return m_longTimeFormat;
}

void FormatSettings::setDecimalSeparator(char c)
{
  // The store is atomic by itself; the lock keeps it from landing in the middle of a get() or
  // set().
  std::lock_guard lock(m_mutex);
  m_decimalSeparator.store(c, std::memory_order_relaxed);
}

void FormatSettings::setThousandSeparator(char c)
{
  std::lock_guard lock(m_mutex);
  m_thousandSeparator.store(c, std::memory_order_relaxed);
}

void FormatSettings::setDateSeparator(char c)
{
  std::lock_guard lock(m_mutex);
  m_dateSeparator.store(c, std::memory_order_relaxed);
}

void FormatSettings::setTimeSeparator(char c)
{
  std::lock_guard lock(m_mutex);
  m_timeSeparator.store(c, std::memory_order_relaxed);
}

void FormatSettings::setShortDateFormat(std::string format)
{
  std::lock_guard lock(m_mutex);
  m_shortDateFormat = std::move(format);
}

void FormatSettings::setLongTimeFormat(std::string format)
{
  std::lock_guard lock(m_mutex);
  m_longTimeFormat = std::move(format);
}

FormatSettings& formatSettings()
{
  // Never destroyed: threads that log may still read it while the process exits.
  static FormatSettings* settings = new FormatSettings;
  return *settings;
}

} // namespace plat
