// The password boxes as a user meets them: masked entries that still hand
// back what was typed, each box's fields, focus and order of answers, and
// no typed text left behind in a block the plug-in let go.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/harness.h"

namespace {

constexpr char kMask = '*';

// What one box shows at start: its title, control texts, the control with
// the focus, and which entries mask what is typed.
struct ShownBox {
  const char* function;
  std::string parameter;
  std::string title;
  std::vector<std::pair<int, std::string>> texts;
  int focus;
  std::vector<int> masked;
  std::vector<int> clear;
};

TEST(PasswBox, ShowsItsFieldsWithMaskedEntries) {
  const ShownBox cases[] = {
      {"Movara-PasswBox", "Ihr Passwort f\x9Fr|Anmeldung|OK|Nein", "Anmeldung",
       {{22012, "Ihr Passwort f\xFCr"}, {1005, "OK"}, {1007, "Nein"}, {22011, ""}}, 22011, {22011}, {}},
      {"Movara-PasswBox2", "Benutzer:|Passwort:|Anmeldung|OK|Nein", "Anmeldung",
       {{23013, "Benutzer:"}, {22012, "Passwort:"}, {1005, "OK"}, {1007, "Nein"}, {1006, ""}, {22011, ""}}, 1006,
       {22011}, {1006}},
      {"Movara-PasswBox3", "Benutzer:|Passwort:|Zitrone\rBirne|Anmeldung|OK|Nein", "Anmeldung",
       {{23013, "Benutzer:"}, {22012, "Passwort:"}, {1005, "OK"}, {1007, "Nein"}, {1009, ""}, {22011, ""}}, 1009,
       {22011}, {}},
      {"Movara-PasswBox4", "Neues Passwort|Altes:|Neues:|Noch einmal:|\x80ndern|OK|Nein|x", "\xC4ndern",
       {{1014, "Neues Passwort"}, {1011, "Altes:"}, {1012, "Neues:"}, {1013, "Noch einmal:"}, {1005, "OK"},
        {1007, "Nein"}},
       22011, {22011, 23015, 23014}, {}},
      // Seven fields, or an empty eighth: the entries show in clear.
      {"Movara-PasswBox4", "Oben|A:|B:|C:|Titel|OK|Nein", "Titel", {{1014, "Oben"}}, 22011, {},
       {22011, 23015, 23014}},
      {"Movara-PasswBox4", "Oben|A:|B:|C:|Titel|OK|Nein|", "Titel", {}, 22011, {}, {22011, 23015, 23014}},
      // Fewer fields than the box reads: no template text is left.
      {"Movara-PasswBox4", "Oben", "", {{1011, ""}, {1012, ""}, {1013, ""}, {1005, ""}, {1007, ""}}, 22011, {},
       {22011, 23015, 23014}},
      {"Movara-PasswBox2", "Nur das", "", {{22012, ""}, {1005, ""}, {1007, ""}}, 1006, {22011}, {1006}},
  };
  for (const ShownBox& c : cases) {
    SCOPED_TRACE(std::string(c.function) + "(" + Shown(c.parameter) + ")");
    const CallResult call = Call(c.function, c.parameter, {"key esc"});
    ASSERT_EQ(1u, call.dialogs.size());
    const DialogSnapshot& dialog = call.dialogs[0];
    EXPECT_EQ(c.title, dialog.title) << Shown(dialog.title);
    EXPECT_EQ(c.focus, dialog.focusId);
    for (const auto& text : c.texts) {
      EXPECT_EQ(text.second, ControlText(dialog, text.first))
          << "control " << text.first << ": " << Shown(ControlText(dialog, text.first));
    }
    for (int id : c.masked) {
      const ControlSnapshot* edit = dialog.Control(id);
      ASSERT_NE(nullptr, edit) << "control " << id;
      EXPECT_TRUE(edit->style & ES_PASSWORD) << "control " << id << " style " << edit->style;
      EXPECT_EQ(kMask, edit->passwordChar) << "control " << id;
    }
    for (int id : c.clear) {
      const ControlSnapshot* edit = dialog.Control(id);
      ASSERT_NE(nullptr, edit) << "control " << id;
      EXPECT_FALSE(edit->style & ES_PASSWORD) << "control " << id;
      EXPECT_EQ(0, edit->passwordChar) << "control " << id;
    }
  }
}

// Typed into an entry: masked, the entry shows only mask characters while
// its text is what was typed; in clear it shows the text itself.
TEST(PasswBox, TypedEntriesMaskedOrInClear) {
  const struct {
    const char* function;
    const char* parameter;
    std::vector<int> entries;
    char mask;
  } cases[] = {
      {"Movara-PasswBox", "P|T|OK|Nein", {22011}, kMask},
      {"Movara-PasswBox2", "U|P|T|OK|Nein", {22011}, kMask},
      {"Movara-PasswBox2", "U|P|T|OK|Nein", {1006}, 0},  // the user name
      {"Movara-PasswBox3", "U|P|Anna|T|OK|Nein", {22011}, kMask},
      {"Movara-PasswBox4", "O|A|B|C|T|OK|Nein|x", {22011, 23015, 23014}, kMask},
      {"Movara-PasswBox4", "O|A|B|C|T|OK|Nein", {22011, 23015, 23014}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + "(" + c.parameter + ")");
    std::vector<std::string> steps;
    for (int id : c.entries) steps.push_back("type " + std::to_string(id) + "=Ge heim" + std::to_string(id));
    steps.push_back("look");
    steps.push_back("key esc");
    const CallResult call = Call(c.function, c.parameter, steps);
    ASSERT_EQ(2u, call.dialogs.size());
    for (int id : c.entries) {
      const ControlSnapshot* entry = call.dialogs[1].Control(id);
      ASSERT_NE(nullptr, entry) << "control " << id;
      EXPECT_EQ("Ge heim" + std::to_string(id), entry->text) << "control " << id;
      EXPECT_EQ(c.mask, entry->passwordChar) << "control " << id;
      EXPECT_EQ(c.mask != 0, (entry->style & ES_PASSWORD) != 0) << "control " << id;
    }
    EXPECT_EQ("#0", call.result());
  }
}

TEST(PasswBox3, UserListSortedWithNothingChosen) {
  const CallResult call = Call("Movara-PasswBox3", "U|P|Zitrone\rBirne\r\r\x8A" "pfel\r|T|OK|Nein", {"key esc"});
  ASSERT_EQ(1u, call.dialogs.size());
  const ControlSnapshot* users = call.dialogs[0].Control(1009);
  ASSERT_NE(nullptr, users);
  EXPECT_EQ((std::vector<std::string>{"\xE4pfel", "Birne", "Zitrone"}), users->items);
  EXPECT_EQ("", users->text) << "nothing is chosen at the start";
  EXPECT_EQ(-1, users->selection);
}

TEST(PasswBox, AnswersTypedTextsInTheirOrder) {
  const std::string cut(249, 'p');
  const std::string pasted = "set 22011=" + std::string(300, 'p');
  const struct {
    const char* function;
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
  } cases[] = {
      // Typed into a masked entry, handed back as typed.
      {"Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim 1", "press 1005"}, "#1|Geheim 1"},
      {"Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim 1", "key enter"}, "#1|Geheim 1"},
      {"Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim 1", "press 1007"}, "#2|Geheim 1"},
      {"Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim", "key esc"}, "#0"},
      {"Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim", "close"}, "#0"},
      {"Movara-PasswBox", "P|T|OK|Nein", {"press 1005"}, "#1|"},
      // A typed 'ä' reaches the host as Mac Roman 0x8A; a '|' as it is.
      {"Movara-PasswBox", "P|T|OK|Nein", {"type 22011=ä|ß", "press 1005"}, "#1|\x8A|\xA7"},
      {"Movara-PasswBox", "P|T|OK|Nein", {pasted, "press 1005"}, "#1|" + cut},
      // The password first, then the user name.
      {"Movara-PasswBox2", "U|P|T|OK|Nein", {"type 1006=anna", "type 22011=pw", "press 1005"}, "#1|pw|anna"},
      {"Movara-PasswBox2", "U|P|T|OK|Nein", {"type 1006=anna", "type 22011=pw", "press 1007"}, "#2|pw|anna"},
      {"Movara-PasswBox2", "U|P|T|OK|Nein", {"type 1006=anna", "type 22011=pw", "key esc"}, "#0"},
      {"Movara-PasswBox2", "U|P|T|OK|Nein", {"set 1006=" + std::string(300, 'u'), pasted, "press 1005"},
       "#1|" + cut + "|" + std::string(249, 'u')},
      // The user name first (empty when none is chosen), then the password.
      {"Movara-PasswBox3", "U|P|Zitrone\rBirne\r\x8A" "pfel|T|OK|Nein", {"choose 1009=1", "type 22011=pw", "press 1005"},
       "#1|Birne|pw"},
      {"Movara-PasswBox3", "U|P|Zitrone\rBirne\r\x8A" "pfel|T|OK|Nein", {"choose 1009=0", "type 22011=pw", "press 1007"},
       "#2|\x8A" "pfel|pw"},
      {"Movara-PasswBox3", "U|P|Zitrone\rBirne|T|OK|Nein", {"type 22011=pw", "press 1005"}, "#1||pw"},
      {"Movara-PasswBox3", "U|P|Zitrone\rBirne|T|OK|Nein", {"choose 1009=1", "type 22011=pw", "close"}, "#0"},
      // Three entries as typed, whether masked or not; two that differ are
      // the script's to compare.
      {"Movara-PasswBox4", "O|A|B|C|T|OK|Nein|x", {"type 22011=alt", "type 23015=neu", "type 23014=neo", "press 1005"},
       "#1|alt|neu|neo"},
      {"Movara-PasswBox4", "O|A|B|C|T|OK|Nein", {"type 22011=alt", "type 23015=neu", "type 23014=neu", "press 1007"},
       "#2|alt|neu|neu"},
      {"Movara-PasswBox4", "O|A|B|C|T|OK|Nein|x", {"type 23014=ä", "key enter"}, "#1|||\x8A"},
      {"Movara-PasswBox4", "O|A|B|C|T|OK|Nein|x", {"type 22011=alt", "key esc"}, "#0"},
      {"Movara-PasswBox4", "O|A|B|C|T|OK|Nein|x",
       {pasted, "set 23015=" + std::string(300, 'q'), "set 23014=" + std::string(300, 'r'), "press 1005"},
       "#1|" + cut + "|" + std::string(249, 'q') + "|" + std::string(249, 'r')},
  };
  for (const auto& c : cases) {
    const CallResult call = Call(c.function, c.parameter, c.steps);
    SCOPED_TRACE(std::string(c.function) + "(" + Shown(c.parameter) + ") with " + c.steps[0] + " ...");
    EXPECT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(c.result, call.result()) << "seen " << Shown(call.result()) << ", expected " << Shown(c.result);
  }
}

