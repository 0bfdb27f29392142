# Registers every tests/<folder>/tst_<name>.cpp as its own QtTest executable
# tst_<folder>_<name>, linked against the folder's library and the test support
# library, and run by CTest through run-test.sh, which gives each test its own
# data folder, settings folder and runtime folder.
function(quillora_add_folder_tests folder)
    cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    foreach(source ${tests})
        get_filename_component(stem ${source} NAME_WE)
        string(REGEX REPLACE "^tst_" "" stem ${stem})
        quillora_add_test(tst_${folder}_${stem} SOURCES ${source} LIBS quillora_${folder} ${T_LIBS})
    endforeach()
endfunction()

function(quillora_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    # Every test starts with a prompter that fails on any question it was not
    # told to expect.
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/refusing_prompter.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Test quillora_testsupport ${T_LIBS})
    target_compile_definitions(${name} PRIVATE
        QUILLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QUILLORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh $<TARGET_FILE:${name}>)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()
