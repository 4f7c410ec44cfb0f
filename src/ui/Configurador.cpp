#include "ui/Configurador.h"

#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsDB.h"
#include "platform/Dialogs.h"
#include "platform/InterruptibleClock.h"
#include "platform/MainThread.h"
#include "service/uServicoMovipagThread.h"
#include "service/ucSistemaGerenciamento.h"
#include "ui/QtControlContainer.h"
#include "ui/QtDialogs.h"
#include "ui/QtMainThread.h"
#include "ui/UiComum.h"
#include "ui/uform_config_conexao.h"
#include "ui/uform_configuracao_movipag.h"
#include "ui/uform_exibe_erros.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

int g_sinais[2] = { -1, -1 };

extern "C" void aoSinal(int)
{
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(g_sinais[1], &byte, 1);
}

std::string variavel(const char* nome)
{
  const char* v = std::getenv(nome);
  return v ? v : "";
}

/// Qt's window systems that need a display server, and whether one is named.
bool telaDisponivel()
{
  const std::string plataforma = variavel("QT_QPA_PLATFORM");
  const bool x11 = !variavel("DISPLAY").empty();
  const bool wayland = !variavel("WAYLAND_DISPLAY").empty();
  if (plataforma.empty()) {
    return x11 || wayland;
  }
  if (plataforma.rfind("xcb", 0) == 0) {
    return x11;
  }
  if (plataforma.rfind("wayland", 0) == 0) {
    return wayland;
  }
  return true; // offscreen, vnc, linuxfb...: no display server needed
}

/// SIGTERM and SIGINT close the window, through a pipe the GUI thread watches.
class ParadaPorSinal
{
public:
  explicit ParadaPorSinal(QWidget& janela)
  {
    if (::pipe2(g_sinais, O_CLOEXEC | O_NONBLOCK) != 0) {
      return;
    }
    m_notificador = std::make_unique<QSocketNotifier>(g_sinais[0], QSocketNotifier::Read);
    QObject::connect(m_notificador.get(), &QSocketNotifier::activated, &janela, [&janela] {
      char lixo[16];
      while (::read(g_sinais[0], lixo, sizeof lixo) > 0) {
      }
      GravaLog("Configurador - sinal de parada recebido");
      // Open boxes first: their loops must end for the window's to end.
      while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (modal->isVisible()) {
          break;
        }
      }
      janela.close();
    });
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &acao, &m_termAnterior);
    ::sigaction(SIGINT, &acao, &m_intAnterior);
    // The service mode blocks them; here the window must hear them.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    ::pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
    m_ativo = true;
  }
  ~ParadaPorSinal()
  {
    if (!m_ativo) {
      return;
    }
    ::sigaction(SIGTERM, &m_termAnterior, nullptr);
    ::sigaction(SIGINT, &m_intAnterior, nullptr);
    m_notificador.reset();
    ::close(g_sinais[0]);
    ::close(g_sinais[1]);
    g_sinais[0] = g_sinais[1] = -1;
  }

private:
  bool m_ativo = false;
  std::unique_ptr<QSocketNotifier> m_notificador;
  struct sigaction m_termAnterior {};
  struct sigaction m_intAnterior {};
};

} // namespace

extern "C" int zelvaro_configurador(int argc, char** argv)
{
  if (!telaDisponivel()) {
    std::fprintf(stderr,
                 "ZelvaroMovipagIntegracao: the configurator needs a display: set DISPLAY (X11) "
                 "or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen\n");
    return 1;
  }
  QApplication aplicacao(argc, argv);
  ui::instalaSubstitutosDeFonte();
  QApplication::setFont(ui::fonte("Tahoma", 11));

  ui::QtMainThread principal;
  ui::QtDialogs dialogos(principal);
  plat::setMainThread(&principal);
  plat::setDialogs(&dialogos);
  ui::instalaCursorOcupado();

  // Pauses (between connection attempts, between a worker's cycles) end at
  // once when the window has closed, so that the helper threads finish soon.
  plat::InterruptibleClock relogio;

  const UtilsDBAmbiente ambienteBanco = UtilsDB::Ambiente();
  UtilsDBAmbiente comDialogo = ambienteBanco;
  comDialogo.relogio = &relogio;
  comDialogo.abreConfigurador = [](const std::string& caminhoIni) {
    plat::mainThread().synchronize([&] {
      Tform_configura_conexao dialogo(nullptr, caminhoIni, false);
      dialogo.exec();
    });
  };
  UtilsDB::DefineAmbiente(comDialogo);

  const SistemaGerenciamentoAmbiente ambienteSistema = TSistemaGerenciamento::Ambiente();
  SistemaGerenciamentoAmbiente soTrabalhador = ambienteSistema;
  soTrabalhador.relogio = &relogio;
  soTrabalhador.reinicio = ReinicioSomenteDoTrabalhador();
  TSistemaGerenciamento::DefineAmbiente(soTrabalhador);

  int codigo = 0;
  {
    ConfiguradorAmbiente ambiente = ConfiguradorAmbientePadrao();
    Tform_configuracao_movipag janela(std::move(ambiente));
    // Created, not shown; it frees itself when someone shows and closes it.
    QPointer<Tform_exibe_erro> advertencias = new Tform_exibe_erro;
    ParadaPorSinal parada(janela);
    janela.show();
    ui::centraliza(janela);
    codigo = std::max(QApplication::exec(), janela.CodigoSaida());
    GravaLog("Configurador - encerrando");
    janela.hide();
    relogio.interrupt();
    janela.EncerraTrabalhadores();
    // Work that still asks for the GUI thread (a connection dialog after the
    // last attempt) fails at once instead of waiting for a loop that has gone.
    principal.stop();
    delete advertencias;
  }
  principal.stop();
  UtilsDB::DefineAmbiente(ambienteBanco);
  TSistemaGerenciamento::DefineAmbiente(ambienteSistema);
  plat::setBusyCursorHook({});
  plat::setDialogs(nullptr);
  plat::setMainThread(nullptr);
  return codigo;
}
