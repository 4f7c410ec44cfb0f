/*
 * Drives a connection against a fake HTTP server and pins down what each kind of reply leads to:
 * acceptance, a report in erros, an exception, or a further send. Questions, choices and inputs
 * make the connection ask a dialog or an event and then send the same request again with the
 * answer added, so the tests count the sends and inspect the later ones. Answers and replies have
 * to be queued before the call, because the whole exchange runs inside it. The asynchronous tests
 * also need a main thread queue, which they pump themselves until the callback has run.
 */
#include "ConnectionFixture.h"
#include "json_client/JsonDom.h"
#include "platform/MainThread.h"
#include "support/FakeDialogs.h"

#include <atomic>
#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::FakeDialogs;
using testsupport::FakeReply;
using Reports = std::vector<std::pair<std::string, int>>;

namespace {

// The given list replaces the headers the reply already had; it is not merged with them.
FakeReply withHeaders(FakeReply reply, std::vector<std::pair<std::string, std::string>> headers)
{
  reply.headers = std::move(headers);
  return reply;
}

// Builds a question asked through headers: the body is the text to show, the tag names the request
// header that will carry the answer, and config gives the flags of the box. Config is text because
// the tests also send one that is no number.
FakeReply pergunta(const std::string& tag, const std::string& config = "0")
{
  return withHeaders(
    FakeReply::text(200, "Confirma a operação?"),
    { { "X-Zelvaro-Pergunta-Tag", tag }, { "X-Zelvaro-Pergunta-Config", config } });
}

/// Collects what the service's dialogs log while it lives.
class ServiceLog
{
public:
  // The hook keeps a reference to the caller's vector, so the vector has to be declared before
  // this object and outlive it.
  explicit ServiceLog(std::vector<std::string>& lines)
  {
    plat::serviceDialogs().setLogHook([&lines](const std::string& line) { lines.push_back(line); });
  }
  // The hook is shared by the whole process. Clearing it here keeps later tests from writing into
  // a vector that no longer exists.
  ~ServiceLog() { plat::serviceDialogs().setLogHook({}); }
  // A copy would clear the hook when it died, while the first object still counted on it.
  ServiceLog(const ServiceLog&) = delete;
  ServiceLog& operator=(const ServiceLog&) = delete;
};

} // namespace

// ---------------------------------------------------------------------------
// Which reply is accepted and what is reported

TEST_F(ConnectionTest, ReplyInspectionTable)
{
  struct Case
  {
    int status;
    std::string body;
    bool accepted;
    // Pairs of text and code in the order they were reported; an empty list means the reply must
    // be handled in silence.
    Reports reported;
  };
  // With RET 0 the reply is accepted and a MEN is reported with code 0. RET 3 rejects and reports
  // MEN, RET 1 rejects and reports DET, and RET 2 rejects in silence. RET 1 with only a MEN also
  // rejects in silence, but without a usable MEN or DET it is accepted. When RET is missing, a
  // top-level MEN or DET gets the whole body reported with the HTTP status. An HTTP error rejects
  // whatever the body says: status 400 with RET 0 is refused, yet its report carries 0, not 400.
  const std::vector<Case> cases = {
    { 200, R"({"RET":0})", true, {} },
    { 200, R"({"RET":0,"MEN":"gravado"})", true, { { "gravado", 0 } } },
    { 200, R"({"RET":"0","MEN":"texto"})", true, { { "texto", 0 } } },
    { 200, R"({"RET":3,"MEN":"aviso"})", false, { { "aviso", 3 } } },
    { 200, R"({"RET":1,"DET":[{"CAMPO":"x"}]})", false, { { R"([{"CAMPO":"x"}])", 1 } } },
    { 200, R"({"RET":1,"DET":"falhou"})", false, { { "falhou", 1 } } },
    { 200, R"({"RET":1,"MEN":"sem detalhe"})", false, {} },
    { 200, R"({"RET":1})", true, {} },
    { 200, R"({"RET":1,"MEN":null})", true, {} },
    { 200, R"({"RET":2,"MEN":"x"})", false, {} },
    { 200, R"({"MEN":"sem codigo"})", true, { { R"({"MEN":"sem codigo"})", 200 } } },
    { 201, R"({"DET":[1]})", true, { { R"({"DET":[1]})", 201 } } },
    { 200, R"({"OBJ":{"MEN":"dentro"}})", true, {} },
    { 200, "", true, {} },
    { 200, "[1,2]", true, {} },
    { 200, R"({"RET":)", true, {} },
    { 200, "plain text", true, {} },
    { 404, "not found page", false, { { "not found page", 404 } } },
    { 400, R"({"RET":0,"MEN":"rejeitado"})", false, { { "rejeitado", 0 } } },
    { 500, "", false, { { "", 500 } } },
  };
  connection.TentativaRequisicao = 0;
  for (const auto& c : cases) {
    // The fixture gathers reports across calls, so each case starts from an empty list and is
    // compared with its own reports alone.
    erros.clear();
    server.reply("POST", "/R/F", FakeReply::json(c.status, c.body));
    std::string retorno;
    EXPECT_EQ(connection.Requisitar("{}", "R", "F", retorno), c.accepted) << c.status << c.body;
    EXPECT_EQ(erros, c.reported) << c.status << c.body;
    // The caller gets the body whatever the verdict, even when it was rejected or could not be
    // parsed.
    EXPECT_EQ(retorno, c.body);
  }
}

