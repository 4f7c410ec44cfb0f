#pragma once

// The in-memory dataset that fills itself from the maker's JSON web services and
// posts its records back to them through a TJsonConnection, and the wide-memo
// field that holds JSON text.

#include "json_client/JsonConnection.h"
#include "json_client/JsonDataSource.h"
#include "json_client/JsonDom.h"
#include "platform/ClientDataSet.h"
#include "platform/Clock.h"
#include "platform/ControlContainer.h"
#include "platform/HttpRequest.h"
#include "platform/Params.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Called before a packet is loaded.
using TOnAntesCarregarDados = std::function<void()>;
/// Called after a packet is loaded; setting `First` makes the dataset go to its
/// first record.
using TOnDadosCarregados = std::function<void(bool& First)>;

/// The controls an asynchronous request disabled, to be enabled again.
struct TComponentesDesabilitados
{
  std::vector<plat::Control*> Componentes;
  std::vector<plat::Control*> ComponentesLayoutControl;
};

/// A wide-memo field whose text is JSON: a text that is no JSON is refused with
/// "Valor informado não é um JSON válido." (an empty one clears the field).
class TJSONValueField : public plat::Field
{
public:
  explicit TJSONValueField(std::string fieldName, int size = 0, bool required = false)
    : plat::Field(std::move(fieldName), plat::FieldType::WideMemo, size, required)
  {}

  void setAsString(const std::string& value) override;
  void setValue(plat::Variant value) override;
  /// Stores the value's JSON text.
  void setAsJSONValue(const jsondom::Json& value);
  /// The same for a value the field takes over.
  void setAsJSONValueAndFree(std::unique_ptr<jsondom::Json> value);

  /// Calls `fn` with the stored JSON when it parses (not for an empty field).
  void UseAsJSONValue(const std::function<void(const jsondom::Json&)>& fn) const;
  /// The same, only when the stored JSON is an object.
  void UseAsJSONObject(const std::function<void(const jsondom::Json&)>& fn) const;
  /// The same, only when the stored JSON is an array.
  void UseAsJSONArray(const std::function<void(const jsondom::Json&)>& fn) const;

  /// A new field of no dataset with the same name, size and required flag.
  std::unique_ptr<TJSONValueField> Clone() const;
};

/// The JSON client dataset. It reads every form of the services' reply packet
/// ("OBJ", "CAM" with "DAD", "MES" with "DET"), converts between upper-case field
/// names (FIELD_NAME) and the services' camel-case keys (fieldName), and sends
/// in the classic style ("{rotina}/{funcao}" with a packet) or the REST style
/// ("{rotina}", "{rotina}/{id}" with GET, POST, PUT and DELETE).
///
/// Errors are plat::Exception with the fixed messages of each operation; errors
/// of the connection pass through. A request the service rejects is no error:
/// it gives false and nothing is loaded. Asynchronous completions run on
/// plat::mainThread(); a completion that finds its dataset freed only frees its
/// request. One thread at a time (and one asynchronous request at a time).
class TJsonClientDataSet : public plat::ClientDataSet
{
public:
  /// Create: Params empty, InicializarCampos True, both counters 0.
  explicit TJsonClientDataSet(std::string name = {});
  ~TJsonClientDataSet() override;

  // --- Properties -------------------------------------------------------------

  /// Request parameters of Open and OpenAsync.
  plat::Params Params;
  /// First path segment of every request.
  std::string Rotina;
  /// Second path segment.
  std::string Funcao;
  /// The connection that sends the requests; not owned.
  TJsonConnection* JsonConnection = nullptr;
  /// JSON object text used instead of Params when Open is called with UsaPacote.
  std::string Pacote;
  /// ApplyUpdates wraps the record in an array.
  bool EnviarArray = false;
  /// The data source whose dataset holds the detail records; not owned.
  TJsonDataSource* DetailSource = nullptr;
  /// REST-style requests even without a key field.
  bool RESTful = false;
  /// The record JSON carries null values and zero integers.
  bool EnviarNull = false;
  /// New records receive initial values.
  bool InicializarCampos = true;
  /// Time-out in ms of OpenAsync when it addresses no key; 0 keeps the default.
  int Timeout = 0;
  TOnAntesCarregarDados OnAntesCarregarDados;
  TOnDadosCarregados OnDadosCarregados;

  /// The key field: with one, requests are REST-style with the key as id.
  plat::Field* ChavePrimaria() const;
  void setChavePrimaria(const plat::Field* field);
  /// Reading disables the controls, gives the current record's bookmark and
  /// goes to the first record; writing goes back to a valid bookmark and enables
  /// the controls.
  plat::Bookmark Loop();
  void setLoop(plat::Bookmark bookmark);
  /// Reply text of the last request that kept it.
  const std::string& Retorno() const { return m_retorno; }
  /// Asynchronous opens running.
  int RequisicoesEmAndamento() const { return m_requisicoes.load(); }
  /// The clock of the initial dates of new records (tests pass a manual clock);
  /// it must outlive the dataset.
  void setClock(plat::Clock& clock) { m_clock = &clock; }

