#include <windows.h>

#include "host/limits.h"
#include "tests/wine/function_rows.h"
#include "tests/wine/harness.h"

namespace {

const char kPluginKey[] = "Software\\FileMaker\\FileMaker Pro\\5.5\\PlugIns\\Example Plugin\\2.0v1";
const std::string kDefaultFormat = std::string("\x10") + "1 (###) ###-####";

struct InitRun {
  int32_t answer;
  std::vector<DialogSnapshot> dialogs;
};

// Init with the user ready to acknowledge a message box.
InitRun RunInit(int16_t version) {
  ActivateHostFrame();
  StartUser(Steps({"key enter"}));
  InitRun run;
  run.answer = CallInit(version);
  run.dialogs = FinishUserChecked();
  return run;
}

void DeletePluginKey() { RegDeleteKeyA(HKEY_CURRENT_USER, kPluginKey); }

void StoreFormatValue(const std::string& bytes) {
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kPluginKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                           &key, nullptr));
  RegSetValueExA(key, "format_string", 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                 static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
}

// The registry keeps texts as UTF-16 whatever API wrote them. Wine's
// RegSetValueExA also stores a terminator after a REG_SZ that had none;
// that one is dropped here, so what is left is what the writer passed.
bool ReadFormatValue(std::string* bytes, DWORD* type) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPluginKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  WCHAR data[64];
  DWORD size = sizeof data;
  const LONG status = RegQueryValueExW(key, L"format_string", nullptr, type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  bytes->clear();
  if (status != ERROR_SUCCESS) return false;
  char narrow[64];
  const int length = WideCharToMultiByte(CP_ACP, 0, data, static_cast<int>(size / sizeof(WCHAR)), narrow,
                                         sizeof narrow, nullptr, nullptr);
  bytes->assign(narrow, length);
  if (!bytes->empty() && bytes->back() == '\0') bytes->pop_back();
  return true;
}

TEST(Init, AnswersByHostVersion) {
  const struct {
    int16_t version;
    int32_t answer;
  } cases[] = {{3, -1}, {4, 4}, {255, 4}, {256, -1}, {-1, -1}};
  for (const auto& c : cases) {
    const InitRun run = RunInit(c.version);
    EXPECT_EQ(c.answer, run.answer) << "host version " << c.version;
    EXPECT_TRUE(run.dialogs.empty()) << "host version " << c.version << " showed a box";
  }
}

TEST(Init, RefusedVersionLeavesRegistryAlone) {
  DeletePluginKey();
  EXPECT_EQ(-1, RunInit(3).answer);
  HKEY key;
  EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kPluginKey, 0, KEY_READ, &key));
}

TEST(Init, FirstStartWritesDefaultFormat) {
  DeletePluginKey();
  const InitRun run = RunInit(4);
  EXPECT_EQ(4, run.answer);
  EXPECT_TRUE(run.dialogs.empty());
  std::string bytes;
  DWORD type = 0;
  ASSERT_TRUE(ReadFormatValue(&bytes, &type));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  EXPECT_EQ(kDefaultFormat, bytes) << Shown(bytes);
}

