# The Linux build hardened as Debian builds its packages and as the OpenSSF Compiler Options
# Hardening Guide asks, and made the same bytes from any folder. The flags of dpkg-buildflags
# with every hardening feature on, where the tool is there, and the same set of our own in any
# case, for GCC and Clang alike: a stack protector, stack clash protection, control-flow
# protection, relocations read-only and bound at start (full RELRO); the program is a
# position-independent executable, as Qt requires. Then the guide's own, below. The optimisation
# and debug levels stay the build type's. The Windows build is hardened by its toolchain file
# (mingw-w64-x86_64.cmake). tests/hardening_flags.py checks every product file's command.
if(WIN32)
    return()
endif()

set(horoscope_compile_flags -fstack-protector-strong -fstack-clash-protection -fcf-protection)
set(horoscope_link_flags -Wl,-z,relro -Wl,-z,now)
find_program(HOROSCOPE_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(HOROSCOPE_DPKG_BUILDFLAGS)
if(HOROSCOPE_DPKG_BUILDFLAGS)
    # A packager's own DEB_BUILD_MAINT_OPTIONS comes after ours, and so wins where it differs.
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            ${HOROSCOPE_DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        # The build type sets -O and -g, the prefix maps below name both folders, and the
        # fortified functions are asked for below, where the build allows them.
        list(FILTER flags EXCLUDE REGEX "^(-O.*|-g|-ffile-prefix-map=.*|-D_FORTIFY_SOURCE=.*)$")
        if(kind STREQUAL LDFLAGS)
            list(APPEND horoscope_link_flags ${flags})
        else()
            list(APPEND horoscope_compile_flags ${flags})
        endif()
    endforeach()
endif()
list(REMOVE_DUPLICATES horoscope_compile_flags)
list(REMOVE_DUPLICATES horoscope_link_flags)
add_compile_options(${horoscope_compile_flags})
add_link_options(${horoscope_link_flags})

# Then the OpenSSF guide's flags that cost nothing measurable here, after Debian's so that none
# of them is undone (Debian's -Wformat would undo -Wformat=2): the standard library's bounds
# checks, no optimisation that assumes a null pointer, an overflow or an alias cannot happen,
# format strings and trampolines warned of, and signed values that change sign on conversion.
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_compile_options(-fno-delete-null-pointer-checks -fno-strict-overflow -fno-strict-aliasing
    -Wformat=2 -Wsign-conversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    add_compile_options(-Wtrampolines)
endif()
# Two more for the program as it ships, not for the sanitizer builds: the fortified functions,
# which need the optimiser and which the sanitizers replace with checked ones of their own; and
# local variables set to zero where the code leaves them unset, which Clang 14 (the
# ThreadSanitizer build's) takes only behind a flag that says it is going away, and which a
# build made to find faults should not paper over.
if(NOT HOROSCOPE_SANITIZE)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>"
        -ftrivial-auto-var-init=zero)
endif()

# No folder of the build machine in the program or its debug information: the sources are named
# as if the checkout were HOROSCOPE_SOURCE_MAP, and what the build made as if the build folder
# were build/ in it, wherever they are (a debugger is told the checkout's folder with
# "set substitute-path /usr/src/horoscope <checkout>"). The build folder's map comes last, as it
# lies inside the checkout: the last match wins.
set(HOROSCOPE_SOURCE_MAP /usr/src/horoscope)
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=${HOROSCOPE_SOURCE_MAP}
    -ffile-prefix-map=${CMAKE_BINARY_DIR}=${HOROSCOPE_SOURCE_MAP}/build)
