# The Debian packages of the game, built by CPack from what `cmake --install`
# installs:
#   kalmeranto           the terminal edition, the man page, the handbook
#   kalmeranto-fenster   the window edition (SDL2), when it is built
# The window edition has a package of its own so that a terminal-only install
# brings no SDL2, no X11 and no audio libraries. Each package's Depends is what
# dpkg-shlibdeps finds its binaries linked with; the version is project()'s.

find_program(KALMERANTO_GZIP gzip REQUIRED)

# Debian's places for the documentation: /usr/share/doc/<package>/ holds the
# copyright and the changelog, compressed with gzip -9n (no name, no time: the
# same bytes on every build). The packages are native ones (their version has no
# Debian revision), so the changelog is changelog.gz, not changelog.Debian.gz.
set(package_docs ${CMAKE_BINARY_DIR}/package-docs)
file(MAKE_DIRECTORY ${package_docs})
configure_file(${CMAKE_SOURCE_DIR}/doc/changelog ${package_docs}/changelog @ONLY)
# The handbook with the version filled in.
configure_file(${CMAKE_SOURCE_DIR}/docs/handbuch.md ${package_docs}/handbuch.md @ONLY)
add_custom_command(
    OUTPUT ${package_docs}/changelog.gz ${CMAKE_BINARY_DIR}/kalmeranto.6.gz
    COMMAND ${KALMERANTO_GZIP} -9nkf ${package_docs}/changelog
    COMMAND ${KALMERANTO_GZIP} -9nkf ${CMAKE_BINARY_DIR}/kalmeranto.6
    DEPENDS ${package_docs}/changelog ${CMAKE_BINARY_DIR}/kalmeranto.6
    COMMENT "Compressing the man page and the changelog")
add_custom_target(kalmeranto_package_docs ALL
                  DEPENDS ${package_docs}/changelog.gz ${CMAKE_BINARY_DIR}/kalmeranto.6.gz)

set(mandir ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/kalmeranto.6.gz DESTINATION ${mandir} COMPONENT terminal)
install(FILES ${CMAKE_SOURCE_DIR}/doc/copyright ${package_docs}/changelog.gz
              ${package_docs}/handbuch.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kalmeranto COMPONENT terminal)

set(components terminal)
if(KALMERANTO_HAVE_WINDOW)
    list(APPEND components fenster)
    # One page tells both programs; the window edition's name leads to it.
    file(CREATE_LINK kalmeranto.6.gz ${CMAKE_BINARY_DIR}/kalmeranto-fenster.6.gz SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/kalmeranto-fenster.6.gz DESTINATION ${mandir}
            COMPONENT fenster)
    install(FILES ${CMAKE_SOURCE_DIR}/doc/copyright ${package_docs}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kalmeranto-fenster COMPONENT fenster)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalmeranto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KALMERANTO 1993")
set(CPACK_PACKAGE_CONTACT "KALMERANTO 1993 maintainers <maintainers@users.noreply.c-seed-5996d45f.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_TERMINAL_PACKAGE_NAME kalmeranto)
set(CPACK_COMPONENT_TERMINAL_DESCRIPTION
    "business simulation in an 80x25 text screen (German)
KALMERANTO 1993 is a business simulation in German on an 80 x 25 text
screen: found a company on 2 January 1993 and build it into a multinational
group, buying from eight suppliers around the world, storing, shipping and
producing goods, answering customer inquiries and managing invoices, credit,
currencies and shares, while the markets move every day and every month ends
with a six-page report.
.
This package holds the terminal edition (ncurses), its man page and the
German handbook.")

set(CPACK_DEBIAN_FENSTER_PACKAGE_NAME kalmeranto-fenster)
set(CPACK_DEBIAN_FENSTER_PACKAGE_SECTION games)
# The man page and the handbook are the terminal edition's package's.
set(CPACK_DEBIAN_FENSTER_PACKAGE_DEPENDS "kalmeranto (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_FENSTER_DESCRIPTION
    "business simulation in an 80x25 text screen - window edition
KALMERANTO 1993 is a business simulation in German on an 80 x 25 text
screen: found a company on 2 January 1993 and build it into a multinational
group.
.
This package holds the window edition (SDL2): the same game in a window of
its own that looks and sounds like the PC did, with the VGA text screen, its
16 colours and the PC speaker's tones.")

include(CPack)
