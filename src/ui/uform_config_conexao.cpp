/*
 * Dialog that picks the PostgreSQL server and database and records the choice. Connecting fills
 * the database list and reveals the second row, where the user selects a database or creates one;
 * saving first tries a connection to the selected database. Server work runs on one helper thread
 * through emSegundoPlano, which hands a Tentativa back to the GUI thread, where the follow-up step
 * runs. m_ocupado admits one attempt at a time and, with m_conectado, decides which controls are
 * usable.
 */
#include "ui/uform_config_conexao.h"

#include "foundation/ucGlobal.h"
#include "foundation/ucGlobalSistema.h"
#include "foundation/ucUtilsDB.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "ui/UiComum.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr const char* kSecao = "BANCO DE DADOS";
constexpr const char* kOrigem = "getConexao2";
constexpr const char* kSqlBancos =
  "SELECT datname         FROM pg_database where datistemplate = false   and datname != "
  "'postgres' order by 1";
// PostgreSQL cuts longer names, so the database made would not be the one named.
constexpr std::size_t kMaxNomeBanco = 63;

// Upper-case letters fail the test because PostgreSQL folds unquoted names to lower case: Loja
// would become loja.
bool identificadorSimples(const std::string& nome)
{
  if (nome.empty() || !((nome[0] >= 'a' && nome[0] <= 'z') || nome[0] == '_')) {
    return false;
  }
  return std::all_of(nome.begin(), nome.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  });
}

void aviso(const std::string& texto, int icone)
{
  plat::dialogs().messageBox(texto, TituloAplicacao(), plat::mb::Ok | icone);
}

} // namespace

Tform_configura_conexao::Tform_configura_conexao(QWidget* AOwner,
                                                 std::string vCaminhoIni,
                                                 bool bModoConfigurador)
  : QDialog(AOwner)
  , m_caminhoIni(std::move(vCaminhoIni))
  , m_configurador(bModoConfigurador)
{
  setObjectName("form_configura_conexao");
  setWindowTitle(QString::fromUtf8("Configurações Conexão Banco de Dados"));
  setFont(ui::fonte("Tahoma", 11));
  // Must come before paginaUnica, which takes the size of the tab control from the window's
  // current size. The children have fixed coordinates, so the window cannot be resized.
  setFixedSize(419, 128);
  // Without a close box outside configurator mode: the dialog ends by "Salvar".
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 (m_configurador ? (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
                                 : Qt::WindowFlags()));

  tsConfiguracao = ui::paginaUnica(*this, PageControl1, "PageControl1", "tsConfiguracao");

  lbl8 = new QLabel(QString::fromUtf8("Configurações Conexão Banco de Dados"), tsConfiguracao);
  lbl8->setObjectName("lbl8");
  lbl8->setFont(ui::fonte("Arial", 16, true));
  ui::ajustaRotulo(*lbl8, 8, 6, 300, 19);

  lblIp = new QLabel("Ip", tsConfiguracao);
  lblIp->setObjectName("lblIp");
  ui::ajustaRotulo(*lblIp, 8, 34, 12, 13);
  edtIp = new QLineEdit(tsConfiguracao);
  edtIp->setObjectName("edtIp");
  edtIp->setGeometry(8, 49, 169, 21);

  lblPorta = new QLabel("Porta", tsConfiguracao);
  lblPorta->setObjectName("lblPorta");
  ui::ajustaRotulo(*lblPorta, 184, 34, 28, 13);
  edtPorta = new QLineEdit(tsConfiguracao);
  edtPorta->setObjectName("edtPorta");
  edtPorta->setGeometry(184, 49, 65, 21);

  btnConectar = new QPushButton("Conectar", tsConfiguracao);
  btnConectar->setObjectName("btnConectar");
  btnConectar->setGeometry(256, 47, 75, 25);

  lblNomeBanco = new QLabel("Nome Banco", tsConfiguracao);
  lblNomeBanco->setObjectName("lblNomeBanco");
  ui::ajustaRotulo(*lblNomeBanco, 8, 76, 60, 13);
  cbbNomeBanco = new QComboBox(tsConfiguracao);
  cbbNomeBanco->setObjectName("cbbNomeBanco");
  cbbNomeBanco->setGeometry(8, 91, 241, 21);

  btnNovoBanco = new QToolButton(tsConfiguracao);
  btnNovoBanco->setObjectName("btnNovoBanco");
  btnNovoBanco->setText("Novo banco");
  btnNovoBanco->setGeometry(256, 89, 75, 25);

  btnGravar = new QPushButton("Salvar", tsConfiguracao);
  btnGravar->setObjectName("btnGravar");
  btnGravar->setGeometry(336, 89, 75, 25);

  // This and the other click handlers run inside protegido, because an exception must not travel
  // through Qt's event dispatch.
  connect(btnConectar, &QPushButton::clicked, this, [this] {
    ui::protegido([this] { btnConectarClick(); });
  });
  connect(btnNovoBanco, &QToolButton::clicked, this, [this] {
    ui::protegido([this] { btnNovoBancoClick(); });
  });
  connect(btnGravar, &QPushButton::clicked, this, [this] {
    ui::protegido([this] { btnGravarClick(); });
  });
  // Starts disconnected: only the address row is usable until an attempt succeeds.
  mostraEstado(false);
}

