# Makes the pictures and the icon afresh and compares them byte for byte with the committed
# ones. Usage: cmake -DGENERATOR=... -DCOMMITTED=... -DOUTPUT=... -P compare-generated.cmake
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${result}")
endif()
foreach(name initial.gif lockanim.gif unlocked.gif quorvel.xpm)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${COMMITTED}/${name}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${name} differs from what the generator makes now: run "
                            "quorvel_makepictures res/ and commit the result")
    endif()
endforeach()
message(STATUS "all four files match")