TEST(Init, StoredValuesThatCannotBeUsedShowError) {
  // Too long; a length byte beyond the characters read; a length byte of
  // 0x80 and more; the value missing under an existing key (error 2).
  const struct {
    std::string value;
    bool store;
    const char* text;
  } cases[] = {
      {std::string(40, 'x'), true, "error 0"},
      {std::string("\x14") + "short", true, "error 0"},
      {std::string("\x90") + std::string(20, 'y'), true, "error 0"},
      {"", false, "error 2"},
  };
  for (const auto& c : cases) {
    DeletePluginKey();
    if (c.store) {
      StoreFormatValue(c.value);
    } else {
      HKEY key;
      RegCreateKeyExA(HKEY_CURRENT_USER, kPluginKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
      RegCloseKey(key);
    }
    const InitRun run = RunInit(4);
    EXPECT_EQ(4, run.answer);
    ASSERT_EQ(1u, run.dialogs.size()) << "stored " << Shown(c.value);
    EXPECT_EQ("Movara Plugin Error", run.dialogs[0].title);
    EXPECT_EQ(c.text, ControlTextOfClass(run.dialogs[0], "Static")) << "stored " << Shown(c.value);
    EXPECT_EQ(nullptr, run.dialogs[0].owner);
    // The stored value is never rewritten when the key existed.
    std::string bytes;
    DWORD type;
    EXPECT_EQ(c.store, ReadFormatValue(&bytes, &type));
    if (c.store) {
      EXPECT_EQ(c.value, bytes);
    }
  }
  DeletePluginKey();
}

TEST(Init, UsableStoredValueShowsNothing) {
  DeletePluginKey();
  const std::string value = std::string("\x0a") + "##-##-####" + std::string(9, 'z');  // 20 bytes
  StoreFormatValue(value);
  const InitRun run = RunInit(4);
  EXPECT_EQ(4, run.answer);
  EXPECT_TRUE(run.dialogs.empty());
  DeletePluginKey();
}

TEST(Version, AnswersWhateverTheParameter) {
  for (const std::string& parameter : {std::string(), std::string("x|y|z"), std::string(40000, '|')}) {
    const CallResult call = Call("Movara-Version", parameter);
    EXPECT_EQ("Movara Plugin 2.0", call.result()) << Shown(call.result());
    EXPECT_EQ((std::vector<std::string>{"SetHandleSize(R,17)", "MemError"}), call.callbacks);
  }
}

TEST(Version, MemoryErrorLeavesResultAsHostHadIt) {
  SetHostMemError(-108);
  const CallResult call = Call("Movara-Version", "", {}, "before");
  SetHostMemError(0);
  EXPECT_EQ("before", call.result());
}

TEST(Dispatch, UnknownIdsDoNothing) {
  // Ids from the count on lie beyond the table.
  for (uint32_t id : {kFunctionCount, kFunctionCount + 1, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    ClearHostCallLog();
    const FunctionOutcome outcome = CallFunction(id, "a|b", "untouched");
    EXPECT_EQ("untouched", outcome.result) << "id " << id;
    EXPECT_TRUE(HostCallLog().empty()) << "id " << id;
  }
}

TEST(Dispatch, FunctionNamesComeFromStringTable) {
  EXPECT_EQ(0, FunctionIdByName("Movara-Version"));
  EXPECT_EQ(1, FunctionIdByName("Movara-FileDialog"));
  EXPECT_EQ(12, FunctionIdByName("Movara-MessageBox"));
  EXPECT_EQ(31, FunctionIdByName("Movara-MaximizeWindow"));
  EXPECT_EQ(32, FunctionIdByName("Movara-Form"));
  EXPECT_EQ(-1, FunctionIdByName("Movara-Nothing"));
}

// What the host reads from the built DLL's string table before it calls
// anything: the plug-in's name, its option string, every function's name
// (144 + its number, 33 of them without a gap, since the host may stop
// reading at the first empty one) and the text Movara-Version answers.
TEST(StringTable, TheTextsTheHostReads) {
  const char* const names[] = {
      "Movara-Version",        "Movara-FileDialog",      "Movara-Checkbox",        "Movara-Checkbox2",
      "Movara-InfoBox1",       "Movara-InfoBox2",        "Movara-InfoBox3",        "Movara-InputBox",
      "Movara-InputBox2",      "Movara-Listbox",         "Movara-Listbox2",        "Movara-Listbox3",
      "Movara-MessageBox",     "Movara-PasswBox",        "Movara-PasswBox2",       "Movara-PasswBox3",
      "Movara-PasswBox4",      "Movara-MoveWindow",      "Movara-CenterWindow",    "Movara-SizeWindow",
      "Movara-CloseBox",       "Movara-RenameWindow",    "Movara-MoveFM",          "Movara-Progress",
      "Movara-RemoveTitleBar", "Movara-RemoveScrollBar", "Movara-RemoveResize",    "Movara-MinimizeWindow",
      "Movara-RemoveAppMenu",  "Movara-GetMousePosition", "Movara-RemoveStatusbar", "Movara-MaximizeWindow",
      "Movara-Form",
  };
  static_assert(sizeof names / sizeof names[0] == kFunctionCount, "a name for every function number");
  std::vector<std::pair<UINT, std::string>> strings = {
      {128, "Movara"}, {131, "MV011YYYYnY"}, {200, "Movara Plugin 2.0"}, {144 + kFunctionCount, ""}};
  for (UINT id = 0; id < kFunctionCount; ++id) strings.push_back({144 + id, names[id]});
  for (const auto& string : strings) {
    char text[300] = "";
    const int length = LoadStringA(PluginModule(), string.first, text, sizeof text);
    EXPECT_EQ(string.second, std::string(text, length > 0 ? length : 0)) << "string " << string.first;
  }
}

// No document of the host says how many function names it reads: under
// both readings the stand-in can play (every name until the first one
// missing; 32 at most), functions 0 to 31 are listed and answer alike, and
// Movara-Form, function 32, is callable only where every name is read.
TEST(FunctionNames, BothReadingsOfTheHost) {
  struct Reading {
    NameReading reading;
    const char* name;
    uint32_t listed;
    int formId;
  };
  const Reading readings[] = {{NameReading::kUntilMissing, "until the first missing name", 33, 32},
                              {NameReading::kAtMost32, "32 names at most", 32, -1}};
  std::vector<std::string> answers[2];
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(readings[r].name);
    ReadNamesAs(readings[r].reading);
    EXPECT_EQ(readings[r].listed, IdsListed());
    EXPECT_EQ(readings[r].formId, FunctionIdByName("Movara-Form"));
    // The same calls from the same scene, in the same order.
    OpenStressScene();
    for (uint32_t id = 0; id < 32; ++id) {
      const FunctionRow& row = FunctionRowOf(id);
      EXPECT_EQ(static_cast<int>(id), FunctionIdByName(row.name)) << row.name;
      const CallResult call = Call(row.name, row.plainParameters[0], row.plainSteps);
      answers[r].push_back(std::string(row.name) + " -> " + EscapeBytes(call.result()));
    }
    CallFunction(23, "DEL");
  }
  ReadNamesAs(NameReading::kUntilMissing);
  OpenStressScene();
  CloseAllDocuments();
  EXPECT_EQ(answers[0], answers[1]);
}

#if defined(_WIN64)
// The stand-in host's switch for the two readings, as its command line
// takes it. In the 64-bit suite only: a 32-bit program starts in a minute.
TEST(FunctionNames, TheHostsSwitchForTheTwoReadings) {
  std::string host = ThisProgramQuoted();
  host = host.substr(0, host.find_last_of("\\/") + 1) + "movara-host.exe\"";
  const struct {
    const char* arguments;
    DWORD status;  // 0 answered, 1 a function the host does not list, 2 a command line it cannot read
  } cases[] = {
      {"--names until-missing --key esc call Movara-Form \"T|M\"", 0},
      {"--key esc call Movara-Form \"T|M\"", 0},
      {"--names 32 --key esc call Movara-Form \"T|M\"", 1},
      {"--names 32 --key esc call Movara-InfoBox1 \"T|OK\"", 0},
      {"--names 33 call Movara-Version \"\"", 2},
  };
  for (const auto& c : cases) {
    // What it prints goes nowhere: the status says it all.
    DWORD status = 9;
    RunChildProcess(host + " " + c.arguments, 60000, &status);
    EXPECT_EQ(c.status, status) << c.arguments;
  }
}
#endif

// Whether a call wrote a result is counted in the result handle itself:
// with the host's call log off (as the benchmarks run), a written result
// is still seen as written, and a refused resize as an attempt.
TEST(HostHandles, AResultIsSeenWrittenWithTheCallLogOff) {
  SetHostCallLogging(false);
  const FunctionOutcome written = CallFunction(0, "", "before");
  SetHostMemError(-108);
  const FunctionOutcome refused = CallFunction(0, "", "before");
  SetHostMemError(0);
  const FunctionOutcome none = CallFunction(kFunctionCount, "", "before");
  SetHostCallLogging(true);
  EXPECT_TRUE(written.touched);
  EXPECT_EQ(17, written.sizeSet);
  EXPECT_TRUE(refused.touched);
  EXPECT_EQ("before", refused.result);
  EXPECT_FALSE(none.touched);
  EXPECT_EQ("before", none.result);
}

TEST(Dispatch, OtherKindsDoNothing) {
  // Preferences shows a box (tests/wine/plugins_tab_test.cpp).
  for (uint8_t kind : {uint8_t{kCallIdle}, uint8_t{2}, uint8_t{kCallShutdown}, uint8_t{6}, uint8_t{255}}) {
    HostCallBlock block = NewCallBlock(kind);
    block.answer = 0x1234;
    block.idleKind = 3;
    const HostCallBlock before = block;
    ClearHostCallLog();
    StartUser({});
    CallPlugin(&block);
    EXPECT_TRUE(FinishUserChecked().empty()) << "kind " << int(kind);
    EXPECT_EQ(0, memcmp(&before, &block, sizeof block)) << "kind " << int(kind);
    EXPECT_TRUE(HostCallLog().empty()) << "kind " << int(kind);
  }
}

}  // namespace
