#pragma once

// Converters between the three forms in which the system holds records:
// in-memory datasets (also as their XML packets), JSON texts, and entity
// objects. Also reads single values out of the texts the maker's services answer
// with (JSON that may come wrapped in the answer envelope {"RET":0,"OBJ":...},
// may be a dataset XML packet instead of JSON, or may not even be valid JSON),
// and builds and judges the small answer texts.
//
// The JSON written here is the converters' escaped form (json_client/JsonText.h).

#include "data/EntityClass.h"
#include "json_client/JsonDom.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FieldType.h"
#include "platform/Variant.h"

#include <memory>
#include <string>
#include <vector>

class TGenericEntity;

/// A dataset XML packet that cannot be read or written.
using EDataPacketError = plat::EDataPacketError;

/// Converters between datasets, JSON texts and entity objects (class methods only,
/// no state).
class UtilsXE
{
public:
  using EntityList = std::vector<std::unique_ptr<TGenericEntity>>;

  /// The value of `psProperty` in a JSON text:
  /// - a blank text gives "";
  /// - `pbUtilsJson`: the plain value of the top-level pair (a string's text,
  ///   numbers and literals as written, "" when absent or not JSON), nothing else;
  /// - a dataset XML packet is first turned into JSON under `psProperty`;
  /// - when the text holds the quoted key and parses as an object, an object or
  ///   array value gives its JSON text, another value its text, no such pair the
  ///   whole text; when it does not parse, a broken text with an array written as
  ///   a string is repaired into {"<psProperty>":[...]};
  /// - without the quoted key: the text itself, or "" with `pbRetornaSomenteSeExistir`;
  /// - unless `pbArray`, a result in "[...]" (or "\"[...]\"") loses those brackets
  ///   (and quotes); `pbRemoveAspas` removes every double quote.
  /// Raises EDataPacketError for a broken XML packet.
  static std::string getStringJson(const std::string& psParametro,
                                   const std::string& psProperty,
                                   bool pbArray,
                                   bool pbRetornaSomenteSeExistir,
                                   bool pbUtilsJson,
                                   bool pbRemoveAspas);

  /// A top-level value of a JSON text as text, the envelope `psProperty` (e.g.
  /// "OBJ") unwrapped first when the text holds it: the last pair whose trimmed
  /// name equals `psCampo` or `psCampo` in upper case (a string without quotes,
  /// numbers and literals as written, objects and arrays as JSON text); "" when
  /// there is none or the text never mentions `psCampo` either way. A text that
  /// is no JSON object gives what stands between `psCampo` + 3 characters and the
  /// next "\"}" ("" without one). A dataset XML packet is read as its JSON
  /// under "OBJ". Raises EDataPacketError for a broken XML packet.
  static std::string getCampoJsonString(const std::string& psJson,
                                        const std::string& psCampo,
                                        const std::string& psProperty);

  /// Every record of `Cds`, from the first, as a JSON array of objects (one pair
  /// per field in field order, named as the field: text fields, dates, date-times
  /// and other kinds as the field's text with the process's formats; integers as
  /// integers; floats, BCD and FMT-BCD as numbers; Booleans as true/false; null as
  /// "", 0 or false). With `pbRetornoPadrao` the result is {"RET":0,"OBJ":"<the
  /// array's text>"}; without it {"<psProperty>":[...]} (the bare array when
  /// `psProperty` is empty). The dataset is left after its last record. A failure
  /// is logged ("CdsToJson <field>: <message>") and gives "".
  static std::string CdsToJson(plat::ClientDataSet& Cds,
                               const std::string& psProperty,
                               bool pbRetornoPadrao);

  /// The current record as a JSON object, typed as in CdsToJson.
  static std::string CdsToJsonObject(const plat::ClientDataSet& Cds);

  /// Appends one object per record of `pCds_Dados` (from the first) to the array
  /// `JsonArray`: pairs named by the field name in upper case; BCD and FMT-BCD
  /// fields as their text, the rest typed as in CdsToJson.
  static void cdsParaJArray(plat::ClientDataSet& pCds_Dados, jsondom::Json& JsonArray);

  /// {"RET":0,"<psProperty>":"<pPacote>"}: the packet as a string value.
  static std::string RetornaObjeto(const std::string& pPacote, const std::string& psProperty);

  /// The records of a dataset XML packet as JSON: CdsToJson of the packet's
  /// records without the answer envelope. Raises EDataPacketError for a packet
  /// that cannot be read.
  static std::string CdsXmlToJson(const std::string& psParametro, const std::string& psProperty);

  /// {"<psProperty>":[{...},...]} indented (2 blanks, CR LF), one object per
  /// record from the first with every field's text as a string.
  static std::string CdsXmlToJsonWRITER(plat::ClientDataSet& Cds, const std::string& psProperty);

  // --- JSON into datasets -------------------------------------------------------

