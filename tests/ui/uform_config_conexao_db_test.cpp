// The connection dialog against the test cluster: the list and the two
// states, the keys it writes, new databases with odd names and the script's
// arguments and environment, and the failures that keep it open.

#include "UiTestSupport.h"
#include "platform/DeploymentSettings.h"
#include "platform/IniFile.h"
#include "support/PgTestDatabase.h"
#include "ui/uform_config_conexao.h"
#include "ui/uform_exibe_erros.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace uiteste;

namespace {

// Drives the connection dialog against a real PostgreSQL test database that the whole suite
// shares, checking what it shows and what it leaves in the files and on the server. Each test
// starts from a fresh root whose INI points at that database, opens the window with dialogo() and
// goes through conecta() to reach the second state, where a database can be chosen, created and
// saved. Work goes on after a click returns, so tests wait for Ocupado(), the window's visibility
// or a recorded box before they assert. The server outlives a test, so databases created here are
// dropped here.
class ConexaoDialogo : public JanelaFixture
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("ui_conexao"); }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    // Must come before the INI is written: the base fixture writes the same file with a port that
    // refuses, and the version below has to replace it.
    JanelaFixture::SetUp();
    ini = root.file("Conf/PDVService.ini");
    // SENHA is a key the dialog does not write. It is here so that the save test can show that a
    // foreign key survives with its value.
    root.write("Conf/PDVService.ini", "[BANCO DE DADOS]\r\nIP=" + s_db->server().host +
                                        "\r\nPORTA=" + std::to_string(s_db->server().port) +
                                        "\r\nNOME_BASE=" + s_db->name() + "\r\nSENHA=x\r\n");
    plat::writeDeploymentSetting("BANCO DE DADOS", "TEXTO", "texto-de-trinta-caracteres-xyz");
    plat::writeDeploymentSetting("BANCO DE DADOS", "CHAVE", "chave");
  }

  // The flag chooses where saving goes: false writes the three keys of the INI, true appends a
  // line to Nexorial.ini. The dialog has no parent, so the returned pointer is its one owner, and
  // show() instead of exec() leaves control with the test.
  std::unique_ptr<Tform_configura_conexao> dialogo(bool configurador = false)
  {
    auto d = std::make_unique<Tform_configura_conexao>(nullptr, ini, configurador);
    d->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    return d;
  }

  /// Clicks "Conectar" and waits for its outcome.
  void conecta(Tform_configura_conexao& d)
  {
    QTest::mouseClick(d.btnConectar, Qt::LeftButton);
    // Idle does not mean connected: a failed attempt ends this wait too, so the caller has to
    // check the outcome.
    EXPECT_TRUE(espera([&] { return !d.Ocupado(); }, 30000));
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  std::string ini;
};

std::unique_ptr<testsupport::PgTestDatabase> ConexaoDialogo::s_db;

} // namespace

TEST_F(ConexaoDialogo, ConnectsListsTheDatabasesAndSavesOnlyItsThreeKeys)
{
  auto d = dialogo();
  EXPECT_EQ(d->size(), QSize(419, 128));
  EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(d->edtIp->text().toStdString(), s_db->server().host);
  EXPECT_EQ(d->edtPorta->text().toStdString(), std::to_string(s_db->server().port));
  EXPECT_FALSE(d->cbbNomeBanco->isVisible());
  EXPECT_FALSE(d->btnGravar->isVisible());
  EXPECT_FALSE(d->btnNovoBanco->isVisible());
  EXPECT_TRUE(d->btnConectar->isEnabled());
  // Hidden children are found as well, so the captions of the second state are measured here
  // before they are ever shown.
  confereLegendas(*d);
  // Esc does not close a window without Cancel.
  QTest::keyClick(d.get(), Qt::Key_Escape);
  EXPECT_TRUE(d->isVisible());

  conecta(*d);
  EXPECT_TRUE(d->cbbNomeBanco->isVisible());
  EXPECT_TRUE(d->lblNomeBanco->isVisible());
  EXPECT_TRUE(d->btnGravar->isVisible());
  EXPECT_TRUE(d->btnNovoBanco->isVisible());
  // The address is frozen together with the list, so the saved address cannot drift from the
  // server whose databases are listed.
  EXPECT_FALSE(d->edtIp->isEnabled());
  EXPECT_FALSE(d->edtPorta->isEnabled());
  EXPECT_FALSE(d->btnConectar->isEnabled());
  const auto& bancos = d->Bancos();
  EXPECT_NE(std::find(bancos.begin(), bancos.end(), s_db->name()), bancos.end());
  EXPECT_EQ(std::find(bancos.begin(), bancos.end(), "postgres"), bancos.end());
  EXPECT_EQ(std::find(bancos.begin(), bancos.end(), "template1"), bancos.end());
  EXPECT_TRUE(std::is_sorted(bancos.begin(), bancos.end()));
  // The name from the INI is preselected, which is why saving at once writes the same NOME_BASE
  // back.
  EXPECT_EQ(d->cbbNomeBanco->currentText().toStdString(), s_db->name());

  QTest::mouseClick(d->btnGravar, Qt::LeftButton);
  EXPECT_TRUE(espera([&] { return !d->isVisible(); }, 30000));
  EXPECT_EQ(d->result(), QDialog::Accepted);
  const plat::IniFile lido(ini);
  EXPECT_EQ(lido.readString("BANCO DE DADOS", "IP", ""), s_db->server().host);
  EXPECT_EQ(lido.readString("BANCO DE DADOS", "PORTA", ""), std::to_string(s_db->server().port));
  EXPECT_EQ(lido.readString("BANCO DE DADOS", "NOME_BASE", ""), s_db->name());
  // The whole vector is compared, so an extra key, a lost one or a changed order fails. NOME_BASE
  // started after PORTA and must stay there.
  EXPECT_EQ(lido.keys("BANCO DE DADOS"),
            (std::vector<std::string>{ "IP", "PORTA", "NOME_BASE", "SENHA" }));
  EXPECT_EQ(lido.readString("BANCO DE DADOS", "SENHA", ""), "x");
  ASSERT_EQ(dialogos.boxes().size(), 1u);
  EXPECT_EQ(dialogos.boxes()[0].text, "O configurador será fechado.\r\nFavor abrir novamente.");
  EXPECT_EQ(dialogos.boxes()[0].flags, plat::mb::Ok | plat::mb::IconInformation);
}

