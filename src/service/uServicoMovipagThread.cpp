#include "service/uServicoMovipagThread.h"

#include "data/ucEmpresaDao.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucGlobalSistema.h"
#include "foundation/ucSistemaScriptBusiness.h"
#include "foundation/ucUtilsDB.h"
#include "platform/Exception.h"
#include "platform/MainThread.h"
#include "service/TransacaoStep.h"
#include "service/ucMovipagPistaDao.h"
#include "service/ucSistemaGerenciamento.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Seconds of the pause before every cycle but the first, and the cycles after
// which the process starts afresh.
constexpr int kSegundosPausa = 3;
constexpr int kMaxProcessamentos = 100;

pid_t idThreadAtual()
{
  return static_cast<pid_t>(::syscall(SYS_gettid));
}

/// One worker at a time drives system management (see the class comment),
/// in the order they asked, so that a worker that relocks at once after its
/// cycle never starves another.
class VezDoCiclo
{
public:
  void lock()
  {
    std::unique_lock trava(m_mutex);
    const std::uint64_t minha = m_proxima++;
    m_vez.wait(trava, [&] { return m_atendida == minha; });
  }
  void unlock()
  {
    {
      std::lock_guard trava(m_mutex);
      ++m_atendida;
    }
    m_vez.notify_all();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_vez;
  std::uint64_t m_proxima = 0;
  std::uint64_t m_atendida = 0;
};

VezDoCiclo& cicloMutex()
{
  static VezDoCiclo vez;
  return vez;
}

/// Ends the process for a fault as system management does, with its
/// (injectable) environment.
void reiniciaPorFalha(const std::string& causa)
{
  ReiniciaProcesso("", TSistemaGerenciamento::Ambiente().reinicio, MotivoReinicio::Falha, causa);
}

/// The nice value of `prioridade` for a thread that started at `base`.
int niceDe(PrioridadeThread prioridade, int base)
{
  int nice = base;
  switch (prioridade) {
    case PrioridadeThread::Ociosa:
      return 19;
    case PrioridadeThread::MaisBaixa:
      nice = base + 10;
      break;
    case PrioridadeThread::Baixa:
      nice = base + 5;
      break;
    case PrioridadeThread::Normal:
      break;
    case PrioridadeThread::Alta:
      nice = base - 5;
      break;
    case PrioridadeThread::MaisAlta:
      nice = base - 10;
      break;
  }
  return std::clamp(nice, -20, 19);
}

// The station's company record. Many of its columns come from the schema
// scripts that system management runs only once the worker is up, so a station
// database that lacks one of them would never start: a failed read brings the
// schema up to date on this connection and reads again. A second failure is
// the caller's.
std::unique_ptr<TEmpresa> lerEmpresa(plat::PgConnection& conexao)
{
  TEmpresaDao empresaDao(conexao, false);
  try {
    return empresaDao.Read(data::Variant(0));
  } catch (const std::exception& e) {
    GravaLogErro(std::string("TServicoThread - leitura da empresa falhou, atualizando a estrutura "
                             "do banco: ") +
                 plat::exceptionClassName(e) + " - " + e.what());
  }
  TSistemaScriptBusiness::AtualizaEstruturaBanco(conexao);
  return empresaDao.Read(data::Variant(0));
}

} // namespace

ReiniciaProcessoAmbiente ReinicioSomenteDoTrabalhador()
{
  ReiniciaProcessoAmbiente ambiente;
  ambiente.encerra = [](const plat::ProcessInfo&) { return false; };
  ambiente.sair = [](int codigo) { throw FimDoTrabalhador{ codigo }; };
  return ambiente;
}