  /// The end-of-data flag, guarding against endless walks: consecutive reads of
  /// false are counted, and a read that finds more than 2147483647 of them
  /// raises "Loop infinito detectado em <Name>. Entre em contato com o suporte.".
  bool Eof() override;
  /// Consecutive reads of Eof that gave false.
  std::int64_t QtdInteracaoEof() const { return m_qtdInteracaoEof; }
  /// Sets that count (tests of the guard).
  void setQtdInteracaoEof(std::int64_t value) { m_qtdInteracaoEof = value; }

  // --- Records ----------------------------------------------------------------

  /// Creates the structure from the field definitions once; later calls do nothing.
  void CreateDataSet() override;
  /// A new record in edit state; with InicializarCampos text and wide-memo fields
  /// cleared, Booleans False, Float/Currency/Extended/Single 0, dates and
  /// date-times now, every other field null.
  void Append() override;
  /// One record per object of a JSON array, each pair into the field of its name
  /// (any case; an empty text clears a string field); the last is left in edit.
  void Append(const std::string& JSON);
  /// A new record before the current one in edit state, the detail dataset
  /// emptied; with InicializarCampos Booleans False, dates and date-times now,
  /// wide memos cleared, every other field null.
  void Insert() override;
  /// Edits the current record.
  void Edit() override;
  /// Edits the current record with the pairs of a JSON object (fields found by
  /// name or camel-case key) and posts.
  void Edit(const std::string& JSON);
  /// Locates the first record whose field `Chave` begins with `ChaveValor` and sets
  /// the fields the pairs of `JSONObject` name (any case) to their texts; nothing
  /// without a current record. Raises "A Chave de pesquisa não foi informada.",
  /// "O valor da chave de pesquisa não foi informaodo." or "JSONObject com os
  /// campos e informações a serem editadas não foi informado.".
  void Edit(const std::string& Chave, const std::string& ChaveValor, const jsondom::Json* JSONObject);
  /// Removes every record (with the filter off while it does), when there is one.
  void EmptyDataSet() override;
  /// Only when there is a current record.
  void First() override;
  /// Only when there is a current record.
  void Delete() override;
  /// False without a current record.
  bool Locate(std::string_view keyFields,
              const std::vector<plat::Variant>& keyValues,
              plat::LocateOptions options = {}) override;

  // --- Loading ----------------------------------------------------------------

  /// Loads a reply packet ("Pacote JSON vazio" for an empty text), emptying the
  /// dataset first with `LimparJCDS`.
  void LoadFromJson(const std::string& JSON, bool LimparJCDS);
  /// Loads JSON as the "OBJ" of a packet ("Pacote JSON vazio." when empty).
  void LoadFromDataJson(const std::string& JSON, bool LimparJCDS);
  /// Loads the object that is the member `Tag` of a packet (nothing without one).
  /// Raises "O pacote JSON vazio." and "Tag a ser lida no pacote JSON não foi
  /// informada.".
  void LoadFromJSONByTag(const std::string& JSONPacote, const std::string& Tag, bool LimparJCDS);
  void PLoadFromJSONByTag(const std::string* JSONPacote, const std::string& Tag, bool LimparJCDS);

  // --- Requests ---------------------------------------------------------------

  /// Empties the dataset (and its detail) and fills it from the service.
  void Open(bool UsaPacote = false, plat::HttpMethod Metodo = plat::HttpMethod::Get);
  /// Open in REST style on a background thread; the controls of `Componente`
  /// stay disabled until the completion, which loads the reply and calls
  /// `AoCompletar` when the request succeeded.
  void OpenAsync(std::function<void()> AoCompletar,
                 plat::ControlContainer* Componente,
                 plat::HttpMethod Metodo = plat::HttpMethod::Get);
  /// Posts the current record (and the detail records); loads the reply.
  bool ApplyUpdates(const std::string& pFuncao);
  /// Posts every record; loads the reply.
  bool ApplyUpdatesAll(const std::string& pFuncao);
  /// Deletes the current record at the service; reopens with `Refresh`.
  void Remove(bool Refresh);
  /// Remove in REST style on a background thread.
  void RemoveAsync(bool Refresh,
                   std::function<void()> AposExcluir,
                   std::function<void()> AposConsultar,
                   plat::ControlContainer* Componente);

  // --- JSON out ---------------------------------------------------------------

