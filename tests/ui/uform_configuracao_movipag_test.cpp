// The configurator window against a fake systemctl in a temporary root: the
// buttons for each service state, the keys, start and stop waits, install and
// removal, the administrator check, the live log view and the captions.

#include "UiTestSupport.h"
#include "platform/Paths.h"

#include <QAction>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace uiteste;
using B = std::vector<bool>;

namespace {

// Drives the configurator window with systemctl answers chosen by each test and checks its
// buttons, status texts, boxes, log view and the calls it made. A test sets the answer to "show",
// opens the window with abre() and triggers an action; the window reads the state through that
// answer and sets its buttons from it. An answer stays in force until it is replaced, so it has to
// be changed before the action that reads it. Accepted starts and stops, installs and removals go
// on after the click, and the tests wait for Ocupado() to become false.
class Configurador : public JanelaFixture
{
};

} // namespace

TEST_F(Configurador, TheButtonsFollowTheFourServiceStates)
{
  abre();
  EXPECT_EQ(janela->lblVersao->text().toStdString(), "26.04.5.1");
  EXPECT_EQ(janela->windowTitle().toStdString(), "Configurador Integração Movipag");
  EXPECT_TRUE(janela->cxCbxAtualizarLog->isChecked());
  EXPECT_TRUE(janela->tmrLog->isActive());
  // The 30 ms are the intervaloLog from ambiente(), so this shows that the injected interval
  // reaches the timer.
  EXPECT_EQ(janela->tmrLog->interval(), 30);
  // Not installed, not running.
  EXPECT_EQ(botoes(), (B{ true, false, false, false, true }));
  EXPECT_TRUE(janela->btnProcessoLeitura->isEnabled());

  systemctl.answer(kShow, show("inactive"));
  // The action reads the state before trigger() returns, so the buttons can be checked without a
  // wait.
  janela->actConfigurarServico->trigger();
  EXPECT_EQ(botoes(), (B{ false, true, true, false, true }));
  EXPECT_EQ(janela->Status().toStdString(), "Serviço Parado");

  systemctl.answer(kShow, show("active", "running"));
  janela->actConfigurarServico->trigger();
  // While the service runs, Stop is the one button left of the five: removal and a change of
  // connection have to wait until it is stopped.
  EXPECT_EQ(botoes(), (B{ false, false, false, true, false }));
  EXPECT_EQ(janela->Status().toStdString(), "Serviço em Execução");

  // Gone while it ran: "running" is kept from the last read.
  systemctl.answer(kShow, kNaoInstalado);
  janela->actConfigurarServico->trigger();
  EXPECT_FALSE(janela->servicoInstalado());
  EXPECT_TRUE(janela->servicoStartado());
  // Both flags block here: "not installed" turns off Desinstalar, Start and Stop, and the kept
  // "running" turns off Instalar and Conexao.
  EXPECT_EQ(botoes(), (B{ false, false, false, false, false }));
  EXPECT_TRUE(janela->btnProcessoLeitura->isEnabled());

  // systemctl missing or failing: not installed.
  systemctl.answer(kShow, show("active", "running"), 1);
  // The text still says loaded and running; the exit status 1 has to outweigh it.
  janela->actConfigurarServico->trigger();
  EXPECT_FALSE(janela->servicoInstalado());
}

TEST_F(Configurador, WithoutAConnectionTheSchemaUpdateIsSkippedAndTheWindowOpens)
{
  auto a = ambiente();
  int chamadas = 0;
  a.acertaBanco = [&](plat::PgConnection&) { ++chamadas; };
  abre(a);
  // The fixture's INI names a port that refuses, so there is no connection to hand to the
  // callback.
  EXPECT_EQ(chamadas, 0);
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(logComecandoCom("Configurador - sem conexao com o banco de dados").size(), 1u);
  // The opening gives up after ten attempts. The fixture's manual clock removes the pauses between
  // them, which keeps this test short.
  EXPECT_EQ(logComecandoCom("conexao_banco - Tentativa").size(), 10u);
}

