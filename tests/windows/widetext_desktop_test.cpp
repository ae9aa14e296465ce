// Text outside any code page reaches Windows as it is, and comes back: a link label's text read
// back from the platform in its wide form, a target with such a name opened by the shell, and a
// registry value the platform holds read through the layer.
#include "controls/hyperlink.h"
#include "framework/resources/resources.h"
#include "framework/shell/registry.h"
#include "framework/windowing/dialog.h"
#include "tests/support/temporaryfolder.h"
#include "tests/windows/scripteddialog.h"
#include "tests/windows/textoracle.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <thread>

namespace {

constexpr UINT dialogId = 4343;
constexpr int labelId = 100;
constexpr std::array labelItems{
    DialogItemTemplate{labelId, "Static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 4, 4, 120, 10},
};
constexpr DialogTemplate labelDialog{
    dialogId, "Link",    WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 140, 20, "MS Sans Serif",
    8,        labelItems};

// The texts as the layer holds them, in UTF-8, and as the platform must hold them.
const struct {
    const char* utf8;
    const wchar_t* wide;
} texts[] = {
    {"Müller-€.txt", L"Müller-€.txt"},
    {"日本.txt", L"日本.txt"},
};

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST(TextOnWindows, ALinkLabelAndItsDialogKeepTextOutsideTheCodePage) {
    AfxSetDialogTemplates(std::span(&labelDialog, 1));
    ScriptedDialog dialog(dialogId, [](CWnd& window) {
        // Attached, the label's messages go through the layer's own procedure first.
        CLinkLabel label;
        ASSERT_TRUE(label.SubclassWindow(window.GetDlgItem(labelId)));
        for (const auto& text : texts) {
            label.SetWindowText(text.utf8);
            window.SetWindowText(text.utf8);
            EXPECT_EQ(textoracle::WindowText(label.m_hWnd), text.wide) << text.utf8;
            EXPECT_EQ(textoracle::WindowText(window.m_hWnd), text.wide) << text.utf8;
            EXPECT_STREQ(label.GetWindowText(), text.utf8);
        }
        label.DestroyWindow();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    AfxSetDialogTemplates({});
}

TEST(TextOnWindows, TheShellOpensATargetNamedOutsideTheCodePage) {
    // A command script, which the shell opens by running it: it leaves a file beside itself, so
    // the name reached the program that opened it, not only the shell.
    const std::wstring names[] = {L"Müller-€", L"日本"};
    for (const std::wstring& name : names) {
        const testsupport::TemporaryFolder folder;
        const std::filesystem::path script = folder.Path() / (name + L".cmd");
        const std::filesystem::path left = folder.Path() / "opened";
        testsupport::WriteBytes(script, "@echo opened> \"%~dp0opened\"\r\n");

        const HINSTANCE result = CLinkLabel::OpenTarget(Utf8Of(script).c_str(), SW_HIDE);
        EXPECT_GT(reinterpret_cast<INT_PTR>(result), 32) << Utf8Of(script);
        // The script runs apart from the shell: given a minute on a loaded machine.
        for (int wait = 0; wait < 600 && !std::filesystem::exists(left); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(std::filesystem::exists(left)) << Utf8Of(script);
        // The script may still hold its own file open for a moment.
        for (int wait = 0; wait < 100 && std::filesystem::exists(script); ++wait) {
            std::error_code ignored;
            std::filesystem::remove(script, ignored);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

TEST(TextOnWindows, ARegistryValueOutsideTheCodePageIsReadInUtf8) {
    const std::wstring wideKey = L".quorvel-test-Müller";
    const char* key = ".quorvel-test-Müller";
    const char* expected = "C:\\Müller-€\\日本.exe \"%1\"";
    ASSERT_TRUE(textoracle::SetClassDefault(wideKey, L"C:\\Müller-€\\日本.exe \"%1\""));
    char value[MAX_PATH] = "";
    EXPECT_EQ(CLinkLabel::ReadRegistryDefault(HKEY_CLASSES_ROOT, key, value), ERROR_SUCCESS);
    EXPECT_STREQ(value, expected);
    // Asked for its size alone, the value counts its UTF-8 bytes and the terminator.
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, key, 0, KEY_QUERY_VALUE, &opened), ERROR_SUCCESS);
    LONG size = 0;
    EXPECT_EQ(RegQueryValue(opened, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, static_cast<LONG>(std::strlen(expected) + 1));
    // One byte short of the room it needs: refused, with the size it needs.
    size = static_cast<LONG>(std::strlen(expected));
    EXPECT_EQ(RegQueryValue(opened, nullptr, value, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, static_cast<LONG>(std::strlen(expected) + 1));
    RegCloseKey(opened);
    textoracle::RemoveClass(wideKey);
}

} // namespace
