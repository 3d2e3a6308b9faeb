# The Debian package of the program (cpack -G DEB in the build folder): the command, its manual
# page, the copyright file and the changelog in Debian's forms, and the debug symbols in a
# package of their own (horoscope-dbgsym), the program itself stripped.
if(WIN32)
    return()
endif()
include(GNUInstallDirs)
set(HOROSCOPE_MAINTAINER "Kelvora <maintainers@users.noreply.example>")
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/horoscope)

# The copyright file names the licence of LICENSE with its text, as Debian's format writes it.
# LICENSE is its title, the copyright line and the licence's text, apart by empty lines.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE text)
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n(.*)\n$" "\\1" text "${text}")
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " HOROSCOPE_LICENSE_TEXT " ${text}")
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/copyright.in copyright @ONLY)

configure_file(${PROJECT_SOURCE_DIR}/resources/horoscope.1.in horoscope.1 @ONLY)
# Compressed without a name or a time, so that two builds give the same bytes.
add_custom_command(OUTPUT horoscope.1.gz
    COMMAND gzip -9nc horoscope.1 > horoscope.1.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/horoscope.1 VERBATIM)
add_custom_command(OUTPUT changelog.gz
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/debian-changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md
            horoscope ${HOROSCOPE_MAINTAINER} | gzip -9nc > changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/scripts/debian-changelog
    VERBATIM)
add_custom_target(horoscope_package_documents ALL DEPENDS
    ${CMAKE_CURRENT_BINARY_DIR}/horoscope.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/horoscope.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${doc_dir})

set(CPACK_PACKAGE_NAME horoscope)
set(CPACK_PACKAGE_VENDOR Kelvora)
set(CPACK_PACKAGE_CONTACT "${HOROSCOPE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "zodiac sign forecast for today and tomorrow, in Russian")
# The summary is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small desktop program for Russian-speaking users: pick a zodiac sign and
today or tomorrow, press the button, and the program fetches the sign's
forecast from a horoscope web service over HTTP and shows it in a large text
box beside the sign's picture. Every text of the window is Russian.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the text box's context menu) in Russian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build's time on every entry of the archives, however much later cpack runs.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackTime.cmake.in CPackTime.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackTime.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianRepack.cmake)
include(CPack)
