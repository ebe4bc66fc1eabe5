// The module that carries the secondary windows and the printing code, loaded
// by LazyWindows with the first window or tape command that needs it.
#include <QtGlobal>
#include <type_traits>

#include "app/windows.h"

extern "C" Q_DECL_EXPORT vantrell::WindowsModule* vantrell_create_windows(
    const vantrell::WindowsModuleArgs& args) {
    return new vantrell::SecondaryWindows(args);
}

static_assert(std::is_same_v<decltype(&vantrell_create_windows), vantrell::CreateWindowsFunction>,
              "the export must match what LazyWindows resolves");
