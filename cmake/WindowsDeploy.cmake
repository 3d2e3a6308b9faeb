# The folder that runs on Windows as it is: the program, the Qt libraries and the two plugins
# it loads (the windows platform and the windowsvista style), Qt's Russian translation, the MinGW
# runtime, and the licences.
# cmake --install <build> --prefix <folder> lays it out; the installer packs that folder.
install(TARGETS Project1 RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
# Qt's Russian texts (the edit menu, shortcut names), from Debian's qt6-translations-l10n, where
# Qt's own deployment puts them; a user may replace the file.
find_file(HOROSCOPE_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED
    DOC "Qt's Russian translation of its base modules, of the Qt version the program is built with")
install(FILES ${HOROSCOPE_QTBASE_RU} DESTINATION translations)
# The program's licence and the notices and licences of the parts the folder carries.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY.md DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/licenses DESTINATION .)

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
