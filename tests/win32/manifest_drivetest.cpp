// The Windows program's application manifest: in its resources as Windows reads it, and in
// effect in the running program (Common Controls 6 loaded, DPI aware).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <psapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <type_traits>

#include "tests/win32/pru_process.h"

namespace {

struct ModuleFreer {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The manifest that Windows takes for the process: resource 1 of type RT_MANIFEST.
std::string manifestOf(const char* executable) {
  const Module module(LoadLibraryExA(executable, nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (module == nullptr) return {};
  const HRSRC found = FindResourceA(module.get(), MAKEINTRESOURCEA(1), RT_MANIFEST);
  if (found == nullptr) return {};
  const auto* text = static_cast<const char*>(LockResource(LoadResource(module.get(), found)));
  return std::string(text, SizeofResource(module.get(), found));
}

// The full path of the process's comctl32.dll, empty when it has none loaded.
std::string commonControlsOf(HANDLE process) {
  HMODULE modules[512];
  DWORD bytes = 0;
  if (!EnumProcessModules(process, modules, sizeof modules, &bytes)) return {};
  for (DWORD i = 0; i < std::min<DWORD>(bytes / sizeof(HMODULE), 512); ++i) {
    char path[MAX_PATH] = {};
    if (GetModuleFileNameExA(process, modules[i], path, MAX_PATH) == 0) continue;
    const std::string name = lower(path);
    if (name.size() >= 13 && name.compare(name.size() - 13, 13, "\\comctl32.dll") == 0) {
      return path;
    }
  }
  return {};
}

DLLVERSIONINFO versionOf(HMODULE module) {
  DLLVERSIONINFO info{};
  info.cbSize = sizeof info;
  const auto get = reinterpret_cast<DLLGETVERSIONPROC>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetVersion")));
  if (get != nullptr) get(&info);
  return info;
}

bool onWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(Manifest, AsksForCommonControls6SystemDpiAwarenessAndTheSupportedSystems) {
  const std::string manifest = manifestOf(PRU_EXECUTABLE);
  ASSERT_FALSE(manifest.empty()) << "pru.exe has no manifest resource";
  const char* const expected[] = {
      R"(name="io.github.pru.Pru")",
      R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
      R"(publicKeyToken="6595b64144ccf1df")",
      ">true</dpiAware>",
      ">system</dpiAwareness>",
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
      R"(level="asInvoker")",
  };
  for (const char* text : expected) {
    EXPECT_NE(manifest.find(text), std::string::npos) << text;
  }
  // The program works in the system's ANSI code page: the manifest sets none of its own.
  EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
}

// With the program's manifest active, the system's controls are those of Common Controls 6:
// a button tells its ideal size, which only the themed buttons do.
TEST(Manifest, ItsActivationContextGivesTheButtonsOfCommonControls6) {
  ACTCTXA context{};
  context.cbSize = sizeof context;
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  const std::string executable = win32_testing::windowsPath(PRU_EXECUTABLE);
  context.lpSource = executable.c_str();
  context.lpResourceName = MAKEINTRESOURCEA(1);
  const HANDLE activation = CreateActCtxA(&context);
  ASSERT_NE(activation, INVALID_HANDLE_VALUE);
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(activation, &cookie));
  const Module controls(LoadLibraryA("comctl32.dll"));
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  const HWND button = CreateWindowA("BUTTON", "Abrir prop. Form", WS_POPUP | BS_PUSHBUTTON, 0, 0,
                                    113, 25, nullptr, nullptr, nullptr, nullptr);
  SIZE ideal{};
  const bool told = SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
  DestroyWindow(button);
  const DLLVERSIONINFO version = versionOf(controls.get());
  DeactivateActCtx(0, cookie);
  ReleaseActCtx(activation);

  EXPECT_TRUE(told);
  EXPECT_GT(ideal.cx, 0);
  // Wine (before 9) builds one comctl32 for both roles, which reports 5.81 in either.
  if (!onWine()) {
    EXPECT_GE(version.dwMajorVersion, 6u);
  }
}

TEST(Manifest, TheRunningProgramHasCommonControls6LoadedAndIsDpiAware) {
  win32_testing::PruProcess pru(win32_testing::windowsPath(PRU_EXECUTABLE));
  const std::string controls = lower(commonControlsOf(pru.processHandle()));
  ASSERT_FALSE(controls.empty());
  // Loaded from the side-by-side assembly of version 6 that the manifest names, not from the
  // system folder's version 5.
  EXPECT_NE(controls.find("microsoft.windows.common-controls_6595b64144ccf1df_6."),
            std::string::npos)
      << controls;
  const Module same(LoadLibraryExA(controls.c_str(), nullptr, 0));
  ASSERT_NE(same, nullptr);
  if (!onWine()) {
    EXPECT_GE(versionOf(same.get()).dwMajorVersion, 6u);
  }

  // Its DPI awareness as the system reports it for the process (Windows 8.1 and later; Wine
  // 8 tells only a process's own, and makes every process aware).
  using ProcessAwareness = HRESULT(WINAPI*)(HANDLE, int*);
  const Module shcore(LoadLibraryA("shcore.dll"));
  const auto awareness = shcore == nullptr
                             ? nullptr
                             : reinterpret_cast<ProcessAwareness>(reinterpret_cast<void*>(
                                   GetProcAddress(shcore.get(), "GetProcessDpiAwareness")));
  if (awareness != nullptr && !onWine()) {
    int value = -1;  // 0 unaware, 1 system aware, 2 per monitor
    ASSERT_EQ(awareness(pru.processHandle(), &value), S_OK);
    EXPECT_GE(value, 1);
  }
  EXPECT_EQ(pru.closeAndWait(), 0u);
}

}  // namespace
