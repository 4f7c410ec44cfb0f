// The JSON client dataset's requests against a fake service on loopback:
// classic and REST styles, updates, removal, and the asynchronous forms with
// their controls.

#include "ConnectionFixture.h"
#include "json_client/JsonClientDataSet.h"
#include "platform/MainThread.h"
#include "support/DataSetText.h"

#include <atomic>
#include <chrono>
#include "support/ErrorText.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using plat::FieldType;
using plat::HttpMethod;
using plat::Variant;
using testsupport::FakeReply;

/// A control of a window, recording what it was told.
class FakeControl : public plat::Control
{
public:
  // The enabled state given here is the one the dataset finds before it disables the window, which
  // lets a test tell a control that was already off from one switched off by a request.
  FakeControl(plat::ControlKind kind, bool enabled)
    : m_kind(kind)
    , m_enabled(enabled)
  {}
  plat::ControlKind kind() const override { return m_kind; }
  bool enabled() const override { return m_enabled; }
  void setEnabled(bool e) override { m_enabled = e; }
  void setActive(bool a) override { active = a; }
  bool active = true;

private:
  plat::ControlKind m_kind;
  bool m_enabled;
};

// A window with a plain control that is on, one that is off, and one control of each special kind.
// controls() returns pointers to its own members, so the window must outlive the requests that
// were given it.
class FakeWindow : public plat::ControlContainer
{
public:
  std::vector<plat::Control*> controls() override
  {
    return { &botao, &desligado, &indicador, &layout, &item };
  }
  FakeControl botao{ plat::ControlKind::Control, true };
  FakeControl desligado{ plat::ControlKind::Control, false };
  FakeControl indicador{ plat::ControlKind::ActivityIndicator, true };
  FakeControl layout{ plat::ControlKind::LayoutControl, true };
  FakeControl item{ plat::ControlKind::LayoutItem, true };
};

// Installs a task queue as the main thread for the life of the object, so that work posted to the
// main thread runs when the test pumps the queue. The destructor unregisters it before the
// dispatcher member is destroyed, leaving no dangling pointer behind.
class MainThreadScope
{
public:
  MainThreadScope() { plat::setMainThread(&dispatcher); }
  ~MainThreadScope() { plat::setMainThread(nullptr); }
  // Pumps the queue every 2 ms until the condition holds or 20 seconds have passed. It returns
  // silently on timeout, so the caller has to check the condition again afterwards.
  void runUntil(const std::function<bool()>& done)
  {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      dispatcher.runPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  plat::TaskQueueDispatcher dispatcher;
};

class JsonClientDataSetRequest : public ConnectionTest
{
protected:
  JsonClientDataSetRequest()
  {
    cds.Name = "cdsClientes";
    cds.FieldDefs().Add("ID", FieldType::Integer);
    cds.FieldDefs().Add("NOME", FieldType::String, 30);
    cds.JsonConnection = &connection;
    cds.Rotina = "CLIENTES";
    cds.Funcao = "LISTAR";
    // Without initial values, fields a test does not set stay null. The insert case in
    // ApplyUpdates depends on this, since a null ID is what leads to a POST.
    cds.InicializarCampos = false;
  }

  // Gives the dataset a primary key, after which the tests see REST paths such as /CLIENTES/15
  // although RESTful is not set here. CreateDataSet must come first, because FindField looks up
  // fields that it creates from the definitions.
  void comChave()
  {
    cds.CreateDataSet();
    cds.setChavePrimaria(cds.FindField("ID"));
  }

  std::string nomes() { return testsupport::coluna(cds, "NOME"); }

