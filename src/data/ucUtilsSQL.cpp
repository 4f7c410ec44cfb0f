/*
 * Rewrites class-name SQL token by token, using the mapping attributes held in the entity
 * registry. Both statement translators cut the text with tokens, let a QuoteTracker tell which
 * pieces start inside quotes, and hand class references to buscaCampo; a name whose class is
 * unknown is copied as it stands. They differ in how a column loses its table: one follows the
 * keywords as they pass, the other decides once for the whole text. Instanciar stands apart and
 * turns a failed lookup or construction into a null pointer.
 */
#include "data/ucUtilsSQL.h"

#include "data/EntityRegistry.h"
#include "data/ValueConversion.h"

#include <optional>
#include <vector>

using data::AttributeKind;
using data::EntityClass;

namespace {

/// Follows single-quoted literals ('' inside) and double-quoted identifiers
/// ("" inside) across the tokens of a statement.
class QuoteTracker
{
public:
  bool inside() const { return m_open != 0; }

  // The open quote character is kept between calls, so tokens must be scanned in order and without
  // gaps. For 'it''s x' the first token opens the literal and skips the doubled quote, and the
  // second token closes it.
  void scan(std::string_view token)
  {
    for (std::size_t i = 0; i < token.size(); ++i) {
      const char c = token[i];
      if (m_open == 0) {
        if (c == '\'' || c == '"') {
          m_open = c;
        }
      } else if (c == m_open) {
        if (i + 1 < token.size() && token[i + 1] == m_open) {
          ++i; // doubled: still inside
        } else {
          m_open = 0;
        }
      }
    }
  }

private:
  char m_open = 0;
};

// The appended blank guarantees that find succeeds on every pass, so the last word needs no
// special case. Each piece keeps its blank; joined again they give the text plus one blank, and a
// run of blanks yields tokens of a single blank.
std::vector<std::string> tokens(const std::string& text)
{
  const std::string s = text + " ";
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < s.size()) {
    const std::size_t blank = s.find(' ', start);
    out.push_back(s.substr(start, blank - start + 1));
    start = blank + 1;
  }
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix)
{
  return text.substr(0, prefix.size()) == prefix;
}

bool isClassReference(std::string_view trimmed)
{
  return !trimmed.empty() && trimmed.front() == 'T';
}

const EntityClass* findClass(const std::string& className)
{
  return data::EntityRegistry::FindByQualifiedName(data::unitNameOf(className) + "." + className);
}

/// One name translated from `start`; nullopt when its class is unknown.
std::optional<std::string> buscaCampo(const std::string& name,
                                      bool update,
                                      const std::string& start)
{
  const std::string nome = data::Trim(name);
  bool virgula = false;
  std::string classe;
  std::string propriedade;
  const std::size_t dot = nome.find('.');
  if (dot == std::string::npos) {
    classe = nome;
    if (const std::size_t comma = classe.find(','); comma != std::string::npos) {
      classe.resize(comma);
      virgula = true;
    }
  } else {
    classe = nome.substr(0, dot);
    propriedade = data::Trim(nome.substr(dot + 1));
    if (const std::size_t comma = propriedade.find(','); comma != std::string::npos) {
      propriedade.resize(comma);
      virgula = true;
    }
  }

  const EntityClass* cls = findClass(classe);
  if (!cls) {
    return std::nullopt;
  }
  // With update off, "TSubPrazo.subpr_ds_vence" becomes "SUBPRAZO.VENCE"; with it on, just
  // "VENCE". Either way two blanks follow, or a comma and one blank when the name carried a comma.
  std::string result = start;
  if (!update) {
    for (const auto& a : cls->Attributes) {
      if (a.Kind == AttributeKind::TableName) {
        result = a.Name;
      }
    }
  }
  if (propriedade == "*") {
    for (const auto& a : cls->Attributes) {
      if (a.Kind == AttributeKind::TableName) {
        result = a.Name + ".*";
      }
    }
  }
  if (!propriedade.empty()) {
    if (const data::PropertyInfo* prop = cls->FindProperty(propriedade)) {
      for (const auto& a : prop->Attributes) {
        if (a.Kind == AttributeKind::FieldName) {
          result = update ? a.Name : result + "." + a.Name;
        }
      }
    }
  }
  result += virgula ? ", " : "  ";
  return result;
}

} // namespace

std::string UtilsSQL::ConverteClasseToSQL(const std::string& pSqlClasse)
{
  std::string out;
  bool update = false;
  bool set = false;
  bool where = false;
  QuoteTracker quotes;
  for (std::string token : tokens(pSqlClasse)) {
    // The state is read before the scan because it must describe where the token begins: a token
    // that closes a literal is still copied untouched.
    const bool quoted = quotes.inside();
    quotes.scan(token);
    if (quoted) {
      out += token;
      continue;
    }
    const std::string trimmed = data::Trim(token);
    if (isClassReference(trimmed)) {
      if (auto translated = buscaCampo(token, update && set && !where, token)) {
        token = std::move(*translated);
      }
    } else if (startsWith(trimmed, "UPDATE")) {
      update = true;
    } else if (startsWith(trimmed, "SET")) {
      set = true;
      where = false;
    }
    if (startsWith(data::Trim(token), "WHERE")) {
      where = true;
      set = false;
    }
    out += token;
  }
  return out;
}

std::string UtilsSQL::ConverteClasseToSQL(const std::string& pSqlClasse,
                                          const std::string& psNomeObjeto)
{
  // This early return hands back the text without the extra blank that a translated statement
  // gains.
  if (!psNomeObjeto.empty() && data::Trim(pSqlClasse).find(psNomeObjeto) == std::string::npos) {
    return pSqlClasse;
  }
  const bool update = data::UpperAscii(data::Trim(pSqlClasse)).find("FROM") == std::string::npos;
  std::string out;
  QuoteTracker quotes;
  for (std::string token : tokens(pSqlClasse)) {
    const bool quoted = quotes.inside();
    quotes.scan(token);
    const std::string trimmed = data::Trim(token);
    // The object name is matched as a substring, so a longer class name that contains it is
    // translated too.
    if (!quoted && isClassReference(trimmed) &&
        (psNomeObjeto.empty() || trimmed.find(psNomeObjeto) != std::string::npos)) {
      if (auto translated = buscaCampo(token, update, token)) {
        token = std::move(*translated);
      }
    }
    out += token;
  }
  return out;
}

std::string UtilsSQL::BuscaCampoBD(const std::string& pCampoClasse, bool vUpdate)
{
  if (auto translated = buscaCampo(pCampoClasse, vUpdate, std::string())) {
    return *translated;
  }
  return data::Trim(pCampoClasse);
}

std::unique_ptr<TGenericEntity> UtilsSQL::Instanciar(std::string_view pNomeObjeto) noexcept
{
  try {
    if (const EntityClass* cls = data::EntityRegistry::FindByQualifiedName(pNomeObjeto)) {
      return cls->Create();
    }
  } catch (...) {
  }
  return nullptr;
}

// The class is looked up again by name, so an unregistered one gives nullptr even when the pointer
// is valid.
std::unique_ptr<TGenericEntity> UtilsSQL::Instanciar(const data::EntityClass* pClasse) noexcept
{
  try {
    if (pClasse) {
      return Instanciar(pClasse->QualifiedName());
    }
  } catch (...) {
  }
  return nullptr;
}
