// The program's entry point: hands over to the forms layer, which runs Main.
#include <windows.h>

#include <exception>

#include "Module1.h"
#include "forms/app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // A fault anywhere, in display mode too, ends the program with the desktop given back.
  SetUnhandledExceptionFilter(board::RestoreDesktopOnFault);
  // So does an exception that nothing catches, which ends it through abort instead.
  std::set_terminate(board::RestoreDesktopOnTerminate);
  forms::app::Initialize(instance);
  board::Main();
  const int code = forms::app::Run();
  forms::app::Shutdown();
  return code;
}
