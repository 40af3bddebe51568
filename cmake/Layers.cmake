# Folders as libraries. Every library sees only its own headers and those of the libraries it links,
# through a folder of its own under the build tree that holds one link to its source folder; the
# source root itself is on no include path. An include that climbs a layer therefore fails to build.
function(hq_expose target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# hq_layer(TARGET SOURCES file... DEPS lib...): the library of the folder that calls it, exposing that
# folder's headers and linking the layers below it.
function(hq_layer target)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${target} STATIC ${L_SOURCES})
  hq_expose(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${L_DEPS})
endfunction()
