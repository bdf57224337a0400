/*
 * Blocks until standard input yields a character or ends.
 */
#include "wait_for_key.h"

#include <cstdio>

void wait_for_key() {
  static_cast<void>(std::getchar());
}
