/*
 * Checks a fixed list of 242 schema change statements in two ways: as plain text, and by running
 * it on a PostgreSQL database. The text tests sort the entries by regular expression and follow
 * tables and columns through the list to find repeated additions. The database tests share one
 * fixture, which loads a base schema, runs the list once in order and keeps the failures by
 * position; the tests then query the result through Session, and some add rows or a trigger of
 * their own. Positions count from zero and tie the constants, text checks and expected failures
 * together, so moving an entry means adjusting them.
 */
#include "foundation/ListaScriptsSistema.h"
#include "support/PgTestDatabase.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// What kind of change each entry makes, read from its text.

enum class Kind
{
  AddColumn,
  CreateTable,
  CreateIndex,
  DropIndex,
  // Matches only functions without parameters that return trigger; a function of another shape
  // would be reported as Unknown.
  TriggerFunction,
  CreateTrigger,
  DropTrigger,
  Nullability,
  TypeChange,
  DefaultChange,
  PrimaryKey,
  ForeignKey,
  DropColumn,
  Sequence,
  DataUpdate,
  // An entry whose text is a plain phrase and not SQL. It keeps its place in the list, and the
  // server answers it with a syntax error.
  Disabled,
  // No pattern matched. KindsTallyByChange fails on it, so a new sort of statement needs its own
  // kind and pattern.
  Unknown,
};

// Gives the words that failure messages show for a kind. The switch has no default, so a compiler
// that warns about unhandled enumerators can point out a new one; the final return serves values
// outside the enumeration.
const char* kindName(Kind kind)
{
  switch (kind) {
    case Kind::AddColumn:
      return "column additions";
    case Kind::CreateTable:
      return "tables created";
    case Kind::CreateIndex:
      return "indexes created";
    case Kind::DropIndex:
      return "indexes dropped";
    case Kind::TriggerFunction:
      return "trigger functions";
    case Kind::CreateTrigger:
      return "triggers created";
    case Kind::DropTrigger:
      return "triggers dropped";
    case Kind::Nullability:
      return "nullability changes";
    case Kind::TypeChange:
      return "type changes";
    case Kind::DefaultChange:
      return "default changes";
    case Kind::PrimaryKey:
      return "primary keys";
    case Kind::ForeignKey:
      return "foreign keys";
    case Kind::DropColumn:
      return "columns dropped";
    case Kind::Sequence:
      return "sequences";
    case Kind::DataUpdate:
      return "data updates";
    case Kind::Disabled:
      return "disabled entries";
    case Kind::Unknown:
      return "unknown";
  }
  return "?";
}

std::string lower(std::string text)
{
  // tolower is undefined for negative values other than EOF, which a plain char can hold for bytes
  // of UTF-8 text, so each byte goes in as unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(std::tolower(c));
  });
  return text;
}

// Tries the patterns from top to bottom and returns the kind of the first that matches. They are
// anchored at the start and expect single blanks between words, so "CREATE UNIQUE INDEX a ON b"
// gives CreateIndex, while the same text with a leading blank gives Unknown.
Kind kindOf(std::string_view entry)
{
  // Built on the first call and kept, because compiling the expressions again for each of the 242
  // entries would be slow.
  static const std::vector<std::pair<std::regex, Kind>> patterns = [] {
    const auto icase = std::regex::ECMAScript | std::regex::icase;
    return std::vector<std::pair<std::regex, Kind>>{
      { std::regex(R"(^remove influenciando limite de campos tabela )", icase), Kind::Disabled },
      { std::regex(R"(^ALTER TABLE \S+ ADD COLUMN \S+ )", icase), Kind::AddColumn },
      { std::regex(R"(^CREATE TABLE \S+ \()", icase), Kind::CreateTable },
      { std::regex(R"(^CREATE (UNIQUE )?INDEX )", icase), Kind::CreateIndex },
      { std::regex(R"(^DROP INDEX )", icase), Kind::DropIndex },
      { std::regex(R"(^CREATE OR REPLACE FUNCTION \w+\(\) RETURNS trigger )", icase),
        Kind::TriggerFunction },
      { std::regex(R"(^CREATE TRIGGER )", icase), Kind::CreateTrigger },
      { std::regex(R"(^DROP TRIGGER )", icase), Kind::DropTrigger },
      { std::regex(R"(^ALTER TABLE \S+ ALTER COLUMN \S+ (DROP|SET) NOT NULL$)", icase),
        Kind::Nullability },
      { std::regex(R"(^ALTER TABLE \S+ ALTER COLUMN \S+ TYPE )", icase), Kind::TypeChange },
      { std::regex(R"(^ALTER TABLE \S+ ALTER COLUMN \S+ SET DEFAULT )", icase),
        Kind::DefaultChange },
      { std::regex(R"(^ALTER TABLE \S+ ADD PRIMARY KEY )", icase), Kind::PrimaryKey },
      { std::regex(R"(^ALTER TABLE \S+ ADD CONSTRAINT \S+ FOREIGN KEY )", icase),
        Kind::ForeignKey },
      { std::regex(R"(^ALTER TABLE \S+ DROP COLUMN \S+$)", icase), Kind::DropColumn },
      { std::regex(R"(^CREATE SEQUENCE )", icase), Kind::Sequence },
      { std::regex(R"(^UPDATE )", icase), Kind::DataUpdate },
    };
  }();
  const std::string text(entry);
  for (const auto& [pattern, kind] : patterns) {
    if (std::regex_search(text, pattern)) {
      return kind;
    }
  }
  return Kind::Unknown;
}

