// The stored placement: its four entries in their order, and the message on a failed write.
#include "placement.h"

#include "forms/number_text.h"
#include "forms/system_error.h"

namespace board {

LSTATUS WritePlacement(const Placement& placement, const SettingWriter& write) {
  struct Entry {
    const wchar_t* key;
    float value;
  };
  const Entry entries[] = {{L"MainLeft", placement.left},
                           {L"MainTop", placement.top},
                           {L"MainWidth", placement.width},
                           {L"MainHeight", placement.height}};
  LSTATUS first = ERROR_SUCCESS;
  for (const Entry& entry : entries) {
    const LSTATUS status = write(entry.key, forms::SingleToText(entry.value));
    if (status != ERROR_SUCCESS && first == ERROR_SUCCESS) first = status;
  }
  return first;
}

std::wstring PlacementNotSavedMessage(LSTATUS error) {
  return L"The window's place on the screen could not be saved: " +
         forms::SystemErrorText(static_cast<DWORD>(error)) +
         L"\n\nThe board will close as usual.";
}

}  // namespace board
