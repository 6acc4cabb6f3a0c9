// The About window's system-information launcher and update batch, against the real registry
// of the test's prefix and real programs: the mark tool built with the tests stands in for the
// system-information tool and for what a batch runs.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <system_error>

#include "about/frmAbout.h"
#include "about/registry_value.h"
#include "test_support.h"

namespace {

constexpr char kToolKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr char kUnavailable[] = "System Information Is Unavailable At This Time";

std::string Narrow(const std::wstring& wide) {
  std::string text;
  for (wchar_t c : wide) text += static_cast<char>(c);  // the test's paths are ASCII
  return text;
}

// The mark tool beside the test program.
std::string MarkTool() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.rfind('\\')) + "\\mark_tool.exe";
}

// One registry value under HKEY_LOCAL_MACHINE, written for a test and put back as it was after
// it (removed, with its key when the test made the key).
class TestValue {
 public:
  TestValue(const char* key, const char* name) : key_(key), name_(name) {
    HKEY hkey = nullptr;
    keyExisted_ = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &hkey) == ERROR_SUCCESS;
    if (keyExisted_) {
      unsigned char data[4096];
      DWORD size = sizeof data, type = 0;
      if (RegQueryValueExA(hkey, name, nullptr, &type, data, &size) == ERROR_SUCCESS) {
        saved_ = std::string(reinterpret_cast<char*>(data), size);
        savedType_ = type;
      }
      RegCloseKey(hkey);
    }
    Remove();
  }
  TestValue(const TestValue&) = delete;
  TestValue& operator=(const TestValue&) = delete;
  ~TestValue() {
    Remove();
    if (saved_) Set(savedType_, *saved_);
    if (!keyExisted_) RegDeleteKeyA(HKEY_LOCAL_MACHINE, key_);
  }

  // Stores the bytes as they are: no terminator is added.
  void Set(DWORD type, const std::string& bytes) const {
    HKEY hkey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key_, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hkey, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(hkey, name_, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(hkey);
  }
  void SetText(const std::string& text) const { Set(REG_SZ, text + '\0'); }
  void Remove() const {
    HKEY hkey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_, 0, KEY_SET_VALUE, &hkey) != ERROR_SUCCESS) return;
    RegDeleteValueA(hkey, name_);
    RegCloseKey(hkey);
  }

 private:
  const char* key_;
  const char* name_;
  bool keyExisted_ = false;
  std::optional<std::string> saved_;
  DWORD savedType_ = 0;
};

// Waits for the mark tool's mark in the current folder; empty when none came.
std::string WaitForMark(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    if (GetFileAttributesW(L"mark.txt") != INVALID_FILE_ATTRIBUTES) return test::ReadFileBytes(L"mark.txt");
    Sleep(20);
  }
  return {};
}

bool Marked() { return GetFileAttributesW(L"mark.txt") != INVALID_FILE_ATTRIBUTES; }

class SysInfoTest : public testing::Test {
 protected:
  // Runs StartSysInfo; true when it ended in its message box, which is checked and closed.
  bool StartSysInfoShowedTheBox() {
    test::MessageBoxCloser closer(3000);
    about_.StartSysInfo();
    if (!closer.Closed()) return false;
    EXPECT_EQ(closer.Caption(), "Zolvane");
    EXPECT_EQ(closer.Text(), kUnavailable);
    EXPECT_FALSE(closer.HadIcon());
    return true;
  }
  // A folder holding the mark tool as the system-information tool.
  std::string ToolFolder() {
    const std::string folder = Narrow(work_.Path()) + "\\tool";
    CreateDirectoryA(folder.c_str(), nullptr);
    CopyFileA(MarkTool().c_str(), (folder + "\\MSINFO32.EXE").c_str(), FALSE);
    toolFolder_ = folder;
    return folder;
  }

  void TearDown() override {
    if (toolFolder_.empty()) return;
    // The tool ends right after leaving its mark; give it the moment it needs.
    for (int i = 0; i < 50 && !DeleteFileA((toolFolder_ + "\\MSINFO32.EXE").c_str()); ++i) Sleep(20);
    RemoveDirectoryA(toolFolder_.c_str());
  }

  test::TempFolder work_;  // the current folder: the tool leaves its mark here
  std::string toolFolder_;
  TestValue path_{kToolKey, "PATH"};
  TestValue location_{kLocationKey, "MSINFO"};
  about::frmAbout about_;
};

