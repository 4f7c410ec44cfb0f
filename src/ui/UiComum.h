#pragma once

// What every window of the configurator shares: fonts at the sizes the windows
// were drawn for, text conversion, centring, and the guard that keeps an
// exception from leaving a Qt handler.

#include <QFont>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QTabWidget;
class QWidget;

namespace ui {

/// Makes the windows' fonts resolve to what a Debian machine has: Tahoma to
/// Liberation Sans, then DejaVu Sans; Arial to Liberation Sans.
void instalaSubstitutosDeFonte();

/// A font of `pixels` pixels (8 pt = 11 px and 12 pt = 16 px at the 96 dpi
/// the windows were drawn for).
QFont fonte(const QString& familia, int pixels, bool negrito = false);

QString qs(std::string_view texto);
std::string ss(const QString& texto);

/// Runs an event handler. An exception that escapes it is shown as the window
/// toolkit's error display (an error box titled TituloAplicacao() with the
/// message) and goes no further.
void protegido(const std::function<void()>& handler) noexcept;

/// The error box of protegido().
void mostraErro(const std::string& mensagem) noexcept;

/// Moves a top-level window to the centre of its screen (no window manager
/// needed).
void centraliza(QWidget& janela);

/// Sets the geometry of a label and widens it to its text when the text needs
/// more, as labels that size themselves do.
void ajustaRotulo(QWidget& rotulo, int left, int top, int width, int height);

/// A page control named `nomeControle` that fills `janela` (fixed size),
/// with its tabs hidden and one page named `nomePagina`; returns the page.
QWidget* paginaUnica(QWidget& janela, QTabWidget*& controle, const char* nomeControle,
                     const char* nomePagina);

} // namespace ui
