#pragma once

// The entity base class and the X-macro that declares an entity.
//
// An entity lists its properties once, in declaration order, in a macro that
// takes two macro names: P for a property whose setter only stores the value,
// PS for one whose setter the entity writes itself. Each entry is
//   P(declared type, property name, attributes...)
// with a declared type of data::entity_type (Integer, Int64, String, Double,
// Extended, Real, Currency, Boolean, TDate, TTime, TDateTime, Bytes) and the
// mapping attributes of ucAtribEntity.h in their order. ENTITY_DECLARE then
// generates, for each property, the field F<name>, the getter <name>() and the
// setter set_<name>(value), and the metadata that the generic code walks:
//
//   #define TMOVIPAGPISTA_PROPERTIES(P, PS)
//     P(Integer, mvx_cd_movipag_pista, FieldName("mvx_cd_movipag_pista"))
//     P(String, mvx_ds_referencia, FieldName("mvx_ds_referencia"))
//     P(TDateTime, mvx_ts_evento, FieldName("mvx_ts_evento"))
//     P(Boolean, mvx_bl_processada, FieldName("mvx_bl_processada"))
//
// (each line of the macro ending in a backslash), then
//
//   class TMovipagPista : public TGenericEntity
//   {
//     ENTITY_DECLARE(TMovipagPista, TMOVIPAGPISTA_PROPERTIES,
//                    TableName("MOVIPAG_PISTA"), KeyField("mvx_cd_movipag_pista"),
//                    GeneratedQry("select nextval('movipag_pista_mvx_cd_movipag_pista_seq' )"))
//   };
//
// A PS entry declares `void set_<name>(const <storage>&)`, which the entity
// defines in its .cpp file. The class must be registered once at start-up
// (data::EntityRegistry::Register(TMovipagPista::ClassInfo())) for the
// class-SQL translator and Instanciar to find it.
//
// A list may take a third macro name, PC, for a read-only property whose value
// the entity computes: PC(declared type, name) declares `<storage> <name>()
// const`, which the entity defines, and no field or setter; its setter in the
// metadata throws. Such a list is declared with ENTITY_DECLARE_COMPUTED.

#include "data/EntityClass.h"
#include "data/EntityForm.h"
#include "foundation/ObjetoJson.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class ClientDataSet;
}

/// Base of every entity of the station database. It holds no data of its own;
/// everything it does walks the properties of the entity's metadata.
class TGenericEntity : public TObjetoJson
{
public:
  TGenericEntity() = default;
  ~TGenericEntity() override = default;

  // --- Loading from packets (ucEntityPacote.cpp) ------------------------------

  /// A new T made by its plain constructor and, unless `pJson` is empty, loaded
  /// from it: loadXMLData for a dataset XML packet (a text beginning "<?xml"),
  /// loadJSONString for anything else.
  template<typename T>
  static std::unique_ptr<T> create(const std::string& pJson)
  {
    auto obj = std::make_unique<T>();
    static_cast<TGenericEntity&>(*obj).loadPacote(pJson);
    return obj;
  }
  /// The same for a class given by its metadata.
  static std::unique_ptr<TGenericEntity> create(const data::EntityClass& classe,
                                                const std::string& pJson);
  /// The same for a registered class given by its name ("TFipe"); raises
  /// plat::Exception when no such class is registered.
  static std::unique_ptr<TGenericEntity> create(std::string_view nomeClasse,
                                                const std::string& pJson);

