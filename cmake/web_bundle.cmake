# The browser edition as a bundle for any static web host:
#   cmake --build --preset web --target package
# builds kalmeranto-web-<version>.tar.gz with the page's files (the list of the
# web CMakeLists, the program and its .wasm), the handbook as a page of its own,
# a LIESMICH.txt and a README.txt for the host, and a .gz beside every large file
# for hosts that send pre-compressed files.

# The handbook the page links to.
find_program(KALMERANTO_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${KALMERANTO_SYSTEM_PYTHON} -c "import markdown" RESULT_VARIABLE no_markdown
                OUTPUT_QUIET ERROR_QUIET)
if(no_markdown)
    message(FATAL_ERROR "Debian's python3-markdown is missing (tools/setup --browser installs it): "
                        "the page's handbook is made with it")
endif()
set(handbook_html ${CMAKE_BINARY_DIR}/handbuch.html)
add_custom_command(
    OUTPUT ${handbook_html}
    COMMAND ${KALMERANTO_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/handbook_html.py
            ${CMAKE_SOURCE_DIR}/docs/handbuch.md ${PROJECT_VERSION} ${handbook_html}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/handbuch.md ${CMAKE_SOURCE_DIR}/cmake/handbook_html.py
    COMMENT "The handbook as a page (handbuch.html)")
add_custom_target(kalmeranto_handbook_page ALL DEPENDS ${handbook_html})

foreach(note LIESMICH README)
    configure_file(${CMAKE_SOURCE_DIR}/doc/web-${note}.txt ${CMAKE_BINARY_DIR}/bundle/${note}.txt
                   @ONLY)
endforeach()

set(page_files)
foreach(file ${KALMERANTO_PAGE_FILES})
    list(APPEND page_files ${CMAKE_BINARY_DIR}/${file})
endforeach()
# The program as a file like the others: a web host has nothing to run.
install(FILES $<TARGET_FILE:kalmeranto_web> ${CMAKE_BINARY_DIR}/kalmeranto.wasm ${page_files} ${handbook_html}
              ${CMAKE_BINARY_DIR}/bundle/LIESMICH.txt ${CMAKE_BINARY_DIR}/bundle/README.txt
        DESTINATION .)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME kalmeranto-web)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kalmeranto-web-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Run in the staging folder before it is packed: the .gz files.
set(KALMERANTO_GZIP_FOR_BUNDLE ${CMAKE_BINARY_DIR}/bundle/compress.cmake)
find_program(KALMERANTO_GZIP gzip REQUIRED)
file(WRITE ${KALMERANTO_GZIP_FOR_BUNDLE}
     "set(gzip \"${KALMERANTO_GZIP}\")\ninclude(\"${CMAKE_SOURCE_DIR}/cmake/web_bundle_gzip.cmake\")\n")
set(CPACK_PRE_BUILD_SCRIPTS ${KALMERANTO_GZIP_FOR_BUNDLE})
include(CPack)
