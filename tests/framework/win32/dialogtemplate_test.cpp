// The in-memory dialog templates of the Windows layer, against the resource compiler: windres
// compiles the same dialog, written as a resource script, and its dialog resource must be the
// same bytes.
#include "framework/win32/dialogtemplate.h"

#include "framework/resources/resources.h"
#include "res/resource.h"
#include "tests/support/shellcommand.h"
#include "tests/support/temporaryfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The platform's predefined control classes, by their documented numbers.
constexpr std::array<std::pair<const char*, int>, 3> predefinedClasses{
    {{"Button", 0x80}, {"Edit", 0x81}, {"Static", 0x82}}};

// A control class in a resource script: a predefined one by number, which the compiler writes
// as a number; any other by name.
std::string ClassInScript(const std::string& className) {
    for (const auto& [name, number] : predefinedClasses) {
        if (className == name) {
            return std::to_string(number);
        }
    }
    return "\"" + className + "\"";
}

// A control class as the platform finds it: a predefined one by its number whether it was
// named (in any case) or numbered, any other by its name in capitals.
std::string ClassKey(const std::string& className) {
    if (className.starts_with("#")) {
        return className;
    }
    const auto upper = [](std::string text) {
        for (char& letter : text) {
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        }
        return text;
    };
    for (const auto& [name, number] : predefinedClasses) {
        if (upper(className) == upper(name)) {
            return "#" + std::to_string(number);
        }
    }
    return upper(className);
}

// The dialog as a resource script's classic DIALOG statement. A CAPTION statement also gives the
// dialog a caption style, so an empty caption is left out.
std::string ResourceScript(const DialogTemplate& dialog) {
    std::string script = std::to_string(dialog.id) + " DIALOG " + std::to_string(dialog.x) + ", " +
                         std::to_string(dialog.y) + ", " + std::to_string(dialog.width) + ", " +
                         std::to_string(dialog.height) + "\n";
    script += "STYLE " + Hex(dialog.style) + "\n";
    script += "EXSTYLE " + Hex(dialog.extendedStyle) + "\n";
    if (*dialog.caption != '\0') {
        script += std::string("CAPTION \"") + dialog.caption + "\"\n";
    }
    if ((dialog.style & DS_SETFONT) != 0) {
        script += "FONT " + std::to_string(dialog.fontPoints) + ", \"" + dialog.fontName + "\"\n";
    }
    script += "BEGIN\n";
    for (const DialogItemTemplate& item : dialog.items) {
        script += std::string("    CONTROL \"") + item.text + "\", " + std::to_string(item.id) +
                  ", " + ClassInScript(item.className) + ", " + Hex(item.style) + ", " +
                  std::to_string(item.x) + ", " + std::to_string(item.y) + ", " +
                  std::to_string(item.width) + ", " + std::to_string(item.height) + "\n";
    }
    return script + "END\n";
}

// The data of the first dialog resource (type 5) of a compiled resource file: entries of a
// data size, a header size, the type and name as 0xFFFF and a number, then the data, each entry
// aligned on four bytes.
std::vector<std::uint16_t> DialogResourceIn(const std::vector<unsigned char>& file) {
    const auto dword = [&](std::size_t at) {
        return static_cast<std::uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                          file[at + 3] << 24);
    };
    const auto word = [&](std::size_t at) {
        return static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
    };
    for (std::size_t at = 0; at + 12 <= file.size();) {
        const std::uint32_t dataSize = dword(at);
        const std::uint32_t headerSize = dword(at + 4);
        if (word(at + 8) == 0xFFFF && word(at + 10) == 5) {
            std::vector<std::uint16_t> words;
            for (std::size_t each = 0; each + 1 < dataSize; each += 2) {
                words.push_back(word(at + headerSize + each));
            }
            return words;
        }
        at += (headerSize + dataSize + 3) & ~std::size_t{3};
    }
    return {};
}