// The suite's own copy of the plug-in, built with the test hooks: it shows
// every block of its one allocation path just before it is given back,
// wiped or not, and can plant an unwiped copy of each control text it reads.
typedef void (*ReleaseObserver)(const void* block, size_t size);
typedef void(__cdecl* SetReleaseObserverProc)(ReleaseObserver observer);
typedef void(__cdecl* PlantUnwipedCopyProc)(int planted);

// Every block given back during a call, with its bytes as they were then.
std::vector<std::string> gReleased;

void NoteRelease(const void* block, size_t size) { gReleased.emplace_back(static_cast<const char*>(block), size); }

std::string ReleasedSizes() {
  std::string sizes;
  for (const std::string& block : gReleased) {
    const bool wiped = block.find_first_not_of('\0') == std::string::npos;
    sizes += std::to_string(block.size()) + (wiped ? " " : " (not wiped) ");
  }
  return sizes;
}

// The released blocks that still hold `secret` anywhere in their bytes, as
// "block 3 of 250 bytes at offset 0".
std::vector<std::string> BlocksHolding(const std::string& secret) {
  std::vector<std::string> found;
  for (size_t i = 0; i < gReleased.size(); ++i) {
    const size_t at = gReleased[i].find(secret);
    if (at == std::string::npos) continue;
    found.push_back("block " + std::to_string(i) + " of " + std::to_string(gReleased[i].size()) + " bytes at offset " +
                    std::to_string(at));
  }
  return found;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  return text;
}