// A reply is read in the charset it declares, so a rejection written in
// Latin-1 is a rejection; without a declaration, bytes that are no UTF-8 are
// read as Windows-1252.
TEST_F(ConnectionTest, RepliesAreReadInTheirCharset)
{
  // The same word in two encodings: the accented letter is the single byte E3 in Latin-1 and the
  // pair C3 A3 in UTF-8. Reports and retorno are expected in UTF-8 whichever one arrives.
  const std::string naoLatin1 = "N\xe3o autorizado";
  const std::string naoUtf8 = "N\xc3\xa3o autorizado";
  struct Case
  {
    std::string contentType;
    std::string body;
    bool accepted;
    Reports reported;
    std::string retorno;
  };
  // Bytes 93 and 94 are curly quotes in Windows-1252 but control codes in ISO-8859-1, so the
  // second case shows that the declared name is honoured, also when it is quoted and follows the
  // semicolon directly. The last two cases declare nothing: a lone E3 before an "o" is no valid
  // UTF-8 and is read as Windows-1252, while C3 A3 is valid and stays as it is.
  const std::vector<Case> cases = {
    { "application/json; charset=ISO-8859-1", R"({"RET":1,"DET":")" + naoLatin1 + R"("})", false,
      { { naoUtf8, 1 } }, R"({"RET":1,"DET":")" + naoUtf8 + R"("})" },
    { "application/json;charset=\"windows-1252\"", "{\"RET\":3,\"MEN\":\"\x93ok\x94\"}", false,
      { { "\xe2\x80\x9cok\xe2\x80\x9d", 3 } }, "{\"RET\":3,\"MEN\":\"\xe2\x80\x9cok\xe2\x80\x9d\"}" },
    { "application/json; charset=utf-8", R"({"RET":1,"DET":")" + naoUtf8 + R"("})", false,
      { { naoUtf8, 1 } }, R"({"RET":1,"DET":")" + naoUtf8 + R"("})" },
    { "application/json", R"({"RET":1,"DET":")" + naoLatin1 + R"("})", false,
      { { naoUtf8, 1 } }, R"({"RET":1,"DET":")" + naoUtf8 + R"("})" },
    { "application/json", R"({"RET":1,"DET":")" + naoUtf8 + R"("})", false,
      { { naoUtf8, 1 } }, R"({"RET":1,"DET":")" + naoUtf8 + R"("})" },
  };
  connection.TentativaRequisicao = 0;
  for (const auto& c : cases) {
    erros.clear();
    FakeReply reply = FakeReply::json(200, c.body);
    // Set after the reply is built, since the case's own content type has to replace the one the
    // JSON helper gives.
    reply.contentType = c.contentType;
    server.reply("POST", "/R/F", reply);
    std::string retorno;
    EXPECT_EQ(connection.Requisitar("{}", "R", "F", retorno), c.accepted) << c.contentType;
    EXPECT_EQ(erros, c.reported) << c.contentType;
    EXPECT_EQ(retorno, c.retorno) << c.contentType;
  }
}

