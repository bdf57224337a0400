// The pause at the end of a report, with the C library's buffered character
// input: a console hands the program a line once Enter is pressed, so one
// character read waits for it.
#include "wait_for_key.h"

#include <cstdio>

void wait_for_key() {
  static_cast<void>(std::getchar());
}
