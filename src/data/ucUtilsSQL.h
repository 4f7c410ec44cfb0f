#pragma once

// The class-SQL translator: SQL in which an entity class name stands for its
// table ("TVenda"), a class name, a full stop and a property name for a column
// ("TVenda.ven_ds_placa") and "TVenda.*" for all columns, rewritten into plain
// SQL from the mapping attributes of the registered entity classes.
//
// The text is cut into tokens, each up to and including the next blank, after
// one blank is appended. A token whose trimmed text begins with "T" is a class
// reference when the registry knows "uc" + name without "T" + "." + name;
// other tokens pass unchanged. Tokens that begin inside a single-quoted literal
// or a double-quoted identifier are never translated and steer nothing, so
// stored text such as 'a TMovipagPista b' is found as written.

#include "data/EntityClass.h"
#include "data/ucEntity.h"

#include <memory>
#include <string>
#include <string_view>

class UtilsSQL
{
public:
  UtilsSQL() = delete;

  /// Translates a whole statement. Column names stand without their table in
  /// the SET list of an UPDATE: between the upper-case keywords SET and WHERE
  /// of a statement that has shown UPDATE.
  static std::string ConverteClasseToSQL(const std::string& pSqlClasse);

  /// Translates only references whose token contains `psNomeObjeto` (all when
  /// it is empty); a statement that does not mention `psNomeObjeto` comes
  /// back unchanged. Columns stand without their table throughout a statement
  /// that has no "FROM".
  static std::string ConverteClasseToSQL(const std::string& pSqlClasse,
                                         const std::string& psNomeObjeto);

  /// Translates one name ("TVenda", "TVenda.ven_ds_placa", "TVenda.*", each
  /// with an optional comma behind it). Without a known class the trimmed name
  /// comes back.
  static std::string BuscaCampoBD(const std::string& pCampoClasse, bool vUpdate);

  /// A new object of the class registered under a qualified name
  /// ("ucVenda.TVenda"), made by its plain constructor; nullptr when there is
  /// none. Never throws.
  static std::unique_ptr<TGenericEntity> Instanciar(std::string_view pNomeObjeto) noexcept;
  /// The same for a class reference, looked up by its qualified name.
  static std::unique_ptr<TGenericEntity> Instanciar(const data::EntityClass* pClasse) noexcept;
};