  TJsonClientDataSet cds;
};

using testsupport::erro;

TEST_F(JsonClientDataSetRequest, ClassicOpenSendsTheParametersAsAPacket)
{
  server.reply("POST", "/CLIENTES/LISTAR",
               FakeReply::json(200, R"({"RET":0,"OBJ":[{"id":1,"nome":"Ana"},{"id":2,"nome":"Bia"}]})"));
  // Parameter names are sent in upper case, so "ativo" becomes ATIVO. The exception is
  // "filtro_json", which travels as filtroJson with its text embedded as JSON instead of quoted.
  // The parameter without a value is left out of the body.
  cds.Params.Add("CLIENTE_ID", FieldType::Integer, Variant(std::int64_t{ 7 }));
  cds.Params.Add("ativo", FieldType::Boolean, Variant(true));
  cds.Params.Add("valor", FieldType::Float, Variant(1.5));
  cds.Params.Add("filtro_json", FieldType::Memo, Variant(std::string(R"({"a":[1]})")));
  cds.Params.Add("nome", FieldType::String, Variant(std::string("Jó")));
  cds.Params.Add("vazio", FieldType::String);
  cds.Open();
  EXPECT_EQ(nomes(), "Ana,Bia");
  EXPECT_EQ(cds.Retorno(), R"({"RET":0,"OBJ":[{"id":1,"nome":"Ana"},{"id":2,"nome":"Bia"}]})");
  const auto pedido = at("/CLIENTES/LISTAR").at(0);
  EXPECT_EQ(pedido.body, R"({"CLIENTE_ID":7,"ATIVO":true,"VALOR":1.5,"filtroJson":{"a":[1]},"NOME":"J\u00F3"})");

  // With the packet instead of the parameters; a rejected reply loads nothing.
  cds.Pacote = R"({"X":1.50, "Y":0.12345678901234567,"Z":"ó"})";
  server.reply("POST", "/CLIENTES/LISTAR", FakeReply::json(200, R"({"RET":3,"MEN":"negado"})"));
  // The true argument sends Pacote in place of the parameters, which are still set from the first
  // request.
  cds.Open(true);
  // The two records of the first reply are gone although RET 3 loaded nothing: the dataset is
  // emptied but stays open.
  EXPECT_TRUE(cds.Active());
  EXPECT_TRUE(cds.IsEmpty());
  EXPECT_EQ(at("/CLIENTES/LISTAR").at(1).body, R"({"X":1.50,"Y":0.12345678901234567,"Z":"\u00F3"})")
    << "compact, numbers as written";
  // The refusal does not throw; it is reported through the connection's OnSetErro, which the
  // fixture collects in erros.
  ASSERT_FALSE(erros.empty());
}

TEST_F(JsonClientDataSetRequest, OpenChecksItsSettingsInOrder)
{
  // Each call fails on the first missing setting, and supplying that one uncovers the next:
  // routine, function, field definitions, then connection.
  TJsonClientDataSet vazio("cdsVazio");
  EXPECT_EQ(erro([&] { vazio.Open(); }), "Não existe rotina configurada para o componente cdsVazio");
  vazio.Rotina = "R";
  EXPECT_EQ(erro([&] { vazio.Open(); }), "Não existe função configurada para o componente cdsVazio");
  vazio.Funcao = "F";
  EXPECT_EQ(erro([&] { vazio.Open(); }), "Não existem campos definidos para o componente cdsVazio");
  TJsonClientDataSet semConexao("cdsSem");
  semConexao.FieldDefs().Add("A", FieldType::Integer);
  semConexao.Rotina = "R";
  semConexao.Funcao = "F";
  EXPECT_EQ(erro([&] { semConexao.Open(); }), "Não existe JsonConnection configurada para o componente cdsSem");
  EXPECT_EQ(erro([&] { semConexao.ApplyUpdates("F"); }), "Não há JSONConnection configurado");
  semConexao.Rotina.clear();
  // Routine and connection are both missing at this point, and the message names the routine, so
  // ApplyUpdates checks it before the connection.
  EXPECT_EQ(erro([&] { semConexao.ApplyUpdates("F"); }), "Não há rotina configurada");
  EXPECT_EQ(erro([&] { cds.OpenAsync(nullptr, nullptr); }), "Apenas RESTful suportado.");
  EXPECT_EQ(erro([&] { cds.RemoveAsync(false, nullptr, nullptr, nullptr); }), "Apenas RESTful suportado.");
  // The missing key is reported once REST style is on; before that the style check fails first.
  cds.RESTful = true;
  EXPECT_EQ(erro([&] { cds.RemoveAsync(false, nullptr, nullptr, nullptr); }),
            "Não existe ChavePrimaria configurada para o componente cdsClientes");
}

TEST_F(JsonClientDataSetRequest, RestOpenWithTheKeyAsId)
{
  comChave();
  // OBJ holds a single object here rather than an array, and it loads as one record.
  server.reply("GET", "/CLIENTES/15", FakeReply::json(200, R"({"OBJ":{"id":15,"nome":"Quinze"}})"));
  cds.Params.Add("ID", FieldType::Integer, Variant(std::int64_t{ 15 }));
  // The name goes from snake to camel case and the date is sent in ISO form: data_inicio becomes
  // dataInicio=2024-02-29.
  cds.Params.Add("data_inicio", FieldType::Date, Variant(plat::TDateTime{ plat::encodeDateTime({ 2024, 2, 29 }) }));
  cds.Params.Add("valor", FieldType::Currency, Variant(2.5));
  cds.Open(false, HttpMethod::Get);
  EXPECT_EQ(nomes(), "Quinze");
  const auto get = at("/CLIENTES/15").at(0);
  EXPECT_EQ(get.method, "GET");
  EXPECT_EQ(get.header("Accept"), "application/json");
  EXPECT_EQ(get.param("id"), "") << "the key is the path's id, not a query parameter";
  EXPECT_EQ(get.param("dataInicio"), "2024-02-29");
  EXPECT_EQ(get.param("valor"), "2.5");

  // For a POST the id is not part of the path. It goes into the body with the parameters left from
  // the GET, which is why "id":15 leads the expected text.
  server.reply("POST", "/CLIENTES", FakeReply::json(200, R"({"OBJ":[]})"));
  cds.Params.Add("FILTRO", FieldType::Memo, Variant(std::string(R"({"b":[2]})")));
  // The text "12" is itself valid JSON, so it would turn into the number 12 if wide memos were
  // parsed like memos.
  cds.Params.Add("OBS", FieldType::WideMemo, Variant(std::string("12")));
  cds.Open(false, HttpMethod::Post);
  const auto post = at("/CLIENTES").at(0);
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.body, R"({"id":15,"dataInicio":"2024-02-29","valor":2.5,"filtro":{"b":[2]},"obs":"12"})")
    << "only a memo parameter is sent as the JSON it holds";

