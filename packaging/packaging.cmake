# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# Install rules and the Debian package: the program, its desktop entry, icon and software-centre entry.
include(GNUInstallDirs)
# Installed folders are open to all users whatever the umask of whoever installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(TAMBLO_EXECUTABLE tamblo2)

configure_file(${CMAKE_CURRENT_LIST_DIR}/tamblo2.desktop.in ${TAMBLO_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tamblo2.metainfo.xml.in ${TAMBLO_APP_ID}.metainfo.xml @ONLY)

# Qt comes from the system's library folders: the installed program needs no search path of its own.
set_target_properties(tamblo2 PROPERTIES INSTALL_RPATH "")
install(TARGETS tamblo2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAMBLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAMBLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The launcher icons are the very images built into the program for its window.
foreach(size 16 32 48)
    install(FILES ${CMAKE_SOURCE_DIR}/ui/icons/tamblo2-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${TAMBLO_APP_ID}.png)
endforeach()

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
# Qt finds its platform plugins at run time, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
include(CPack)
