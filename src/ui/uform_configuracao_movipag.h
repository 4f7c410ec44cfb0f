#pragma once

// The configurator window: installs, removes, starts and stops the service,
// opens the connection dialog, runs the reading cycle in-process on request
// ("Simular Leitura") and shows the service's log live.

#include "platform/LogTail.h"
#include "platform/ServiceManager.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class TServicoThread;

namespace plat {
class PgConnection;
}

/// What the configurator takes from outside; tests shorten the waits and
/// replace the administrator check.
struct ConfiguradorAmbiente
{
  /// The service manager may be changed: the effective user is root.
  std::function<bool()> administrador;
  /// Brings the database schema up to date when the window opens (the legacy
  /// migration lists); empty: nothing is run.
  std::function<void(plat::PgConnection&)> acertaBanco;
  /// Interval of the log view's reloads.
  std::chrono::milliseconds intervaloLog{ 1000 };
  /// Interval of the status polls while the service starts or stops.
  std::chrono::milliseconds intervaloEspera{ 1000 };
  /// Longest wait for a start, a stop, an install or a removal; an install or
  /// removal child still running then is killed.
  std::chrono::milliseconds limiteEspera{ 60000 };
  /// The unit the window controls.
  std::string servico = "ServicoMovipag";
  /// Asks the application to end with that exit code; empty: a queued exit of
  /// the Qt loop (which also works before the loop has started).
  std::function<void(int codigo)> encerraAplicacao;
};

/// The environment of a real run: root check on the effective uid,
/// UtilsDB::AcertaBanco as the schema update, the default intervals.
ConfiguradorAmbiente ConfiguradorAmbientePadrao();

/// "Configurador Integração Movipag". Nothing sleeps or loops on the GUI
/// thread: the waits are timers, processes and connection attempts run on
/// helper threads. No exception leaves a handler (ui::protegido).
class Tform_configuracao_movipag final : public QWidget
{
public:
  explicit Tform_configuracao_movipag(ConfiguradorAmbiente ambiente = ConfiguradorAmbientePadrao(),
                                      QWidget* AOwner = nullptr);
  /// Ends the workers first (EncerraTrabalhadores).
  ~Tform_configuracao_movipag() override;

  QTabWidget* PageControl1;
  QWidget* tsServico;
  QLabel* lbl8;
  QLabel* lblVersao;
  QPushButton* btnInstalar;
  QPushButton* btnDesinstalar;
  QPushButton* btnStart;
  QPushButton* btnStop;
  QPushButton* btnProcessoLeitura;
  QPushButton* btnConexao;
  QPlainTextEdit* mmoLog;
  QCheckBox* cxCbxAtualizarLog;
  QStatusBar* stsMessage;
  QTimer* tmrLog;
  QAction* actIncluir;
  QAction* actAlterar;
  QAction* actSair;
  QAction* actSalvar;
  QAction* actConfigurarServico;

  void FormShow();
  void btnInstalarClick();
  void btnDesinstalarClick();
  void btnStartClick();
  void btnStopClick();
  void btnConexaoClick();
  void btnProcessoLeituraClick();
  void actConfigurarServicoExecute();
  void cxCbxAtualizarLogPropertiesEditValueChanged();
  void tmrLogTimer();

  bool servicoInstalado() const { return FservicoInstalado; }
  bool servicoStartado() const { return FservicoStartado; }
  /// The status bar's text.
  QString Status() const;
  /// True while FormShow, a process, or a start or stop wait is under way.
  bool Ocupado() const;
  /// The exit code the window asked for (1 without administrator rights), 0
  /// when it asked for none.
  int CodigoSaida() const { return m_codigoSaida; }
  /// The "Simular Leitura" workers alive (being created or running).
  std::size_t Trabalhadores() const;

  /// The service executable: <root>/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao.
  static std::string ExecutavelServico();

  /// Stops every "Simular Leitura" worker: asks each to end, keeps serving
  /// their steps on this (GUI) thread until they have finished, then frees
  /// them. Called when the window's loop has ended.
  void EncerraTrabalhadores();

protected:
  void paintEvent(QPaintEvent* evento) override;

private:
  void VerificarServico();
  void AtualizarBotoes();
  void SetServicoInstalado(bool valor);
  void SetServicoStartado(bool valor);
  void status(const QString& texto);
  void executaServico(const char* opcao, bool instalar);
  void aguarda(plat::ServiceState pendente, bool iniciando);
  void passoEspera();
  void mensagemSemExecutavel();
  void juntaAjudante();

  ConfiguradorAmbiente m_ambiente;
  plat::ServiceManager m_gerenciador;
  plat::ServiceStatus ssStatus;
  bool FservicoInstalado = false;
  bool FservicoStartado = false;
  bool m_pintado = false;
  bool m_formShow = false;
  bool m_esperando = false;
  int m_codigoSaida = 0;
  std::unique_ptr<plat::PgConnection> FConexao;
  plat::LogTail m_log;
  QTimer m_espera;
  plat::ServiceState m_pendente = plat::ServiceState::Unknown;
  bool m_iniciando = false;
  std::chrono::steady_clock::time_point m_inicioEspera;
  std::thread m_ajudante; // FormShow's connection, an install or a removal

  mutable std::mutex m_mutex; // guards the workers and their creators
  std::vector<std::unique_ptr<TServicoThread>> m_trabalhadores;
  std::vector<std::thread> m_criacoes;
  bool m_encerrando = false;
  int m_criando = 0;
};
