// How the sanitizers' run-times behave in our test programs when the build instruments them
// (QUORVEL_SANITIZE): the first finding ends the program, so that its test fails, whoever runs
// it: ./test.sh, CTest or a developer by hand. The run-times ask for these themselves at start.
extern "C" {

// Our allocations of outside sizes expect an impossible size to fail with a null pointer, as
// the C library's does, rather than end the program.
const char* __asan_default_options() {
    return "halt_on_error=1:allocator_may_return_null=1:detect_stack_use_after_return=1:"
           "strict_string_checks=1";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

// The desktop's libraries keep caches for the life of the process (fonts, the session bus, type
// tables) that they never free. A leak whose allocation passes through one of them is theirs:
// without frame pointers there, its stack rarely reaches our code. Our own allocations keep
// full stacks and are still reported.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libfreetype.so\n"
           "leak:libX11.so\n"
           "leak:libatk-bridge-2.0.so\n"
           "leak:libatspi.so\n";
}

// GLib and GTK are not instrumented: what passes through their own locks is invisible to the
// sanitizer, and the suppressions name only those libraries.
const char* __tsan_default_options() {
    return "halt_on_error=1:report_mutex_bugs=0:second_deadlock_stack=1:"
           "suppressions=" QUORVEL_TSAN_SUPPRESSIONS;
}
}
