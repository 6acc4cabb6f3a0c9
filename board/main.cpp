// The program's entry point: hands over to the forms layer, which runs Main.
#include <windows.h>

#include "Module1.h"
#include "forms/app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // A fault anywhere, in display mode too, ends the program with the desktop given back.
  SetUnhandledExceptionFilter(board::RestoreDesktopOnFault);
  forms::app::Initialize(instance);
  board::Main();
  return forms::app::Run();
}
