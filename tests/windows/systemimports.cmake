# Fails unless every program given in PROGRAMS (a ;-list) imports only libraries that every
# Windows has: a program that needs the compiler's run-time libraries beside it does not start
# on a bare Windows. Run with: cmake -DOBJDUMP=... -DPROGRAMS=... -P systemimports.cmake
cmake_minimum_required(VERSION 3.25)
set(system_libraries ADVAPI32.DLL COMCTL32.DLL COMDLG32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL
                     OLE32.DLL OLEAUT32.DLL SHELL32.DLL USER32.DLL WS2_32.DLL)
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND ${OBJDUMP} -p ${program} OUTPUT_VARIABLE headers
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot read the headers of ${program}")
    endif()
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
    if(NOT imports)
        message(FATAL_ERROR "${program} imports nothing: not a program of this platform?")
    endif()
    foreach(import IN LISTS imports)
        string(REPLACE "DLL Name: " "" library "${import}")
        string(STRIP "${library}" library)
        string(TOUPPER "${library}" library)
        if(NOT library IN_LIST system_libraries)
            message(FATAL_ERROR "${program} needs ${library}, which a bare Windows lacks")
        endif()
    endforeach()
endforeach()
