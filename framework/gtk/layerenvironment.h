// Variables the layer sets in its own environment for the toolkit, kept from the programs it
// starts: they are the layer's choices, not the user's.
#pragma once

#include <gio/gio.h>

namespace layerenvironment {

// Sets `name` to `value` in the process's environment unless the user has set it; only a value
// set here is kept from started programs. Before any thread starts: the environment is not
// safe to change beside one.
void SetUnlessUserDid(const char* name, const char* value);

// Takes what SetUnlessUserDid set out of the environment that programs started through
// `context` get.
void KeepFromStartedPrograms(GAppLaunchContext* context);

} // namespace layerenvironment
