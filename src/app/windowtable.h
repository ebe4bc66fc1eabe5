// The secondary windows in one table: the id a menu item asks for, the slot
// the router keeps it in (ids in one slot are one window on different pages),
// and what the module makes for it. Start-up reads only this header; the
// windows themselves come from the module.
#pragma once

#include "calculator/windowrequests.h"

namespace vantrell {

enum class WindowKind { Tools, Converter, Calendar, Clock, Help };

struct WindowEntry {
    WindowId id;
    const char* slot;
    WindowKind kind;
    // The tools window's page (its ToolsPage value), or -1.
    int page;
};

inline constexpr WindowEntry kSecondaryWindows[] = {
    {WindowId::ToolsFormula, "tools", WindowKind::Tools, 0},
    {WindowId::ToolsFinance, "tools", WindowKind::Tools, 1},
    {WindowId::ToolsEquations, "tools", WindowKind::Tools, 2},
    {WindowId::About, "tools", WindowKind::Tools, 3},
    {WindowId::Converter, "converter", WindowKind::Converter, -1},
    {WindowId::Calendar, "calendar", WindowKind::Calendar, -1},
    {WindowId::Clock, "clock", WindowKind::Clock, -1},
    {WindowId::Help, "help", WindowKind::Help, -1},
};

inline constexpr const WindowEntry* FindWindowEntry(WindowId id) {
    for (const WindowEntry& entry : kSecondaryWindows) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

}  // namespace vantrell
