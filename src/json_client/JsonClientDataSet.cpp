/*
 * Moves records between a client dataset and JSON packets, in both directions. On loading, the
 * text is parsed and kept beside its parsed value in m_numeros while the load runs; CarregarJSON
 * then takes the packet's blocks in a fixed order and passes each member through LocalizarCampo
 * and AtribuirCampo, which pick a conversion by field type. On writing, the records are walked and
 * become objects through registroJson or plain rows through valorDeColuna, after which the saved
 * position is restored. The rest copies or moves records to another dataset, makes basic
 * operations harmless on an empty dataset, and switches a container's controls off and on.
 */
#include "json_client/JsonClientDataSet.h"

#include "json_client/JsonText.h"
#include "platform/AsciiCase.h"
#include "platform/Base64.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/FieldValue.h"
#include "platform/Files.h"
#include "platform/FormatSettings.h"
#include "platform/Iso8601.h"
#include "platform/ValueConversion.h"

#include <cmath>
#include <limits>
#include <optional>

using jsondom::Json;
using plat::Field;
using plat::FieldType;

/// The text of the packet being loaded, paired with its parsed value only when
/// a number has to be read as text.
struct TJsonClientDataSet::Numeros
{
  // A view and a reference, not copies: the text and the parsed document must outlive this object.
  // Its users declare it as a local after the parse result, in the same scope.
  std::string_view texto;
  const Json& documento;
  mutable std::optional<jsondom::WrittenNumbers> numeros;

  const jsondom::WrittenNumbers& get() const
  {
    // Built on the first request and kept, so a packet whose values need no number as text skips
    // this work. The member is mutable because m_numeros points to a const object.
    if (!numeros) {
      numeros.emplace(texto, documento);
    }
    return *numeros;
  }
};

namespace {

bool editando(const plat::ClientDataSet& cds)
{
  return cds.State() == plat::DataSetState::Edit || cds.State() == plat::DataSetState::Insert;
}

/// A field's text parsed as JSON; a text that is no JSON as a JSON string.
Json textoComoJson(const std::string& texto)
{
  // The content decides the kind: the text 123 becomes the number 123 and {"A":1} an object, while
  // abc, which does not parse, becomes the string "abc".
  if (auto valor = jsondom::parse(texto)) {
    return std::move(*valor);
  }
  return Json(texto);
}

/// The field kinds of the packets: integer and large integer apart.
bool isInteger(FieldType t)
{
  return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word ||
         t == FieldType::AutoInc;
}

bool isFloatNumber(FieldType t)
{
  return t == FieldType::Float || t == FieldType::Single || t == FieldType::Extended ||
         t == FieldType::Currency;
}

/// A record's value as GetRetorno and getCAMDAD write it.
Json valorDeColuna(const Field& f, bool zeroComoNull)
{
  const FieldType t = f.DataType();
  if (isInteger(t)) {
    const std::int64_t v = f.AsLargeInt();
    // With zeroComoNull an integer 0 is written as null, as getCAMDAD wants; GetRetorno passes
    // false and keeps the 0. Large integers take a later branch, so their 0 stays 0 in both.
    return zeroComoNull && v == 0 ? Json(nullptr) : Json(v);
  }
  if (t == FieldType::Boolean) {
    return f.AsBoolean();
  }
  if (isFloatNumber(t)) {
    return f.AsFloat();
  }
  if (t == FieldType::LargeInt) {
    return f.AsLargeInt();
  }
  if (t == FieldType::WideMemo) {
    return textoComoJson(f.AsString());
  }
  return f.AsString();
}

// Drops every occurrence of either character and keeps the order of the rest; passing the same
// character twice removes just that one.
std::string semCaracteres(std::string texto, char a, char b)
{
  std::string out;
  out.reserve(texto.size());
  for (const char c : texto) {
    if (c != a && c != b) {
      out += c;
    }
  }
  return out;
}

} // namespace

// --- TJSONValueField ---------------------------------------------------------

void TJSONValueField::setAsString(const std::string& value)
{
  setValue(plat::Variant(value));
}

void TJSONValueField::setValue(plat::Variant value)
{
  // Null goes straight to the base class, since the check below works on text and would turn it
  // into an empty string.
  if (plat::VarIsNull(value)) {
    plat::Field::setValue(std::move(value));
    return;
  }
  const std::string texto = plat::VarToStr(value);
  // An empty text is accepted without parsing, so a field can be blanked; any other text must
  // parse or the old value stays and the caller gets the exception.
  if (!texto.empty() && !jsondom::parse(texto)) {
    throw plat::Exception("Valor informado não é um JSON válido.");
  }
  plat::Field::setValue(plat::Variant(texto));
}

void TJSONValueField::setAsJSONValue(const Json& value)
{
  // Calls the base setter directly: the text was just written from a JSON value, so parsing it
  // again in setValue would add nothing.
  plat::Field::setValue(plat::Variant(jsondom::write(value)));
}

void TJSONValueField::setAsJSONValueAndFree(std::unique_ptr<Json> value)
{
  // The value is written as text and destroyed on return; a null pointer clears the field.
  if (value) {
    setAsJSONValue(*value);
  } else {
    Clear();
  }
}

void TJSONValueField::UseAsJSONValue(const std::function<void(const Json&)>& fn) const
{
  // The callback is skipped when the field's text does not parse. The value it receives is a local
  // of this method, so a callback must not keep a reference to it.
  if (const auto valor = jsondom::parse(AsString())) {
    fn(*valor);
  }
}

