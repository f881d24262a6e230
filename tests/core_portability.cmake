# Fails when a file of the game's core reaches outside the C++ standard library
# and the JSON library: a front end's header, a header of the terminal or of
# POSIX, a direct call to the file system, the clock, the environment or the
# operating system's entropy. Those are the front ends' to give, through the
# core's interfaces; the core itself must build and play the same game
# everywhere, the browser included.
#   cmake -D CORE_DIR=<src> [-D SKIP_DIR=<src>/frontends] -P core_portability.cmake
if(NOT CORE_DIR)
    message(FATAL_ERROR "CORE_DIR is not set")
endif()
file(GLOB_RECURSE files "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")

set(forbidden_includes
    "curses\\.h" "ncurses[a-z]*\\.h" "ncursesw/" "term\\.h" "termios\\.h" "unistd\\.h"
    "sys/" "signal\\.h" "csignal" "fcntl\\.h" "poll\\.h" "dirent\\.h" "pthread\\.h"
    "chrono" "ctime" "time\\.h" "random" "filesystem" "fstream" "SDL" "emscripten")
set(forbidden_calls
    "std::time[ ]*\\(" "[^a-zA-Z_:.>]time[ ]*\\([ ]*(nullptr|NULL|0)[ ]*\\)" "getpid[ ]*\\("
    "getenv[ ]*\\(" "random_device" "system_clock" "steady_clock" "high_resolution_clock"
    "localtime" "gmtime" "timegm" "mktime" "fopen[ ]*\\(" "[^a-zA-Z_]popen[ ]*\\(" "std::system[ ]*\\("
    "setlocale" "std::signal" "raise[ ]*\\(SIG")

set(found "")
foreach(path IN LISTS files)
    if(SKIP_DIR AND path MATCHES "^${SKIP_DIR}/")
        continue()
    endif()
    file(STRINGS "${path}" lines)
    set(n 0)
    foreach(line IN LISTS lines)
        math(EXPR n "${n} + 1")
        # Comments may talk about anything.
        string(REGEX REPLACE "//.*$" "" code "${line}")
        if(code MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            set(header "${CMAKE_MATCH_1}")
            if(header MATCHES "^frontends/")
                string(APPEND found "${path}:${n}: includes the front end's ${header}\n")
            endif()
            foreach(pattern IN LISTS forbidden_includes)
                if(header MATCHES "^${pattern}")
                    string(APPEND found "${path}:${n}: includes <${header}>\n")
                endif()
            endforeach()
            continue()
        endif()
        foreach(pattern IN LISTS forbidden_calls)
            if(code MATCHES "${pattern}")
                string(APPEND found "${path}:${n}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(found)
    message(FATAL_ERROR "The core reaches outside itself:\n${found}")
endif()
list(LENGTH files count)
message(STATUS "The core's ${count} files reach nothing of a machine.")
