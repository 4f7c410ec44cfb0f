// The Qt boxes: every flag set builds the box the flags ask for; real boxes
// answer from the GUI thread and from a worker thread.

#include "platform/Dialogs.h"
#include "ui/QtDialogs.h"
#include "ui/QtMainThread.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace mb = plat::mb;
using plat::DialogResult;

namespace {

// Labels in the order of buttons(), which need not be the order in which they were added.
std::vector<std::string> textos(const ui::CaixaMensagem& c)
{
  std::vector<std::string> r;
  for (QAbstractButton* b : c.caixa->buttons()) {
    r.push_back(b->text().toStdString());
  }
  return r;
}

/// Clicks the button `texto` of the next box that opens.
void clicaNaProxima(const QString& texto)
{
  // Has to be armed before the box opens, because messageBox blocks its caller; the timer then
  // fires inside the box's own event loop. It tries again every 50 ms until a visible box has a
  // button with this text, so a wrong text never ends the wait.
  QTimer::singleShot(50, [texto] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* caixa = qobject_cast<QMessageBox*>(w); caixa && caixa->isVisible()) {
        for (QAbstractButton* b : caixa->buttons()) {
          if (b->text() == texto) {
            b->click();
            // Leaves the lambda, so no further attempt is armed after the click.
            return;
          }
        }
      }
    }
    clicaNaProxima(texto); // not open yet
  });
}

} // namespace