void TJSONValueField::UseAsJSONObject(const std::function<void(const Json&)>& fn) const
{
  UseAsJSONValue([&](const Json& v) {
    if (v.is_object()) {
      fn(v);
    }
  });
}

void TJSONValueField::UseAsJSONArray(const std::function<void(const Json&)>& fn) const
{
  UseAsJSONValue([&](const Json& v) {
    if (v.is_array()) {
      fn(v);
    }
  });
}

std::unique_ptr<TJSONValueField> TJSONValueField::Clone() const
{
  // Copies the definition (name, size, required flag) but not the current value.
  return std::make_unique<TJSONValueField>(FieldName(), Size, Required);
}

// --- Construction and state ---------------------------------------------------

TJsonClientDataSet::TJsonClientDataSet(std::string name)
  : plat::ClientDataSet(std::move(name))
  , m_clock(&plat::systemClock())
  , m_vivo(std::make_shared<int>(0))
{}

TJsonClientDataSet::~TJsonClientDataSet() = default;

plat::Field* TJsonClientDataSet::ChavePrimaria() const
{
  // The key is kept as a field name and looked up on each call, so no field pointer is held
  // between calls. The result is nullptr when no key is set or no field has that name.
  return m_chavePrimaria.empty() ? nullptr : FindField(m_chavePrimaria);
}

void TJsonClientDataSet::setChavePrimaria(const plat::Field* field)
{
  m_chavePrimaria = field != nullptr ? field->FieldName() : std::string();
}

plat::ClientDataSet* TJsonClientDataSet::detalhe() const
{
  return DetailSource != nullptr ? DetailSource->DataSet : nullptr;
}

plat::Bookmark TJsonClientDataSet::Loop()
{
  // Pairs with setLoop: this turns the controls off, and they come back on when the returned
  // bookmark is handed to setLoop. A loop that leaves without that call keeps them off.
  DisableControls();
  const plat::Bookmark marca = GetBookmark();
  First();
  return marca;
}

void TJsonClientDataSet::setLoop(plat::Bookmark bookmark)
{
  // A bookmark may no longer be valid if its record was deleted in the loop; then the position is
  // left where it is, but the controls are still enabled.
  if (!bookmark.empty() && BookmarkValid(bookmark)) {
    GotoBookmark(bookmark);
  }
  EnableControls();
}

bool TJsonClientDataSet::Eof()
{
  // Counts calls that did not find the end, to stop a loop that forgets Next. Past 2147483647 such
  // calls it raises; the counter is reset first, so the dataset can be walked again afterwards.
  if (m_qtdInteracaoEof > std::numeric_limits<std::int32_t>::max()) {
    m_qtdInteracaoEof = 0;
    throw plat::Exception("Loop infinito detectado em " + Name +
                          ". Entre em contato com o suporte.");
  }
  const bool fim = plat::ClientDataSet::Eof();
  // Reaching the end resets the counter, so several complete walks do not add up.
  m_qtdInteracaoEof = fim ? 0 : m_qtdInteracaoEof + 1;
  return fim;
}

// --- Records --------------------------------------------------------------------

void TJsonClientDataSet::CreateDataSet()
{
  // Makes repeated calls harmless, which Append, Insert and CarregarJSON rely on: they call this
  // each time without checking.
  if (m_isCreated) {
    return;
  }
  plat::ClientDataSet::CreateDataSet();
  m_isCreated = true;
}

void TJsonClientDataSet::inicializarCampos(bool append)
{
  if (!InicializarCampos) {
    return;
  }
  // The clock is read once, so the date fields of one record all get the same moment.
  const double agora = plat::toDateTime(m_clock->now());
  for (const auto& field : Fields()) {
    const FieldType t = field->DataType();
    if (t == FieldType::Boolean) {
      field->setAsBoolean(false);
    } else if (t == FieldType::Date || t == FieldType::DateTime || t == FieldType::TimeStamp) {
      field->setAsDateTime(agora);
    } else if (t == FieldType::WideMemo || (append && plat::isTextField(t))) {
      field->Clear();
    } else if (append && isFloatNumber(t)) {
      // Floats start at 0 on Append but null on Insert, where this branch is skipped. Integers
      // start null in both.
      field->setAsFloat(0);
    } else {
      field->Clear();
    }
  }
}

void TJsonClientDataSet::Append()
{
  CreateDataSet();
  plat::ClientDataSet::Append();
  // Must follow the base Append, because the fields being set are those of the new record.
  inicializarCampos(true);
}

void TJsonClientDataSet::Append(const std::string& JSON)
{
  const auto lista = jsondom::parse(JSON);
  if (!lista || !lista->is_array()) {
    throw plat::Exception("O pacote JSON é inválido.");
  }
  const Numeros numeros{ JSON, *lista, std::nullopt };
  // textoDe reads numbers through this pointer during the loop. It points to a local, so the
  // previous value has to be put back on the normal and on the exception path, or it would dangle.
  const Numeros* anterior = std::exchange(m_numeros, &numeros);
  try {
    for (const Json& objeto : *lista) {
      if (!objeto.is_object()) {
        throw plat::EInvalidCast("Invalid class typecast");
      }
      Append();
      for (const auto& [nome, valor] : objeto.items()) {
        Field* campo = FindField(nome);
        // Names without a matching field are ignored. The lookup here is by the name as given,
        // without the camel-case attempt of LocalizarCampo.
        if (campo == nullptr) {
          continue;
        }
        const std::string texto = textoDe(valor);
        // An empty value in a text field is stored as null rather than as an empty string.
        if (plat::isTextField(campo->DataType()) && texto.empty()) {
          campo->Clear();
        } else {
          campo->setAsString(texto);
        }
      }
    }
  } catch (...) {
    m_numeros = anterior;
    throw;
  }
  m_numeros = anterior;
}

