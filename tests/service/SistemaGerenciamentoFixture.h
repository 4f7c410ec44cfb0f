/*
 * Gives each test of the system-management code a process state, database, web service and clock
 * of its own choosing, so that what the tests see depends on nothing outside them. The suite
 * shares one PostgreSQL test database; SetUp resets the global descriptor, points the program's
 * environments at the test's clock and callbacks, writes the settings under the test's root,
 * scripts the web replies and empties the two tables. An attempt to end the process counts itself
 * and then leaves the code under test as a ProcessoEncerrado exception. TearDown puts the globals
 * back, because they outlive the fixture whose members they point to.
 */
#pragma once

// The fixture of the system-management tests: a fresh station database per
// suite, an installation root, a manual clock, the process's end turned into an
// exception, and a fake of the maker's web service that the device
// registration talks to.

#include "ServicoTestSupport.h"
#include "foundation/ucGlobal.h"
#include "foundation/ucLogs.h"
#include "foundation/ucUtilsDB.h"
#include "platform/CommandLine.h"
#include "platform/DeploymentSettings.h"
#include "platform/PgConnection.h"
#include "service/ucSistemaGerenciamento.h"
#include "service/ujsonUtils.h"
#include "support/FakeHttpServer.h"
#include "support/LogMessages.h"
#include "support/ManualClock.h"
#include "support/PgRows.h"
#include "support/PgTestDatabase.h"
#include "support/ScopedRoot.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace sgtest {

using testsupport::Rows;

/// What the injected process ending throws instead of ending the test program.
struct ProcessoEncerrado
{
  // The exit code handed to `sair`, so a test that catches the exception can check how the process
  // would have ended.
  int codigo;
};

// Reads the fields as local time, since mktime applies the machine's time zone. std::tm counts
// years from 1900 and months from 0, so 2026 and 1 become 126 and 0. The milliseconds are added
// afterwards, because time_t is converted here in whole seconds.
inline std::chrono::system_clock::time_point
horaLocal(int ano, int mes, int dia, int h, int m, int s, int ms)
{
  std::tm tm{};
  tm.tm_year = ano - 1900;
  tm.tm_mon = mes - 1;
  tm.tm_mday = dia;
  tm.tm_hour = h;
  tm.tm_min = m;
  tm.tm_sec = s;
  // A negative value lets mktime work out by itself whether daylight saving applies on that date;
  // a fixed 0 could shift the result by an hour.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(ms);
}

