# CPack runs this in the web bundle's staging folder before packing it: every
# file of more than 10 KB that compresses (not the pictures) gets a .gz beside
# it, made with gzip -9n (no name, no time: the same bytes on every build).
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS files)
    if(file MATCHES "\\.(gz|png|jpe?g|gif|webp|ico|woff2?)$")
        continue()
    endif()
    file(SIZE "${file}" size)
    if(size GREATER 10240)
        execute_process(COMMAND "${gzip}" -9nkf "${file}" RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "gzip ${file} failed: ${status}")
        endif()
    endif()
endforeach()
