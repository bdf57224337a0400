// The pause at the end of a report, for the programs that wait for a key
// before they end, so that a console window opened for them stays open until
// the report is read.
#ifndef COMMON_WAIT_FOR_KEY_H
#define COMMON_WAIT_FOR_KEY_H

// Reads one character from standard input with buffered character input and
// discards it; on a console that returns once a line is entered. End of input
// ends the wait at once.
void wait_for_key();

#endif
