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

// GLib and GTK are not instrumented: what passes through their own locks is invisible to the
// sanitizer, and the suppressions name only those libraries.
const char* __tsan_default_options() {
    return "halt_on_error=1:report_mutex_bugs=0:second_deadlock_stack=1:"
           "suppressions=" QUORVEL_TSAN_SUPPRESSIONS;
}
}
