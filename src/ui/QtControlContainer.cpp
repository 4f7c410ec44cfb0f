/*
 * Lets toolkit-neutral code disable and re-enable the widgets of a Qt window and switch the busy
 * cursor. Each call to controls() destroys the wrappers of the call before and builds new ones;
 * the container keeps ownership, so raw pointers from an earlier call must not be used again.
 * Cursor requests take a separate path, a hook that queues them to the GUI thread.
 */
#include "ui/QtControlContainer.h"

#include <QApplication>
#include <QMetaObject>
#include <QProgressBar>

namespace ui {

QtControl::QtControl(QWidget& widget)
  : m_widget(&widget)
{}

plat::ControlKind QtControl::kind() const
{
  const auto* barra = qobject_cast<const QProgressBar*>(m_widget.data());
  return barra != nullptr && barra->property("indicadorAtividade").toBool()
           ? plat::ControlKind::ActivityIndicator
           : plat::ControlKind::Control;
}

bool QtControl::enabled() const
{
  return m_widget != nullptr && m_widget->isEnabled();
}

void QtControl::setEnabled(bool enabled)
{
  if (m_widget != nullptr) {
    m_widget->setEnabled(enabled);
  }
}

void QtControl::setActive(bool active)
{
  if (auto* barra = qobject_cast<QProgressBar*>(m_widget.data())) {
    // A progress bar without range shows the busy animation.
    barra->setRange(0, active ? 0 : 1);
  }
}

QtControlContainer::QtControlContainer(QWidget& window)
  : m_window(window)
{}

std::vector<plat::Control*> QtControlContainer::controls()
{
  m_controls.clear();
  std::vector<plat::Control*> lista;
  for (QWidget* widget : m_window.findChildren<QWidget*>()) {
    m_controls.push_back(std::make_unique<QtControl>(*widget));
    lista.push_back(m_controls.back().get());
  }
  return lista;
}

void instalaCursorOcupado()
{
  plat::setBusyCursorHook([](bool ocupado) {
    QMetaObject::invokeMethod(
      qApp,
      [ocupado] {
        if (ocupado) {
          QApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (QApplication::overrideCursor() != nullptr) {
          // Override cursors form a stack in Qt: one restore undoes one set, so two nested busy
          // requests need two releases.
          QApplication::restoreOverrideCursor();
        }
      },
      Qt::QueuedConnection);
  });
}

} // namespace ui
