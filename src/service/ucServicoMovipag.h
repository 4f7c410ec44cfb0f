#pragma once

#include "service/uServicoMovipagThread.h"

#include <memory>
#include <string>

/// The service module "ServicoMovipag" (display name
/// "ZelvaroMovipagIntegracao"): its start creates the worker thread at a
/// lower priority and lets it run, its stop ends the worker and waits for it.
/// The service mode (runServiceForeground) calls ServiceStart and ServiceStop
/// on a thread of its own, never on the main thread, which must stay free to
/// run the worker's synchronized transaction step.
class TServicoMovipag
{
public:
  /// The service's (and unit's) name.
  static constexpr const char* kNome = "ServicoMovipag";
  /// The name shown to people.
  static constexpr const char* kNomeExibicao = "ZelvaroMovipagIntegracao";

  TServicoMovipag() = default;
  /// Stops a worker that still runs.
  ~TServicoMovipag();
  TServicoMovipag(const TServicoMovipag&) = delete;
  TServicoMovipag& operator=(const TServicoMovipag&) = delete;

  /// Start: the process priority is left as the service manager set it, the
  /// worker is created (its constructor opens the connection, reads the
  /// company, runs the schema statements) at the lower priority and started.
  /// `Started` False when that fails; the worker is then stopped.
  void ServiceStart(bool& Started);

  /// Stop: `Stopped` := PararServicoThread().
  void ServiceStop(bool& Stopped);

  /// Creates the worker suspended, gives it `prioridade` (0 idle, 1 lowest,
  /// 2 lower, 3 normal, 4 higher, 5 highest; other values: the default) and
  /// resumes it. False when a worker exists already or any step fails; a
  /// failure is logged as "ERRO->IniciarServicoThread - <class> - <message>"
  /// and kept in ErroInicio.
  bool IniciarServicoThread(int prioridade);

  /// Asks the worker to end, waits for its current cycle and its finish, and
  /// frees it. True when no worker is left (also when there was none); False
  /// when stopping it failed.
  bool PararServicoThread();

  /// The worker; null when none exists. The module owns it.
  std::unique_ptr<TServicoThread> ServicoThread;

  /// Why the last start failed ("IniciarServicoThread - <class> - <message>"),
  /// "" after none.
  std::string ErroInicio;

private:
  void registraErroInicio(const std::string& causa);

  int fServicePri = 0;
  int fThreadPri = 0;
};
