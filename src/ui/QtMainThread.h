#pragma once

// "synchronize" over Qt's event loop: the configurator's main thread is the
// GUI thread.

#include "platform/MainThread.h"

#include <QObject>

#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace ui {

/// The GUI thread as the process's main thread. Created on the GUI thread
/// (with the application object in place).
///
/// `synchronize` from another thread queues the work to the GUI thread and
/// waits; the GUI thread serves it in any event loop, nested ones (modal
/// dialogs) included. Whatever the work throws, std::exception or not, is
/// rethrown in the waiting thread. After stop() (the loop has ended),
/// `synchronize` throws at once and work still queued fails in its waiter, so
/// no thread ever waits for a loop that has gone.
class QtMainThread final : public plat::MainThread
{
public:
  QtMainThread();
  ~QtMainThread() override;
  QtMainThread(const QtMainThread&) = delete;
  QtMainThread& operator=(const QtMainThread&) = delete;

  void synchronize(const std::function<void()>& work) override;
  void post(std::function<void()> work) override;
  bool isMainThread() const override;

  /// The loop has ended: queued and later synchronized work fails in its caller.
  void stop();
  bool stopped() const;

private:
  struct Tarefa
  {
    std::function<void()> trabalho;
    std::promise<void> feito;
  };
  void executaPendentes();

  std::thread::id m_dono;
  QObject m_receptor; // lives in the GUI thread; queued calls go to it
  mutable std::mutex m_mutex;
  std::deque<std::shared_ptr<Tarefa>> m_tarefas;
  bool m_parado = false;
};

} // namespace ui
