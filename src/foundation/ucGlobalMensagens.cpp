/*
 * Turns the application's messages and questions into calls on the process's dialogs, adding the
 * title, icon and button flags. The notice boxes share one path that skips blank text.
 * RegistraDialogosNoLog connects the service's dialogs to GravaLog.
 */
#include "foundation/ucGlobalMensagens.h"

#include "foundation/ucGlobal.h"
#include "json_client/JsonSecrets.h"
#include "platform/Dialogs.h"

namespace {

std::string titulo()
{
  // Before InicializaVariaveis has run there is no descriptor, and boxes get an empty caption.
  return Aplicacao != nullptr ? Aplicacao->AppDef.ProductName : std::string();
}

bool vazio(std::string_view texto)
{
  for (const char c : texto) {
    // Control characters count as blank too, so a text of only line breaks shows no box.
    if (static_cast<unsigned char>(c) > ' ') {
      return false;
    }
  }
  return true;
}

void mostrar(std::string_view texto, int flags)
{
  if (!vazio(texto)) {
    plat::dialogs().messageBox(texto, titulo(), flags | plat::mb::Ok | plat::mb::TopMost);
  }
}

} // namespace

void TMensagens::MensagemAviso(std::string_view psMensagem)
{
  mostrar(psMensagem, plat::mb::IconInformation);
}

void TMensagens::MensagemErro(std::string_view psMensagem)
{
  mostrar(psMensagem, plat::mb::IconInformation);
}

void TMensagens::MensagemSistema(std::string_view psMensagem)
{
  mostrar(psMensagem, 0);
}

bool TMensagens::MensagemConfirmacao(std::string_view psMensagem, bool pbSimComoPadrao)
{
  const int flags = plat::mb::YesNo | plat::mb::IconQuestion | plat::mb::TopMost |
                    (pbSimComoPadrao ? plat::mb::DefaultButton1 : plat::mb::DefaultButton2);
  // Any answer other than Yes counts as a refusal.
  return plat::dialogs().messageBox(psMensagem, titulo(), flags) == plat::DialogResult::Yes;
}

std::string TMensagens::MensagemDigitar(std::string_view psTitulo,
                                        std::string_view psSubTitulo,
                                        std::string_view psConteudo)
{
  std::string valor(psConteudo);
  if (!plat::dialogs().inputBox(psTitulo, psSubTitulo, valor)) {
    return std::string(psConteudo);
  }
  return valor;
}

void RegistraDialogosNoLog()
{
  // Masking happens before GravaLog, so secrets in JSON texts do not enter the log.
  plat::serviceDialogs().setLogHook(
    [](const std::string& linha) { GravaLog(ujson::maskJsonSecrets(linha)); });
}
