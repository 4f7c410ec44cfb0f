#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "json_client/uJSON.h"
#include "platform/CommandLine.h"
#include "platform/DeploymentSettings.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/HttpErrors.h"
#include "service/ujsonUtils.h"
#include "support/FakeDialogs.h"
#include "support/FakeHttpServer.h"
#include "support/LogMessages.h"
#include "support/ManualClock.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"

#include <atomic>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

using ::testing::HasSubstr;
using testsupport::FakeReply;

namespace {

constexpr int kUnidade = 104233; // the station of the fixture

const std::string kTokenReply =
  R"({"TOK_CD_REDE":3,"TOK_CD_UNIDADE_NEGOCIO":104233,"TOK_CD_USUARIO":9,"TOK_CD_PERFIL":2,)"
  R"("TOK_CD_PERFIL_SERVIDOR":150,"TOK_CD_BANCO_DADOS":5,)"
  R"("TOK_TX_REFRESH_TOKEN":"refresh-token-secreto-42"})";

const std::string kRegistro = "/BRANTIX_PDV/REGISTRO_SISTEMA_DISPOSITIVO";

class JsonUtilsTest : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    s_db = std::make_unique<testsupport::PgTestDatabase>("ujsonutils");
  }
  static void TearDownTestSuite() { s_db.reset(); }

  void SetUp() override
  {
    FinalizaLogRapido();
    LogRapidoAtivo = false;
    plat::setArguments({});
    plat::writeDeploymentSetting("SERVICOS", "URL_PRODUCAO", producao.baseUrl());
    plat::writeDeploymentSetting("SERVICOS", "URL_HOMOLOGACAO", homologacao.baseUrl() + "hml");
    plat::writeDeploymentSetting("BANCO DE DADOS", "TEXTO", "TextoDaSenhaDoBancoDeDados1234");
    plat::writeDeploymentSetting("BANCO DE DADOS", "CHAVE", "ChaveDeTeste");
    escreveConexao(s_db->name());
    ReiniciaObjetosWeb();
    GetJsonConnection().setClock(clock);

    producao.reply("POST", "/BRANTIX_PDV/TOKEN_PDV", FakeReply::json(200, kTokenReply));
    producao.reply(
      "POST",
      "/access_token",
      FakeReply::json(200, R"({"access_token":"access-token-secreto-77","expires_in":3600})"));
    producao.reply("POST",
                   kRegistro,
                   FakeReply::json(200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":77}})"));
  }

  void TearDown() override
  {
    ReiniciaObjetosWeb();
    plat::setArguments({});
    for (const auto& line : testsupport::logMessages(root)) {
      EXPECT_THAT(line, ::testing::Not(HasSubstr("refresh-token-secreto-42")));
      EXPECT_THAT(line, ::testing::Not(HasSubstr("access-token-secreto-77")));
    }
  }

  void escreveConexao(const std::string& base)
  {
    root.write("Conf/PDVService.ini",
               "[BANCO DE DADOS]\r\nIP=127.0.0.1\r\nPORTA=" + std::to_string(s_db->server().port) +
                 "\r\nNOME_BASE=" + base + "\r\n");
  }

  /// The device registration's request.
  static std::string registrar(std::string pacote = R"({"SID":1})")
  {
    std::string resposta = "none";
    RequisitarRest(
      [&](TRestRequest& request) {
        request.resource = "BRANTIX_PDV/REGISTRO_SISTEMA_DISPOSITIVO";
        request.method = plat::HttpMethod::Post;
        request.setBody(pacote, "application/json");
        request.timeout = std::chrono::milliseconds(5000);
      },
      [&](const plat::HttpResponse& response) {
        resposta = response.isSuccess() ? response.body : std::string();
      });
    return resposta;
  }

  std::vector<testsupport::RecordedRequest> at(const testsupport::FakeHttpServer& server,
                                               const std::string& path) const
  {
    std::vector<testsupport::RecordedRequest> out;
    for (auto& r : server.requests()) {
      if (r.path == path) {
        out.push_back(r);
      }
    }
    return out;
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::ScopedRoot root;
  testsupport::ManualClock clock;
  testsupport::FakeHttpServer producao;
  testsupport::FakeHttpServer homologacao;
};

std::unique_ptr<testsupport::PgTestDatabase> JsonUtilsTest::s_db;

} // namespace

// ---------------------------------------------------------------------------
// Identity and the REST request of the device registration

