#pragma once

// The entity screen loader's view of a Qt window: controls found by their
// object name and read as the editor kinds the loader knows.

#include "data/EntityForm.h"

#include <map>
#include <memory>

class QWidget;

namespace ui {

/// One Qt widget as the loader reads it:
/// - QDateEdit, QDateTimeEdit: DateEdit (days since 1899-12-30, time as fraction);
/// - QLineEdit: Edit, or MaskEdit when it has an input mask;
/// - QDoubleSpinBox: CurrencyEdit (value, decimals());
/// - QSpinBox: SpinEdit;
/// - QGroupBox holding QRadioButtons: RadioGroup, the checked button's property
///   "valor" (its index when it has none), null when none is checked;
/// - QComboBox: LookupComboBox, currentData (the text when it has none), null
///   at index -1;
/// - anything else: Other.
class QtEntityControl final : public data::EntityControl
{
public:
  explicit QtEntityControl(const QWidget& widget);

  data::ControlKind kind() const override { return m_kind; }
  std::string text() const override;
  double date() const override;
  double value() const override;
  int decimalPlaces() const override;
  std::optional<std::string> editValue() const override;

private:
  const QWidget& m_widget;
  data::ControlKind m_kind;
};

/// A window's controls by name, compared without regard to case. The window
/// must outlive this object.
class QtEntityForm final : public data::EntityForm
{
public:
  explicit QtEntityForm(const QWidget& janela);
  ~QtEntityForm() override;

  const data::EntityControl* findControl(std::string_view name) const override;

private:
  const QWidget& m_janela;
  mutable std::map<const QWidget*, std::unique_ptr<QtEntityControl>> m_controles;
};

} // namespace ui