TEST_F(ConnectionTest, SilentRequestReportsNothing)
{
  connection.TentativaRequisicao = 0;
  server.reply("GET", "/x", FakeReply::json(500, R"({"RET":1,"DET":"x"})"));
  TRestRequest request(plat::HttpMethod::Get, "x");
  // The tag silences the report only. The call still returns false and the request still keeps
  // status 500 for the caller to look at.
  request.tag = 1;
  EXPECT_FALSE(connection.Request(request));
  EXPECT_TRUE(erros.empty());
  EXPECT_EQ(request.StatusCode(), 500);
}

TEST_F(ConnectionTest, ReturnCodeThatIsNoIntegerRaisesTheConversionError)
{
  // A RET that is present has to convert to a 32-bit integer. Null does not count as missing, 1.5
  // is not rounded, and 99999999999 is above the limit of 2147483647. The text "0" in the
  // inspection table does convert, so being a string is not what fails here.
  for (const char* body : { R"({"RET":null,"MEN":"x"})",
                            R"({"RET":null,"DET":"x"})",
                            R"({"RET":"abc","MEN":"x"})",
                            R"({"RET":1.5,"MEN":"x"})",
                            R"({"RET":{},"MEN":"x"})",
                            R"({"RET":99999999999,"MEN":"x"})" }) {
    server.reply("POST", "/R/F", FakeReply::json(200, body));
    std::string retorno;
    EXPECT_THROW(connection.Requisitar("{}", "R", "F", retorno), plat::EConvertError) << body;
  }
}

TEST_F(ConnectionTest, HugeAndDeepRepliesAreReadInTime)
{
  // RET and MEN come after 300000 other members, so the verdict depends on reading the object to
  // its end.
  std::string wide = "{";
  for (int i = 0; i < 300000; ++i) {
    wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  }
  wide += R"("RET":3,"MEN":"ultimo"})";
  server.reply("POST", "/R/F", FakeReply::json(200, wide));
  std::string retorno;
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_THAT(erros, ElementsAre(std::make_pair(std::string("ultimo"), 3)));

  erros.clear();
  // A reader that called itself once for each of the 200000 levels could run out of stack. The
  // reply holds no RET, so it has to come back accepted and unreported.
  server.reply(
    "POST", "/R/F", FakeReply::json(200, std::string(200000, '[') + std::string(200000, ']')));
  EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_TRUE(erros.empty());
}

// ---------------------------------------------------------------------------
// Question in the headers

TEST_F(ConnectionTest, HeaderQuestionIsAnsweredInTheHeaderItNames)
{
  FakeDialogs dialogs;
  dialogs.answer(plat::DialogResult::Ok);
  // The first send meets the question and the second the final reply, so a correct exchange makes
  // exactly two sends.
  server.replySequence(
    "POST", "/R/F", { pergunta("X-Resposta"), FakeReply::json(200, R"({"RET":0})") });
  int depois = 0;
  connection.OnSetAfterRequest = [&] { ++depois; };

  std::string retorno;
  EXPECT_TRUE(connection.Requisitar(R"({"A":1})", "R", "F", retorno));
  const auto sends = at("/R/F");
  ASSERT_EQ(sends.size(), 2u);
  // The answer header may appear only after the question has named it.
  EXPECT_FALSE(sends[0].hasHeader("X-Resposta"));
  EXPECT_EQ(sends[1].header("X-Resposta"), "OK");
  EXPECT_EQ(sends[1].body, R"({"A":1})");
  ASSERT_EQ(dialogs.boxes().size(), 1u);
  EXPECT_EQ(dialogs.boxes()[0].text, "Confirma a operação?");
  EXPECT_EQ(dialogs.boxes()[0].caption, "Brantix Automação");
  EXPECT_EQ(dialogs.boxes()[0].flags, 0);
  EXPECT_EQ(depois, 2); // the nested send and the outer one
}

