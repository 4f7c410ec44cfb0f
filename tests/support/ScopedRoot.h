#pragma once

#include <string>

namespace testsupport {

/// A fresh temporary folder that serves as the installation root
/// (BRANTIX_ROOT) while the object lives; the executable's path is set to
/// "<root>/Services/ZelvaroMovipagIntegracao/ZelvaroMovipagIntegracao" unless
/// told otherwise. Everything is removed and restored when it goes.
class ScopedRoot
{
public:
  ScopedRoot();
  ~ScopedRoot();
  ScopedRoot(const ScopedRoot&) = delete;
  ScopedRoot& operator=(const ScopedRoot&) = delete;

  const std::string& path() const { return m_path; }

  /// `relative` under the root.
  std::string file(const std::string& relative) const { return m_path + "/" + relative; }

  /// Writes a file under the root (folders created), bytes as given.
  void write(const std::string& relative, const std::string& bytes) const;

  /// The bytes of a file under the root, "" when missing.
  std::string read(const std::string& relative) const;

  bool exists(const std::string& relative) const;

private:
  std::string m_path;
  std::string m_oldRoot;
  bool m_hadRoot = false;
};

} // namespace testsupport