/// Table and column of a column addition, lower case as the server stores them.
std::pair<std::string, std::string> addedColumn(std::string_view entry)
{
  static const std::regex pattern(R"(^ALTER TABLE (\S+) ADD COLUMN (\S+) )", std::regex::icase);
  const std::string text(entry);
  // The match holds iterators into text, not copies, so text has to be a named string that lives
  // until the groups have been read.
  std::smatch match;
  if (!std::regex_search(text, match, pattern)) {
    // Calling this for another kind is a mistake in the test itself, hence a logic_error; callers
    // ask kindOf first.
    throw std::logic_error("not a column addition: " + text);
  }
  return { lower(match[1]), lower(match[2]) };
}

/// Table and column names of a CREATE TABLE, lower case.
std::pair<std::string, std::vector<std::string>> createdTable(std::string_view entry)
{
  // The greedy group runs to the last parenthesis, which must also be the last character, so the
  // body keeps the inner parentheses of types and keys. An entry with anything after that
  // parenthesis throws.
  static const std::regex pattern(R"(^CREATE TABLE (\S+) \((.*)\)$)", std::regex::icase);
  const std::string text(entry);
  std::smatch match;
  if (!std::regex_search(text, match, pattern)) {
    throw std::logic_error("not a table creation: " + text);
  }
  std::vector<std::string> columns;
  const std::string body = match[2];
  int depth = 0;
  std::string part;
  // Takes the first word of the collected part as a column name and empties the part for the next
  // one. Parts that open with primary, unique or constraint describe the table and give no column.
  const auto takePart = [&] {
    std::istringstream words(part);
    std::string name;
    words >> name;
    name = lower(name);
    if (name != "primary" && name != "unique" && name != "constraint") {
      columns.push_back(name);
    }
    part.clear();
  };
  // Splits the body at commas outside parentheses. For "a numeric(18,2), b integer" the comma in
  // (18,2) is met at depth 1 and stays in the part, the next one is met at depth 0 and ends it, so
  // the columns are a and b.
  for (char c : body) {
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      takePart();
      continue;
    }
    part += c;
  }
  // The last definition has no comma after it, so it is still waiting in part when the loop ends.
  takePart();
  return { lower(match[1]), columns };
}

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  // A missing fixture must stop the run here; otherwise an empty script would be executed and the
  // error would surface much later.
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Entries that fail by design on a database that went through the list in order.
const std::set<std::size_t> kRepeatedColumns = { 53, 92, 93, 115, 189, 190, 195, 196, 234 };
// Positions of the two entries of kind Disabled; the text tests check their kind and the database
// test expects a syntax error from them.
const std::set<std::size_t> kDisabled = { 94, 152 };

// ---------------------------------------------------------------------------
// The list as text.

