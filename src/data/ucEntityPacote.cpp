// TGenericEntity: loading from the maker's packets and from dataset XML
// packets, and handing itself to the converters.

#include "data/EntityJson.h"
#include "data/EntityRegistry.h"
#include "data/ucEntity.h"
#include "data/ucUtilsXE.h"
#include "json_client/JsonText.h"
#include "platform/ClientDataSet.h"

#include <vector>

namespace {

using jsondom::Json;

// Being noreturn, it lets callers use the parsed value right after their check without a return of
// their own.
[[noreturn]] void pacoteInvalido(const TGenericEntity& entity)
{
  throw plat::Exception("O pacote JSON é inválido.  Classe: " + entity.ClassName());
}

} // namespace

std::unique_ptr<TGenericEntity> TGenericEntity::create(const data::EntityClass& classe,
                                                       const std::string& pJson)
{
  auto obj = classe.Create();
  // The unique_ptr owns the object during loading, so it is destroyed if loadPacote throws.
  obj->loadPacote(pJson);
  return obj;
}

std::unique_ptr<TGenericEntity> TGenericEntity::create(std::string_view nomeClasse,
                                                       const std::string& pJson)
{
  const data::EntityClass* classe = data::EntityRegistry::FindByClassName(nomeClasse);
  if (classe == nullptr) {
    throw plat::Exception("Classe não registrada: " + std::string(nomeClasse));
  }
  return create(*classe, pJson);
}

// The empty check comes first because an empty text would otherwise reach the JSON parser and be
// rejected as invalid.
void TGenericEntity::loadPacote(const std::string& pJson)
{
  if (pJson.empty()) {
    return;
  }
  if (IsXml(pJson)) {
    loadXMLData(pJson);
  } else {
    loadJSONString(pJson);
  }
}

void TGenericEntity::loadJSONString(const std::string& pjson)
{
  auto parsed = jsondom::parse(pjson);
  if (!parsed) {
    pacoteInvalido(*this);
  }
  // Valid JSON such as "[1]" ends here, with a different exception type from text that does not
  // parse.
  if (!parsed->is_object()) {
    throw plat::EInvalidCast("Invalid class typecast");
  }
  // Kept in step with packet: if the text is wrapped below, both are replaced, because
  // WrittenNumbers is built from the two together.
  std::string texto = pjson;
  Json packet = std::move(*parsed);
  const Json* obj = jsondom::find(packet, "OBJ");
  const Json* cam = jsondom::find(packet, "CAM");
  (void)jsondom::find(packet, "MES"); // read, not used
  (void)jsondom::find(packet, "DET");

  if (obj == nullptr && cam == nullptr) {
    // Neither form: the text itself, wrapped as the object form when it is not.
    texto = UtilsXE::JsonToJsonPadraoOBJ(pjson, true);
    auto again = jsondom::parse(texto);
    if (!again || !again->is_object()) {
      pacoteInvalido(*this);
    }
    // obj and cam point into packet, so replacing it requires a new lookup. Here cam was null
    // already and stays so.
    packet = std::move(*again);
    obj = jsondom::find(packet, "OBJ");
    if (obj == nullptr) {
      UtilsXE::JsonToObjeto(*this, texto, "OBJ");
      return;
    }
  }
  const jsondom::WrittenNumbers numbers(texto, packet);
  const data::EntityClass& cls = classInfo();

  if (obj != nullptr) {
    // The object form wins over a column form in the same packet.
    const Json* source = obj;
    // An empty array leaves the entity unchanged, one element is used as the object, and two or
    // more are refused.
    if (obj->is_array()) {
      if (obj->size() > 1) {
        throw plat::Exception("Esse pacote Json precisa ser desmontado em uma lista de " + ClassName());
      }
      if (obj->empty()) {
        return;
      }
      source = &(*obj)[0];
    }
    data::UnmarshalEntity(*this, *source, &numbers);
    return;
  }

  // Column form: the names of "CAM", the values of the one row of "DAD".
  const Json* dad = jsondom::find(packet, "DAD");
  // cam cannot be null here: with obj null, the branch above has returned or thrown unless "CAM"
  // was found.
  if (!cam->is_array() || dad == nullptr || !dad->is_array()) {
    pacoteInvalido(*this);
  }
  // The values drive the loop. With two names and three values, the first two are processed and
  // index 2 throws; with more names than values, the surplus names are ignored.
  for (std::size_t i = 0; i < dad->size(); ++i) {
    if (i >= cam->size()) {
      throw plat::Exception("List index out of bounds (" + std::to_string(i) + ")");
    }
    const Json& nome = (*cam)[i];
    const data::PropertyInfo* prop = nome.is_string()
                                       ? cls.FindProperty(nome.get_ref<const std::string&>())
                                       : cls.FindProperty(jsondom::valueText(nome));
    // A name without a matching property is skipped, so a packet may carry extra columns.
    if (prop == nullptr) {
      continue;
    }
    const Json& value = (*dad)[i];
    const std::string text = data::LoaderText(value, &numbers);
    try {
      data::FillPropertyFromJson(*prop, *this, value, text);
    } catch (const std::exception&) {
      // Replaces the original error with one that names the class, the property and the text
      // received.
      throw plat::Exception(data::EntityFillErrorMessage(ClassName(), prop->Name, text));
    }
  }
}

void TGenericEntity::loadXMLData(const std::string& psParametro)
{
  // Checked again although loadPacote has done so, because this method is public and can be called
  // directly.
  if (!IsXml(psParametro)) {
    return;
  }
  plat::ClientDataSet cds;
  cds.setXMLData(psParametro);
  UtilsXE::CdsToObjeto(&cds, *this, true);
}

std::string TGenericEntity::StringJson(bool pbRetornoPadrao) const
{
  return UtilsXE::ObjetoToJson(*this, pbRetornoPadrao);
}

std::string TGenericEntity::EstruturaCdsXml(plat::ClientDataSet& pCds) const
{
  UtilsXE::ObjetoToCds(pCds, *this, false, false);
  return {};
}

jsondom::Json TGenericEntity::MarshalJson() const
{
  return data::MarshalEntity(*this);
}
