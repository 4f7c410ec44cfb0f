// configurador-telas: opens each window of the configurator in each of its
// states on the display it is given and saves a PNG of the screen for each, so
// that a person can look at them (scripts/screenshots runs it under Xvfb).
//
//   configurador-telas <output folder>     every window and state
//   configurador-telas --grab <file.png>   only the screen as it is now
//
// Its environment comes from the script: BRANTIX_ROOT with a connection INI
// that points at a throwaway PostgreSQL, BRANTIX_SYSTEMCTL at a fake systemctl
// whose "show" prints the file named by TELAS_ESTADO_SYSTEMCTL.

#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "platform/Dialogs.h"
#include "platform/MainThread.h"
#include "ui/QtDialogs.h"
#include "ui/QtMainThread.h"
#include "ui/UiComum.h"
#include "ui/uform_config_conexao.h"
#include "ui/uform_configuracao_movipag.h"
#include "ui/uform_exibe_erros.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

void espera(int ms, const std::function<bool()>& ate = {})
{
  QElapsedTimer relogio;
  relogio.start();
  while (relogio.elapsed() < ms && !(ate && ate())) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
}

bool tira(const QString& arquivo)
{
  espera(400);
  const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(arquivo, "PNG");
  std::printf("%s %s\n", ok ? "saved" : "FAILED", arquivo.toUtf8().constData());
  return ok;
}

void estadoDoServico(const std::string& show)
{
  if (const char* arquivo = std::getenv("TELAS_ESTADO_SYSTEMCTL")) {
    std::ofstream(arquivo, std::ios::trunc) << show;
  }
}

} // namespace

int main(int argc, char** argv)
{
  QApplication aplicacao(argc, argv);
  ui::instalaSubstitutosDeFonte();
  QApplication::setFont(ui::fonte("Tahoma", 11));
  if (argc == 3 && std::string(argv[1]) == "--grab") {
    return tira(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: configurador-telas <output folder> | --grab <file.png>\n");
    return 2;
  }
  const QString pasta = QString::fromLocal8Bit(argv[1]);
  InicializaVariaveis();
  ui::QtMainThread principal;
  ui::QtDialogs dialogos(principal);
  plat::setMainThread(&principal);
  plat::setDialogs(&dialogos);
  int falhas = 0;

  {
    std::ofstream log(GetArquivoLog(), std::ios::app);
    log << "2026-04-05 12:00:00.000 SistemaGerenciamento - ServicoProcessar - 1\r\n"
           "2026-04-05 12:00:00.010 Consulta transacao pendente: 404\r\n";
  }
  const struct
  {
    const char* nome;
    const char* show;
  } estados[] = {
    { "configurador-nao-instalado", "LoadState=not-found\nActiveState=inactive\nSubState=dead\n" },
    { "configurador-parado", "LoadState=loaded\nActiveState=inactive\nSubState=dead\n" },
    { "configurador-em-execucao", "LoadState=loaded\nActiveState=active\nSubState=running\n" },
  };
  for (const auto& estado : estados) {
    estadoDoServico(estado.show);
    Tform_configuracao_movipag janela(ConfiguradorAmbientePadrao());
    janela.show();
    ui::centraliza(janela);
    espera(30000, [&] {
      return janela.cxCbxAtualizarLog->isChecked() && !janela.Ocupado();
    });
    espera(1500); // a tick of the log view
    falhas += tira(pasta + "/" + estado.nome + ".png") ? 0 : 1;
  }

  {
    Tform_configura_conexao dialogo(nullptr, UtilsDB::ArquivoIniConexao(), false);
    dialogo.show();
    falhas += tira(pasta + "/conexao-desconectada.png") ? 0 : 1;
    dialogo.btnConectarClick();
    espera(30000, [&] { return !dialogo.Ocupado(); });
    falhas += tira(pasta + "/conexao-conectada.png") ? 0 : 1;
  }

  {
    auto* advertencias = new Tform_exibe_erro;
    auto* item = new QTreeWidgetItem(advertencias->tvErros, { "Produtos sem tributação" });
    new QTreeWidgetItem(item, { "00001 - Gasolina Comum" });
    advertencias->tvErros->expandAll();
    advertencias->show();
    falhas += tira(pasta + "/advertencias.png") ? 0 : 1;
    advertencias->close();
  }

  {
    ui::CaixaMensagem caixa = ui::QtDialogs::montaCaixa(
      "Deseja reenviar o pacote?", "Brantix Automação",
      plat::mb::YesNoCancel | plat::mb::IconQuestion | plat::mb::TopMost);
    caixa.caixa->show();
    falhas += tira(pasta + "/pergunta.png") ? 0 : 1;
  }

  principal.stop();
  plat::setDialogs(nullptr);
  plat::setMainThread(nullptr);
  FinalizaLogRapido();
  return falhas == 0 ? 0 : 1;
}
