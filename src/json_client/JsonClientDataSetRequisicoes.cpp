// TJsonClientDataSet: the requests to the maker's services, in the classic
// style ("{rotina}/{funcao}" with a packet) and the REST style.

#include "json_client/JsonClientDataSet.h"

#include "json_client/JsonText.h"
#include "platform/AsciiCase.h"
#include "platform/Exception.h"
#include "platform/FieldValue.h"
#include "platform/Iso8601.h"
#include "platform/ValueConversion.h"

using jsondom::Json;
using plat::FieldType;
using plat::HttpMethod;
using plat::ParamKind;

namespace {

// The types in this group are read with AsFloat by the query, body and packet builders; a decimal
// type missing here would fall through to its text form there.
bool isFloatParam(FieldType t)
{
  return t == FieldType::Float || t == FieldType::Currency || t == FieldType::Extended ||
         t == FieldType::Single;
}

// ObterIdParametro also relies on this test: a key parameter of a non-integer type never becomes
// the id in the path and travels as an ordinary parameter.
bool isIntegerParam(FieldType t)
{
  return plat::isIntegerField(t);
}

/// A memo text as JSON; a text that is no JSON as a string.
Json memoJson(const std::string& texto)
{
  // A memo holding {"a":1} is nested in the request as an object, while one holding abc is sent as
  // the string "abc" and raises nothing.
  if (auto valor = jsondom::parse(texto)) {
    return std::move(*valor);
  }
  return Json(texto);
}

/// A parameter's date, time or date-time as the REST services take it; empty
/// for other types.
std::string textoDeData(const plat::Param& p)
{
  // The result is plain text, so the query string and the JSON body share it. In the patterns "mm"
  // is the month and "nn" the minutes.
  switch (p.DataType) {
    case FieldType::Date:
      return plat::formatDateTime("yyyy-mm-dd", p.AsDateTime());
    case FieldType::Time:
      return plat::formatDateTime("hh:nn:ss", p.AsDateTime());
    case FieldType::DateTime:
    case FieldType::TimeStamp:
      return plat::formatIso8601Local(p.AsDateTime());
    // The empty text is a signal: callers test it and move on to their next conversion, so no date
    // type may return it for a value that has to be sent.
    default:
      return {};
  }
}

// A request without a response counts as failed, and both ends of the range 200 to 299 count as
// success.
bool sucesso(const TRestRequest& request)
{
  return request.Response && request.Response->status >= 200 && request.Response->status <= 299;
}

} // namespace

// The checks run in order and the first that fails raises. Callers run CreateDataSet before this,
// because the structure is built from the field definitions there and the field count is tested
// here. Once it returns, JsonConnection can be used without another null test.
void TJsonClientDataSet::verificarRequisicao(bool verificarFuncao) const
{
  if (Rotina.empty()) {
    throw plat::Exception("Não existe rotina configurada para o componente " + Name);
  }
  if (verificarFuncao && Funcao.empty()) {
    throw plat::Exception("Não existe função configurada para o componente " + Name);
  }
  if (Fields().Count() == 0) {
    throw plat::Exception("Não existem campos definidos para o componente " + Name);
  }
  if (JsonConnection == nullptr) {
    throw plat::Exception("Não existe JsonConnection configurada para o componente " + Name);
  }
}

// Gives the first integer parameter whose name equals the key field's name exactly, case included.
// `id` is written only when the result is true, so a caller must not use it after false.
bool TJsonClientDataSet::ObterIdParametro(std::int64_t& id) const
{
  const plat::Field* chave = ChavePrimaria();
  if (chave == nullptr) {
    return false;
  }
  for (const plat::Param& p : Params) {
    if (isIntegerParam(p.DataType) && p.Name == chave->FieldName()) {
      id = p.AsLargeInt();
      return true;
    }
  }
  return false;
}

// The request is shared because an asynchronous completion holds its own reference and reads the
// reply after the method that built it has returned.
std::shared_ptr<TRestRequest> TJsonClientDataSet::novaRequisicao(HttpMethod metodo) const
{
  auto request = std::make_shared<TRestRequest>(metodo);
  request->accept = "application/json";
  return request;
}

