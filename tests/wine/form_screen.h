// The twelve-field form on a screen of 800 by 600 pixels at 120 DPI: a
// display setting a process takes when it starts, so the suite shows it in
// a second copy of itself, started on a Wine desktop of that size with the
// registry's DPI set (tests/wine/form_test.cpp).
#pragma once

// The program's argument that makes it that copy and nothing else; the
// next argument names the file it writes what it saw into.
constexpr char kFormOnThisScreenSwitch[] = "--form-on-this-screen";

// Loads the plug-in into a frame of the stand-in host, shows the form and
// writes the screen, its DPI and the dialog's places into `report`, then
// closes it with Esc. Returns 0 when the call answered "#0".
int ShowFormOnThisScreen(const char* report);

// The form: twelve fields of every kind, a message of two lines at least,
// three buttons and a countdown, in the host's characters.
extern const char kTwelveFieldForm[];