  // REST without a key: "{rotina}/{funcao}"; the packet's pairs as query parameters.
  TJsonClientDataSet rest("cdsRest");
  rest.FieldDefs().Add("NOME", FieldType::String, 10);
  rest.JsonConnection = &connection;
  rest.Rotina = "CLIENTES";
  rest.Funcao = "BUSCA";
  rest.RESTful = true;
  // The names are converted to camel case for the query string, and 1.50 keeps its trailing zero.
  rest.Pacote = R"({"NOME_CURTO":"a b","VALOR":1.50})";
  server.reply("GET", "/CLIENTES/BUSCA", FakeReply::json(200, R"({"OBJ":{"NOME":"x"}})"));
  rest.Open(true, HttpMethod::Get);
  EXPECT_EQ(rest.RecordCount(), 1);
  const auto busca = at("/CLIENTES/BUSCA").at(0);
  EXPECT_EQ(busca.param("nomeCurto"), "a b");
  EXPECT_EQ(busca.param("valor"), "1.50");
}

TEST_F(JsonClientDataSetRequest, ApplyUpdatesPutsOrPostsTheRecord)
{
  comChave();
  cds.Append();
  cds.FieldByName("ID").setAsInteger(9);
  cds.FieldByName("NOME").setAsString("Nove");
  cds.Post();
  // A record whose key has a value is sent with PUT to the path ending in that key, here 9.
  server.reply("PUT", "/CLIENTES/9", FakeReply::json(200, R"({"OBJ":{"id":9,"nome":"Nove!"}})"));
  EXPECT_TRUE(cds.ApplyUpdates("SALVAR"));
  const auto put = at("/CLIENTES/9").at(0);
  EXPECT_EQ(put.method, "PUT");
  EXPECT_EQ(put.body, R"({"id":9,"nome":"Nove"})");
  EXPECT_EQ(nomes(), "Nove,Nove!") << "the reply is loaded on top";

  cds.EmptyDataSet();
  // The key stays null in this record, so it goes by POST to the collection and "id" is left out
  // of the body.
  cds.Append();
  cds.FieldByName("NOME").setAsString("Novo");
  cds.Post();
  // An empty body with status 200 still counts as success and loads nothing.
  server.reply("POST", "/CLIENTES", FakeReply::json(200, ""));
  EXPECT_TRUE(cds.ApplyUpdates("SALVAR"));
  EXPECT_EQ(at("/CLIENTES").at(0).body, R"({"nome":"Novo"})");

  TJsonClientDataSet classico;
  classico.FieldDefs().Add("ID", FieldType::Integer);
  classico.JsonConnection = &connection;
  classico.Rotina = "R";
  // Wraps the record in an array even when a single one is sent. Without a key the request is
  // classic, so the names keep their upper case.
  classico.EnviarArray = true;
  classico.InicializarCampos = false;
  // Append is called without CreateDataSet; the dataset opens itself from its field definitions.
  classico.Append();
  classico.FieldByName("ID").setAsInteger(1);
  classico.Post();
  server.reply("POST", "/R/GRAVAR", FakeReply::json(200, R"({"RET":0})"));
  EXPECT_TRUE(classico.ApplyUpdates("GRAVAR"));
  EXPECT_EQ(at("/R/GRAVAR").at(0).body, R"([{"ID":1}])");
  EXPECT_TRUE(classico.ApplyUpdatesAll("GRAVAR"));
  EXPECT_EQ(at("/R/GRAVAR").at(1).body, R"([{"ID":1}])");
}

