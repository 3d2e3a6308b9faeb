# Run by cpack once it has made the packages (DebianPackage.cmake): each package packed again by
# dpkg-deb, as Debian packs its own, so that it is the same bytes whatever the umask and the
# clock of the one who builds it: CPack gives its archives' members and folders the modes they
# have on the disk, which follow the umask. In the debug symbols package, the md5sums name each
# file from the root (CPack names it by the folder it staged it in) and the documents' folder is
# a link to that of the package it belongs to, as in Debian's own.
function(horoscope_repack package)
    set(root ${CPACK_TOPLEVEL_DIRECTORY}/repack)
    file(REMOVE_RECURSE ${root})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)
    if(package MATCHES "-dbgsym_[^/]*\\.ddeb$")
        file(READ ${root}/DEBIAN/md5sums sums)
        string(REGEX REPLACE "  [^\n]*/usr/lib/debug/" "  usr/lib/debug/" sums "${sums}")
        file(WRITE ${root}/DEBIAN/md5sums "${sums}")
        file(MAKE_DIRECTORY ${root}/usr/share/doc)
        file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym
            SYMBOLIC)
    endif()
    execute_process(COMMAND chmod -R u=rwX,go=rX ${root} COMMAND_ERROR_IS_FATAL ANY)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        execute_process(COMMAND find ${root} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${package}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${root})
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    horoscope_repack(${package})
endforeach()
