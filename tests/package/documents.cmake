# What the documents say about the game, checked against the game itself.
add_test(NAME Handbook_FirstMonthAsRecorded
    COMMAND ${CMAKE_COMMAND} -D BINARY=$<TARGET_FILE:kalmeranto>
        -D HANDBOOK=${CMAKE_SOURCE_DIR}/docs/handbuch.md -D REPLAYS=${CMAKE_SOURCE_DIR}/tests/replays
        -P ${CMAKE_CURRENT_SOURCE_DIR}/package/handbook_first_month.cmake)
add_test(NAME Readme_EveryCodeOfTheMenuTree
    COMMAND ${CMAKE_COMMAND} -D README=${CMAKE_SOURCE_DIR}/README.md
        -D HANDBOOK=${CMAKE_SOURCE_DIR}/docs/handbuch.md
        -D MENU_TREE=${CMAKE_SOURCE_DIR}/src/menus/menu_tree.cpp
        -P ${CMAKE_CURRENT_SOURCE_DIR}/package/readme_codes.cmake)
add_test(NAME Recording_OfAnEarlierVersionReplays
    COMMAND ${CMAKE_COMMAND} -D BINARY=$<TARGET_FILE:kalmeranto>
        -D RECORDING=${CMAKE_SOURCE_DIR}/tests/replays/handbuch_erster_monat.aufzeichnung
        -D WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/package/other_version_replays.cmake)