void TJsonClientDataSet::Insert()
{
  CreateDataSet();
  plat::ClientDataSet::Insert();
  inicializarCampos(false);
  // A new master record starts with no detail rows, so those of the previous record are removed.
  if (plat::ClientDataSet* d = detalhe()) {
    d->EmptyDataSet();
  }
}

void TJsonClientDataSet::Edit()
{
  plat::ClientDataSet::Edit();
}

void TJsonClientDataSet::Edit(const std::string& JSON)
{
  const auto objeto = jsondom::parse(JSON);
  if (!objeto || !objeto->is_object()) {
    throw plat::Exception("O pacote JSON é inválido.");
  }
  const Numeros numeros{ JSON, *objeto, std::nullopt };
  const Numeros* anterior = std::exchange(m_numeros, &numeros);
  try {
    Edit();
    for (const auto& [nome, valor] : objeto->items()) {
      // LocalizarCampo gives nullptr for an unknown name and AtribuirCampo ignores it, so extra
      // members in the packet do no harm.
      AtribuirCampo(LocalizarCampo(nome), valor);
    }
    Post();
  } catch (...) {
    m_numeros = anterior;
    // Either all members are stored or none: a failed conversion or a failed Post cancels the edit
    // before the exception goes on.
    Cancel();
    throw;
  }
  m_numeros = anterior;
}

void TJsonClientDataSet::Edit(const std::string& Chave,
                              const std::string& ChaveValor,
                              const Json* JSONObject)
{
  // This test comes before the argument checks, so on an empty dataset even an empty key returns
  // quietly instead of raising.
  if (RecordCount() == 0) {
    return;
  }
  if (Chave.empty()) {
    throw plat::Exception("A Chave de pesquisa não foi informada.");
  }
  if (ChaveValor.empty()) {
    throw plat::Exception("O valor da chave de pesquisa não foi informaodo.");
  }
  if (JSONObject == nullptr || !JSONObject->is_object() || JSONObject->empty()) {
    throw plat::Exception(
      "JSONObject com os campos e informações a serem editadas não foi informado.");
  }
  plat::DisabledControls off(*this);
  // No matching record is not an error: the method returns without editing. The controls come back
  // on when `off` leaves scope.
  if (!plat::ClientDataSet::Locate(Chave, { plat::Variant(ChaveValor) }, { false, true })) {
    return;
  }
  plat::ClientDataSet::Edit();
  try {
    for (const auto& [nome, valor] : JSONObject->items()) {
      if (Field* campo = FindField(nome)) {
        // Values go in as text here, without the per-type rules of AtribuirCampo; null becomes an
        // empty text.
        campo->setAsString(valor.is_null() ? std::string() : jsondom::valueText(valor));
      }
    }
    Post();
  } catch (...) {
    Cancel();
    throw;
  }
}

void TJsonClientDataSet::EmptyDataSet()
{
  if (RecordCount() == 0) {
    return;
  }
  // The filter is lifted while emptying so that it does not decide which records go, then set
  // again as it was.
  const bool filtrado = Filtered();
  if (filtrado) {
    setFiltered(false);
  }
  plat::ClientDataSet::EmptyDataSet();
  if (filtrado) {
    setFiltered(true);
  }
}

void TJsonClientDataSet::First()
{
  // On an empty dataset this does nothing, so callers such as Loop need no check of their own.
  // Delete and Locate below follow the same rule.
  if (RecordCount() > 0) {
    plat::ClientDataSet::First();
  }
}

void TJsonClientDataSet::Delete()
{
  if (RecordCount() > 0) {
    plat::ClientDataSet::Delete();
  }
}

bool TJsonClientDataSet::Locate(std::string_view keyFields,
                                const std::vector<plat::Variant>& keyValues,
                                plat::LocateOptions options)
{
  return RecordCount() > 0 && plat::ClientDataSet::Locate(keyFields, keyValues, options);
}

// --- Names ---------------------------------------------------------------------

std::string TJsonClientDataSet::SnakeParaCamel(const std::string& texto)
{
  // Without an underscore the name is only lowered: NOME gives nome. This also means a name
  // already in camel case loses its capitals.
  if (texto.find('_') == std::string::npos) {
    return plat::toLowerAscii(texto);
  }
  std::string out;
  bool proxima = false;
  for (const char c : texto) {
    if (c == '_') {
      // The underscore is dropped and the next letter raised: COD_CLIENTE gives codCliente.
      // Repeated underscores count as one, and a trailing one disappears.
      proxima = true;
      continue;
    }
    out += proxima ? plat::asciiUpper(c) : plat::asciiLower(c);
    proxima = false;
  }
  return out;
}

std::string TJsonClientDataSet::CamelParaSnake(const std::string& texto)
{
  std::string out;
  for (const char c : texto) {
    // Each capital gets an underscore before it: codCliente gives cod_cliente, and a leading
    // capital gives a leading underscore. It does not exactly undo SnakeParaCamel: VALOR_1 becomes
    // valor1, which stays valor1 here.
    if (c >= 'A' && c <= 'Z') {
      out += '_';
    }
    out += plat::asciiLower(c);
  }
  return out;
}

