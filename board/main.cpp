// The program's entry point: hands over to the forms layer, which runs Main.
#include <windows.h>

#include "Module1.h"
#include "forms/app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  forms::app::Initialize(instance);
  board::Main();
  return forms::app::Run();
}