TEST_F(Configurador, F1F2F10AndEscDoNothingAndF3ReadsTheStateAgain)
{
  abre();
  // Taken after abre(), which already called systemctl, so the later comparisons see just what the
  // keys cause.
  const auto chamadas = systemctl.callLines().size();
  const auto estado = botoes();
  for (Qt::Key tecla : { Qt::Key_F1, Qt::Key_F2, Qt::Key_F10, Qt::Key_Escape }) {
    QTest::keyClick(janela.get(), tecla);
  }
  QTest::qWait(50);
  EXPECT_TRUE(janela->isVisible());
  EXPECT_EQ(systemctl.callLines().size(), chamadas);
  EXPECT_EQ(botoes(), estado);
  EXPECT_EQ(janela->actIncluir->text().toStdString(), "F1 - Incluir");
  EXPECT_EQ(janela->actAlterar->text().toStdString(), "F2 - Alterar");
  EXPECT_EQ(janela->actSair->text().toStdString(), "Esc - Sair");
  EXPECT_EQ(janela->actSalvar->text().toStdString(), "F10 - Salvar");
  EXPECT_EQ(janela->actConfigurarServico->text().toStdString(), "F3 - Configurar Serviço");

  systemctl.answer(kShow, show("inactive"));
  QTest::keyClick(janela.get(), Qt::Key_F3);
  // One F3 costs exactly one call, the new read of the state.
  EXPECT_TRUE(espera([&] { return systemctl.callLines().size() == chamadas + 1; }));
  EXPECT_TRUE(janela->servicoInstalado());
  EXPECT_EQ(janela->PageControl1->currentWidget(), janela->tsServico);
}

TEST_F(Configurador, AStartPendingForThreePollsShowsDotsThenRunning)
{
  systemctl.answer(kShow, show("inactive"));
  abre();
  // Successive polls get successive answers. Three pending ones add a dot each, and the fourth
  // ends the wait. "auto-restart" counts as pending too, not as a failure.
  systemctl.answerSequence(kShow, { { show("activating", "start") },
                                    { show("activating", "start") },
                                    { show("activating", "auto-restart") },
                                    { show("active", "running") } });
  // Drops the texts shown while opening, so that the complete sequence can be compared below.
  historico->textos.clear();
  QTest::mouseClick(janela->btnStart, Qt::LeftButton);
  // The four service buttons wait with it.
  EXPECT_EQ(botoes(), (B{ false, false, false, false, true }));
  EXPECT_TRUE(espera([&] { return !janela->Ocupado(); }));
  // The last two texts differ in one capital letter: the first reports the end of the wait, the
  // second is the text a plain read of the running state shows.
  EXPECT_EQ(historico->textos,
            (std::vector<std::string>{ "Iniciando serviço ", "Iniciando serviço .",
                                       "Iniciando serviço ..", "Iniciando serviço ...",
                                       "Serviço em execução", "Serviço em Execução" }));
  EXPECT_EQ(botoes(), (B{ false, false, false, true, false }));
  const auto linhas = systemctl.callLines();
  // With --no-block systemctl returns once the job is queued, so the window can follow the start
  // by polling instead of hanging in the call.
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "start --no-block ServicoMovipag.service"),
            linhas.end());

  // And the stop, the same way.
  systemctl.answerSequence(kShow, { { show("deactivating", "stop") }, { show("inactive") } });
  historico->textos.clear();
  QTest::mouseClick(janela->btnStop, Qt::LeftButton);
  EXPECT_TRUE(espera([&] { return !janela->Ocupado(); }));
  EXPECT_EQ(historico->textos,
            (std::vector<std::string>{ "Parando serviço ", "Parando serviço .",
                                       "Serviço Parado Ok", "Serviço Parado" }));
  EXPECT_EQ(botoes(), (B{ false, true, true, false, true }));
}

