#pragma once

// The dataset, JSON and table-parameter members of the generic data-access
// object: queries answered as datasets, XML packets and JSON, objects read from
// datasets, and INSERT/UPDATE/DELETE/SELECT for a table or look-up column the
// caller names. TGenericDAO<T> takes them from TGenericDAODataSet; they run on
// the data-access object's connection.

#include "data/EntityClass.h"
#include "data/Variant.h"
#include "data/ucUtilsSQL.h"
#include "data/ucUtilsXE.h"
#include "platform/ClientDataSet.h"
#include "platform/PgConnection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TGenericEntity;

namespace data {

struct SqlStatement;

/// The SELECT of Read (declared with the statement builders in ucGenericDao.h).
std::string SqlSelect(const EntityClass& cls, std::string_view lookupColumn, const Variant& value);

/// Runs `pQry` as written; the rows it affected.
std::int64_t ExecutarDireto(plat::PgConnection& conexao, const std::string& pQry);

/// A new dataset with the rows of `pQry` (run as written).
std::unique_ptr<plat::ClientDataSet> CriaCdsSql(plat::PgConnection& conexao, const std::string& pQry);

/// Fills `pCds` with the rows of `pQry` (run as written).
void CdsSql(plat::PgConnection& conexao, const std::string& pQry, plat::ClientDataSet& pCds);

/// Fills the mapped properties of `obj` from the current record of `pQry` (no
/// record: empty values). A FieldName "expr) as alias" is looked up by its
/// alias. Text fields give their trimmed text; Integer, Boolean, Float, BCD,
/// FMTBcd and date-time fields their value; a blob field its bytes in Base64
/// (MIME form) to a text property and its bytes to a byte property, nothing
/// when empty; other kinds their trimmed text; a null field the zero of the
/// property. A value that does not fit is tried again as the
/// field's trimmed text; a failure of that is raised.
void FillFromDataSet(const EntityClass& cls, TGenericEntity& obj, const plat::ClientDataSet& pQry);

/// "SELECT c1,c2 FROM <tabela>" with " WHERE <campo> = '<value>'" when there is
/// a look-up column (`psNomeCampo`, else the key column; a class reference is
/// translated), the table `psNomeTabela` or the class's, the whole translated
/// as class SQL naming the class. Raises EUnsafeStatement for a table or column
/// that is neither a plain identifier nor a class reference.
std::string SqlReadDados(const EntityClass& cls,
                         const Variant& pValue,
                         std::string_view psNomeTabela,
                         std::string_view psNomeCampo);

/// The first column of the current record of each GeneratedQry of the class
/// (translated as class SQL naming the class), run on `conexao`; "" without one.
std::string GetKeyGenerateValueDados(const EntityClass& cls, plat::PgConnection& conexao);

/// The INSERT of IncluirDados: the key from `gerarChave` when given, the table
/// `tabela` or the class's, the columns `lista` names left out, no Truncar, null
/// for 0 with `zeroAsNull`.
std::string SqlIncluirDados(const EntityClass& cls,
                            TGenericEntity& obj,
                            const std::function<std::string()>& gerarChave,
                            std::string_view tabela,
                            bool zeroAsNull,
                            std::string_view lista);

/// The UPDATE of AlterarDados: the table `tabela` or the class's, ReadOnly not
/// consulted, only the columns whose name or property name `listaAlterar` holds
/// (all when empty), null for 0 with `zeroAsNull`. EUnsafeStatement without a
/// key column.
SqlStatement SqlAlterarDados(const EntityClass& cls,
                             const TGenericEntity& obj,
                             std::string_view listaAlterar,
                             std::string_view tabela,
                             bool zeroAsNull);

/// Logs "SQL-UPDATE: " + the statement and then the statement translated as
/// class SQL (the runner's line), both with secret values masked, and runs the
/// translated statement on `conexao`.
void RunAlterarDados(const EntityClass& cls,
                     const TGenericEntity& obj,
                     std::string_view listaAlterar,
                     std::string_view tabela,
                     bool zeroAsNull,
                     plat::PgConnection& conexao);

/// The DELETE of ExcluirDados (table `tabela` or the class's). EUnsafeStatement
/// without a key column.
std::string SqlExcluirDados(const EntityClass& cls, const TGenericEntity& obj, std::string_view tabela);

/// A table or column named by a caller: a plain identifier, a class reference
/// ("TVenda", "TVenda.ven_ds_placa") or a schema-qualified name. Raises
/// EUnsafeStatement otherwise; "" passes.
void VerificaNomeSql(std::string_view nome);

} // namespace data

