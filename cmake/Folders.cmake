# Adds every subfolder of ROOT (recursively) that holds a CMakeLists.txt, parents before children,
# in sorted order so the build is the same on every machine.
function(pavolette_add_subdirs root)
  file(GLOB_RECURSE lists RELATIVE "${CMAKE_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(dir "${l}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()

# A test binary for one source folder: pavolette_test(NAME SOURCES... LIBS ...)
function(pavolette_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PAVOLETTE_TEST_ASSETS="${CMAKE_SOURCE_DIR}/tests/assets")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
