#pragma once

// What the entity screen loader needs of a window: find a control by name and
// read it. The Qt windows implement it; tests script a fake.

#include <optional>
#include <string>
#include <string_view>

namespace data {

/// The editor kinds the loader reads.
enum class ControlKind
{
  DateEdit,       ///< a date editor: date()
  Edit,           ///< a plain edit box: text()
  MaskEdit,       ///< a plain masked edit box: text()
  CxMaskEdit,     ///< the toolkit's masked editor: text()
  CurrencyEdit,   ///< a currency editor: value(), decimalPlaces()
  SpinEdit,       ///< a spin editor: value()
  RadioGroup,     ///< a radio group: editValue()
  LookupComboBox, ///< a lookup combo box: editValue()
  Other,          ///< anything else: never read
};

/// One control of a window.
class EntityControl
{
public:
  virtual ~EntityControl() = default;
  virtual ControlKind kind() const = 0;
  /// Text of an edit box.
  virtual std::string text() const { return {}; }
  /// Date of a date editor, days since 1899-12-30.
  virtual double date() const { return 0.0; }
  /// Value of a currency or spin editor.
  virtual double value() const { return 0.0; }
  /// Decimal places a currency editor shows.
  virtual int decimalPlaces() const { return 2; }
  /// Editing value of a radio group or lookup combo box as text; nullopt when
  /// it is null.
  virtual std::optional<std::string> editValue() const { return std::nullopt; }
};

/// A window that holds controls.
class EntityForm
{
public:
  virtual ~EntityForm() = default;
  /// The control of that name, compared without regard to case; nullptr when
  /// the window has none. The control lives as long as the window.
  virtual const EntityControl* findControl(std::string_view name) const = 0;
};

} // namespace data