Tform_configura_conexao::~Tform_configura_conexao()
{
  // Destroying a joinable std::thread terminates the process, and the helper uses this object
  // until it has queued its result. The join therefore waits for an attempt still running.
  if (m_ajudante.joinable()) {
    m_ajudante.join();
  }
}

std::string Tform_configura_conexao::ScriptCriaBanco()
{
  return plat::brantixPath("C:\\Brantix\\instala\\criabanco.sh");
}

// Returns the name in the form that the SQL statement needs. A simple name stays as it is; others
// are put in double quotes with inner quotes doubled, so a"b becomes "a""b" and Loja keeps its
// capital.
std::string Tform_configura_conexao::IdentificadorBanco(const std::string& nome)
{
  if (identificadorSimples(nome)) {
    return nome;
  }
  std::string citado = "\"";
  for (const char c : nome) {
    citado += c;
    if (c == '"') {
      citado += '"';
    }
  }
  return citado + "\"";
}

void Tform_configura_conexao::showEvent(QShowEvent* evento)
{
  QDialog::showEvent(evento);
  // A dialog gets a show event each time it is shown. Only the first one centres it and loads the
  // file; doing so again would overwrite what the user has typed.
  if (!m_mostrado) {
    m_mostrado = true;
    ui::centraliza(*this);
    ui::protegido([this] { FormShow(); });
  }
}