class TypedPasswords : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string path = DefaultPluginPath();
    path.erase(path.find_last_of("\\/") + 1);
    hooks_ = LoadLibraryA((path + MOVARA_HOOKS_PLUGIN_NAME).c_str());
  }
  void SetUp() override {
    ASSERT_NE(nullptr, hooks_) << "cannot load " MOVARA_HOOKS_PLUGIN_NAME;
    setObserver_ = reinterpret_cast<SetReleaseObserverProc>(
        reinterpret_cast<void*>(GetProcAddress(hooks_, "MovaraSetReleaseObserver")));
    ASSERT_NE(nullptr, setObserver_);
    plantCopy_ = reinterpret_cast<PlantUnwipedCopyProc>(
        reinterpret_cast<void*>(GetProcAddress(hooks_, "MovaraPlantUnwipedCopy")));
    ASSERT_NE(nullptr, plantCopy_);
    shipping_ = UsePlugin(hooks_);
    gReleased.clear();
    setObserver_(NoteRelease);
  }
  void TearDown() override {
    if (plantCopy_ != nullptr) plantCopy_(0);
    if (setObserver_ != nullptr) setObserver_(nullptr);
    if (shipping_ != nullptr) UsePlugin(shipping_);
  }

  static HMODULE hooks_;
  SetReleaseObserverProc setObserver_ = nullptr;
  PlantUnwipedCopyProc plantCopy_ = nullptr;
  HMODULE shipping_ = nullptr;
};
HMODULE TypedPasswords::hooks_ = nullptr;

