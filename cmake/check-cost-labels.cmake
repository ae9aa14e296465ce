# Fails, naming them, when tests of the build folder BINARY carry no label that the regular
# expression LABELS matches. A GoogleTest program that is not built yet stands for its tests as
# one test, PROGRAM_NOT_BUILT, without labels: its own tests cannot be read, so it fails too.
#   cmake -DCTEST=ctest -DBINARY=build "-DLABELS=^(fast|desktop)$" -P check-cost-labels.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BINARY} --show-only -LE "${LABELS}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests of ${BINARY}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" unlabelled "${listing}")
if(unlabelled)
    list(JOIN unlabelled "\n  " names)
    message(FATAL_ERROR "Tests without a label that says what they cost (${LABELS}):\n  ${names}")
endif()
