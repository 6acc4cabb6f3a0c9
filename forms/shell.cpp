// Starting other programs and looking for files.
#include "shell.h"

#include <stdexcept>
#include <system_error>
#include <vector>

namespace forms::shell {

namespace {

[[noreturn]] void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

std::wstring Interpreter() {
  const DWORD size = GetEnvironmentVariableW(L"ComSpec", nullptr, 0);
  if (size > 1) {
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"ComSpec", value.data(), size);
    if (length > 0 && length < size) {
      value.resize(length);
      return value;
    }
  }
  wchar_t system[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) ThrowLastError("the command interpreter cannot be found");
  return std::wstring(system, length) + L"\\cmd.exe";
}

bool PlainFileName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (wchar_t c : name) {
    const bool allowed = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                         c == L' ' || c == L'.' || c == L'_' || c == L'-' || c == L'(' || c == L')';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

DWORD Shell(const std::wstring& commandLine, int windowStyle) {
  // CreateProcessW may write into the command line.
  std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(windowStyle);
  PROCESS_INFORMATION info{};
  if (commandLine.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    ThrowLastError("an empty command line cannot be started");
  }
  if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    ThrowLastError("the program cannot be started");
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return info.dwProcessId;
}

std::wstring BatchCommandLine(const std::wstring& interpreter, const std::wstring& batchFile) {
  if (!PlainFileName(batchFile)) throw std::invalid_argument("not a plain batch file name");
  // /d: no AutoRun commands from the registry; /s /c "...": the text between the outer quotes
  // is run as it stands, here one quoted name with no % or other character the interpreter acts on.
  return L"\"" + interpreter + L"\" /d /s /c \"\".\\" + batchFile + L"\"\"";
}

DWORD ShellBatch(const std::wstring& batchFile, int windowStyle) {
  const std::wstring commandLine = BatchCommandLine(Interpreter(), batchFile);
  // The interpreter itself would start whatever the name gives and only then find nothing: a
  // missing batch is found here, so that it reaches the caller as a failed start.
  const DWORD attributes = GetFileAttributesW((L".\\" + batchFile).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) ThrowLastError("the batch file cannot be found");
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    ThrowLastError("the batch file is a folder");
  }
  return Shell(commandLine, windowStyle);
}

std::wstring Dir(const std::wstring& path, DWORD attributes) {
  constexpr DWORD kKinds = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NO_MORE_FILES) return {};
    ThrowLastError("the path cannot be searched");
  }
  std::wstring name;
  do {
    // An entry of a kind not asked for is passed over; "." and ".." are never a match.
    const std::wstring candidate = found.cFileName;
    if ((found.dwFileAttributes & kKinds & ~attributes) == 0 && candidate != L"." && candidate != L"..") {
      name = candidate;
      break;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return name;
}

}  // namespace forms::shell
