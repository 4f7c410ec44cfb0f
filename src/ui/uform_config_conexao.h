#pragma once

// The database connection dialog: pick the server, port and database, create
// a new database, and save the choice into the connection INI.

#include <QDialog>

#include <functional>
#include <string>
#include <thread>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

/// The connection dialog on the connection INI `vCaminhoIni`. Connection
/// attempts run on a helper thread with the dialog's controls disabled; their
/// result comes back to the GUI thread. It never shows or writes a password.
///
/// States: not connected (host, port and "Conectar" usable, database controls
/// hidden) -> connected (host, port and "Conectar" disabled, database list,
/// "Novo banco" and "Salvar" shown) -> saved (closed; outside configurator
/// mode the application ends).
class Tform_configura_conexao final : public QDialog
{
public:
  /// `bModoConfigurador`: "Salvar" appends the choice to C:\Brantix\Conf\Nexorial.ini
  /// (which must exist) instead of writing the connection INI, and the dialog
  /// has a close box.
  Tform_configura_conexao(QWidget* AOwner, std::string vCaminhoIni, bool bModoConfigurador);
  ~Tform_configura_conexao() override;

  QTabWidget* PageControl1;
  QWidget* tsConfiguracao;
  QLabel* lbl8;
  QLabel* lblIp;
  QLineEdit* edtIp;
  QLabel* lblPorta;
  QLineEdit* edtPorta;
  QPushButton* btnConectar;
  QLabel* lblNomeBanco;
  QComboBox* cbbNomeBanco;
  QToolButton* btnNovoBanco;
  QPushButton* btnGravar;

  void FormShow();
  void btnConectarClick();
  void btnNovoBancoClick();
  void btnGravarClick();

  /// The database names of the last successful "Conectar" (cdsBancos).
  const std::vector<std::string>& Bancos() const { return m_bancos; }
  /// True while a connection attempt runs on the helper thread.
  bool Ocupado() const { return m_ocupado; }

  /// The database-creation script: <root>/instala/criabanco.sh.
  static std::string ScriptCriaBanco();
  /// `nome` as a PostgreSQL identifier: bare when it is a plain lower-case
  /// identifier, otherwise in double quotes with inner double quotes doubled.
  static std::string IdentificadorBanco(const std::string& nome);

protected:
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

private:
  struct Tentativa
  {
    bool conectado = false;
    std::vector<std::string> bancos;
    std::string erro; ///< a failure other than the connection, for the error box
  };
  /// Runs `trabalho` on the helper thread with the controls disabled; `depois`
  /// gets its outcome on the GUI thread.
  void emSegundoPlano(std::function<Tentativa()> trabalho,
                      std::function<void(const Tentativa&)> depois);
  void mostraEstado(bool conectado);
  void conectou(const Tentativa& t);
  void criaBanco(const std::string& nome);
  void gravaEscolha(const std::string& banco);

  std::string m_caminhoIni;
  bool m_configurador;
  bool m_conectado = false;
  bool m_ocupado = false;
  bool m_mostrado = false;
  std::vector<std::string> m_bancos;
  std::thread m_ajudante;
};
