// test_ui's own main: the Qt application exists for the whole run, offscreen,
// so that neither CI nor a developer needs a display server.

#include "ui/UiComum.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    std::string pasta = (std::filesystem::temp_directory_path() / "test_ui-XXXXXX").string();
    if (::mkdtemp(pasta.data())) {
      ::setenv("XDG_RUNTIME_DIR", pasta.c_str(), 1);
    }
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication aplicacao(argc, argv);
  ui::instalaSubstitutosDeFonte();
  QApplication::setFont(ui::fonte("Tahoma", 11));
  return RUN_ALL_TESTS();
}