TEST_F(ConexaoDialogo, AFailedConnectLeavesTheFirstStateAndOddValuesArePlain)
{
  auto d = dialogo();
  // Pasted into a connection string, this text would add a dbname parameter of its own. Taken as a
  // plain host value it names no host, so the attempt fails.
  d->edtIp->setText("127.0.0.1 dbname=postgres");
  conecta(*d);
  EXPECT_FALSE(d->cbbNomeBanco->isVisible());
  EXPECT_TRUE(d->btnConectar->isEnabled());

  d->edtIp->setText(QString::fromStdString(s_db->server().host));
  d->edtPorta->setText("abc");
  // Counted after the first failure, so that the difference covers just the attempt with port
  // "abc". One more line means that it was not retried.
  const auto antes = logComecandoCom("conexao_banco - Tentativa").size();
  conecta(*d);
  EXPECT_FALSE(d->cbbNomeBanco->isVisible());
  EXPECT_EQ(logComecandoCom("conexao_banco - Tentativa").size(), antes + 1); // one attempt
  EXPECT_TRUE(dialogos.boxes().empty());
}

TEST_F(ConexaoDialogo, SaveWithoutADatabaseWritesNothing)
{
  auto d = dialogo();
  conecta(*d);
  // Connecting has preselected a database; index -1 takes that choice away again.
  d->cbbNomeBanco->setCurrentIndex(-1);
  const std::string antes = root.read("Conf/PDVService.ini");
  QTest::mouseClick(d->btnGravar, Qt::LeftButton);
  // Nothing is expected to happen, so there is no condition to wait for. The pause gives an
  // unwanted save time to show itself.
  QTest::qWait(100);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(root.read("Conf/PDVService.ini"), antes);
}

