# A user's build has only the packages that building and running need: configured without the
# test and benchmark libraries, Quorvel must configure and leave those parts out, and a build
# that asks for them must stop naming the package to install. Configures only; builds nothing.
cmake_minimum_required(VERSION 3.25)
# Each case: name | options (comma-separated) | whether the configure succeeds | whether tests/
# and bench/ are configured | what it must say.
set(cases
    "no GoogleTest|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|ON|OFF|ON|The tests are left out: they need libgtest-dev"
    "no Google Benchmark|-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON|ON|ON|OFF|The benchmarks are left out: they need libbenchmark-dev"
    "no libX11|-DCMAKE_DISABLE_FIND_PACKAGE_X11=ON|ON|OFF|OFF|The tests are left out: they need libx11-dev libxtst-dev"
    "tests asked for without GoogleTest|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON,-DQUORVEL_BUILD_TESTS=ON|OFF|OFF|OFF|QUORVEL_BUILD_TESTS is ON, but the tests need Debian packages that are not installed: libgtest-dev"
    "benchmarks asked for without Google Benchmark|-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON,-DQUORVEL_BUILD_BENCHMARKS=ON|OFF|ON|OFF|QUORVEL_BUILD_BENCHMARKS is ON, but the benchmarks need Debian packages that are not installed: libbenchmark-dev"
    "tests turned off|-DQUORVEL_BUILD_TESTS=OFF,-DQUORVEL_BUILD_BENCHMARKS=OFF|ON|OFF|OFF|"
    "everything installed||ON|ON|ON|")

function(expect_part binary folder wanted name)
    if(EXISTS ${binary}/${folder}/CMakeFiles AND NOT wanted)
        message(FATAL_ERROR "${name}: ${folder}/ is configured")
    elseif(NOT EXISTS ${binary}/${folder}/CMakeFiles AND wanted)
        message(FATAL_ERROR "${name}: ${folder}/ is left out")
    endif()
endfunction()

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 options)
    string(REPLACE "," ";" options "${options}")
    list(GET fields 2 configures)
    list(GET fields 3 tests_built)
    list(GET fields 4 benchmarks_built)
    list(GET fields 5 expected_text)
    string(MAKE_C_IDENTIFIER "${name}" folder)
    set(binary ${BINARY}/${folder})
    file(REMOVE_RECURSE ${binary})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${QUORVEL} -B ${binary} ${options}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(configures AND NOT result EQUAL 0)
        message(FATAL_ERROR "${name}: the configure failed:\n${output}")
    elseif(NOT configures AND result EQUAL 0)
        message(FATAL_ERROR "${name}: the configure succeeded:\n${output}")
    endif()
    # CMake folds long messages: compare the words only.
    string(REGEX REPLACE "[ \n]+" " " said "${output}")
    string(FIND "${said}" "${expected_text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${name}: '${expected_text}' not said:\n${output}")
    endif()
    expect_part(${binary} tests ${tests_built} "${name}")
    expect_part(${binary} bench ${benchmarks_built} "${name}")
    message(STATUS "${name}: as expected")
    file(REMOVE_RECURSE ${binary})
endforeach()
