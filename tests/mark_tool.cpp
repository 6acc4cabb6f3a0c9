// A harmless program for the tests that start programs: it leaves a mark in its current folder
// ("mark.txt": its command line as it was given; "mark.pid": its process id), then ends, or
// first waits when its last argument is "wait" followed by milliseconds ("wait 30000").
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

void WriteFile(const wchar_t* name, const std::string& bytes) {
  // Written under a temporary name and moved, so that a reader never sees half a mark.
  const std::wstring partial = std::wstring(name) + L".part";
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  MoveFileExW(partial.c_str(), name, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main() {
  const char* line = GetCommandLineA();
  WriteFile(L"mark.pid", std::to_string(GetCurrentProcessId()));
  WriteFile(L"mark.txt", line);
  const std::string text = line;
  const auto at = text.rfind(" wait ");
  if (at != std::string::npos) Sleep(static_cast<DWORD>(std::stoul(text.substr(at + 6))));
  return 0;
}
