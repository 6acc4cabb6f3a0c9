// The count of GDI objects held through the forms layer's owners.
#include "gdi.h"

namespace forms {
namespace {
long g_gdiObjects = 0;  // one thread: the UI thread
}

long GdiObjectsHeld() { return g_gdiObjects; }

namespace detail {
void CountGdi(long delta) { g_gdiObjects += delta; }
}  // namespace detail

}  // namespace forms
