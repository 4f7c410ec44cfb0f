#pragma once

#include "data/ucEmpresa.h"
#include "platform/PgConnection.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>

class TransacaoStep;
struct ReiniciaProcessoAmbiente;

/// Ends only the worker thread that meets it: what "the process ends itself"
/// means for a worker that runs inside the configurator ("Simular Leitura").
/// Deliberately no std::exception, so that no error handler on its way takes
/// it for an error to log, spool or show; the worker's thread body ends with it.
struct FimDoTrabalhador
{
  int codigo = 0;
};

/// The restart for workers inside the configurator: no process is signalled,
/// and the caller's exit becomes FimDoTrabalhador. Installed as the `reinicio`
/// of TSistemaGerenciamento::DefineAmbiente, it covers the cycle limit, a
/// restarting poll status, an escaped error, an update swap and a failed
/// constructor.
ReiniciaProcessoAmbiente ReinicioSomenteDoTrabalhador();

/// Whether a new worker starts at once or waits for Resume().
enum class InicioThread
{
  Suspensa, ///< created suspended: runs only after Resume()
  Imediata, ///< starts at the end of the constructor
};

/// The worker's scheduling priority, relative to the thread that creates it
/// (on Linux a per-thread nice value: Ociosa is nice 19, MaisBaixa +10,
/// Baixa +5, Normal +0, Alta -5, MaisAlta -10, capped to -20..19; raising it
/// needs CAP_SYS_NICE and is silently left as it was without).
enum class PrioridadeThread
{
  Ociosa = 0,
  MaisBaixa = 1,
  Baixa = 2, ///< the service's worker
  Normal = 3,
  Alta = 4,
  MaisAlta = 5,
};

/// The service's worker thread. The constructor, on the calling thread, opens
/// the worker's database connection ("getConexao1"), reads the station's
/// company record, creates the transaction step with its data-access and
/// business objects, and runs the program's own schema statements (each
/// error ignored). The thread body then starts the service through system
/// management and cycles until Terminate(): each cycle lets system management
/// pace and count it (ServicoProcessar(3, 100)) and runs the transaction step
/// on the main thread (plat::mainThread().synchronize), whose error comes back
/// here. An error that escapes ends the process through
/// TSistemaGerenciamento::ServicoGerouException.
///
/// The termination request is looked at only at the top of the loop, so a
/// stop lets the current cycle (pause, step) finish; then ServicoFinalizar
/// writes the run's end time.
///
/// System management is one process-wide object on the first worker's
/// connection, so where several workers run (the configurator), one
/// process-wide lock lets one of them at a time start, run a cycle with its
/// step, finish, or report an escaped error.
///
/// The connection is used by one thread at a time: the creating thread while
/// the constructor runs, then the worker thread, and the main thread inside
/// the step while the worker waits for it.
///
///     TServicoThread worker(InicioThread::Suspensa);   // connection, company...
///     worker.DefinePrioridade(PrioridadeThread::Baixa);
///     worker.Resume();
///     ...
///     worker.Terminate();
///     worker.WaitFor();   // the main thread must keep running synchronized work
class TServicoThread
{
public:
  /// Prepares the worker on the calling thread. A connection that cannot be
  /// opened logs its error's message and ends the process for a fault
  /// (ReiniciaProcesso with system management's environment; the cause names
  /// the server's reason); should that return (tests), the error is raised. A
  /// failure to read the company raises.
  explicit TServicoThread(InicioThread inicio);

  /// Asks the thread to end and waits for it.
  ~TServicoThread();

  TServicoThread(const TServicoThread&) = delete;
  TServicoThread& operator=(const TServicoThread&) = delete;

  /// Starts a suspended worker; does nothing for one that runs or ran. A
  /// worker terminated before it ever ran does not run its body: it counts
  /// as finished.
  void Resume();
  /// True until Resume() has started (or, after Terminate(), finished) the thread.
  bool Suspended() const;

  /// Asks the thread to end after its current cycle.
  void Terminate();
  bool Terminated() const { return m_terminated.load(); }

  /// Waits until the thread body has returned (at once for one that never
  /// started). Not from the main thread while the worker may wait for it.
  void WaitFor();

  /// True once the thread body has returned.
  bool Finished() const { return m_finished.load(); }

  /// The worker's priority: applied when the thread starts, at once when it runs.
  void DefinePrioridade(PrioridadeThread prioridade);

  /// The kernel's id of the worker thread; 0 until it has started.
  pid_t IdThread() const { return m_tid.load(); }

  /// The station's company record read by the constructor.
  const TEmpresa& Empresa() const { return *vEmpresa; }

  /// The transaction step (polls, stores, marks read, books): what each cycle
  /// runs on the main thread.
  void Executa();

protected:
  /// The thread body.
  void Execute();

private:
  void corpo();
  void aplicaPrioridade();

  std::unique_ptr<plat::PgConnection> vConexao;
  std::unique_ptr<TEmpresa> vEmpresa;
  std::unique_ptr<TransacaoStep> m_passo;

  mutable std::mutex m_mutex; // guards the start of the thread
  std::thread m_thread;
  std::atomic<bool> m_started{ false };
  std::atomic<bool> m_terminated{ false };
  std::atomic<bool> m_finished{ false };
  std::atomic<pid_t> m_tid{ 0 };
  std::atomic<int> m_prioridade{ -1 };
  std::atomic<int> m_niceInicial{ 0 };
  bool m_usouGerenciamento = false;
};
