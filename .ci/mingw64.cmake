# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# threading flavour, which C++ threads and Qt need). Libraries and headers
# come only from the MinGW sysroot and from the Windows builds of Qt, GMP,
# MPFR and GoogleTest that .ci/windows-deps puts in the prefixes named by
# the environment variable PHASORIX_WIN_PREFIX (separated by ":"),
# never from the build machine's own /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(DEFINED ENV{PHASORIX_WIN_PREFIX})
    string(REPLACE ":" ";" _phasorix_prefixes "$ENV{PHASORIX_WIN_PREFIX}")
    list(APPEND CMAKE_FIND_ROOT_PATH ${_phasorix_prefixes})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
