// The host's side of switching the plug-in on and off, and its Plug-Ins
// tab (Edit > Preferences > Application): which host the stand-in plays,
// what it reads from the plug-in's string table, and the tab itself, where
// the user ticks the plug-in on and off and clicks Configure.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A host the stand-in can play, known to the plug-in only by the interface
// version it passes at Init.
struct PlayedHost {
  const char* name;  // as --host takes it
  int16_t interfaceVersion;
};
extern const PlayedHost kPlayedHosts[2];

// Plays the host named `name` ("5.0" or "6.0") from now on; false for a
// name it does not know. FileMaker Pro 5.0 until then.
bool PlayHost(const std::string& name);
const PlayedHost& PlayedHostNow();

// What the host does when the user ticks the plug-in (Init, with the
// played host's version; true when the plug-in accepted it) and unticks it
// (Shutdown). Both may come any number of times in one process.
bool SwitchPluginOn();
void SwitchPluginOff();
bool PluginIsOn();

// The strings the host reads from the plug-in before calling it: 128 its
// name in the tab, 129 the description under it, 131 the feature string.
struct PluginListing {
  std::string name;
  std::string description;
  std::string features;
  // The feature string's sixth character switches the Configure button on.
  bool configurable() const { return features.size() > 5 && features[5] == 'Y'; }
};
PluginListing ReadPluginListing();

// The listing as `movara-host plugins` prints it, one line each.
std::vector<std::string> PluginListLines(const PluginListing& listing);

// The tab's controls, for the scripted user's steps.
constexpr int kPluginTickId = 1101;       // the plug-in's tick box, its name beside it
constexpr int kPluginDescriptionId = 1102;
constexpr int kPluginFeaturesId = 1103;
constexpr int kConfigureId = 1104;        // "Configure...": the Preferences call

// The preferences dialog on its Plug-Ins tab, modal, owned by the host's
// frame, until the user closes it (OK, Esc). Its Configure button sends
// the plug-in its Preferences call while the dialog is the active window.
void ShowPluginsTab();