// Null parameters are left out. Call this after the path is built, because it looks for an "id"
// segment in the request to decide whether the key was already sent.
void TJsonClientDataSet::parametrosDeConsulta(TRestRequest& request) const
{
  for (const plat::Param& p : Params) {
    if (p.IsNull()) {
      continue;
    }
    // With key field ID_CLIENTE and parameter value 7, the path ends in /7 and idCliente=7 is not
    // repeated in the query. When no id segment was added, the key goes into the query like the
    // others.
    if (const plat::HttpParameter* segmento = request.findParameter("id");
        segmento != nullptr && segmento->kind == ParamKind::UrlSegment &&
        ChavePrimaria() != nullptr && p.Name == ChavePrimaria()->FieldName()) {
      continue; // the key went into the path as the id
    }
    std::string valor;
    if (isFloatParam(p.DataType)) {
      // The separator is fixed to a dot, so 12.5 is sent as "12.5" whatever number format the
      // process uses.
      valor = plat::FloatToStrGeneral(p.AsFloat(), '.');
    } else if (const std::string data = textoDeData(p); !data.empty()) {
      valor = data;
    } else {
      valor = p.AsString();
    }
    request.addParameter(SnakeParaCamel(p.Name), valor, ParamKind::Query);
  }
}

// Builds one object with camel-case names: an integer QTD_ITENS of 3 gives {"qtdItens":3}. With no
// parameters the result is an empty object.
std::string TJsonClientDataSet::corpoDeParametros() const
{
  Json corpo = Json::object();
  for (const plat::Param& p : Params) {
    Json valor;
    // Tested before the types, so that a null is sent as an explicit JSON null and no typed
    // conversion is tried on it. The query form drops such parameters instead.
    if (p.IsNull()) {
      valor = nullptr;
    } else if (isIntegerParam(p.DataType)) {
      valor = p.AsLargeInt();
    } else if (p.DataType == FieldType::Boolean) {
      valor = p.AsBoolean();
    } else if (isFloatParam(p.DataType)) {
      valor = p.AsFloat();
    } else if (const std::string data = textoDeData(p); !data.empty()) {
      valor = data;
    } else if (p.DataType == FieldType::Memo) {
      valor = memoJson(p.AsString());
    } else {
      valor = p.AsString();
    }
    jsondom::append(corpo, SnakeParaCamel(p.Name), std::move(valor));
  }
  return jsondom::write(corpo);
}

// The body of a classic request comes either from Pacote or from Params, never from both. From
// Params, memo parameters go under their camel-case name and the other types under the upper-case
// one.
std::string TJsonClientDataSet::pacoteClassico(bool usaPacote) const
{
  if (usaPacote) {
    const auto pacote = jsondom::parse(Pacote);
    // Pacote must be an object; an array or malformed text raises here, before anything is sent.
    if (!pacote || !pacote->is_object()) {
      throw plat::Exception("O pacote JSON é inválido.");
    }
    return jsondom::WrittenNumbers(Pacote, *pacote).text(*pacote); // numbers as written
  }
  Json pacote = Json::object();
  for (const plat::Param& p : Params) {
    const std::string nome = plat::toUpperAscii(p.Name);
    if (isIntegerParam(p.DataType)) {
      jsondom::append(pacote, nome, p.AsLargeInt());
    } else if (p.DataType == FieldType::Boolean) {
      jsondom::append(pacote, nome, p.AsBoolean());
    } else if (isFloatParam(p.DataType)) {
      jsondom::append(pacote, nome, p.AsFloat());
    } else if (p.DataType == FieldType::Memo) {
      jsondom::append(pacote, SnakeParaCamel(p.Name), memoJson(p.AsString()));
    } else if (!p.IsNull()) {
      jsondom::append(pacote, nome, p.AsString());
    }
  }
  return jsondom::write(pacote);
}

// Empty when there is no key field and also when the key has no text; ApplyUpdates takes the empty
// text as a new record.
std::string TJsonClientDataSet::valorDaChave() const
{
  const plat::Field* chave = ChavePrimaria();
  return chave != nullptr ? chave->AsString() : std::string();
}

