#pragma once

// What the window tests share: an installation root with a fake systemctl and
// scripted boxes, the configurator window with short waits, and helpers to
// wait while the GUI loop runs.

#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "platform/CommandLine.h"
#include "platform/Version.h"
#include "support/FakeDialogs.h"
#include "support/FakeSystemctl.h"
#include "support/LogMessages.h"
#include "support/NetPorts.h"
#include "service/ServicoTestSupport.h"
#include "support/ManualClock.h"
#include "support/ScopedRoot.h"
#include "ui/uform_configuracao_movipag.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace uiteste {

using namespace std::chrono_literals;

/// `systemctl show` of a unit systemd knows.
inline std::string show(const std::string& active, const std::string& sub = "dead")
{
  return "LoadState=loaded\nActiveState=" + active + "\nSubState=" + sub + "\n";
}
inline const std::string kNaoInstalado = "LoadState=not-found\nActiveState=inactive\nSubState=dead\n";
inline const std::vector<std::string> kShow{ "show" };

/// Waits, serving the GUI loop, until `condicao` holds (10 s at most).
template<typename F>
bool espera(F condicao, int limiteMs = 10000)
{
  return QTest::qWaitFor(condicao, limiteMs);
}

/// Every caption of the window's named buttons, check boxes and labels fits
/// its control (text width plus the frame or box it needs).
inline void confereLegendas(QWidget& janela)
{
  for (QWidget* w : janela.findChildren<QWidget*>()) {
    QString texto;
    int folga = 0;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      texto = b->text().remove('&');
      folga = qobject_cast<QCheckBox*>(w) ? 22 : 6; // the box, or the button's frame
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      texto = l->text();
    } else {
      continue;
    }
    if (texto.isEmpty() || w->objectName().isEmpty()) {
      continue;
    }
    const int preciso = QFontMetrics(w->font()).horizontalAdvance(texto) + folga;
    EXPECT_LE(preciso, w->width()) << w->objectName().toStdString() << ": " << texto.toStdString();
    EXPECT_LE(QFontMetrics(w->font()).height(), w->height()) << w->objectName().toStdString();
  }
}

/// Every status-bar text the window showed, in order.
class Historico
{
public:
  explicit Historico(QStatusBar& barra)
  {
    QObject::connect(&barra, &QStatusBar::messageChanged, &barra, [this](const QString& t) {
      if (!t.isEmpty()) {
        textos.push_back(t.toStdString());
      }
    });
  }
  std::vector<std::string> textos;
};

/// An installation root (the direct log writer, the connection INI on a port
/// that refuses), a fake systemctl and scripted boxes.
class JanelaFixture : public testing::Test
{
protected:
  void SetUp() override
  {
    servicotest::processoDeServicoNovo();
    root.write("Conf/PDVService.ini", "[BANCO DE DADOS]\r\nIP=127.0.0.1\r\nNOME_BASE=posto\r\nPORTA=" +
                                        std::to_string(testsupport::refusingPort()) + "\r\n");
    UtilsDBAmbiente banco;
    banco.relogio = &relogio; // connection attempts without their pauses
    UtilsDB::DefineAmbiente(banco);
    systemctl.answer(kShow, kNaoInstalado);
  }

  void TearDown() override
  {
    janela.reset();
    UtilsDB::DefineAmbiente({});
    FinalizaLogRapido();
  }

  ConfiguradorAmbiente ambiente()
  {
    ConfiguradorAmbiente a;
    a.administrador = [this] { return administrador; };
    a.intervaloLog = 30ms;
    a.intervaloEspera = 20ms;
    // limiteEspera keeps its default: it is also the time after which an
    // install or removal child is killed, and the service executable under
    // the sanitizers with every test running beside it can need more than a
    // couple of seconds (then no " terminou com " line is logged). A test of
    // the give-up sets its own.
    a.encerraAplicacao = [this](int codigo) { encerramentos.push_back(codigo); };
    return a;
  }

  /// Creates and shows the window and waits until its FormShow has finished.
  Tform_configuracao_movipag& abre(ConfiguradorAmbiente a)
  {
    janela = std::make_unique<Tform_configuracao_movipag>(std::move(a));
    historico = std::make_unique<Historico>(*janela->stsMessage);
    janela->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    EXPECT_TRUE(espera([&] {
      return janela->lblVersao->text() == plat::version::kFileVersion && !janela->Ocupado() &&
             (janela->cxCbxAtualizarLog->isChecked() || !encerramentos.empty());
    }));
    return *janela;
  }
  Tform_configuracao_movipag& abre() { return abre(ambiente()); }

  /// The enabled state of the five buttons: Instalar, Desinstalar, Start, Stop, Conexao.
  std::vector<bool> botoes() const
  {
    return { janela->btnInstalar->isEnabled(), janela->btnDesinstalar->isEnabled(),
             janela->btnStart->isEnabled(), janela->btnStop->isEnabled(),
             janela->btnConexao->isEnabled() };
  }

  std::string arquivoLog() const { return GetArquivoLog(); }
  std::vector<std::string> logComecandoCom(const std::string& prefixo) const
  {
    return testsupport::logMessagesStartingWith(root, prefixo);
  }

  testsupport::ScopedRoot root;
  testsupport::FakeSystemctl systemctl;
  testsupport::FakeDialogs dialogos;
  testsupport::ManualClock relogio;
  bool administrador = true;
  std::vector<int> encerramentos;
  std::unique_ptr<Tform_configuracao_movipag> janela;
  std::unique_ptr<Historico> historico;
};

} // namespace uiteste