TEST_F(ConnectionTest, HeaderQuestionButtonsGiveTheirAnswers)
{
  struct Case
  {
    plat::DialogResult button;
    const char* answer;
  };
  // Yes and No travel as one letter, the other buttons as their English names. None has no text to
  // give, yet it does not cancel: the request goes out a second time.
  for (const auto& c : { Case{ plat::DialogResult::Yes, "S" },
                         Case{ plat::DialogResult::No, "N" },
                         Case{ plat::DialogResult::Abort, "ABORT" },
                         Case{ plat::DialogResult::Retry, "RETRY" },
                         Case{ plat::DialogResult::Ignore, "IGNORE" },
                         Case{ plat::DialogResult::None, "" } }) {
    FakeDialogs dialogs;
    dialogs.answer(c.button);
    // Sends are looked up by position below, so those of the previous button have to go first.
    server.clearRequests();
    server.replySequence("POST", "/R/F", { pergunta("X-R", "abc"), FakeReply::json(200, "{}") });
    std::string retorno;
    EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
    EXPECT_EQ(at("/R/F").at(1).header("X-R"), c.answer);
    EXPECT_EQ(dialogs.boxes().at(0).flags, kConfigPerguntaPadrao); // "abc" is no number
  }
}

TEST_F(ConnectionTest, CancelledHeaderQuestionSendsNothing)
{
  FakeDialogs dialogs;
  dialogs.answer(plat::DialogResult::Cancel);
  // The question is set as a standing reply, not a sequence, so an unwanted second send would
  // reach the server and show up in the count.
  server.reply("POST", "/R/F", pergunta("X-R"));
  std::string retorno;
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(at("/R/F").size(), 1u);
}

TEST_F(ConnectionTest, HeaderQuestionMayNotChooseAReservedOrInvalidName)
{
  FakeDialogs dialogs;
  // The server chooses the name of the answer header, so names that the connection or HTTP itself
  // relies on are refused, whatever their letter case. A space or a colon cannot occur in a header
  // name, and a name of 200 letters is refused as well.
  for (const std::string& name : std::vector<std::string>{ "Authorization",
                                                           "authorization",
                                                           "servidorPerfil",
                                                           "DB",
                                                           "Host",
                                                           "Content-Type",
                                                           "content-length",
                                                           "Transfer-Encoding",
                                                           "bad name",
                                                           "x:y",
                                                           std::string(200, 'a'),
                                                           "rotina" }) {
    server.clearRequests();
    server.reply("POST", "/R/F", pergunta(name));
    std::string retorno;
    try {
      connection.Requisitar("{}", "R", "F", retorno);
      // A non-fatal failure, so that the remaining names are still tried.
      ADD_FAILURE() << name;
    } catch (const plat::Exception& e) {
      EXPECT_THAT(e.what(), HasSubstr("nome não permitido")) << name;
    }
    EXPECT_EQ(at("/R/F").size(), 1u) << name;
  }
  // The name is checked before the user is asked, so no box appears for an answer that could not
  // be sent.
  EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ConnectionTest, ServiceThatKeepsAskingEndsWithAnError)
{
  // No window in the service: a box with only OK is answered OK at once.
  std::vector<std::string> logged;
  // Declared after the vector it fills, so the hook is gone before the vector is destroyed.
  const ServiceLog capture(logged);
  // The same question comes back after each answer, so only the connection's own limit can end the
  // exchange.
  server.reply("POST", "/R/F", pergunta("X-R"));
  std::string retorno;
  try {
    connection.Requisitar("{}", "R", "F", retorno);
    FAIL();
  } catch (const plat::Exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("limite de 10"));
  }
  // The first send is not an answer and comes on top of the limit: with a limit of 10 the server
  // sees 11 sends.
  EXPECT_EQ(at("/R/F").size(), static_cast<std::size_t>(TJsonConnection::kMaxDialogos + 1));
  ASSERT_FALSE(logged.empty());
  EXPECT_THAT(logged[0], HasSubstr("Confirma a operação?"));
  EXPECT_THAT(logged[0], HasSubstr("Ok"));
}

// ---------------------------------------------------------------------------
// Question in the body