// The dataset is opened and emptied before the request goes out, so a rejected request leaves it
// open with no records. A key field or RESTful selects the REST style; otherwise the classic
// packet is sent.
void TJsonClientDataSet::Open(bool UsaPacote, HttpMethod Metodo)
{
  Close();
  // Has to come before the checks, which raise when the dataset has no fields.
  CreateDataSet();
  verificarRequisicao(true);
  plat::ClientDataSet::Open();
  EmptyDataSet();
  if (plat::ClientDataSet* d = detalhe()) {
    d->EmptyDataSet();
  }
  if (RESTful || ChavePrimaria() != nullptr) {
    const auto request = novaRequisicao(Metodo);
    if (ChavePrimaria() != nullptr) {
      request->addParameter("rotina", Rotina, ParamKind::UrlSegment);
      std::int64_t id = 0;
      // A POST never has the id in its path. For other methods, Rotina "clientes" with an integer
      // key parameter of 7 gives clientes/7, and without such a parameter just clientes.
      if (Metodo != HttpMethod::Post && ObterIdParametro(id)) {
        request->resource = "{rotina}/{id}";
        request->addParameter("id", std::to_string(id), ParamKind::UrlSegment);
      } else {
        request->resource = "{rotina}";
      }
    } else {
      request->resource = "{rotina}/{funcao}";
      request->addParameter("rotina", Rotina, ParamKind::UrlSegment);
      request->addParameter("funcao", Funcao, ParamKind::UrlSegment);
    }
    if (Metodo == HttpMethod::Get) {
      // The pairs of Pacote replace Params in the query, but a key found in Params has already
      // gone into the path.
      if (UsaPacote) {
        const auto pacote = jsondom::parse(Pacote);
        if (!pacote || !pacote->is_object()) {
          throw plat::Exception("O pacote JSON é inválido.");
        }
        const jsondom::WrittenNumbers numeros(Pacote, *pacote);
        for (const auto& [nome, valor] : pacote->items()) {
          request->addParameter(SnakeParaCamel(nome), numeros.text(valor), ParamKind::Query);
        }
      } else {
        parametrosDeConsulta(*request);
      }
    } else {
      // Pacote is sent here exactly as it stands, without being parsed first.
      request->setBody(UsaPacote ? Pacote : corpoDeParametros(), "application/json");
    }
    // In this branch m_retorno changes only on success, so after a rejected request Retorno still
    // gives the earlier reply.
    if (JsonConnection->Requisitar(*request)) {
      m_retorno = request->Content();
      if (!m_retorno.empty()) {
        CarregarJSONTexto(m_retorno, true);
      }
    }
    return;
  }
  const std::string pacote = pacoteClassico(UsaPacote);
  if (JsonConnection->Requisitar(pacote, Rotina, Funcao, m_retorno) && !m_retorno.empty()) {
    CarregarJSONTexto(m_retorno, true);
  }
}