TEST_F(JsonUtilsTest, TokenRequestIsSentOnceThenEveryRequestCarriesTheIdentity)
{
  EXPECT_EQ(registrar(), R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":77}})");
  EXPECT_EQ(registrar(), R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":77}})");

  const auto tokenPdv = at(producao, "/BRANTIX_PDV/TOKEN_PDV");
  ASSERT_EQ(tokenPdv.size(), 1u);
  EXPECT_EQ(tokenPdv[0].body, R"({"VERSAO":"26.04.1.1","UNIDADE_NEGOCIO":104233})");
  EXPECT_EQ(tokenPdv[0].header("servidorPerfil"), "104"); // no Ip.ini: the default profile
  EXPECT_FALSE(tokenPdv[0].hasHeader("Authorization"));

  const auto token = GetJsonConnection().Token();
  EXPECT_EQ(token.rede, 3);
  EXPECT_EQ(token.unidade_negocio, kUnidade);
  EXPECT_EQ(token.usuario, 9);
  EXPECT_EQ(token.perfil, 2);
  EXPECT_EQ(token.origemAuditoria, "L");
  EXPECT_EQ(token.servidor_perfil, 150);
  EXPECT_EQ(token.db, 5);
  EXPECT_EQ(token.refresh_token, "refresh-token-secreto-42");

  const auto accessToken = at(producao, "/access_token");
  ASSERT_EQ(accessToken.size(), 1u);
  EXPECT_THAT(accessToken[0].param("code"), HasSubstr("refresh-token-secreto-42"));

  const auto registros = at(producao, kRegistro);
  ASSERT_EQ(registros.size(), 2u);
  for (const auto& r : registros) {
    EXPECT_EQ(r.body, R"({"SID":1})");
    EXPECT_EQ(r.header("Authorization"), "Bearer access-token-secreto-77");
    EXPECT_EQ(r.header("servidorPerfil"), "150"); // the token reply's profile stays
    EXPECT_EQ(r.header("db"), "5");
    EXPECT_EQ(r.header("Accept"), "application/json");
  }
  const auto lines = testsupport::logMessages(root);
  EXPECT_THAT(lines, ::testing::Contains("Rotina:BRANTIX_PDV"));
  EXPECT_THAT(lines, ::testing::Contains("Funcao:TOKEN_PDV"));
  EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Retorno:{\"TOK_CD_REDE\":3")));
}

TEST_F(JsonUtilsTest, RejectedRegistrationIsStillHandedToTheCaller)
{
  producao.reply("POST", kRegistro, FakeReply::json(422, R"({"RET":1,"DET":"x"})"));
  int status = 0;
  RequisitarRest(
    [](TRestRequest& request) {
      request.resource = "BRANTIX_PDV/REGISTRO_SISTEMA_DISPOSITIVO";
      request.method = plat::HttpMethod::Post;
    },
    [&](const plat::HttpResponse& response) { status = response.status; });
  EXPECT_EQ(status, 422);

  // A request without resource is only logged.
  RequisitarRest([](TRestRequest& request) { request.method = plat::HttpMethod::Get; });
  EXPECT_THAT(testsupport::logMessages(root),
              ::testing::Contains("Recurso da requisicao nao definido."));
}

TEST_F(JsonUtilsTest, UnitZeroInTheTokenReplyAsksAgainEveryTime)
{
  std::string reply = kTokenReply;
  reply.replace(reply.find("104233"), 6, "0");
  producao.reply("POST", "/BRANTIX_PDV/TOKEN_PDV", FakeReply::json(200, reply));
  registrar();
  registrar();
  EXPECT_EQ(at(producao, "/BRANTIX_PDV/TOKEN_PDV").size(), 2u);
}

TEST_F(JsonUtilsTest, IncompleteOrRejectedTokenReplyLeavesTheIdentityNotObtained)
{
  struct Case
  {
    std::string reply;
    const char* errorClass;
  };
  std::string semBanco = kTokenReply;
  semBanco.replace(semBanco.find(R"("TOK_CD_BANCO_DADOS":5,)"), 23, "");
  for (const auto& c :
       { Case{ semBanco, "NoSuchElementException" },
         Case{ R"({"RET":1,"MEN":"unidade desconhecida"})", "NoSuchElementException" },
         Case{ "<html>erro</html>", "ParseException" },
         Case{ "", "ParseException" } }) {
    producao.clearRequests();
    producao.reply("POST", "/BRANTIX_PDV/TOKEN_PDV", FakeReply::json(200, c.reply));
    try {
      registrar();
      ADD_FAILURE() << c.reply;
    } catch (const plat::Exception& e) {
      EXPECT_STREQ(e.className(), c.errorClass) << c.reply;
    }
    EXPECT_EQ(GetJsonConnection().Token().unidade_negocio, 0) << c.reply;
    EXPECT_EQ(GetJsonConnection().Token().db, 0) << c.reply;
    EXPECT_TRUE(at(producao, kRegistro).empty()) << c.reply;
  }
}

