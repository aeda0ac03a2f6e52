# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Install rules and the Debian package: the program, its manual page, desktop entry, icon and
# software-centre entry, and the licence and changelog in the form Debian's tools read.
include(GNUInstallDirs)
# Installed folders are open to all users whatever the umask of whoever installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(TAMBLO_EXECUTABLE tamblo2)

configure_file(${CMAKE_CURRENT_LIST_DIR}/tamblo2.desktop.in ${TAMBLO_APP_ID}.desktop @ONLY)
# Who makes the program, in the form of the AppStream that the release reads the metadata with: 1.0
# has <developer> and calls <developer_name> deprecated, 0.16 knows <developer_name> only. Where the
# build finds no AppStream, the current form.
set(TAMBLO_METAINFO_DEVELOPER "  <developer id=\"org.tamblo\">\n    <name>The Tamblo II developers</name>\n  </developer>")
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version ERROR_QUIET)
    if(appstream_version MATCHES "version: ([0-9.]+)" AND CMAKE_MATCH_1 VERSION_LESS 1.0)
        set(TAMBLO_METAINFO_DEVELOPER "  <developer_name>The Tamblo II developers</developer_name>")
    endif()
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/tamblo2.metainfo.xml.in ${TAMBLO_APP_ID}.metainfo.xml @ONLY)

# Qt comes from the system's library folders: the installed program needs no search path of its own.
set_target_properties(tamblo2 PROPERTIES INSTALL_RPATH "")
install(TARGETS tamblo2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Debian's strip also drops the compilers' version strings in .comment, CMake's does not: they go
# right after the link.
add_custom_command(TARGET tamblo2 POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:tamblo2> VERBATIM)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tamblo2.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAMBLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAMBLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The launcher icons are the very images built into the program for its window.
foreach(size 16 32 48)
    install(FILES ${CMAKE_SOURCE_DIR}/ui/icons/tamblo2-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${TAMBLO_APP_ID}.png)
endforeach()

# Debian's machine-readable copyright file, with the licence's text taken from LICENSE: in a field's
# continuation every line is indented and an empty line is a lone dot.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" start)
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " TAMBLO_EXPAT_TEXT " ${licence}")

# The manual page and the changelog go compressed, as Debian keeps them, and without gzip's name and
# time stamp, so that the package stays the same from build to build.
foreach(doc tamblo2.6 changelog)
    add_custom_command(OUTPUT ${doc}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/${doc} ${doc}
        COMMAND gzip -n -9 -f ${doc}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${doc}
        VERBATIM)
endforeach()
add_custom_target(tamblo2_docs ALL DEPENDS tamblo2.6.gz changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Tamblo II developers")
set(CPACK_PACKAGE_CONTACT "Tamblo II developers <tamblo2@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "\
You stand on one cell of a 10 x 10 board and jump to a free cell three cells
away along a row or a column, or two along a diagonal; every cell you enter
fills. Fill 90 of the 100 cells to win a level. A game has 20 levels, each
one after the first with five more cells blocked at random.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no linked library names, and so dpkg-shlibdeps does not find, tools/packages lists in its groups
# deb (Depends) and deb-recommends: the faces the window is laid out for, and Qt's Wayland plugin.
# Liberation Sans and Lato stand in for Arial and Arial Black, and DejaVu Sans, fontconfig's first
# sans-serif face and so Qt's default, writes the buttons' captions; fontconfig's own package asks for any
# one of nine font packages, and without these a clean system draws with other faces and the captions
# clip. Qt loads its platform plugins at run time; the X11 one comes with libqt6gui6, the Wayland one is
# recommended: the game runs without it on X11 and, through XWayland, on most Wayland desktops.
file(STRINGS ${CMAKE_SOURCE_DIR}/tools/packages package_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/packages)
foreach(field deb deb-recommends)
    set(packages_${field})
    foreach(line IN LISTS package_lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        separate_arguments(words UNIX_COMMAND "${line}")
        list(POP_BACK words groups)
        string(REPLACE "," ";" groups "${groups}")
        if(field IN_LIST groups)
            # A release that has moved a package's files to another keeps the old name as a transitional
            # package that brings in the new one (Debian 13's fonts-liberation2, now fonts-liberation):
            # the package names the one that has the files.
            foreach(package IN LISTS words)
                execute_process(COMMAND dpkg-query -W "-f=\${binary:Summary}\n\${Depends}" ${package}
                    OUTPUT_VARIABLE about RESULT_VARIABLE known ERROR_QUIET)
                if(known EQUAL 0 AND about MATCHES "^[^\n]*transitional[^\n]*\n([a-z0-9.+-]+)")
                    set(package ${CMAKE_MATCH_1})
                endif()
                list(APPEND packages_${field} ${package})
            endforeach()
        endif()
    endforeach()
    list(JOIN packages_${field} ", " packages_${field})
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${packages_deb}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${packages_deb-recommends}")
include(CPack)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in copyright @ONLY)
