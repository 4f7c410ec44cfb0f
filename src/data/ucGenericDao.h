#pragma once

// The generic data-access object: INSERT, UPDATE, DELETE and SELECT built from
// an entity's mapping attributes, rows turned into entity objects, class SQL
// and plain SQL run on a connection that the caller owns.
//
// The statement builders are pure functions of (metadata, object) in namespace
// data, so they can be tested without a database; TGenericDAO<T> runs them.

#include "data/EntidadesDados.h"
#include "data/EntityClass.h"
#include "data/SqlTexto.h"
#include "data/ValueConversion.h"
#include "data/Variant.h"
#include "data/ucEntity.h"
#include "data/ucGenericDaoDataSet.h"
#include "data/ucUtilsSQL.h"
#include "foundation/ucGlobal.h"
#include "platform/Exception.h"
#include "platform/PgConnection.h"
#include "platform/PgResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace data {

/// A generated UPDATE or DELETE that would touch every row of its table
/// because the entity has no key column.
PLAT_DECLARE_EXCEPTION(EUnsafeStatement, PlatException);

/// A generated statement: the text that runs and the copy for the log, in
/// which the values of Secret properties read '***'.
struct SqlStatement
{
  std::string Sql;
  std::string Log;
};

/// Gives the next key: the first value of the entity's GeneratedQry, "" when
/// it has none.
using KeyGenerator = std::function<std::string()>;

/// Whether a failed conversion while reading a row is written to the log.
enum class ConversionLog
{
  Log,
  Silent,
};

/// Log lines of a row read, held back to be logged in row order.
using HeldLines = std::vector<std::string>;

/// Calls readRow(row, held) for each row of [0, rows), where readRow fills the
/// object of its row and adds its log lines to `held` when that is given. A
/// large read is cut into consecutive parts that run side by side on helper
/// threads (readRow must then be safe for distinct rows at once): filling tens
/// of thousands of objects takes longer than the server took to send their
/// rows. Its log lines are logged afterwards part by part, and the first
/// failure in row order is raised without the lines of the rows after it: the
/// log and the outcome of reading the rows one after another.
void ReadRows(int rows, const std::function<void(int row, HeldLines* held)>& readRow);

/// The hardware threads ReadRows counts on when it cuts a read into parts; 0,
/// the default, is the machine's own count. For a test that must take the
/// parallel path on a machine of any size. Gives the count it replaces.
unsigned SetReadRowsThreads(unsigned threads);

/// The SQL literal of one property value, followed by "," when `comma`:
/// null for a zero date and an empty text; " null" for an integer 0 when
/// `foreignKey` or `zeroAsNull`; dates 'dd/mm/yyyy hh:nn:ss', times
/// 'hh:nn:ss', dates 'yyyy-mm-dd'; texts quoted with inner quotes doubled;
/// Booleans true/false; floats cut to `decimals` (when above 0) and written in
/// the general format with "."; bytes as decode('<base64>', 'base64') .
/// Throws EInvalidSqlValue for NaN, infinities and texts holding NUL.
std::string GetValueSql(const PropertyInfo& prop,
                        const TGenericEntity& obj,
                        bool comma,
                        bool foreignKey,
                        bool zeroAsNull,
                        int decimals);

/// "INSERT INTO t ( c1,c2 ) VALUES ( v1,v2 ) ". Asks `gerarChave` for the key
/// first (always, when given) and writes the key it uses into `obj`. The key
/// is taken from the object instead when `listaDesconsiderar` (upper-cased)
/// equals the key column or contains it followed by "," or ";".
SqlStatement SqlInsert(const EntityClass& cls,
                       TGenericEntity& obj,
                       bool zeroAsNull,
                       std::string_view listaDesconsiderar,
                       const KeyGenerator& gerarChave);

/// "UPDATE t SET  c1 = v1,c2 = v2 WHERE k = v". ReadOnly columns are left out
/// of the SET list. Throws EUnsafeStatement when there is no key column.
SqlStatement SqlUpdate(const EntityClass& cls, const TGenericEntity& obj, bool zeroAsNull);