  /// The current record as compact JSON (see the object form).
  std::string getDataJSON(bool Converter);
  /// The current record's pairs added to `JSONObject`: keys camel-case with
  /// `Converter`, else upper-case; integers (left out when 0 unless EnviarNull),
  /// Booleans, floats, currencies and large integers as JSON; dates and
  /// date-times left out when 0, "yyyy-mm-dd" / ISO 8601 with `Converter`;
  /// wide memos as the JSON they hold (a text that is no JSON as a string); other
  /// kinds their text, left out when empty. With EnviarNull a null field is null.
  jsondom::Json getDataJSON(jsondom::Json JSONObject, bool Converter);
  /// Every record (then the detail dataset's records as one more element).
  std::string getJSON(bool Converter);
  jsondom::Json getJSON(jsondom::Json JSONArray, bool Converter);
  /// The whole dataset as {"RET":0,"CAM":[...],"DAD":[[...],...]}.
  jsondom::Json GetRetorno();
  /// "CAM" (the fields named, or all) and "DAD" (one row per record of a filtered
  /// copy, or with `getData` the one flat row of the current record, or of the
  /// first that passes the filter).
  std::string getCAMDAD(const std::vector<std::string>& Campos, bool getData, const std::string& Filtro);
  jsondom::Json getCAMDAD(jsondom::Json JSONObject,
                          const std::vector<std::string>& Campos,
                          bool getData,
                          const std::string& Filtro);

  // --- Copying ----------------------------------------------------------------

  /// A new dataset with the same definitions and settings (not EnviarNull,
  /// Timeout, Params or events), its structure created, and with `Dados` the records.
  std::unique_ptr<TJsonClientDataSet> Clone(bool Dados);
  void CopyRow(plat::ClientDataSet& Destino, bool Verificar);
  void CopyRows(plat::ClientDataSet& Destino, bool Verificar, bool Limpar);
  void TransferRow(plat::ClientDataSet& Destino);
  void TransferRows(plat::ClientDataSet& Destino);

  // --- Helpers ----------------------------------------------------------------

  /// A copy of the member `Key` of the object in `Retorno`; null when missing.
  static std::unique_ptr<jsondom::Json> GetJsonValue(const std::string& Key, const std::string& Retorno);
  /// A JSON number's value; any other value's text without its dots, read with
  /// the process's number format (0 when it does not read).
  static double ConverteStrToNumero(const jsondom::Json& Valor);
  /// The file's bytes in Base64 (MIME form).
  static std::string EncodeStreamToBase64(const std::string& Filename);
  /// The decoded Base64 text as the whole content of `Caminho`, written through a
  /// temporary file and a rename; malformed Base64 raises and leaves the file.
  static void Decode64StringToStream(const std::string& Input, const std::string& Caminho);
  /// Does nothing.
  void Versao97() {}

  /// FIELD_NAME -> fieldName; a text without "_" lower-cased.
  static std::string SnakeParaCamel(const std::string& texto);
  /// fieldName -> field_name.
  static std::string CamelParaSnake(const std::string& texto);

protected:
  /// The loader of every reply: "MES" (one record), "DET" (the detail dataset's
  /// records), "CAM" with "DAD" (one record per row), then "OBJ" (one record per
  /// object); null raises "O pacote JSON é inválido.". Controls, change log and
  /// cursor are restored, and a record half loaded is cancelled, however it ends.
  void CarregarJSON(const jsondom::Json* pacote, bool First);
  void CarregarJSONTexto(const std::string& texto, bool First);
  /// Fills a field from a JSON value by its kind (see the class comment in the .cpp).
  void AtribuirCampo(plat::Field* campo, const jsondom::Json& valor);
  /// The field of that name (any case), or of its snake-case form for a name
  /// without "_"; null when none. `dataSet` null means this one.
  plat::Field* LocalizarCampo(const std::string& nome, plat::ClientDataSet* dataSet = nullptr) const;
  bool ObterIdParametro(std::int64_t& id) const;
  static TComponentesDesabilitados DesabilitarComponentes(plat::ControlContainer* Componente);
  static void HabilitarComponentes(TComponentesDesabilitados& componentes);
  static void PararIndicadorAtividade(plat::ControlContainer* Componente);

private:
  struct Numeros;

  plat::ClientDataSet* detalhe() const;
  void verificarRequisicao(bool verificarFuncao) const;
  void inicializarCampos(bool append);
  std::shared_ptr<TRestRequest> novaRequisicao(plat::HttpMethod metodo) const;
  void parametrosDeConsulta(TRestRequest& request) const;
  std::string corpoDeParametros() const;
  std::string pacoteClassico(bool usaPacote) const;
  std::string valorDaChave() const;
  jsondom::Json registroJson(plat::ClientDataSet& cds, bool converter) const;
  void atribuirTexto(plat::Field& campo, const jsondom::Json& valor);
  std::string textoDe(const jsondom::Json& valor);

  std::string m_chavePrimaria;
  std::string m_retorno;
  bool m_isCreated = false; ///< FIsCreated
  std::int64_t m_qtdInteracaoEof = 0;
  std::atomic<int> m_requisicoes{ 0 };
  plat::Clock* m_clock;
  /// Held by the dataset; completions keep a weak reference to know it lives.
  std::shared_ptr<int> m_vivo;
  /// The text of the packet being loaded, for numbers read as text.
  const Numeros* m_numeros = nullptr;
};
