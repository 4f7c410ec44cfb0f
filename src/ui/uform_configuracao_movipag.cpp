/*
 * Builds a fixed-size Qt window that manages one system service; its first paint schedules
 * FormShow, whose helper thread connects to the database and posts the result back. Install and
 * removal run the service executable on the same m_ajudante thread, while start and stop are asked
 * of the service manager and then polled by the m_espera timer. Both hold m_esperando, and
 * AtualizarBotoes derives the buttons from it and from the installed and started flags. Simulated
 * readings run as separate workers guarded by m_mutex, and EncerraTrabalhadores must finish them
 * before the window's members go away.
 */
#include "ui/uform_configuracao_movipag.h"

#include "foundation/ucGlobal.h"
#include "foundation/ucGlobalSistema.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/PgConnection.h"
#include "platform/Process.h"
#include "platform/Version.h"
#include "service/uServicoMovipagThread.h"
#include "ui/UiComum.h"
#include "ui/uform_config_conexao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <string_view>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

QPushButton* botao(QWidget* pai, const char* nome, const char* texto, int l, int t, int w, int h)
{
  // The parent owns the button and deletes it, so callers keep a plain pointer. The text goes
  // through fromUtf8 because the captions carry accents.
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(nome);
  b->setGeometry(l, t, w, h);
  return b;
}

/// Calls `f` with each line of `texto` (ended by LF or CR LF), without its line end.
template<typename F>
void paraCadaLinha(std::string_view texto, F&& f)
{
  // "a\r\nb\n" gives "a" and then "b": the final LF empties the view, so no extra empty line
  // follows it. Without any LF, find returns npos, substr takes the whole rest and the last step
  // removes it all, which ends the loop.
  while (!texto.empty()) {
    const std::size_t lf = texto.find('\n');
    std::string_view linha = texto.substr(0, lf);
    if (!linha.empty() && linha.back() == '\r') {
      linha.remove_suffix(1);
    }
    f(linha);
    texto.remove_prefix(lf == std::string_view::npos ? texto.size() : lf + 1);
  }
}

/// The lines of a child's output that belong in the log: one log line each,
/// without line ends and without empty ones, leaving out those that the child
/// wrote to the log itself (`registrado`: the log lines appended while it ran).
/// The service executable logs each line it prints; logging it again would
/// show it twice in the view. The log holds a line with ill-formed UTF-8
/// replaced and its accents replaced, so an output line is compared in that form.
std::vector<std::string> saidaParaLog(const plat::ProcessResult& r, std::string_view registrado)
{
  // The set holds views, not copies, so the text behind `registrado` must stay alive until this
  // function returns.
  std::unordered_set<std::string_view> noLog;
  paraCadaLinha(registrado,
                [&](std::string_view linha) { noLog.insert(MensagemDaLinhaLog(linha)); });
  std::vector<std::string> linhas;
  // All of `output` comes before `errorOutput`; the order in which the child interleaved the two
  // is not kept.
  for (const std::string* saida : { &r.output, &r.errorOutput }) {
    paraCadaLinha(*saida, [&](std::string_view linha) {
      if (!linha.empty() && !noLog.count(MensagemComoNoLog(linha))) {
        linhas.emplace_back(linha);
      }
    });
  }
  return linhas;
}

} // namespace

ConfiguradorAmbiente ConfiguradorAmbientePadrao()
{
  // encerraAplicacao stays empty here; the window's constructor fills it with the queued exit.
  ConfiguradorAmbiente ambiente;
  ambiente.administrador = [] { return ::geteuid() == 0; };
  // Its summary line reaches the log view; it never raises.
  ambiente.acertaBanco = [](plat::PgConnection& conexao) { UtilsDB::AcertaBanco(conexao); };
  return ambiente;
}

