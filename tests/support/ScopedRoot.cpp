/*
 * Gives a test its own installation root by changing two settings shared by the whole process, the
 * BRANTIX_ROOT variable and the executable path held by plat. The constructor saves the old
 * variable for the destructor to put back, and the file helpers resolve their paths against the
 * new folder.
 */
#include "support/ScopedRoot.h"

#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace testsupport {

ScopedRoot::ScopedRoot()
{
  std::string tmpl = std::filesystem::temp_directory_path() / "brantix-root.XXXXXX";
  // mkdtemp() replaces the six X characters in place, so tmpl holds the real path afterwards.
  if (!::mkdtemp(tmpl.data())) {
    throw std::runtime_error("mkdtemp failed");
  }
  m_path = tmpl;
  if (const char* old = std::getenv("BRANTIX_ROOT")) {
    // The flag tells an unset variable from one set to an empty text, which the destructor
    // restores differently.
    m_hadRoot = true;
    m_oldRoot = old;
  }
  ::setenv("BRANTIX_ROOT", m_path.c_str(), 1);
  plat::setExecutablePath(m_path + "/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao");
}

ScopedRoot::~ScopedRoot()
{
  plat::setExecutablePath("");
  if (m_hadRoot) {
    ::setenv("BRANTIX_ROOT", m_oldRoot.c_str(), 1);
  } else {
    ::unsetenv("BRANTIX_ROOT");
  }
  // Errors are collected here instead of thrown, because an exception must not leave a destructor.
  std::error_code ec;
  // Tests may leave read-only folders behind; give them back before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
       !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory(ec)) {
      ::chmod(it->path().c_str(), 0755);
    }
  }
  std::filesystem::remove_all(m_path, ec);
}

void ScopedRoot::write(const std::string& relative, const std::string& bytes) const
{
  const std::filesystem::path p = file(relative);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  // A failed open is caught here too, since the stream is then already in a failed state.
  if (!out) {
    throw std::runtime_error("cannot write " + p.string());
  }
}

std::string ScopedRoot::read(const std::string& relative) const
{
  std::ifstream in(file(relative), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ScopedRoot::exists(const std::string& relative) const
{
  return std::filesystem::exists(file(relative));
}

} // namespace testsupport
