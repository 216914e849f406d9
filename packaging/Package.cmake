# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (scripts/package.sh): a system layout under /usr, the documentation Debian
# expects, and dependencies computed from the binary.
include(GNUInstallDirs)

# The changelog and the manual page carry the project's version, and Debian wants them
# compressed, reproducibly (no name, no time stamp).
find_program(GZIP gzip REQUIRED)
foreach(doc changelog payquill.1)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${doc}.in ${CMAKE_BINARY_DIR}/packaging/${doc} @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
        COMMAND ${GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/${doc} > ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/${doc}
        VERBATIM)
endforeach()
add_custom_target(package_docs ALL DEPENDS
    ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/packaging/payquill.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/payquill)
install(FILES ${CMAKE_BINARY_DIR}/packaging/payquill.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME payquill)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "QUORVANE Co")
set(CPACK_PACKAGE_CONTACT "QUORVANE Co <payquill@quorvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "write checks and print them on pre-printed check forms")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Payquill writes checks and prints them on pre-printed check form sheets, three
checks to a Letter page, in the business style or the personal wallet style
with a stub beside each check. The amount of every check is spelled out in
words for verification before it is printed.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quorvane.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the binary does not name them: the window system's platform plugin, the
# print system's library, which the program opens when it prints, and the SQLite driver of the
# journal of printed checks.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcups2, libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/dist)
include(CPack)