TEST(ListaScriptsSistema, HoldsTheStatementsInTheirPlaces)
{
  const auto lista = ListaScriptsSistema();
  ASSERT_EQ(lista.size(), 242u);
  EXPECT_EQ(lista.size(), kQuantidadeScriptsSistema);
  // Two calls must return the same address, which shows that callers get a view of one lasting
  // array and not of a temporary.
  EXPECT_EQ(lista.data(), ListaScriptsSistema().data()) << "the same static list on every call";

  std::set<std::size_t> withSemicolon;
  for (std::size_t id = 0; id < lista.size(); ++id) {
    const auto entry = lista[id];
    // Fatal on purpose: front() below is undefined on an empty view.
    ASSERT_FALSE(entry.empty()) << id;
    EXPECT_EQ(entry.find('\n'), std::string_view::npos) << "one line per entry: " << id;
    EXPECT_NE(entry.front(), ' ') << id;
    // Looks at the last character that is not a blank, so entry 87, which ends in "; ", is found
    // as well as entry 222, which ends in ";". The first half of the condition keeps npos from
    // being used as an index for an entry of blanks only.
    if (entry.find_last_not_of(' ') != std::string_view::npos &&
        entry[entry.find_last_not_of(' ')] == ';') {
      withSemicolon.insert(id);
    }
  }
  // Only the two data updates end with a semicolon; the first also with a blank.
  EXPECT_EQ(withSemicolon, (std::set<std::size_t>{ 87, 222 }));
  EXPECT_EQ(lista[87], "update integracao_prazo set inp_ds_tipo_pagamento = inp_tipo_pagamento; ");
  EXPECT_EQ(
    lista[222],
    "UPDATE public.abastecimentos SET abt_bl_sou_tag = false WHERE abt_bl_sou_tag IS NULL;");
  // rfind with start position 0 can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(lista[0].rfind("CREATE INDEX CONCURRENTLY itemped_vei_cd_mesa_idx ", 0), 0u);
  EXPECT_NE(lista[5].find("RAISE EXCEPTION 'Abastecimento Fracionado não pode ser alterado!'"),
            std::string_view::npos);
}

// Counts the entries per kind and compares each count. The expected figures add up to 242, the
// size of the list, so together with the check against Unknown no entry is left out of the tally.
TEST(ListaScriptsSistema, KindsTallyByChange)
{
  const auto lista = ListaScriptsSistema();
  std::map<Kind, int> tally;
  for (std::size_t id = 0; id < lista.size(); ++id) {
    const Kind kind = kindOf(lista[id]);
    EXPECT_NE(kind, Kind::Unknown) << id << ": " << lista[id];
    ++tally[kind];
  }
  const std::map<Kind, int> expected = {
    { Kind::AddColumn, 175 },   { Kind::CreateTable, 23 },    { Kind::CreateIndex, 9 },
    { Kind::DropIndex, 1 },     { Kind::TriggerFunction, 3 }, { Kind::CreateTrigger, 3 },
    { Kind::DropTrigger, 2 },   { Kind::Nullability, 10 },    { Kind::TypeChange, 5 },
    { Kind::DefaultChange, 1 }, { Kind::PrimaryKey, 2 },      { Kind::ForeignKey, 2 },
    { Kind::DropColumn, 1 },    { Kind::Sequence, 1 },        { Kind::DataUpdate, 2 },
    { Kind::Disabled, 2 },
  };
  for (const auto& [kind, count] : expected) {
    // Indexing creates a missing kind with a count of zero, so a kind that vanished from the list
    // fails as 0 against its expected number.
    EXPECT_EQ(tally[kind], count) << kindName(kind);
  }
  for (std::size_t id : kDisabled) {
    EXPECT_EQ(kindOf(lista[id]), Kind::Disabled) << id;
  }
}

// Replays the list on paper, remembering which columns each table has so far. 175 additions with
// 169 distinct columns mean that 6 of them repeat an earlier addition; the other 3 of the 9
// repeats name a column that a CREATE TABLE before them had already made.
TEST(ListaScriptsSistema, RepeatedColumnsAreExactlyTheNineKnownOnes)
{
  const auto lista = ListaScriptsSistema();
  std::map<std::string, std::set<std::string>> known; // table -> columns made so far
  std::set<std::pair<std::string, std::string>> added;
  std::set<std::string> tablesAltered;
  std::set<std::size_t> repeats;
  for (std::size_t id = 0; id < lista.size(); ++id) {
    switch (kindOf(lista[id])) {
      case Kind::CreateTable: {
        const auto [table, columns] = createdTable(lista[id]);
        // Columns made with the table count as known too, since adding one of them later fails on
        // the server just like a second addition.
        known[table].insert(columns.begin(), columns.end());
        break;
      }
      case Kind::AddColumn: {
        const auto [table, column] = addedColumn(lista[id]);
        // insert reports false in second when the column was already there, which marks this entry
        // as a repeat. Both names are lower case by now, so a different spelling cannot hide one.
        if (!known[table].insert(column).second) {
          repeats.insert(id);
        }
        // A set, so a repeated addition does not raise the count of distinct columns.
        added.emplace(table, column);
        tablesAltered.insert(table);
        break;
      }
      default:
        break;
    }
  }
  EXPECT_EQ(repeats, kRepeatedColumns);
  EXPECT_EQ(added.size(), 169u) << "distinct columns added";
  EXPECT_EQ(tablesAltered.size(), 38u) << "tables given columns";
  // A repeat names its column exactly as the entry it repeats.
  EXPECT_EQ(lista[53], lista[48]);
  EXPECT_EQ(lista[189], lista[186]);
  EXPECT_EQ(lista[190], lista[187]);
  EXPECT_EQ(lista[234], lista[219]);
}

