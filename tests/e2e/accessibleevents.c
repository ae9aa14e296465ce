/* Prints the events a screen reader acts on as programs send them over the accessibility bus:
 * an object taking or losing the focus, and a change of an object's name or description. One
 * line each, as it arrives:
 *   PID<TAB>EVENT<TAB>DETAIL1<TAB>ROLE<TAB>NAME<TAB>FOCUSED
 * NAME is the new one for a change of name (the object's for other events), FOCUSED 1 when the
 * object held the focus as the event was read. The first line, "listening", says that the
 * listener is registered: events from then on are heard.
 *   accessibleevents
 * Runs until it is ended; exits with 1 when there is no accessibility bus.
 */
#include <atspi/atspi.h>

#include <stdio.h>

/* A program that does not answer within this many milliseconds counts as frozen. */
enum { callTimeout = 5000 };

static const char* const heard[] = {
    "object:state-changed:focused",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
};

static int holds_focus(AtspiAccessible* object) {
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    const int focused = states != NULL && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    if (states != NULL) {
        g_object_unref(states);
    }
    return focused;
}

static void on_event(AtspiEvent* event, void* data) {
    (void)data;
    AtspiAccessible* source = event->source;
    if (source == NULL) {
        return;
    }
    const guint pid = atspi_accessible_get_process_id(source, NULL);
    gchar* role = atspi_accessible_get_role_name(source, NULL);
    gchar* name =
        G_VALUE_HOLDS_STRING(&event->any_data) && g_str_has_suffix(event->type, "accessible-name")
            ? g_value_dup_string(&event->any_data)
            : atspi_accessible_get_name(source, NULL);
    printf("%u\t%s\t%d\t%s\t%s\t%d\n", pid, event->type, event->detail1, role != NULL ? role : "",
           name != NULL ? name : "", holds_focus(source));
    fflush(stdout);
    g_free(role);
    g_free(name);
}

int main(void) {
    if (atspi_init() < 0) {
        fprintf(stderr, "no accessibility bus\n");
        return 1;
    }
    atspi_set_timeout(callTimeout, callTimeout);
    AtspiEventListener* listener = atspi_event_listener_new(on_event, NULL, NULL);
    for (size_t i = 0; i < sizeof heard / sizeof heard[0]; ++i) {
        GError* error = NULL;
        if (!atspi_event_listener_register(listener, heard[i], &error)) {
            fprintf(stderr, "cannot listen to %s: %s\n", heard[i],
                    error != NULL ? error->message : "?");
            return 1;
        }
    }
    printf("listening\n");
    fflush(stdout);
    atspi_event_main();
    return 0;
}
