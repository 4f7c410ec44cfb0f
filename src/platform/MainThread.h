#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

/// The main thread's side of "synchronize": other threads hand it work and, for
/// `synchronize`, wait until it has run. In service mode the main thread drains a
/// task queue (`TaskQueueDispatcher`); the configurator plugs in Qt's event loop.
class MainThread
{
public:
  virtual ~MainThread() = default;

  /// Runs `work` on the main thread and waits for it; an exception that `work`
  /// throws is rethrown here, in the caller. Called on the main thread itself,
  /// `work` runs at once.
  virtual void synchronize(const std::function<void()>& work) = 0;

  /// Hands `work` to the main thread without waiting (completions of background
  /// requests). An exception it throws is swallowed: nobody waits for it.
  virtual void post(std::function<void()> work) = 0;

  /// True on the main thread.
  virtual bool isMainThread() const = 0;
};

/// The process's dispatcher; a `TaskQueueDispatcher` bound to the first thread
/// that asks, unless `setMainThread` installed another one.
MainThread& mainThread();

/// Installs the process's dispatcher (the configurator's Qt one, or a test's);
/// nullptr goes back to the default.
void setMainThread(MainThread* dispatcher);

/// A dispatcher over a task queue: the main thread sits in `run` and executes
/// what other threads hand it, in order, until `stop`.
class TaskQueueDispatcher final : public MainThread
{
public:
  /// The thread that constructs the dispatcher is its main thread.
  TaskQueueDispatcher();

  void synchronize(const std::function<void()>& work) override;
  void post(std::function<void()> work) override;
  bool isMainThread() const override;

  /// Runs queued work on the calling (main) thread until `stop` is called;
  /// work queued before `stop` still runs. Returns at once when already stopped.
  void run();

  /// Runs what is queued now and returns (a loop of the caller's own).
  void runPending();

  /// Ends `run`. Later `synchronize` calls run nowhere and throw, so a worker
  /// never waits for a main thread that has left.
  void stop();

private:
  bool runOne(std::unique_lock<std::mutex>& lock);

  std::thread::id m_owner;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_tasks;
  bool m_stopped = false;
};

} // namespace plat
