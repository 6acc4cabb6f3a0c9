// frmAbout's system-information launcher and update batch: routines no control invokes.
#include <array>
#include <exception>
#include <stdexcept>
#include <string>

#include "forms/app.h"
#include "forms/shell.h"
#include "frmAbout.h"
#include "registry_value.h"

namespace about {

namespace {

constexpr DWORD kReadLimit = 1024;
constexpr wchar_t kUnavailable[] = L"System Information Is Unavailable At This Time";
constexpr char kToolFile[] = "\\MSINFO32.EXE";

// Registry texts are ANSI; the run time starts and searches by wide names.
std::wstring FromAnsi(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// Closes the key on every way out, an error raised while decoding included.
class OpenKey {
 public:
  OpenKey() = default;
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

void frmAbout::StartSysInfo() {
  try {
    HKEY root = HKEY_LOCAL_MACHINE;
    std::string keyName = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    std::string valueName = "PATH";
    std::string path;
    if (GetKeyValue(root, keyName, valueName, path) != -1) {
      keyName = "SOFTWARE\\Microsoft\\Shared Tools Location";
      valueName = "MSINFO";
      if (GetKeyValue(root, keyName, valueName, path) == 0) throw std::runtime_error("no record of the tool");
      // The folder is taken as it stands, a trailing backslash and all.
      if (forms::shell::Dir(FromAnsi(path + kToolFile)).empty()) throw std::runtime_error("the tool is not there");
      path += kToolFile;
    }
    forms::shell::Shell(FromAnsi(path), SW_SHOWNORMAL);
    return;
  } catch (const std::exception&) {
  }
  forms::app::MsgBox(kUnavailable, MB_OK);
}

std::int16_t frmAbout::GetKeyValue(HKEY& KeyRoot, std::string& KeyName, std::string& SubKeyRef, std::string& KeyVal) {
  OpenKey key;
  // Read access only: a standard user may not open these keys for writing.
  if (RegOpenKeyExA(KeyRoot, KeyName.c_str(), 0, KEY_READ, key.Out()) == ERROR_SUCCESS) {
    std::array<unsigned char, kReadLimit> buffer{};
    DWORD size = kReadLimit;
    DWORD type = REG_NONE;
    if (RegQueryValueExA(key.Get(), SubKeyRef.c_str(), nullptr, &type, buffer.data(), &size) == ERROR_SUCCESS) {
      if (auto text = DecodeRegistryValue(type, std::span<const unsigned char>(buffer.data(), size))) KeyVal = *text;
      return -1;
    }
  }
  KeyVal.clear();
  return 0;
}

void frmAbout::RunUpdateBatch() {
  const DWORD process = forms::shell::ShellBatch(L"Update.bat", kUpdateBatchStyle);
  HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
  if (!handle) return;
  WaitForSingleObject(handle, kUpdateBatchTimeoutMs);
  CloseHandle(handle);
}

void frmAbout::SysInfo() { StartSysInfo(); }

}  // namespace about