void Tform_configura_conexao::keyPressEvent(QKeyEvent* evento)
{
  // There is no Cancel button: Esc does not close the dialog.
  if (evento->key() == Qt::Key_Escape) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void Tform_configura_conexao::closeEvent(QCloseEvent* evento)
{
  if (m_ocupado) {
    evento->ignore(); // an attempt still runs; its result comes to this window
    return;
  }
  QDialog::closeEvent(evento);
}

void Tform_configura_conexao::FormShow()
{
  // A missing entry falls back to localhost and port 5432.
  const plat::IniFile ini(m_caminhoIni);
  edtIp->setText(ui::qs(ini.readString(kSecao, "IP", "localhost")));
  edtPorta->setText(ui::qs(ini.readString(kSecao, "PORTA", "5432")));
}

// Applies both state flags to the controls. Once connected, address and port are locked, so the
// values read later for creating or saving are those of the server that answered. It also reads
// m_ocupado, so callers that change that flag call this again with the unchanged connection state.
void Tform_configura_conexao::mostraEstado(bool conectado)
{
  m_conectado = conectado;
  lblNomeBanco->setVisible(conectado);
  cbbNomeBanco->setVisible(conectado);
  btnGravar->setVisible(conectado);
  btnNovoBanco->setVisible(conectado);
  edtIp->setEnabled(!conectado && !m_ocupado);
  edtPorta->setEnabled(!conectado && !m_ocupado);
  btnConectar->setEnabled(!conectado && !m_ocupado);
  cbbNomeBanco->setEnabled(!m_ocupado);
  btnNovoBanco->setEnabled(!m_ocupado);
  btnGravar->setEnabled(!m_ocupado);
}

// Runs trabalho on the helper thread and then depois on the GUI thread. trabalho must not touch
// widgets, so callers copy the field texts into it beforehand. An exception from trabalho reaches
// depois as the text in erro.
void Tform_configura_conexao::emSegundoPlano(std::function<Tentativa()> trabalho,
                                             std::function<void(const Tentativa&)> depois)
{
  // A request made while another runs is dropped, not queued.
  if (m_ocupado) {
    return;
  }
  if (m_ajudante.joinable()) {
    // Assigning to a std::thread that is still joinable would terminate the process.
    m_ajudante.join(); // the last one has delivered its result already
  }
  m_ocupado = true;
  mostraEstado(m_conectado);
  plat::dialogs().busyCursor(true);
  m_ajudante = std::thread([this, trabalho = std::move(trabalho), depois = std::move(depois)] {
    Tentativa t;
    try {
      t = trabalho();
    } catch (const std::exception& e) {
      t.erro = e.what();
    } catch (...) {
      t.erro = "Erro desconhecido";
    }
    // Queued to this dialog, so the flags and widgets are touched only on the GUI thread. Qt
    // discards the call if the dialog is destroyed first.
    QMetaObject::invokeMethod(
      this,
      [this, t = std::move(t), depois] {
        // Cleared before depois runs, because depois may start the next attempt: criaBanco calls
        // btnConectarClick, which would otherwise be ignored.
        m_ocupado = false;
        plat::dialogs().busyCursor(false);
        mostraEstado(m_conectado);
        ui::protegido([&] { depois(t); });
      },
      Qt::QueuedConnection);
  });
}

void Tform_configura_conexao::btnConectarClick()
{
  const std::string ip = ui::ss(edtIp->text());
  const std::string porta = ui::ss(edtPorta->text());
  emSegundoPlano(
    [ip, porta] {
      Tentativa t;
      // No database is named here, since the aim is to list those on the server.
      auto conexao = UtilsDB::getConexao(t.conectado, ip, "", porta, kOrigem);
      if (t.conectado) {
        const plat::PgResult lista = conexao->exec(kSqlBancos);
        for (int i = 0; i < lista.rowCount(); ++i) {
          t.bancos.push_back(lista.asText(i, 0));
        }
      }
      return t;
    },
    [this](const Tentativa& t) { conectou(t); });
}

void Tform_configura_conexao::conectou(const Tentativa& t)
{
  // If the list query throws, the Tentativa filled so far is lost and only erro arrives. A
  // connection whose list could not be read therefore counts as not connected.
  const bool conectado = t.conectado && t.erro.empty();
  if (conectado) {
    m_bancos = t.bancos;
    cbbNomeBanco->clear();
    for (const auto& nome : m_bancos) {
      cbbNomeBanco->addItem(ui::qs(nome), ui::qs(nome));
    }
    const plat::IniFile ini(m_caminhoIni);
    // findData gives -1 when the recorded database is not in the list. Nothing is then selected,
    // and btnGravarClick writes nothing until the user chooses.
    cbbNomeBanco->setCurrentIndex(cbbNomeBanco->findData(ui::qs(ini.readString(kSecao, "NOME_BASE", ""))));
  }
  mostraEstado(conectado);
  if (!t.erro.empty()) {
    ui::mostraErro(t.erro);
  }
}

// Asks until the name is new and short enough; cancelling or leaving it empty ends the action. The
// duplicate test is exact, case included, against the list from the last successful connection.
void Tform_configura_conexao::btnNovoBancoClick()
{
  std::string nome;
  for (;;) {
    nome.clear();
    if (!plat::dialogs().inputBox(TituloAplicacao(), "Digite o nome do banco :", nome) ||
        nome.empty()) {
      return;
    }
    if (std::find(m_bancos.begin(), m_bancos.end(), nome) != m_bancos.end()) {
      aviso("O banco " + nome + " já existe, favor inserir outro.", plat::mb::IconInformation);
      continue;
    }
    // size() counts UTF-8 bytes, as PostgreSQL's limit does: 40 letters "ã" take 80 bytes and are
    // refused.
    if (nome.size() > kMaxNomeBanco) {
      aviso("O nome do banco pode ter no máximo 63 caracteres.", plat::mb::IconInformation);
      continue;
    }
    break;
  }
  const std::string ip = ui::ss(edtIp->text());
  const std::string porta = ui::ss(edtPorta->text());
  emSegundoPlano(
    [ip, porta, nome] {
      Tentativa t;
      auto conexao = UtilsDB::getConexao(t.conectado, ip, "", porta, kOrigem);
      if (t.conectado) {
        // CREATE DATABASE accepts no bound parameters, so the name has to be part of the statement
        // text and goes through IdentificadorBanco.
        conexao->execCommand("create database " + IdentificadorBanco(nome));
      }
      return t;
    },
    [this, nome](const Tentativa& t) {
      if (!t.erro.empty()) {
        ui::mostraErro(t.erro);
        return;
      }
      criaBanco(nome);
    });
}

void Tform_configura_conexao::criaBanco(const std::string& nome)
{
  // The password goes in the environment, where other users cannot read it,
  // never on the script's command line.
  QProcess script;
  script.setProgram(ui::qs(ScriptCriaBanco()));
  script.setArguments({ edtPorta->text(), ui::qs(nome) });
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("PGPASSWORD", ui::qs(UtilsDB::SenhaBanco()));
  script.setProcessEnvironment(ambiente);
  script.setStandardOutputFile(QProcess::nullDevice());
  script.setStandardErrorFile(QProcess::nullDevice());
  // The path test comes first, so a missing script takes the error branch without an attempt to
  // start it.
  const bool iniciou = plat::pathExists(ScriptCriaBanco()) && script.startDetached();
  if (iniciou) {
    // Reads the list again so that it can include the new database. The notice that follows runs
    // its own event loop, so the result may arrive while it is still open.
    btnConectarClick();
    aviso("Banco de Dados criado com sucesso!", plat::mb::IconInformation);
  } else {
    GravaLog("Nao foi possivel iniciar " + ScriptCriaBanco());
    aviso("Ocorreu algo inesperado. Favor verificar os arquivos para configuração.",
          plat::mb::IconError);
  }
}

void Tform_configura_conexao::btnGravarClick()
{
  const std::string banco = ui::ss(cbbNomeBanco->currentText());
  if (banco.empty()) {
    // An empty NOME_BASE would send the service to the server's default database.
    GravaLog("Configuracao da conexao: nenhum banco escolhido, nada gravado");
    return;
  }
  const std::string ip = ui::ss(edtIp->text());
  const std::string porta = ui::ss(edtPorta->text());
  emSegundoPlano(
    [ip, porta, banco] {
      Tentativa t;
      // The connection serves only as a test, so the returned object is not kept; t.conectado
      // carries the outcome.
      UtilsDB::getConexao(t.conectado, ip, banco, porta, kOrigem);
      return t;
    },
    [this, banco](const Tentativa& t) {
      // Only a database that has just accepted a connection is recorded.
      if (t.conectado) {
        gravaEscolha(banco);
      }
    });
}

void Tform_configura_conexao::gravaEscolha(const std::string& banco)
{
  const std::string ip = ui::ss(edtIp->text());
  const std::string porta = ui::ss(edtPorta->text());
  if (m_configurador) {
    const std::string nexorial = plat::brantixPath("C:\\Brantix\\Conf\\Nexorial.ini");
    if (!plat::pathExists(nexorial)) {
      // Nothing has been written and accept() is not reached, so the dialog stays open while
      // protegido shows the message.
      throw plat::Exception("Arquivo não encontrado: " + nexorial);
    }
    std::string conteudo = plat::readFileBytes(nexorial);
    // Without a final line break the new entry would join the last existing line.
    if (!conteudo.empty() && conteudo.back() != '\n') {
      conteudo += "\r\n";
    }
    // For example POSTGRES:localhost:5432:loja. Earlier lines are kept, so saving again adds
    // another one.
    conteudo += "POSTGRES:" + ip + ":" + porta + ":" + banco + "\r\n";
    plat::writeFileAtomically(nexorial, conteudo, 0644, plat::ModeRule::KeepExisting);
    accept();
    return;
  }
  // The folder must exist before the first save can create the file in it.
  plat::createDirectories(plat::dirName(m_caminhoIni));
  plat::IniFile ini(m_caminhoIni);
  ini.writeString(kSecao, "IP", ip);
  ini.writeString(kSecao, "PORTA", porta);
  ini.writeString(kSecao, "NOME_BASE", banco);
  accept();
  aviso("O configurador será fechado.\r\nFavor abrir novamente.", plat::mb::IconInformation);
  // Queued, so the application quits only after this handler has returned to the event loop.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