plat::Field* TJsonClientDataSet::LocalizarCampo(const std::string& nome, plat::ClientDataSet* dataSet) const
{
  const plat::ClientDataSet& cds =
    dataSet != nullptr ? *dataSet : static_cast<const plat::ClientDataSet&>(*this);
  // The name as given wins; the snake form is tried only after it fails.
  if (Field* campo = cds.FindField(nome)) {
    return campo;
  }
  // A name with an underscore is already in snake form, so converting it would not help. For
  // codCliente the second lookup is cod_cliente.
  if (nome.find('_') == std::string::npos) {
    return cds.FindField(CamelParaSnake(nome));
  }
  return nullptr;
}

// --- Values ----------------------------------------------------------------------

std::string TJsonClientDataSet::textoDe(const Json& valor)
{
  if (valor.is_null()) {
    return {};
  }
  if (valor.is_string()) {
    return valor.get_ref<const std::string&>();
  }
  // During a load, numbers are taken from the packet's own text, so 1.50 keeps its digits instead
  // of being rewritten from a double. Outside a load there is no such text and the parsed value is
  // used.
  if (m_numeros != nullptr) {
    return m_numeros->get().compact(valor);
  }
  return jsondom::compact(valor);
}

double TJsonClientDataSet::ConverteStrToNumero(const Json& Valor)
{
  if (Valor.is_number()) {
    return Valor.get<double>();
  }
  // Dots are removed before parsing, so with a comma as decimal separator the string "1.234,56"
  // becomes 1234,56 and reads as 1234.56. JSON numbers returned above and do not go through this.
  // A text that still does not parse gives 0.
  const std::string texto = semCaracteres(Valor.is_string() ? Valor.get<std::string>() : jsondom::compact(Valor), '.', '.');
  return plat::TryStrToFloat(plat::Trim(texto), plat::formatSettings().decimalSeparator()).value_or(0.0);
}

void TJsonClientDataSet::atribuirTexto(Field& campo, const Json& valor)
{
  campo.setAsString(textoDe(valor));
}

