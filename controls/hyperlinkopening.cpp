// What a click on the link does: mark it visited and open its target; and the registry reading,
// fallback command line and error box that go with opening.
#include "controls/hyperlink.h"

#include "framework/base/trace.h"
#include "framework/shell/messagebox.h"

#include <cstring>

void CLinkLabel::OnLinkClicked() {
    // Visited and repainted before anything is opened, and so also when opening fails.
    MarkVisited(TRUE);
    OpenTarget(m_strTarget, SW_SHOW);
}

HINSTANCE CLinkLabel::OpenTarget(LPCTSTR target, int showCommand) {
    const HINSTANCE result = ShellExecute(nullptr, "open", target, nullptr, nullptr, showCommand);
    if (!ShellSucceeded(result)) {
        // The command is only reported: started, a target that the shell refused would reach
        // a browser's command line unchecked.
        char commandLine[fallbackCommandSize];
        if (target != nullptr && AssembleFallbackCommand(target, commandLine)) {
            TRACE("OpenTarget: not opened; the default browser's command would be: %s\n",
                  commandLine);
        }
    }
    return result;
}

LONG CLinkLabel::ReadRegistryDefault(HKEY root, LPCTSTR subKey, LPTSTR value) {
    if (!ASSERT(value != nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyEx(root, subKey, 0, KEY_QUERY_VALUE, &key);
    // Only now: the sub-key may be this very buffer.
    value[0] = '\0';
    if (opened != ERROR_SUCCESS) {
        return opened;
    }
    char data[MAX_PATH];
    LONG size = MAX_PATH;
    const LONG status = RegQueryValue(key, nullptr, data, &size);
    if (status == ERROR_SUCCESS) {
        std::memcpy(value, data, static_cast<std::size_t>(size));
    }
    RegCloseKey(key);
    return status;
}

void CLinkLabel::ShowOpenError(int errorCode) {
    AfxMessageBox(OpenErrorText(errorCode), MB_ICONWARNING, 0);
}

CString CLinkLabel::OpenErrorText(int errorCode) {
    CString text;
    text.Format("Unable to open hyperlink:\n\nUnknown error (%d) occurred.", errorCode);
    return text;
}

BOOL CLinkLabel::AssembleFallbackCommand(LPCTSTR target, char (&commandLine)[fallbackCommandSize]) {
    // The class of ".htm" pages, then that class's open command, read into the same buffer.
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", commandLine) != ERROR_SUCCESS) {
        return FALSE;
    }
    constexpr char commandKey[] = "\\shell\\open\\command";
    const std::size_t classLength = std::strlen(commandLine);
    if (classLength + sizeof commandKey > sizeof commandLine) {
        return FALSE;
    }
    std::memcpy(commandLine + classLength, commandKey, sizeof commandKey);
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, commandLine, commandLine) != ERROR_SUCCESS) {
        return FALSE;
    }
    return PutTargetInCommand(commandLine, target);
}

BOOL CLinkLabel::PutTargetInCommand(char (&command)[fallbackCommandSize], LPCTSTR target) {
    if (target == nullptr || std::memchr(command, '\0', sizeof command) == nullptr) {
        return FALSE;
    }
    // Text is UTF-8, where no byte inside a multibyte character is a quote or a percent sign,
    // so a byte-wise search never matches in the middle of a character.
    const char* placeholder = std::strstr(command, "\"%1\"");
    if (placeholder == nullptr) {
        placeholder = std::strstr(command, "%1");
    }
    const std::size_t kept = placeholder != nullptr
                                 ? static_cast<std::size_t>(placeholder - command)
                                 : std::strlen(command);
    const std::size_t targetLength = std::strlen(target);
    // The kept command, a space, the target and the terminating zero.
    if (targetLength > sizeof command - kept - 2) {
        return FALSE;
    }
    command[kept] = ' ';
    std::memcpy(command + kept + 1, target, targetLength + 1);
    return TRUE;
}
