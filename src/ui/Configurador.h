#pragma once

// The configurator mode ("CONFIG"): the Qt application with the configurator
// window. The program block reaches it only through the C entry point, from
// the module that the executable carries.

extern "C" {

/// Runs the configurator: checks that a display is there (else a message on
/// standard error and 1), creates the application, installs the Qt dialogs,
/// the GUI-thread dispatcher and the connection dialog hook, makes a restart
/// of a "Simular Leitura" worker end only that worker, creates the
/// configurator and the (hidden) warnings window and runs until the window is
/// closed, SIGTERM or SIGINT arrives, or the window asks to end. Then the
/// workers are stopped and freed. Returns the exit code: 0, or 1 without the
/// administrator's rights or without a display.
__attribute__((visibility("default"))) int zelvaro_configurador(int argc, char** argv);
}
