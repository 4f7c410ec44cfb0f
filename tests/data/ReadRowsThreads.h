#pragma once

// A test's own count of the hardware threads that data::ReadRows cuts a large
// read for, so that the parallel path runs on a machine of any size.

#include "data/ucGenericDao.h"

/// ReadRows counts on `threads` hardware threads while this lives.
class ReadRowsThreads
{
public:
  explicit ReadRowsThreads(unsigned threads)
    : m_previous(data::SetReadRowsThreads(threads))
  {}
  ~ReadRowsThreads() { data::SetReadRowsThreads(m_previous); }
  ReadRowsThreads(const ReadRowsThreads&) = delete;
  ReadRowsThreads& operator=(const ReadRowsThreads&) = delete;

private:
  unsigned m_previous;
};
