#pragma once

// Pieces of SQL text built from values of the program and of its callers:
// string literals, plain identifiers, LIKE patterns, conditions written by
// trusted code, and named parameters (":PLACA") run as bound values.

#include "platform/Exception.h"
#include "platform/PgConnection.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data {

using SqlTextoException = plat::Exception;

/// A value that no SQL literal can carry (a float that is NaN or infinite, a
/// text holding a NUL character).
PLAT_DECLARE_EXCEPTION(EInvalidSqlValue, SqlTextoException);

/// `text` as an SQL string literal: in single quotes, inner quotes doubled
/// (correct under standard_conforming_strings, which every session sets).
/// Throws EInvalidSqlValue for a NUL character.
std::string QuotedSql(std::string_view text);

/// True for a plain SQL identifier: a letter or "_", then letters, digits or
/// "_", at most 63 characters (ASCII only).
bool IsPlainIdentifier(std::string_view name);

/// `name` when it is a plain identifier; otherwise throws plat::EConvertError
/// "<oQue> inválido: '<name>'". For names a caller hands in that become part
/// of a statement (a column to set, an alias).
std::string ChecaIdentificador(std::string_view name, std::string_view oQue);

/// One of the comparison operators = <> != < <= > >= (blanks around it
/// ignored); otherwise throws plat::EConvertError.
std::string ChecaComparador(std::string_view comparador);

/// The inner text of a LIKE pattern that matches `text` literally: "%", "_"
/// and "\" escaped with "\" (the default escape character of LIKE).
std::string LikeLiteral(std::string_view text);

/// A piece of SQL written by trusted code and handed through (a filter
/// condition, a WHERE clause): refused with plat::EConvertError when it holds
/// ";" or a comment ("--", "/*") outside quoted literals and identifiers, or
/// an unterminated quote, so that it stays part of one statement. Returns it
/// unchanged.
std::string ChecaTrechoSql(std::string_view sql, std::string_view oQue);

/// SQL text whose named parameters (":PLACA") became $1, $2... in the order
/// of their first appearance; `Nomes` are their names in upper case, in that
/// order. A name given twice takes one number. Quoted literals, quoted
/// identifiers and "::" casts are left alone.
struct SqlParametrizado
{
  std::string Sql;
  std::vector<std::string> Nomes;
};

SqlParametrizado ParametrosNomeados(std::string_view sql);

/// Values of named parameters: name (any case) and text (nullopt for NULL).
using ValoresParametros = std::vector<std::pair<std::string, std::optional<std::string>>>;

/// The values in the order of `sql.Nomes`; throws plat::Exception naming a
/// parameter that has no value.
plat::PgParams ValoresNaOrdem(const SqlParametrizado& sql, const ValoresParametros& valores);

} // namespace data