/// "DELETE  FROM t WHERE k = v". Throws EUnsafeStatement when there is no key
/// column.
SqlStatement SqlDelete(const EntityClass& cls, const TGenericEntity& obj);

/// "SELECT c1,c2 FROM t", with " WHERE col = '<value as text>'" when
/// `lookupColumn` is not empty (null gives '').
std::string SqlSelect(const EntityClass& cls, std::string_view lookupColumn, const Variant& value);

/// "SELECT t.c1 as p1, t.c2 as p2  FROM t" (see TGenericDAO::ListarFieldsTabela).
std::string ListarFieldsTabela(const EntityClass& cls,
                               bool pbSomenteCampos,
                               bool pbSemAliasDosCampos);

/// Runs the entity's GeneratedQry (logging "SQL-GETKEY: " + query in debug
/// mode) and gives its first value as text; "" without a GeneratedQry or row.
std::string GetKeyGenerateValue(const EntityClass& cls, plat::PgConnection& conexao);

/// The value of a field as the rows are read: null for NULL or a row past the
/// end; Booleans; integers (int2, int4, int8); floats (numeric, float4,
/// float8); text of text, varchar, char, name, json, jsonb and uuid columns
/// (trimmed when `trimText`); date-times of date, time and timestamp columns.
/// nullopt for the columns that are not read (bytea and other types).
std::optional<Variant> FieldValue(const plat::PgResult& result, int row, int column, bool trimText);

/// The mapped columns of an entity class resolved against the columns of one
/// result, once: reading many rows then costs no name look-up per row. The
/// result must outlive the reader.
class RowReader
{
public:
  RowReader(const EntityClass& cls, const plat::PgResult& result);

  /// Fills the mapped properties of `obj` from `row` (a row past the end gives
  /// empty values). A column the result lacks is skipped. A value that does
  /// not fit its property is logged ("<class> - ConversaoField: <col> Erro:
  /// <message>" through GravaLogErro, unless Silent) and given as its trimmed
  /// text instead; a failure of that is logged the same way and raised.
  /// When `held` is given, the log lines are added to it instead, for the
  /// caller to log later.
  void Fill(TGenericEntity& obj, int row, ConversionLog log, HeldLines* held = nullptr) const;

private:
  /// How a column's value reaches its property when the general conversion
  /// (a Variant, then ConvertForProperty) would only hand it on: a text into a
  /// text property, a number into a float or an integer property.
  enum class Direct
  {
    None,
    Text,
    Float,
    Integer,
  };
  struct Column
  {
    const PropertyInfo* prop;
    const std::string* name; ///< the FieldName, for the log
    int index;
    plat::PgType type;
    Direct direct;
  };
  static Direct directOf(const PropertyInfo& prop, plat::PgType type);
  /// Sets a value that is no NULL by its Direct path; false when that path does
  /// not apply to it, for the general conversion to take it (and fail alike).
  bool setDirect(const Column& c, TGenericEntity& obj, const char* text) const;

  const plat::PgResult& m_result;
  std::vector<Column> m_columns;
};

/// RowReader(cls, result).Fill(obj, row, log), for a single row.
void FillFromRow(const EntityClass& cls,
                 TGenericEntity& obj,
                 const plat::PgResult& result,
                 int row,
                 ConversionLog log);

} // namespace data

/// The data-access object of entity class T, on a connection that its caller
/// owns and that outlives it. Keeps no state but the connection and the
/// zero-as-null switch; every call reads T's metadata anew. One thread at a
/// time. The dataset, JSON and table-parameter members come from
/// TGenericDAODataSet (ucGenericDaoDataSet.h).
template<typename T>
class TGenericDAO : public TGenericDAODataSet<TGenericDAO<T>, T>
{
  static_assert(std::is_base_of_v<TGenericEntity, T>, "T must be an entity");

public:
  /// Stores the connection (not owned) and the zero-as-null switch.
  TGenericDAO(plat::PgConnection& pConexao, bool pValorZeroComoNull)
    : conexao(pConexao)
    , FValorZeradoComoNull(pValorZeroComoNull)
  {
    // Class-SQL names any entity of the data layer, not only T: the registry
    // must hold them all before the first statement, whoever the caller is.
    RegistrarEntidadesDados();
  }
  virtual ~TGenericDAO() = default;
  TGenericDAO(const TGenericDAO&) = delete;
  TGenericDAO& operator=(const TGenericDAO&) = delete;

