# tulma_layer(NAME DIRS [FLAT] DEPS ...): a static library of every .cpp (and .qrc) below the given folders
# (one folder or a ;-list, relative to the project root), with src/ as the include root. FLAT takes only the
# folders' own files, not their subfolders, for a layer whose subfolders are layers of their own. A layer
# with no sources yet is an interface library, so the tree configures at every stage of its growth.
# Paths start from TULMA_ROOT, so the project also builds when a parent project adds it as a subdirectory.
function(tulma_layer name dirs)
  cmake_parse_arguments(ARG "FLAT" "" "DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS dirs)
    if(ARG_FLAT)
      file(GLOB found CONFIGURE_DEPENDS ${TULMA_ROOT}/${dir}/*.cpp ${TULMA_ROOT}/${dir}/*.qrc)
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${TULMA_ROOT}/${dir}/*.cpp ${TULMA_ROOT}/${dir}/*.qrc)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${TULMA_ROOT}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${TULMA_ROOT}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tulma_program(NAME DIR DEPS ...): an executable of every .cpp (and .qrc) in DIR, when DIR has any.
function(tulma_program name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${TULMA_ROOT}/${dir}/*.cpp ${TULMA_ROOT}/${dir}/*.qrc)
  if(sources)
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${TULMA_ROOT}/${dir})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  endif()
endfunction()