TEST_F(JsonClientDataSetRequest, RemoveByKeyOrByPacket)
{
  comChave();
  // The key value for the DELETE path is taken from the current record, so one has to be loaded
  // first.
  cds.LoadFromJson(R"({"OBJ":{"id":4,"nome":"Quatro"}})", true);
  server.reply("DELETE", "/CLIENTES/4", FakeReply::json(200, "{}"));
  // Serves the reopening after the removal. No ID parameter is set, so that request goes to the
  // collection and not to /CLIENTES/4.
  server.reply("GET", "/CLIENTES", FakeReply::json(200, R"({"OBJ":{"id":5,"nome":"Cinco"}})"));
  cds.Remove(true);
  EXPECT_EQ(at("/CLIENTES/4").at(0).method, "DELETE");
  EXPECT_EQ(nomes(), "Cinco") << "reopened";

  TJsonClientDataSet classico;
  classico.FieldDefs().Add("ID", FieldType::Integer);
  classico.JsonConnection = &connection;
  classico.Rotina = "R";
  classico.LoadFromJson(R"({"OBJ":{"ID":3}})", true);
  // Funcao is not set on this dataset: EXCLUIR is supplied by Remove itself, and the current
  // record is the body.
  server.reply("POST", "/R/EXCLUIR", FakeReply::json(200, R"({"RET":0})"));
  classico.Remove(false);
  EXPECT_EQ(at("/R/EXCLUIR").at(0).body, R"({"ID":3})");
}

