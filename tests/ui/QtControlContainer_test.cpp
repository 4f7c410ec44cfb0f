// A window's widgets as the controls an asynchronous request disables, and the
// busy cursor set on the GUI thread whatever thread asks.

#include "ui/QtControlContainer.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(QtControlContainer, WidgetsAsControls)
{
  // The controls are expected in the order in which the children are created here, so the indexes
  // 0 to 2 below depend on it.
  QWidget janela;
  auto* botao = new QPushButton("Consultar", &janela);
  auto* campo = new QLineEdit(&janela);
  campo->setEnabled(false);
  auto* indicador = new QProgressBar(&janela);
  indicador->setProperty("indicadorAtividade", true);
  // A range of 0 to 0 is Qt's busy animation; setActive(false) has to give the bar a real range,
  // hence the maximum of 1 below.
  indicador->setRange(0, 0);
  ui::QtControlContainer container(janela);
  const auto controles = container.controls();
  ASSERT_EQ(controles.size(), 3u);
  EXPECT_EQ(controles[0]->kind(), plat::ControlKind::Control);
  EXPECT_TRUE(controles[0]->enabled());
  EXPECT_FALSE(controles[1]->enabled());
  EXPECT_EQ(controles[2]->kind(), plat::ControlKind::ActivityIndicator);
  controles[0]->setEnabled(false);
  EXPECT_FALSE(botao->isEnabled());
  controles[2]->setActive(false);
  EXPECT_EQ(indicador->maximum(), 1) << "the busy animation stops";
  EXPECT_EQ(controles[2]->kind(), plat::ControlKind::ActivityIndicator);
  delete botao;
  controles[0]->setEnabled(true); // a widget gone meanwhile is left alone
  EXPECT_FALSE(controles[0]->enabled());
}

TEST(QtControlContainer, BusyCursorOnTheGuiThread)
{
  ui::instalaCursorOcupado();
  // The worker has ended before the event loop runs again, so the cursor can appear only through a
  // call handed to the GUI thread. qWaitFor runs the loop that delivers it.
  std::thread([] { plat::showBusyCursor(true); }).join();
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() != nullptr; }, 5000));
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  plat::showBusyCursor(false);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 5000));
  // Takes the hook out again, so that it does not outlast this test.
  plat::setBusyCursorHook({});
}

} // namespace
