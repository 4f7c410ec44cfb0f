#include "data/ucUtilsXE.h"

#include "data/ValueConversion.h"
#include "data/ucAtribEntity.h"
#include "data/ucEntity.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucUtilsDS.h"
#include "json_client/JsonDom.h"
#include "json_client/JsonSecrets.h"
#include "json_client/JsonText.h"
#include "platform/ClientDataSet.h"
#include "platform/FieldValue.h"
#include "platform/Iso8601.h"

#include <algorithm>
#include <optional>

namespace {

using jsondom::Json;

// --- Datasets as JSON -----------------------------------------------------------

enum class Naming
{
  AsDeclared,
  UpperCase,
};

enum class BcdAs
{
  Number,
  Text,
};

void writeField(jsondom::Writer& w, const plat::Field& field, BcdAs bcd)
{
  const plat::FieldType type = field.DataType();
  if (plat::isIntegerField(type)) {
    w.number(field.AsLargeInt());
  } else if (plat::isFloatField(type) || (plat::isBcdField(type) && bcd == BcdAs::Number)) {
    w.number(field.AsFloat());
  } else if (type == plat::FieldType::Boolean) {
    w.boolean(field.AsBoolean());
  } else {
    w.string(field.AsString());
  }
}

void writeRecord(jsondom::Writer& w, const plat::ClientDataSet& cds, Naming naming, BcdAs bcd)
{
  w.beginObject();
  for (const auto& field : cds.Fields()) {
    try {
      w.key(naming == Naming::UpperCase ? data::UpperAscii(field->FieldName()) : field->FieldName());
      writeField(w, *field, bcd);
    } catch (const std::exception& e) {
      throw plat::Exception("CdsToJson " + field->FieldName() + ": " + e.what());
    }
  }
  w.endObject();
}


/// The kinds of value the JSON reader of JsonToCds hands over.
enum class TokenKind
{
  Integer,
  Float,
  String,
  Boolean,
  DateTime,
};

/// A text of the form dd/mm/yyyy (8, 10, 17 or 19 characters, "/" third and
/// sixth) that reads as a date-time after day 0.
std::optional<double> slashDate(const std::string& text)
{
  const std::size_t n = text.size();
  if ((n != 8 && n != 10 && n != 17 && n != 19) || text[2] != '/' || text[5] != '/') {
    return std::nullopt;
  }
  const auto days = data::TryStrToDateTime(text);
  return days && *days > 0 ? days : std::nullopt;
}

/// Loads JSON objects into dataset records as the SAX events come (see
/// UtilsXE::JsonToCds).
class JsonToCdsReader : public jsondom::SaxReader
{
public:
  JsonToCdsReader(plat::ClientDataSet& cds, std::string property, bool started, bool permiteInserirCampo)
    : m_cds(cds)
    , m_property(std::move(property))
    , m_started(started)
    , m_permiteInserirCampo(permiteInserirCampo)
  {}

  /// The load ended at the end of an array, not at a fault of the text.
  bool stopped() const { return m_stopped; }

  bool null() override { return value(std::string(), TokenKind::String); }
  bool boolean(bool v) override { return value(v ? "true" : "false", TokenKind::Boolean); }
  bool number_integer(number_integer_t v) override { return value(std::to_string(v), TokenKind::Integer); }
  bool number_unsigned(number_unsigned_t v) override
  {
    return value(std::to_string(v), TokenKind::Integer);
  }
  bool number_float(number_float_t, const string_t& s) override { return value(s, TokenKind::Float); }
  bool string(string_t& v) override
  {
    if (const auto days = plat::parseIso8601(v)) {
      m_dateTime = *days;
      return value(v, TokenKind::DateTime);
    }
    return value(v, TokenKind::String);
  }
  bool key(string_t& name) override
  {
    if (!m_started) {
      m_started = name == m_property;
      return true;
    }
    if (name == m_property) {
      m_field.reset(); // the wrapper's own key is never a field
    } else {
      m_field = name;
    }
    return true;
  }

  bool start_object(std::size_t n) override
  {
    if (!SaxReader::start_object(n)) {
      return false;
    }
    if (m_started && ++m_objects > 1) {
      m_cds.Append();
    }
    return true;
  }

  bool end_object() override
  {
    SaxReader::end_object();
    if (m_started) {
      m_field.reset();
      if (m_cds.State() == plat::DataSetState::Edit || m_cds.State() == plat::DataSetState::Insert) {
        m_cds.Post();
      }
    }
    return true;
  }

