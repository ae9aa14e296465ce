# Configures, builds and runs the consumer project; its output goes to the test's log.
foreach(step
        "${CMAKE_COMMAND};-S;${SOURCE};-B;${BINARY};-DQUORVEL_SOURCE_DIR=${QUORVEL}"
        "${CMAKE_COMMAND};--build;${BINARY};--target;consumer"
        "${BINARY}/consumer")
    execute_process(COMMAND ${step} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed: ${step}")
    endif()
endforeach()
