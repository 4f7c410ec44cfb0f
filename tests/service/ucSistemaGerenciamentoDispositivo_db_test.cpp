// The device registration of system management against the station database and
// a fake of the maker's web service.

#include "SistemaGerenciamentoFixture.h"
#include "foundation/ucGlobal.h"
#include "json_client/JsonDom.h"
#include "platform/DeploymentSettings.h"
#include "platform/TextEncoding.h"
#include "service/ucSistemaGerenciamento.h"
#include "service/ujsonUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::FakeReply;
using testsupport::logMessages;

namespace {

using namespace sgtest;

const std::string kSistema = "ZelvaroMovipagIntegracao";

// Each test starts with an empty sistema_dispositivo. A registration writes the row, posts it to
// the web service and stores the device code from the reply, so the tests compare three things:
// the row through linha, the posted body with corpo, and the log.
class DispositivoTest : public SistemaGerenciamentoFixture
{
protected:
  void SetUp() override
  {
    SistemaGerenciamentoFixture::SetUp();
    {
      // Built only for what its constructor does and destroyed at the end of the block. The DELETE
      // that follows needs the table to exist.
      TSistemaGerenciamento criaATabela(conn);
    }
    conn.exec("DELETE FROM sistema_dispositivo");
    clearLog();
  }

  /// The row of this program and machine: code, device code, flag, and the
  /// values written.
  Rows linha()
  {
    // Tests read the columns by position (0 code, 1 device code, 2 flag, 3 system name, 6 version,
    // 10 public address), so a new column belongs at the end. There is no filter: a row inserted
    // by mistake shows up in the row count. NULL arrives as "<null>", distinct from the empty
    // text.
    return rows("SELECT sid_cd_codigo, sid_cd_sistema_dispositivo, sid_bl_integracao, "
                "sid_ds_sistema, sid_ds_dispositivo_mac, sid_ds_dispositivo_nome, sid_ds_versao, "
                "sid_ds_bd, sid_ds_ip_dispositivo, sid_ds_ip_bd, sid_ds_ip_real "
                "FROM sistema_dispositivo ORDER BY sid_cd_codigo");
  }