  /// Fills the properties from a JSON packet of the maker's form: "OBJ" (an
  /// object, or an array of at most one), else "CAM" with "DAD" (names and one
  /// row of values), else the text itself as the object. Raises plat::Exception
  /// "O pacote JSON é inválido.  Classe: <class>" for a text that is no JSON (and a
  /// "CAM" without a usable "DAD"), plat::EInvalidCast for JSON that is no object,
  /// "Esse pacote Json precisa ser desmontado em uma lista de <class>" for an "OBJ"
  /// array of several, and the fill message of data::EntityFillErrorMessage for a
  /// value a property cannot take (the properties filled before keep their
  /// values). See data::FillPropertyFromJson for the value rules.
  virtual void loadJSONString(const std::string& pjson);
  /// Fills the properties from a dataset XML packet (the current record; every
  /// field must fit, see UtilsXE::CdsToObjeto); any other text does nothing.
  void loadXMLData(const std::string& psParametro);
  /// UtilsXE::ObjetoToJson of this object.
  std::string StringJson(bool pbRetornoPadrao) const;
  /// Appends this object's values to `pCds` as a new record (UtilsXE::ObjetoToCds,
  /// which defines the fields of a dataset without any). Gives "".
  std::string EstruturaCdsXml(plat::ClientDataSet& pCds) const;

  /// The object by its metadata (data::MarshalEntity).
  jsondom::Json MarshalJson() const override;

  /// The metadata of the object's class.
  virtual const data::EntityClass& classInfo() const = 0;

  /// "TEmpresa".
  const std::string& ClassName() const { return classInfo().ClassName; }

  /// One pair per property, named by the property in upper case: date-times as
  /// "dd/mm/yyyy hh:nn:ss", times as "hh:nn:ss", dates as "dd/mm/yyyy" (left out
  /// at the zero date), Booleans as true/false, integers left out when 0 or
  /// negative, texts left out when empty, floats always. Throws
  /// plat::Exception "Type not Supported" for a byte-array property.
  nlohmann::ordered_json AsJsonObject() const;
  /// The compact JSON text of AsJsonObject().
  std::string ToString() const;
  /// The same text.
  std::string ToJson() const;

  /// getValueDaTela() for every property.
  void CarregarConteudoDaTela(const data::EntityForm& pForm);
  /// Fills one property from its control: the first of "cmp_", "edt_", "fra_",
  /// "edt" + the property name in upper case that the window has. Without a
  /// control the property stays. Throws plat::Exception "Tipo não suportado" for
  /// a property kind the loader cannot fill.
  void getValueDaTela(const data::PropertyInfo& pProp, const data::EntityForm& pForm);

  /// Sets every property to the zero of its type through its setter.
  void Clear();

  /// The value as text of the first property that carries ReferenceField,
  /// else of the first that carries KeyField, else "". Class attributes do
  /// not count.
  std::string GetValueReferenceFieldTable() const;

protected:
  TGenericEntity(const TGenericEntity&) = default;
  TGenericEntity& operator=(const TGenericEntity&) = default;

  /// What create does after constructing: the XML packet or the JSON packet
  /// (nothing for an empty text). An entity whose create does more calls it.
  void loadPacote(const std::string& pJson);
};

// ---------------------------------------------------------------------------
// Generation. The entry macros receive (declared type, name, attributes...).

#define ENTITY_TYPE_(type) ::data::entity_type::type
#define ENTITY_STORAGE_(type) ::data::entity_type::type::storage

#define ENTITY_FIELD_(type, name, ...) ENTITY_STORAGE_(type) F##name{};

#define ENTITY_PLAIN_ACCESSORS_(type, name, ...)                                                   \
  const ENTITY_STORAGE_(type) & name() const                                                       \
  {                                                                                                \
    return F##name;                                                                                \
  }                                                                                                \
  void set_##name(const ENTITY_STORAGE_(type) & v_)                                                \
  {                                                                                                \
    F##name = ENTITY_TYPE_(type)::normalize(v_);                                                   \
  }

#define ENTITY_OWN_ACCESSORS_(type, name, ...)                                                     \
  const ENTITY_STORAGE_(type) & name() const                                                       \
  {                                                                                                \
    return F##name;                                                                                \
  }                                                                                                \
  void set_##name(const ENTITY_STORAGE_(type) & v_);

