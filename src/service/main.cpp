#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--version") {
    std::ofstream("version.txt", std::ios::binary | std::ios::trunc) << "26.04.5.1";
    return 0;
  }
  std::fprintf(stderr, "ZelvaroMovipagIntegracao: this mode is not available yet\n");
  return 2;
}