  /// The body the registration posts for a row with these values (members
  /// whose value is empty are left out, as the connection sends it).
  static std::string corpo(const std::string& codigo,
                           const std::string& sistema,
                           const std::string& versao,
                           const std::string& ipReal)
  {
    jsondom::Json dados = jsondom::Json::object();
    // Skips empty values, so a row without a device code or public address gives a body without
    // that member, not one with an empty text.
    const auto poe = [&](const char* nome, const std::string& valor) {
      if (!valor.empty()) {
        dados[nome] = valor;
      }
    };
    poe("sidCdSistemaDispositivo", codigo);
    poe("sidDsSistema", sistema);
    // The machine's own values come from the same functions the program offers for them, so the
    // expected body is right on whatever machine the test runs.
    poe("sidDsDispositivoMac", GetMacAddress(0));
    poe("sidDsDispositivoNome", GetNomeComputador());
    poe("sidDsVersao", versao);
    poe("sidDsBd", s_db->name());
    poe("sidDsIpDispositivo", GetIPLocal());
    poe("sidDsIpBd", "127.0.0.1");
    poe("sidDsIpReal", ipReal);
    jsondom::Json pacote = jsondom::Json::object();
    pacote["dispositivoSistema"] = dados;
    return jsondom::compact(pacote);
  }
};

// ---------------------------------------------------------------------------

TEST_F(DispositivoTest, FirstRunInsertsTheRowPostsItAndStoresTheDeviceCode)
{
  TSistemaGerenciamento sg(conn);
  sg.RegistrarSistemaDispositivo();

  const std::string mac = GetMacAddress(0);
  const Rows r = linha();
  ASSERT_EQ(r.size(), 1u);
  // The row's code is given by the database and cannot be known beforehand, so it is compared with
  // itself. The other ten values are checked for real.
  EXPECT_EQ(r[0],
            (std::vector<std::string>{ r[0][0],
                                       "57",
                                       "t",
                                       kSistema,
                                       mac,
                                       GetNomeComputador(),
                                       "26.04.1.1",
                                       s_db->name(),
                                       GetIPLocal(),
                                       "127.0.0.1",
                                       "203.0.113.7" }));
  // The insert logged below does not name sid_ts_cadastro, so its value has to come from the table
  // itself.
  EXPECT_EQ(scalar("SELECT count(*) FROM sistema_dispositivo WHERE sid_ts_cadastro IS NOT NULL "
                   "AND sid_ts_interacao IS NOT NULL"),
            "1");

  const auto posts = requestsAt(kRegistroDispositivo);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  // The posted body has no device code although the row now holds 57: the code arrives with the
  // reply to this very post.
  EXPECT_EQ(posts[0].body, corpo("", kSistema, "26.04.1.1", "203.0.113.7"));
  EXPECT_THAT(posts[0].header("Content-Type"), HasSubstr("application/json"));
  EXPECT_EQ(posts[0].header("Authorization"), "Bearer a-77");

  // Must match the logged text to the letter, including the two spaces before "and". The row is
  // looked up by system name and MAC address together.
  const std::string consulta =
    "select sid_cd_codigo from sistema_dispositivo where sid_ds_sistema = "
    "'ZelvaroMovipagIntegracao'  and sid_ds_dispositivo_mac = '" +
    mac + "'";
  const auto lines = logMessages(root);
  EXPECT_THAT(lines,
              Contains("SistemaGerenciamento - RegistrarSistemaDispositivo - gerar lancamento"));
  EXPECT_THAT(
    lines,
    Contains("SistemaGerenciamento - RegistrarSistemaDispositivo - consultaDispositivo - " +
             consulta));
  EXPECT_THAT(
    lines,
    Contains("SistemaGerenciamento - RegistrarSistemaDispositivo - Incluir novo Dispositivo"));
  EXPECT_THAT(
    lines,
    Contains(HasSubstr("SistemaGerenciamento - RegistrarSistemaDispositivo - executa - "
                       "insert into sistema_dispositivo (sid_ds_sistema, "
                       "sid_ds_dispositivo_mac, sid_ds_dispositivo_nome, sid_ds_versao, "
                       "sid_ts_interacao, sid_ds_bd, sid_ds_ip_dispositivo, sid_ds_ip_bd, "
                       "sid_ds_ip_real) values ('ZelvaroMovipagIntegracao', '")));
  // The logged packet still holds the empty members the connection leaves out.
  EXPECT_THAT(lines,
              Contains(HasSubstr("SistemaGerenciamento - JsonSistemaDispostivo: "
                                 "{\"dispositivoSistema\":{\"sidDsSistema\":")));
}

// Uses one object throughout, because the time of the last registration has to carry over from
// call to call.
TEST_F(DispositivoTest, TheCycleRegistersAtOnceThenEvery1800Seconds)
{
  TSistemaGerenciamento sg(conn);
  sg.ServicoProcessar(0, 1000);
  ASSERT_EQ(requestsAt(kRegistroDispositivo).size(), 1u);
  // Kept to show later that the same row was refreshed, and to build the query in the handler
  // below.
  const std::string codigo = linha().at(0).at(0);

  // Within the interval: nothing at all, not even a log line.
  clearLog();
  sg.ServicoProcessar(0, 1000);
  clock.advance(1799s);
  sg.ServicoProcessar(0, 1000);
  EXPECT_EQ(requestsAt(kRegistroDispositivo).size(), 1u);
  // The cycle may log other work, so this looks just for lines of the registration and does not
  // require an empty log.
  for (const auto& line : logMessages(root)) {
    EXPECT_THAT(line, Not(HasSubstr("RegistrarSistemaDispositivo - "))) << line;
  }

  // 1800 s after the first run: the row is refreshed (integration flag false
  // while it is posted) and posted with its device code; the flag is set again
  // once the send returns, even when the service answers with an error.
  std::string flagDuranteOEnvio;
  // The handler runs while the registration waits for its reply, so it sees the row as it stands
  // between the update and the end of the send. The later reads can no longer show that moment.
  web.on("POST", kRegistroDispositivo, [&](const testsupport::RecordedRequest&) {
    flagDuranteOEnvio = s_db->scalar(
      "SELECT sid_bl_integracao FROM sistema_dispositivo WHERE sid_cd_codigo = " + codigo);
    return FakeReply::json(500, R"({"RET":1,"MEN":"indisponivel"})");
  });
  // A new public address makes the refresh visible in the row and in the body.
  web.reply("GET", "/ip", FakeReply::text(200, "198.51.100.23"));
  // 1799 + 1 = 1800 seconds since the first run, so the limit itself counts as due.
  clock.advance(1s);
  clearLog();
  sg.ServicoProcessar(0, 1000);

  const auto posts = requestsAt(kRegistroDispositivo);
  // The requests were not cleared, so posts[0] is from the first run and posts[1] is the first one
  // of this run.
  ASSERT_GE(posts.size(), 2u);
  EXPECT_EQ(posts[1].body, corpo("57", kSistema, "26.04.1.1", "198.51.100.23"));
  EXPECT_EQ(flagDuranteOEnvio, "f");
  const Rows r = linha();
  ASSERT_EQ(r.size(), 1u) << "refreshed, not inserted again";
  EXPECT_EQ(r[0][0], codigo);
  // The error reply brings no device code, and the one stored earlier must survive it.
  EXPECT_EQ(r[0][1], "57");
  EXPECT_EQ(r[0][2], "t");
  EXPECT_EQ(r[0][10], "198.51.100.23");
  EXPECT_EQ(scalar("SELECT sid_ts_interacao > sid_ts_cadastro FROM sistema_dispositivo"), "t");
  const auto lines = logMessages(root);
  EXPECT_THAT(lines,
              Contains(HasSubstr("SistemaGerenciamento - RegistrarSistemaDispositivo - executa - "
                                 "update sistema_dispositivo set sid_bl_integracao = false , "
                                 "sid_ts_interacao = now() , sid_ds_ip_real = '198.51.100.23', "
                                 "sid_ds_dispositivo_nome = ")));
  EXPECT_THAT(lines,
              Contains(HasSubstr("', sid_ds_ip_bd = '127.0.0.1' where sid_cd_codigo = " + codigo)));
}

TEST_F(DispositivoTest, AFailedPublicAddressLookUpStoresTheEmptyText)
{
  // Three replies that hold no usable address: a good text under an error status, a page, and an
  // IPv6 address. Neither the status nor the content is enough by itself.
  for (const auto& resposta : { FakeReply::text(503, "203.0.113.7"),
                                FakeReply::text(200, "<html>meu ip</html>"),
                                FakeReply::text(200, "2001:db8::1") }) {
    conn.exec("DELETE FROM sistema_dispositivo");
    web.clearRequests();
    web.reply("GET", "/ip", resposta);
    // A new object registers at once; with the previous one the interval would still be running,
    // since the clock does not move.
    TSistemaGerenciamento sg(conn);
    sg.RegistrarSistemaDispositivo();
    const Rows r = linha();
    ASSERT_EQ(r.size(), 1u) << resposta.body;
    // The column holds the empty text and not NULL, which linha would show as "<null>".
    EXPECT_EQ(r[0][10], "") << resposta.body;
    const auto posts = requestsAt(kRegistroDispositivo);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, corpo("", kSistema, "26.04.1.1", ""));
    EXPECT_THAT(posts[0].body, Not(HasSubstr("sidDsIpReal")));
  }
}