Tform_configuracao_movipag::Tform_configuracao_movipag(ConfiguradorAmbiente ambiente,
                                                       QWidget* AOwner)
  : QWidget(AOwner)
  , m_ambiente(std::move(ambiente))
  , m_log(GetArquivoLog())
{
  // QCoreApplication::exit does nothing while no event loop runs. The queued call waits in qApp's
  // event queue until a loop delivers it, so a request made early is not lost.
  if (!m_ambiente.encerraAplicacao) {
    m_ambiente.encerraAplicacao = [](int codigo) {
      QMetaObject::invokeMethod(
        qApp, [codigo] { QCoreApplication::exit(codigo); }, Qt::QueuedConnection);
    };
  }
  setObjectName("form_configuracao_movipag");
  setWindowTitle(QString::fromUtf8("Configurador Integração Movipag"));
  setFont(ui::fonte("Tahoma", 11));
  // The controls sit at absolute pixel positions without a layout, so the window must not be
  // resized.
  setFixedSize(719, 339);

  tsServico = ui::paginaUnica(*this, PageControl1, "PageControl1", "tsServico");

  lbl8 = new QLabel(QString::fromUtf8("Configurações Serviço"), tsServico);
  lbl8->setObjectName("lbl8");
  lbl8->setFont(ui::fonte("Arial", 16, true));
  ui::ajustaRotulo(*lbl8, 18, 14, 175, 19);

  lblVersao = new QLabel("lblVersao", tsServico);
  lblVersao->setObjectName("lblVersao");
  ui::ajustaRotulo(*lblVersao, 652, 20, 43, 13);

  btnInstalar = botao(tsServico, "btnInstalar", "Instalar Serviço", 18, 39, 107, 25);
  btnDesinstalar = botao(tsServico, "btnDesinstalar", "Desinstalar Serviço", 18, 70, 107, 25);
  btnStart = botao(tsServico, "btnStart", "Iniciar Serviço", 18, 101, 107, 25);
  btnStop = botao(tsServico, "btnStop", "Parar Serviço", 18, 132, 107, 25);
  btnProcessoLeitura =
    botao(tsServico, "btnProcessoLeitura", "Simular Leitura", 18, 250, 107, 25);
  btnConexao = botao(tsServico, "btnConexao", "Configura Conexão", 18, 281, 107, 25);
  // The service state is unknown until FormShow's result arrives; AtualizarBotoes then enables
  // what fits. "Simular Leitura" stays usable because it does not depend on that state.
  for (QPushButton* b : { btnInstalar, btnDesinstalar, btnStart, btnStop, btnConexao }) {
    b->setEnabled(false);
  }

  mmoLog = new QPlainTextEdit(tsServico);
  mmoLog->setObjectName("mmoLog");
  mmoLog->setGeometry(131, 39, 577, 267);
  mmoLog->setReadOnly(true);
  // Past 10000 lines the view drops its oldest ones, which bounds the memory of a window left open
  // for long.
  mmoLog->setMaximumBlockCount(10000);
  mmoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmoLog->setPlainText("mmoLog");

  cxCbxAtualizarLog = new QCheckBox("Atualizar Log", tsServico);
  cxCbxAtualizarLog->setObjectName("cxCbxAtualizarLog");
  ui::ajustaRotulo(*cxCbxAtualizarLog, 540, 17, 100, 19);

  stsMessage = new QStatusBar(tsServico);
  stsMessage->setObjectName("stsMessage");
  stsMessage->setSizeGripEnabled(false);
  stsMessage->setGeometry(0, 312, 711, 19);

  tmrLog = new QTimer(this);
  tmrLog->setObjectName("tmrLog");
  tmrLog->setInterval(m_ambiente.intervaloLog);

  // Only the interval is set here; aguarda starts this timer and passoEspera stops it.
  m_espera.setInterval(m_ambiente.intervaloEspera);

  auto acao = [this](const char* nome, const char* texto, Qt::Key tecla) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    a->setShortcut(QKeySequence(tecla));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
  };
  actIncluir = acao("actIncluir", "F1 - Incluir", Qt::Key_F1);
  actAlterar = acao("actAlterar", "F2 - Alterar", Qt::Key_F2);
  actSair = acao("actSair", "Esc - Sair", Qt::Key_Escape);
  actSalvar = acao("actSalvar", "F10 - Salvar", Qt::Key_F10);
  actConfigurarServico = acao("actConfigurarServico", "F3 - Configurar Serviço", Qt::Key_F3);

  // Each click goes through ui::protegido, so a handler's exception does not travel into Qt's
  // event dispatch.
  auto liga = [this](QPushButton* b, void (Tform_configuracao_movipag::*handler)()) {
    connect(b, &QPushButton::clicked, this, [this, handler] {
      ui::protegido([this, handler] { (this->*handler)(); });
    });
  };
  liga(btnInstalar, &Tform_configuracao_movipag::btnInstalarClick);
  liga(btnDesinstalar, &Tform_configuracao_movipag::btnDesinstalarClick);
  liga(btnStart, &Tform_configuracao_movipag::btnStartClick);
  liga(btnStop, &Tform_configuracao_movipag::btnStopClick);
  liga(btnConexao, &Tform_configuracao_movipag::btnConexaoClick);
  liga(btnProcessoLeitura, &Tform_configuracao_movipag::btnProcessoLeituraClick);
  connect(actConfigurarServico, &QAction::triggered, this, [this] {
    ui::protegido([this] { actConfigurarServicoExecute(); });
  });
  connect(cxCbxAtualizarLog, &QCheckBox::toggled, this, [this] {
    ui::protegido([this] { cxCbxAtualizarLogPropertiesEditValueChanged(); });
  });
  connect(tmrLog, &QTimer::timeout, this, [this] { ui::protegido([this] { tmrLogTimer(); }); });
  connect(&m_espera, &QTimer::timeout, this, [this] { ui::protegido([this] { passoEspera(); }); });

  // While the box is unchecked, a tick returns from tmrLogTimer without reading; FormShow's result
  // checks it.
  tmrLog->start(); // enabled from creation
}