// Whole-line equality, not a search within the lines.
inline bool contains(const std::vector<std::string>& lines, const std::string& line)
{
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The statement's fixed head, up to the opening parenthesis of its values. A test can look for it
// as a prefix and check the values that follow apart.
inline const std::string kInsertException =
  "insert into sistema_exception (sie_cd_registro, sie_ts_evento, sie_ds_tipo, sie_ds_classe, "
  "sie_ds_unit, sie_ds_formulario, sie_ds_componente, sie_ds_descricao) values (";

// Two adjacent literals that the compiler joins into one JSON object; the comma that ends the
// first half is part of the text.
inline const std::string kTokenReply =
  R"({"TOK_CD_REDE":3,"TOK_CD_UNIDADE_NEGOCIO":104233,"TOK_CD_USUARIO":9,"TOK_CD_PERFIL":2,)"
  R"("TOK_CD_PERFIL_SERVIDOR":150,"TOK_CD_BANCO_DADOS":5,"TOK_TX_REFRESH_TOKEN":"r-42"})";

inline const std::string kRegistroDispositivo = "/BRANTIX_PDV/REGISTRO_SISTEMA_DISPOSITIVO";

class SistemaGerenciamentoFixture : public testing::Test
{
protected:
  static void SetUpTestSuite() { s_db = std::make_unique<testsupport::PgTestDatabase>("sysmgmt"); }
  static void TearDownTestSuite() { s_db.reset(); }

  // The order matters: the environments and settings must be in place before the web objects are
  // built anew, and the log is cleared last, so that a test finds none of the setup's own lines.
  void SetUp() override
  {
    servicotest::processoDeServicoNovo();
    Aplicacao->AppDef.InternalName = "ZelvaroMovipagIntegracao";
    Aplicacao->AppDef.FileVersion = "26.04.1.1";
    Aplicacao->UsaCodigoClienteNovo = false;

    std::filesystem::create_directories(root.file("proc"));
    SistemaGerenciamentoAmbiente ambiente;
    // Holds the address of a fixture member, so this environment has to be replaced before the
    // fixture goes; TearDown does that.
    ambiente.relogio = &clock;
    // An empty process list: nothing else is ever ended, and ending ourselves throws.
    ambiente.reinicio.raizProcessos = root.file("proc");
    ambiente.reinicio.encerra = [](const plat::ProcessInfo&) { return false; };
    // Throwing stops the code under test where a real exit would stop it. Returning would let it
    // run on into statements that no real process reaches.
    ambiente.reinicio.sair = [this](int codigo) {
      ++encerramentos;
      throw ProcessoEncerrado{ codigo };
    };
    // Collects the causes instead of acting on them, so that a test can compare them in order.
    ambiente.reinicio.aoFalhar = [this](const std::string& causa) { falhas.push_back(causa); };
    TSistemaGerenciamento::DefineAmbiente(ambiente);
    UtilsDBAmbiente ambienteDb;
    ambienteDb.relogio = &clock;
    UtilsDB::DefineAmbiente(ambienteDb);

    // The station database for the connections the program opens itself (the
    // web-service wrapper reads the company record), and the maker's web
    // service with its token, registration and public-address echo.
    root.write("Conf/PDVService.ini",
               "[BANCO DE DADOS]\r\nIP=127.0.0.1\r\nPORTA=" + std::to_string(s_db->server().port) +
                 "\r\nNOME_BASE=" + s_db->name() + "\r\n");
    plat::writeDeploymentSetting("BANCO DE DADOS", "TEXTO", "TextoDaSenhaDoBancoDeDados1234");
    plat::writeDeploymentSetting("BANCO DE DADOS", "CHAVE", "ChaveDeTeste");
    // The base URL ends in a slash: the address setting adds just "ip", and the fake answers it at
    // "/ip".
    plat::writeDeploymentSetting("SERVICOS", "URL_PRODUCAO", web.baseUrl());
    plat::writeDeploymentSetting("SERVICOS", "URL_IP_PUBLICO", web.baseUrl() + "ip");
    web.reply("GET", "/ip", testsupport::FakeReply::text(200, "203.0.113.7\n"));
    web.reply("POST", "/BRANTIX_PDV/TOKEN_PDV", testsupport::FakeReply::json(200, kTokenReply));
    web.reply("POST",
              "/access_token",
              testsupport::FakeReply::json(200, R"({"access_token":"a-77","expires_in":3600})"));
    web.reply(
      "POST",
      kRegistroDispositivo,
      testsupport::FakeReply::json(200, R"({"RET":0,"OBJ":{"SID_CD_SISTEMA_DISPOSITIVO":57}})"));
    // The web objects are rebuilt after the settings are written, so that none made for an earlier
    // test keeps the address of that test's fake. The clock is given to the connection that exists
    // after this reset.
    ReiniciaObjetosWeb();
    GetJsonConnection().setClock(clock);

    conn = plat::PgConnection::connect(options());
    // The run and exception tables as the legacy migration makes them (kept
    // when the station fixture brings them already).
    conn.exec("CREATE TABLE IF NOT EXISTS sistema_registro (sre_cd_registro INTEGER NOT NULL, "
              "sre_ts_servidor TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), "
              "sre_ts_inicio TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), "
              "sre_ts_fim TIMESTAMP WITHOUT TIME ZONE, sre_ds_ip VARCHAR(20), "
              "sre_ds_nomeip VARCHAR(50), sre_ds_app VARCHAR(50), sre_ds_versao VARCHAR(50), "
              "sre_ds_usuario VARCHAR(30), "
              "CONSTRAINT sistema_registro_pkey PRIMARY KEY (sre_cd_registro))");
    conn.exec("ALTER TABLE sistema_registro ADD COLUMN IF NOT EXISTS sre_bl_aplicacao boolean");
    conn.exec("CREATE TABLE IF NOT EXISTS sistema_exception (sie_cd_exception SERIAL NOT NULL, "
              "sie_cd_registro INTEGER NOT NULL, "
              "sie_ts_servidor TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), "
              "sie_ts_evento TIMESTAMP WITHOUT TIME ZONE DEFAULT now(), "
              "sie_ds_tipo VARCHAR(20), sie_ds_classe VARCHAR(200), sie_ds_unit VARCHAR(200), "
              "sie_ds_formulario VARCHAR(200), sie_ds_componente VARCHAR(200), "
              "sie_ds_descricao TEXT, CONSTRAINT sistema_exception_pkey PRIMARY KEY "
              "(sie_cd_exception))");
    // The tables stay in the suite's database from test to test, so their rows are removed here
    // and each test starts from none.
    conn.exec("DELETE FROM sistema_registro; DELETE FROM sistema_exception");
    clearLog();
  }

  // The environments hold the address of `clock` and callbacks that capture this fixture, so
  // defaults replace them while the members still exist. The log writer is ended here too, before
  // the members, the root among them, are destroyed.
  void TearDown() override
  {
    ReiniciaObjetosWeb();
    TSistemaGerenciamento::LiberaInstancia();
    TSistemaGerenciamento::DefineAmbiente({});
    UtilsDB::DefineAmbiente({});
    FinalizaLogRapido();
    LogRapidoAtivo = false;
    plat::setArguments({});
  }

  static plat::PgConnectOptions options()
  {
    plat::PgConnectOptions o;
    o.host = s_db->server().host;
    o.port = std::to_string(s_db->server().port);
    o.dbname = s_db->name();
    o.applicationName = "test_service";
    return o;
  }

  Rows rows(const std::string& sql) { return testsupport::rows(conn, sql); }
  std::string scalar(const std::string& sql) { return testsupport::scalar(conn, sql); }

  // The fast log writer is ended before the folder goes, so that it is not still writing to files
  // that are being removed.
  void clearLog()
  {
    FinalizaLogRapido();
    std::filesystem::remove_all(root.file("LOG/ZelvaroMovipagIntegracao"));
  }

  /// The spool files, by name.
  std::vector<std::string> spoolFiles()
  {
    std::vector<std::string> names;
    // With the error code, opening a folder that does not exist gives an empty iteration instead
    // of an exception: no spool yet means an empty list.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root.file("LOG/PDV"), ec)) {
      names.push_back(e.path().filename().string());
    }
    // Directory iteration has no defined order; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  /// The requests the fake web service received at `path`.
  std::vector<testsupport::RecordedRequest> requestsAt(const std::string& path) const
  {
    // Keeps the order in which the fake lists the requests; a path that was not called gives an
    // empty vector.
    std::vector<testsupport::RecordedRequest> out;
    for (auto& r : web.requests()) {
      if (r.path == path) {
        out.push_back(r);
      }
    }
    return out;
  }

  static std::unique_ptr<testsupport::PgTestDatabase> s_db;
  testsupport::ScopedRoot root;
  testsupport::FakeHttpServer web;
  // 2026-01-15 14:30:05.123 local time
  testsupport::ManualClock clock{ horaLocal(2026, 1, 15, 14, 30, 5, 123) };
  plat::PgConnection conn;
  int encerramentos = 0;
  /// The causes of the ends for a fault, in order.
  std::vector<std::string> falhas;
};

// Being inline, the definition can stand in a header that several test sources include without a
// duplicate symbol.
inline std::unique_ptr<testsupport::PgTestDatabase> SistemaGerenciamentoFixture::s_db;

} // namespace sgtest
