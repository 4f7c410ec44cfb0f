// The dataset layer against a peer in the same run, on 10 000 and 100 000 rows of
// 12 columns (integers, accented and quoted texts, numerics, dates, Booleans):
// 1. UtilsXE::CdsToJson against the same rows built as nlohmann::ordered_json and
//    dumped;
// 2. the dataset's XML packet written and read back against pugixml building the
//    same DOM, saving it and parsing it again;
// 3. TJsonClientDataSet::LoadFromJson of the rows as "CAM"/"DAD" against
//    jsondom::parse of the same text alone.
// Each is repeated five times; at the end each ratio of the medians (ours / peer:
// below 1 is faster), in CPU time and in elapsed time, and the growth from 10 000
// to 100 000 rows are printed.
#include "BenchMedians.h"
#include "data/ucUtilsXE.h"
#include "json_client/JsonClientDataSet.h"
#include "json_client/JsonDom.h"
#include "json_client/JsonText.h"
#include "platform/ClientDataSet.h"
#include "platform/DateTime.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using plat::FieldType;

// Cycled through by row number, these texts carry what makes the writers work: double quotes that
// JSON must escape, angle brackets and an ampersand that XML must escape, and UTF-8 characters of
// two and three bytes.
const char* const kNomes[] = { "José da Silva", "Ação \"Rápida\" Ltda", "Conceição <Matriz> & Filial",
                               "Posto São João", "Açaí 'Bom'", "Ünïcödé ⛽ posto" };

using DataPacketText = std::vector<std::vector<std::pair<std::string, std::string>>>;

/// One row as a program would hold it before a dataset.
struct Linha
{
  // The member order is fixed by the positional initialiser in linhas(), and it is also the column
  // order of estrutura(). A new member in the middle shifts every value after it.
  std::int64_t id;
  std::int64_t codigo;
  std::string nome;
  std::string descricao;
  std::string obs;
  double valor;
  double preco;
  double quantidade;
  // Day numbers as plat::encodeDateTime gives them: `data` is a whole day, `quando` the same day
  // plus a fraction for the time.
  double data;
  double quando;
  bool ativo;
  bool impresso;
};

// Every value depends on the row number alone, so separate calls with the same `n` give equal rows
// and both sides of a comparison work on the same content.
std::vector<Linha> linhas(int n)
{
  std::vector<Linha> out;
  out.reserve(static_cast<std::size_t>(n));
  const double base = plat::encodeDateTime({ 2026, 1, 1, 0, 0, 0, 0 });
  for (int i = 0; i < n; ++i) {
    // For i = 7: id 8, codigo 9000000007 (too large for 32 bits), the second name, valor 8.75,
    // preco 5.07, quantidade 0.007, the date 8 January 2026, the time seven seconds past midnight,
    // both Booleans false. The days wrap after 365 rows, so the dates stay within 2026.
    out.push_back(Linha{ i + 1,
                         9000000000LL + i,
                         kNomes[i % 6],
                         std::string("Abastecimento \"") + std::to_string(i) + "\" no bico " +
                           std::to_string(i % 16),
                         "linha 1\nlinha 2 ção",
                         (i % 1000) * 1.25,
                         5.0 + (i % 89) / 100.0,
                         (i % 500) * 0.001,
                         base + i % 365,
                         base + i % 365 + (i % 86400) / 86400.0,
                         i % 2 == 0,
                         i % 3 == 0 });
  }
  return out;
}