TEST_F(ConnectionTest, BodyQuestionAppendsTheAnswerToThePacket)
{
  FakeDialogs dialogs;
  // Answers are used in the order they are queued: S for the first question and N for the second.
  dialogs.answer(plat::DialogResult::Yes);
  dialogs.answer(plat::DialogResult::No);
  const auto question = FakeReply::json(200, R"({"PER":"Continua?","TAG":"CONFIRMA"})");
  server.replySequence(
    "POST", "/R/F", { question, question, FakeReply::json(200, R"({"RET":0})") });

  std::string retorno;
  // Numbers go back as they were written.
  EXPECT_TRUE(connection.Requisitar(R"({"A":1.10,"B":12345678901234567890123})", "R", "F", retorno));
  const auto sends = at("/R/F");
  ASSERT_EQ(sends.size(), 3u);
  // The answer goes in as the last pair under the name given by TAG. The rest has to keep its
  // spelling: as a double, 1.10 would lose its final zero and the 23-digit number most of its
  // digits.
  EXPECT_EQ(sends[1].body, R"({"A":1.10,"B":12345678901234567890123,"CONFIRMA":"S"})");
  // An earlier answer of the same name stays.
  EXPECT_EQ(sends[2].body,
            R"({"A":1.10,"B":12345678901234567890123,"CONFIRMA":"S","CONFIRMA":"N"})");
  ASSERT_EQ(dialogs.boxes().size(), 2u);
  EXPECT_EQ(dialogs.boxes()[0].text, "Continua?");
  // The caption of a body question has no accents, unlike that of a header question, and the
  // comparison is exact.
  EXPECT_EQ(dialogs.boxes()[0].caption, "Brantix Automacao");
  // The question has no CONFIG, so these are the default flags for a body question.
  EXPECT_EQ(dialogs.boxes()[0].flags, 262179);
}

TEST_F(ConnectionTest, BodyQuestionToAnArrayGoesIntoItsFirstObject)
{
  FakeDialogs dialogs;
  dialogs.answer(plat::DialogResult::Yes);
  server.replySequence(
    "POST",
    "/R/F",
    { FakeReply::json(200, R"({"PER":"?","TAG":"T","CONFIG":4})"), FakeReply::json(200, "{}") });
  std::string retorno;
  // The string S holds braces and an escaped quote. Whatever looks for the end of the first object
  // has to skip strings, or the answer would land inside the text.
  EXPECT_TRUE(connection.Requisitar(R"([{"A":1E2,"S":"}{\""},{"B":2}])", "R", "F", retorno));
  EXPECT_EQ(at("/R/F").at(1).body, R"([{"A":1E2,"S":"}{\"","T":"S"},{"B":2}])");
  EXPECT_EQ(dialogs.boxes().at(0).flags, 4);

  server.clearRequests();
  dialogs.answer(plat::DialogResult::Yes);
  server.reply("POST", "/R/F", FakeReply::json(200, R"({"PER":"?","TAG":"T"})"));
  // A first element that is no object has no place for the answer, so the call throws instead of
  // sending the packet again without it.
  EXPECT_THROW(connection.Requisitar("[1]", "R", "F", retorno), jsondom::EJSONException);
  EXPECT_EQ(at("/R/F").size(), 1u);
}

TEST_F(ConnectionTest, BodyQuestionToADeleteAlsoTravelsInTheQuery)
{
  FakeDialogs dialogs;
  dialogs.answer(plat::DialogResult::Yes);
  server.replySequence("DELETE",
                       "/item/7",
                       { FakeReply::json(200, R"({"PER":"Apaga?","TAG":"motivo"})"),
                         FakeReply::json(200, R"({"RET":0})") });
  // The request has no body, so the answer cannot be added to a packet and reaches the server as a
  // query parameter instead.
  TRestRequest request(plat::HttpMethod::Delete, "item/7");
  EXPECT_TRUE(connection.Request(request));
  const auto sends = at("/item/7");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[1].param("motivo"), "S");
  EXPECT_EQ(sends[1].body, ""); // there was no packet to answer in
}

