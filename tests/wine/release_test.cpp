// The plug-in as a script author unpacks it from the release archive.
// scripts/test.sh unpacks the archive and names the folder in
// MOVARA_RELEASE_DIR for the 32-bit suite only: the archive holds the
// 32-bit plug-in alone, and a 32-bit program loads 32-bit DLLs only. It runs
// here, in the suite's process, since every 32-bit start costs a minute.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/wine/harness.h"
#include "version.h"

namespace {

std::string VersionInfoText(const std::string& file, const char* name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  std::string block(size, '\0');
  if (size == 0 || !GetFileVersionInfoA(file.c_str(), 0, size, &block[0])) return "(no version information)";
  // The plug-in's one translation: German, Unicode.
  const std::string key = std::string("\\StringFileInfo\\040704b0\\") + name;
  char* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&text), &length) || length == 0) {
    return "(no " + std::string(name) + ")";
  }
  return std::string(text);
}

}  // namespace

TEST(Release, PluginFromTheArchiveAnswersItsVersion) {
  const char* folder = std::getenv("MOVARA_RELEASE_DIR");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "MOVARA_RELEASE_DIR names no unpacked release";
  const std::string path = WindowsPath(folder) + "\\Movara.fmx";
  HMODULE release = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, release) << "cannot load " << path << " (error " << GetLastError() << ")";
  char loaded[MAX_PATH] = {};
  GetModuleFileNameA(release, loaded, MAX_PATH);
  EXPECT_EQ(0, lstrcmpiA(path.c_str(), loaded)) << "loaded " << loaded << " in place of " << path;
  EXPECT_NE(PluginModule(), release) << "the archive's plug-in is the build's own module";

  const HMODULE built = UsePlugin(release);
  const int id = FunctionIdByName("Movara-Version");
  const FunctionOutcome outcome = CallFunction(static_cast<uint32_t>(id), "");
  UsePlugin(built);

  EXPECT_EQ(0, id);
  EXPECT_EQ("Movara Plugin 2.0", outcome.result) << Shown(outcome.result);
  // The archive's name and the file's version information come from the
  // build's one version, which the answer must name.
  EXPECT_EQ(MOVARA_VERSION_TEXT, VersionInfoText(path, "ProductVersion"));
  EXPECT_EQ(MOVARA_FILE_VERSION_TEXT, VersionInfoText(path, "FileVersion"));
  EXPECT_EQ("Movara Plugin " + VersionInfoText(path, "ProductVersion"), outcome.result);
}