TServicoThread::TServicoThread(InicioThread inicio)
{
  GravaLog("Criou Thread");
  try {
    vConexao = UtilsDB::getConexao(false, "getConexao1");
    if (!vConexao) {
      throw plat::Exception("Erro ao conectar no banco de dados");
    }
  } catch (const std::exception& e) {
    GravaLog(e.what());
    reiniciaPorFalha("TServicoThread - " + UtilsDB::MotivoFalhaConexao(e));
    throw;
  }

  vEmpresa = lerEmpresa(*vConexao);

  TransacaoStepAmbiente ambiente = TransacaoStepAmbiente::DaImplantacao();
  ambiente.relogio = TSistemaGerenciamento::Ambiente().relogio;
  ambiente.reiniciaProcesso = reiniciaPorFalha;
  ambiente.registraErro = [this](const std::string& classe, const std::string& descricao) {
    TSistemaGerenciamento::Instancia(vConexao.get())
      .RegistrarExceptionLOG("Erro", descricao, classe, "", "", "");
  };
  m_passo = std::make_unique<TransacaoStep>(*vConexao, *vEmpresa, std::move(ambiente));

  TMovipagPistaDao::CriarEstrutura(*vConexao);

  if (inicio == InicioThread::Imediata) {
    Resume();
  }
}

TServicoThread::~TServicoThread()
{
  Terminate();
  WaitFor();
  if (m_usouGerenciamento) {
    // System management works on this worker's connection, which goes now.
    TSistemaGerenciamento::LiberaInstancia();
  }
}

void TServicoThread::Resume()
{
  std::lock_guard lock(m_mutex);
  if (m_started.load()) {
    return;
  }
  if (m_terminated.load()) {
    // Stopped before it ever ran: there is no start-up to undo, so the body
    // does not run at all.
    m_finished.store(true);
    return;
  }
  m_thread = std::thread([this] { corpo(); });
  m_started.store(true);
}

bool TServicoThread::Suspended() const
{
  return !m_started.load() && !m_finished.load();
}

void TServicoThread::Terminate()
{
  m_terminated.store(true);
}

void TServicoThread::WaitFor()
{
  std::lock_guard lock(m_mutex);
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

void TServicoThread::DefinePrioridade(PrioridadeThread prioridade)
{
  m_prioridade.store(static_cast<int>(prioridade));
  if (m_tid.load() != 0 && !m_finished.load()) {
    aplicaPrioridade();
  }
}

void TServicoThread::aplicaPrioridade()
{
  const int pedida = m_prioridade.load();
  const pid_t tid = m_tid.load();
  if (pedida < 0 || tid == 0) {
    return;
  }
  // Relative to the nice value the thread started with; a raise refused for
  // want of the right leaves it as it is.
  const int alvo = niceDe(static_cast<PrioridadeThread>(pedida), m_niceInicial.load());
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), alvo);
}

void TServicoThread::Executa()
{
  m_passo->Executa();
}

void TServicoThread::corpo()
{
  const pid_t tid = idThreadAtual();
  errno = 0;
  const int inicial = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  m_niceInicial.store(errno == 0 ? inicial : 0);
  m_tid.store(tid);
  aplicaPrioridade();
  try {
    Execute();
  } catch (...) {
    // Only an injected process ending gets here (the real one does not
    // return): the thread ends with it.
  }
  m_finished.store(true);
}

void TServicoThread::Execute()
{
  m_usouGerenciamento = true;
  try {
    TSistemaGerenciamento& sistema = TSistemaGerenciamento::Instancia(vConexao.get());
    bool iniciou = false;
    {
      std::lock_guard ciclo(cicloMutex());
      iniciou = sistema.ServicoIniciar(false);
    }
    if (iniciou) {
      while (!Terminated()) {
        std::lock_guard ciclo(cicloMutex());
        if (Terminated()) {
          break;
        }
        if (sistema.ServicoProcessar(kSegundosPausa, kMaxProcessamentos)) {
          plat::mainThread().synchronize([this] { Executa(); });
        }
      }
      std::lock_guard ciclo(cicloMutex());
      sistema.ServicoFinalizar();
    }
  } catch (const std::exception& e) {
    std::lock_guard ciclo(cicloMutex());
    TSistemaGerenciamento::Instancia(vConexao.get()).ServicoGerouException(e);
  }
}