  /// Loads JSON objects into records, reading the text token by token: after the
  /// key `psProperty` when the text holds it (that key is never a field); the start
  /// of every object after the first appends a record, the end of an object posts,
  /// the end of an array ends the load. A value goes into the field of its key
  /// (appending a record when none is being edited); with
  /// `pbPermiteInserirCampo` a key without a field adds one (UtilsDS::Campo_Insere;
  /// strings of size 255; a text like dd/mm/yyyy[ hh:nn[:ss]] as a date-time).
  /// Creates `Cds` when null; `pbLimpar` empties its records first. A value a field
  /// cannot take is logged ("JsonToCds <field> - <value>: <message>", secrets
  /// masked) and skipped. A text that is no JSON (or nests deeper than 512)
  /// raises jsondom::EJSONException; the dataset is then left browsable.
  static void JsonToCds(std::unique_ptr<plat::ClientDataSet>& Cds,
                        const std::string& psJson,
                        const std::string& psProperty,
                        bool pbPermiteInserirCampo,
                        bool pbLimpar);
  /// JsonToCds of each element of a JSON array (an empty text only empties the
  /// records); with `pbGerenciarInclusao` each element gets a record appended
  /// before and posted after. Ends on the first record. A text that is no array
  /// raises jsondom::EJSONException.
  static void JsonArrayToCds(std::unique_ptr<plat::ClientDataSet>& Cds,
                             const std::string& psJson,
                             const std::string& psProperty,
                             bool pbPermiteInserirCampo,
                             bool pbLimpar,
                             bool pbGerenciarInclusao);
  /// The XML packet of a dataset loaded by JsonToCds (fields added as needed).
  static std::string JsonToXml(const std::string& psJson, const std::string& psProperty);

  // --- Datasets and objects -------------------------------------------------------

  /// The current record onto the properties of the same names (any case): text
  /// fields as text (into a TDateTime property read with the process's format),
  /// integers, date-times, floats and Booleans as such, other kinds as text.
  /// Nothing for a null dataset. A field that does not fit raises, with
  /// `pObrigatorioTodos`, plat::Exception "Erro ao carregar XMLData. Não foi
  /// possivel carregar o objeto <class> Erro ao preencher atributo \"<field>\"."
  /// CR "Valor: <text>"; without it the field is skipped.
  static void CdsToObjeto(const plat::ClientDataSet* CdsTemp,
                          TGenericEntity& pOpjeto,
                          bool pObrigatorioTodos);
  /// CdsToObjeto of a dataset XML packet, every field required.
  static void CdsXmlToObjeto(TGenericEntity& pOpjeto, const std::string& psParametro);
  /// The object's properties into a record: a dataset without fields first gets
  /// one field per property (UPPER name; date-times, Booleans, integers, floats,
  /// strings of 250, or 5000 when the name holds "_JS_"); then, unless
  /// `pbSomenteEstrutura`, a record is appended (or the current one edited with
  /// `pbEditar`), filled and posted.
  static void ObjetoToCds(plat::ClientDataSet& CdsTemp,
                          const TGenericEntity& pOpjeto,
                          bool pbSomenteEstrutura,
                          bool pbEditar);

  // --- Objects and JSON -------------------------------------------------------

  /// The entity's ToJson text unchanged (its marshalled JSON when that fails);
  /// with `pbRetornoPadrao` wrapped as {"OBJ":<text>}.
  static std::string ObjetoToJson(const TGenericEntity& pOpjeto, bool pbRetornoPadrao);
  /// A JSON array of strings, each an object's ToString (marshalled JSON when that
  /// fails), wrapped as {"OBJ":[...]} with `pbRetornoPadrao`.
  static std::string ListaObjetoToJson(const std::vector<const TGenericEntity*>& pListaOpjeto,
                                       bool pbRetornoPadrao);
  template<typename List>
  static std::string ListaObjetoToJson(const List& pListaOpjeto, bool pbRetornoPadrao)
  {
    std::vector<const TGenericEntity*> objetos;
    for (const auto& o : pListaOpjeto) {
      objetos.push_back(&*o);
    }
    return ListaObjetoToJson(objetos, pbRetornoPadrao);
  }
  /// Fills the object from the JSON of `psProperty` in `psParametro` (getStringJson;
  /// a text that does not parse is tried again with its control characters
  /// escaped), pair by pair with the loader's value rules.
  static void JsonToObjeto(TGenericEntity& pOpjeto,
                           const std::string& psParametro,
                           const std::string& psProperty);
  /// The object of a text, or the object that is its pair `psProperty` when it
  /// has one. jsondom::EJSONException when the text (or that pair) is no object.
  static jsondom::Json JsonToJSONObject(const std::string& psParametro,
                                        const std::string& psProperty);
  /// One new object of `classe` per element of a JSON array (an empty list when
  /// the text is no array).
  static EntityList JsonListObjeto(const std::string& jsonString, const data::EntityClass& classe);
  /// One new object of `objRef`'s class per element of a JSON array, each filled
  /// through JsonToObjeto under "OBJ"; `objRef` itself is not changed.
  static EntityList JsonListObjetoDefinido(const std::string& jsonString,
                                           const TGenericEntity& objRef);
  /// Does nothing; always null.
  static std::unique_ptr<EntityList> JsonToListaObjeto(const std::string& jsonString,
                                                       const TGenericEntity* Item,
                                                       const data::EntityClass* classe);