Tform_configuracao_movipag::~Tform_configuracao_movipag()
{
  // The workers go first because they need this thread's event loop to finish, and joining the
  // helper blocks it. The helper must be joined before the members are destroyed: it uses `this`,
  // and destroying a joinable std::thread ends the program.
  EncerraTrabalhadores();
  juntaAjudante();
}

std::string Tform_configuracao_movipag::ExecutavelServico()
{
  return plat::brantixPath(
    "C:\\Brantix\\Services\\ZelvaroMovipagIntegracao\\ZelvaroMovipagIntegracao");
}

QString Tform_configuracao_movipag::Status() const
{
  return stsMessage->currentMessage();
}

bool Tform_configuracao_movipag::Ocupado() const
{
  return m_formShow || m_esperando;
}

std::size_t Tform_configuracao_movipag::Trabalhadores() const
{
  std::lock_guard lock(m_mutex);
  // A worker still under construction is only in m_criando, a finished construction only in the
  // list. With one being created and two listed, one of them finished, the result is 2.
  std::size_t vivos = static_cast<std::size_t>(m_criando);
  for (const auto& t : m_trabalhadores) {
    vivos += t->Finished() ? 0 : 1;
  }
  return vivos;
}

void Tform_configuracao_movipag::status(const QString& texto)
{
  stsMessage->showMessage(texto);
}

void Tform_configuracao_movipag::juntaAjudante()
{
  // Called before m_ajudante gets a new thread, since assigning to a joinable std::thread calls
  // std::terminate. It blocks the caller until the previous helper has returned.
  if (m_ajudante.joinable()) {
    m_ajudante.join();
  }
}

void Tform_configuracao_movipag::paintEvent(QPaintEvent* evento)
{
  QWidget::paintEvent(evento);
  if (!m_pintado) {
    // The window is on screen before the database and the service are asked.
    m_pintado = true;
    // The zero timer fires after this paint event has returned. m_pintado is set beforehand, so
    // later repaints do not schedule FormShow again.
    QTimer::singleShot(0, this, [this] { ui::protegido([this] { FormShow(); }); });
  }
}

// ---------------------------------------------------------------------------
// FormShow

