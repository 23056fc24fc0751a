/*
 * When MOVARA_AWAIT_TURN is non-empty, blocks until a line or end of input arrives.
 */
#include "hostsim/turn.h"

#include <cstdio>
#include <cstdlib>

void AwaitTurn() {
  const char* await = std::getenv("MOVARA_AWAIT_TURN");
  if (await == nullptr || *await == '\0') return;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') {
  }
}