/// The dataset members of TGenericDAO<T> (`Dao` is TGenericDAO<T>, whose
/// connection they use).
template<typename Dao, typename T>
class TGenericDAODataSet
{
public:
  /// UtilsXE::getCampoJsonString of the same arguments.
  static std::string getCampoJsonString(const std::string& psJson,
                                        const std::string& psCampo,
                                        const std::string& psProperty)
  {
    return UtilsXE::getCampoJsonString(psJson, psCampo, psProperty);
  }

  /// The JSON of a new T (UtilsXE::ObjetoToJson without the envelope).
  static std::string StringJson() { return UtilsXE::ObjetoToJson(T(), false); }

  /// Runs `pQry` as written; the rows affected.
  std::int64_t ExecutarDireto(const std::string& pQry) { return data::ExecutarDireto(conexao(), pQry); }

  /// Fills `pCds` with the rows of `pQry` and gives it back; `ptcFuncao` names
  /// the purpose ("sqlConsultar", "sqlExecutar") and changes nothing.
  plat::ClientDataSet& CdsSql(const std::string& pQry,
                              plat::ClientDataSet& pCds,
                              const std::string& /*ptcFuncao*/)
  {
    data::CdsSql(conexao(), pQry, pCds);
    return pCds;
  }

  /// A new dataset with the rows of `pQry`.
  std::unique_ptr<plat::ClientDataSet> CriaCdsSql(const std::string& pQry)
  {
    return data::CriaCdsSql(conexao(), pQry);
  }

  /// The XML packet of the rows of Read's SELECT for `pValue`.
  std::string ReadCdsXml(const data::Variant& pValue)
  {
    return CriaCdsSql(data::SqlSelect(T::ClassInfo(), Dao::GetKeyField(), pValue))->XMLData();
  }

  /// `cds` filled with the rows of `pQry` (translated as class SQL, naming T when
  /// `pbConsiderarNomeObjeto`, unless `pbSqlDireto`); its XML packet.
  std::string ConsultarSql(plat::ClientDataSet& cds,
                           const std::string& pQry,
                           bool pbConsiderarNomeObjeto,
                           bool pbSqlDireto)
  {
    return CdsSql(traduz(pQry, pbConsiderarNomeObjeto, pbSqlDireto), cds, "sqlConsultar").XMLData();
  }

  /// The XML packet of the rows of `pQry` (always translated).
  std::string ConsultarSqlComExecute(const std::string& pQry, bool pbConsiderarNomeObjeto)
  {
    plat::ClientDataSet cds;
    return CdsSql(traduz(pQry, pbConsiderarNomeObjeto, false), cds, "sqlExecutar").XMLData();
  }

  /// The XML packet of the rows of `pQry` in a dataset of its own.
  std::string ConsultarSql(const std::string& pQry, bool pbConsiderarNomeObjeto, bool pbSqlDireto)
  {
    return CriaCdsSql(traduz(pQry, pbConsiderarNomeObjeto, pbSqlDireto))->XMLData();
  }

