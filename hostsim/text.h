// How the stand-in host writes texts for people and reads them from them.
#pragma once

#include <string>

// Printable ASCII as it is, a backslash as "\\", every other byte as "\xNN".
std::string EscapeBytes(const std::string& bytes);

// A parameter as a script author writes it, into the host's Mac Roman
// bytes: "\r" or "¶" is a carriage return, "\n" a line feed, "\xNN" a byte,
// "\\" a backslash; other UTF-8 characters become their Mac Roman codes
// ('?' where Mac Roman has none).
std::string ParameterBytes(const std::string& written);

// A Unix path as Wine shows it to Windows programs: the root is drive Z:.
std::string WindowsPath(std::string path);
