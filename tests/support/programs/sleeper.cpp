// A process for tests that end processes: it waits until a signal ends it.
// Tests run copies of it under names of their own, never the test program.
#include <unistd.h>

int main()
{
  for (;;) {
    ::pause();
  }
}