// The first dialog resource of a resource script as windres compiles it; its own folder and the
// build's generated headers (the version) are searched for the files the script names.
std::vector<std::uint16_t> DialogCompiledFrom(const std::string& script) {
    testsupport::TemporaryFolder folder;
    const std::string compiled = (folder.Path() / "dialog.res").string();
    const std::string scriptFolder = std::filesystem::path(script).parent_path().string();
    testsupport::OutputOf(
        std::string(QUORVEL_WINDRES) + " -O res -I " + testsupport::ShellQuoted(scriptFolder) +
        " -I " + testsupport::ShellQuoted(QUORVEL_GENERATED_HEADERS) + " -i " +
        testsupport::ShellQuoted(script) + " -o " + testsupport::ShellQuoted(compiled));
    std::ifstream file(compiled, std::ios::binary);
    return DialogResourceIn(
        {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
}

std::vector<std::uint16_t> CompiledByWindres(const DialogTemplate& dialog) {
    testsupport::TemporaryFolder folder;
    const std::string script = (folder.Path() / "dialog.rc").string();
    std::ofstream(script) << ResourceScript(dialog);
    return DialogCompiledFrom(script);
}

// Reads an extended dialog resource (the DIALOGEX statement's) word by word.
class ExtendedDialogReader {
public:
    explicit ExtendedDialogReader(std::vector<std::uint16_t> words) : words_(std::move(words)) {}

    std::uint16_t Word() { return at_ < words_.size() ? words_[at_++] : 0xDEAD; }
    std::uint32_t DoubleWord() {
        const std::uint32_t low = Word();
        return low | static_cast<std::uint32_t>(Word()) << 16;
    }
    int Coordinate() { return static_cast<std::int16_t>(Word()); }
    // A string of UTF-16 units up to its zero, ASCII only here.
    std::string Text() {
        std::string text;
        for (std::uint16_t unit = Word(); unit != 0 && unit != 0xDEAD; unit = Word()) {
            text += static_cast<char>(unit);
        }
        return text;
    }
    // A class or a menu: 0xFFFF and a number, or a string.
    std::string NameOrNumber() {
        if (at_ < words_.size() && words_[at_] == 0xFFFF) {
            ++at_;
            return "#" + std::to_string(Word());
        }
        return Text();
    }
    void AlignOnDoubleWord() { at_ += at_ % 2; }

private:
    std::vector<std::uint16_t> words_;
    std::size_t at_ = 0;
};

// Odd and even text lengths (the items' alignment), the three classes known by number and one
// by name (in capitals, as the compiler writes class names), no font, and coordinates that are
// negative or large.
constexpr std::array mixedItems{
    DialogItemTemplate{7, "Button", "OK", WS_CHILD | WS_VISIBLE, 1, 2, 30, 14},
    DialogItemTemplate{8, "Edit", "abc", WS_CHILD | WS_VISIBLE, -5, 20, 100, 12},
    DialogItemTemplate{9, "MSCTLS_PROGRESS32", "", WS_CHILD | WS_VISIBLE, 0, 40, 300, 8},
    DialogItemTemplate{10, "Static", "Seven", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, 9, 60, 2000,
                       9},
};
constexpr DialogTemplate mixed{300,
                               "Mixed controls",
                               WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                               WS_EX_TOOLWINDOW,
                               3,
                               4,
                               320,
                               80,
                               nullptr,
                               0,
                               mixedItems};

constexpr std::array noItems = std::array<DialogItemTemplate, 0>{};
constexpr DialogTemplate empty{301, "", WS_POPUP | DS_SETFONT, 0, 0, 0, 8, 8, "Tahoma", 9, noItems};

TEST(DialogTemplateLayout, IsWhatTheResourceCompilerMakesOfTheSameDialog) {
    InstallQuorvelResources();
    const DialogTemplate* status = AfxFindDialogTemplate(IDD_QUORVEL_DIALOG);
    ASSERT_NE(status, nullptr);
    for (const DialogTemplate* dialog : {status, &mixed, &empty}) {
        SCOPED_TRACE(ResourceScript(*dialog));
        const std::vector<std::uint16_t> expected = CompiledByWindres(*dialog);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(BuildDialogTemplate(*dialog), expected);
    }
}

// The indicator's resource script is a second description of the status dialog, the one the
// Windows programs carry; the two must not drift apart.
TEST(DialogTemplateLayout, ResourceScriptDescribesTheSameStatusDialog) {
    InstallQuorvelResources();
    const DialogTemplate* status = AfxFindDialogTemplate(IDD_QUORVEL_DIALOG);
    ASSERT_NE(status, nullptr);
    ExtendedDialogReader dialog(DialogCompiledFrom(QUORVEL_RESOURCE_SCRIPT));
    EXPECT_EQ(dialog.Word(), 1);      // version
    EXPECT_EQ(dialog.Word(), 0xFFFF); // extended
    dialog.DoubleWord();              // help id
    EXPECT_EQ(Hex(dialog.DoubleWord()), Hex(status->extendedStyle));
    EXPECT_EQ(Hex(dialog.DoubleWord()), Hex(status->style));
    const std::uint16_t itemCount = dialog.Word();
    ASSERT_EQ(itemCount, status->items.size());
    EXPECT_EQ(dialog.Coordinate(), status->x);
    EXPECT_EQ(dialog.Coordinate(), status->y);
    EXPECT_EQ(dialog.Coordinate(), status->width);
    EXPECT_EQ(dialog.Coordinate(), status->height);
    EXPECT_EQ(dialog.NameOrNumber(), ""); // no menu
    EXPECT_EQ(dialog.NameOrNumber(), ""); // the dialog class
    EXPECT_EQ(dialog.Text(), status->caption);
    ASSERT_NE(status->style & DS_SETFONT, 0u);
    EXPECT_EQ(dialog.Word(), status->fontPoints);
    dialog.Word(); // weight
    dialog.Word(); // italic and character set
    EXPECT_EQ(dialog.Text(), status->fontName);
    for (const DialogItemTemplate& item : status->items) {
        SCOPED_TRACE(item.id);
        dialog.AlignOnDoubleWord();
        dialog.DoubleWord(); // help id
        EXPECT_EQ(dialog.DoubleWord(), 0u);
        EXPECT_EQ(Hex(dialog.DoubleWord()), Hex(item.style));
        EXPECT_EQ(dialog.Coordinate(), item.x);
        EXPECT_EQ(dialog.Coordinate(), item.y);
        EXPECT_EQ(dialog.Coordinate(), item.width);
        EXPECT_EQ(dialog.Coordinate(), item.height);
        EXPECT_EQ(dialog.DoubleWord(), item.id);
        EXPECT_EQ(ClassKey(dialog.NameOrNumber()), ClassKey(item.className));
        EXPECT_EQ(dialog.NameOrNumber(), item.text);
        EXPECT_EQ(dialog.Word(), 0); // no creation data
    }
}

} // namespace