#define ENTITY_PROPERTY_INFO_(type, name, ...)                                                     \
  ::data::PropertyInfo{ #name,                                                                     \
                        ENTITY_TYPE_(type)::typeName,                                              \
                        ENTITY_TYPE_(type)::kind,                                                  \
                        std::vector<::data::TAttribute>{ __VA_ARGS__ },                            \
                        [](const ::TGenericEntity& e) -> ::data::PropertyValue {                   \
                          return static_cast<const ThisEntity_&>(e).F##name;                       \
                        },                                                                         \
                        [](::TGenericEntity& e, const ::data::PropertyValue& v) {                  \
                          static_cast<ThisEntity_&>(e).set_##name(                                 \
                            std::get<ENTITY_STORAGE_(type)>(v));                                   \
                        },                                                                         \
                        true },

#define ENTITY_NO_MEMBER_(type, name)
#define ENTITY_COMPUTED_GETTER_(type, name) ENTITY_STORAGE_(type) name() const;
#define ENTITY_COMPUTED_INFO_(type, name)                                                          \
  ::data::PropertyInfo{ #name,                                                                     \
                        ENTITY_TYPE_(type)::typeName,                                              \
                        ENTITY_TYPE_(type)::kind,                                                  \
                        std::vector<::data::TAttribute>{},                                         \
                        [](const ::TGenericEntity& e) -> ::data::PropertyValue {                   \
                          return static_cast<const ThisEntity_&>(e).name();                        \
                        },                                                                         \
                        [](::TGenericEntity&, const ::data::PropertyValue&) {                      \
                          ::data::propriedadeSomenteLeitura(#name);                                \
                        },                                                                         \
                        false },

// Applies a property list to the entry macros: lists of two (P, PS) or three
// (P, PS, PC) macro names.
#define ENTITY_APPLY2_(LIST, P, PS, PC) LIST(P, PS)
#define ENTITY_APPLY3_(LIST, P, PS, PC) LIST(P, PS, PC)

/// Declares an entity's members and metadata inside its class body; see the
/// top of this file. `...` are the class attributes in declaration order.
#define ENTITY_DECLARE(Class, LIST, ...)                                                           \
  ENTITY_DECLARE_IMPL_(Class, ENTITY_APPLY2_, LIST, __VA_ARGS__)

/// The same for a property list of three macro names (P, PS, PC).
#define ENTITY_DECLARE_COMPUTED(Class, LIST, ...)                                                  \
  ENTITY_DECLARE_IMPL_(Class, ENTITY_APPLY3_, LIST, __VA_ARGS__)

#define ENTITY_DECLARE_IMPL_(Class, APPLY, LIST, ...)                                              \
private:                                                                                           \
  using ThisEntity_ = Class;                                                                       \
  APPLY(LIST, ENTITY_FIELD_, ENTITY_FIELD_, ENTITY_NO_MEMBER_)                                     \
public:                                                                                            \
  static const ::data::EntityClass& ClassInfo()                                                    \
  {                                                                                                \
    static const ::data::EntityClass info{                                                         \
      #Class,                                                                                      \
      ::data::unitNameOf(#Class),                                                                  \
      std::vector<::data::TAttribute>{ __VA_ARGS__ },                                              \
      std::vector<::data::PropertyInfo>{                                                           \
        APPLY(LIST, ENTITY_PROPERTY_INFO_, ENTITY_PROPERTY_INFO_, ENTITY_COMPUTED_INFO_) },        \
      []() -> std::unique_ptr<::TGenericEntity> { return std::make_unique<Class>(); }              \
    };                                                                                             \
    return info;                                                                                   \
  }                                                                                                \
  const ::data::EntityClass& classInfo() const override                                            \
  {                                                                                                \
    return ClassInfo();                                                                            \
  }                                                                                                \
  APPLY(LIST, ENTITY_PLAIN_ACCESSORS_, ENTITY_OWN_ACCESSORS_, ENTITY_COMPUTED_GETTER_)
