# Every test carries at least one label that says what running it costs, so that a run can
# choose by cost (./test.sh --quick runs the fast and desktop tests):
#   fast     no display and no Wine: the unit tests
#   desktop  on a virtual X server of its own (scripts/with-virtual-desktop.sh)
#   e2e      whole programs end to end: built, installed, driven on a desktop, under valgrind
#   windows  under Wine
#   fuzz     a brief run of a fuzz target
# A test may carry more than one, and other labels beside them (unit and threaded choose what
# the sanitizer builds run).
set(QUORVEL_COST_LABELS fast desktop e2e windows fuzz)

# A test that fails when a test of this build folder carries none of the cost labels.
function(quorvel_add_cost_label_check)
    list(JOIN QUORVEL_COST_LABELS "|" labels)
    add_test(NAME build.every_test_has_a_cost_label
        COMMAND ${CMAKE_COMMAND} -DCTEST=${CMAKE_CTEST_COMMAND} -DBINARY=${CMAKE_BINARY_DIR}
                "-DLABELS=^(${labels})$" -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check-cost-labels.cmake)
    set_tests_properties(build.every_test_has_a_cost_label PROPERTIES LABELS fast)
endfunction()
