# Phasorix for Windows: phasorix.exe in a folder of its own with everything it
# loads beside it, installed by an NSIS setup program or unpacked from a zip.
#
#   phasorix.exe                         the program, with its icon, version and manifest
#   Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll
#   phasorix-printing.dll                the program's printing (ui/paper/Printing.h), loaded at
#                                        its first print
#   Qt6PrintSupport.dll                  Qt's printing, which that module links: the printer with
#                                        its Windows print engine and printer list, its PDF output
#                                        and the print dialog
#   platforms/qwindows.dll               Qt's Windows platform plugin: without it no window opens
#   translations/qtbase_ru.qm            Qt's own texts (context menus, box buttons) in Russian
#   qt.conf                              tells Qt to look for both beside the program
#   libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll
#                                        the MinGW-w64 runtime Qt and the program link to
#   doc/                                 the guide for learners to read outside the program
#                                        (F1 shows the copy built into it)
#   licenses/                            the licences of Qt, GMP and MPFR (linked into the
#                                        program) and of the runtime
#
# Nothing else: the program draws with Qt's built-in "Windows" style, so no
# style plugin is shipped; it loads no image formats but PNG (built into Qt
# Gui), no fonts of its own and no other Qt module. Printing needs no plugin on
# Windows: Qt 6 builds its Windows printer support into Qt6PrintSupport.dll.
#
# Every program file is shipped stripped of its symbols and debugging
# sections: the runtime DLLs come from MinGW with them, which makes the zip
# twice as large and the installed folder more than twice.

find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
find_program(PHASORIX_MINGW_STRIP NAMES x86_64-w64-mingw32-strip REQUIRED)
set(CMAKE_STRIP ${PHASORIX_MINGW_STRIP})

# Installs a stripped copy of the DLL at `path` (a generator expression may
# name it) into `destination`, made in the build tree when it changes.
function(phasorix_ship_dll path name destination)
    set(stripped ${PROJECT_BINARY_DIR}/stripped/${destination}/${name})
    add_custom_command(OUTPUT ${stripped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/stripped/${destination}
        COMMAND ${PHASORIX_MINGW_STRIP} --strip-all -o ${stripped} ${path}
        DEPENDS ${path} VERBATIM)
    string(MAKE_C_IDENTIFIER "stripped_${destination}_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${stripped})
    install(FILES ${stripped} DESTINATION ${destination})
endfunction()

foreach(module Core Gui Widgets PrintSupport)
    phasorix_ship_dll($<TARGET_FILE:Qt6::${module}> Qt6${module}.dll .)
endforeach()
phasorix_ship_dll($<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> qwindows.dll platforms)
install(FILES dist/windows/qt.conf DESTINATION .)

# Qt's translations are platform-neutral data; Debian's own (qt6-translations-l10n)
# are those of the same Qt release.
find_file(PHASORIX_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${PHASORIX_QTBASE_RU} DESTINATION translations)

foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime DLL ${dll} is not where ${CMAKE_CXX_COMPILER} says")
    endif()
    phasorix_ship_dll(${path} ${dll} .)
endforeach()

# The licence records Debian keeps for the very sources these were built from
# (Qt's covers its bundled third-party code too), and the licence texts they
# refer to: Qt, GMP and MPFR are under the LGPL version 3, whose terms include
# those of the GPL version 3; the GCC runtime is under the GPL with the GCC
# Runtime Library Exception; winpthreads is under an MIT-style licence. GMP and
# MPFR are linked into phasorix.exe: the program's source and build scripts
# let anyone relink it with versions of their own.
set(PHASORIX_LICENSE_FILES
    "/usr/share/doc/libqt6core6/copyright=Qt.txt"
    "/usr/share/doc/libgmp10/copyright=GMP.txt"
    "/usr/share/doc/libmpfr6/copyright=MPFR.txt"
    "/usr/share/doc/gcc-mingw-w64-base/copyright=GCC-runtime.txt"
    "/usr/share/doc/mingw-w64-x86-64-dev/copyright=MinGW-w64-runtime.txt"
    "/usr/share/common-licenses/LGPL-3=LGPL-3.0.txt"
    "/usr/share/common-licenses/GPL-3=GPL-3.0.txt")
foreach(entry ${PHASORIX_LICENSE_FILES})
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 from)
    list(GET entry 1 to)
    if(NOT EXISTS "${from}")
        message(FATAL_ERROR "Licence record ${from} is missing (install its Debian package)")
    endif()
    install(FILES ${from} DESTINATION licenses RENAME ${to})
endforeach()

# The setup program: installs into Program Files for all users, puts a
# Start-menu entry down and registers with the installed programs list (name,
# version, publisher, icon); its uninstaller removes every file it put down.
# The 64-bit installer stubs: these machines and Wine's 64-bit prefixes run
# 64-bit setup programs.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Phasorix)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Phasorix)
set(CPACK_PACKAGE_EXECUTABLES phasorix Phasorix)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Phasorix)
set(CPACK_NSIS_PACKAGE_NAME Phasorix)
set(CPACK_NSIS_INSTALLED_ICON_NAME phasorix.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/dist/windows/phasorix.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/dist/windows/phasorix.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The third-party licences are installed with the program; the setup has no
# licence of its own to agree to.
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_PACKAGE_FILE_NAME phasorix-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
# The guide has a Start-menu entry of its own beside the program's: the
# program started with --guide. Its name, "Руководство Phasorix", is written
# by code point so the script stays ASCII whatever charset makensis reads.
# CPack writes these values into its configuration as they stand, so each
# backslash and "$" here is the script's own.
set(CPACK_VERBATIM_VARIABLES ON)
set(PHASORIX_GUIDE_LINK
    "\${U+0420}\${U+0443}\${U+043A}\${U+043E}\${U+0432}\${U+043E}\${U+0434}\${U+0441}\${U+0442}\${U+0432}\${U+043E} Phasorix.lnk")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\$STARTMENU_FOLDER\\${PHASORIX_GUIDE_LINK}' '$INSTDIR\\phasorix.exe' '--guide' '$INSTDIR\\phasorix.exe' 0")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\$MUI_TEMP\\${PHASORIX_GUIDE_LINK}'")
# The setup program is phasorix-1.0-win64-setup.exe beside phasorix-1.0-win64.zip,
# which unpacks into one folder named as the package.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/dist/windows/PackageNames.cmake)
