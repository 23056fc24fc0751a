// Starting a 32-bit program under the i386 emulator costs about a minute,
// nearly all of it before main. The scripts start one while another
// program still uses the same Wine prefix and desktop, and let it wait for
// its turn.
#pragma once

// With MOVARA_AWAIT_TURN set, waits for a line on standard input; call it
// before the plug-in is loaded or any window made. Without it, returns at once.
void AwaitTurn();
