// Texts between the person at the console and the host. What is typed
// becomes the host's Mac Roman bytes, and the host's bytes become
// characters to read again, both through the plug-in's own tables: so a
// dialog shows what was typed, and what the dialog hands back is printed
// as it showed.
#pragma once

#include <string>

// The host's bytes for `typed`: "¶" is a carriage return, as in the host's
// formulas; every other character goes to Windows-1252, the code page the
// plug-in's tables are made for, and through them to Mac Roman. A
// character Windows-1252 lacks becomes "?", and is added to `lacking` once.
std::string HostBytes(const std::wstring& typed, std::wstring* lacking);

// The host's bytes for a person to read: a carriage return as "¶", other
// control bytes, and the few high bytes the plug-in shows as no character,
// as "\xNN".
std::wstring ShownText(const std::string& hostBytes);
