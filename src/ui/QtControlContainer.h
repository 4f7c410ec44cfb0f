#pragma once

// The Qt side of what a JSON client dataset disables during an asynchronous
// request: a window's controls, and the screen's busy cursor.

#include "platform/ControlContainer.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace ui {

/// One widget as a control: a QProgressBar whose dynamic property
/// "indicadorAtividade" is true is an activity indicator (active while it has no
/// range: its busy animation); every other widget an ordinary control.
class QtControl final : public plat::Control
{
public:
  explicit QtControl(QWidget& widget);
  plat::ControlKind kind() const override;
  bool enabled() const override;
  void setEnabled(bool enabled) override;
  /// Starts or stops the busy animation of an activity indicator.
  void setActive(bool active) override;

private:
  QPointer<QWidget> m_widget; // a widget gone meanwhile is left alone
};

/// The widgets a window owns (all its descendants, in creation order).
class QtControlContainer final : public plat::ControlContainer
{
public:
  /// `window` must outlive the container.
  explicit QtControlContainer(QWidget& window);
  std::vector<plat::Control*> controls() override;

private:
  QWidget& m_window;
  std::vector<std::unique_ptr<QtControl>> m_controls;
};

/// Installs the busy-cursor hook of the configurator: the override cursor of the
/// application, set and restored on the GUI thread whatever thread asks.
void instalaCursorOcupado();

} // namespace ui
