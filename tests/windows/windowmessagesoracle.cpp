/*
 * Gives the window-message tests the platform's own view, without the layer. It registers a window
 * class whose procedure answers one registered message with a value stored as a window property.
 * It also wraps SendMessage and GetProp. A call-return hook on the current thread records whether
 * a named property is still on a window after its procedure has handled WM_NCDESTROY. The answered
 * message lives in one shared variable, so every answering child answers whichever message the
 * latest MakeAnsweringChild set. The watch runs once: WatchLastMessage installs it, AfterProcedure
 * removes it at the end, and PropertyLeftAtEnd reads the result.
 */
#include "tests/windows/windowmessagesoracle.h"

#include <windows.h>

#include <string>

namespace windowmessagesoracle {
namespace {

constexpr const char* answeringClass = "QuorvelTestAnswering";
constexpr const char* answerProperty = "QuorvelTestAnswer";

UINT answeredMessage = 0;

LRESULT CALLBACK AnsweringProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == answeredMessage) {
        // The answer was stored as the window's property, so reading the property gives it back at
        // pointer width.
        return reinterpret_cast<LRESULT>(GetPropA(window, answerProperty));
    }
    if (message == WM_NCDESTROY) {
        // The child removes its own property at its last message, before default processing.
        RemovePropA(window, answerProperty);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND watched = nullptr;
std::string watchedProperty;
HHOOK watch = nullptr;
int leftAtEnd = -1;

LRESULT CALLBACK AfterProcedure(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == watched && call->message == WM_NCDESTROY) {
        // WH_CALLWNDPROCRET runs after the window procedure has returned, so this sees what the
        // procedure left after handling WM_NCDESTROY.
        leftAtEnd = GetPropA(call->hwnd, watchedProperty.c_str()) != nullptr ? 1 : 0;
        UnhookWindowsHookEx(watch);
        watch = nullptr;
        watched = nullptr;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

unsigned RegisteredMessage(const char* name) {
    return RegisterWindowMessageA(name);
}

HWND__* MakeAnsweringChild(HWND__* parent, unsigned message, std::intptr_t answer) {
    // The class is registered once per process; if that registration failed, this stays 0 and
    // every later call returns nullptr.
    static const ATOM registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = AnsweringProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = answeringClass;
        return RegisterClassA(&windowClass);
    }();
    if (registered == 0) {
        return nullptr;
    }
    // This is set before the window exists and is shared by all answering children.
    answeredMessage = message;
    HWND child = CreateWindowExA(0, answeringClass, "", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (child != nullptr) {
        SetPropA(child, answerProperty, reinterpret_cast<HANDLE>(answer));
    }
    return child;
}

std::intptr_t Send(HWND__* window, unsigned message) {
    return SendMessageA(window, message, 0, 0);
}

bool HasProperty(HWND__* window, const char* name) {
    return GetPropA(window, name) != nullptr;
}

void WatchLastMessage(HWND__* window, const char* name) {
    watched = window;
    watchedProperty = name;
    leftAtEnd = -1;
    // The hook covers only the current thread, so the watched window must be destroyed on this
    // thread for the watch to see its end.
    watch = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterProcedure, nullptr, GetCurrentThreadId());
}

int PropertyLeftAtEnd() {
    return leftAtEnd;
}

} // namespace windowmessagesoracle
