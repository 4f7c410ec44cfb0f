/*
 * Carries work from other threads to the thread that owns the queue. synchronize and post append
 * closures under the mutex and wake run, which executes them in order; synchronize then blocks on
 * a future, while post returns. After stop no new work enters the queue, and run leaves once it is
 * empty.
 */
#include "platform/MainThread.h"

#include "platform/Exception.h"

#include <atomic>
#include <exception>
#include <future>

namespace plat {
namespace {

std::atomic<MainThread*> g_installed{nullptr};

} // namespace

MainThread& mainThread()
{
  if (auto* installed = g_installed.load()) {
    return *installed;
  }
  // The first call fixes the owner thread, so the main thread has to make it.
  static TaskQueueDispatcher fallback;
  return fallback;
}

void setMainThread(MainThread* dispatcher)
{
  g_installed.store(dispatcher);
}

TaskQueueDispatcher::TaskQueueDispatcher() : m_owner(std::this_thread::get_id())
{
}

bool TaskQueueDispatcher::isMainThread() const
{
  return std::this_thread::get_id() == m_owner;
}

void TaskQueueDispatcher::synchronize(const std::function<void()>& work)
{
  if (isMainThread()) {
    work();
    return;
  }
  std::packaged_task<void()> task(work);
  auto done = task.get_future();
  {
    std::lock_guard lock(m_mutex);
    if (m_stopped) {
      throw Exception("the main thread no longer runs synchronized work");
    }
    // The reference to the local task holds because done.get() keeps this frame alive until it has
    // run.
    m_tasks.emplace_back([&task] { task(); });
  }
  m_wake.notify_all();
  done.get(); // rethrows what `work` threw
}

void TaskQueueDispatcher::post(std::function<void()> work)
{
  {
    std::lock_guard lock(m_mutex);
    if (m_stopped) {
      return;
    }
    m_tasks.emplace_back([work = std::move(work)] {
      try {
        work();
      } catch (...) {
        // Posted work has no waiter to report to.
      }
    });
  }
  m_wake.notify_all();
}

bool TaskQueueDispatcher::runOne(std::unique_lock<std::mutex>& lock)
{
  if (m_tasks.empty()) {
    return false;
  }
  auto task = std::move(m_tasks.front());
  m_tasks.pop_front();
  // Released so that the work itself can post or stop without deadlock.
  lock.unlock();
  task(); // never throws: synchronized work reports through its future
  lock.lock();
  return true;
}

void TaskQueueDispatcher::run()
{
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stopped || !m_tasks.empty(); });
    if (!runOne(lock) && m_stopped) {
      return;
    }
  }
}

void TaskQueueDispatcher::runPending()
{
  std::unique_lock lock(m_mutex);
  // Counting up front leaves work queued meanwhile for the next call.
  for (auto pending = m_tasks.size(); pending > 0 && runOne(lock); --pending) {
  }
}

void TaskQueueDispatcher::stop()
{
  {
    std::lock_guard lock(m_mutex);
    m_stopped = true;
  }
  m_wake.notify_all();
}

} // namespace plat