void Tform_configuracao_movipag::FormShow()
{
  // A second call while the helper is still working is ignored; the posted result clears the flag.
  if (m_formShow) {
    return;
  }
  GravaLog("Configurador Integracao Movipag - janela aberta");
  lblVersao->setText(plat::version::kFileVersion);
  lblVersao->adjustSize();
  m_formShow = true;
  plat::dialogs().busyCursor(true);
  juntaAjudante();
  // The helper gets its own copy of the function and so does not read m_ambiente from another
  // thread.
  auto acerta = m_ambiente.acertaBanco;
  m_ajudante = std::thread([this, acerta] {
    // Attempts, their pauses and the schema update stay off the GUI thread;
    // the connection dialog, when needed, comes to it through synchronize.
    std::unique_ptr<plat::PgConnection> conexao;
    std::string erro;
    try {
      conexao = UtilsDB::getConexao(true, "getConexao1");
      if (conexao && conexao->isConnected()) {
        if (acerta) {
          acerta(*conexao);
        }
      } else {
        GravaLog("Configurador - sem conexao com o banco de dados: AcertaBanco nao executado");
      }
    } catch (const std::exception& e) {
      erro = e.what();
    } catch (...) {
      erro = "Erro desconhecido";
    }
    // Widgets may be touched only on the GUI thread, so the outcome is posted there. This happens
    // after success and failure alike, otherwise the busy cursor and m_formShow would stay set.
    // The shared_ptr makes the lambda copyable, which a captured unique_ptr would prevent.
    QMetaObject::invokeMethod(
      this,
      [this, conexao = std::shared_ptr<plat::PgConnection>(std::move(conexao)), erro]() mutable {
        plat::dialogs().busyCursor(false);
        m_formShow = false;
        // The connection is kept even when it is not connected or the schema update raised; it is
        // null only when getConexao returned none or raised.
        if (conexao) {
          FConexao = std::make_unique<plat::PgConnection>(std::move(*conexao));
        }
        if (!erro.empty()) {
          ui::mostraErro(erro);
        }
        ui::protegido([this] {
          InicializaVariaveis();
          // A change to checked fires the toggled signal, which starts tmrLog again through its
          // handler.
          cxCbxAtualizarLog->setChecked(true);
          VerificarServico();
          AtualizarBotoes();
        });
      },
      Qt::QueuedConnection);
  });
}

// ---------------------------------------------------------------------------
// Service state

void Tform_configuracao_movipag::VerificarServico()
{
  // An empty `administrador` function skips this check.
  if (m_ambiente.administrador && !m_ambiente.administrador()) {
    GravaLog("Configurador - sem direitos de administrador");
    plat::dialogs().messageBox("O serviço " + m_ambiente.servico +
                                 " não está instalado.\r\nFavor executar como Administrador",
                               TituloAplicacao(),
                               plat::mb::Ok | plat::mb::IconError);
    m_codigoSaida = 1;
    // The default function only queues the exit, so control comes back here and the window must
    // still be left in a consistent state.
    m_ambiente.encerraAplicacao(1);
    SetServicoInstalado(false);
    return;
  }
  // No status at all is taken as "not installed".
  const std::optional<plat::ServiceStatus> lido = m_gerenciador.status(m_ambiente.servico);
  if (!lido) {
    SetServicoInstalado(false);
    return;
  }
  // Only Running counts as started; a service in StartPending, for example, is shown as stopped.
  // The started flag is set last because its setter also writes the status bar.
  ssStatus = *lido;
  SetServicoInstalado(true);
  SetServicoStartado(ssStatus.currentState == plat::ServiceState::Running);
}

void Tform_configuracao_movipag::AtualizarBotoes()
{
  // Not installed and not started offers only Install; installed and stopped offers Uninstall and
  // Start; installed and started offers Stop. A wait in progress turns these four off, so two
  // operations cannot overlap. The connection button depends only on the service not being
  // started.
  const bool I = FservicoInstalado;
  const bool S = FservicoStartado;
  const bool livre = !m_esperando;
  btnInstalar->setEnabled(livre && !I && !S);
  btnDesinstalar->setEnabled(livre && I && !S);
  btnStart->setEnabled(livre && I && !S);
  btnStop->setEnabled(livre && I && S);
  btnConexao->setEnabled(!S);
  btnProcessoLeitura->setEnabled(true);
}

void Tform_configuracao_movipag::SetServicoInstalado(bool valor)
{
  FservicoInstalado = valor;
  AtualizarBotoes();
}

