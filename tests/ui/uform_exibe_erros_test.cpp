// The warnings window and the classes that share its unit family.

#include "foundation/ucGlobalSituacao.h"
#include "ui/uform_exibe_erros.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Follows one window from its construction to its own destruction after a click on OK.
TEST(Tform_exibe_erro, AFixedStayOnTopWindowThatFreesItselfOnOk)
{
  // QPointer becomes null when the object is destroyed, so the test can watch the window free
  // itself without touching a dangling pointer.
  QPointer<Tform_exibe_erro> janela = new Tform_exibe_erro;
  EXPECT_EQ(janela->windowTitle().toStdString(), "Relatório de Advertências");
  EXPECT_EQ(janela->size(), QSize(521, 312));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(janela->minimumSize(), janela->maximumSize());
  EXPECT_TRUE(janela->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(janela->isWindow());
  EXPECT_EQ(janela->parentWidget(), nullptr); // its own taskbar entry
  EXPECT_EQ(janela->tvErros->geometry(), QRect(8, 8, 505, 260));
  EXPECT_EQ(janela->tvErros->indentation(), 19);
  EXPECT_EQ(janela->Panel1->height(), 31);
  EXPECT_EQ(janela->Panel2->width(), 185);
  // QRect::right() is left + width - 1, so a panel flush with the edge of a parent 521 wide ends
  // at 520.
  EXPECT_EQ(janela->Panel2->geometry().right(), janela->Panel1->width() - 1);
  EXPECT_EQ(janela->BitBtn2->text().toStdString(), "&OK");
  EXPECT_EQ(janela->BitBtn2->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(janela->btnExportar->text().toStdString(), "Exportar");

  janela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.data()));
  EXPECT_FALSE(janela->btnExportar->isVisible());
  janela->btnExportarClick(); // inert
  EXPECT_TRUE(janela->isVisible());
  QTest::mouseClick(janela->BitBtn2, Qt::LeftButton);
  // Deletion may wait for the event loop, so qWaitFor keeps processing events for up to five
  // seconds until the pointer is null.
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela.isNull(); }, 5000));
}

TEST(TSituacao, NamesColoursAndSql)
{
  EXPECT_EQ(TSituacao::NomeSituacao("A"), "Aberta");
  EXPECT_EQ(TSituacao::NomeSituacao("C"), "Cancelada");
  EXPECT_EQ(TSituacao::NomeSituacao("B"), "Baixada");
  EXPECT_EQ(TSituacao::NomeSituacao("X"), "Bloqueada");
  // Codes are case sensitive: a lower-case "a" is unknown and yields an empty name, and below it
  // is not editable either.
  EXPECT_EQ(TSituacao::NomeSituacao("a"), "");
  EXPECT_TRUE(TSituacao::isEditavel("A"));
  EXPECT_FALSE(TSituacao::isEditavel("a"));
  EXPECT_EQ(TSituacao::CorSituacao("A"), TCorSituacao::DestaqueSistema);
  EXPECT_EQ(TSituacao::CorSituacao("C"), TCorSituacao::Vermelho);
  EXPECT_EQ(TSituacao::CorSituacao("B"), TCorSituacao::Verde);
  EXPECT_EQ(TSituacao::CorSituacao("X"), TCorSituacao::Preto);
  // An unknown code shares black with "X", so the colour alone cannot tell the two apart.
  EXPECT_EQ(TSituacao::CorSituacao("?"), TCorSituacao::Preto);
  // The match is exact, including the \r line ends, the masculine labels ('Aberto' here, "Aberta"
  // from NomeSituacao) and the second case, whose column has no "p." prefix.
  EXPECT_EQ(TSituacao::MontaSqlSituacao("p.pve_fl_situacao", "Situacao"),
            "case \r"
            "  when p.pve_fl_situacao = 'A' then 'Aberto' \r"
            "  when p.pve_fl_situacao = 'C' then 'Cancelado' \r"
            "  when p.pve_fl_situacao = 'B' then 'Baixado' \r"
            "  when p.pve_fl_situacao = 'X' then 'Bloqueado' \r"
            "  else '' \r"
            "end as Situacao, \r"
            "case \r"
            "  when pve_bl_orcamento then 'Orçamento' \r"
            "  else '' \r"
            "end as TipoVenda \r");
  // Each malformed name is tried in both argument positions, because both end up unquoted in the
  // SQL text. A dot between two names is accepted above, but a trailing one is not.
  for (const char* ruim : { "", "a b", "x;drop table y", "1abc", "a.", "'x'" }) {
    EXPECT_THROW(TSituacao::MontaSqlSituacao(ruim, "ref"), plat::Exception) << ruim;
    EXPECT_THROW(TSituacao::MontaSqlSituacao("orig", ruim), plat::Exception) << ruim;
  }
}

TEST(TRejeicaoSefazException, CarriesTheDocumentsTexts)
{
  try {
    // Catching by base reference keeps the thrown object's real type, which className() and the
    // cast below depend on.
    throw TRejeicaoSefazException("Rejeição 539", "<nfe/>", "Corrigir a chave", "Gasolina");
  } catch (const plat::Exception& e) {
    EXPECT_STREQ(e.what(), "Rejeição 539");
    EXPECT_STREQ(e.className(), "TRejeicaoSefazException");
    const auto& r = dynamic_cast<const TRejeicaoSefazException&>(e);
    EXPECT_EQ(r.Xml(), "<nfe/>");
    EXPECT_EQ(r.AcaoRecomendada(), "Corrigir a chave");
    EXPECT_EQ(r.Produto(), "Gasolina");
  }
}