// Prepares the dataset and the request on the calling thread; only the sending is asynchronous.
// Until the completion runs the dataset is open and empty.
void TJsonClientDataSet::OpenAsync(std::function<void()> AoCompletar,
                                   plat::ControlContainer* Componente,
                                   HttpMethod Metodo)
{
  Close();
  CreateDataSet();
  // Funcao may be empty here, since the path takes it only when it is set.
  verificarRequisicao(false);
  plat::ClientDataSet::Open();
  EmptyDataSet();
  if (plat::ClientDataSet* d = detalhe()) {
    d->EmptyDataSet();
  }
  if (!RESTful && ChavePrimaria() == nullptr) {
    throw plat::Exception("Apenas RESTful suportado.");
  }
  // The list is shared because either the completion or the catch block below has to enable the
  // same controls again.
  auto desabilitados = std::make_shared<TComponentesDesabilitados>(DesabilitarComponentes(Componente));
  const auto request = novaRequisicao(Metodo);
  std::int64_t id = 0;
  // A POST takes the other branch even with a key field, so its path can include Funcao and its
  // time-out can come from Timeout.
  if (ChavePrimaria() != nullptr && Metodo != HttpMethod::Post) {
    request->addParameter("rotina", Rotina, ParamKind::UrlSegment);
    if (ObterIdParametro(id)) {
      request->resource = "{rotina}/{id}";
      request->addParameter("id", std::to_string(id), ParamKind::UrlSegment);
    } else {
      request->resource = "{rotina}";
    }
  } else {
    request->resource = "{rotina}";
    request->addParameter("rotina", Rotina, ParamKind::UrlSegment);
    if (!Funcao.empty()) {
      request->addParameter("funcao", Funcao, ParamKind::UrlSegment);
      request->resource = "{rotina}/{funcao}";
    }
    if (Timeout != 0) {
      request->timeout = std::chrono::milliseconds(Timeout);
    }
  }
  // Runs after the path is complete, since the query builder skips the key only if it finds the id
  // segment.
  if (Metodo == HttpMethod::Get) {
    parametrosDeConsulta(*request);
  } else {
    request->setBody(corpoDeParametros(), "application/json");
  }
  // Counted before the call, so that the completion or the catch block has a matching count to
  // take back.
  ++m_requisicoes;
  std::weak_ptr<int> vivo = m_vivo;
  try {
    // The connection receives the request by reference; the copy of the shared pointer captured in
    // the completion keeps it alive until the reply has been read.
    JsonConnection->RequisitarAsync(
      *request, [this, vivo, request, desabilitados, Componente, AoCompletar](bool resultado) {
        // This test must stay first: `this` may point to a destroyed dataset, and every line below
        // it uses a member or acts for the dataset.
        if (vivo.expired()) {
          return; // the dataset is gone: the request goes with this completion
        }
        --m_requisicoes;
        HabilitarComponentes(*desabilitados);
        // The reply is kept whatever the status, so the text of a failed request can be read
        // through Retorno.
        m_retorno = request->Content();
        if (sucesso(*request) && !m_retorno.empty()) {
          // Emptied again, so that records added while the request was running do not mix with the
          // loaded ones.
          EmptyDataSet();
          CarregarJSONTexto(m_retorno, true);
        }
        // Comes after the loading, so AoCompletar already sees the new records.
        if (resultado) {
          if (AoCompletar) {
            AoCompletar();
          }
        } else if (Componente != nullptr) {
          PararIndicadorAtividade(Componente);
        }
      });
  } catch (...) {
    // If the request could not be started, no completion is expected to undo these two steps, so
    // they are undone here before the exception passes on.
    --m_requisicoes;
    HabilitarComponentes(*desabilitados);
    throw;
  }
}

// The key field decides three things together: camel-case keys in the JSON, the REST style, and
// whether the record is created or updated. pFuncao is used only in the classic style.
bool TJsonClientDataSet::ApplyUpdates(const std::string& pFuncao)
{
  if (Rotina.empty()) {
    throw plat::Exception("Não há rotina configurada");
  }
  if (JsonConnection == nullptr) {
    throw plat::Exception("Não há JSONConnection configurado");
  }
  const bool converter = ChavePrimaria() != nullptr;
  Json registro = getDataJSON(Json::object(), converter);
  Json pacote;
  // A detail dataset forces an array even without EnviarArray: the master record comes first and
  // the details follow, so two detail records give three elements.
  if (plat::ClientDataSet* d = detalhe()) {
    pacote = Json::array();
    pacote.push_back(std::move(registro));
    // The walk moves the detail's cursor; the bookmark puts it back where the user left it.
    const plat::Bookmark marca = d->GetBookmark();
    for (d->First(); !d->Eof(); d->Next()) {
      pacote.push_back(registroJson(*d, converter));
    }
    if (d->BookmarkValid(marca)) {
      d->GotoBookmark(marca);
    }
  } else if (EnviarArray) {
    pacote = Json::array();
    pacote.push_back(std::move(registro));
  } else {
    pacote = std::move(registro);
  }
  bool resultado = false;
  if (converter) {
    const std::string chave = valorDaChave();
    // An empty key or "0" means the service has not numbered the record yet, so it is created with
    // POST; a key of "15" is updated with PUT at {rotina}/15.
    const bool nova = chave.empty() || chave == "0";
    const auto request = novaRequisicao(nova ? HttpMethod::Post : HttpMethod::Put);
    request->resource = nova ? "{rotina}" : "{rotina}/{id}";
    if (!nova) {
      request->addParameter("id", chave, ParamKind::UrlSegment);
    }
    request->addParameter("rotina", Rotina, ParamKind::UrlSegment);
    request->setBody(jsondom::write(pacote), "application/json");
    resultado = JsonConnection->Requisitar(*request);
    // Kept on failure too, unlike in Open, so the caller can read the service's answer after a
    // false result.
    m_retorno = request->Content();
  } else {
    resultado = JsonConnection->Requisitar(jsondom::write(pacote), Rotina, pFuncao, m_retorno);
  }
  if (resultado && !m_retorno.empty()) {
    CarregarJSONTexto(m_retorno, false);
  }
  return resultado;
}