  /// The connection every statement runs on.
  plat::PgConnection& conexao;

  /// When true, an integer 0 is written as null by incluir and alterar.
  bool ValorZeradoComoNull() const { return FValorZeradoComoNull; }
  void setValorZeradoComoNull(bool value) { FValorZeradoComoNull = value; }

  // --- Generated statements -------------------------------------------------

  /// The INSERT for `Obj`; obtains the key and writes it into `Obj`.
  std::string getSqlInsert(T& Obj,
                           bool pValorZeroComoNull,
                           std::string_view psListaCamposDesconsiderar)
  {
    return buildInsert(Obj, pValorZeroComoNull, psListaCamposDesconsiderar).Sql;
  }

  /// Builds the INSERT, logs "SQL-INSERT: " + statement, runs it; true when a
  /// row was inserted. Database errors are raised.
  virtual bool incluir(T& Obj,
                       bool pValorZeroComoNull = false,
                       std::string_view psListaCamposDesconsiderar = {})
  {
    const auto stmt = buildInsert(Obj, pValorZeroComoNull, psListaCamposDesconsiderar);
    GravaLog("SQL-INSERT: " + stmt.Log);
    return conexao.execCommand(stmt.Sql) > 0;
  }

  /// Builds the UPDATE by the key, logs "SQL-UPDATE: " + statement, runs it;
  /// true when a row changed.
  virtual bool alterar(T& Obj, bool pValorZeroComoNull = false)
  {
    const auto stmt =
      data::SqlUpdate(T::ClassInfo(), Obj, pValorZeroComoNull || FValorZeradoComoNull);
    GravaLog("SQL-UPDATE: " + stmt.Log);
    return conexao.execCommand(stmt.Sql) > 0;
  }

  /// Builds the DELETE by the key, logs "SQL-DELETE: " + statement, runs it;
  /// true when a row went.
  virtual bool excluir(T& Obj)
  {
    const auto stmt = data::SqlDelete(T::ClassInfo(), Obj);
    GravaLog("SQL-DELETE: " + stmt.Log);
    return conexao.execCommand(stmt.Sql) > 0;
  }

  /// The next key from T's GeneratedQry, "" when T has none.
  std::string GetKeyGenerateValue() { return data::GetKeyGenerateValue(T::ClassInfo(), conexao); }

  // --- Reading objects ------------------------------------------------------

  /// The object whose key column equals `pValue` (the value is compared as
  /// quoted text). Without a key column: the first row of the table. Never
  /// null: no row gives an object with empty mapped values.
  virtual std::unique_ptr<T> Read(const data::Variant& pValue)
  {
    return readBy(GetKeyField(), pValue);
  }

  /// The object whose reference column (the key column when T has no
  /// ReferenceField) equals `pValue`.
  std::unique_ptr<T> ReadReference(const data::Variant& pValue)
  {
    const std::string ref = GetReferenceField();
    return readBy(ref.empty() ? GetKeyField() : ref, pValue);
  }

  /// The object of the first row of `pQry` (class SQL translated first when
  /// `pConverteClasse`).
  std::unique_ptr<T> ReadObject(const std::string& pQry, bool pConverteClasse)
  {
    const plat::PgResult r =
      executaNativa(pConverteClasse ? UtilsSQL::ConverteClasseToSQL(pQry) : pQry);
    return desmontaObj(r, 0);
  }