// Defines the columns for both the cached dataset and the one LoadFromJson fills. dataset() sets
// values by position, f[0] to f[11], so a column moved here has to move there too; the names must
// match those camDad() writes.
void estrutura(plat::ClientDataSet& cds)
{
  cds.FieldDefs().Add("ID", FieldType::Integer);
  cds.FieldDefs().Add("CODIGO", FieldType::LargeInt);
  cds.FieldDefs().Add("NOME", FieldType::String, 60);
  cds.FieldDefs().Add("DESCRICAO", FieldType::WideString, 80);
  cds.FieldDefs().Add("OBS", FieldType::Memo);
  auto& valor = cds.FieldDefs().Add("VALOR", FieldType::FMTBcd, 2);
  valor.Precision = 18;
  cds.FieldDefs().Add("PRECO", FieldType::Float);
  cds.FieldDefs().Add("QUANTIDADE", FieldType::Currency);
  cds.FieldDefs().Add("DATA", FieldType::Date);
  cds.FieldDefs().Add("QUANDO", FieldType::DateTime);
  cds.FieldDefs().Add("ATIVO", FieldType::Boolean);
  cds.FieldDefs().Add("IMPRESSO", FieldType::Boolean);
}

/// A dataset of `n` rows, made once per size.
plat::ClientDataSet& dataset(int n)
{
  // Google Benchmark calls a benchmark function again for each repetition and while it looks for
  // an iteration count; the cache spares rebuilding the rows each time. The object sits behind a
  // pointer, so the returned reference stays valid when another size is added. The benchmarks
  // share it, so none may change its rows.
  static std::map<int, std::unique_ptr<plat::ClientDataSet>> cache;
  auto& slot = cache[n];
  if (!slot) {
    slot = std::make_unique<plat::ClientDataSet>();
    estrutura(*slot);
    slot->CreateDataSet();
    // Taken after CreateDataSet and once for all rows: the same field objects write to whichever
    // row is being edited.
    const auto& f = slot->Fields();
    for (const Linha& l : linhas(n)) {
      slot->Append();
      // The column is a 32-bit Integer while the member has 64 bits; the ids end at `n`, at most
      // 100 000 here, so they fit.
      f[0].setAsLargeInt(l.id);
      f[1].setAsLargeInt(l.codigo);
      f[2].setAsString(l.nome);
      f[3].setAsString(l.descricao);
      f[4].setAsString(l.obs);
      f[5].setAsFloat(l.valor);
      f[6].setAsFloat(l.preco);
      f[7].setAsCurrency(l.quantidade);
      f[8].setAsDateTime(l.data);
      f[9].setAsDateTime(l.quando);
      f[10].setAsBoolean(l.ativo);
      f[11].setAsBoolean(l.impresso);
      slot->Post();
    }
  }
  return *slot;
}