TEST_F(DispositivoTest, OnlyAnIntegerAboveZeroInASuccessfulReplyIsStoredAsTheDeviceCode)
{
  struct Case
  {
    int status;
    std::string body;
    std::string codigo; ///< stored, "<null>" when nothing changes
  };
  // The code may be a number or a text of digits, and may stand inside OBJ or beside RET. The
  // upper limit is that of a signed 32-bit integer: 2147483647 is stored and 2147483648 is not.
  // The last case has a perfect body, so its status 500 alone must keep the code out.
  const Case cases[] = {
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":57}})", "57" },
    { 201, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":"58"}})", "58" },
    { 200, R"({"RET":0,"SID_CD_SISTEMA_DISPOSITIVO":59})", "59" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":2147483647}})", "2147483647" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":0}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":-4}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":12.5}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":2147483648}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":"57a"}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":true}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":null}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":[57]}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":{"v":57}}})", "<null>" },
    { 200, R"({"RET":0,"OBJ":{}})", "<null>" },
    { 200, "<html><body>SID_CD_SISTEMA_DISPOSITIVO 57</body></html>", "<null>" },
    { 200, "", "<null>" },
    { 500, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":57}})", "<null>" },
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    // Without the row each case takes the insert path, where device code and flag start as NULL; a
    // value left by the case before would hide that nothing was stored.
    conn.exec("DELETE FROM sistema_dispositivo");
    clearLog();
    FakeReply resposta = FakeReply::json(c.status, c.body);
    web.reply("POST", kRegistroDispositivo, resposta);
    TSistemaGerenciamento sg(conn);
    sg.RegistrarSistemaDispositivo();
    const Rows r = linha();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1], c.codigo);
    // On a new row the flag is set only together with a device code. This differs from the refresh
    // of a row that already has one, where an error reply still sets the flag again.
    EXPECT_EQ(r[0][2], c.codigo == "<null>" ? "<null>" : "t");
    const auto lines = logMessages(root);
    if (c.codigo == "<null>") {
      EXPECT_THAT(lines,
                  Contains(HasSubstr("SistemaGerenciamento - RegistrarSistemaDispositivoWEB - "
                                     "codigo do dispositivo nao recebido (status " +
                                     std::to_string(c.status) + ")")));
    }
    for (const auto& line : lines) {
      EXPECT_THAT(line, Not(HasSubstr("falha"))) << "an unusable reply is no failure";
    }
  }
}