// Whatever way the box ends, no block of ours goes back still holding what
// was typed, whichever way it is released: the request (250 bytes), the
// buffer its fields were read into and, once a button was pressed, the
// answer are all seen as they go.
TEST_F(TypedPasswords, NoReleasedBlockHoldsTheTypedSecret) {
  const struct {
    const char* path;
    const char* function;
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
    std::vector<std::string> secrets;
    size_t atLeast;  // blocks released
  } cases[] = {
      {"answered", "Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim1", "press 1005"}, "#1|Geheim1", {"Geheim1"}, 3},
      {"second button", "Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim1", "press 1007"}, "#2|Geheim1",
       {"Geheim1"}, 3},
      {"cancelled", "Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim1", "key esc"}, "#0", {"Geheim1"}, 2},
      {"closed", "Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim1", "close"}, "#0", {"Geheim1"}, 2},
      {"answered", "Movara-PasswBox2", "U|P|T|OK|Nein", {"type 1006=anna", "type 22011=Geheim2", "press 1005"},
       "#1|Geheim2|anna", {"Geheim2"}, 3},
      {"cancelled", "Movara-PasswBox2", "U|P|T|OK|Nein", {"type 22011=Geheim2", "key esc"}, "#0", {"Geheim2"}, 2},
      {"answered", "Movara-PasswBox3", "U|P|Anna\rBernd|T|OK|Nein",
       {"choose 1009=0", "type 22011=Geheim3", "key enter"}, "#1|Anna|Geheim3", {"Geheim3"}, 3},
      {"second button", "Movara-PasswBox3", "U|P|Anna|T|OK|Nein", {"type 22011=Geheim3", "press 1007"},
       "#2||Geheim3", {"Geheim3"}, 3},
      {"answered", "Movara-PasswBox4", "O|A|B|C|T|OK|Nein|x",
       {"type 22011=Alt4", "type 23015=Neu4", "type 23014=Neo4", "press 1005"}, "#1|Alt4|Neu4|Neo4",
       {"Alt4", "Neu4", "Neo4"}, 3},
      {"cancelled", "Movara-PasswBox4", "O|A|B|C|T|OK|Nein", {"type 22011=Alt4", "close"}, "#0", {"Alt4"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + ", " + c.path);
    gReleased.clear();
    const CallResult call = Call(c.function, c.parameter, c.steps);
    EXPECT_EQ(c.result, call.result()) << Shown(call.result());
    EXPECT_LE(c.atLeast, gReleased.size()) << "released: " << ReleasedSizes();
    for (const std::string& secret : c.secrets) {
      EXPECT_EQ("", Listed(BlocksHolding(secret))) << Shown(secret) << " outlived its block; released: "
                                                   << ReleasedSizes();
    }
    bool request = false;
    for (const std::string& block : gReleased) request = request || block.size() == 250;
    EXPECT_TRUE(request) << "no request block among " << ReleasedSizes();
  }
}