TEST_F(ConexaoDialogo, ANewDatabaseWithAnOddNameAndTheScriptsArgumentsAndEnvironment)
{
  const std::string registro = root.file("instala/chamada.txt");
  // The script records each argument on its own line and the password variable last, so the order
  // and number of arguments can be compared exactly.
  root.write("instala/criabanco.sh", "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; "
                                     "printf 'PGPASSWORD=%s\\n' \"$PGPASSWORD\"; } > '" +
                                       registro + "'\n");
  ::chmod(root.file("instala/criabanco.sh").c_str(), 0755);
  auto d = dialogo();
  conecta(*d);

  // Spaces and both kinds of quotes have to survive three paths: the SQL that creates the
  // database, the list read back and the script's argument.
  const std::string nome = "Nova Base \"x\" 'y'";
  const std::string listado = d->Bancos().front();
  dialogos.answerInput(listado); // listed: asked again, server untouched
  dialogos.answerInput(nome);
  const auto tentativas = logComecandoCom("conexao_banco - Tentativa").size();
  QTest::mouseClick(d->btnNovoBanco, Qt::LeftButton);
  EXPECT_TRUE(espera([&] { return dialogos.boxes().size() == 2 && !d->Ocupado(); }, 30000));
  const auto caixas = dialogos.boxes();
  EXPECT_EQ(caixas[0].text, "O banco " + listado + " já existe, favor inserir outro.");
  EXPECT_EQ(caixas[1].text, "Banco de Dados criado com sucesso!");
  EXPECT_EQ(caixas[1].flags, plat::mb::Ok | plat::mb::IconInformation);
  EXPECT_EQ(dialogos.inputs().at(0).prompt, "Digite o nome do banco :");
  EXPECT_EQ(dialogos.inputs().at(0).caption, TituloAplicacao());
  // One attempt for the creation, one for the list read again.
  EXPECT_EQ(logComecandoCom("conexao_banco - Tentativa").size(), tentativas + 2);
  // In a string literal the single quotes are doubled. The DROP DATABASE further down uses an
  // identifier, where the double quotes are doubled instead.
  EXPECT_EQ(s_db->scalar("SELECT count(*) FROM pg_database WHERE datname = '" +
                         std::string("Nova Base \"x\" ''y''") + "'"),
            "1");
  EXPECT_TRUE(espera([&] {
    return std::find(d->Bancos().begin(), d->Bancos().end(), nome) != d->Bancos().end();
  }));
  EXPECT_TRUE(espera([&] { return std::filesystem::exists(registro); }));
  // The shell creates the file before it writes to it, so existence is not enough. The PGPASSWORD
  // line comes last and shows that the arguments are already there.
  EXPECT_TRUE(espera([&] { return root.read("instala/chamada.txt").find("PGPASSWORD") != std::string::npos; }));
  // Port first, then the name as one unsplit argument, and nothing else; the password travels in
  // the environment, not on the command line.
  EXPECT_EQ(root.read("instala/chamada.txt"), std::to_string(s_db->server().port) + "\n" + nome +
                                                "\nPGPASSWORD=" + UtilsDB::SenhaBanco() + "\n");
  s_db->exec("DROP DATABASE \"Nova Base \"\"x\"\" 'y'\"");

  // A name PostgreSQL would cut is refused before the server sees it.
  dialogos.answerInput(std::string(64, 'a'));
  // With the limit at 63, a name of 64 letters is the shortest one refused. The box is there when
  // the click returns, so no wait follows.
  QTest::mouseClick(d->btnNovoBanco, Qt::LeftButton);
  EXPECT_EQ(dialogos.boxes().back().text, "O nome do banco pode ter no máximo 63 caracteres.");

  // The script missing: the error box, the dialog stays.
  std::filesystem::remove(root.file("instala/criabanco.sh"));
  dialogos.answerInput("banco_sem_script");
  QTest::mouseClick(d->btnNovoBanco, Qt::LeftButton);
  // The last box is still the one about 63 characters until the new one arrives, so the text
  // itself has to be part of the condition.
  EXPECT_TRUE(espera([&] {
    return dialogos.boxes().back().text ==
             "Ocorreu algo inesperado. Favor verificar os arquivos para configuração." &&
           !d->Ocupado();
  }, 30000));
  EXPECT_EQ(dialogos.boxes().back().flags, plat::mb::Ok | plat::mb::IconError);
  EXPECT_TRUE(d->isVisible());
  // IF EXISTS, because this test does not settle whether the database was created before the
  // script was found missing.
  s_db->exec("DROP DATABASE IF EXISTS banco_sem_script");
}

TEST_F(ConexaoDialogo, ConfiguratorModeAppendsToNexorialIniWhichMustExist)
{
  auto d = dialogo(true);
  EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
  conecta(*d);
  QTest::mouseClick(d->btnGravar, Qt::LeftButton);
  // The fixture never creates Nexorial.ini, so the first save fails. The same dialog stays open
  // and usable for the second try.
  EXPECT_TRUE(espera([&] { return !dialogos.boxes().empty() && !d->Ocupado(); }, 30000));
  EXPECT_EQ(dialogos.boxes()[0].flags, plat::mb::Ok | plat::mb::IconError);
  EXPECT_NE(dialogos.boxes()[0].text.find("Nexorial.ini"), std::string::npos);
  EXPECT_TRUE(d->isVisible());

  // The existing line has no line end, so saving must add CR LF before its own entry; otherwise
  // the two would run together as "OUTRO:1POSTGRES:".
  root.write("Conf/Nexorial.ini", "OUTRO:1");
  QTest::mouseClick(d->btnGravar, Qt::LeftButton);
  EXPECT_TRUE(espera([&] { return !d->isVisible(); }, 30000));
  EXPECT_EQ(root.read("Conf/Nexorial.ini"),
            "OUTRO:1\r\nPOSTGRES:" + s_db->server().host + ":" + std::to_string(s_db->server().port) +
              ":" + s_db->name() + "\r\n");
  // The one box counted here is the error from the first save.
  EXPECT_EQ(dialogos.boxes().size(), 1u); // no "will close" box in this mode
}
