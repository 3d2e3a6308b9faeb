# The build's settings, written once for the code and once for the scripts: BuildSettings.h
# (in the build folder's generated/ include folder, through the horoscope_build_settings
# target) and settings.sh beside the cache, which scripts source.

# A setting written as a C string literal and as a single-quoted shell word.
function(horoscope_quote name)
    string(REPLACE "\\" "\\\\" c "${${name}}")
    string(REPLACE "\"" "\\\"" c "${c}")
    string(REPLACE "'" "'\\''" shell "${${name}}")
    set(${name}_C "\"${c}\"" PARENT_SCOPE)
    set(${name}_SHELL "'${shell}'" PARENT_SCOPE)
endfunction()

set(HOROSCOPE_VERSION "${PROJECT_VERSION}")
# The time of everything the build makes, so that two builds of one commit give the same bytes:
# SOURCE_DATE_EPOCH where the builder sets it (a distribution sets it from its changelog),
# otherwise the last commit's time; empty in a tree that is neither.
set(HOROSCOPE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(HOROSCOPE_SOURCE_DATE_EPOCH STREQUAL "")
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE HOROSCOPE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
endif()
set(HOROSCOPE_DEMO_HOST "127.0.0.1:${HOROSCOPE_DEMO_PORT}")
foreach(setting HOROSCOPE_VERSION HOROSCOPE_PRODUCT HOROSCOPE_WINDOW_TITLE
        HOROSCOPE_APPLICATION_TITLE FORECAST_HOST HOROSCOPE_DEMO_HOST HOROSCOPE_DEMO_PORT
        HOROSCOPE_SOURCE_DATE_EPOCH)
    horoscope_quote(${setting})
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
    ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/settings.sh.in ${CMAKE_BINARY_DIR}/settings.sh @ONLY)

add_library(horoscope_build_settings INTERFACE)
target_include_directories(horoscope_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