void Tform_configuracao_movipag::SetServicoStartado(bool valor)
{
  // The status text is replaced too, including one that the caller has just set.
  FservicoStartado = valor;
  AtualizarBotoes();
  status(valor ? QString::fromUtf8("Serviço em Execução") : QString::fromUtf8("Serviço Parado"));
}

// ---------------------------------------------------------------------------
// Install and removal

void Tform_configuracao_movipag::mensagemSemExecutavel()
{
  plat::dialogs().messageBox("Executavel não esta no caminho/nome padrão.\r\n" +
                               ExecutavelServico(),
                             TituloAplicacao(),
                             plat::mb::Ok | plat::mb::IconInformation);
}

void Tform_configuracao_movipag::executaServico(const char* opcao, bool instalar)
{
  // The path is checked on the GUI thread, so a missing executable ends in a message before any
  // button is disabled or thread started.
  const std::string executavel = ExecutavelServico();
  if (!plat::pathExists(executavel)) {
    mensagemSemExecutavel();
    return;
  }
  // Set before the thread starts, so no second install, removal, start or stop can be clicked
  // while the child runs. The posted result clears it.
  m_esperando = true;
  AtualizarBotoes();
  juntaAjudante();
  const std::vector<std::string> argv{ executavel, opcao };
  const auto limite = m_ambiente.limiteEspera;
  m_ajudante = std::thread([this, argv, limite, instalar] {
    GravaLog("Configurador - executando " + plat::commandLineText(argv));
    try {
      // This reader is separate from m_log: the view keeps its own reading position, and no reader
      // is shared between the two threads.
      plat::LogTail registrado(GetArquivoLog());
      registrado.read(); // from here on: what is logged while the child runs
      const plat::ProcessResult r = plat::runProcess(argv, limite);
      // The chunk's text is a temporary, but saidaParaLog returns copied strings, so the loop does
      // not depend on it.
      for (const std::string& linha : saidaParaLog(r, registrado.read().text)) {
        GravaLog(linha);
      }
      // A non-zero signal means that the child was ended by it, and its exit code is then not
      // reported. A normal end with 0 logs "terminou com codigo 0".
      GravaLog("Configurador - " + argv[1] + " terminou com " +
               (r.signal ? "sinal " + std::to_string(r.signal)
                         : "codigo " + std::to_string(r.exitCode)));
    } catch (const std::exception& e) {
      GravaLogErro("Configurador - " + plat::commandLineText(argv) + ": " + e.what());
    }
    // Posted also after a failed run, because only this lambda clears m_esperando. The child's
    // exit code is not consulted: the buttons follow what the service manager reports now.
    QMetaObject::invokeMethod(
      this,
      [this, instalar] {
        // Cleared before VerificarServico, whose setters would otherwise still compute the buttons
        // as busy.
        m_esperando = false;
        ui::protegido([this, instalar] {
          VerificarServico();
          if (instalar) {
            ConfiguraRecuperacaoServico(
              m_ambiente.servico, [](const std::string& titulo, const std::string& texto) {
                plat::dialogs().messageBox(texto, titulo, plat::mb::Ok | plat::mb::IconError);
              });
          }
        });
        // Outside the protected block, so the buttons come back even when an exception cut that
        // block short.
        AtualizarBotoes();
      },
      Qt::QueuedConnection);
  });
}

void Tform_configuracao_movipag::btnInstalarClick()
{
  executaServico("/INSTALL", true);
}

void Tform_configuracao_movipag::btnDesinstalarClick()
{
  executaServico("/UNINSTALL", false);
}

// ---------------------------------------------------------------------------
// Start and stop

void Tform_configuracao_movipag::aguarda(plat::ServiceState pendente, bool iniciando)
{
  // Call this only after the service manager has accepted the request. `pendente` is the
  // transitional state to sit out, and `iniciando` selects which final state counts as success.
  m_pendente = pendente;
  m_iniciando = iniciando;
  // A status that cannot be read leaves this, never the state wanted.
  ssStatus.currentState = pendente;
  // The steady clock keeps the limit right when the system time is changed during the wait.
  m_inicioEspera = std::chrono::steady_clock::now();
  m_esperando = true;
  AtualizarBotoes();
  m_espera.start();
}