TEST_F(JsonUtilsTest, FailedTokenSendRaisesAPlainErrorWithItsMessage)
{
  producao.stop();
  try {
    registrar();
    FAIL();
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.className(), "Exception");
    EXPECT_THAT(e.what(), HasSubstr("127.0.0.1"));
  }
  EXPECT_EQ(GetJsonConnection().Token().unidade_negocio, 0);
  // The connection's limits are back after the token request's 1 attempt and 5 s.
  EXPECT_EQ(GetJsonConnection().TentativaRequisicao, 3);
  EXPECT_EQ(GetJsonConnection().ReadTimeout, 179);
}

TEST_F(JsonUtilsTest, TokenRequestUsesOneRetryAndFiveSeconds)
{
  producao.replySequence(
    "POST",
    "/BRANTIX_PDV/TOKEN_PDV",
    { FakeReply::json(503, "{}"), FakeReply::json(503, "{}"), FakeReply::json(200, kTokenReply) });
  int readTimeout = 0;
  GetJsonConnection().OnBeforeRequest = [&](TRestRequest& request) {
    if (readTimeout == 0) {
      readTimeout = static_cast<int>(request.timeout.count());
    }
  };
  // The second 503 is the reply: "{}" holds no token.
  EXPECT_THROW(registrar(), ujson::NoSuchElementException);
  EXPECT_EQ(at(producao, "/BRANTIX_PDV/TOKEN_PDV").size(), 2u);
  EXPECT_EQ(clock.sleeps(), std::vector<std::chrono::milliseconds>{ std::chrono::seconds(1) });
  EXPECT_EQ(readTimeout, 5000);
  GetJsonConnection().OnBeforeRequest = {};
}

TEST_F(JsonUtilsTest, ConcurrentCallersShareOneTokenRequest)
{
  std::vector<std::thread> threads;
  std::atomic<int> ok{ 0 };
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      if (!registrar().empty()) {
        ++ok;
      }
    });
  }
  for (auto& t : threads) {
    t.join();
  }
  EXPECT_EQ(ok, 4);
  EXPECT_EQ(at(producao, "/BRANTIX_PDV/TOKEN_PDV").size(), 1u);
  EXPECT_EQ(at(producao, kRegistro).size(), 4u);
}

// ---------------------------------------------------------------------------
// Company record

TEST_F(JsonUtilsTest, FailedCompanyReadIsNotKept)
{
  escreveConexao("base_que_nao_existe");
  EXPECT_THROW(GetEmpresa(), plat::Exception);
  EXPECT_THROW(registrar(), plat::Exception);
  EXPECT_TRUE(at(producao, "/BRANTIX_PDV/TOKEN_PDV").empty());

  escreveConexao(s_db->name());
  EXPECT_EQ(GetEmpresa().unn_cd_unidade_negocio(), kUnidade);
  EXPECT_EQ(&GetEmpresa(), &GetEmpresa());
  registrar();
  EXPECT_THAT(at(producao, "/BRANTIX_PDV/TOKEN_PDV").at(0).body, HasSubstr("104233"));
}

// ---------------------------------------------------------------------------
// Choice of the server

TEST_F(JsonUtilsTest, ServerChoiceFollowsArgumentsAndIpIni)
{
  // No argument, no Ip.ini: production, profile 104.
  ConfiguraConexaoWeb();
  auto& conexao = GetJsonConnection();
  EXPECT_EQ(conexao.Servico, TServidor::servicoRemoto);
  EXPECT_EQ(conexao.Servidor, producao.baseUrl());
  EXPECT_EQ(conexao.Token().servidor_perfil, 104);
  conexao.Token().servidor_perfil = 150;
  ConfiguraConexaoWeb();
  EXPECT_EQ(conexao.Token().servidor_perfil, 150);

  plat::setArguments({ "HOMOLOGACAO" });
  conexao.Token().servidor_perfil = 0;
  ConfiguraConexaoWeb();
  EXPECT_EQ(conexao.Servico, TServidor::servicoRemoto);
  EXPECT_EQ(conexao.Servidor, homologacao.baseUrl() + "hml");
  EXPECT_EQ(conexao.Token().servidor_perfil, 0);

  plat::setArguments({ "DEBUG" });
  ConfiguraConexaoWeb();
  EXPECT_EQ(conexao.Servico, TServidor::servicoLocal);
  EXPECT_EQ(conexao.Local, "http://localhost:8080");

  plat::setArguments({ "debug" }); // exact comparison
  ConfiguraConexaoWeb();
  EXPECT_EQ(conexao.Servico, TServidor::servicoRemoto);

  const auto lines = testsupport::logMessages(root);
  EXPECT_THAT(lines,
              ::testing::Contains("conexaoWeb - servicoRemoto - " + homologacao.baseUrl() + "hml"));
  EXPECT_THAT(lines, ::testing::Contains("conexaoWeb - servicoLocal - http://localhost:8080"));
}