  bool end_array() override
  {
    SaxReader::end_array();
    if (m_started) {
      m_stopped = true;
      return false;
    }
    return true;
  }

private:
  bool value(const std::string& text, TokenKind kind)
  {
    if (m_started && m_field) {
      store(*m_field, text, kind);
      m_field.reset();
    }
    return true;
  }

  void store(const std::string& name, const std::string& text, TokenKind kind)
  {
    if (text == "(empty)") {
      return;
    }
    try {
      const bool editing =
        m_cds.State() == plat::DataSetState::Edit || m_cds.State() == plat::DataSetState::Insert;
      if (plat::Field* field = m_cds.FindField(name)) {
        if (!editing) {
          m_cds.Append();
        }
        setField(*field, text, kind);
        return;
      }
      if (!m_permiteInserirCampo) {
        return;
      }
      plat::FieldType type = plat::FieldType::String;
      plat::Variant valor(text);
      switch (kind) {
        case TokenKind::Integer:
          type = plat::FieldType::Integer;
          break;
        case TokenKind::Float:
          type = plat::FieldType::Float;
          break;
        case TokenKind::Boolean:
          type = plat::FieldType::Boolean;
          break;
        case TokenKind::DateTime:
          type = plat::FieldType::DateTime;
          valor = plat::TDateTime{ m_dateTime };
          break;
        case TokenKind::String:
          if (text.find('/') != std::string::npos) {
            if (const auto days = slashDate(text)) {
              type = plat::FieldType::DateTime;
              valor = plat::TDateTime{ *days };
            }
          }
          break;
      }
      UtilsDS::Campo_Insere(m_cds, name, valor, type, type == plat::FieldType::String ? 255 : 10, nullptr);
      m_cds.Edit();
    } catch (const std::exception& e) {
      const std::string shown = ujson::isSecretKey(name) ? std::string(ujson::kSecretMask) : text;
      GravaLogErro("JsonToCds " + name + " - " + shown + ": " + e.what());
    }
  }

  void setField(plat::Field& field, const std::string& text, TokenKind kind)
  {
    if (kind == TokenKind::DateTime && plat::isDateTimeField(field.DataType())) {
      field.setAsDateTime(m_dateTime);
    } else {
      field.setAsString(text);
    }
  }

  plat::ClientDataSet& m_cds;
  std::string m_property;
  bool m_started;
  bool m_permiteInserirCampo;
  bool m_stopped = false;
  int m_objects = 0;
  double m_dateTime = 0;
  std::optional<std::string> m_field;
};

} // namespace

std::string UtilsXE::CdsToJson(plat::ClientDataSet& Cds,
                               const std::string& psProperty,
                               bool pbRetornoPadrao)
{
  plat::DisabledControls off(Cds);
  // The array goes straight into the object that names it, and the text is
  // reserved once its first records tell how long the rest will be: a large
  // dataset is neither copied at the end nor moved at every doubling.
  const bool named = !pbRetornoPadrao && !psProperty.empty();
  std::string out;
  try {
    jsondom::Writer w(out);
    if (named) {
      w.beginObject();
      w.key(psProperty);
    }
    w.beginArray();
    if (Cds.Active()) {
      const std::size_t head = out.size();
      const std::size_t total = static_cast<std::size_t>(std::max(Cds.RecordCount(), 0));
      std::size_t written = 0;
      for (Cds.First(); !Cds.Eof(); Cds.Next()) {
        writeRecord(w, Cds, Naming::AsDeclared, BcdAs::Number);
        if (++written == 16 && total > 32) {
          out.reserve(out.size() + (out.size() - head) / 16 * (total - 16) * 11 / 10 + 64);
        }
      }
    }
    w.endArray();
    if (named) {
      w.endObject();
    }
  } catch (const std::exception& e) {
    GravaLogErro(e.what());
    return {};
  }
  if (pbRetornoPadrao) {
    return RetornaObjeto(out, "OBJ");
  }
  return out;
}

std::string UtilsXE::CdsToJsonObject(const plat::ClientDataSet& Cds)
{
  std::string out;
  jsondom::Writer w(out);
  writeRecord(w, Cds, Naming::AsDeclared, BcdAs::Number);
  return out;
}

void UtilsXE::cdsParaJArray(plat::ClientDataSet& pCds_Dados, jsondom::Json& JsonArray)
{
  plat::DisabledControls off(pCds_Dados);
  for (pCds_Dados.First(); !pCds_Dados.Eof(); pCds_Dados.Next()) {
    std::string text;
    jsondom::Writer w(text);
    writeRecord(w, pCds_Dados, Naming::UpperCase, BcdAs::Text);
    JsonArray.push_back(*jsondom::parse(text));
  }
}

