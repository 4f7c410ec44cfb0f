#pragma once

// Message, confirmation and input boxes captioned with the product name, over the
// process's dialogs (plat::dialogs()): windows in the configurator, and in the
// service answers given at once and written to the log.

#include <string>
#include <string_view>

/// Boxes captioned with Aplicacao->AppDef.ProductName, above every other window.
class TMensagens
{
public:
  /// Information icon and OK; nothing is shown for a text that is blank once trimmed.
  static void MensagemAviso(std::string_view psMensagem);
  /// The same box as MensagemAviso (information icon, not the error icon).
  static void MensagemErro(std::string_view psMensagem);
  /// No icon, OK; nothing is shown for a blank text.
  static void MensagemSistema(std::string_view psMensagem);
  /// Question icon, Yes and No (Yes the default button when `pbSimComoPadrao`);
  /// true when Yes is chosen. Shown also for an empty text. The service answers No.
  static bool MensagemConfirmacao(std::string_view psMensagem, bool pbSimComoPadrao);
  /// An input box titled `psTitulo` asking `psSubTitulo`, offering `psConteudo`:
  /// the value entered when confirmed, `psConteudo` when cancelled (and always in
  /// the service).
  static std::string MensagemDigitar(std::string_view psTitulo,
                                     std::string_view psSubTitulo,
                                     std::string_view psConteudo);
};

/// Makes the service's dialogs write each box and question they answer to the log
/// (GravaLog, secrets of JSON texts masked). The service calls it at start-up.
void RegistraDialogosNoLog();
