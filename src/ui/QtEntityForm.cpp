/*
 * Reads the widgets of a window as typed editor values for code that knows nothing of Qt. A lookup
 * by name finds the widget and wraps it in a control whose kind is fixed at construction from the
 * widget's class. The readers cast again and return a neutral value (empty text, 0, or null) when
 * the widget is not of the sort they read.
 */
#include "ui/QtEntityForm.h"

#include "ui/UiComum.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace ui {

namespace {

using data::ControlKind;

ControlKind tipoDe(const QWidget& w)
{
  // Also matches QDateEdit, which derives from QDateTimeEdit.
  if (qobject_cast<const QDateTimeEdit*>(&w)) {
    return ControlKind::DateEdit;
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) {
    return edit->inputMask().isEmpty() ? ControlKind::Edit : ControlKind::MaskEdit;
  }
  if (qobject_cast<const QDoubleSpinBox*>(&w)) {
    return ControlKind::CurrencyEdit;
  }
  if (qobject_cast<const QSpinBox*>(&w)) {
    return ControlKind::SpinEdit;
  }
  if (qobject_cast<const QComboBox*>(&w)) {
    return ControlKind::LookupComboBox;
  }
  if (const auto* grupo = qobject_cast<const QGroupBox*>(&w)) {
    // A group box without radio buttons is a mere frame and falls through to Other.
    if (!grupo->findChildren<QRadioButton*>().isEmpty()) {
      return ControlKind::RadioGroup;
    }
  }
  return ControlKind::Other;
}

} // namespace

QtEntityControl::QtEntityControl(const QWidget& widget) : m_widget(widget), m_kind(tipoDe(widget))
{
}

std::string QtEntityControl::text() const
{
  if (const auto* edit = qobject_cast<const QLineEdit*>(&m_widget)) {
    return ss(edit->text());
  }
  return {};
}

double QtEntityControl::date() const
{
  const auto* edit = qobject_cast<const QDateTimeEdit*>(&m_widget);
  if (!edit) {
    return 0.0;
  }
  // Day zero of the serial date. For example, 1900-01-01 at 12:00 gives 2.5: two days after the
  // base plus 43,200,000 of 86,400,000 ms.
  static const QDate kBase(1899, 12, 30);
  const QDateTime quando = edit->dateTime();
  return static_cast<double>(kBase.daysTo(quando.date())) +
         static_cast<double>(quando.time().msecsSinceStartOfDay()) / 86400000.0;
}

double QtEntityControl::value() const
{
  if (const auto* moeda = qobject_cast<const QDoubleSpinBox*>(&m_widget)) {
    return moeda->value();
  }
  if (const auto* giro = qobject_cast<const QSpinBox*>(&m_widget)) {
    return giro->value();
  }
  return 0.0;
}

int QtEntityControl::decimalPlaces() const
{
  if (const auto* moeda = qobject_cast<const QDoubleSpinBox*>(&m_widget)) {
    return moeda->decimals();
  }
  return 0;
}

std::optional<std::string> QtEntityControl::editValue() const
{
  if (const auto* combo = qobject_cast<const QComboBox*>(&m_widget)) {
    if (combo->currentIndex() < 0) {
      return std::nullopt;
    }
    const QVariant dado = combo->currentData();
    return ss(dado.isValid() ? dado.toString() : combo->currentText());
  }
  if (qobject_cast<const QGroupBox*>(&m_widget)) {
    const auto botoes = m_widget.findChildren<QRadioButton*>();
    // Without a "valor" property the answer is the position among the radio buttons found, so the
    // second one reads as "1" and reordering them changes the value.
    for (qsizetype i = 0; i < botoes.size(); ++i) {
      if (botoes[i]->isChecked()) {
        const QVariant valor = botoes[i]->property("valor");
        return ss(valor.isValid() ? valor.toString() : QString::number(i));
      }
    }
  }
  return std::nullopt;
}

QtEntityForm::QtEntityForm(const QWidget& janela) : m_janela(janela)
{
}

QtEntityForm::~QtEntityForm() = default;

const data::EntityControl* QtEntityForm::findControl(std::string_view name) const
{
  const QString procurado = qs(name);
  for (const QWidget* w : m_janela.findChildren<QWidget*>()) {
    if (w->objectName().compare(procurado, Qt::CaseInsensitive) == 0) {
      // The wrapper is made at the first request and kept, so repeated lookups of a widget return
      // the same pointer, owned by this form. If several widgets share a name, the first one found
      // wins.
      auto& controle = m_controles[w];
      if (!controle) {
        controle = std::make_unique<QtEntityControl>(*w);
      }
      return controle.get();
    }
  }
  return nullptr;
}

} // namespace ui
