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
set(HOROSCOPE_DEMO_HOST "127.0.0.1:${HOROSCOPE_DEMO_PORT}")
foreach(setting HOROSCOPE_VERSION HOROSCOPE_PRODUCT HOROSCOPE_WINDOW_TITLE
        HOROSCOPE_APPLICATION_TITLE FORECAST_HOST HOROSCOPE_DEMO_HOST HOROSCOPE_DEMO_PORT)
    horoscope_quote(${setting})
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
    ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/settings.sh.in ${CMAKE_BINARY_DIR}/settings.sh @ONLY)

add_library(horoscope_build_settings INTERFACE)
target_include_directories(horoscope_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