// ---------------------------------------------------------------------------
// The list against a real station database.

/// The outcome of one statement.
struct Outcome
{
  // True for a command without rows and for a query that returned them.
  bool ok = false;
  // Five-character error code of the server; empty after success, or when the failure came without
  // a result from the server.
  std::string sqlstate;
  // Primary message alone, without severity, detail or context, so that tests can compare it with
  // the exact text a trigger raises.
  std::string message;
};

/// One autocommit session, as the runner holds it: every statement commits on
/// its own and none runs inside a transaction block.
class Session
{
public:
  // Opens the connection and throws if it fails. The handle goes into m_conn before the status is
  // looked at, so a failed attempt is released as well: libpq hands back an object that needs
  // PQfinish even when the connection is bad.
  explicit Session(const testsupport::PgTestDatabase& db)
  {
    // Needs a name of its own, because the values array keeps only a pointer to its characters
    // until the connection call is done.
    const std::string port = std::to_string(db.server().port);
    // Keys and values are matched by index and both arrays end in a null pointer, so a new
    // parameter has to be added to both at the same place.
    const char* keys[] = {
      "host", "port", "dbname", "user", "application_name", "options", "client_encoding", nullptr
    };
    // The session options fix how dates are read and how backslashes in string literals are
    // treated, so the outcome does not hang on the server's configuration.
    const char* values[] = { db.server().host.c_str(),
                             port.c_str(),
                             db.name().c_str(),
                             "postgres",
                             "ListaScriptsSistema_test",
                             "-c DateStyle=ISO,DMY -c standard_conforming_strings=on",
                             "UTF8",
                             nullptr };
    // The final 0 makes libpq take dbname as a plain name and not expand it as a connection
    // string.
    m_conn.reset(PQconnectdbParams(keys, values, 0));
    if (PQstatus(m_conn.get()) != CONNECTION_OK) {
      throw std::runtime_error(std::string("connect: ") + PQerrorMessage(m_conn.get()));
    }
  }

  // Sends one entry and reports failure as a value, because some entries of the list are expected
  // to fail and the run has to go on after them. Use exec where a failure should end the work.
  Outcome run(std::string_view sql) const
  {
    // PQexec needs a terminated string, which a string_view does not promise.
    const std::string text(sql);
    Result res(PQexec(m_conn.get(), text.c_str()));
    const auto status = PQresultStatus(res.get());
    Outcome outcome;
    outcome.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!outcome.ok) {
      // PQexec can return null, for instance when the connection is lost. libpq's accessors accept
      // that: the status reads as a fatal error and the fields as null, so the message then comes
      // from the connection.
      const char* state = PQresultErrorField(res.get(), PG_DIAG_SQLSTATE);
      const char* message = PQresultErrorField(res.get(), PG_DIAG_MESSAGE_PRIMARY);
      outcome.sqlstate = state ? state : "";
      outcome.message = message ? message : PQerrorMessage(m_conn.get());
    }
    return outcome;
  }

  // For statements that prepare a test and must work; the exception carries the server's message
  // and the SQL.
  void exec(std::string_view sql) const
  {
    const auto outcome = run(sql);
    if (!outcome.ok) {
      throw std::runtime_error(outcome.message + " in: " + std::string(sql));
    }
  }

  /// Rows of a query, every value as text ("<null>" for NULL).
  std::vector<std::vector<std::string>> rows(const std::string& sql) const
  {
    Result res(PQexec(m_conn.get(), sql.c_str()));
    // Only a statement that returns rows is accepted, so a plain command passed here throws even
    // if it succeeded. A query without hits is fine and gives an empty vector.
    if (PQresultStatus(res.get()) != PGRES_TUPLES_OK) {
      throw std::runtime_error(std::string(PQerrorMessage(m_conn.get())) + " in: " + sql);
    }
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < PQntuples(res.get()); ++r) {
      auto& row = out.emplace_back();
      for (int c = 0; c < PQnfields(res.get()); ++c) {
        // PQgetvalue yields an empty string for NULL, so PQgetisnull is asked first to keep the
        // two apart. The text is copied into the row, as the pointer dies with the result.
        // Booleans arrive as "t" and "f".
        row.emplace_back(PQgetisnull(res.get(), r, c) ? "<null>" : PQgetvalue(res.get(), r, c));
      }
    }
    return out;
  }

  std::string scalar(const std::string& sql) const
  {
    const auto all = rows(sql);
    return all.empty() ? std::string("<none>") : all.front().front();
  }