TEST_F(JsonClientDataSetRequest, OpenAsyncDisablesTheWindowUntilItCompletes)
{
  // Completion is delivered through the main thread's queue, so without this object the callbacks
  // would have nowhere to run.
  MainThreadScope main;
  comChave();
  FakeWindow janela;
  server.reply("POST", "/CLIENTES/LISTAR",
               FakeReply::json(200, R"({"OBJ":[{"id":1,"nome":"Ana"}]})"));
  cds.Timeout = 1500;
  bool completou = false;
  cds.OpenAsync([&] { completou = true; }, &janela, HttpMethod::Post);
  // The queue is not pumped until runUntil, so the checks up to there see the window as it is
  // while the request is running.
  EXPECT_EQ(cds.RequisicoesEmAndamento(), 1);
  EXPECT_FALSE(janela.botao.enabled());
  EXPECT_FALSE(janela.item.enabled());
  // The activity indicator and the layout control are exempt from disabling; the plain control and
  // the layout item are not.
  EXPECT_TRUE(janela.indicador.enabled());
  EXPECT_TRUE(janela.layout.enabled());
  main.runUntil([&] { return completou; });
  ASSERT_TRUE(completou);
  EXPECT_EQ(cds.RequisicoesEmAndamento(), 0);
  EXPECT_TRUE(janela.botao.enabled());
  EXPECT_TRUE(janela.item.enabled());
  EXPECT_FALSE(janela.desligado.enabled()) << "a control that was off stays off";
  EXPECT_EQ(nomes(), "Ana");

  // A failure stops the indicator and calls nothing.
  server.reply("GET", "/CLIENTES", FakeReply::json(500, "falha"));
  std::atomic<int> chamadas{ 0 };
  completou = false;
  cds.OpenAsync([&] { ++chamadas; }, &janela, HttpMethod::Get);
  // Waits on the counter because the callback is not expected: after a failure, the count
  // returning to zero is the sign that the request has ended.
  main.runUntil([&] { return cds.RequisicoesEmAndamento() == 0; });
  EXPECT_EQ(chamadas, 0);
  EXPECT_FALSE(janela.indicador.active);
  EXPECT_TRUE(janela.botao.enabled());
}

TEST_F(JsonClientDataSetRequest, RemoveAsyncThenOpenAsync)
{
  MainThreadScope main;
  comChave();
  cds.LoadFromJson(R"({"OBJ":{"id":4,"nome":"Quatro"}})", true);
  // Status 204 with no body counts as a successful removal.
  server.reply("DELETE", "/CLIENTES/4", FakeReply::json(204, ""));
  server.reply("GET", "/CLIENTES", FakeReply::json(200, R"({"OBJ":{"id":6,"nome":"Seis"}})"));
  bool excluiu = false;
  bool consultou = false;
  // The first callback follows the DELETE and the second the reload that the true argument asks
  // for. Waiting for the second therefore covers both steps.
  cds.RemoveAsync(true, [&] { excluiu = true; }, [&] { consultou = true; }, nullptr);
  main.runUntil([&] { return consultou; });
  EXPECT_TRUE(excluiu);
  EXPECT_TRUE(consultou);
  EXPECT_EQ(nomes(), "Seis");
}

TEST_F(JsonClientDataSetRequest, ADatasetFreedMidRequestOnlyFreesTheRequest)
{
  MainThreadScope main;
  server.on("GET", "/CLIENTES", [](const testsupport::RecordedRequest&) {
    FakeReply r = FakeReply::json(200, R"({"OBJ":{"id":1}})");
    // The reply is held back for 200 ms so that the dataset is destroyed while its request is
    // still on the way.
    r.delay = std::chrono::milliseconds(200);
    return r;
  });
  FakeWindow janela;
  bool chamado = false;
  {
    // The inner scope ends right after OpenAsync and frees the dataset with it.
    auto efemero = std::make_unique<TJsonClientDataSet>("efemero");
    efemero->FieldDefs().Add("ID", FieldType::Integer);
    efemero->JsonConnection = &connection;
    efemero->Rotina = "CLIENTES";
    efemero->CreateDataSet();
    efemero->setChavePrimaria(efemero->FindField("ID"));
    efemero->OpenAsync([&] { chamado = true; }, &janela, HttpMethod::Get);
  }
  main.runUntil([&] { return server.requestCount() > 0; });
  // Twice the reply's delay, counted from when the server saw the request, so that the answer has
  // time to arrive. The queue is then pumped once more, to give a completion that was wrongly kept
  // the chance to run.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  main.dispatcher.runPending();
  EXPECT_FALSE(chamado);
  // Enabling the button again is part of the completion, so it stays disabled when that step is
  // dropped.
  EXPECT_FALSE(janela.botao.enabled()) << "nothing of the freed dataset ran";
}

} // namespace
