/*
 * Carries work from other threads to the GUI thread through Qt's queued calls. synchronize puts a
 * task with a promise in a queue, wakes the GUI thread and blocks on the future; post sends the
 * work alone and swallows its exceptions. stop() closes the queue and fails what is left in it.
 */
#include "ui/QtMainThread.h"

#include "platform/Exception.h"

#include <QMetaObject>

namespace ui {

namespace {

const char* const kLoopEncerrado = "the main thread no longer runs synchronized work";

} // namespace

QtMainThread::QtMainThread() : m_dono(std::this_thread::get_id())
{
}

QtMainThread::~QtMainThread()
{
  stop();
}

bool QtMainThread::isMainThread() const
{
  return std::this_thread::get_id() == m_dono;
}

void QtMainThread::synchronize(const std::function<void()>& work)
{
  if (isMainThread()) {
    work();
    return;
  }
  auto tarefa = std::make_shared<Tarefa>();
  tarefa->trabalho = work;
  auto feito = tarefa->feito.get_future();
  {
    // Testing the flag and queueing under one lock means stop() either finds this task in the
    // queue or has already made this call throw; no waiter is left behind.
    std::lock_guard lock(m_mutex);
    if (m_parado) {
      throw plat::Exception(kLoopEncerrado);
    }
    m_tarefas.push_back(tarefa);
  }
  // One pass may serve several tasks; the wake-ups left over find the queue empty and return.
  QMetaObject::invokeMethod(&m_receptor, [this] { executaPendentes(); }, Qt::QueuedConnection);
  feito.get(); // rethrows what the work threw
}

void QtMainThread::post(std::function<void()> work)
{
  {
    std::lock_guard lock(m_mutex);
    if (m_parado) {
      return;
    }
  }
  QMetaObject::invokeMethod(
    &m_receptor,
    [work = std::move(work)] {
      try {
        work();
      } catch (...) {
        // Posted work has nobody to report to.
      }
    },
    Qt::QueuedConnection);
}

void QtMainThread::executaPendentes()
{
  for (;;) {
    std::shared_ptr<Tarefa> tarefa;
    {
      std::lock_guard lock(m_mutex);
      if (m_tarefas.empty()) {
        return;
      }
      tarefa = std::move(m_tarefas.front());
      m_tarefas.pop_front();
    }
    // Runs without the lock, so the work itself may call post or synchronize and other threads can
    // go on queueing.
    try {
      tarefa->trabalho();
      tarefa->feito.set_value();
    } catch (...) {
      tarefa->feito.set_exception(std::current_exception());
    }
  }
}

void QtMainThread::stop()
{
  std::deque<std::shared_ptr<Tarefa>> pendentes;
  {
    std::lock_guard lock(m_mutex);
    m_parado = true;
    pendentes.swap(m_tarefas);
  }
  for (auto& tarefa : pendentes) {
    tarefa->feito.set_exception(std::make_exception_ptr(plat::Exception(kLoopEncerrado)));
  }
}

bool QtMainThread::stopped() const
{
  std::lock_guard lock(m_mutex);
  return m_parado;
}

} // namespace ui
