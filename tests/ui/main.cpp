// test_ui's own main: the Qt application exists for the whole run, offscreen,
// so that neither CI nor a developer needs a display server.

#include "ui/UiComum.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

/// A private runtime folder for Qt when the caller gave none (Qt wants one it
/// owns with mode 0700), removed again when the run ends: CTest starts one
/// process per test case.
class PastaDeExecucao
{
public:
  PastaDeExecucao()
  {
    if (std::getenv("XDG_RUNTIME_DIR")) {
      return;
    }
    std::string pasta = (std::filesystem::temp_directory_path() / "test_ui-XXXXXX").string();
    if (::mkdtemp(pasta.data())) {
      m_pasta = pasta;
      ::setenv("XDG_RUNTIME_DIR", m_pasta.c_str(), 1);
    }
  }
  ~PastaDeExecucao()
  {
    if (!m_pasta.empty()) {
      std::error_code ignorado;
      std::filesystem::remove_all(m_pasta, ignorado);
    }
  }
  PastaDeExecucao(const PastaDeExecucao&) = delete;
  PastaDeExecucao& operator=(const PastaDeExecucao&) = delete;

private:
  std::string m_pasta;
};

} // namespace

int main(int argc, char** argv)
{
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const PastaDeExecucao pasta; // outlives the application
  testing::InitGoogleTest(&argc, argv);
  QApplication aplicacao(argc, argv);
  ui::instalaSubstitutosDeFonte();
  QApplication::setFont(ui::fonte("Tahoma", 11));
  return RUN_ALL_TESTS();
}
