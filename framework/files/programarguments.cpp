#include "framework/files/programarguments.h"

#include "framework/files/backend.h"

#include <string>
#include <utility>
#include <vector>

void UseProgramArguments(int& argc, char**& argv) {
    std::optional<std::vector<std::string>> arguments = platform::ProgramArguments();
    if (!arguments) {
        return;
    }
    // Kept for the rest of the program, as the run-time keeps its own; argv ends in a null.
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    texts = std::move(*arguments);
    pointers.clear();
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    argc = static_cast<int>(texts.size());
    argv = pointers.data();
}