TEST_F(Configurador, RefusedAndEndlessStartsAndStopsKeepTheFlags)
{
  systemctl.answer(kShow, show("inactive"));
  auto a = ambiente();
  // With a poll every 20 ms, 300 ms leaves room for about fifteen polls before the window gives
  // up.
  a.limiteEspera = 300ms;
  abre(a);

  systemctl.answer({ "start" }, "", 5, "Job failed");
  QTest::mouseClick(janela->btnStart, Qt::LeftButton);
  // A refused start is over when the click returns: the status is final and there is nothing to
  // poll for.
  EXPECT_EQ(janela->Status().toStdString(), "Falha ao iniciar serviço");
  EXPECT_FALSE(janela->servicoStartado());
  EXPECT_FALSE(janela->Ocupado());

  systemctl.answer({ "start" }, "", 0);
  // This state never turns active, so the time limit is what ends the wait.
  systemctl.answer(kShow, show("activating", "auto-restart"));
  QTest::mouseClick(janela->btnStart, Qt::LeftButton);
  EXPECT_TRUE(janela->Ocupado());
  EXPECT_TRUE(espera([&] { return !janela->Ocupado(); }));
  EXPECT_EQ(janela->Status().toStdString(), "Falha ao iniciar serviço");
  EXPECT_FALSE(janela->servicoStartado());
  // Giving up leaves the service marked as installed and stopped, so Start is offered again.
  EXPECT_EQ(botoes(), (B{ false, true, true, false, true }));

  systemctl.answer(kShow, show("active", "running"));
  // The window must first see the service running, because btnStop is disabled otherwise and a
  // click on it would do nothing.
  janela->actConfigurarServico->trigger();
  systemctl.answer({ "stop" }, "", 1);
  QTest::mouseClick(janela->btnStop, Qt::LeftButton);
  EXPECT_EQ(janela->Status().toStdString(), "Falha ao parar serviço");
  EXPECT_TRUE(janela->servicoStartado());

  systemctl.answer({ "stop" }, "", 0);
  systemctl.answer(kShow, show("deactivating", "stop-sigterm"));
  QTest::mouseClick(janela->btnStop, Qt::LeftButton);
  EXPECT_TRUE(espera([&] { return !janela->Ocupado(); }));
  // A stop that runs out of time has its own text, unlike a refused one ("Falha ao parar
  // serviço"). For a start both cases share one text.
  EXPECT_EQ(janela->Status().toStdString(), "Erro ao parar serviço");
  EXPECT_TRUE(janela->servicoStartado());
  EXPECT_EQ(botoes(), (B{ false, false, false, true, false }));
}

TEST_F(Configurador, InstallAndRemovalRunTheServiceExecutableAndReadTheStateAfter)
{
  const std::string exe = Tform_configuracao_movipag::ExecutavelServico();
  std::filesystem::create_directories(std::filesystem::path(exe).parent_path());
  // The link puts the real service executable where the window looks for it. Its folder has to
  // exist first, since create_symlink makes no parents.
  std::filesystem::create_symlink(BRANTIX_SERVICE_EXE, exe);
  abre();
  // Fatal, because a click on a disabled button does nothing and the waits after it would end at
  // once.
  ASSERT_TRUE(janela->btnInstalar->isEnabled());

  // Changed between opening and clicking: the window had to open as "not installed" to enable
  // Instalar, while the read after the install has to find the unit.
  systemctl.answer(kShow, show("inactive"));
  QTest::mouseClick(janela->btnInstalar, Qt::LeftButton);
  EXPECT_FALSE(janela->btnInstalar->isEnabled());
  EXPECT_TRUE(espera([&] { return !janela->Ocupado(); }, 30000));
  const std::string unidade = systemctl.unitDir() + "/ServicoMovipag.service";
  EXPECT_TRUE(std::filesystem::exists(unidade));
  EXPECT_TRUE(
    std::filesystem::exists(systemctl.unitDir() + "/ServicoMovipag.service.d/10-recuperacao.conf"));
  const auto linhas = systemctl.callLines();
  // The child's own systemctl calls land in the same record, so the enable done during the install
  // can be seen here.
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "enable ServicoMovipag.service"), linhas.end());
  EXPECT_EQ(botoes(), (B{ false, true, true, false, true }));
  EXPECT_TRUE(dialogos.boxes().empty());

  systemctl.answer(kShow, kNaoInstalado);
  QTest::mouseClick(janela->btnDesinstalar, Qt::LeftButton);
  EXPECT_TRUE(espera([&] { return !janela->Ocupado(); }, 30000));
  EXPECT_FALSE(std::filesystem::exists(unidade));
  EXPECT_EQ(botoes(), (B{ true, false, false, false, true }));

  // The executable missing: the box, nothing run.
  std::filesystem::remove(exe);
  // Removing exe took away the link, not the executable behind it. The count is taken now so that
  // any systemctl call caused by the click would show.
  const auto antes = systemctl.callLines().size();
  QTest::mouseClick(janela->btnInstalar, Qt::LeftButton);
  ASSERT_EQ(dialogos.boxes().size(), 1u);
  EXPECT_EQ(dialogos.boxes()[0].text, "Executavel não esta no caminho/nome padrão.\r\n" + exe);
  EXPECT_EQ(dialogos.boxes()[0].caption, TituloAplicacao());
  EXPECT_EQ(dialogos.boxes()[0].flags, plat::mb::Ok | plat::mb::IconInformation);
  EXPECT_EQ(systemctl.callLines().size(), antes);
  EXPECT_FALSE(janela->Ocupado());
}

