# The Windows builds of Phasorix (CMakePresets.json: windows,
# windows-portable): MinGW-w64 as mingw64.cmake sets it up (the toolchain
# the dependencies are built with, and part of their cache key, so it stays
# as it is), the dependencies found in the cache .ci/windows-deps fills, and
# every test program run under Wine in a prefix of its own (wine-run).
#
# PHASORIX_WIN64_DEPS: the cache's folder (by default
# ${XDG_CACHE_HOME:-~/.cache}/phasorix/win64, as .ci/windows-deps has it),
# where the file "prefixes" names the current build of each dependency;
# the environment variable PHASORIX_WIN_PREFIX, where set, names them
# instead. PHASORIX_WINE_TEMPLATE: the Wine prefix the tests' own prefixes
# are copied from, made on first use (.ci/wine-template).
include(${CMAKE_CURRENT_LIST_DIR}/mingw64.cmake)

# Seen again by the checks CMake compiles on the side, which re-read this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PHASORIX_WIN64_DEPS PHASORIX_WINE_TEMPLATE)

if(NOT PHASORIX_WIN64_DEPS)
    if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(PHASORIX_WIN64_DEPS "$ENV{XDG_CACHE_HOME}/phasorix/win64")
    else()
        set(PHASORIX_WIN64_DEPS "$ENV{HOME}/.cache/phasorix/win64")
    endif()
endif()
set(PHASORIX_WIN64_DEPS "${PHASORIX_WIN64_DEPS}" CACHE PATH "The Windows dependencies' cache (.ci/windows-deps)" FORCE)

if(NOT DEFINED ENV{PHASORIX_WIN_PREFIX})
    if(NOT EXISTS "${PHASORIX_WIN64_DEPS}/prefixes")
        message(FATAL_ERROR "No Windows dependencies in ${PHASORIX_WIN64_DEPS}: .ci/windows-deps builds them")
    endif()
    file(STRINGS "${PHASORIX_WIN64_DEPS}/prefixes" _phasorix_prefixes LIMIT_COUNT 1)
    string(REPLACE ":" ";" _phasorix_prefixes "${_phasorix_prefixes}")
    list(APPEND CMAKE_FIND_ROOT_PATH ${_phasorix_prefixes})
endif()
# Qt comes first (here or in mingw64.cmake), and its DLLs are what the tests load.
list(GET _phasorix_prefixes 0 _phasorix_qt)

# The MinGW runtime DLLs the program and Qt link to.
set(_phasorix_dll_dirs "${_phasorix_qt}/bin")
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE _phasorix_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(_phasorix_dir "${_phasorix_dll}" DIRECTORY)
    string(APPEND _phasorix_dll_dirs ":${_phasorix_dir}")
endforeach()

if(NOT PHASORIX_WINE_TEMPLATE)
    set(PHASORIX_WINE_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/../build-windows-wine")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run;${PHASORIX_WINE_TEMPLATE};${_phasorix_dll_dirs}")