std::string UtilsXE::CdsXmlToJson(const std::string& psParametro, const std::string& psProperty)
{
  plat::ClientDataSet cds;
  cds.setXMLData(psParametro);
  return CdsToJson(cds, psProperty, false);
}

std::string UtilsXE::CdsXmlToJsonWRITER(plat::ClientDataSet& Cds, const std::string& psProperty)
{
  Json records = Json::array();
  {
    plat::DisabledControls off(Cds);
    if (Cds.Active()) {
      for (Cds.First(); !Cds.Eof(); Cds.Next()) {
        Json record = Json::object();
        for (const auto& field : Cds.Fields()) {
          jsondom::append(record, field->FieldName(), field->AsString());
        }
        records.push_back(std::move(record));
      }
    }
  }
  Json root = Json::object();
  jsondom::append(root, psProperty, std::move(records));
  return jsondom::writeIndented(root);
}

void UtilsXE::JsonToCds(std::unique_ptr<plat::ClientDataSet>& Cds,
                        const std::string& psJson,
                        const std::string& psProperty,
                        bool pbPermiteInserirCampo,
                        bool pbLimpar)
{
  if (!Cds) {
    Cds = std::make_unique<plat::ClientDataSet>();
  }
  if (pbLimpar) {
    UtilsDS::Limpar(Cds.get(), false, false);
  }
  const bool started = psProperty.empty() || psJson.find(psProperty) == std::string::npos;
  JsonToCdsReader reader(*Cds, psProperty, started, pbPermiteInserirCampo);
  bool complete = false;
  try {
    complete = Json::sax_parse(psJson.begin(), psJson.end(), &reader);
  } catch (...) {
    Cds->Cancel();
    throw;
  }
  if (!complete && !reader.stopped()) {
    Cds->Cancel(); // what was posted stays; the record half read goes
    throw jsondom::EJSONException(
      reader.tooDeep() ? "JsonToCds: o texto JSON tem mais de " + std::to_string(jsondom::kMaxDepth) +
                           " níveis"
                       : "JsonToCds: texto JSON inválido na posição " +
                           std::to_string(reader.errorPosition()));
  }
  if (Cds->State() == plat::DataSetState::Edit || Cds->State() == plat::DataSetState::Insert) {
    Cds->Post();
  }
}

void UtilsXE::JsonArrayToCds(std::unique_ptr<plat::ClientDataSet>& Cds,
                             const std::string& psJson,
                             const std::string& psProperty,
                             bool pbPermiteInserirCampo,
                             bool pbLimpar,
                             bool pbGerenciarInclusao)
{
  if (!Cds) {
    Cds = std::make_unique<plat::ClientDataSet>();
  }
  if (psJson.empty()) {
    UtilsDS::Limpar(Cds.get(), false, false);
    return;
  }
  const auto array = jsondom::parse(psJson);
  if (!array || !array->is_array()) {
    throw jsondom::EJSONException("JsonArrayToCds: o texto não é um array JSON");
  }
  if (pbLimpar) {
    UtilsDS::Limpar(Cds.get(), false, false);
  }
  const jsondom::WrittenNumbers numbers(psJson, *array);
  for (const Json& element : *array) {
    if (pbGerenciarInclusao) {
      try {
        Cds->Append();
      } catch (const std::exception&) {
        // a dataset without structure yet gets its record from JsonToCds
      }
    }
    JsonToCds(Cds, numbers.compact(element), psProperty, pbPermiteInserirCampo, false);
    if (pbGerenciarInclusao &&
        (Cds->State() == plat::DataSetState::Edit || Cds->State() == plat::DataSetState::Insert)) {
      Cds->Post();
    }
  }
  if (Cds->Active()) {
    Cds->First();
  }
}

std::string UtilsXE::JsonToXml(const std::string& psJson, const std::string& psProperty)
{
  std::unique_ptr<plat::ClientDataSet> cds;
  JsonToCds(cds, psJson, psProperty, true, true);
  return cds->XMLData();
}