TEST_F(ConnectionTest, BodyQuestionFailuresAndCancel)
{
  FakeDialogs dialogs;
  std::string retorno;

  // TAG alone already marks the reply as a question, so a missing PER is an error and not an
  // ordinary reply.
  server.reply("POST", "/R/F", FakeReply::json(200, R"({"TAG":"T"})"));
  try {
    connection.Requisitar("{}", "R", "F", retorno);
    FAIL();
  } catch (const jsondom::EJSONException& e) {
    EXPECT_STREQ(e.what(), "Value 'PER' not found");
  }
  server.reply("POST", "/R/F", FakeReply::json(200, R"({"PER":"?","TAG":"T","CONFIG":"x"})"));
  EXPECT_THROW(connection.Requisitar("{}", "R", "F", retorno), plat::EConvertError);
  // Both replies fail while the question is being read, before any box is shown.
  EXPECT_TRUE(dialogs.boxes().empty());

  // The two failing calls above each made a send, which would spoil the count below.
  server.clearRequests();
  dialogs.answer(plat::DialogResult::Cancel);
  // A null CONFIG raises no conversion error, unlike the text "x", so the question gets as far as
  // the Cancel answer.
  server.reply("POST", "/R/F", FakeReply::json(200, R"({"PER":"?","TAG":"T","CONFIG":null})"));
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(at("/R/F").size(), 1u);
}

TEST_F(ConnectionTest, ServiceAnswersABodyQuestionWithCancelAndLogsIt)
{
  std::vector<std::string> logged;
  const ServiceLog capture(logged);
  server.reply("POST", "/R/F", FakeReply::json(200, R"({"PER":"Imprime o cupom?","TAG":"T"})"));
  std::string retorno;
  // No fake dialogs are installed, so the service's own dialogs answer. They cancel this box,
  // whereas the header question with flags 0 is answered OK; here the call therefore ends after
  // one send.
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(at("/R/F").size(), 1u);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_THAT(logged[0], HasSubstr("Imprime o cupom?"));
  EXPECT_THAT(logged[0], HasSubstr("Cancel"));
}

// ---------------------------------------------------------------------------
// Choice and input

TEST_F(ConnectionTest, ChoiceGoesThroughItsEvent)
{
  const auto lista = FakeReply::json(200, R"({"LIS":[{"ID":1},{"ID":2}]})");
  std::string retorno;

  // Without a handler nobody can choose from the list, so the call returns false and nothing is
  // sent again.
  server.reply("POST", "/R/F", lista);
  EXPECT_FALSE(connection.Requisitar(R"({"A":1})", "R", "F", retorno));
  EXPECT_EQ(at("/R/F").size(), 1u);

  std::string visto;
  // Captured by reference, so changing it later makes the same handler confirm.
  bool confirma = false;
  // The handler gets the packet by reference and may rewrite it. Confirmation starts as false, so
  // a handler that does nothing declines.
  connection.OnSetOpcao = [&](std::string& pacote, const std::string& resposta, bool& confirmado) {
    visto = resposta;
    EXPECT_FALSE(confirmado);
    pacote = R"({"A":1,"ID":2})";
    confirmado = confirma;
  };
  TRestRequest request(plat::HttpMethod::Post, "R/F");
  request.setBody(R"({"A":1})", "application/json");
  EXPECT_FALSE(connection.Request(request));
  EXPECT_EQ(visto, R"({"LIS":[{"ID":1},{"ID":2}]})");
  // The rewritten packet is stored in the request even though the choice was declined; only the
  // second send is held back.
  EXPECT_EQ(TJsonConnection::GetPacoteRequisicao(request), R"({"A":1,"ID":2})");
  // One send from the call without a handler and one from this declined request.
  EXPECT_EQ(at("/R/F").size(), 2u);

  server.clearRequests();
  confirma = true;
  server.replySequence("POST", "/R/F", { lista, FakeReply::json(200, R"({"RET":0})") });
  EXPECT_TRUE(connection.Requisitar(R"({"A":1})", "R", "F", retorno));
  ASSERT_EQ(at("/R/F").size(), 2u);
  EXPECT_EQ(at("/R/F")[1].body, R"({"A":1,"ID":2})");
}

