/*
 * Builds INSERT, UPDATE, DELETE and SELECT texts from the property and attribute lists of an
 * entity class, and fills entities from result rows. The public statement functions choose a set
 * of rules and share one builder per command, which asks GetValueSql for each literal. INSERT,
 * UPDATE and DELETE are built twice in step, once to run and once for the log with secret values
 * masked. For reading, RowReader matches columns to properties once and then fills an object per
 * row, while ReadRows may spread the rows over threads. The assumed thread count is the one piece
 * of state shared between calls.
 */
#include "data/ucGenericDao.h"

#include "data/ValueConversion.h"
#include "foundation/ucGlobal.h"
#include "platform/Base64.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>

namespace data {

namespace {

const char* const kMascara = "'***'";

bool isNullLiteral(std::string_view literal)
{
  // GetValueSql writes null both with and without a leading space, so both spellings are tested. A
  // text value that happens to be "null" is not mistaken for it, because its literal starts with a
  // quote.
  return literal.substr(0, 4) == "null" || literal.substr(0, 5) == " null";
}

// The literal as the log shows it: the value of a secret property masked.
std::string logLiteral(const PropertyInfo& prop, const std::string& literal, bool comma)
{
  if (!prop.has(AttributeKind::Secret) || isNullLiteral(literal)) {
    return literal;
  }
  // The comma is put back because the log text is trimmed by the same dropLast calls as the real
  // one.
  return std::string(kMascara) + (comma ? "," : "");
}

// A class may carry several KeyField attributes, and each one counts. The column name must match
// in case as well.
bool isKeyField(const EntityClass& cls, std::string_view column)
{
  for (const auto& a : cls.Attributes) {
    if (a.Kind == AttributeKind::KeyField && a.Name == column) {
      return true;
    }
  }
  return false;
}

// The key written into the property it belongs to.
void escreveChave(const PropertyInfo& prop, TGenericEntity& obj, const std::string& chave)
{
  // The key arrives as text and is converted to the kind of its property; kinds other than
  // integers and text cannot hold a key.
  switch (prop.Kind) {
    case TypeKind::Integer:
      prop.Set(obj, StrToInt(chave));
      return;
    case TypeKind::Int64:
      prop.Set(obj, StrToInt64(chave));
      return;
    case TypeKind::Text:
      prop.Set(obj, chave);
      return;
    default:
      throw plat::Exception("Type not Supported");
  }
}

struct WhereText
{
  std::string sql;
  std::string log;
};

// Joins a condition for each key column whose property is not empty: keys emp 1 and cod 7 give
// "WHERE emp = 1 AND cod = 7". When no key has a value the result is empty, and the callers must
// refuse to go on.
WhereText whereText(const EntityClass& cls, const TGenericEntity& obj)
{
  WhereText where;
  for (const PropertyInfo& prop : cls.Properties) {
    for (const TAttribute& a : prop.Attributes) {
      if (a.Kind != AttributeKind::FieldName || prop.isEmptyValue(obj) ||
          !isKeyField(cls, a.Name)) {
        continue;
      }
      // Zero is kept as 0 here: a condition "= null" would match no row.
      const std::string lit = GetValueSql(prop, obj, false, false, false, 0);
      const std::string head = where.sql.empty() ? "WHERE " : " AND ";
      where.sql += head + a.Name + " = " + lit;
      where.log += head + a.Name + " = " + logLiteral(prop, lit, false);
    }
  }
  return where;
}

[[noreturn]] void semWhere(const char* comando, const EntityClass& cls)
{
  throw EUnsafeStatement(std::string(comando) + " sem WHERE recusado: " + cls.ClassName +
                         " não tem coluna chave (tabela " +
                         cls.firstName(AttributeKind::TableName) + ")");
}

void dropLast(std::string& text)
{
  // Whatever character stands last is removed, so a list passed here must end in its comma; an
  // empty one is left alone.
  if (!text.empty()) {
    text.pop_back();
  }
}

} // namespace

std::string GetValueSql(const PropertyInfo& prop,
                        const TGenericEntity& obj,
                        bool comma,
                        bool foreignKey,
                        bool zeroAsNull,
                        int decimals)
{
  const std::string sep = comma ? "," : "";
  const PropertyValue value = prop.Get(obj);

  // Dates and times are settled by declared type before the switch on Kind, since they are held as
  // a count of days but must leave as quoted text.
  switch (prop.declared()) {
    case DeclaredType::TDateTime:
    case DeclaredType::TTime:
    case DeclaredType::TDate: {
      const double days = dateTimeDays(value);
      // Zero days stands for no value and becomes null.
      if (days == 0.0) {
        return "null" + sep;
      }
      // Infinity and NaN have no date text, so they stop the statement with the property's name in
      // the message.
      if (!std::isfinite(days)) {
        throw EInvalidSqlValue("Data inválida para o banco em " + std::string(prop.Name));
      }
      if (prop.declared() == DeclaredType::TDateTime) {
        return "'" + FormatDiaMesAnoHora(days) + "'" + sep;
      }
      if (prop.declared() == DeclaredType::TTime) {
        return "'" + FormatHora(days) + "'" + sep;
      }
      return "'" + plat::formatDateTime("yyyy-mm-dd", days) + "'" + sep;
    }
    default:
      break;
  }

  switch (prop.Kind) {
    case TypeKind::Integer:
    case TypeKind::Int64: {
      const std::int64_t v = prop.Kind == TypeKind::Integer ? std::get<std::int32_t>(value)
                                                            : std::get<std::int64_t>(value);
      // Zero means "no reference" in a foreign key. In other integers it is written as 0 unless
      // the caller asked for null.
      if (v == 0 && (foreignKey || zeroAsNull)) {
        return " null" + sep;
      }
      return std::to_string(v) + sep;
    }
    case TypeKind::Text: {
      const auto& v = std::get<std::string>(value);
      // An empty text is stored as null, not as ''.
      if (v.empty()) {
        return "null" + sep;
      }
      return QuotedSql(v) + sep;
    }
    case TypeKind::Enumeration:
      // The property has to hold a bool; std::get throws for a value of another type.
      return std::string(std::get<bool>(value) ? "true" : "false") + sep;
    case TypeKind::Float: {
      double v = std::get<double>(value);
      if (!std::isfinite(v)) {
        throw EInvalidSqlValue("Valor numérico inválido para o banco em " + std::string(prop.Name) +
                               ": " + FloatToStrGeneral(v));
      }
      // A count of 0 decimals means no cutting, not cutting to a whole number.
      if (decimals > 0) {
        v = TruncaValor(decimals, true, v);
      }
      // The general format always with ".": SQL numbers never take the
      // process's decimal separator.
      return FloatToStrGeneral(v, '.') + sep;
    }
    case TypeKind::Bytes: {
      // Base64 keeps the bytes free of quotes and backslashes, and the database's decode turns
      // them back into binary.
      return "decode('" + plat::encodeBase64(std::get<TBytes>(value)) + "', 'base64') " + sep;
    }
    // An object reference has no SQL literal, so it falls out of the switch to the exception
    // below.
    case TypeKind::Object:
      break;
  }
  throw plat::Exception("Type not Supported");
}

namespace {

/// The upper-cased list names the column: it is the column, or holds it followed
/// by "," or ";".
bool listaNomeia(std::string_view lista, std::string_view coluna)
{
  if (lista.empty()) {
    return false;
  }
  const std::string l = UpperAscii(lista);
  const std::string c = UpperAscii(coluna);
  // In a list of several columns the last one needs its separator too: "A;B;" names both A and B.
  // A list of one column may do without.
  return l == c || l.find(c + ",") != std::string::npos || l.find(c + ";") != std::string::npos;
}

/// What tells the generated statements of the entity operations and of the
/// table-parameter family apart.
struct Regras
{
  // The defaults of the following fields are those of SqlInsert and SqlUpdate; SqlIncluirDados and
  // SqlAlterarDados switch the ones that differ.
  std::string tabela;
  bool zeroAsNull = false;
  /// Truncar attributes cut floats (INSERT).
  bool truncar = true;
  /// ReadOnly attributes keep their columns out of the SET list (UPDATE).
  bool readOnly = true;
  /// INSERT: the columns the list names leave the statement (otherwise the list
  /// only says that the key comes from the object).
  bool listaExclui = false;
  // This view and the next borrow the caller's text, which has to stay alive until the statement
  // is built.
  std::string_view lista;
  /// UPDATE: only the columns whose name or property name the upper-cased list
  /// holds are set (all when empty).
  std::string_view listaAlterar;
};

// Collects columns and values side by side, so each column added must get exactly one value in the
// same pass. The object is not const because a generated key is written into it.
SqlStatement insertStatement(const EntityClass& cls,
                             TGenericEntity& obj,
                             const Regras& regras,
                             const KeyGenerator& gerarChave)
{
  const std::string chaveColuna = cls.firstName(AttributeKind::KeyField);
  // The generator runs before the properties are looked at, so a key is drawn even if the object
  // later turns out to bring its own. An empty key means that none was generated.
  std::string chave = gerarChave ? gerarChave() : std::string();
  std::string colunas;
  std::string valores;
  std::string valoresLog;

  for (const PropertyInfo& prop : cls.Properties) {
    bool foreignKey = false;
    int casas = 0;
    // Attributes are handled in their declared order. A foreign key or truncation mark takes
    // effect for a FieldName that comes after it in the same property, so it must be declared
    // first.
    for (const TAttribute& a : prop.Attributes) {
      if (a.Kind == AttributeKind::ForeingKey) {
        foreignKey = true;
      } else if (a.Kind == AttributeKind::Truncar) {
        casas = regras.truncar ? a.Casas : 0;
      } else if (a.Kind == AttributeKind::FieldName && !prop.isEmptyValue(obj)) {
        if (regras.listaExclui && listaNomeia(regras.lista, a.Name)) {
          continue; // a column the caller leaves to the database
        }
        colunas += a.Name + ",";
        // When the list names the key column, the object's value wins: with list "IDQ", a
        // generated 58 and 7 in the object, 7 is inserted and 58 is dropped.
        if (!regras.listaExclui && a.Name == chaveColuna && !chave.empty() &&
            listaNomeia(regras.lista, a.Name)) {
          chave.clear(); // the object brings its own key
        }
        if (a.Name == chaveColuna && !chave.empty()) {
          // The object receives its key while the text is being built, before the statement has
          // run. The caller can read the key there afterwards, but it also stays if the insert
          // fails.
          escreveChave(prop, obj, chave);
          valores += chave + ",";
          valoresLog += chave + ",";
        } else {
          const std::string lit = GetValueSql(prop, obj, true, foreignKey, regras.zeroAsNull, casas);
          valores += lit;
          valoresLog += logLiteral(prop, lit, true);
        }
      }
    }
  }
  // Each entry was written with a comma behind it, so "a,b," becomes "a,b" in all three lists.
  dropLast(colunas);
  dropLast(valores);
  dropLast(valoresLog);
  const std::string head = "INSERT INTO " + regras.tabela + " ( " + colunas + " ) VALUES ( ";
  return { head + valores + " ) ", head + valoresLog + " ) " };
}

SqlStatement updateStatement(const EntityClass& cls, const TGenericEntity& obj, const Regras& regras)
{
  const std::string head = "UPDATE " + regras.tabela + " SET ";
  // The list is upper-cased once here, and each name is upper-cased before it is searched, so case
  // does not matter.
  const std::string listaAlterar = UpperAscii(regras.listaAlterar);
  std::string set;
  std::string setLog;
  for (const PropertyInfo& prop : cls.Properties) {
    bool foreignKey = false;
    bool readOnly = false;
    // As in the INSERT, the foreign key and read-only marks must come before the FieldName they
    // are meant for.
    for (const TAttribute& a : prop.Attributes) {
      if (a.Kind == AttributeKind::ForeingKey) {
        foreignKey = true;
      } else if (a.Kind == AttributeKind::ReadOnly) {
        // A read-only mark counts only where the rules respect it; SqlAlterarDados turns that off
        // and sets such columns too.
        readOnly = regras.readOnly;
      } else if (a.Kind == AttributeKind::FieldName && !prop.isEmptyValue(obj) &&
                 !isKeyField(cls, a.Name) && !readOnly) {
        // Either name lets a column through: the list "fun_ds_senha" admits the column SENHA by
        // its property name.
        if (!listaAlterar.empty() && listaAlterar.find(UpperAscii(a.Name)) == std::string::npos &&
            listaAlterar.find(UpperAscii(prop.Name)) == std::string::npos) {
          continue;
        }
        // The 0 means that an UPDATE does not cut decimals, whatever the property's Truncar
        // attribute says.
        const std::string lit = GetValueSql(prop, obj, true, foreignKey, regras.zeroAsNull, 0);
        set += a.Name + " = " + lit;
        setLog += a.Name + " = " + logLiteral(prop, lit, true);
      }
    }
  }
  const WhereText where = whereText(cls, obj);
  // Without a key condition the UPDATE would change every row of the table, so it is refused
  // before any text is returned.
  if (where.sql.empty()) {
    semWhere("UPDATE", cls);
  }
  dropLast(set);
  dropLast(setLog);
  return { head + " " + set + " " + where.sql, head + " " + setLog + " " + where.log };
}

SqlStatement deleteStatement(const EntityClass& cls, const TGenericEntity& obj, const std::string& tabela)
{
  const std::string head = "DELETE  FROM " + tabela;
  const WhereText where = whereText(cls, obj);
  // The same guard as for the UPDATE: an object without a key value must not empty the table.
  if (where.sql.empty()) {
    semWhere("DELETE", cls);
  }
  return { head + " " + where.sql, head + " " + where.log };
}

std::string tabelaOu(std::string_view tabela, const EntityClass& cls)
{
  // An empty name selects the table declared by the class.
  return tabela.empty() ? cls.firstName(AttributeKind::TableName) : std::string(tabela);
}

} // namespace

SqlStatement SqlInsert(const EntityClass& cls,
                       TGenericEntity& obj,
                       bool zeroAsNull,
                       std::string_view listaDesconsiderar,
                       const KeyGenerator& gerarChave)
{
  Regras regras;
  regras.tabela = tabelaOu({}, cls);
  regras.zeroAsNull = zeroAsNull;
  // Here the list does not remove columns, since listaExclui stays false; it tells whether the
  // object's own key is kept.
  regras.lista = listaDesconsiderar;
  return insertStatement(cls, obj, regras, gerarChave);
}

SqlStatement SqlUpdate(const EntityClass& cls, const TGenericEntity& obj, bool zeroAsNull)
{
  Regras regras;
  regras.tabela = tabelaOu({}, cls);
  regras.zeroAsNull = zeroAsNull;
  return updateStatement(cls, obj, regras);
}

SqlStatement SqlDelete(const EntityClass& cls, const TGenericEntity& obj)
{
  return deleteStatement(cls, obj, tabelaOu({}, cls));
}

std::string SqlIncluirDados(const EntityClass& cls,
                            TGenericEntity& obj,
                            const std::function<std::string()>& gerarChave,
                            std::string_view tabela,
                            bool zeroAsNull,
                            std::string_view lista)
{
  Regras regras;
  regras.tabela = tabelaOu(tabela, cls);
  regras.zeroAsNull = zeroAsNull;
  // In this family floats go in uncut and the listed columns are left out of the statement. The
  // masked log text is dropped, so the returned SQL shows secret values in full.
  regras.truncar = false;
  regras.listaExclui = true;
  regras.lista = lista;
  return insertStatement(cls, obj, regras, gerarChave).Sql;
}

SqlStatement SqlAlterarDados(const EntityClass& cls,
                             const TGenericEntity& obj,
                             std::string_view listaAlterar,
                             std::string_view tabela,
                             bool zeroAsNull)
{
  Regras regras;
  regras.tabela = tabelaOu(tabela, cls);
  regras.zeroAsNull = zeroAsNull;
  regras.readOnly = false;
  regras.listaAlterar = listaAlterar;
  return updateStatement(cls, obj, regras);
}

std::string SqlExcluirDados(const EntityClass& cls, const TGenericEntity& obj, std::string_view tabela)
{
  // The plain SQL is returned without its masked twin, so a secret key value would be readable in
  // it.
  return deleteStatement(cls, obj, tabelaOu(tabela, cls)).Sql;
}

std::string SqlSelect(const EntityClass& cls, std::string_view lookupColumn, const Variant& value)
{
  std::string colunas;
  for (const PropertyInfo& prop : cls.Properties) {
    for (const TAttribute& a : prop.Attributes) {
      if (a.Kind == AttributeKind::FieldName) {
        colunas += (colunas.empty() ? "" : ",") + a.Name;
      }
    }
  }
  std::string sql = "SELECT " + colunas + " FROM " + cls.firstName(AttributeKind::TableName);
  // With no look-up column the statement selects the whole table. The value is written as quoted
  // text, which PostgreSQL converts to the column's type: a key of 7 is asked for as '7'.
  if (!lookupColumn.empty()) {
    sql += " WHERE " + std::string(lookupColumn) + " = " + QuotedSql(VarToStr(value));
  }
  return sql;
}

// Lists the columns qualified by table, each renamed to its property unless aliases are switched
// off. For TFuncionario the text starts "SELECT FUNCIONARIOS.IDQ as fun_cd_funcionario, ". With
// fields alone both SELECT and FROM are left out, and the text ends in a space so that more SQL
// can follow.
std::string ListarFieldsTabela(const EntityClass& cls,
                               bool pbSomenteCampos,
                               bool pbSemAliasDosCampos)
{
  const std::string tabela = cls.firstName(AttributeKind::TableName);
  std::string text = pbSomenteCampos ? "" : "SELECT ";
  bool any = false;
  for (const PropertyInfo& prop : cls.Properties) {
    for (const TAttribute& a : prop.Attributes) {
      if (a.Kind != AttributeKind::FieldName) {
        continue;
      }
      any = true;
      text += tabela + "." + a.Name;
      if (!pbSemAliasDosCampos) {
        text += " as " + std::string(prop.Name);
      }
      text += ", ";
    }
  }
  // The last ", " is two characters long and exists only if a column was written; otherwise the
  // cut would eat into "SELECT ".
  if (any) {
    text.resize(text.size() - 2);
  }
  text = Trim(text);
  if (!text.empty() && text.back() == ',') {
    text.pop_back();
    text = Trim(text);
  }
  text += " ";
  if (!pbSomenteCampos) {
    text += " FROM " + tabela;
  }
  return text;
}

std::string GetKeyGenerateValue(const EntityClass& cls, plat::PgConnection& conexao)
{
  const TAttribute* gerador = cls.first(AttributeKind::GeneratedQry);
  // A class without a generator query gives an empty key, which insertStatement takes as no
  // generated key.
  if (!gerador) {
    return {};
  }
  if (IsDebug(false)) {
    GravaLog("SQL-GETKEY: " + gerador->Name);
  }
  // The query runs on each call, so with a nextval query every call uses up a sequence number.
  const plat::PgResult r = conexao.exec(gerador->Name);
  return r.rowCount() > 0 && r.columnCount() > 0 ? r.asText(0, 0) : std::string();
}

namespace {

// Two kinds of "nothing" are kept apart: nullopt means that the column type is not read, while an
// empty Variant means a null value or a row out of range. Fill leaves the property alone in the
// first case and sets it in the second.
std::optional<Variant> fieldValue(const plat::PgResult& result,
                                  int row,
                                  int column,
                                  plat::PgType type,
                                  bool trimText)
{
  switch (type) {
    case plat::PgType::Bytea:
    case plat::PgType::Other:
      return std::nullopt;
    default:
      break;
  }
  // Each value's text is fetched once and converted where it lies; only a text
  // kept as text is copied, once.
  const char* text = row < 0 || row >= result.rowCount() ? nullptr : result.text(row, column);
  if (text == nullptr) {
    return Variant{};
  }
  switch (type) {
    case plat::PgType::Bool:
      return Variant(result.toBool(column, text));
    case plat::PgType::Int16:
    case plat::PgType::Int32:
    case plat::PgType::Int64:
      return Variant(result.toInt64(column, text));
    case plat::PgType::Numeric:
    case plat::PgType::Float4:
    case plat::PgType::Float8:
      return Variant(result.toDouble(column, text));
    case plat::PgType::Date:
      // Dates, times and timestamps all leave as TDateTime, so the later conversion has one type
      // to deal with.
      return Variant(plat::TDateTime{ result.toDate(column, text).value });
    case plat::PgType::Time:
    case plat::PgType::TimeTz:
      return Variant(plat::TDateTime{ result.toTime(column, text).value });
    case plat::PgType::Timestamp:
    case plat::PgType::TimestampTz:
      return Variant(result.toDateTime(column, text));
    default:
      return Variant(trimText ? Trim(text) : std::string(text));
  }
}

} // namespace

std::optional<Variant> FieldValue(const plat::PgResult& result, int row, int column, bool trimText)
{
  return fieldValue(result, row, column, result.columnType(column), trimText);
}

// Looks the columns up by name once, so that filling a row needs no search. A property whose
// column is missing from the result gets no entry and keeps its value. The entries point into the
// class description, which must outlive the reader.
RowReader::RowReader(const EntityClass& cls, const plat::PgResult& result)
  : m_result(result)
{
  for (const PropertyInfo& prop : cls.Properties) {
    for (const TAttribute& a : prop.Attributes) {
      if (a.Kind != AttributeKind::FieldName) {
        continue;
      }
      // An object reference is never read from a row.
      const int column = prop.Kind == TypeKind::Object ? -1 : result.findColumn(a.Name);
      if (column >= 0) {
        const plat::PgType type = result.columnType(column);
        m_columns.push_back({ &prop, &a.Name, column, type, directOf(prop, type) });
      }
    }
  }
}

// Picks the short way for pairs of column type and property kind that need no general conversion.
// Dates and times are excluded first, so that they go through ConvertForProperty whatever the
// column's type.
RowReader::Direct RowReader::directOf(const PropertyInfo& prop, plat::PgType type)
{
  const DeclaredType declared = prop.declared();
  if (declared == DeclaredType::TDateTime || declared == DeclaredType::TDate ||
      declared == DeclaredType::TTime) {
    return Direct::None;
  }
  switch (type) {
    case plat::PgType::Text:
    case plat::PgType::Varchar:
    case plat::PgType::Char:
    case plat::PgType::Name:
    case plat::PgType::Json:
    case plat::PgType::Jsonb:
    case plat::PgType::Uuid:
      return prop.Kind == TypeKind::Text ? Direct::Text : Direct::None;
    case plat::PgType::Numeric:
    case plat::PgType::Float4:
    case plat::PgType::Float8:
      return prop.Kind == TypeKind::Float ? Direct::Float : Direct::None;
    case plat::PgType::Int16:
    case plat::PgType::Int32:
    case plat::PgType::Int64:
      return prop.Kind == TypeKind::Integer || prop.Kind == TypeKind::Int64 ? Direct::Integer
                                                                            : Direct::None;
    default:
      return Direct::None;
  }
}

// False means that nothing was set and the general way must be tried.
bool RowReader::setDirect(const Column& c, TGenericEntity& obj, const char* text) const
{
  switch (c.direct) {
    case Direct::Text:
      c.prop->Set(obj, PropertyValue(std::in_place_type<std::string>, plat::TrimView(text)));
      return true;
    case Direct::Float:
      c.prop->Set(obj, PropertyValue(m_result.toDouble(c.index, text)));
      return true;
    case Direct::Integer: {
      const std::int64_t v = m_result.toInt64(c.index, text);
      if (c.prop->Kind == TypeKind::Int64) {
        c.prop->Set(obj, PropertyValue(v));
        return true;
      }
      // A 64-bit column may feed a 32-bit property. A value such as 3000000000 does not fit, and a
      // bare cast would change it silently, so it is left to the general conversion.
      if (v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max()) {
        return false;
      }
      c.prop->Set(obj, PropertyValue(static_cast<std::int32_t>(v)));
      return true;
    }
    case Direct::None:
      break;
  }
  return false;
}

// Each column is tried directly, then through the general conversion, and after an error once more
// from its trimmed text. If that fails too, the exception leaves the method, and the columns
// before it remain set.
void RowReader::Fill(TGenericEntity& obj, int row, ConversionLog log, HeldLines* held) const
{
  const auto logFailure = [&](const std::exception& e, const std::string& column) {
    if (log == ConversionLog::Silent) {
      return;
    }
    std::string line = std::string(plat::exceptionClassName(e)) + " - ConversaoField: " + column +
                       " Erro: " + e.what();
    // A caller reading on several threads passes a list to hold the lines, so that they can be
    // logged later in row order.
    if (held != nullptr) {
      held->push_back(std::move(line));
    } else {
      GravaLogErro(line);
    }
  };
  // For a row outside the result the properties are still set, each from an empty value.
  const bool hasRow = row >= 0 && row < m_result.rowCount();
  for (const Column& c : m_columns) {
    try {
      if (c.direct != Direct::None && hasRow) {
        const char* text = m_result.text(row, c.index);
        if (text != nullptr && setDirect(c, obj, text)) {
          continue;
        }
      }
      std::optional<Variant> value = fieldValue(m_result, row, c.index, c.type, true);
      if (!value) {
        continue; // a column type that is not read
      }
      c.prop->Set(obj, ConvertForProperty(*c.prop, std::move(*value)));
    } catch (const std::exception& e) {
      logFailure(e, *c.name);
      // The second attempt starts from the text as the database sent it; a null or missing row
      // gives an empty text.
      const std::string text = hasRow && !m_result.isNull(row, c.index)
                                 ? Trim(m_result.asText(row, c.index))
                                 : std::string();
      try {
        c.prop->Set(obj, ConvertForProperty(*c.prop, Variant(text)));
      } catch (const std::exception& again) {
        logFailure(again, *c.name);
        // Both failures have been logged by now, unless logging is silent, and the caller decides
        // what becomes of the row.
        throw;
      }
    }
  }
}

namespace {

// Rows below this are read on the caller's thread alone: a helper thread costs
// more than it saves. Four parts at most leave the station's other programs
// their share of the machine.
constexpr int kRowsPerPart = 8192;
constexpr unsigned kMaxParts = 4;

// Zero means that the machine is asked for its number of cores.
std::atomic<unsigned> g_readRowsThreads{ 0 };

int partsFor(int rows)
{
  // Relaxed order is enough, because the number guards no other data.
  const unsigned assumed = g_readRowsThreads.load(std::memory_order_relaxed);
  // hardware_concurrency may return 0 when it cannot tell, hence the lower bound of 1.
  const unsigned cores = std::max(1U, assumed != 0 ? assumed : std::thread::hardware_concurrency());
  // The smallest of three limits wins. 16384 rows are the first to give two parts; 100000 rows
  // allow 12, which four or more cores reduce to 4.
  return static_cast<int>(
    std::min({ static_cast<unsigned>(std::max(1, rows / kRowsPerPart)), cores, kMaxParts }));
}

} // namespace

unsigned SetReadRowsThreads(unsigned threads)
{
  // The former setting is returned so that a caller can put it back.
  return g_readRowsThreads.exchange(threads);
}

// Calls readRow once for each row unless one throws. With more than one part the calls run at the
// same time on different rows, so readRow must not change anything shared between rows without
// protection.
void ReadRows(int rows, const std::function<void(int row, HeldLines* held)>& readRow)
{
  const int parts = partsFor(rows);
  if (parts == 1) {
    for (int row = 0; row < rows; ++row) {
      // On a single thread the rows come in order, so a null list lets each line go to the log at
      // once.
      readRow(row, nullptr);
    }
    return;
  }
  struct Part
  {
    HeldLines lines;
    std::exception_ptr failure;
  };
  // The vector gets its full size before a thread starts and is not resized later. Each part
  // writes to its own element, so no lock is needed.
  std::vector<Part> done(static_cast<std::size_t>(parts));
  // An exception leaving a thread's function would end the program, so it is caught and stored for
  // the caller's thread.
  const auto readPart = [&](int part) noexcept {
    Part& p = done[static_cast<std::size_t>(part)];
    const auto limit = [&](int n) {
      // Neighbouring parts share a limit, so no row is lost or read twice: 50001 rows in 4 parts
      // split at 12500, 25000 and 37500. The product is taken in 64 bits because rows times n can
      // exceed an int.
      return static_cast<int>(static_cast<std::int64_t>(rows) * n / parts);
    };
    try {
      for (int row = limit(part); row < limit(part + 1); ++row) {
        readRow(row, &p.lines);
      }
    } catch (...) {
      // A failure ends this part alone; the others read on to their own end.
      p.failure = std::current_exception();
    }
  };
  {
    // The vector lives in a block of its own because a jthread joins when destroyed. The results
    // may not be read before that.
    std::vector<std::jthread> helpers;
    for (int part = 1; part < parts; ++part) {
      try {
        helpers.emplace_back(readPart, part);
      } catch (const std::system_error&) {
        readPart(part); // no thread to be had: this one reads it
      }
    }
    // The caller's thread reads the first part itself instead of waiting idle, so one helper fewer
    // is needed.
    readPart(0);
  } // the helpers are joined here
  // Going through the parts in order logs the lines as one thread would have. The first failed
  // part ends the loop, so lines from later rows are not logged, just as those rows would not have
  // been reached.
  for (Part& p : done) {
    for (const std::string& line : p.lines) {
      GravaLogErro(line);
    }
    if (p.failure) {
      std::rethrow_exception(p.failure);
    }
  }
}

void FillFromRow(const EntityClass& cls,
                 TGenericEntity& obj,
                 const plat::PgResult& result,
                 int row,
                 ConversionLog log)
{
  // A reader is built for this one row, which repeats the column search on each call; for many
  // rows one RowReader should be kept.
  RowReader(cls, result).Fill(obj, row, log);
}

} // namespace data
