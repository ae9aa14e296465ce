#include "framework/gtk/layerenvironment.h"

#include <string>
#include <vector>

namespace layerenvironment {
namespace {

// Set before the toolkit starts, read on the GUI thread afterwards.
std::vector<std::string>& SetByLayer() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

void SetUnlessUserDid(const char* name, const char* value) {
    if (g_getenv(name) == nullptr) {
        g_setenv(name, value, TRUE);
        SetByLayer().emplace_back(name);
    }
}

void KeepFromStartedPrograms(GAppLaunchContext* context) {
    for (const std::string& name : SetByLayer()) {
        g_app_launch_context_unsetenv(context, name.c_str());
    }
}

} // namespace layerenvironment