TEST_F(TypedPasswords, FailedCallsLeaveNoSecretEither) {
  // The host cannot take the answer: the answer is composed, then dropped.
  gReleased.clear();
  SetHostMemError(-108);
  const CallResult refused = Call("Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim5", "press 1005"}, "before");
  SetHostMemError(0);
  EXPECT_EQ("before", refused.result());
  EXPECT_LE(3u, gReleased.size()) << "released: " << ReleasedSizes();
  EXPECT_EQ("", Listed(BlocksHolding("Geheim5"))) << "released: " << ReleasedSizes();

  // The dialog cannot be made (another module has none of the templates):
  // only the request was filled, and it goes back wiped.
  gReleased.clear();
  const CallResult unmade = CallFromModule(GetModuleHandleA(nullptr), "Movara-PasswBox4", "O|A|B|C|T|OK|Nein|x");
  EXPECT_EQ("#0", unmade.result());
  ASSERT_EQ(1u, gReleased.size()) << "released: " << ReleasedSizes();
  EXPECT_EQ(std::string(250, '\0'), gReleased[0]) << "the request went back unwiped";
}

// The form's SECRET, as a password box's entry: whatever way the form
// ends, no block of ours goes back holding what was typed, its request
// included, nor what a refused bar left of it.
TEST_F(TypedPasswords, NoReleasedBlockHoldsTheFormsSecret) {
  const std::string form = "Anmeldung||TEXT Name=Anna\rSECRET Passwort|OK;Nein";
  const struct {
    const char* path;
    std::vector<std::string> steps;
    std::string result;
    std::vector<std::string> secrets;
  } cases[] = {
      {"answered", {"type 3002=Geheim7", "press 1005"}, "#1|Anna|Geheim7", {"Geheim7"}},
      {"second button", {"type 3002=Geheim7", "press 1007"}, "#2|Anna|Geheim7", {"Geheim7"}},
      {"cancelled", {"type 3002=Geheim7", "key esc"}, "#0", {"Geheim7"}},
      {"closed", {"type 3002=Geheim7", "close"}, "#0", {"Geheim7"}},
      {"a bar refused", {"type 3002=Ge|heim8", "press 1005"}, "#1|Anna|Geheim8", {"Geheim8", "heim8", "Ge|"}},
      {"pasted", {"paste 3002=Geheim9", "press 1005"}, "#1|Anna|Geheim9", {"Geheim9"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    gReleased.clear();
    const CallResult call = Call("Movara-Form", form, c.steps);
    EXPECT_EQ(c.result, call.result()) << Shown(call.result());
    for (const std::string& secret : c.secrets) {
      EXPECT_EQ("", Listed(BlocksHolding(secret))) << Shown(secret) << " outlived its block; released: "
                                                   << ReleasedSizes();
    }
    // The request, a large one: the parameter and its terminator, wiped.
    bool request = false;
    for (const std::string& block : gReleased) {
      request = request || block == std::string(form.size() + 1, '\0');
    }
    EXPECT_TRUE(request) << "no wiped request among " << ReleasedSizes();
  }
}

// The proof that the check above can fail: with the slip planted, each
// control text read for the answer is copied into a block that goes back
// through the plain release, unwiped, and the same look finds the password
// in it, on each way a button ends the box.
TEST_F(TypedPasswords, APlantedUnwipedCopyOfTheTypedTextIsFound) {
  for (const char* button : {"press 1005", "press 1007", "key enter"}) {
    SCOPED_TRACE(button);
    gReleased.clear();
    plantCopy_(1);
    const CallResult call = Call("Movara-PasswBox", "P|T|OK|Nein", {"type 22011=Geheim6", button});
    plantCopy_(0);
    EXPECT_NE("#0", call.result());
    const std::vector<std::string> found = BlocksHolding("Geheim6");
    ASSERT_EQ(1u, found.size()) << "released: " << ReleasedSizes();
    EXPECT_NE(std::string::npos, found[0].find(" of 250 bytes at offset 0")) << found[0];
  }
}

// The same proof for the form's SECRET: the planted copy of its text, read
// as the answer is composed, is found.
TEST_F(TypedPasswords, APlantedUnwipedCopyOfTheFormsSecretIsFound) {
  gReleased.clear();
  plantCopy_(1);
  const CallResult call = Call("Movara-Form", "T||SECRET Passwort|OK", {"type 3001=Geheim10", "press 1005"});
  plantCopy_(0);
  EXPECT_EQ("#1|Geheim10", call.result());
  EXPECT_NE("", Listed(BlocksHolding("Geheim10"))) << "released: " << ReleasedSizes();
}

}  // namespace
