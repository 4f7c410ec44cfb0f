// The services list as text: its size, its exact entries, its kinds and the objects of its
// history.

#include "ListasScriptsLegados.h"
#include "foundation/ListaScriptsServicos.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace legado;

namespace {

// Pins down the services list without a database, working on the text of its entries alone. This
// test guards the size, the first entry and three statements that must occur exactly once; the
// next sorts the entries by kind and compares the tables, indexes, columns, functions and triggers
// they name with the shared catalogue or with names written out here. Both lean on the helpers of
// the legado namespace, so a change to their patterns moves the expected figures too.
TEST(ListaScriptsServicos, SizeAndExactEntries)
{
  const auto lista = ListaScriptsServicos();
  ASSERT_EQ(lista.size(), 297u);
  EXPECT_EQ(lista.data(), ListaScriptsServicos().data()) << "one static list";
  EXPECT_EQ(lista[0], "ALTER TABLE EMPRESA ADD IDSCRIPTSERVICOS INTEGER ");

  int cartao = 0;
  int extensao = 0;
  int realinhamento = 0;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    EXPECT_EQ(lista[i].find('\n'), std::string_view::npos) << i;
    if (lista[i] ==
        "ALTER TABLE cartes ADD COLUMN car_fl_tipo_inclusao CHAR(1) default 'P' NOT NULL") {
      ++cartao;
    }
    if (legado::tipoDe(lista[i]) == Tipo::Extensao) {
      ++extensao;
      EXPECT_EQ(lista[i], "CREATE EXTENSION IF NOT EXISTS \"uuid-ossp\"");
      // The extension entry must have a successor before i + 1 is read; a fatal assertion stops
      // the test instead of reading past the end of the list. The successor has to be the call
      // that uses the extension, so the two must stay neighbours in this order.
      ASSERT_LT(i + 1, lista.size());
      EXPECT_EQ(lista[i + 1], "select uuid_generate_v4() ");
    }
    if (lista[i] == "SELECT setval('public.descontinuidade_encerrante_id_descontinuidade_seq', "
                    "(select max(id_descontinuidade) from descontinuidade_encerrante),true)") {
      ++realinhamento;
    }
  }
  EXPECT_EQ(cartao, 1);
  EXPECT_EQ(extensao, 1);
  EXPECT_EQ(realinhamento, 1);
}

TEST(ListaScriptsServicos, KindsAndObjectsOfItsHistory)
{
  const auto lista = ListaScriptsServicos();
  // The counts add up to 297, the size checked above, so an entry that changes kind upsets two of
  // them.
  confereContagem(contar(lista),
                  {
                    { Tipo::Coluna, 188 },  { Tipo::Tabela, 28 },     { Tipo::Comentario, 23 },
                    { Tipo::Indice, 15 },   { Tipo::TipoColuna, 11 }, { Tipo::Funcao, 6 },
                    { Tipo::Restricao, 5 }, { Tipo::Nulidade, 4 },    { Tipo::Padrao, 3 },
                    { Tipo::Agregado, 2 },  { Tipo::Gatilho, 2 },     { Tipo::Atualizacao, 2 },
                    { Tipo::Select, 1 },    { Tipo::Realinha, 1 },    { Tipo::Renomeia, 1 },
                    { Tipo::Extensao, 1 },  { Tipo::VisaoDrop, 1 },   { Tipo::Visao, 1 },
                    { Tipo::Sequencia, 1 }, { Tipo::Incompleta, 1 },
                  },
                  lista.size());

  const Colunas c = colunas(lista);
  // 188 additions come from 188 entries, so each entry adds one column; 172 distinct table and
  // column pairs leave 16 additions that name a column added earlier in the list.
  EXPECT_EQ(c.adicionadas, 188);
  EXPECT_EQ(c.distintas, 172);
  confereColunas(c, "servicos");
  const auto cat = legado::catalogo();
  EXPECT_EQ(nomes(lista, std::regex(R"(^CREATE TABLE (\S+) \()")),
            minusculas(cat.at("servicos.tabelas")));
  EXPECT_EQ(nomes(lista, std::regex(R"(^CREATE (?:UNIQUE )?INDEX (\S+) )")),
            minusculas(cat.at("servicos.indices")));
  // The functions, and the one entry that makes a function and its trigger together.
  const auto funcoes =
    nomes(lista, std::regex(R"(^CREATE OR REPLACE FUNCTION (?:public\.)?(\w+) ?\()"));
  // Compared as a set, so neither the order nor a repeated definition of a function matters here.
  EXPECT_EQ(std::set<std::string>(funcoes.begin(), funcoes.end()),
            (std::set<std::string>{ "first_agg",
                                    "last_agg",
                                    "set_abt_vl_preco_cadastro",
                                    "abastecimentos_fc_imprimiu",
                                    "abastecimentos_fc_string_full_duplicata",
                                    "abastecimentos_fc_alteracao" }));
  // This trigger sits behind a function in the same entry. tipoDe looks at the start of the text
  // and counts that entry as Funcao, which is why Gatilho stands at 2 and not 3.
  EXPECT_EQ(nomes(lista, std::regex(R"(; CREATE TRIGGER (\w+) BEFORE INSERT ON abastecimentos )")),
            (std::vector<std::string>{ "abastecimentos_tr1" }));
  EXPECT_EQ(nomes(lista, std::regex(R"(^CREATE TRIGGER (\w+) )")),
            (std::vector<std::string>{ "abastecimento_imprimiu", "abastecimento_alteracao" }));
}

} // namespace
