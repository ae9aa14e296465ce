# Flags of a fuzz build folder (QUORVEL_SANITIZE=fuzzer): every object instrumented for
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer; only the fuzz targets themselves
# link libFuzzer's main (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang with libFuzzer (-DCMAKE_CXX_COMPILER=clang++)")
endif()
# libFuzzer's run-time is packaged apart, for each version of clang.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer-x86_64.a
                OUTPUT_VARIABLE fuzzer_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${fuzzer_runtime}")
    string(REGEX MATCH "^[0-9]+" clang_major "${CMAKE_CXX_COMPILER_VERSION}")
    message(FATAL_ERROR "libFuzzer's run-time is missing: install libclang-rt-${clang_major}-dev")
endif()

add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -fsanitize=fuzzer-no-link)
add_link_options(-fsanitize=address,undefined)
