/*
 * Builds a fixed-size warnings window with a tree above a bottom button bar, and centres it
 * whenever it receives a show event. The child widgets all descend from the window through their
 * Qt parents, so destroying it destroys them too. OK goes through close(), the same path as the
 * title bar's close button.
 */
#include "ui/uform_exibe_erros.h"

#include "ui/UiComum.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

Tform_exibe_erro::Tform_exibe_erro(QWidget* AOwner)
  : QWidget(AOwner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
  setObjectName("form_exibe_erro");
  // The window must be created with new: an accepted close schedules its deletion, and a caller's
  // pointer dangles after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("Relatório de Advertências"));
  setFont(ui::fonte("Tahoma", 11));
  setFixedSize(521, 312);

  tvErros = new QTreeWidget(this);
  tvErros->setObjectName("tvErros");
  tvErros->setGeometry(8, 8, 505, 260);
  tvErros->setIndentation(19);
  tvErros->setHeaderHidden(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setGeometry(0, 312 - 31, 521, 31);

  Panel2 = new QFrame(Panel1);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameShape(QFrame::NoFrame);
  // Panel2 starts at x = 336, so OK ends at 336 + 96 + 81 = 513, level with the tree's right edge
  // at 8 + 505.
  Panel2->setGeometry(521 - 185, 0, 185, 31);

  BitBtn2 = new QPushButton("&OK", Panel2);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setGeometry(96, 3, 81, 25);
  BitBtn2->setCursor(Qt::PointingHandCursor);
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  connect(BitBtn2, &QPushButton::clicked, this, [this] { ui::protegido([this] { BitBtn2Click(); }); });

  btnExportar = new QPushButton("Exportar", Panel1);
  btnExportar->setObjectName("btnExportar");
  btnExportar->setGeometry(8, 3, 81, 25);
  btnExportar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  btnExportar->setVisible(false);
  connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
}

void Tform_exibe_erro::BitBtn2Click()
{
  close();
}

void Tform_exibe_erro::btnExportarClick()
{
}

void Tform_exibe_erro::FormShow()
{
  ui::centraliza(*this);
}

void Tform_exibe_erro::showEvent(QShowEvent* evento)
{
  QWidget::showEvent(evento);
  // Qt also sends a show event when a minimised window is restored, so centring is repeated then.
  FormShow();
}