  /// One object per row of `pConsulta`, in row order (class SQL translated
  /// first when `ConverteClasse`); the list owns them.
  std::vector<std::unique_ptr<T>> readList(const std::string& pConsulta, bool ConverteClasse)
  {
    const plat::PgResult r =
      executaNativa(ConverteClasse ? UtilsSQL::ConverteClasseToSQL(pConsulta) : pConsulta);
    std::vector<std::unique_ptr<T>> list(static_cast<std::size_t>(r.rowCount()));
    const data::RowReader reader(T::ClassInfo(), r);
    data::ReadRows(r.rowCount(), [&](int row, data::HeldLines* held) {
      auto obj = CreateInstance();
      reader.Fill(*obj, row, data::ConversionLog::Log, held);
      list[static_cast<std::size_t>(row)] = std::move(obj);
    });
    return list;
  }

  /// A new object filled from `row` of `pQry` (see data::FillFromRow).
  static std::unique_ptr<T> desmontaObj(const plat::PgResult& pQry, int row = 0)
  {
    auto obj = CreateInstance();
    data::FillFromRow(T::ClassInfo(), *obj, pQry, row, data::ConversionLog::Log);
    return obj;
  }

  /// Runs `pSql` (class SQL, not logged) and fills the existing `vObj` from
  /// its first row; conversion failures are not logged.
  void atualizaObj(const std::string& pSql, T& vObj)
  {
    const plat::PgResult r = executaSql(pSql, false);
    data::FillFromRow(T::ClassInfo(), vObj, r, 0, data::ConversionLog::Silent);
  }

  /// A new T with every field zero, empty or false.
  static std::unique_ptr<T> CreateInstance() { return std::make_unique<T>(); }

  // --- Running SQL ------------------------------------------------------------

  /// Translates class SQL, logs the translated text when `pLog`, runs it and
  /// returns the rows.
  plat::PgResult executaSql(const std::string& pQry, bool pLog)
  {
    const std::string sql = UtilsSQL::ConverteClasseToSQL(pQry);
    if (pLog) {
      GravaLog(sql);
    }
    return executaNativa(sql);
  }

  /// Runs `pQry` unchanged, logging nothing.
  plat::PgResult executaNativa(const std::string& pQry) { return conexao.exec(pQry); }

  /// Runs `pQry` unchanged but for its named parameters (":PLACA"), which run
  /// as $1, $2... bound to `valores`; logs nothing. Returns the rows (or the
  /// count of rows a command affected).
  plat::PgResult executaComParametros(const std::string& pQry,
                                      const data::ValoresParametros& valores)
  {
    const data::SqlParametrizado sql = data::ParametrosNomeados(pQry);
    return conexao.exec(sql.Sql, data::ValoresNaOrdem(sql, valores));
  }

  /// The first column of the first row of class SQL `pQry`; null without a row.
  data::Variant getConteudoCampo(const std::string& pQry)
  {
    const plat::PgResult r = executaSql(pQry, false);
    if (r.rowCount() == 0 || r.columnCount() == 0) {
      return {};
    }
    return data::FieldValue(r, 0, 0, false).value_or(data::Variant(r.asText(0, 0)));
  }

  /// The first column of the first row of `psSql` (run unchanged) as text.
  std::string GetFieldSql(const std::string& psSql)
  {
    const plat::PgResult r = executaNativa(psSql);
    return r.rowCount() > 0 && r.columnCount() > 0 ? r.asText(0, 0) : std::string();
  }

  /// Translates class SQL, logs "SQL-UPDATE-INSERT: " + text and executes it.
  void executaUpdateInsert(const std::string& pQry)
  {
    const std::string sql = UtilsSQL::ConverteClasseToSQL(pQry);
    GravaLog("SQL-UPDATE-INSERT: " + sql);
    conexao.execCommand(sql);
  }

  /// Translates class SQL and executes it; true when rows were affected.
  bool executaInsertUpdate(const std::string& pQry)
  {
    return executaInsertUpdateSqlNativo(UtilsSQL::ConverteClasseToSQL(pQry));
  }

