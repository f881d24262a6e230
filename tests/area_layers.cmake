# Fails when a business area reaches up the tree: the areas are reached from the
# menus and run inside the day step, so an area that included either would make a
# cycle. What they share with those lives in state/, ui/ and the Game context.
#   cmake -D SRC_DIR=<src> -P area_layers.cmake
if(NOT SRC_DIR)
    message(FATAL_ERROR "SRC_DIR is not set")
endif()
set(areas finance logistics plant purchasing sales services)
set(found "")
set(count 0)
foreach(area IN LISTS areas)
    file(GLOB files "${SRC_DIR}/${area}/*.h" "${SRC_DIR}/${area}/*.cpp")
    foreach(path IN LISTS files)
        math(EXPR count "${count} + 1")
        file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(sim|menus)/")
        foreach(line IN LISTS lines)
            string(APPEND found "${path}: ${line}\n")
        endforeach()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "An area includes the day step or the menus:\n${found}")
endif()
message(STATUS "The areas' ${count} files include neither sim/ nor menus/.")
