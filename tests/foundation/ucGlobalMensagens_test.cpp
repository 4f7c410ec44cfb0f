/*
 * Drives the message, confirmation and input helpers of TMensagens against a fake dialog layer and
 * checks what reaches it: caption, text, flags and answer. The fixture sets up the global state
 * first, because the box caption comes from AppDef.ProductName. The last test switches to the
 * dialogs that answer by themselves and looks at the return values and the log lines instead.
 */
#include "foundation/ucGlobal.h"
#include "platform/Dialogs.h"
#include "support/FakeDialogs.h"
#include "support/LogMessages.h"
#include "support/ScopedRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;
using testsupport::FakeDialogs;

namespace {

class Mensagens : public ::testing::Test
{
protected:
  Mensagens()
  {
    LogRapidoAtivo = false;
    // Members are constructed before this body runs, so the temporary root is already in place
    // here.
    InicializaVariaveis();
    Aplicacao->AppDef.ProductName = "Zelvaro Movipag";
  }

  testsupport::ScopedRoot root; // the log goes to a temporary folder
};

} // namespace

TEST_F(Mensagens, BoxesCarryTheProductNameTheirIconAndStayOnTop)
{
  FakeDialogs dialogs;
  TMensagens::MensagemAviso("aviso");
  TMensagens::MensagemErro("erro");
  TMensagens::MensagemSistema("sistema");
  // Blank texts open no box, and whitespace alone counts as blank: five calls give three boxes.
  TMensagens::MensagemAviso(" \t\r\n");
  TMensagens::MensagemSistema("");
  const auto boxes = dialogs.boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "Zelvaro Movipag");
  EXPECT_EQ(boxes[0].flags, plat::mb::IconInformation | plat::mb::Ok | plat::mb::TopMost);
  EXPECT_EQ(boxes[1].flags, boxes[0].flags); // the error box shows the same icon
  EXPECT_EQ(boxes[2].flags, plat::mb::Ok | plat::mb::TopMost);
  EXPECT_EQ(boxes[2].text, "sistema");
}

TEST_F(Mensagens, ConfirmationIsTrueOnlyForYesAndChoosesItsDefaultButton)
{
  FakeDialogs dialogs;
  // Answers are used up in call order: Yes goes to the first question, No to the second.
  dialogs.answer(plat::DialogResult::Yes);
  dialogs.answer(plat::DialogResult::No);
  // Unlike the notices, a confirmation with an empty text still opens its box.
  EXPECT_TRUE(TMensagens::MensagemConfirmacao("", true));
  EXPECT_FALSE(TMensagens::MensagemConfirmacao("Apagar?", false));
  const auto boxes = dialogs.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].flags & plat::mb::DefaultButtonMask, plat::mb::DefaultButton1);
  EXPECT_EQ(boxes[1].flags & plat::mb::DefaultButtonMask, plat::mb::DefaultButton2);
  EXPECT_EQ(boxes[1].flags & plat::mb::ButtonsMask, plat::mb::YesNo);
  EXPECT_EQ(boxes[1].flags & plat::mb::IconMask, plat::mb::IconQuestion);
}

TEST_F(Mensagens, InputGivesTheEnteredValueOrTheOfferedOne)
{
  FakeDialogs dialogs;
  dialogs.answerInput("10.0.0.5");
  // No value stands for a dismissed input box; the offered text then comes back.
  dialogs.answerInput(std::nullopt);
  EXPECT_EQ(TMensagens::MensagemDigitar("Configuração", "IP do Servidor", "localhost"), "10.0.0.5");
  EXPECT_EQ(TMensagens::MensagemDigitar("Configuração", "Nome do banco de dados", "database"),
            "database");
  ASSERT_EQ(dialogs.inputs().size(), 2u);
  EXPECT_EQ(dialogs.inputs()[0].caption, "Configuração");
  EXPECT_EQ(dialogs.inputs()[0].prompt, "IP do Servidor");
  EXPECT_EQ(dialogs.inputs()[0].value, "localhost");
}

TEST_F(Mensagens, ServiceAnswersAtOnceAndLogsTheQuestion)
{
  // Setting up may have logged already, so only lines past this count are examined.
  const auto before = testsupport::logMessages(root).size();
  RegistraDialogosNoLog();
  EXPECT_FALSE(TMensagens::MensagemConfirmacao("Reiniciar agora?", true));
  EXPECT_EQ(TMensagens::MensagemDigitar("Configuração", "IP do Servidor", "localhost"),
            "localhost");
  plat::dialogs().messageBox(R"({"refresh_token":"abcdef123456"})", "x", plat::mb::Ok);
  // The hook is held outside the fixture, so it is cleared before the temporary log folder goes
  // away.
  plat::serviceDialogs().setLogHook({});

  auto lines = testsupport::logMessages(root);
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], HasSubstr("Reiniciar agora?"));
  EXPECT_THAT(lines[0], HasSubstr("No"));
  EXPECT_THAT(lines[1], HasSubstr("IP do Servidor"));
  EXPECT_THAT(lines[1], HasSubstr("localhost"));
  EXPECT_THAT(lines[2], ::testing::Not(HasSubstr("abcdef123456")));
}