void Tform_configuracao_movipag::passoEspera()
{
  // One poll per timer tick: the wait ends when the state is no longer the pending one, when it
  // cannot be read, or when the limit has passed.
  bool terminou = false;
  if (const auto lido = m_gerenciador.status(m_ambiente.servico)) {
    ssStatus = *lido;
    terminou = ssStatus.currentState != m_pendente;
  } else {
    terminou = true;
  }
  // Tested after the state, so a service that reaches Running on the very last poll still
  // succeeds. With the default 1000 ms interval and 60000 ms limit, the wait gives up after about
  // 60 polls.
  if (!terminou && std::chrono::steady_clock::now() - m_inicioEspera >= m_ambiente.limiteEspera) {
    terminou = true; // still pending: the wait gives up
  }
  if (!terminou) {
    // Each poll that is still pending adds a dot: after three, "Iniciando serviço " reads
    // "Iniciando serviço ...".
    status(Status() + ".");
    return;
  }
  m_espera.stop();
  // Must come before SetServicoStartado, which recomputes the buttons from this flag.
  m_esperando = false;
  if (m_iniciando) {
    // Leaving the pending state is not enough: a service that went from StartPending to Stopped
    // counts as a failed start. The started flag then keeps its value from before the request.
    if (ssStatus.currentState == plat::ServiceState::Running) {
      status(QString::fromUtf8("Serviço em execução"));
      SetServicoStartado(true);
    } else {
      status(QString::fromUtf8("Falha ao iniciar serviço"));
    }
  } else {
    if (ssStatus.currentState == plat::ServiceState::Stopped) {
      status(QString::fromUtf8("Serviço Parado Ok"));
      SetServicoStartado(false);
    } else {
      status(QString::fromUtf8("Erro ao parar serviço"));
    }
  }
  // The failure branches call no setter, so without this line their buttons would stay disabled.
  AtualizarBotoes();
}

void Tform_configuracao_movipag::btnStartClick()
{
  // A refused request starts no wait, so the buttons keep their state and the user can try again.
  if (!m_gerenciador.start(m_ambiente.servico)) {
    status(QString::fromUtf8("Falha ao iniciar serviço"));
    return;
  }
  // The trailing space separates the text from the dots that passoEspera appends.
  status(QString::fromUtf8("Iniciando serviço "));
  aguarda(plat::ServiceState::StartPending, true);
}

void Tform_configuracao_movipag::btnStopClick()
{
  if (!m_gerenciador.stop(m_ambiente.servico)) {
    status(QString::fromUtf8("Falha ao parar serviço"));
    return;
  }
  status(QString::fromUtf8("Parando serviço "));
  aguarda(plat::ServiceState::StopPending, false);
}

// ---------------------------------------------------------------------------
// Connection, "Simular Leitura", keys, log view

void Tform_configuracao_movipag::btnConexaoClick()
{
  // `false` selects the mode that writes the connection INI. exec() is modal and keeps serving
  // events, so timers and queued results still run while the dialog is open.
  Tform_configura_conexao dialogo(this, UtilsDB::ArquivoIniConexao(), false);
  dialogo.exec();
}

