#pragma once
// The classes every program has without registering them.
#include <memory>

#include <win32/base.h>

#include "window.h"

namespace win32::detail {

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT messageBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT menuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr const char* messageBoxClassName = "#32770";
constexpr const char* menuClassName = "#32768";

// Shows the system menu of `owner` at a screen point and carries out the choice.
void trackSystemMenu(const WindowPtr& owner, POINT at);

// A class by name (case-insensitive): the instance's own, then the system's.
std::shared_ptr<WindowClass> findClass(const char* name, HINSTANCE instance);

} // namespace win32::detail
