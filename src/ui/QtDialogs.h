#pragma once

// Message, confirmation and input boxes as Qt windows.

#include "platform/Dialogs.h"

#include <QMessageBox>

#include <map>
#include <memory>

class QAbstractButton;

namespace ui {

class QtMainThread;

/// A message box built from plat::mb flags, with the button that each answer
/// came from.
struct CaixaMensagem
{
  std::unique_ptr<QMessageBox> caixa;
  std::map<QAbstractButton*, plat::DialogResult> respostas;
  /// Esc and the close box answer nothing: the button set has no Cancel (nor
  /// a single OK).
  bool semEscape = false;
};

/// The configurator's boxes. May be called from any thread: the call is
/// carried to the GUI thread (through `mainThread`), where the box runs
/// modally. Once the GUI loop has ended, a box is answered as an unattended
/// one and logged.
class QtDialogs final : public plat::Dialogs
{
public:
  explicit QtDialogs(QtMainThread& mainThread);

  plat::DialogResult messageBox(std::string_view text, std::string_view caption, int flags) override;
  bool inputBox(std::string_view caption, std::string_view prompt, std::string& value) override;
  void busyCursor(bool busy) override;

  /// The box for `flags`: buttons (texts OK, Cancelar, Sim, Não, Anular,
  /// Repetir, Ignorar, Tentar novamente, Continuar), icon, default button, the
  /// escape button (Cancel, or the single OK), and TopMost as stay-on-top. A
  /// CR LF of the text is a line break.
  static CaixaMensagem montaCaixa(std::string_view text, std::string_view caption, int flags);

private:
  QtMainThread& m_mainThread;
};

} // namespace ui
