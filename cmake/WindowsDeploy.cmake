# The folder that runs on Windows as it is: the program, the Qt libraries and the two plugins
# it loads (the windows platform and the windowsvista style), and the MinGW runtime.
# cmake --install <build> --prefix <folder> lays it out; the installer packs that folder.
install(TARGETS Project1 RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

if(MINGW)
    foreach(library libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}")
            message(FATAL_ERROR "The MinGW runtime library ${library} was not found")
        endif()
        install(FILES ${path} DESTINATION .)
    endforeach()
endif()
