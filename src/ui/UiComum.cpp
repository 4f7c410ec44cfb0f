/*
 * Small helpers shared by the windows: fonts, UTF-8 conversion, geometry and error reporting.
 * Event handlers run inside protegido, which logs an exception and passes its message to
 * mostraErro for display; both are noexcept, so nothing reaches Qt's event dispatch.
 */
#include "ui/UiComum.h"

#include "foundation/ucGlobal.h"
#include "foundation/ucGlobalSistema.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <exception>

namespace ui {

void instalaSubstitutosDeFonte()
{
  QFont::insertSubstitutions("Tahoma", { "Liberation Sans", "DejaVu Sans" });
  QFont::insertSubstitutions("Arial", { "Liberation Sans", "DejaVu Sans" });
}

QFont fonte(const QString& familia, int pixels, bool negrito)
{
  QFont f(familia);
  f.setPixelSize(pixels);
  f.setBold(negrito);
  return f;
}

QString qs(std::string_view texto)
{
  return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

std::string ss(const QString& texto)
{
  return texto.toStdString();
}

void mostraErro(const std::string& mensagem) noexcept
{
  try {
    // Showing the box can itself throw. The message then goes to the log, since an exception
    // leaving a noexcept function would end the process.
    plat::dialogs().messageBox(mensagem, TituloAplicacao(), plat::mb::Ok | plat::mb::IconError);
  } catch (...) {
    GravaLogErro(mensagem);
  }
}

void protegido(const std::function<void()>& handler) noexcept
{
  try {
    handler();
  } catch (const std::exception& e) {
    // The log gets the exception's class name as well; the user sees only the message.
    GravaLogErro(std::string(plat::exceptionClassName(e)) + ": " + e.what());
    mostraErro(e.what());
  } catch (...) {
    GravaLogErro("Erro desconhecido");
    mostraErro("Erro desconhecido");
  }
}

void centraliza(QWidget& janela)
{
  QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
  if (!tela) {
    return;
  }
  const QRect area = tela->availableGeometry();
  // frameGeometry includes the title bar and borders, and move() positions that frame, so the
  // whole window is centred.
  QRect quadro = janela.frameGeometry();
  quadro.moveCenter(area.center());
  janela.move(quadro.topLeft());
}

void ajustaRotulo(QWidget& rotulo, int left, int top, int width, int height)
{
  const QSize pedido = rotulo.sizeHint();
  // The given size is a minimum: a label drawn 12 pixels wide whose text needs 15 becomes 15 wide.
  rotulo.setGeometry(left, top, std::max(width, pedido.width()), std::max(height, pedido.height()));
}

QWidget* paginaUnica(QWidget& janela, QTabWidget*& controle, const char* nomeControle,
                     const char* nomePagina)
{
  controle = new QTabWidget(&janela);
  controle->setObjectName(nomeControle);
  controle->setGeometry(0, 0, janela.width(), janela.height());
  controle->setDocumentMode(true);
  controle->tabBar()->hide();
  auto* pagina = new QWidget;
  pagina->setObjectName(nomePagina);
  // addTab makes the tab widget the owner of the page, which was created without a parent.
  controle->addTab(pagina, nomePagina);
  return pagina;
}

} // namespace ui