TEST_F(SysInfoTest, StartsThePathAsItStands) {
  // Arguments and all, with no test that a file of that name exists.
  const std::string command = "\"" + MarkTool() + "\"  /from path";
  path_.SetText(command);
  location_.SetText(ToolFolder());  // not consulted
  EXPECT_FALSE(StartSysInfoShowedTheBox());
  EXPECT_EQ(WaitForMark(10000), command);
}

TEST_F(SysInfoTest, APathThatCannotStartShowsTheBoxWithoutTryingTheFolder) {
  location_.SetText(ToolFolder());
  for (const char* path : {"C:\\nowhere\\none.exe", ""}) {
    path_.SetText(path);
    EXPECT_TRUE(StartSysInfoShowedTheBox()) << path;
  }
  Sleep(300);
  EXPECT_FALSE(Marked());
}

TEST_F(SysInfoTest, WithoutAPathTheToolStartsFromTheRecordedFolder) {
  const std::string folder = ToolFolder();
  for (const std::string& recorded : {folder, folder + "\\"}) {
    DeleteFileW(L"mark.txt");
    location_.SetText(recorded);
    EXPECT_FALSE(StartSysInfoShowedTheBox()) << recorded;
    // A trailing backslash is kept: the tool's name is appended with a second one.
    EXPECT_EQ(WaitForMark(10000), recorded + "\\MSINFO32.EXE");
  }
}

TEST_F(SysInfoTest, WithoutAPathOrTheToolTheBoxIsShown) {
  EXPECT_TRUE(StartSysInfoShowedTheBox());  // neither value
  location_.SetText(Narrow(work_.Path()));  // a folder without the tool
  EXPECT_TRUE(StartSysInfoShowedTheBox());
  location_.SetText(Narrow(work_.Path()) + "\\absent");
  EXPECT_TRUE(StartSysInfoShowedTheBox());
  EXPECT_FALSE(Marked());
}

TEST_F(SysInfoTest, APathOfAnotherTypeCountsAsReadButEmpty) {
  location_.SetText(ToolFolder());
  const std::string command = "\"" + MarkTool() + "\"";
  path_.Set(REG_EXPAND_SZ, command + '\0');
  EXPECT_TRUE(StartSysInfoShowedTheBox());
  path_.Set(REG_DWORD, std::string("\x01\x00\x00\x00", 4));  // "1": no such program
  EXPECT_TRUE(StartSysInfoShowedTheBox());
  Sleep(300);
  EXPECT_FALSE(Marked());
}

TEST_F(SysInfoTest, AValueWithNoDataShowsTheBox) {
  location_.SetText(ToolFolder());
  path_.Set(REG_SZ, "");
  EXPECT_TRUE(StartSysInfoShowedTheBox());
  path_.Remove();
  location_.Set(REG_SZ, "");
  EXPECT_TRUE(StartSysInfoShowedTheBox());
}

// GetKeyValue on its own, with a key of the test's own.
class GetKeyValueTest : public testing::Test {
 protected:
  std::int16_t Read(std::string& value, const char* name = "Value") {
    std::string key = "SOFTWARE\\Zolvane Test", ref = name;
    return about_.GetKeyValue(root_, key, ref, value);
  }
  HKEY root_ = HKEY_LOCAL_MACHINE;
  TestValue value_{"SOFTWARE\\Zolvane Test", "Value"};
  about::frmAbout about_;
};

TEST_F(GetKeyValueTest, ReadsTextAndNumbers) {
  const std::string longest(1023, 'x');
  struct Case {
    DWORD type;
    std::string stored;
    std::string read;
  } cases[] = {
      {REG_SZ, std::string("C:\\Tools\\tool.exe\0", 18), "C:\\Tools\\tool.exe"},
      {REG_SZ, "C:\\Tools\\tool.exe", "C:\\Tools\\tool.exe"},  // stored without a terminator
      {REG_SZ, longest + '\0', longest},                        // 1,024 bytes with the terminator
      {REG_DWORD, std::string("\x00\x01\x00\x00", 4), "256"},
      {REG_DWORD, std::string("\x0A\x01\x00\x00", 4), "266"},
      {REG_DWORD, std::string("\x00\x00\x00\x00", 4), "0"},
      {REG_DWORD, std::string("\xFF\xFF\xFF\xFF", 4), "4294967295"},
  };
  for (const Case& c : cases) {
    value_.Set(c.type, c.stored);
    std::string value = "before";
    EXPECT_EQ(Read(value), -1) << c.read;
    EXPECT_EQ(value, c.read);
  }
}