void UtilsXE::CdsToObjeto(const plat::ClientDataSet* CdsTemp,
                          TGenericEntity& pOpjeto,
                          bool pObrigatorioTodos)
{
  if (CdsTemp == nullptr) {
    return;
  }
  const data::EntityClass& cls = pOpjeto.classInfo();
  for (const auto& field : CdsTemp->Fields()) {
    const data::PropertyInfo* prop = cls.FindProperty(field->FieldName());
    if (prop == nullptr || !prop->Writable || prop->Kind == data::TypeKind::Object) {
      continue; // computed properties and object references take nothing
    }
    try {
      const plat::FieldType type = field->DataType();
      plat::Variant value;
      if (plat::isTextField(type)) {
        if (prop->declared() == data::DeclaredType::TDateTime && !field->AsString().empty()) {
          const auto days = data::TryStrToDateTime(field->AsString());
          if (!days) {
            throw plat::EConvertError("'" + field->AsString() + "' is not a valid date and time");
          }
          value = plat::TDateTime{ *days };
        } else {
          value = field->AsString();
        }
      } else if (plat::isIntegerField(type)) {
        value = field->AsLargeInt();
      } else if (plat::isDateTimeField(type)) {
        value = plat::TDateTime{ field->AsDateTime() };
      } else if (plat::isFloatField(type) || plat::isBcdField(type)) {
        value = field->AsFloat();
      } else if (type == plat::FieldType::Boolean) {
        value = field->AsBoolean();
      } else if (prop->Kind == data::TypeKind::Bytes) {
        value = field->AsBytes();
      } else {
        value = field->AsString();
      }
      prop->Set(pOpjeto, data::ConvertForProperty(*prop, value));
    } catch (const std::exception&) {
      if (pObrigatorioTodos) {
        throw plat::Exception("Erro ao carregar XMLData. Não foi possivel carregar o objeto " +
                              cls.ClassName + " Erro ao preencher atributo \"" +
                              field->FieldName() + "\".\rValor: " + field->AsString());
      }
    }
  }
}

void UtilsXE::CdsXmlToObjeto(TGenericEntity& pOpjeto, const std::string& psParametro)
{
  plat::ClientDataSet cds;
  cds.setXMLData(psParametro);
  CdsToObjeto(&cds, pOpjeto, true);
}

void UtilsXE::ObjetoToCds(plat::ClientDataSet& CdsTemp,
                          const TGenericEntity& pOpjeto,
                          bool pbSomenteEstrutura,
                          bool pbEditar)
{
  const data::EntityClass& cls = pOpjeto.classInfo();
  if (!pbEditar && CdsTemp.Fields().Count() == 0) {
    std::string lista;
    for (const data::PropertyInfo& prop : cls.Properties) {
      const std::string nome = data::UpperAscii(prop.Name);
      if (data::Trim(nome).empty() || CdsTemp.FindField(nome) != nullptr) {
        continue;
      }
      lista += nome + ",";
      switch (prop.declared()) {
        case data::DeclaredType::TDateTime:
        case data::DeclaredType::TTime:
        case data::DeclaredType::TDate:
          lista += "ftDateTime;";
          continue;
        case data::DeclaredType::Boolean:
          lista += "ftBoolean;";
          continue;
        default:
          break;
      }
      switch (prop.Kind) {
        case data::TypeKind::Integer:
        case data::TypeKind::Int64:
          lista += "ftInteger;";
          break;
        case data::TypeKind::Text:
          lista += nome.find("_JS_") != std::string::npos ? "ftString,5000;" : "ftString,250;";
          break;
        case data::TypeKind::Float:
          lista += "ftFloat;";
          break;
        default:
          lista += "ftString,250;";
          break;
      }
    }
    if (!lista.empty()) {
      lista.pop_back();
    }
    UtilsDS::Campo_AdicionaLista(lista, CdsTemp);
  }
  if (pbSomenteEstrutura) {
    return;
  }
  if (pbEditar) {
    CdsTemp.Edit();
  } else {
    CdsTemp.Append();
  }
  for (const data::PropertyInfo& prop : cls.Properties) {
    plat::Field* field = CdsTemp.FindField(data::UpperAscii(prop.Name));
    if (field == nullptr) {
      continue;
    }
    const data::PropertyValue value = prop.Get(pOpjeto);
    switch (prop.declared()) {
      case data::DeclaredType::TDateTime:
      case data::DeclaredType::TTime:
      case data::DeclaredType::TDate:
        field->setAsDateTime(data::dateTimeDays(value));
        continue;
      default:
        break;
    }
    std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) {
          field->setAsBoolean(v);
        } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
          field->setAsLargeInt(v);
        } else if constexpr (std::is_same_v<V, std::string>) {
          field->setAsString(v);
        } else if constexpr (std::is_same_v<V, double>) {
          field->setAsFloat(v);
        } else {
          field->setAsString(data::PropertyValueToText(prop, value));
        }
      },
      value);
  }
  if (CdsTemp.State() == plat::DataSetState::Edit || CdsTemp.State() == plat::DataSetState::Insert) {
    CdsTemp.Post();
  }
}
