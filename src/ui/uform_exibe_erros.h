#pragma once

// The warnings window: a stay-on-top report with a tree of warnings.

#include <QWidget>

class QFrame;
class QPushButton;
class QTreeWidget;

/// "Relatório de Advertências": a fixed 521 × 312 window above the others,
/// with its own taskbar entry (a top-level window without a parent). Nothing
/// in the program fills `tvErros`; whoever shows warnings adds them there.
/// OK closes the window, which then frees itself.
class Tform_exibe_erro final : public QWidget
{
public:
  explicit Tform_exibe_erro(QWidget* AOwner = nullptr);

  QTreeWidget* tvErros;
  QFrame* Panel1;
  QFrame* Panel2;
  QPushButton* BitBtn2;
  QPushButton* btnExportar;

  void BitBtn2Click();
  /// Hidden and without effect.
  void btnExportarClick();
  void FormShow();

protected:
  void showEvent(QShowEvent* evento) override;
};