  // --- Single values ----------------------------------------------------------

  /// getCampoJsonString on one element of a JSON array (-1: the first); "" for
  /// an empty text or a position past the end; a text that is no array raises
  /// jsondom::EJSONException.
  static std::string getCampoJsonArrayString(const std::string& psJson,
                                             const std::string& psCampo,
                                             int piIndice,
                                             const std::string& psProperty);
  /// The first value of key `psCampo` (exact case) anywhere in the text, read
  /// token by token and typed: integer, float (the number's own value), text
  /// (also for null), Boolean, a date-time for a text that is a whole ISO 8601
  /// date-time; "" when the key does not occur. A text that is no JSON before the
  /// key raises jsondom::EJSONException.
  static plat::Variant getCampoJson(const std::string& psJson, const std::string& psCampo);
  /// The text of the value at the dotted path `psCampo` (then `psSubCampo` below
  /// it); "" when not found. A text that is no JSON gives "" and is logged
  /// ("Falha TryGetCampoJson json: ...", secrets masked).
  static std::string TryGetCampoJson(const std::string& psJson,
                                     const std::string& psCampo,
                                     const std::string& psSubCampo = {});

  // --- Answer texts -----------------------------------------------------------

  /// Without `pbRetornoPadrao` the text; with it the text unchanged when it holds
  /// {"OBJ": or {"CAM": (also with escaped quotes), else {"OBJ":<text>}.
  static std::string JsonToJsonPadraoOBJ(const std::string& pJson, bool pbRetornoPadrao);
  /// Adds the pair `psParametro` to `objStocks` (a new object when null): a number
  /// for integer and float types (not BCD), the text otherwise; the object's JSON text.
  static std::string MontaConteudoJson(const std::string& psParametro,
                                       const plat::Variant& psConteudo,
                                       jsondom::Json* objStocks,
                                       plat::FieldType pTipo);
  /// An object of up to five string pairs, in order, leaving out pairs without a name.
  static std::string MontaConteudoJsonParametros(const std::string& psParametro1,
                                                 const std::string& psConteudo1,
                                                 const std::string& psParametro2 = {},
                                                 const std::string& psConteudo2 = {},
                                                 const std::string& psParametro3 = {},
                                                 const std::string& psConteudo3 = {},
                                                 const std::string& psParametro4 = {},
                                                 const std::string& psConteudo4 = {},
                                                 const std::string& psParametro5 = {},
                                                 const std::string& psConteudo5 = {});
  /// `psPadrao` for an empty message; with `psServidorDados` the object
  /// {"SERVIDOR_MENSAGEM":...,"SERVIDOR_DADOS":...}; otherwise the text
  /// {"SERVIDOR_MENSAGEM":"<psMensagem>"} with the message unescaped.
  static std::string MensagemRetorno(const std::string& psMensagem,
                                     const std::string& psPadrao,
                                     const std::string& psServidorDados);
  /// The same with "SERVIDOR_AVISO"; for an empty message `psServidorDados`, or
  /// `psPadrao` when that is empty too.
  static std::string AvisoRetorno(const std::string& psMensagem,
                                  const std::string& psPadrao,
                                  const std::string& psServidorDados);
  /// The verdict of an answer: for a blank one True without an entity, False
  /// with one (the entity cleared); the dataset verdict for an XML packet,
  /// otherwise by "SERVIDOR_MENSAGEM" ("TRUE" or "FALSE" in any case; any other
  /// text False, logged and, unless "CONTINGENCIA", shown) and "SERVIDOR_AVISO"
  /// (shown; True). With an entity,
  /// "SERVIDOR_DADOS" (or, without a message, the answer itself) is loaded into it.
  static bool RetornoOk(const std::string& psParametro, TGenericEntity* pObjeto);

  /// Escapes a text for use inside a JSON string: BS, TAB, LF, FF, CR, "/" and
  /// "\" as \b \t \n \f \r \/ \\; with `pbUnicode` every other character
  /// outside 32..126 as \uXXXX (upper-case hexadecimal). Double quotes stay, so a
  /// whole JSON text can go through it to repair raw control characters.
  static std::string EscapaJson(const std::string& psTexto, bool pbUnicode);
};

/// True when the text begins with "<?xml" (exactly, no blank before it).
bool IsXml(const std::string& pValor);

/// For a dataset XML packet, its records as JSON under `psPropriedade`
/// (UtilsXE::CdsXmlToJson); any other text unchanged.
std::string XmlParaJson(const std::string& pValor, const std::string& psPropriedade);
