/*
 * Turns message, input and busy-cursor requests from any thread into Qt windows on the GUI thread.
 * montaCaixa translates the flags into a box plus a map from button to answer; messageBox runs
 * that box inside QtMainThread::synchronize and looks up the clicked button. When the GUI loop has
 * stopped, or when building or running a box throws, the caller still gets a result: the
 * unattended answer for a message, false for an input.
 */
#include "ui/QtDialogs.h"

#include "foundation/ucGlobal.h"
#include "platform/Exception.h"
#include "ui/QtMainThread.h"
#include "ui/UiComum.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <vector>

namespace ui {

namespace {

using plat::DialogResult;

/// A box that, when its button set has no way out, ignores Esc and the close box.
class JanelaMensagem final : public QMessageBox
{
public:
  // Set by montaCaixa once the buttons are known, before the box runs; both handlers below depend
  // on it.
  bool semEscape = false;

protected:
  void keyPressEvent(QKeyEvent* evento) override
  {
    if (semEscape && evento->key() == Qt::Key_Escape) {
      evento->accept();
      return;
    }
    QMessageBox::keyPressEvent(evento);
  }
  void closeEvent(QCloseEvent* evento) override
  {
    // clickedButton() is null until an answer is chosen, so a close that follows an answer still
    // goes through.
    if (semEscape && !clickedButton()) {
      evento->ignore();
      return;
    }
    QMessageBox::closeEvent(evento);
  }
};

// One button of a set: its UTF-8 caption, the Qt role that governs its placement, and the answer
// reported when it is clicked.
struct Botao
{
  const char* texto;
  QMessageBox::ButtonRole papel;
  DialogResult resposta;
};

// The order of each list matters: the default-button index in montaCaixa counts in it. On screen,
// Qt arranges the buttons by role and may show them in another order.
std::vector<Botao> botoes(int flags)
{
  const Botao ok{ "OK", QMessageBox::AcceptRole, DialogResult::Ok };
  const Botao cancelar{ "Cancelar", QMessageBox::RejectRole, DialogResult::Cancel };
  const Botao sim{ "Sim", QMessageBox::YesRole, DialogResult::Yes };
  const Botao nao{ "Não", QMessageBox::NoRole, DialogResult::No };
  switch (flags & plat::mb::ButtonsMask) {
    case plat::mb::OkCancel:
      return { ok, cancelar };
    case plat::mb::AbortRetryIgnore:
      return { { "Anular", QMessageBox::RejectRole, DialogResult::Abort },
               { "Repetir", QMessageBox::AcceptRole, DialogResult::Retry },
               { "Ignorar", QMessageBox::AcceptRole, DialogResult::Ignore } };
    case plat::mb::YesNoCancel:
      return { sim, nao, cancelar };
    case plat::mb::YesNo:
      return { sim, nao };
    case plat::mb::RetryCancel:
      return { { "Repetir", QMessageBox::AcceptRole, DialogResult::Retry }, cancelar };
    case plat::mb::CancelTryContinue:
      return { cancelar,
               { "Tentar novamente", QMessageBox::AcceptRole, DialogResult::TryAgain },
               { "Continuar", QMessageBox::AcceptRole, DialogResult::Continue } };
    case plat::mb::Ok:
    default:
      return { ok };
  }
}

QMessageBox::Icon icone(int flags)
{
  switch (flags & plat::mb::IconMask) {
    case plat::mb::IconError:
      return QMessageBox::Critical;
    case plat::mb::IconQuestion:
      return QMessageBox::Question;
    case plat::mb::IconWarning:
      return QMessageBox::Warning;
    case plat::mb::IconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// CR LF must be replaced before the lone CR. The other way round, a pair would become two line
// breaks.
QString texto(std::string_view t)
{
  QString s = qs(t);
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

} // namespace

QtDialogs::QtDialogs(QtMainThread& mainThread) : m_mainThread(mainThread)
{
}

CaixaMensagem QtDialogs::montaCaixa(std::string_view text, std::string_view caption, int flags)
{
  auto janela = std::make_unique<JanelaMensagem>();
  CaixaMensagem resultado;
  janela->setWindowTitle(qs(caption));
  janela->setText(texto(text));
  // By default Qt guesses the format, and a message that contains markup would be rendered instead
  // of shown literally.
  janela->setTextFormat(Qt::PlainText);
  janela->setIcon(icone(flags));
  if (flags & plat::mb::TopMost) {
    janela->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  }
  const std::vector<Botao> lista = botoes(flags);
  std::vector<QPushButton*> criados;
  QPushButton* escape = nullptr;
  for (const Botao& b : lista) {
    QPushButton* botao = janela->addButton(QString::fromUtf8(b.texto), b.papel);
    botao->setObjectName(QString::fromUtf8(b.texto));
    // With custom buttons the return value of exec() does not identify the answer, so it is looked
    // up by button pointer.
    resultado.respostas[botao] = b.resposta;
    criados.push_back(botao);
    if (b.resposta == DialogResult::Cancel) {
      escape = botao;
    }
  }
  // A single button is also the way out, so Esc on a plain OK box answers Ok.
  if (!escape && lista.size() == 1) {
    escape = criados.front();
  }
  // Dividing the masked bits by the flag of the second button gives a zero-based index: no bits
  // give 0, DefaultButton2 gives 1. An index past the end of the set, such as the third button of
  // a Yes/No box, falls back to the first.
  const std::size_t padrao =
    static_cast<std::size_t>((flags & plat::mb::DefaultButtonMask) / plat::mb::DefaultButton2);
  janela->setDefaultButton(criados[padrao < criados.size() ? padrao : 0]);
  janela->semEscape = escape == nullptr;
  resultado.semEscape = janela->semEscape;
  if (escape) {
    janela->setEscapeButton(escape);
  } else {
    janela->setWindowFlag(Qt::WindowCloseButtonHint, false);
  }
  resultado.caixa = std::move(janela);
  return resultado;
}

plat::DialogResult QtDialogs::messageBox(std::string_view text, std::string_view caption, int flags)
{
  DialogResult resposta = DialogResult::None;
  try {
    // On the GUI thread synchronize runs the work directly without looking at the stopped state,
    // so this test is what keeps a box from opening after the loop has ended. The exception goes
    // straight to the catch below.
    if (m_mainThread.stopped()) {
      throw plat::Exception("the windows are closed");
    }
    // Capturing by reference is valid because synchronize returns only after the work has run or
    // failed.
    m_mainThread.synchronize([&] {
      CaixaMensagem caixa = montaCaixa(text, caption, flags);
      caixa.caixa->exec();
      const auto achado = caixa.respostas.find(caixa.caixa->clickedButton());
      resposta = achado != caixa.respostas.end() ? achado->second : DialogResult::None;
    });
  } catch (const std::exception&) {
    // The windows are gone: nobody can answer.
    resposta = plat::unattendedAnswer(flags);
    GravaLog("Mensagem sem janela: [" + std::string(caption) + "] " + std::string(text) +
             " - resposta automatica: " + plat::dialogResultName(resposta));
  }
  return resposta;
}

bool QtDialogs::inputBox(std::string_view caption, std::string_view prompt, std::string& value)
{
  bool confirmado = false;
  try {
    if (m_mainThread.stopped()) {
      throw plat::Exception("the windows are closed");
    }
    m_mainThread.synchronize([&] {
      QInputDialog dialogo;
      dialogo.setWindowTitle(qs(caption));
      dialogo.setLabelText(texto(prompt));
      dialogo.setTextValue(qs(value));
      dialogo.setOkButtonText("OK");
      dialogo.setCancelButtonText("Cancelar");
      if (dialogo.exec() == QDialog::Accepted) {
        // Written only on acceptance, so after a cancel or a failure the caller's initial value is
        // unchanged.
        value = ss(dialogo.textValue());
        confirmado = true;
      }
    });
  } catch (const std::exception&) {
    GravaLog("Entrada sem janela: [" + std::string(caption) + "] " + std::string(prompt) +
             " - valor padrao mantido");
    return false;
  }
  return confirmado;
}

void QtDialogs::busyCursor(bool busy)
{
  auto muda = [busy] {
    if (busy) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
  };
  if (m_mainThread.isMainThread()) {
    muda();
  } else {
    // post does not wait, so a worker carries on at once; after stop() the request is dropped.
    m_mainThread.post(muda);
  }
}

} // namespace ui
