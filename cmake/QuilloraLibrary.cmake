# One static library per source folder, named quillora_<folder>, built from
# every source file in that folder. DEPS are linked publicly so that a folder
# sees the layers it builds on.
function(quillora_add_library folder)
    cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    add_library(quillora_${folder} STATIC ${sources})
    target_include_directories(quillora_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(quillora_${folder} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
endfunction()

# Bundles every picture of resources/icons/<set>/ into the library, as
# ":/icons/<set>/<name>.svg".
function(quillora_add_icons folder set)
    file(GLOB icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/${set}/*.svg)
    qt_add_resources(quillora_${folder} "${set}_icons"
        PREFIX "/icons/${set}"
        BASE ${PROJECT_SOURCE_DIR}/resources/icons/${set}
        FILES ${icons})
endfunction()