TEST_F(JsonUtilsTest, RequestsGoToTheChosenServer)
{
  testsupport::FakeHttpServer local;
  local.reply("POST", "/BRANTIX_PDV/TOKEN_PDV", FakeReply::json(200, kTokenReply));
  local.reply(
    "POST", "/access_token", FakeReply::json(200, R"({"access_token":"x","expires_in":60})"));
  local.reply("POST", kRegistro, FakeReply::json(200, R"({"RET":0,"OBJ":"local"})"));
  root.write("Conf/Ip.ini",
             "[SERVIDOR]\r\nEXECUTAR=DEBUG\r\nURL_RETARGUARDA=" + local.baseUrl() + "\r\n");
  EXPECT_EQ(registrar(), R"({"RET":0,"OBJ":"local"})");
  EXPECT_EQ(producao.requestCount(), 0u);

  root.write("Conf/Ip.ini", "[SERVIDOR]\r\nPERFIL=120\r\n");
  ReiniciaObjetosWeb();
  GetJsonConnection().setClock(clock);
  plat::setArguments({ "HOMOLOGACAO" });
  homologacao.reply("POST", "/hml/BRANTIX_PDV/TOKEN_PDV", FakeReply::json(200, kTokenReply));
  homologacao.reply("POST", "/hml/access_token", FakeReply::json(200, R"({"access_token":"y"})"));
  homologacao.reply("POST", "/hml" + kRegistro, FakeReply::json(200, R"({"RET":0})"));
  EXPECT_EQ(registrar(), R"({"RET":0})");
  EXPECT_EQ(at(homologacao, "/hml/BRANTIX_PDV/TOKEN_PDV").at(0).header("servidorPerfil"), "0");
  EXPECT_EQ(producao.requestCount(), 0u);
}

TEST_F(JsonUtilsTest, ProfileComesFromIpIniOr104)
{
  struct Case
  {
    const char* ini;
    int perfil;
  };
  for (const auto& c : { Case{ nullptr, 104 },
                         Case{ "[SERVIDOR]\r\nPERFIL=120\r\n", 120 },
                         Case{ "[SERVIDOR]\r\nPERFIL=abc\r\n", 104 },
                         Case{ "[SERVIDOR]\r\nPERFIL=\r\n", 104 },
                         Case{ "[OUTRA]\r\nPERFIL=7\r\n", 104 } }) {
    if (c.ini != nullptr) {
      root.write("Conf/Ip.ini", c.ini);
    }
    EXPECT_EQ(GetPerfilServidor(), c.perfil) << (c.ini ? c.ini : "no file");
  }
}

// ---------------------------------------------------------------------------
// The packet loop

TEST_F(JsonUtilsTest, PacketLoopSendsWithThePointAndLeavesTheComma)
{
  char during = '?';
  producao.on("POST", "/R/F", [&](const testsupport::RecordedRequest&) {
    during = plat::formatSettings().decimalSeparator();
    return FakeReply::json(200, R"({"RET":0,"OBJ":1})");
  });
  plat::formatSettings().setDecimalSeparator('.');
  std::string retorno;
  Requisitar("R", "F", R"({"A":1})", true, false, true, retorno);
  EXPECT_EQ(retorno, R"({"RET":0,"OBJ":1})");
  EXPECT_EQ(during, '.');
  EXPECT_EQ(plat::formatSettings().decimalSeparator(), ',');

  // Also when the loop ends with an error.
  plat::formatSettings().setDecimalSeparator('.');
  producao.reply("POST", "/R/F", FakeReply::json(200, R"({"RET":1,"MEN":"negado"})"));
  EXPECT_THROW(Requisitar("R", "F", "{}", false, false, true, retorno), plat::EAbort);
  EXPECT_EQ(retorno, R"({"RET":1,"MEN":"negado"})");
  EXPECT_EQ(plat::formatSettings().decimalSeparator(), ',');
}