TEST_F(DispositivoTest, AnUnreachableWebServiceLeavesTheRowAndWaitsForTheNextRun)
{
  // Starting a server and stopping it gives an address with a port on which nothing listens any
  // more, so the connection is refused quickly and no outside host is involved.
  testsupport::FakeHttpServer fechado;
  const std::string endereco = fechado.baseUrl();
  fechado.stop();
  plat::writeDeploymentSetting("SERVICOS", "URL_PRODUCAO", endereco);
  // The web objects have to be built again to take up the new address. The clock is set once more
  // after that, because the new connection does not know the test's clock.
  ReiniciaObjetosWeb();
  GetJsonConnection().setClock(clock);

  TSistemaGerenciamento sg(conn);
  sg.RegistrarSistemaDispositivo();
  const Rows r = linha();
  ASSERT_EQ(r.size(), 1u) << "the row is written before the send";
  EXPECT_EQ(r[0][1], "<null>");
  EXPECT_EQ(r[0][2], "<null>");
  EXPECT_THAT(logMessages(root),
              Contains(HasSubstr("SistemaGerenciamento - RegistrarSistemaDispositivo - falha - ")));

  // The next run comes 1800 s after the failed one began.
  clearLog();
  // One second before the next run is due. The registration is called directly, so the empty log
  // shows that it keeps the interval itself and that a failed send does not shorten it.
  clock.advance(1799s);
  sg.RegistrarSistemaDispositivo();
  EXPECT_TRUE(logMessages(root).empty());
}

TEST_F(DispositivoTest, ValuesAreCutToTheirColumnsAndQuoted)
{
  // 60 characters with a quote and accents, and a version of 25.
  const std::string nome = "Zelvaro'Movipag-Integração-" + std::string(33, 'x');
  Aplicacao->AppDef.InternalName = nome;
  Aplicacao->AppDef.FileVersion = "26.04.1.1-compilacao-12345";
  std::string nome50;
  {
    // The first 50 characters (code points), as the column keeps them.
    const std::u32string pontos = plat::toUtf32(nome);
    // Cuts in UTF-32, where one element is one code point: the 27 characters of the name's first
    // part and 23 of the x. Cutting the UTF-8 text at 50 bytes would leave 21.
    nome50 = plat::toUtf8(pontos.substr(0, 50));
  }

  TSistemaGerenciamento sg(conn);
  sg.RegistrarSistemaDispositivo();
  const Rows r = linha();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][3], nome50);
  EXPECT_EQ(r[0][6], "26.04.1.1-compilacao");
  EXPECT_EQ(r[0][1], "57");

  // The next run finds the row by the same cut name and refreshes it.
  clock.advance(1800s);
  sg.RegistrarSistemaDispositivo();
  // A look-up with the uncut name would not match the stored one and would insert a second row.
  ASSERT_EQ(linha().size(), 1u);
  const auto posts = requestsAt(kRegistroDispositivo);
  ASSERT_EQ(posts.size(), 2u);
  // The body carries the cut values from the row, not the longer ones set in AppDef.
  EXPECT_EQ(posts[1].body, corpo("57", nome50, "26.04.1.1-compilacao", "203.0.113.7"));
  // A quote that was not escaped would break the SQL text and show up as a failure line.
  for (const auto& line : logMessages(root)) {
    EXPECT_THAT(line, Not(HasSubstr("falha"))) << line;
  }
}

} // namespace
