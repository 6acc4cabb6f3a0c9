// Starting other programs and looking for files: the run time's Shell and Dir.
#pragma once

#include <windows.h>

#include <string>

namespace forms::shell {

// Starts a program by its command line (searched for as the system searches, no file test
// first) with the given window style (SW_*). Returns its process id; the process runs on its
// own. Throws std::system_error when it cannot be started (an empty command line included).
DWORD Shell(const std::wstring& commandLine, int windowStyle);

// Starts a batch file of the current folder through the command interpreter (%ComSpec%, or the
// system's cmd.exe when that is unset) with the given window style. Returns the interpreter's
// process id. Throws std::system_error when there is no such file in the current folder or the
// interpreter cannot be started, and std::invalid_argument for a name that is not a plain
// file name.
DWORD ShellBatch(const std::wstring& batchFile, int windowStyle);

// The interpreter's command line for a batch file of its current folder; the name is quoted
// and anchored to the current folder, so that the interpreter neither searches the path for it
// nor reads anything in it as a further command. Throws std::invalid_argument for a name that
// holds anything but letters, digits, blanks and ". _ - ( )".
std::wstring BatchCommandLine(const std::wstring& interpreter, const std::wstring& batchFile);

// The name (without its folder) of the first file matching the path, which may hold wildcards
// in its last part; empty when nothing matches. The attribute mask adds kinds of entries to the
// ordinary files: FILE_ATTRIBUTE_HIDDEN, _SYSTEM, _DIRECTORY; 0 gives ordinary files only.
// Throws std::system_error for a path the system rejects (a bad name, a device).
std::wstring Dir(const std::wstring& path, DWORD attributes = 0);

}  // namespace forms::shell