TEST(QtDialogs, EveryButtonSetIconAndDefault)
{
  // botoes and respostas run in parallel: the button at one index gives the answer at the same
  // index.
  struct Caso
  {
    int flags;
    std::vector<std::string> botoes;
    std::vector<DialogResult> respostas;
    QMessageBox::Icon icone;
    std::string padrao;
    std::string escape; ///< "" when Esc answers nothing
  };
  // DefaultButton2 and DefaultButton3 count from 1 along botoes, so Abort, Retry, Ignore with
  // DefaultButton2 has "Repetir" as default. Without such a flag it is the first button. Esc
  // answers Cancelar where there is one, and OK when that is the only button; the other sets have
  // no answer to it.
  const std::vector<Caso> casos{
    { mb::Ok, { "OK" }, { DialogResult::Ok }, QMessageBox::NoIcon, "OK", "OK" },
    { mb::OkCancel | mb::IconInformation, { "OK", "Cancelar" },
      { DialogResult::Ok, DialogResult::Cancel }, QMessageBox::Information, "OK", "Cancelar" },
    { mb::AbortRetryIgnore | mb::IconWarning | mb::DefaultButton2,
      { "Anular", "Repetir", "Ignorar" },
      { DialogResult::Abort, DialogResult::Retry, DialogResult::Ignore }, QMessageBox::Warning,
      "Repetir", "" },
    { mb::YesNoCancel | mb::IconQuestion | mb::DefaultButton3, { "Sim", "Não", "Cancelar" },
      { DialogResult::Yes, DialogResult::No, DialogResult::Cancel }, QMessageBox::Question,
      "Cancelar", "Cancelar" },
    { mb::YesNo | mb::IconQuestion | mb::DefaultButton2, { "Sim", "Não" },
      { DialogResult::Yes, DialogResult::No }, QMessageBox::Question, "Não", "" },
    { mb::RetryCancel | mb::IconError, { "Repetir", "Cancelar" },
      { DialogResult::Retry, DialogResult::Cancel }, QMessageBox::Critical, "Repetir",
      "Cancelar" },
    { mb::CancelTryContinue, { "Cancelar", "Tentar novamente", "Continuar" },
      { DialogResult::Cancel, DialogResult::TryAgain, DialogResult::Continue },
      QMessageBox::NoIcon, "Cancelar", "Cancelar" },
  };
  for (const Caso& c : casos) {
    // Names the flags in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(c.flags);
    const ui::CaixaMensagem caixa = ui::QtDialogs::montaCaixa("linha 1\r\nlinha 2", "Título", c.flags);
    EXPECT_EQ(caixa.caixa->windowTitle().toStdString(), "Título");
    // The Windows line end in the input has to reach the box as a single newline.
    EXPECT_EQ(caixa.caixa->text().toStdString(), "linha 1\nlinha 2");
    EXPECT_EQ(caixa.caixa->icon(), c.icone);
    // QMessageBox orders buttons by role; the texts and their answers are what count.
    auto botoes = textos(caixa);
    std::sort(botoes.begin(), botoes.end());
    // Sorted as a copy, because the lookup below needs c.botoes in its own order to find the
    // matching answer.
    auto esperados = c.botoes;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(botoes, esperados);
    for (QAbstractButton* b : caixa.caixa->buttons()) {
      // From label to index to answer: "Não" in the Yes/No row is at index 1, so its answer is
      // respostas[1], No. An unexpected label gives an index past the end, and at() throws.
      const auto i = std::find(c.botoes.begin(), c.botoes.end(), b->text().toStdString()) -
                     c.botoes.begin();
      EXPECT_EQ(caixa.respostas.at(b), c.respostas.at(static_cast<std::size_t>(i)));
    }
    EXPECT_EQ(caixa.caixa->defaultButton()->text().toStdString(), c.padrao);
    EXPECT_EQ(caixa.semEscape, c.escape.empty());
    // Only rows with an answer to Esc have an escape button to look at.
    if (!c.escape.empty()) {
      EXPECT_EQ(caixa.caixa->escapeButton()->text().toStdString(), c.escape);
    }
    EXPECT_FALSE(caixa.caixa->windowFlags() & Qt::WindowStaysOnTopHint);
  }
  // The rows above must not stay on top of other windows; this flags value must, with the question
  // icon and three buttons.
  const auto acima = ui::QtDialogs::montaCaixa("x", "y", 262179);
  EXPECT_TRUE(acima.caixa->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(acima.caixa->icon(), QMessageBox::Question);
  EXPECT_EQ(acima.caixa->buttons().size(), 3);
}

TEST(QtDialogs, EscapeDoesNotCloseABoxWithoutCancel)
{
  ui::CaixaMensagem caixa = ui::QtDialogs::montaCaixa("?", "t", mb::YesNo);
  // show() returns at once, unlike exec(), so the key can be sent and the result checked from the
  // same function.
  caixa.caixa->show();
  QTest::keyClick(caixa.caixa.get(), Qt::Key_Escape);
  EXPECT_TRUE(caixa.caixa->isVisible());
  ui::CaixaMensagem comCancelar = ui::QtDialogs::montaCaixa("?", "t", mb::OkCancel);
  comCancelar.caixa->show();
  QTest::keyClick(comCancelar.caixa.get(), Qt::Key_Escape);
  EXPECT_FALSE(comCancelar.caixa->isVisible());
}

TEST(QtDialogs, RealBoxesAnswerOnTheGuiThreadAndFromAWorker)
{
  // dialogos is built on principal, so it is declared after it and destroyed first.
  ui::QtMainThread principal;
  ui::QtDialogs dialogos(principal);

  clicaNaProxima("Não");
  EXPECT_EQ(dialogos.messageBox("Continuar?", "t", mb::YesNo | mb::IconQuestion), DialogResult::No);

  // Starts as None, which no button of the box gives, so a missing answer cannot pass for Retry.
  std::atomic<DialogResult> daThread{ DialogResult::None };
  std::atomic<bool> fim{ false };
  clicaNaProxima("Repetir");
  std::thread t([&] {
    daThread = dialogos.messageBox("De novo?", "t", mb::RetryCancel);
    // Set after the answer is stored, so whoever sees fim as true also sees the answer.
    fim = true;
  });
  // The box runs on this thread while the worker waits for it. Joining first would stop the event
  // loop that shows the box, and neither thread would go on.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fim.load(); }, 10000));
  t.join();
  EXPECT_EQ(daThread.load(), DialogResult::Retry);

  // The input box: OK gives the text typed, Cancelar keeps the value.
  QTimer::singleShot(50, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Runs inside the input box's own event loop, since inputBox below does not return until the
      // box is closed.
      if (auto* d = qobject_cast<QInputDialog*>(w); d && d->isVisible()) {
        EXPECT_EQ(d->okButtonText().toStdString(), "OK");
        EXPECT_EQ(d->cancelButtonText().toStdString(), "Cancelar");
        d->setTextValue("novo");
        d->accept();
      }
    }
  });
  // Goes in as the initial value and comes back as the text entered.
  std::string valor = "antigo";
  EXPECT_TRUE(dialogos.inputBox("Configuração", "IP do Servidor", valor));
  EXPECT_EQ(valor, "novo");

  // From here no call can be handed to the GUI loop.
  principal.stop();
  // Once the loop has gone, nobody answers: the unattended answer, at once.
  EXPECT_EQ(dialogos.messageBox("?", "t", mb::YesNo), DialogResult::No);
}