private:
  struct ConnDeleter
  {
    void operator()(PGconn* c) const { PQfinish(c); }
  };
  struct ResultDeleter
  {
    void operator()(PGresult* r) const { PQclear(r); }
  };
  using Result = std::unique_ptr<PGresult, ResultDeleter>;
  // Sole owner of the connection; destroying the Session closes it.
  std::unique_ptr<PGconn, ConnDeleter> m_conn;
};

/// One database that went through the whole list in order, shared by the suite.
class ListaScriptsSistemaDb : public ::testing::Test
{
protected:
  // Runs once before the first test of the suite. An exception is kept as text and not passed on,
  // so that SetUp can fail each test with the real cause.
  static void SetUpTestSuite()
  {
    try {
      s_db = std::make_unique<testsupport::PgTestDatabase>("scripts");
      s_session = std::make_unique<Session>(*s_db);
      // The list alters tables it does not create, so the base schema comes first, and an error in
      // it ends the setup.
      s_session->exec(
        readFile(std::string(BRANTIX_TEST_FIXTURES_DIR) + "/scripts/ListaScriptsSistema_base.sql"));
      // Rows that the data updates must carry over, put in just before them.
      const std::map<std::size_t, std::string> before = {
        { 87, "INSERT INTO integracao_prazo (inp_tipo_pagamento) VALUES ('D')" },
        { 222, "INSERT INTO abastecimentos (bomba, abt_bl_sou_tag) VALUES ('07', NULL)" },
      };
      const auto lista = ListaScriptsSistema();
      for (std::size_t id = 0; id < lista.size(); ++id) {
        // The extra row goes in at this exact point, when the table already has the form that the
        // earlier entries gave it and the update has not yet run.
        if (const auto it = before.find(id); it != before.end()) {
          s_session->exec(it->second);
        }
        // Uses run and not exec: a failed entry is noted under its position and the next one still
        // runs, as each statement stands in its own transaction.
        auto outcome = s_session->run(lista[id]);
        if (!outcome.ok) {
          s_failures.emplace(id, std::move(outcome));
        }
      }
    } catch (const std::exception& e) {
      s_setupError = e.what();
    }
  }

  static void TearDownTestSuite()
  {
    // The session was opened on the database, so it is closed before the database object is
    // destroyed.
    s_session.reset();
    s_db.reset();
  }

  // A fatal failure in SetUp keeps GoogleTest from running the test body, so session() is not
  // reached with a null pointer after a broken setup.
  void SetUp() override { ASSERT_EQ(s_setupError, "") << "the list could not be run"; }

  // Valid only after a setup that got at least as far as connecting; SetUp sees to that.
  static const Session& session() { return *s_session; }

  static inline std::unique_ptr<testsupport::PgTestDatabase> s_db;
  static inline std::unique_ptr<Session> s_session;
  // Holds the failed entries alone, by position; a position that is absent succeeded.
  static inline std::map<std::size_t, Outcome> s_failures;
  // Empty while the setup is in order; otherwise the text of the exception that stopped it.
  static inline std::string s_setupError;
};

// Compares position and SQLSTATE of the failures with a full expected map: 9 repeated columns, 2
// disabled entries and entry 200, 12 in total. Equality works both ways, so an expected failure
// that starts to succeed is caught like a new one.
TEST_F(ListaScriptsSistemaDb, OnlyTheEntriesThatFailByDesignFail)
{
  constexpr const char* kDuplicateColumn = "42701";
  constexpr const char* kSyntaxError = "42601";
  constexpr const char* kUndefinedFunction = "42883";

  std::map<std::size_t, std::string> expected;
  for (std::size_t id : kRepeatedColumns) {
    expected[id] = kDuplicateColumn;
  }
  for (std::size_t id : kDisabled) {
    expected[id] = kSyntaxError;
  }
  // The delivery-address trigger executes a clipping function that no script creates.
  expected[200] = kUndefinedFunction;

  // Reduced to the code, as the wording of a message can vary with the server's version and
  // language.
  std::map<std::size_t, std::string> actual;
  for (const auto& [id, outcome] : s_failures) {
    actual[id] = outcome.sqlstate;
  }
  EXPECT_EQ(actual, expected);
  // The comparison above shows bare codes; this pass adds the server's message and the statement
  // for the unexpected ones.
  for (const auto& [id, outcome] : s_failures) {
    if (!expected.contains(id)) {
      ADD_FAILURE() << "entry " << id << " failed: " << outcome.message << "\n  "
                    << ListaScriptsSistema()[id];
    }
  }
}