  /// Executes `pQry` unchanged, logging nothing; true when rows were affected.
  bool executaInsertUpdateSqlNativo(const std::string& pQry)
  {
    return conexao.execCommand(pQry) > 0;
  }

  /// Runs `pQry` (translated by the object-name translator unless
  /// `pbSqlDireto`, naming T when `pbConsiderarNomeObjeto`) into `qry`.
  /// Returns false in every case.
  bool ConsultarSqlFdQuery(plat::PgResult& qry,
                           const std::string& pQry,
                           bool pbConsiderarNomeObjeto,
                           bool pbSqlDireto)
  {
    qry = ConsultarSqlFdQuery(pQry, pbConsiderarNomeObjeto, pbSqlDireto);
    return false;
  }

  /// The same, returning the rows.
  plat::PgResult ConsultarSqlFdQuery(const std::string& pQry,
                                     bool pbConsiderarNomeObjeto,
                                     bool pbSqlDireto)
  {
    const std::string sql = pbSqlDireto
                              ? pQry
                              : UtilsSQL::ConverteClasseToSQL(
                                  pQry, pbConsiderarNomeObjeto ? GetNomeObjeto() : std::string());
    return executaNativa(sql);
  }

  // --- Transactions on the connection ----------------------------------------

  /// Begins a transaction; errors are raised. True.
  bool IniciaTransacao()
  {
    conexao.begin();
    return true;
  }
  /// Commits; raises when the transaction does not commit. True.
  bool ConfirmaTransacao()
  {
    conexao.commit();
    return true;
  }
  /// Rolls back. True.
  bool CancelaTransacao()
  {
    conexao.rollback();
    return true;
  }

  // --- Metadata -------------------------------------------------------------

  /// "SELECT t.c1 as p1, t.c2 as p2  FROM t": the mapped columns qualified by
  /// the table, aliased by the property name unless `pbSemAliasDosCampos`,
  /// without "SELECT " and " FROM t" when `pbSomenteCampos`.
  std::string ListarFieldsTabela(bool pbSomenteCampos, bool pbSemAliasDosCampos) const
  {
    return data::ListarFieldsTabela(T::ClassInfo(), pbSomenteCampos, pbSemAliasDosCampos);
  }

  /// The Name of the first FieldName placed on T itself; "" for every entity
  /// that places FieldName on properties only. `psAtributo` is not consulted.
  static std::string GetNameFieldAtributo(std::string_view /*psAtributo*/)
  {
    return T::ClassInfo().firstName(data::AttributeKind::FieldName);
  }

  /// T's class name ("TEmpresa").
  static std::string GetNomeObjeto() { return T::ClassInfo().ClassName; }
  /// The table, "" when T has none.
  static std::string GetTableName()
  {
    return T::ClassInfo().firstName(data::AttributeKind::TableName);
  }
  /// The first key column, "" when T has none.
  static std::string GetKeyField()
  {
    return T::ClassInfo().firstName(data::AttributeKind::KeyField);
  }
  /// The reference column, "" when T has none.
  static std::string GetReferenceField()
  {
    return T::ClassInfo().firstName(data::AttributeKind::ReferenceField);
  }
  /// True when any KeyField of T names `column`.
  static bool IsKeyField(std::string_view column)
  {
    for (const auto& a : T::ClassInfo().Attributes) {
      if (a.Kind == data::AttributeKind::KeyField && a.Name == column) {
        return true;
      }
    }
    return false;
  }

private:
  data::SqlStatement buildInsert(T& Obj, bool pValorZeroComoNull, std::string_view lista)
  {
    return data::SqlInsert(
      T::ClassInfo(), Obj, pValorZeroComoNull || FValorZeradoComoNull, lista, [this] {
        return GetKeyGenerateValue();
      });
  }

  std::unique_ptr<T> readBy(const std::string& column, const data::Variant& value)
  {
    const plat::PgResult r = executaNativa(data::SqlSelect(T::ClassInfo(), column, value));
    return desmontaObj(r, 0);
  }

  bool FValorZeradoComoNull;
};