TEST_F(Configurador, WhatInstallAndRemovalPrintShowsOnceInTheLogViewWithoutEmptyLines)
{
  const std::string exe = Tform_configuracao_movipag::ExecutavelServico();
  std::filesystem::create_directories(std::filesystem::path(exe).parent_path());
  std::filesystem::create_symlink(BRANTIX_SERVICE_EXE, exe);
  abre();
  // Splits the view at line feeds and keeps blank lines as empty strings, which the checks at the
  // end of the test depend on.
  auto linhas = [&] {
    std::vector<std::string> out;
    std::istringstream texto(janela->mmoLog->toPlainText().toStdString());
    for (std::string linha; std::getline(texto, linha);) {
      out.push_back(linha);
    }
    return out;
  };
  // Counts lines that contain the text, wherever it stands in them, so whatever the log puts in
  // front of a message does not matter.
  auto vezes = [&](const std::string& parte) {
    const auto l = linhas();
    return std::count_if(
      l.begin(), l.end(), [&](const std::string& x) { return x.find(parte) != std::string::npos; });
  };
  // Runs the child through `botao` and waits until the view shows its end.
  int execucoes = 0;
  // The log timer fills the view, so the child's output can appear after Ocupado() has turned
  // false. The view is not cleared between cases, so the end lines add up: the third run waits for
  // three of them.
  auto executa = [&](QPushButton* botao) {
    ASSERT_TRUE(botao->isEnabled());
    QTest::mouseClick(botao, Qt::LeftButton);
    ++execucoes;
    EXPECT_TRUE(espera([&] { return !janela->Ocupado(); }, 30000));
    EXPECT_TRUE(espera([&] { return vezes(" terminou com ") == execucoes; }))
      << janela->mmoLog->toPlainText().toStdString();
  };

  struct Caso
  {
    const char* nome;
    std::function<void()> prepara;
    QPushButton* botao;
    std::vector<std::string> impresso; ///< what the child printed, line by line
  };
  // The order matters. The install makes Desinstalar available for the removal, and the removal
  // leaves "not installed" as the answer, which keeps Instalar enabled for the three cases after
  // it.
  const std::vector<Caso> casos = {
    { "install",
      [&] { systemctl.answer(kShow, show("inactive")); },
      janela->btnInstalar,
      { "ServicoMovipag: service installed (" + systemctl.unitDir() +
        "/ServicoMovipag.service)" } },
    { "removal",
      [&] { systemctl.answer(kShow, kNaoInstalado); },
      janela->btnDesinstalar,
      { "ServicoMovipag: service removed (" + systemctl.unitDir() + "/ServicoMovipag.service)" } },
    { "install refused by systemd (two lines on standard error, one with accents)",
      [&] {
        // The expected text stops at "primeira a", before the accented letters, so this case
        // checks the split into lines and not how accents are shown.
        systemctl.answer(
          { "enable" }, "", 1, "Failed to enable unit: primeira ação\nsegunda linha\n");
      },
      janela->btnInstalar,
      { "ended with status 1: Failed to enable unit: primeira a", "segunda linha" } },
    { "install into a unit folder whose name is Latin-1, not UTF-8",
      [&] {
        // Lifts the refusal set by the case before, which would otherwise make this install fail
        // as well.
        systemctl.answer({ "enable" }, "", 0);
        ::setenv("BRANTIX_UNIT_DIR", (systemctl.unitDir() + "/servi\xE7os").c_str(), 1);
      },
      janela->btnInstalar,
      // The byte is shown as the log holds it: U+FFFD.
      { "ServicoMovipag: service installed (" + systemctl.unitDir() +
        "/servi\xEF\xBF\xBDos/ServicoMovipag.service)" } },
    { "a child that logs nothing itself (CR LF, LF, no line end)",
      [&] {
        // The link has to go first: writing to this path while it exists would go through to the
        // real service executable.
        std::filesystem::remove(exe);
        root.write("Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao",
                   "#!/bin/sh\nprintf 'saida um\\r\\n\\r\\nsaida dois\\n'\n"
                   "printf 'erro um' >&2\n");
        // A newly written file need not be executable, and the window has to be able to run this
        // one.
        std::filesystem::permissions(exe, std::filesystem::perms::owner_all);
      },
      janela->btnInstalar,
      { "saida um", "saida dois", "erro um" } },
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    executa(c.botao);
    for (const std::string& impresso : c.impresso) {
      // Lines of earlier cases are still in the view, so a count of one works because each case
      // prints a text of its own; the two successful installs differ in their folder.
      EXPECT_EQ(vezes(impresso), 1) << impresso;
    }
    // Goes over everything gathered so far. In the last case "\r\n\r\n" holds an empty line that
    // must vanish, and no carriage return may remain.
    for (const std::string& linha : linhas()) {
      EXPECT_FALSE(linha.empty());
      EXPECT_EQ(linha.find('\r'), std::string::npos) << linha;
    }
  }
}

