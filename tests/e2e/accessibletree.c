/* Prints what a screen reader learns of a program's windows: the role and the name of every
 * accessible object of the program with the given process id and whether it holds the focus, one
 * "role<TAB>name<TAB>FOCUSED" line each (FOCUSED 1 or 0), depth first, through the accessibility
 * bus as assistive technologies read it.
 *   accessibletree PID
 * Exits with 1 when no program with that id is on the bus (yet), 2 on a usage error.
 */
#include <atspi/atspi.h>

#include <stdio.h>
#include <stdlib.h>

/* A program that does not answer within this many milliseconds counts as frozen. */
enum { callTimeout = 5000 };

static void print_tree(AtspiAccessible* node, int depth) {
    gchar* role = atspi_accessible_get_role_name(node, NULL);
    gchar* name = atspi_accessible_get_name(node, NULL);
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    const int focused = states != NULL && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    if (states != NULL) {
        g_object_unref(states);
    }
    printf("%s\t%s\t%d\n", role != NULL ? role : "", name != NULL ? name : "", focused);
    g_free(role);
    g_free(name);
    const gint children = atspi_accessible_get_child_count(node, NULL);
    /* Deep enough for any window of ours; a broken tree must not loop for ever. */
    for (gint i = 0; i < children && depth < 32; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, NULL);
        if (child != NULL) {
            print_tree(child, depth + 1);
            g_object_unref(child);
        }
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s PID\n", argv[0]);
        return 2;
    }
    const guint pid = (guint)strtoul(argv[1], NULL, 10);
    if (atspi_init() < 0) {
        fprintf(stderr, "no accessibility bus\n");
        return 1;
    }
    atspi_set_timeout(callTimeout, callTimeout);
    int found = 0;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const gint programs = atspi_accessible_get_child_count(desktop, NULL);
    for (gint i = 0; i < programs && !found; ++i) {
        AtspiAccessible* program = atspi_accessible_get_child_at_index(desktop, i, NULL);
        if (program != NULL && atspi_accessible_get_process_id(program, NULL) == pid) {
            print_tree(program, 0);
            found = 1;
        }
        if (program != NULL) {
            g_object_unref(program);
        }
    }
    g_object_unref(desktop);
    return found ? 0 : 1;
}
