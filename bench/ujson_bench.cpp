// Parse and print throughput of uJSON next to nlohmann::json on the packets the
// service exchanges: a token reply, a list of records and a 1 MB column packet.
#include "json_client/uJSON.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The filler is appended until the token reaches at least 320 characters: 21 to start with plus
// nine times 34 gives 327. None of its characters needs escaping in JSON, so it can be pasted
// between the quotes as it is.
std::string tokenReply()
{
  std::string refresh = "eyJhbGciOiJIUzUxMiJ9.";
  while (refresh.size() < 320) {
    refresh += "dGhlIHF1aWNrIGJyb3duIGZveCBqdW1wcw";
  }
  return R"({"RET":0,"MEN":"","TOK_CD_REDE":3,"TOK_CD_UNIDADE_NEGOCIO":1204,"TOK_CD_USUARIO":77,)"
         R"("TOK_CD_PERFIL":2,"TOK_CD_PERFIL_SERVIDOR":104,"TOK_CD_BANCO_DADOS":5,)"
         R"("TOK_TX_REFRESH_TOKEN":")" +
         refresh + R"("})";
}

// row() picks a name with i % 6, so that 6 must follow the number of entries here. The accented
// names put non-ASCII text into the packet.
const char* const kProducts[] = { "GASOLINA COMUM", "GASOLINA ADITIVADA",   "ETANOL HIDRATADO",
                                  "DIESEL S10",     "ÓLEO LUBRIFICANTE 1L", "ÁGUA MINERAL 500ML" };

// Gives ten values in the order of the ten CAM names in columnPacket(), so the two must change
// together. The added 10 and 10000 keep the minutes at two digits and the bar code at thirteen.
// Row 8 is [1008,"ETANOL HIDRATADO",7.18,296.125,"S","2026-04-09
// 10:18:00",8,"7891234510008",null,true].
std::string row(int i)
{
  return "[" + std::to_string(1000 + i) + ",\"" + kProducts[i % 6] + "\"," +
         std::to_string(5 + i % 3) + "." + std::to_string(10 + i % 89) + "," +
         std::to_string(i * 37 % 100000) + ".125,\"" + (i % 7 ? "S" : "N") + "\",\"2026-04-0" +
         std::to_string(1 + i % 9) + " 10:" + std::to_string(10 + i % 50) + ":00\"," +
         std::to_string(i % 12) + ",\"78912345" + std::to_string(10000 + i % 90000) +
         "\",null,true]";
}

/// The column form: "CAM" names the columns, "DAD" holds one array per row.
std::string columnPacket(std::size_t bytes)
{
  std::string text = R"({"RET":0,"MEN":"","CAM":["PRO_CD_PRODUTO","PRO_DS_PRODUTO",)"
                     R"("PRO_VL_PRECO","PRO_QT_ESTOQUE","PRO_FL_ATIVO","PRO_DT_ALTERACAO",)"
                     R"("GRU_CD_GRUPO","PRO_CD_BARRAS","PRO_DS_OBS","PRO_FL_COMBUSTIVEL"],"DAD":[)";
  // The size is tested before a row is added, so rows stay whole and the text passes the target by
  // about one row at most.
  for (int i = 0; text.size() < bytes; ++i) {
    if (i > 0) {
      text += ',';
    }
    text += row(i);
  }
  text += "]}";
  return text;
}

/// A list of records as objects, the other common answer form.
std::string recordPacket(std::size_t bytes)
{
  std::string text = R"({"RET":0,"OBJ":[)";
  for (int i = 0; text.size() < bytes; ++i) {
    if (i > 0) {
      text += ',';
    }
    text += R"({"MVX_CD_TRANSACAO":)" + std::to_string(900000 + i) +
            R"(,"MVX_DS_REFERENCIA":"A7F3-)" + std::to_string(i * 7919) + R"(","MVX_VL_TOTAL":)" +
            std::to_string(i % 500) + R"(.75,"MVX_FL_STATUS":"P",)" +
            R"("MVX_DT_CRIACAO":"2026-04-01T10:00:00-03:00","BICO":)" + std::to_string(i % 16) +
            R"(,"PAGO":false})";
  }
  text += "]}";
  return text;
}

// The three texts are built together on the first call, which the benchmarks make before their
// timed loop, and live until the program ends, so the reference stays valid. The index is not
// checked: it must be 0, 1 or 2.
const std::string& packet(int which)
{
  static const std::string packets[] = { tokenReply(),
                                         recordPacket(64 * 1024),
                                         columnPacket(1024 * 1024) };
  return packets[which];
}

// Same order as the array in packet(), as the benchmark argument indexes both.
const char* const kNames[] = { "token reply", "records 64 KB", "CAM/DAD 1 MB" };

void parseUJson(benchmark::State& state)
{
  const std::string& text = packet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The object also dies inside the loop, so the time covers freeing the tree as well as
    // parsing.
    ujson::TJSONObject o(text);
    benchmark::DoNotOptimize(o);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetLabel(kNames[state.range(0)]);
}

// Run with json, which keeps keys sorted, and with ordered_json, which keeps them in insertion
// order.
template<class Json>
void parseNlohmann(benchmark::State& state)
{
  const std::string& text = packet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Json j = Json::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetLabel(kNames[state.range(0)]);
}

void printUJson(benchmark::State& state)
{
  const ujson::TJSONObject o(packet(static_cast<int>(state.range(0))));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = o.toString();
    // Throughput counts the bytes printed, as their number can differ from that of the packet
    // parsed before the loop.
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.SetLabel(kNames[state.range(0)]);
}

template<class Json>
void printNlohmann(benchmark::State& state)
{
  const Json j = Json::parse(packet(static_cast<int>(state.range(0))));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = j.dump();
    // Here 5.10 in the packet comes out as 5.1, so the input size would overstate the work.
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.SetLabel(kNames[state.range(0)]);
}

void packets(benchmark::internal::Benchmark* b)
{
  // Both ends are included: arguments 0, 1 and 2, one for each packet.
  b->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(parseUJson)->Apply(packets);
BENCHMARK(parseNlohmann<nlohmann::json>)->Apply(packets);
BENCHMARK(parseNlohmann<nlohmann::ordered_json>)->Apply(packets);
BENCHMARK(printUJson)->Apply(packets);
BENCHMARK(printNlohmann<nlohmann::json>)->Apply(packets);
BENCHMARK(printNlohmann<nlohmann::ordered_json>)->Apply(packets);

BENCHMARK_MAIN();
