#include "platform/CommandLine.h"
#include "service/ProgramBlock.h"

int main(int argc, char** argv)
{
  plat::setArguments(argc, argv);
  return runProgram(plat::arguments());
}