TEST_F(ListaScriptsSistemaDb, DataUpdatesCarryRowsOver)
{
  // The payment type moved to its three-letter column before the old one went.
  EXPECT_EQ(session().scalar("SELECT inp_ds_tipo_pagamento FROM integracao_prazo"), "D");
  // Counts in the catalogue, since selecting a dropped column would itself raise an error.
  EXPECT_EQ(session().scalar("SELECT count(*) FROM information_schema.columns "
                             "WHERE table_name = 'integracao_prazo' "
                             "AND column_name = 'inp_tipo_pagamento'"),
            "0");
  // A fuelling without a tag flag got false, so the column could become mandatory.
  EXPECT_EQ(session().scalar("SELECT abt_bl_sou_tag FROM abastecimentos WHERE bomba = '07'"), "f");
}

TEST_F(ListaScriptsSistemaDb, ColumnsEndWithTheirTypesAndConstraints)
{
  struct Expected
  {
    // Looked up through regclass, so it may carry a schema, as in movimento.prevenda; without one
    // the search path decides.
    const char* table;
    const char* column;
    // Spelled as format_type prints it, length and precision included: "character varying(20)" and
    // not "varchar(20)".
    const char* type;
    // "t" or "f", the text form of a boolean.
    const char* notNull;
    // The default as pg_get_expr writes it, casts included; empty for a column without one.
    const char* defaultValue;
  };
  // Columns touched more than once, or whose last form is easy to get wrong.
  const Expected cases[] = {
    { "sistema_registro", "sre_bl_aplicacao", "boolean", "f", "" },
    { "movimento.prevenda", "pve_ds_inscricao_estadual", "character varying(20)", "f", "" },
    { "preset_bico_bomba", "pbb_cd_tipo_preset", "integer", "f", "1" },
    { "caixa_movimento", "cmo_cd_plano_conta", "integer", "f", "" },
    { "empresa", "unn_ts_bloqueio_consumo_indevido", "timestamp without time zone", "t", "now()" },
    { "empresa", "unn_bl_calcula_abast_preco_painel", "boolean", "t", "false" },
    { "empresa", "pfi_cd_crt", "integer", "t", "0" },
    { "abastecimento_pre_pago", "abp_ds_placa", "character varying", "f", "" },
    { "abastecimento_pre_pago", "abp_cd_km", "integer", "f", "" },
    { "abastecimento_pre_pago", "abp_ds_cpf_cnpj", "character varying", "f", "" },
    // the float4 columns stay: their numeric repeats fail
    { "venda_item_voucher", "viv_vl_taxa_total", "real", "f", "" },
    { "venda_item_voucher", "viv_vl_taxa", "real", "f", "" },
    { "fipe", "fip_ds_modelo", "character varying", "f", "" },
    { "fipe", "flp_ts_evento", "timestamp(0) without time zone", "t", "CURRENT_TIMESTAMP" },
    { "promocao",
      "prm_cd_dias_semana",
      "character varying(15)",
      "f",
      "'[0,1,2,3,4,5,6]'::character varying" },
    { "configuracao_painel", "cop_cd_zona_camera", "integer", "t", "" },
    { "leitura_placa", "lpl_ds_bico", "character varying", "f", "" },
    { "leitura_placa", "lpl_ds_placa", "character varying(8)", "f", "" },
    { "venda_abasteceai", "vab_ds_qr_code", "character varying", "f", "" },
    { "venda_abasteceai", "vab_ds_id_transacao", "character varying", "f", "" },
    { "itemped", "vei_vl_cbs", "numeric(18,2)", "t", "0" },
    { "itemped", "vei_vl_ibs", "numeric(18,2)", "t", "0" },
    { "itemped", "vei_vl_aliquota_ibs", "numeric(18,4)", "t", "0" },
    { "itemped", "vei_vl_reducao_aliquota_ibs", "numeric(18,4)", "t", "0" },
    { "cbs_ibs_classificacao_tributaria", "cic_ds_cst", "character varying(10)", "f", "" },
    { "abastecimentos", "abt_bl_sou_tag", "boolean", "t", "false" },
    { "ordem_pagamento", "ord_ds_cnpj_cpf", "character varying(20)", "f", "" },
    { "ordem_pagamento", "ord_ds_favorecido", "character varying(100)", "f", "" },
    { "ordem_pagamento", "ord_ds_agencia", "character varying(10)", "f", "" },
    { "ordem_pagamento", "ord_ds_conta_favorecido", "character varying(20)", "f", "" },
    { "ordem_pagamento", "ord_cd_banco", "integer", "f", "" },
    { "sangria_caixa", "san_ds_numero_documento", "character varying(50)", "f", "" },
    { "impressora_disparo", "imd_bl_pedido_cozinha", "boolean", "t", "false" },
  };
  // Reads type, nullability and default from the system catalogue in one row. The left join keeps
  // columns that have no default, and attisdropped leaves out the remains of dropped ones. An
  // unknown table makes the regclass cast fail, which rows turns into an exception.
  for (const auto& c : cases) {
    const auto found = session().rows(
      std::string("SELECT format_type(a.atttypid, a.atttypmod), a.attnotnull, "
                  "coalesce(pg_get_expr(d.adbin, d.adrelid), '') "
                  "FROM pg_attribute a LEFT JOIN pg_attrdef d "
                  "ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                  "WHERE a.attrelid = '") +
      c.table + "'::regclass AND a.attname = '" + c.column + "' AND NOT a.attisdropped");
    // Fatal, because found[0] is read next; a missing column therefore ends the whole loop.
    ASSERT_EQ(found.size(), 1u) << c.table << "." << c.column;
    // For itemped.vei_vl_cbs the row must be "numeric(18,2)", "t", "0": exact type, mandatory,
    // default zero.
    EXPECT_EQ(found[0], (std::vector<std::string>{ c.type, c.notNull, c.defaultValue }))
      << c.table << "." << c.column;
  }
}

TEST_F(ListaScriptsSistemaDb, IndexesKeysAndSequenceExist)
{
  const std::pair<const char*, const char*> indexes[] = {
    // name, unique
    { "itemped_vei_cd_mesa_idx", "f" },
    { "pedido_ven_cd_pre_pago_tarvex_idx", "f" },
    { "fipe_idx_fip_ds_placa", "t" },
    { "idx_abastecimentos_bomba_data", "f" },
    { "idx_leitura_placa_bico_ts_desc", "f" },
    { "idx_bombas_device", "f" },
    { "idx_bombas_zona", "f" },
    { "creditoscliente_integridade_idx", "t" },
    { "idx_abastecimentos_placa_ts", "f" },
  };
  // Each index must exist under its name, with the stated uniqueness, and be valid.
  for (const auto& [name, unique] : indexes) {
    // A concurrent build that broke off leaves an invalid index behind.
    EXPECT_EQ(session().rows(std::string("SELECT indisunique, indisvalid FROM pg_index "
                                         "WHERE indexrelid = '") +
                             name + "'::regclass"),
              (std::vector<std::vector<std::string>>{ { unique, "t" } }))
      << name;
  }
  // The flags above say nothing about key columns, so the definition text is searched for their
  // order and the descending timestamp.
  EXPECT_NE(session()
              .scalar("SELECT pg_get_indexdef('idx_abastecimentos_placa_ts'::regclass)")
              .find("(abt_ds_placa, abt_ts_abastecimento DESC)"),
            std::string::npos);

  const std::pair<const char*, const char*> constraints[] = {
    { "pdv_espelho_cd_pdv_fkey", "f" },
    { "tela_espelho_imagem_pdv_ds_referencia_fk", "f" },
    { "fipe_pkey", "p" },
    { "leitura_placa_pkey", "p" },
    { "parametros_sefaz_pkey", "p" },
  };
  for (const auto& [name, type] : constraints) {
    EXPECT_EQ(session().scalar(std::string("SELECT contype FROM pg_constraint WHERE conname = '") +
                               name + "'"),
              type)
      << name;
  }
  // The parking tables reference their product and their control inline.
  const std::pair<const char*, const char*> references[] = {
    { "controle_estacionamento", "produtos" },
    { "controle_estacionamento_tempo", "controle_estacionamento" },
  };
  // These keys are searched by table and type, not by constraint name, and the regclass cast turns
  // the referenced table's id back into its name.
  for (const auto& [table, referenced] : references) {
    EXPECT_EQ(session().scalar(std::string("SELECT confrelid::regclass FROM pg_constraint "
                                           "WHERE contype = 'f' AND conrelid = '") +
                               table + "'::regclass"),
              referenced)
      << table;
  }
  // The upper bound is 2^63 - 1, the largest bigint.
  EXPECT_EQ(session().scalar("SELECT increment_by || ' ' || min_value || ' ' || max_value "
                             "FROM pg_sequences "
                             "WHERE sequencename = 'restaurante_complemento_id_seq'"),
            "1 1 9223372036854775807");
  // Foreign keys are enforced through internal triggers, which tgisinternal filters out; sorting
  // the names makes the joined text stable.
  EXPECT_EQ(session().scalar("SELECT string_agg(tgname, ',' ORDER BY tgname) FROM pg_trigger "
                             "WHERE NOT tgisinternal"),
            "abastecimento_frac_valid,clientes_clip_text");
}

// Tries the trigger on two rows: 9001, marked F, must keep that mark, while 9002, without a mark,
// may still receive one.
TEST_F(ListaScriptsSistemaDb, SplitFuellingKeepsItsState)
{
  session().exec("INSERT INTO abastecimentos (controle, bomba, imprimiu) "
                 "VALUES (9001, '01', 'F'), (9002, '01', NULL)");
  // NULL is tried apart from another letter because an ordinary comparison with NULL gives NULL
  // and not true, so a condition that handles 'S' need not handle it.
  for (const char* change : { "imprimiu = 'S'", "imprimiu = NULL" }) {
    const auto outcome =
      session().run(std::string("UPDATE abastecimentos SET ") + change + " WHERE controle = 9001");
    EXPECT_FALSE(outcome.ok) << change;
    EXPECT_EQ(outcome.message, "Abastecimento Fracionado não pode ser alterado!") << change;
  }
  // Writing F over F is no change of state, so the update passes and the pump number may change
  // along with it.
  EXPECT_TRUE(session()
                .run("UPDATE abastecimentos SET imprimiu = 'F', bomba = '02' "
                     "WHERE controle = 9001")
                .ok);
  EXPECT_TRUE(session().run("UPDATE abastecimentos SET imprimiu = 'S' WHERE controle = 9002").ok);
  // Both facts in one text: the mark is still F after the two refused updates, and the pump is now
  // 02.
  EXPECT_EQ(session().scalar("SELECT imprimiu || bomba FROM abastecimentos WHERE controle = 9001"),
            "F02");
  EXPECT_EQ(session().scalar("SELECT imprimiu FROM abastecimentos WHERE controle = 9002"), "S");
}

// Inserts overlong text and measures what was stored. It adds a trigger to the shared database, so
// it has to run after IndexesKeysAndSequenceExist, which compares the full list of user triggers;
// GoogleTest keeps the order of definition unless told to shuffle.
TEST_F(ListaScriptsSistemaDb, ClippingFunctionsCutTextToTheColumnLengths)
{
  // Longer than the widest limit tested, 100, so each column has something to cut.
  const std::string longText(200, 'x');
  // Fills the named columns of one table with the long text in a single row, then compares the
  // stored lengths with the widths. It expects the table to be empty beforehand.
  const auto checkCut = [&](const std::string& table,
                            const std::vector<std::pair<std::string, int>>& widths) {
    std::string columns;
    std::string values;
    std::string lengths;
    // Builds three lists in step. For telefone and fax they are "telefone, fax", the long text
    // quoted twice, and "length(telefone), length(fax)", so result i belongs to widths[i].
    for (const auto& [column, width] : widths) {
      columns += (columns.empty() ? "" : ", ") + column;
      values += std::string(values.empty() ? "" : ", ") + "'" + longText + "'";
      lengths += (lengths.empty() ? "" : ", ") + ("length(" + column + ")");
    }
    // PostgreSQL refuses text that is too long for a varchar(n), so a missing cut shows up either
    // as an exception here or as a wrong length below.
    session().exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")");
    const auto found = session().rows("SELECT " + lengths + " FROM " + table);
    ASSERT_EQ(found.size(), 1u) << table;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      EXPECT_EQ(found[0][i], std::to_string(widths[i].second)) << table << "." << widths[i].first;
    }
  };

  checkCut("clientes",
           { { "cli_nome_a", 60 },
             { "cli_rsocial_a", 60 },
             { "telefone", 15 },
             { "fax", 15 },
             { "endereco", 35 },
             { "bairro", 20 },
             { "cidade", 40 },
             { "estado", 3 },
             { "cep", 10 },
             { "obs", 35 },
             { "contato", 35 },
             { "cgc", 20 },
             { "inscest", 20 },
             { "cpf", 15 },
             { "celular", 15 } });

  // The list attaches no trigger to the delivery-address function; attach one here.
  session().exec("CREATE TRIGGER test_pedido_endereco_clip BEFORE INSERT ON pedido_endereco "
                 "FOR EACH ROW EXECUTE FUNCTION trg_pedido_endereco_clip()");
  // Has to follow the creation of the trigger, which acts before the row is stored.
  checkCut("pedido_endereco",
           { { "pee_ds_cep", 10 },
             { "pee_ds_bairro", 40 },
             { "pee_ds_cidade", 60 },
             { "pee_ds_endereco", 60 },
             { "pee_ds_cnpj_cpf", 20 },
             { "pee_ds_cliente_nome", 60 },
             { "pee_ds_telefone", 15 },
             { "pee_ds_celular", 15 },
             { "pee_ds_email", 100 },
             { "pee_ds_contato", 100 },
             { "pee_ds_numero", 10 },
             { "pee_ds_complemento", 60 },
             { "pee_ds_inscricao_estadual", 20 },
             { "pee_ds_tipo_logradouro", 60 } });
}

} // namespace