TEST_F(JsonUtilsTest, PacketLoopOutcomes)
{
  std::string retorno;
  producao.reply("POST", "/BRANTIX_PDV/TOKEN_PDV", FakeReply::json(200, R"({"RET":1,"MEN":"x"})"));
  Requisitar("BRANTIX_PDV", "TOKEN_PDV", "{}", false, false, true, retorno);
  EXPECT_EQ(retorno, R"({"RET":1,"MEN":"x"})");

  producao.reply("POST", "/R/F", FakeReply::json(200, R"({"RET":0,"LIS":[1,2]})"));
  Requisitar("R", "F", "{}", false, false, true, retorno);
  EXPECT_EQ(retorno, "");

  producao.reply("POST", "/R/F", FakeReply::text(200, "texto livre"));
  Requisitar("R", "F", "{}", false, false, true, retorno);
  EXPECT_EQ(retorno, "texto livre");

  producao.reply("POST", "/R/F", FakeReply::json(200, R"({"RET":1})"));
  Requisitar("R", "F", "{}", false, true, true, retorno); // raw: no abort
  EXPECT_EQ(retorno, R"({"RET":1})");
}

TEST_F(JsonUtilsTest, PacketLoopAsksTheQuestionAndSendsTheAnswer)
{
  // The connection asks first (its question in the body); cancelled there, the
  // reply reaches the loop, which asks Yes/No.
  testsupport::FakeDialogs dialogs;
  dialogs.answer(plat::DialogResult::Cancel);
  dialogs.answer(plat::DialogResult::Yes);
  const auto question = FakeReply::json(200, R"({"RET":0,"PER":"Confirma?","TAG":"CONFIRMA"})");
  producao.replySequence("POST", "/R/F", { question, FakeReply::json(200, R"({"RET":0})") });
  std::string retorno;
  Requisitar("R", "F", R"([{"A":1}])", false, false, true, retorno);
  auto sends = at(producao, "/R/F");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[1].body, R"([{"A":1,"CONFIRMA":"S"}])");
  ASSERT_EQ(dialogs.boxes().size(), 2u);
  EXPECT_EQ(dialogs.boxes()[0].caption, "Brantix Automacao");
  EXPECT_EQ(dialogs.boxes()[1].caption, "Brantix Automação");
  EXPECT_EQ(dialogs.boxes()[1].flags, plat::mb::YesNo | plat::mb::IconQuestion);

  producao.clearRequests();
  dialogs.answer(plat::DialogResult::Cancel);
  dialogs.answer(plat::DialogResult::No);
  producao.replySequence("POST", "/R/F", { question, FakeReply::json(200, R"({"RET":0})") });
  Requisitar("R", "F", R"({"A":1})", false, false, true, retorno);
  EXPECT_EQ(at(producao, "/R/F").at(1).body, R"({"A":1,"CONFIRMA":"N"})");

  // Questions not allowed: the reply is the result.
  producao.clearRequests();
  dialogs.answer(plat::DialogResult::Cancel);
  producao.reply("POST", "/R/F", question);
  Requisitar("R", "F", "{}", false, false, false, retorno);
  EXPECT_EQ(at(producao, "/R/F").size(), 1u);
}

TEST_F(JsonUtilsTest, ServiceThatKeepsAskingEndsTheLoop)
{
  // In the service every question is answered at once and logged: Cancel by the
  // connection's box (Yes/No/Cancel), then No by the loop's Yes/No box.
  producao.reply("POST", "/R/F", FakeReply::json(200, R"({"RET":0,"PER":"De novo?","TAG":"T"})"));
  RegistraDialogosNoLog();
  std::string retorno;
  EXPECT_THROW(Requisitar("R", "F", "{}", false, false, true, retorno), plat::Exception);
  plat::serviceDialogs().setLogHook({});
  EXPECT_EQ(at(producao, "/R/F").size(),
            static_cast<std::size_t>(TJsonConnection::kMaxDialogos + 1));
  EXPECT_EQ(at(producao, "/R/F").back().body, R"({"T":"N"})");
  EXPECT_THAT(testsupport::logMessages(root), ::testing::Contains(HasSubstr("De novo?")));
  EXPECT_EQ(plat::formatSettings().decimalSeparator(), ',');
}

TEST_F(JsonUtilsTest, QuestionWithoutTagRaisesTheGetterError)
{
  producao.reply("POST", "/R/F", FakeReply::json(200, R"({"RET":0,"PER":"?"})"));
  testsupport::FakeDialogs dialogs;
  std::string retorno;
  EXPECT_THROW(Requisitar("R", "F", "{}", false, false, true, retorno),
               ujson::NoSuchElementException);
}