TEST_F(Configurador, WithoutAdministratorRightsTheBoxAndExitOneWithoutChangingAnything)
{
  // Set before abre(), because the check runs while the window opens. abre() then stops waiting on
  // the recorded exit request instead of the log check box.
  administrador = false;
  abre();
  ASSERT_EQ(dialogos.boxes().size(), 1u);
  EXPECT_EQ(dialogos.boxes()[0].text,
            "O serviço ServicoMovipag não está instalado.\r\nFavor executar como Administrador");
  EXPECT_EQ(dialogos.boxes()[0].flags, plat::mb::Ok | plat::mb::IconError);
  // The exit goes through the callback in ambiente(), which records the code instead of ending the
  // test process.
  EXPECT_EQ(encerramentos, std::vector<int>{ 1 });
  EXPECT_EQ(janela->CodigoSaida(), 1);
  // The rights are checked before the service state is read, so not even a "show" is sent.
  EXPECT_TRUE(systemctl.callLines().empty());
  EXPECT_FALSE(janela->servicoInstalado());
}

TEST_F(Configurador, TheLogViewFollowsTheFile)
{
  abre();
  const std::string log = arquivoLog();
  auto texto = [&] { return janela->mmoLog->toPlainText().toStdString(); };
  // The temporary stream closes at the end of the statement, so the text is in the file when the
  // call returns. Binary mode keeps CR LF as written.
  auto acrescenta = [&](const std::string& linhas) {
    std::ofstream(log, std::ios::binary | std::ios::app) << linhas;
  };
  acrescenta("linha um\r\n");
  EXPECT_TRUE(espera([&] { return texto().find("linha um") != std::string::npos; }));

  janela->cxCbxAtualizarLog->setChecked(false);
  EXPECT_FALSE(janela->tmrLog->isActive());
  acrescenta("linha dois\r\n");
  // Five intervals of 30 ms, enough for a timer still running to bring the line in.
  QTest::qWait(150);
  EXPECT_EQ(texto().find("linha dois"), std::string::npos);
  janela->cxCbxAtualizarLog->setChecked(true);
  // Switching the view on again also fetches what was written while it was off.
  EXPECT_TRUE(espera([&] { return texto().find("linha dois") != std::string::npos; }, 1000));
  // The caret follows the end.
  EXPECT_TRUE(janela->mmoLog->textCursor().atEnd());

  // Rotated: emptied in place and written again.
  std::filesystem::resize_file(log, 0);
  acrescenta("depois da rotacao\r\n");
  // Full equality shows that the old text was cleared, not added to, and that the final CR LF
  // leaves no empty line behind.
  EXPECT_TRUE(espera([&] { return texto() == "depois da rotacao"; }));

  // Deleted: the view keeps what it shows.
  std::filesystem::remove(log);
  QTest::qWait(150);
  EXPECT_EQ(texto(), "depois da rotacao");

  // At most 10 000 lines.
  std::string muitas;
  for (int i = 0; i < 12000; ++i) {
    muitas += "linha " + std::to_string(i) + "\r\n";
  }
  // The file was deleted above, so this append creates it anew and the view has to pick it up
  // again.
  acrescenta(muitas);
  EXPECT_TRUE(espera([&] { return texto().find("linha 11999") != std::string::npos; }));
  // Of 12000 lines at least 2000 have to go. They are the oldest ones, since the last line written
  // is still at the end.
  EXPECT_LE(janela->mmoLog->blockCount(), 10000);
  // "linha 11999" has 11 characters, so this compares the very end of the text and would also
  // catch a trailing line break.
  EXPECT_EQ(texto().substr(texto().size() - 11), "linha 11999");
}

TEST_F(Configurador, EveryCaptionFitsItsControl)
{
  abre();
  confereLegendas(*janela);
  // The caption check would also pass if a button had been widened to fit its text; the fixed
  // widths rule that out for these two.
  EXPECT_EQ(janela->btnDesinstalar->width(), 107);
  EXPECT_EQ(janela->btnConexao->width(), 107);
}