TEST_F(GetKeyValueTest, WhatIsNotReadEmptiesTheText) {
  std::string value = "before";
  EXPECT_EQ(Read(value), 0);  // no such key
  EXPECT_EQ(value, "");
  value_.SetText("x");
  value = "before";
  EXPECT_EQ(Read(value, "Other"), 0);  // no such value
  EXPECT_EQ(value, "");
  value_.Set(REG_SZ, std::string(1024, 'x') + '\0');  // 1,025 bytes: longer than the buffer
  value = "before";
  EXPECT_EQ(Read(value), 0);
  EXPECT_EQ(value, "");
}

TEST_F(GetKeyValueTest, OtherTypesLeaveTheTextAsItCame) {
  value_.Set(REG_EXPAND_SZ, std::string("%SystemRoot%\0", 13));
  std::string value = "before";
  EXPECT_EQ(Read(value), -1);
  EXPECT_EQ(value, "before");
}

TEST_F(GetKeyValueTest, AValueWithNoDataRaisesAnErrorAndLeavesNoKeyOpen) {
  value_.Set(REG_SZ, "");
  std::string value;
  EXPECT_THROW(Read(value), about::EmptyValueError);
  // The key was closed on the way out: it can be deleted at once.
  value_.Remove();
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Zolvane Test"), ERROR_SUCCESS);
}

}  // namespace

namespace about {

// RunUpdateBatch in a folder of its own: the batch is written there as each case needs it.
class UpdateBatchTest : public testing::Test {
 protected:
  void RunUpdateBatch() { about_.RunUpdateBatch(); }
  static constexpr DWORD kTimeoutMs = frmAbout::kUpdateBatchTimeoutMs;
  void WriteBatch(const std::string& lines) const { work_.Write(L"Update.bat", "@echo off\r\n" + lines + "\r\n"); }
  // Ends the mark tool a batch left running.
  static void EndTool() {
    if (GetFileAttributesW(L"mark.pid") == INVALID_FILE_ATTRIBUTES) return;
    const DWORD id = static_cast<DWORD>(std::stoul(test::ReadFileBytes(L"mark.pid")));
    if (HANDLE tool = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
      TerminateProcess(tool, 1);
      WaitForSingleObject(tool, 5000);
      CloseHandle(tool);
    }
  }
  void TearDown() override {
    EndTool();
    Sleep(200);  // the interpreter ends once its program has; the folder can then go
  }
  test::TempFolder work_;
  frmAbout about_;
};

TEST_F(UpdateBatchTest, RunsTheBatchAndWaitsForItToEnd) {
  // The tool waits a while before the batch leaves its own mark: both are there on return.
  WriteBatch("\"" + MarkTool() + "\" wait 1000\r\necho done> batch.txt");
  const auto start = std::chrono::steady_clock::now();
  RunUpdateBatch();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(Marked());
  EXPECT_EQ(test::ReadFileBytes(L"batch.txt"), "done\r\n");
  EXPECT_GE(took, std::chrono::milliseconds(1000));
  EXPECT_LT(took, std::chrono::milliseconds(kTimeoutMs));
}

TEST_F(UpdateBatchTest, StopsWaitingAtTheTimeOut) {
  WriteBatch("\"" + MarkTool() + "\" wait 60000");
  const auto start = std::chrono::steady_clock::now();
  RunUpdateBatch();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(Marked());  // it ran, and is still running
  EXPECT_GE(took, std::chrono::milliseconds(kTimeoutMs - 100));
  EXPECT_LT(took, std::chrono::milliseconds(kTimeoutMs + 5000));
}

TEST_F(UpdateBatchTest, NoBatchIsAnErrorForTheCaller) {
  EXPECT_THROW(RunUpdateBatch(), std::system_error);
  CreateDirectoryW(L"Update.bat", nullptr);  // a folder of that name is no batch either
  EXPECT_THROW(RunUpdateBatch(), std::system_error);
  RemoveDirectoryW(L"Update.bat");
}

}  // namespace about
