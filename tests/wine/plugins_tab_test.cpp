// The host's Plug-Ins tab (Edit > Preferences > Application): what it lists
// from the plug-in's string table, and the box its Configure button brings.
#include <windows.h>

#include <string>

#include "tests/wine/harness.h"
#include "version.h"

namespace {

// What the host shows under the plug-in's name: what Movara is, and which
// version and build (the build's own numbers) is installed.
const std::string kDescription = "Movara " MOVARA_VERSION_TEXT " (build " + std::to_string(MOVARA_VERSION_BUILD) +
                                 "): dialogs, window functions and a progress window for scripts";

TEST(PluginsTab, ListsTheNameDescriptionAndFeaturesThePluginGives) {
  const PluginListing listing = ReadPluginListing();
  EXPECT_EQ("Movara", listing.name);
  EXPECT_EQ(kDescription, listing.description);
  EXPECT_EQ("MV011YYYYnY", listing.features);
  EXPECT_TRUE(listing.configurable());

  SwitchPluginOnQuietly();
  const std::vector<DialogSnapshot> seen = AnswerPluginsTab({"press " + std::to_string(IDOK)});
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Movara", ControlText(seen[0], kPluginTickId));
  EXPECT_EQ(kDescription, ControlText(seen[0], kPluginDescriptionId));
  EXPECT_EQ("Feature string: MV011YYYYnY", ControlText(seen[0], kPluginFeaturesId));
  const ControlSnapshot* configure = seen[0].Control(kConfigureId);
  ASSERT_NE(nullptr, configure);
  EXPECT_EQ(0u, configure->style & WS_DISABLED) << "Configure is off for a plug-in that asks for it";
}

// The Configure button sends the Preferences call while the tab is the
// active window: the plug-in answers with a box owned by the tab, which
// names what is installed, says there is nothing to set and where the
// reference is, and goes with Enter.
TEST(PluginsTab, ConfigureShowsABoxOwnedByTheTab) {
  SwitchPluginOnQuietly();
  const std::vector<DialogSnapshot> seen = ConfigureFromPluginsTab();
  ASSERT_EQ(2u, seen.size()) << "no box came up for Configure";
  const DialogSnapshot& box = seen[1];
  EXPECT_EQ(seen[0].window, box.owner) << "the box is not owned by the active window, the preferences dialog";
  EXPECT_FALSE(box.ownerEnabled) << "the preferences dialog stayed usable under the box";
  EXPECT_EQ("Movara", box.title);
  EXPECT_EQ(kDescription +
                ".\n\nMovara has no settings: each function takes all it needs from its parameter.\n\n"
                "Its function reference is reference\\index.html in the release, Movara-" MOVARA_VERSION_TEXT ".zip.",
            ControlTextOfClass(box, "Static"));
  EXPECT_FALSE(IsWindow(box.window)) << "Enter left the box open";
  EXPECT_FALSE(IsWindow(seen[0].window));
}

}  // namespace