/// The rows as a "CAM"/"DAD" packet, made once per size.
const std::string& camDad(int n)
{
  static std::map<int, std::string> cache;
  auto& text = cache[n];
  // An empty text marks a size not built yet; a dumped object is never empty, so each size is
  // built once.
  if (text.empty()) {
    nlohmann::ordered_json packet;
    packet["RET"] = 0;
    // A brace list of plain strings becomes a JSON array; nlohmann makes an object only when each
    // element is a pair that starts with a string. These names and the values of each row below
    // must keep the same order, since the rows carry no names.
    packet["CAM"] = { "ID", "CODIGO", "NOME", "DESCRICAO", "OBS", "VALOR",
                      "PRECO", "QUANTIDADE", "DATA", "QUANDO", "ATIVO", "IMPRESSO" };
    // The reference points into `packet`, whose ordered object keeps its members in a vector:
    // adding another key after this line could move them and leave `dad` dangling.
    auto& dad = packet["DAD"] = nlohmann::ordered_json::array();
    for (const Linha& l : linhas(n)) {
      // JSON has no date type, so both dates go as ISO text: the first row has "2026-01-01" and
      // "2026-01-01T00:00:00".
      dad.push_back({ l.id, l.codigo, l.nome, l.descricao, l.obs, l.valor, l.preco, l.quantidade,
                      plat::formatDateTime("yyyy-mm-dd", l.data),
                      plat::formatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", l.quando), l.ativo, l.impresso });
    }
    text = packet.dump();
  }
  return text;
}

void BM_CdsToJson(benchmark::State& state)
{
  // Fetched before the loop, so building the dataset is never timed, only its conversion to text.
  plat::ClientDataSet& cds = dataset(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::string json = UtilsXE::CdsToJson(cds, "OBJ", false);
    benchmark::DoNotOptimize(json.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OrderedJsonDump(benchmark::State& state)
{
  // The plain rows are ready before the timing; building the JSON tree, dumping it and freeing it
  // all count, because they happen inside the loop.
  const std::vector<Linha> rows = linhas(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const Linha& l : rows) {
      nlohmann::ordered_json o;
      o["ID"] = l.id;
      o["CODIGO"] = l.codigo;
      o["NOME"] = l.nome;
      o["DESCRICAO"] = l.descricao;
      o["OBS"] = l.obs;
      o["VALOR"] = l.valor;
      o["PRECO"] = l.preco;
      o["QUANTIDADE"] = l.quantidade;
      // The two date conversions are part of the peer's measured time.
      o["DATA"] = plat::formatDateTime("dd/mm/yyyy", l.data);
      o["QUANDO"] = plat::formatDateTime("dd/mm/yyyy hh:nn:ss", l.quando);
      o["ATIVO"] = l.ativo;
      o["IMPRESSO"] = l.impresso;
      // Moved, as the finished array is below, so that the peer is not charged for a deep copy of
      // the tree.
      array.push_back(std::move(o));
    }
    nlohmann::ordered_json root;
    root["OBJ"] = std::move(array);
    const std::string json = root.dump();
    benchmark::DoNotOptimize(json.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_XmlPacketRoundTrip(benchmark::State& state)
{
  plat::ClientDataSet& cds = dataset(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::string xml = cds.XMLData();
    // A new dataset for each iteration, given no field definitions beforehand; its construction
    // and destruction are timed too, as are those of the peer's documents.
    plat::ClientDataSet back;
    back.setXMLData(xml);
    benchmark::DoNotOptimize(back.RecordCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PugixmlRoundTrip(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  // Runs once, before the timing. The strings are copied because pugixml's own end with `parsed`,
  // and they are held unescaped, so the peer has to escape them again when it saves.
  const DataPacketText texts = [&] {
    // The attribute texts of the packet, as the dataset writes them.
    DataPacketText t;
    const plat::DataPacket packet = dataset(n).Data();
    pugi::xml_document parsed;
    const std::string xml = packet.toXml();
    parsed.load_buffer(xml.data(), xml.size());
    for (auto row : parsed.child("DATAPACKET").child("ROWDATA").children("ROW")) {
      std::vector<std::pair<std::string, std::string>> attributes;
      for (auto a : row.attributes()) {
        attributes.emplace_back(a.name(), a.value());
      }
      t.push_back(std::move(attributes));
    }
    return t;
  }();
  for (auto _ : state) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("standalone") = "yes";
    auto root = doc.append_child("DATAPACKET");
    root.append_attribute("Version") = "2.0";
    auto fields = root.append_child("METADATA").append_child("FIELDS");
    // The field list comes from the first row's attributes, so there must be at least one row.
    // Each field is declared a string: the peer reproduces the packet's shape, not its column
    // types.
    for (const auto& [name, value] : texts.front()) {
      auto f = fields.append_child("FIELD");
      f.append_attribute("attrname") = name.c_str();
      f.append_attribute("fieldtype") = "string";
    }
    auto rows = root.append_child("ROWDATA");
    for (const auto& attributes : texts) {
      auto row = rows.append_child("ROW");
      for (const auto& [name, value] : attributes) {
        row.append_attribute(name.c_str()) = value.c_str();
      }
    }
    // pugixml hands its output over in pieces; they are gathered in memory so that no file or
    // stream is timed. Declared inside the loop, the writer starts empty each time.
    struct Writer : pugi::xml_writer
    {
      std::string out;
      void write(const void* data, std::size_t size) override
      {
        out.append(static_cast<const char*>(data), size);
      }
    } writer;
    doc.save(writer, "", pugi::format_raw);
    pugi::xml_document back;
    back.load_buffer(writer.out.data(), writer.out.size());
    benchmark::DoNotOptimize(back.first_child());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadFromJson(benchmark::State& state)
{
  const std::string& text = camDad(static_cast<int>(state.range(0)));
  // One dataset takes the load again and again, with its columns defined once outside the timing.
  TJsonClientDataSet cds;
  estrutura(cds);
  cds.InicializarCampos = false;
  for (auto _ : state) {
    cds.LoadFromJson(text, true);
    benchmark::DoNotOptimize(cds.RecordCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_JsondomParse(benchmark::State& state)
{
  const std::string& text = camDad(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The parsed value dies at the end of the loop body, so freeing it is timed as well.
    auto value = jsondom::parse(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The arguments become part of the names, as in "BM_CdsToJson/10000", which razao() looks up, and
// the unit is the "ms" it prints. A change to either has to be made there too.
void tamanhos(benchmark::internal::Benchmark* b)
{
  b->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(benchmedians::kRepetitions)
    ->DisplayAggregatesOnly();
}

void razao(const benchmedians::MedianReporter& r,
           const char* label,
           const std::string& ours,
           const std::string& peer)
{
  for (const char* rows : { "10000", "100000" }) {
    const auto* a = r.find(ours + "/" + rows);
    const auto* b = r.find(peer + "/" + rows);
    // A benchmark left out by a command-line filter, or one that failed, has no median; its line
    // is skipped, and so is a division by zero.
    if (a == nullptr || b == nullptr || b->cpu <= 0 || b->real <= 0) {
      continue;
    }
    std::printf("%-34s %7s rows  CPU %8.2f ms, peer %8.2f ms, ratio %.2f"
                "  (elapsed %8.2f ms, peer %8.2f ms, ratio %.2f)\n",
                label,
                rows,
                a->cpu,
                b->cpu,
                a->cpu / b->cpu,
                a->real,
                b->real,
                a->real / b->real);
  }
  // Needs only our own medians, so it prints even when the peer did not run. Ten times the rows at
  // a steady cost per row gives 10x; 8 ms growing to 88 ms prints 11.00x.
  const auto* small = r.find(ours + "/10000");
  const auto* large = r.find(ours + "/100000");
  if (small != nullptr && large != nullptr && small->cpu > 0) {
    std::printf("%-34s growth 10 000 -> 100 000 rows: %.2fx CPU (goal: within 12x)\n",
                label,
                large->cpu / small->cpu);
  }
}

} // namespace

BENCHMARK(BM_CdsToJson)->Apply(tamanhos);
BENCHMARK(BM_OrderedJsonDump)->Apply(tamanhos);
BENCHMARK(BM_XmlPacketRoundTrip)->Apply(tamanhos);
BENCHMARK(BM_PugixmlRoundTrip)->Apply(tamanhos);
BENCHMARK(BM_LoadFromJson)->Apply(tamanhos);
BENCHMARK(BM_JsondomParse)->Apply(tamanhos);

int main(int argc, char** argv)
{
  // Comes first because it takes the benchmark options, such as a filter, out of the arguments
  // before anything runs.
  benchmark::Initialize(&argc, argv);
  benchmedians::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\ndataset layer / peer, medians of %d repetitions (ratio below 1: faster; goals: "
              "CdsToJson within 1, the others within 2)\n",
              benchmedians::kRepetitions);
  // The names are plain strings that must match the registered functions; a misspelt one finds no
  // median and its lines are silently missing.
  razao(reporter, "CdsToJson / ordered_json dump", "BM_CdsToJson", "BM_OrderedJsonDump");
  razao(reporter, "XML packet / pugixml round trip", "BM_XmlPacketRoundTrip", "BM_PugixmlRoundTrip");
  razao(reporter, "LoadFromJson / jsondom::parse", "BM_LoadFromJson", "BM_JsondomParse");
  benchmark::Shutdown();
  return 0;
}
