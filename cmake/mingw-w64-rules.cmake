# Read by CMake after its rules for MinGW (see mingw-w64-x86_64.cmake): libssp, static, after
# the libraries CMake links every program and DLL with.
foreach(language C CXX)
    string(APPEND CMAKE_${language}_STANDARD_LIBRARIES_INIT " -Wl,-Bstatic -lssp -Wl,-Bdynamic")
endforeach()