  /// The rows of `pQry` (always translated) as {"OBJ":[...]} (UtilsXE::CdsToJson).
  std::string ConsultarSqlJson(const std::string& pQry, bool pbConsiderarNomeObjeto)
  {
    auto cds = CriaCdsSql(traduz(pQry, pbConsiderarNomeObjeto, false));
    return UtilsXE::CdsToJson(*cds, "OBJ", false);
  }

  /// A new T filled from the current record of `pQry` (data::FillFromDataSet).
  static std::unique_ptr<T> desmontaObjCds(const plat::ClientDataSet& pQry)
  {
    auto obj = std::make_unique<T>();
    data::FillFromDataSet(T::ClassInfo(), *obj, pQry);
    return obj;
  }

  /// The object of table `psNomeTabela` (T's when empty) whose column
  /// `psNomeCampo` (T's key column when empty) equals `pValue`.
  std::unique_ptr<T> ReadDados(const data::Variant& pValue,
                               const std::string& psNomeTabela = {},
                               const std::string& psNomeCampo = {})
  {
    auto cds = CriaCdsSql(data::SqlReadDados(T::ClassInfo(), pValue, psNomeTabela, psNomeCampo));
    return desmontaObjCds(*cds);
  }

  /// The value of T's GeneratedQry as text, "" when T has none.
  std::string GetKeyGenerateValueDados()
  {
    return data::GetKeyGenerateValueDados(T::ClassInfo(), conexao());
  }

  /// Inserts `Obj` into `psNomeTabela` (T's table when empty), the key from
  /// GetKeyGenerateValueDados with `pbGerarChave`, leaving out the columns the
  /// list names; true when a row was inserted. Nothing is logged.
  virtual bool IncluirDados(T& Obj,
                            bool pbGerarChave,
                            const std::string& psNomeTabela = {},
                            bool pValorZeroComoNull = false,
                            const std::string& psListaCamposDesconsiderar = {})
  {
    data::VerificaNomeSql(psNomeTabela);
    std::function<std::string()> gerar;
    if (pbGerarChave) {
      gerar = [this] { return GetKeyGenerateValueDados(); };
    }
    return ExecutarDireto(data::SqlIncluirDados(T::ClassInfo(), Obj, gerar, psNomeTabela,
                                                pValorZeroComoNull, psListaCamposDesconsiderar)) > 0;
  }

  /// Updates `Obj` by its key in `psNomeTabela` (T's table when empty), only the
  /// listed columns when `psListaCamposAterar` is not empty, on `pConnection`
  /// ("SQL-UPDATE: " logged). Returns false in every case, as it always did;
  /// database errors are raised.
  virtual bool AlterarDados(const T& Obj,
                            const std::string& psListaCamposAterar,
                            const std::string& psNomeTabela,
                            bool pValorZeroComoNull,
                            plat::PgConnection& pConnection)
  {
    data::VerificaNomeSql(psNomeTabela);
    data::RunAlterarDados(T::ClassInfo(), Obj, psListaCamposAterar, psNomeTabela, pValorZeroComoNull,
                          pConnection);
    return false;
  }

  /// Deletes `Obj` by its key from `psNomeTabela` (T's table when empty); true
  /// when a row went. Nothing is logged.
  virtual bool ExcluirDados(const T& Obj, const std::string& psNomeTabela = {})
  {
    data::VerificaNomeSql(psNomeTabela);
    return ExecutarDireto(data::SqlExcluirDados(T::ClassInfo(), Obj, psNomeTabela)) > 0;
  }

protected:
  TGenericDAODataSet() = default;
  virtual ~TGenericDAODataSet() = default;

private:
  plat::PgConnection& conexao() { return static_cast<Dao&>(*this).conexao; }

  std::string traduz(const std::string& pQry, bool pbConsiderarNomeObjeto, bool pbSqlDireto) const
  {
    if (pbSqlDireto) {
      return pQry;
    }
    return UtilsSQL::ConverteClasseToSQL(pQry, pbConsiderarNomeObjeto ? T::ClassInfo().ClassName
                                                                      : std::string());
  }
};
