#include "platform/CommandLine.h"
#include "service/ProgramBlock.h"

// The configurator's windows, a shared module built from src/ui, travel inside
// the executable as plain bytes: the service never maps them, and one signed
// file still carries everything (ProgramBlock loads them for "CONFIG").
asm(".pushsection .rodata.zelvaro_ui,\"a\"\n"
    ".balign 64\n"
    ".hidden zelvaro_ui_inicio\n"
    ".globl zelvaro_ui_inicio\n"
    "zelvaro_ui_inicio:\n"
    ".incbin \"" BRANTIX_UI_MODULE "\"\n"
    ".hidden zelvaro_ui_fim\n"
    ".globl zelvaro_ui_fim\n"
    "zelvaro_ui_fim:\n"
    ".popsection\n");

extern "C" const unsigned char zelvaro_ui_inicio[];
extern "C" const unsigned char zelvaro_ui_fim[];

int main(int argc, char** argv)
{
  plat::setArguments(argc, argv);
  DefineModuloConfigurador({ zelvaro_ui_inicio, zelvaro_ui_fim });
  return runProgram(plat::arguments());
}
