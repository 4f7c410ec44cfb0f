#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

/// What a long-running step remembers of things it met (replies, sales, rows),
/// by a text key, for the life of the process: at most `limite` entries, so
/// that no stream of new ones makes it grow; beyond, the entry met longest ago
/// is forgotten.
///
///     Lembranca<int> vistas(256);
///     auto [vezes, nova] = vistas.obtem("resposta 1f2e...");
///     ++vezes;
template<typename V>
class Lembranca
{
public:
  explicit Lembranca(std::size_t limite)
    : m_limite(limite)
  {}

  /// The entry of `chave` (a value-initialised one when it is new, which may
  /// forget the one met longest ago), and whether it is new. It becomes the
  /// one met last.
  std::pair<V&, bool> obtem(const std::string& chave)
  {
    if (const auto it = m_indice.find(chave); it != m_indice.end()) {
      m_ordem.splice(m_ordem.end(), m_ordem, it->second);
      return { it->second->second, false };
    }
    if (m_ordem.size() >= m_limite && !m_ordem.empty()) {
      m_indice.erase(m_ordem.front().first);
      m_ordem.pop_front();
    }
    m_ordem.emplace_back(chave, V{});
    m_indice.emplace(chave, std::prev(m_ordem.end()));
    return { m_ordem.back().second, true };
  }

  void esquece(const std::string& chave)
  {
    if (const auto it = m_indice.find(chave); it != m_indice.end()) {
      m_ordem.erase(it->second);
      m_indice.erase(it);
    }
  }

  std::size_t size() const { return m_ordem.size(); }

private:
  using Entrada = std::pair<std::string, V>;
  std::size_t m_limite;
  std::list<Entrada> m_ordem; // met longest ago first
  std::unordered_map<std::string, typename std::list<Entrada>::iterator> m_indice;
};
