# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (the posix-thread
# variant, which Qt's threads need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every function with a local array or address taken checks its stack canary, in the program
# and in Qt alike (Qt is built with this file).
set(CMAKE_C_FLAGS_INIT "-fstack-protector-strong")
set(CMAKE_CXX_FLAGS_INIT "-fstack-protector-strong")
# Every executable and DLL: no link time stamp, so that two builds of the same sources give the
# same bytes; loaded anywhere in the 64-bit address space (ASLR, high-entropy ASLR) and never run
# from data pages (DEP), whatever the linker's defaults are.
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT
        "-Wl,--no-insert-timestamp -Wl,--dynamicbase,--nxcompat,--high-entropy-va")
endforeach()
# The canary's failure handler comes from libssp, linked in statically so that no libssp-0.dll
# has to ship. It must follow the objects on the link line, where only the libraries that CMake
# adds to every link go; those are set after this file is read, by the rules below.
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-rules.cmake)