void Tform_configuracao_movipag::btnProcessoLeituraClick()
{
  std::lock_guard lock(m_mutex);
  // Once closing has begun no worker may be added, or EncerraTrabalhadores could miss it.
  if (m_encerrando) {
    return;
  }
  // Counted before the thread exists, so a shutdown waits for a creation that has not reached
  // m_trabalhadores yet. Each click adds another worker.
  ++m_criando;
  // The worker's constructor connects (with its pauses between attempts), so
  // it runs on a thread of its own; the worker then runs until the window ends.
  m_criacoes.emplace_back([this] {
    std::unique_ptr<TServicoThread> trabalhador;
    try {
      // Created suspended, so that whether it runs or ends is decided below, under the lock.
      trabalhador = std::make_unique<TServicoThread>(InicioThread::Suspensa);
    } catch (const FimDoTrabalhador&) {
      // Its restart ended it (logged as such); the window goes on.
    } catch (const std::exception& e) {
      GravaLogErro(std::string("Simular Leitura: ") + e.what());
      ui::mostraErro(e.what());
    } catch (...) {
      GravaLogErro("Simular Leitura: erro desconhecido");
    }
    // The choice between Resume and Terminate, the entry in the list and the decrement share one
    // lock. A shutdown therefore sees the worker either as being created or in the list, with no
    // gap between.
    std::lock_guard fim(m_mutex);
    if (trabalhador) {
      if (m_encerrando) {
        trabalhador->Terminate();
      } else {
        trabalhador->Resume();
      }
      m_trabalhadores.push_back(std::move(trabalhador));
    }
    // Reached after a failed creation too; a count left above zero would keep EncerraTrabalhadores
    // waiting forever.
    --m_criando;
  });
}

void Tform_configuracao_movipag::EncerraTrabalhadores()
{
  {
    // From here btnProcessoLeituraClick refuses new workers, and a creation still under way ends
    // its worker instead of resuming it. A second call, such as the destructor's, finds empty
    // lists and returns at once.
    std::lock_guard lock(m_mutex);
    m_encerrando = true;
    for (auto& t : m_trabalhadores) {
      t->Terminate();
    }
  }
  // Takes the lock for each check only, so that creators can enter their worker in between.
  auto terminaram = [this] {
    std::lock_guard lock(m_mutex);
    if (m_criando > 0) {
      return false;
    }
    for (auto& t : m_trabalhadores) {
      t->Terminate(); // also those whose creation ended meanwhile
      if (!t->Finished()) {
        return false;
      }
    }
    return true;
  };
  if (!terminaram()) {
    // Their steps run on this thread: serve them until every worker is done.
    QEventLoop laco;
    QTimer verifica;
    // The condition is polled every 20 ms; between polls the loop is free to run the workers'
    // steps.
    verifica.setInterval(20);
    QObject::connect(&verifica, &QTimer::timeout, &laco, [&] {
      if (terminaram()) {
        laco.quit();
      }
    });
    verifica.start();
    laco.exec();
  }
  // The lists are emptied under the lock but joined without it, since a creator takes the same
  // lock for its last step. m_criando at zero says that this step is done, not that the thread has
  // returned, hence the join.
  std::vector<std::thread> criacoes;
  std::vector<std::unique_ptr<TServicoThread>> trabalhadores;
  {
    std::lock_guard lock(m_mutex);
    criacoes.swap(m_criacoes);
    trabalhadores.swap(m_trabalhadores);
  }
  for (auto& c : criacoes) {
    c.join();
  }
  trabalhadores.clear(); // joins each and frees it
}

void Tform_configuracao_movipag::actConfigurarServicoExecute()
{
  // The state is read again because the service can be changed from outside this window.
  VerificarServico();
  PageControl1->setCurrentWidget(tsServico);
}

void Tform_configuracao_movipag::cxCbxAtualizarLogPropertiesEditValueChanged()
{
  if (cxCbxAtualizarLog->isChecked()) {
    tmrLog->start();
  } else {
    tmrLog->stop();
  }
}

void Tform_configuracao_movipag::tmrLogTimer()
{
  // Returns before m_log is read, so its position stays put and the lines written meanwhile come
  // with a later read.
  if (PageControl1->currentWidget() != tsServico || !cxCbxAtualizarLog->isChecked()) {
    return;
  }
  const plat::LogTailChunk novo = m_log.read();
  // On a restart the chunk replaces the whole view; otherwise it is added below what is already
  // shown.
  if (novo.restart) {
    mmoLog->setPlainText(ui::qs(novo.text));
  } else if (novo.lines > 0) {
    mmoLog->appendPlainText(ui::qs(novo.text));
  } else {
    return; // nothing new: the view stays where the user left it
  }
  mmoLog->moveCursor(QTextCursor::End);
  mmoLog->ensureCursorVisible();
  mmoLog->verticalScrollBar()->setValue(mmoLog->verticalScrollBar()->maximum());
}
