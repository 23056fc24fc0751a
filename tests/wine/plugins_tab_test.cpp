// The host's Plug-Ins tab (Edit > Preferences > Application): what it lists
// from the plug-in's string table, and the box its Configure button brings.
#include <windows.h>

#include <string>

#include "resources/resource.h"
#include "tests/wine/harness.h"
#include "version.h"

namespace {

// A string of the plug-in's own string table.
std::string PluginString(UINT id) {
  char text[512] = "";
  const int length = LoadStringA(PluginModule(), id, text, sizeof text);
  return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

// The host lists the plug-in by its name and feature string, and shows what
// it is with the version and build installed (the build's own numbers).
TEST(PluginsTab, ListsTheNameDescriptionAndFeaturesThePluginGives) {
  const PluginListing listing = ReadPluginListing();
  EXPECT_EQ("Movara", listing.name);
  EXPECT_EQ(0u, listing.description.find("Movara " MOVARA_VERSION_TEXT " (build " +
                                         std::to_string(MOVARA_VERSION_BUILD) + "): "))
      << listing.description;
  EXPECT_EQ("MV011YYYYnY", listing.features);
  EXPECT_TRUE(listing.configurable());

  SwitchPluginOnQuietly();
  const std::vector<DialogSnapshot> seen = AnswerPluginsTab({"press " + std::to_string(IDOK)});
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ(listing.name, ControlText(seen[0], kPluginTickId));
  EXPECT_EQ(listing.description, ControlText(seen[0], kPluginDescriptionId));
  EXPECT_EQ("Feature string: " + listing.features, ControlText(seen[0], kPluginFeaturesId));
  const ControlSnapshot* configure = seen[0].Control(kConfigureId);
  ASSERT_NE(nullptr, configure);
  EXPECT_EQ(0u, configure->style & WS_DISABLED) << "Configure is off for a plug-in that asks for it";
}

// The Configure button sends the Preferences call while the tab is the
// active window: the plug-in answers with a box owned by the tab, captioned
// with its name, which gives its description and its note that there is
// nothing to set and where the reference is, and goes with Enter.
TEST(PluginsTab, ConfigureShowsABoxOwnedByTheTab) {
  const PluginListing listing = ReadPluginListing();
  const std::string note = PluginString(IDS_NO_SETTINGS);
  ASSERT_NE("", note) << "the plug-in holds no note for its Configure box";
  SwitchPluginOnQuietly();
  const std::vector<DialogSnapshot> seen = ConfigureFromPluginsTab();
  ASSERT_EQ(2u, seen.size()) << "no box came up for Configure";
  const DialogSnapshot& box = seen[1];
  EXPECT_EQ(seen[0].window, box.owner) << "the box is not owned by the active window, the preferences dialog";
  EXPECT_FALSE(box.ownerEnabled) << "the preferences dialog stayed usable under the box";
  EXPECT_EQ(listing.name, box.title);
  EXPECT_EQ(listing.description + ".\n\n" + note, ControlTextOfClass(box, "Static"));
  EXPECT_FALSE(IsWindow(box.window)) << "Enter left the box open";
  EXPECT_FALSE(IsWindow(seen[0].window));
}

}  // namespace