TEST_F(ConnectionTest, InputGoesThroughItsEvent)
{
  const auto entrada =
    withHeaders(FakeReply::text(200, ""), { { "X-Zelvaro-Input-Type", "senha" } });
  std::string retorno;
  server.reply("POST", "/R/F", entrada);
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));

  // A handler that leaves the flag alone declines, so this call adds one send to the one made
  // without a handler.
  connection.OnSetInput = [](TRestRequest&, bool&) {};
  EXPECT_FALSE(connection.Requisitar("{}", "R", "F", retorno));
  EXPECT_EQ(at("/R/F").size(), 2u);

  server.clearRequests();
  server.replySequence("POST", "/R/F", { entrada, FakeReply::json(200, R"({"RET":0})") });
  // Unlike a choice, an input hands over the request itself, so the handler can place the value
  // anywhere in it; here it uses a header, which the second send has to carry.
  connection.OnSetInput = [](TRestRequest& request, bool& confirmado) {
    request.setHeader("X-Valor", "42");
    confirmado = true;
  };
  EXPECT_TRUE(connection.Requisitar("{}", "R", "F", retorno));
  ASSERT_EQ(at("/R/F").size(), 2u);
  EXPECT_EQ(at("/R/F")[1].header("X-Valor"), "42");
}

// ---------------------------------------------------------------------------
// Asynchronous sends

namespace {

/// Runs the main thread's queue until `done` or a deadline.
void runUntil(plat::TaskQueueDispatcher& main, const std::atomic<bool>& done)
{
  // The deadline turns a callback that never comes into a failed ASSERT_TRUE(done) in the test
  // instead of an endless wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    // Queued callbacks run here, on the test's own thread, and make no progress unless this loop
    // pumps them.
    main.runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Makes the test's thread act as the main thread. The platform is given a pointer to the member,
// so the destructor takes it back before the dispatcher is destroyed.
class MainThreadScope
{
public:
  MainThreadScope() { plat::setMainThread(&dispatcher); }
  ~MainThreadScope() { plat::setMainThread(nullptr); }
  plat::TaskQueueDispatcher dispatcher;
};

} // namespace

TEST_F(ConnectionTest, AsynchronousPacketCompletesOnTheMainThread)
{
  MainThreadScope main;
  server.reply("POST", "/R/F", FakeReply::json(200, R"({"RET":0,"OBJ":1})"));
  std::atomic<bool> done{ false };
  bool result = false;
  std::string text;
  std::thread::id ranOn;
  // The callback runs inside runPending on this thread, as the check of ranOn confirms, so the
  // plain variables it fills need no lock.
  connection.RequisitarAsync(R"({"A":""})", "R", "F", [&](bool ok, const std::string& retorno) {
    result = ok;
    text = retorno;
    ranOn = std::this_thread::get_id();
    done = true;
  });
  runUntil(main.dispatcher, done);
  ASSERT_TRUE(done);
  EXPECT_TRUE(result);
  EXPECT_EQ(text, R"({"RET":0,"OBJ":1})");
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(at("/R/F").at(0).body, "{}");
}

TEST_F(ConnectionTest, AsynchronousFailureCompletesWithFalse)
{
  MainThreadScope main;
  // Starting a server and destroying it at the end of the block yields an address at which nothing
  // listens any more.
  std::string closed;
  {
    testsupport::FakeHttpServer gone;
    closed = gone.baseUrl();
  }
  connection.Local = closed;
  TRestRequest request(plat::HttpMethod::Get, "x");
  std::atomic<bool> done{ false };
  // Starts as true, so the false below can only come from the callback.
  bool result = true;
  // A transport failure reaches the callback as false, where a synchronous send would throw.
  connection.RequestAsync(request, [&](bool ok) {
    result = ok;
    done = true;
  });
  runUntil(main.dispatcher, done);
  ASSERT_TRUE(done);
  EXPECT_FALSE(result);

  // The packet form hands over the rejected reply's text.
  connection.Local = server.baseUrl();
  server.reply("POST", "/R/F", FakeReply::json(200, R"({"RET":3,"MEN":"negado"})"));
  // Has to be reset before the second send, or runUntil would return at once without running its
  // callback.
  done = false;
  std::string text;
  connection.RequisitarAsync("{}", "R", "F", [&](bool ok, const std::string& retorno) {
    result = ok;
    text = retorno;
    done = true;
  });
  runUntil(main.dispatcher, done);
  ASSERT_TRUE(done);
  EXPECT_FALSE(result);
  EXPECT_EQ(text, R"({"RET":3,"MEN":"negado"})");
}