void TJsonClientDataSet::AtribuirCampo(plat::Field* campo, const Json& valor)
{
  // Lets callers pass the result of LocalizarCampo directly, without testing it.
  if (campo == nullptr) {
    return;
  }
  if (valor.is_null()) {
    campo->Clear();
    return;
  }
  const FieldType t = campo->DataType();
  // Currency is not in this list although isFloatNumber includes it, so a string for a Currency
  // field is handed to the field's own text conversion and its dots are not removed here.
  if (t == FieldType::Float || t == FieldType::Extended || t == FieldType::Single) {
    campo->setAsFloat(ConverteStrToNumero(valor));
    return;
  }
  if ((isInteger(t) || t == FieldType::LargeInt) && valor.is_number()) {
    // The library counts unsigned values as integers too, so the upper bound needs its own test:
    // 9223372036854775807 fits, while 9223372036854775808 would wrap to a negative number and goes
    // through text instead.
    const bool cabe = valor.is_number_integer() &&
                      (!valor.is_number_unsigned() ||
                       valor.get<std::uint64_t>() <=
                         static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (cabe) {
      campo->setAsLargeInt(valor.get<std::int64_t>());
    } else {
      atribuirTexto(*campo, valor); // a fraction or a number past 64 bits: a clear error
    }
    return;
  }
  if (t == FieldType::Boolean) {
    // Only a JSON true sets the field; 1 and the string "true" both give false.
    campo->setAsBoolean(valor.is_boolean() && valor.get<bool>());
    return;
  }
  if (valor.is_number() && plat::storageOf(t) == plat::FieldStorage::Float) {
    campo->setAsFloat(valor.get<double>()); // the number's own value: its text reads the same
    return;
  }
  // Strings for ordinary text fields are stored directly, and an empty one becomes null. WideMemo
  // is kept out so that it goes through setAsString below, even when empty.
  if (valor.is_string() && plat::isTextField(t) && t != FieldType::WideMemo) {
    const std::string& texto = valor.get_ref<const std::string&>();
    if (texto.empty()) {
      campo->Clear();
    } else {
      campo->setValue(plat::Variant(texto));
    }
    return;
  }
  const std::string texto = textoDe(valor);
  if (t == FieldType::DateTime || t == FieldType::TimeStamp) {
    // A dash marks a possible ISO 8601 value. If it does not parse as one, or there is no dash,
    // the field's own text conversion gets the text.
    if (texto.find('-') != std::string::npos) {
      if (const auto dias = plat::parseIso8601(texto, true)) {
        campo->setAsDateTime(*dias);
        return;
      }
    }
    campo->setAsString(texto);
    return;
  }
  if (t == FieldType::WideMemo) {
    campo->setAsString(texto);
    return;
  }
  if (t == FieldType::Date) {
    // Stricter than the date-time case: ten characters with a dash must be an ISO date, so
    // 2024-02-10 is stored and 10-02-2024 raises here. Texts of another length, or without a dash,
    // go to the field's own conversion.
    if (texto.find('-') != std::string::npos && texto.size() == 10) {
      if (const auto dias = plat::parseIso8601(texto, true)) {
        campo->setAsDateTime(*dias);
        return;
      }
      throw plat::EConvertError("'" + texto + "' is not a valid date");
    }
    campo->setAsString(texto);
    return;
  }
  if (plat::isTextField(t) && t != FieldType::Memo && valor.is_array()) {
    // An array becomes a plain list: [1,2,3] is stored as 1,2,3. Brackets are removed at every
    // depth and inside strings too.
    campo->setAsString(semCaracteres(texto, '[', ']'));
    return;
  }
  if (t == FieldType::Blob && valor.is_array()) {
    campo->setAsString(texto);
    return;
  }
  if (plat::isTextField(t) && texto.empty()) {
    campo->Clear();
    return;
  }
  campo->setAsString(texto);
}

// --- Loading ------------------------------------------------------------------------

void TJsonClientDataSet::CarregarJSON(const Json* pacote, bool First)
{
  // The handler runs before anything is switched off, so an exception from it leaves nothing to
  // restore.
  if (OnAntesCarregarDados) {
    OnAntesCarregarDados();
  }
  CreateDataSet();
  DisableControls();
  setLogChanges(false);
  plat::showBusyCursor(true);
  plat::ClientDataSet* d = detalhe();
  // Runs on both ways out. A record still being edited after a failure is cancelled here, in this
  // dataset and in the detail, before the controls come back; records already posted stay.
  const auto restaura = [&] {
    if (editando(*this)) {
      Cancel();
    }
    if (d != nullptr && editando(*d)) {
      d->Cancel();
    }
    plat::showBusyCursor(false);
    EnableControls();
    setLogChanges(true);
  };
  try {
    if (pacote == nullptr || !pacote->is_object()) {
      throw plat::Exception("O pacote JSON é inválido.");
    }
    const Json* obj = jsondom::find(*pacote, "OBJ");
    const Json* cam = jsondom::find(*pacote, "CAM");
    const Json* mes = jsondom::find(*pacote, "MES");
    const Json* det = jsondom::find(*pacote, "DET");

    const auto registro = [&](const Json& objeto, plat::ClientDataSet* alvo) {
      if (!objeto.is_object()) {
        throw plat::Exception("O pacote JSON é inválido.");
      }
      plat::ClientDataSet& cds = alvo != nullptr ? *alvo : *this;
      cds.Append();
      for (const auto& [nome, valor] : objeto.items()) {
        // The lookup must use the same target as the Append above, or a detail member would be
        // written to a field of the master.
        AtribuirCampo(LocalizarCampo(nome, alvo), valor);
      }
      cds.Post();
    };

    // The blocks are handled in a fixed order: MES, DET, CAM with DAD, then OBJ. Those present are
    // all loaded, so one packet can carry a master record and its details.
    if (mes != nullptr) {
      registro(*mes, nullptr);
    }
    // Detail rows are replaced only when the packet brings some; a missing or empty DET leaves the
    // present ones alone.
    if (det != nullptr && det->is_array() && !det->empty() && d != nullptr) {
      d->EmptyDataSet();
      d->CreateDataSet();
      for (const Json& elemento : *det) {
        registro(elemento, d);
      }
    }
    if (cam != nullptr) {
      const Json* dad = jsondom::find(*pacote, "DAD");
      if (!cam->is_array() || dad == nullptr || !dad->is_array()) {
        throw plat::Exception("O pacote JSON é inválido.");
      }
      std::vector<Field*> campos;
      for (const Json& nome : *cam) {
        // A column without a field is kept as nullptr rather than skipped, so that the positions
        // still line up with the values of each DAD row.
        campos.push_back(LocalizarCampo(jsondom::valueText(nome)));
      }
      for (const Json& linha : *dad) {
        Append();
        // A single column may come without inner arrays: {"CAM":["ID"],"DAD":[7,8]} loads two
        // records, with ID 7 and 8.
        if (campos.size() == 1 && !linha.is_array()) {
          AtribuirCampo(campos.front(), linha);
        } else if (!linha.is_array()) {
          throw plat::Exception("O pacote JSON é inválido.");
        } else {
          // A short row leaves the remaining fields as Append set them, and extra values are
          // ignored.
          const std::size_t n = std::min(campos.size(), linha.size());
          for (std::size_t i = 0; i < n; ++i) {
            AtribuirCampo(campos[i], linha[i]);
          }
        }
        Post();
      }
    }
    if (obj != nullptr) {
      if (obj->is_array()) {
        for (const Json& elemento : *obj) {
          registro(elemento, nullptr);
        }
      } else {
        registro(*obj, nullptr);
      }
    }
    bool primeiro = First;
    if (OnDadosCarregados) {
      OnDadosCarregados(primeiro);
    }
    if (primeiro) {
      // The parameter First hides the method of the same name, hence the explicit this.
      this->First();
    }
  } catch (...) {
    restaura();
    throw;
  }
  restaura();
}

void TJsonClientDataSet::CarregarJSONTexto(const std::string& texto, bool First)
{
  const auto pacote = jsondom::parse(texto);
  if (!pacote) {
    // A text that does not parse is sent on as a null packet, so the before-load handler still
    // runs and the error is the one raised for any invalid packet.
    CarregarJSON(nullptr, First);
    return;
  }
  const Numeros numeros{ texto, *pacote, std::nullopt };
  const Numeros* anterior = std::exchange(m_numeros, &numeros);
  try {
    CarregarJSON(&*pacote, First);
  } catch (...) {
    m_numeros = anterior;
    throw;
  }
  m_numeros = anterior;
}

void TJsonClientDataSet::LoadFromJson(const std::string& JSON, bool LimparJCDS)
{
  if (JSON.empty()) {
    throw plat::Exception("Pacote JSON vazio");
  }
  // Emptying happens before the text is parsed, so with LimparJCDS the old records are gone even
  // if the packet then proves invalid.
  if (LimparJCDS) {
    EmptyDataSet();
  }
  CarregarJSONTexto(JSON, false);
}

void TJsonClientDataSet::LoadFromDataJson(const std::string& JSON, bool LimparJCDS)
{
  if (JSON.empty()) {
    throw plat::Exception("Pacote JSON vazio.");
  }
  // Wraps bare data into the packet form CarregarJSON reads: [{"ID":1}] becomes
  // {"RET":"0","OBJ":[{"ID":1}]}.
  LoadFromJson("{\"RET\":\"0\",\"OBJ\":" + JSON + "}", LimparJCDS);
}

void TJsonClientDataSet::LoadFromJSONByTag(const std::string& JSONPacote,
                                           const std::string& Tag,
                                           bool LimparJCDS)
{
  PLoadFromJSONByTag(&JSONPacote, Tag, LimparJCDS);
}

void TJsonClientDataSet::PLoadFromJSONByTag(const std::string* JSONPacote,
                                            const std::string& Tag,
                                            bool LimparJCDS)
{
  if (JSONPacote == nullptr || JSONPacote->empty()) {
    throw plat::Exception("O pacote JSON vazio.");
  }
  if (Tag.empty()) {
    throw plat::Exception("Tag a ser lida no pacote JSON não foi informada.");
  }
  const auto pacote = jsondom::parse(*JSONPacote);
  if (!pacote || !pacote->is_object()) {
    throw plat::Exception("O pacote JSON é inválido.");
  }
  const Json* membro = jsondom::find(*pacote, Tag);
  // A missing tag ends the call before the dataset is emptied, so the present records stay. The
  // same holds for a text that is not a JSON object, which raised above.
  if (membro == nullptr) {
    return;
  }
  if (LimparJCDS) {
    EmptyDataSet();
  }
  const Numeros numeros{ *JSONPacote, *pacote, std::nullopt };
  const Numeros* anterior = std::exchange(m_numeros, &numeros);
  try {
    // The member is loaded as a packet of its own, so it must be an object holding OBJ, CAM, MES
    // or DET.
    CarregarJSON(membro, false);
  } catch (...) {
    m_numeros = anterior;
    throw;
  }
  m_numeros = anterior;
}

// --- JSON out -----------------------------------------------------------------------

Json TJsonClientDataSet::registroJson(plat::ClientDataSet& cds, bool converter) const
{
  Json objeto = Json::object();
  for (const auto& field : cds.Fields()) {
    const Field& f = *field;
    std::string chave = converter ? SnakeParaCamel(f.FieldName()) : plat::toUpperAscii(f.FieldName());
    // With EnviarNull a null field of any type is written as null. Without it the field goes on to
    // its type's branch, which decides whether the pair is left out.
    if (EnviarNull && f.IsNull()) {
      jsondom::append(objeto, std::move(chave), nullptr);
      continue;
    }
    const FieldType t = f.DataType();
    Json valor;
    if (isInteger(t)) {
      const std::int64_t v = f.AsLargeInt();
      // Without EnviarNull an integer 0 is left out, the same as a null one. A large integer has
      // its own branch and is written even when 0.
      if (v == 0 && !EnviarNull) {
        continue;
      }
      valor = v;
    } else if (t == FieldType::Boolean) {
      valor = f.AsBoolean();
    } else if (isFloatNumber(t)) {
      valor = f.AsFloat();
    } else if (t == FieldType::LargeInt) {
      valor = f.AsLargeInt();
    } else if (t == FieldType::Date) {
      // A date value of 0 counts as no date and the pair is left out, whatever EnviarNull says;
      // the same goes for date-times below.
      if (f.AsDateTime() == 0) {
        continue;
      }
      valor = converter ? plat::formatDateTime("yyyy-mm-dd", f.AsDateTime()) : f.AsString();
    } else if (t == FieldType::Time) {
      valor = converter ? plat::formatDateTime("hh:nn:ss", f.AsDateTime()) : f.AsString();
    } else if (t == FieldType::DateTime || t == FieldType::TimeStamp) {
      if (f.AsDateTime() == 0) {
        continue;
      }
      valor = converter ? plat::formatIso8601Local(f.AsDateTime()) : f.AsString();
    } else if (t == FieldType::WideMemo) {
      valor = textoComoJson(f.AsString());
    } else {
      const std::string texto = f.AsString();
      if (texto.empty()) {
        if (!EnviarNull) {
          continue;
        }
        // An empty text that is not null is still written as null here, so the reader does not see
        // an empty string.
        valor = nullptr;
      } else if (t == FieldType::Blob && f.Tag == 1) {
        valor = textoComoJson(texto);
      } else {
        valor = texto;
      }
    }
    jsondom::append(objeto, std::move(chave), std::move(valor));
  }
  return objeto;
}

std::string TJsonClientDataSet::getDataJSON(bool Converter)
{
  return jsondom::write(getDataJSON(Json::object(), Converter));
}

Json TJsonClientDataSet::getDataJSON(Json JSONObject, bool Converter)
{
  // Anything but an object is replaced by a new one, so the caller's value is lost in that case;
  // an object keeps its pairs and the record's are appended.
  if (!JSONObject.is_object()) {
    JSONObject = Json::object();
  }
  Json registro = registroJson(*this, Converter);
  for (auto& [chave, valor] : registro.items()) {
    jsondom::append(JSONObject, chave, std::move(valor));
  }
  return JSONObject;
}

std::string TJsonClientDataSet::getJSON(bool Converter)
{
  return jsondom::write(getJSON(Json::array(), Converter));
}

Json TJsonClientDataSet::getJSON(Json JSONArray, bool Converter)
{
  if (!JSONArray.is_array()) {
    JSONArray = Json::array();
  }
  if (RecordCount() > 0) {
    plat::DisabledControls off(*this);
    const plat::Bookmark marca = GetBookmark();
    // The base First is enough because the count was tested above, while Eof is this class's own
    // and so keeps its guard against endless loops.
    for (plat::ClientDataSet::First(); !Eof(); Next()) {
      JSONArray.push_back(registroJson(*this, Converter));
    }
    if (BookmarkValid(marca)) {
      GotoBookmark(marca);
    }
  }
  if (plat::ClientDataSet* d = detalhe()) {
    if (auto* jd = dynamic_cast<TJsonClientDataSet*>(d)) {
      // The detail's rows go in as one nested array after the master records:
      // [{...},{...},[{...}]]. Their names are not converted, even when Converter is true.
      JSONArray.push_back(jd->getJSON(Json::array(), false));
    } else {
      Json linhas = Json::array();
      const plat::Bookmark marca = d->GetBookmark();
      for (d->First(); !d->Eof(); d->Next()) {
        linhas.push_back(registroJson(*d, false));
      }
      if (d->BookmarkValid(marca)) {
        d->GotoBookmark(marca);
      }
      JSONArray.push_back(std::move(linhas));
    }
  }
  return JSONArray;
}

Json TJsonClientDataSet::GetRetorno()
{
  Json retorno = Json::object();
  jsondom::append(retorno, "RET", 0);
  Json cam = Json::array();
  for (const auto& field : Fields()) {
    cam.push_back(plat::toUpperAscii(field->FieldName()));
  }
  Json dad = Json::array();
  if (RecordCount() > 0) {
    plat::DisabledControls off(*this);
    const plat::Bookmark marca = GetBookmark();
    for (plat::ClientDataSet::First(); !Eof(); Next()) {
      Json linha = Json::array();
      for (const auto& field : Fields()) {
        // Values follow the field order used for CAM above, so a reader can match them by
        // position: CAM ["ID","NOME"] with DAD [[1,"A"]].
        linha.push_back(valorDeColuna(*field, false));
      }
      dad.push_back(std::move(linha));
    }
    if (BookmarkValid(marca)) {
      GotoBookmark(marca);
    }
  }
  jsondom::append(retorno, "CAM", std::move(cam));
  jsondom::append(retorno, "DAD", std::move(dad));
  return retorno;
}

std::string TJsonClientDataSet::getCAMDAD(const std::vector<std::string>& Campos,
                                          bool getData,
                                          const std::string& Filtro)
{
  return jsondom::write(getCAMDAD(Json::object(), Campos, getData, Filtro));
}

Json TJsonClientDataSet::getCAMDAD(Json JSONObject,
                                   const std::vector<std::string>& Campos,
                                   bool getData,
                                   const std::string& Filtro)
{
  if (!JSONObject.is_object()) {
    JSONObject = Json::object();
  }
  // Filtering and walking happen on a copy, so this dataset's filter is not changed.
  const auto copia = Clone(true);
  if (RecordCount() > 0) {
    // The copy holds the rows in the order they were walked here, so the same record number is the
    // same record. It must be set before the filter, which can renumber the rows.
    copia->setRecNo(RecNo()); // the record this dataset is on
  }
  if (!Filtro.empty()) {
    copia->setFilter(Filtro);
    copia->setFiltered(true);
  }
  std::vector<std::string> nomes = Campos;
  // An empty list of names means all fields. The names go into CAM as given, without the upper
  // case that GetRetorno applies.
  if (nomes.empty()) {
    for (const auto& field : copia->Fields()) {
      nomes.push_back(field->FieldName());
    }
  }
  std::vector<const Field*> campos;
  for (const std::string& nome : nomes) {
    campos.push_back(&copia->FieldByName(nome));
  }
  const auto linha = [&] {
    Json valores = Json::array();
    for (const Field* campo : campos) {
      valores.push_back(valorDeColuna(*campo, true));
    }
    return valores;
  };
  Json dad = Json::array();
  // With getData the current record alone is returned as a flat row, such as [5,"A"]; otherwise
  // each record is a row of its own inside DAD, such as [[5,"A"],[6,"B"]].
  if (getData) {
    if (copia->RecordCount() > 0) {
      dad = linha();
    }
  } else {
    for (copia->plat::ClientDataSet::First(); !copia->Eof(); copia->Next()) {
      dad.push_back(linha());
    }
  }
  Json cam = Json::array();
  for (const std::string& nome : nomes) {
    cam.push_back(nome);
  }
  jsondom::append(JSONObject, "CAM", std::move(cam));
  jsondom::append(JSONObject, "DAD", std::move(dad));
  return JSONObject;
}

// --- Copying ------------------------------------------------------------------------

std::unique_ptr<TJsonClientDataSet> TJsonClientDataSet::Clone(bool Dados)
{
  auto clone = std::make_unique<TJsonClientDataSet>();
  for (const auto& field : Fields()) {
    clone->FieldDefs().Add(field->FieldName(), field->DataType(), field->Size, field->Required);
    // Add takes no precision, so it is set on the definition just added, which is the last one.
    clone->FieldDefs()[clone->FieldDefs().Count() - 1].Precision = field->Precision;
  }
  clone->JsonConnection = JsonConnection;
  clone->Funcao = Funcao;
  clone->Rotina = Rotina;
  clone->EnviarArray = EnviarArray;
  clone->DetailSource = DetailSource;
  clone->Pacote = Pacote;
  clone->RESTful = RESTful;
  clone->InicializarCampos = InicializarCampos;
  // The field definitions must be complete by now, since the dataset is created from them. Event
  // handlers, EnviarNull and the filter are not carried over to the copy.
  clone->CreateDataSet();
  clone->m_chavePrimaria = m_chavePrimaria;
  if (Dados) {
    CopyRows(*clone, true, false);
  }
  return clone;
}

void TJsonClientDataSet::CopyRow(plat::ClientDataSet& Destino, bool Verificar)
{
  if (Verificar && RecordCount() == 0) {
    return;
  }
  Destino.Append();
  try {
    for (const auto& field : Fields()) {
      // Fields are matched by name; those the target lacks are skipped, and target fields without
      // a source keep what Append gave them.
      if (Field* alvo = Destino.FindField(field->FieldName())) {
        alvo->setValue(field->Value());
      }
    }
    Destino.Post();
  } catch (...) {
    // Drops the half-filled target record, so a failure leaves no partial row there.
    Destino.Cancel();
    throw;
  }
}

void TJsonClientDataSet::CopyRows(plat::ClientDataSet& Destino, bool Verificar, bool Limpar)
{
  if (Verificar && RecordCount() == 0) {
    return;
  }
  if (Limpar) {
    Destino.EmptyDataSet();
  }
  // Taken before the walk below moves the position.
  const int posicao = RecNo();
  {
    plat::DisabledControls esta(*this);
    plat::DisabledControls aquela(Destino);
    for (plat::ClientDataSet::First(); !Eof(); Next()) {
      CopyRow(Destino, false);
    }
  }
  // With at most one record there is no other position to go back to.
  if (RecordCount() > 1) {
    setRecNo(posicao);
  }
}

void TJsonClientDataSet::TransferRow(plat::ClientDataSet& Destino)
{
  // Copying comes first: if it raises, the record is not deleted and so is not lost.
  CopyRow(Destino, true);
  Delete();
}

void TJsonClientDataSet::TransferRows(plat::ClientDataSet& Destino)
{
  CopyRows(Destino, true, false);
  // EmptyDataSet lifts the filter and would also remove records that were not copied, so under a
  // filter the visible ones are deleted one at a time, always the first, until none is left.
  if (Filtered() && !Filter().empty()) {
    while (RecordCount() > 0) {
      plat::ClientDataSet::First();
      plat::ClientDataSet::Delete();
    }
  } else {
    EmptyDataSet();
  }
}

// --- Helpers ------------------------------------------------------------------------

std::unique_ptr<Json> TJsonClientDataSet::GetJsonValue(const std::string& Key, const std::string& Retorno)
{
  const auto objeto = jsondom::parse(Retorno);
  if (!objeto) {
    return nullptr;
  }
  const Json* valor = jsondom::find(*objeto, Key);
  // The parsed document is a local, so the member is copied into a value the caller owns. A text
  // that does not parse and a missing key both give nullptr.
  return valor != nullptr ? std::make_unique<Json>(*valor) : nullptr;
}

std::string TJsonClientDataSet::EncodeStreamToBase64(const std::string& Filename)
{
  return plat::encodeBase64(plat::readFileBytes(Filename));
}

void TJsonClientDataSet::Decode64StringToStream(const std::string& Input, const std::string& Caminho)
{
  const plat::Bytes bytes = plat::decodeBase64(Input);
  // The view points into `bytes`, which lives until the write is done. Mode 0644 lets the owner
  // write and everybody read.
  plat::writeFileAtomically(
    Caminho, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0644);
}

// --- Controls during asynchronous requests ---------------------------------------------

TComponentesDesabilitados TJsonClientDataSet::DesabilitarComponentes(plat::ControlContainer* Componente)
{
  TComponentesDesabilitados lista;
  if (Componente == nullptr) {
    return lista;
  }
  for (plat::Control* controle : Componente->controls()) {
    switch (controle->kind()) {
      case plat::ControlKind::Control:
        // Only controls that were enabled are switched off and recorded, so HabilitarComponentes
        // does not enable one that was already off before the request. The list holds plain
        // pointers, so the controls must still exist at that time.
        if (controle->enabled()) {
          controle->setEnabled(false);
          lista.Componentes.push_back(controle);
        }
        break;
      case plat::ControlKind::LayoutItem:
        if (controle->enabled()) {
          controle->setEnabled(false);
          lista.ComponentesLayoutControl.push_back(controle);
        }
        break;
      // Activity indicators stay enabled so that they can keep running; PararIndicadorAtividade
      // stops them separately.
      case plat::ControlKind::ActivityIndicator:
      case plat::ControlKind::LayoutControl:
        break;
    }
  }
  return lista;
}

void TJsonClientDataSet::HabilitarComponentes(TComponentesDesabilitados& componentes)
{
  for (auto* lista : { &componentes.Componentes, &componentes.ComponentesLayoutControl }) {
    for (plat::Control* controle : *lista) {
      try {
        controle->setEnabled(true);
      } catch (...) {
        // a control that cannot be enabled again is left as it is
      }
    }
    // Clearing the list makes a second call with the same object do nothing.
    lista->clear();
  }
}

void TJsonClientDataSet::PararIndicadorAtividade(plat::ControlContainer* Componente)
{
  if (Componente == nullptr) {
    return;
  }
  for (plat::Control* controle : Componente->controls()) {
    if (controle->kind() == plat::ControlKind::ActivityIndicator) {
      // Stops the first indicator found and returns; later ones in the same container are not
      // touched.
      controle->setActive(false);
      return;
    }
  }
}