bool TJsonClientDataSet::ApplyUpdatesAll(const std::string& pFuncao)
{
  if (Rotina.empty()) {
    throw plat::Exception("Não há rotina configurada");
  }
  if (JsonConnection == nullptr) {
    throw plat::Exception("Não há JSONConnection configurado");
  }
  bool resultado = false;
  if (ChavePrimaria() != nullptr) {
    const auto request = novaRequisicao(HttpMethod::Post);
    request->resource = "{rotina}";
    request->addParameter("rotina", Rotina, ParamKind::UrlSegment);
    request->setBody(getJSON(false), "");
    resultado = JsonConnection->Request(*request);
    m_retorno = request->Content();
  } else {
    resultado = JsonConnection->Requisitar(getJSON(false), Rotina, pFuncao, m_retorno);
  }
  // A successful reply without text loads nothing, and the method still gives true.
  if (resultado && !m_retorno.empty()) {
    CarregarJSONTexto(m_retorno, false);
  }
  return resultado;
}

// Removes the record at the service only; the local copy stays until the dataset is reopened,
// which happens here with Refresh after a success.
void TJsonClientDataSet::Remove(bool Refresh)
{
  if (JsonConnection == nullptr) {
    throw plat::Exception("Não existe JsonConnection configurada para o componente " + Name);
  }
  bool resultado = false;
  if (ChavePrimaria() != nullptr) {
    const auto request = novaRequisicao(HttpMethod::Delete);
    request->resource = "{rotina}/{id}";
    request->addParameter("rotina", Rotina, ParamKind::UrlSegment);
    request->addParameter("id", valorDaChave(), ParamKind::UrlSegment);
    resultado = JsonConnection->Requisitar(*request);
  } else {
    // The reply goes into a local text, so Retorno keeps what the previous request left.
    std::string resposta;
    resultado = JsonConnection->Requisitar(getDataJSON(false), Rotina, "EXCLUIR", resposta);
  }
  if (Refresh && resultado) {
    Open(false, HttpMethod::Get);
  }
}

// Always needs a key field, because the record is addressed by its id; RESTful alone gets past the
// first check but not the second. This request is not counted in RequisicoesEmAndamento; the
// reopening it may start is.
void TJsonClientDataSet::RemoveAsync(bool Refresh,
                                     std::function<void()> AposExcluir,
                                     std::function<void()> AposConsultar,
                                     plat::ControlContainer* Componente)
{
  if (!RESTful && ChavePrimaria() == nullptr) {
    throw plat::Exception("Apenas RESTful suportado.");
  }
  if (ChavePrimaria() == nullptr) {
    throw plat::Exception("Não existe ChavePrimaria configurada para o componente " + Name);
  }
  if (JsonConnection == nullptr) {
    throw plat::Exception("Não existe JsonConnection configurada para o componente " + Name);
  }
  auto desabilitados = std::make_shared<TComponentesDesabilitados>(DesabilitarComponentes(Componente));
  const auto request = novaRequisicao(HttpMethod::Delete);
  request->resource = "{rotina}/{id}";
  request->addParameter("rotina", Rotina, ParamKind::UrlSegment);
  // The key is read now, while the record to be removed is current; the cursor may move before the
  // completion runs.
  request->addParameter("id", valorDaChave(), ParamKind::UrlSegment);
  std::weak_ptr<int> vivo = m_vivo;
  try {
    JsonConnection->RequisitarAsync(*request, [this, vivo, request, desabilitados, Refresh, AposExcluir,
                                               AposConsultar, Componente](bool resultado) {
      if (vivo.expired()) {
        return; // the dataset is gone: the request goes with this completion
      }
      HabilitarComponentes(*desabilitados);
      if (AposExcluir) {
        AposExcluir();
      }
      if (resultado && sucesso(*request) && Refresh) {
        // AposConsultar is handed on to the reopening, so it runs only after that second request
        // succeeds.
        OpenAsync(AposConsultar, Componente, HttpMethod::Get);
      }
    });
  } catch (...) {
    HabilitarComponentes(*desabilitados);
    throw;
  }
}
